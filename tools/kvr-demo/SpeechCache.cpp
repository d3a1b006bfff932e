#include "SpeechCache.h"

#include "DemoError.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QProcess>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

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
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        throw DemoError(script.string() +
                        " --version failed: " + process.readAllStandardError().trimmed().toStdString());
    }
    return process.readAllStandardOutput().toStdString();
}

} // namespace

SpeechCache::SpeechCache(fs::path script, fs::path folder)
    : script_(std::move(script)), folder_(std::move(folder)) {
    std::ifstream in(script_, std::ios::binary);
    if (!in) {
        throw DemoError("cannot read the speech script " + script_.string());
    }
    std::ostringstream text;
    text << in.rdbuf();
    keyBase_ = text.str() + '\0' + ScriptVersions(script_) + '\0';
    fs::create_directories(folder_);
}

fs::path SpeechCache::FileFor(const RecordingHow& how) const {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QByteArray::fromStdString(keyBase_));
    for (const std::string& argument : how) {
        hash.addData(QByteArray::fromStdString(argument));
        hash.addData(QByteArray(1, '\0'));
    }
    return folder_ / (hash.result().toHex().toStdString() + ".wav");
}

std::vector<fs::path> SpeechCache::Files(const std::vector<RecordingHow>& recordings, int jobs) {
    std::vector<fs::path> files;
    std::vector<Job> missing;
    std::set<fs::path> queued;
    for (const RecordingHow& how : recordings) {
        files.push_back(FileFor(how));
        if (!fs::exists(files.back()) && queued.insert(files.back()).second) {
            missing.push_back({files.back(), &how});
        }
    }
    Run(missing, std::max(jobs, 1));
    madeAnew_ = static_cast<int>(missing.size());
    return files;
}

// Runs the script for each job, `parallel` at a time, from the event loop.
// Each writes a temporary file that is renamed into place once it succeeded.
void SpeechCache::Run(const std::vector<Job>& jobs, int parallel) {
    QEventLoop loop;
    std::size_t next = 0;
    int running = 0;
    std::string failure;
    std::function<void()> startMore = [&] {
        while (failure.empty() && running < parallel && next < jobs.size()) {
            const Job& job = jobs[next++];
            fs::path partial = job.file;
            partial.replace_extension(".partial.wav");
            auto* process = new QProcess(&loop);
            const auto done = [&, process, partial, job](bool ok) {
                --running;
                std::error_code ec;
                if (ok) {
                    fs::rename(partial, job.file, ec);
                }
                if ((!ok || ec) && failure.empty()) {
                    failure = "the speech script failed for " + Quoted(*job.how) + ": " +
                              process->readAllStandardError().trimmed().toStdString();
                }
                fs::remove(partial, ec);
                process->deleteLater();
                startMore();
                if (running == 0) {
                    loop.quit();
                }
            };
            QObject::connect(process, &QProcess::finished, [done](int code, QProcess::ExitStatus status) {
                done(status == QProcess::NormalExit && code == 0);
            });
            QObject::connect(process, &QProcess::errorOccurred, [done](QProcess::ProcessError error) {
                if (error == QProcess::FailedToStart) {
                    done(false);
                }
            });
            ++running;
            process->start(QStringLiteral("bash"), Arguments(script_, partial, *job.how));
        }
    };
    startMore();
    if (running > 0) {
        loop.exec();
    }
    if (!failure.empty()) {
        throw DemoError(failure);
    }
}
