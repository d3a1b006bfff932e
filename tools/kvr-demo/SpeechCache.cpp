/*
 * Keeps spoken recordings under names hashed from all that shapes them, and makes the absent ones
 * by running the speech script. The constructor builds the common part of the key, FileFor adds a
 * recording's arguments, and Files queues what is not on disk and hands it to ScriptRuns. There
 * StartMore fills the free slots, and Ended, called from the process signals, settles one run and
 * calls StartMore again until nothing is running and the event loop quits.
 */
#include "SpeechCache.h"

#include "DemoError.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QProcess>

#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A recording still to be made, into `file`.
struct SpeechJob {
    fs::path file;
    // Not owned: it points into the list given to Files, which outlives the runs.
    const RecordingHow* how = nullptr;
};

QStringList Arguments(const fs::path& script, const fs::path& output, const RecordingHow& how) {
    QStringList arguments = {QString::fromStdString(script.string()),
                             QString::fromStdString(output.string())};
    for (const std::string& argument : how) {
        arguments << QString::fromStdString(argument);
    }
    return arguments;
}

std::string Quoted(const RecordingHow& how) {
    std::string text;
    for (const std::string& argument : how) {
        text += (text.empty() ? "" : " ") + ("\"" + argument + "\"");
    }
    return text;
}

// What the script prints for --version: the programs that shape its output.
std::string ScriptVersions(const fs::path& script) {
    QProcess process;
    process.start(QStringLiteral("bash"),
                  {QString::fromStdString(script.string()), QStringLiteral("--version")});
    // The wait of -1 has no time limit. A script that cannot be started also ends up here, as
    // waitForFinished then returns false.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        throw DemoError(script.string() +
                        " --version failed: " + process.readAllStandardError().trimmed().toStdString());
    }
    return process.readAllStandardOutput().toStdString();
}

// Runs the script once for each job, `parallel` at a time, from the event
// loop. Each run writes a temporary file that is renamed into place once the
// run succeeded, so the cache never holds half a recording.
class ScriptRuns {
public:
    ScriptRuns(const fs::path& script, const std::vector<SpeechJob>& jobs, int parallel)
        : script_(script), jobs_(jobs), parallel_(parallel) {}

    // Returns when every run has ended; throws DemoError with the first
    // failure (no run is started after it).
    void Wait() {
        StartMore();
        // With no jobs, or when all starts have already failed, no later call of Ended would quit
        // the loop, so exec would never return.
        if (running_ > 0) {
            loop_.exec();
        }
        if (!failure_.empty()) {
            throw DemoError(failure_);
        }
    }

private:
    // "x.wav" becomes "x.partial.wav" in the same folder, so the rename stays within one file
    // system.
    static fs::path Partial(const fs::path& file) {
        fs::path partial = file;
        return partial.replace_extension(".partial.wav");
    }

    void StartMore() {
        while (failure_.empty() && running_ < parallel_ && next_ < jobs_.size()) {
            const SpeechJob& job = jobs_[next_++];
            auto* process = new QProcess(&loop_);
            QObject::connect(process, &QProcess::finished,
                             [this, process, &job](int code, QProcess::ExitStatus status) {
                                 Ended(job, *process, status == QProcess::NormalExit && code == 0);
                             });
            QObject::connect(process, &QProcess::errorOccurred,
                             [this, process, &job](QProcess::ProcessError error) {
                                 // A process that fails to start sends no finished signal. Other
                                 // errors are left out because a crash also sends finished, and
                                 // the run would be counted as ended twice.
                                 if (error == QProcess::FailedToStart) {
                                     Ended(job, *process, false);
                                 }
                             });
            // Counted before start, since a failed start may call Ended, which counts down, before
            // start returns.
            ++running_;
            process->start(QStringLiteral("bash"), Arguments(script_, Partial(job.file), *job.how));
        }
    }

    void Ended(const SpeechJob& job, QProcess& process, bool succeeded) {
        --running_;
        std::error_code ec;
        if (succeeded) {
            fs::rename(Partial(job.file), job.file, ec);
        }
        // Only the first failure is kept. Runs already going still end normally, and their
        // recordings stay in the cache.
        if ((!succeeded || ec) && failure_.empty()) {
            failure_ = "the speech script failed for " + Quoted(*job.how) + ": " +
                       process.readAllStandardError().trimmed().toStdString();
        }
        fs::remove(Partial(job.file), ec);
        // This runs inside a signal of the process itself, so its deletion must wait for the event
        // loop.
        process.deleteLater();
        // Comes before the test below: running_ is 0 afterwards only if no job is left or a
        // failure stopped new starts.
        StartMore();
        if (running_ == 0) {
            loop_.quit();
        }
    }

    const fs::path& script_;
    const std::vector<SpeechJob>& jobs_;
    const int parallel_;
    QEventLoop loop_;
    std::size_t next_ = 0;
    int running_ = 0;
    std::string failure_;
};

} // namespace

SpeechCache::SpeechCache(fs::path script, fs::path folder)
    : script_(std::move(script)), folder_(std::move(folder)) {
    std::ifstream in(script_, std::ios::binary);
    if (!in) {
        throw DemoError("cannot read the speech script " + script_.string());
    }
    std::ostringstream text;
    text << in.rdbuf();
    // A changed script or program version changes the key and so the file names, and recordings
    // made the old way are no longer found.
    keyBase_ = text.str() + '\0' + ScriptVersions(script_) + '\0';
    fs::create_directories(folder_);
}

fs::path SpeechCache::FileFor(const RecordingHow& how) const {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QByteArray::fromStdString(keyBase_));
    for (const std::string& argument : how) {
        hash.addData(QByteArray::fromStdString(argument));
        // The zero byte marks where an argument ends, so that "ab", "c" and "a", "bc" get
        // different names.
        hash.addData(QByteArray(1, '\0'));
    }
    return folder_ / (hash.result().toHex().toStdString() + ".wav");
}

std::vector<fs::path> SpeechCache::Files(const std::vector<RecordingHow>& recordings, int jobs) {
    std::vector<fs::path> files;
    std::vector<SpeechJob> missing;
    std::set<fs::path> queued;
    for (const RecordingHow& how : recordings) {
        files.push_back(FileFor(how));
        // The same arguments asked for twice are queued once, or two runs would write the same
        // partial file.
        if (!fs::exists(files.back()) && queued.insert(files.back()).second) {
            missing.push_back({files.back(), &how});
        }
    }
    // With 0 jobs StartMore would start nothing and Wait would return without the recordings,
    // hence at least 1. Wait throws on a failure, so madeAnew_ changes only when all missing files
    // were made.
    ScriptRuns(script_, missing, std::max(jobs, 1)).Wait();
    madeAnew_ = static_cast<int>(missing.size());
    return files;
}
