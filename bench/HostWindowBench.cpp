// The therapist's window opened on a patient with a long therapy: the
// database opened (with its check), the window made and the patient's
// history shown, then his answers' tab. 2,000 and 20,000 trainings of 50
// answers each. Besides the time, the growth of the resident memory at its
// peak while the window opens (MiB), which should not grow with the answers.
#include "AnswerTable.h"
#include "AnswersView.h"
#include "HistoryView.h"
#include "HostSession.h"
#include "HostWindow.h"
#include "ModuleLoader.h"

#include "content/ContainerWriter.h"
#include "platform/EventLoop.h"
#include "platform/core/FileSystem.h"

#include "TestSupport.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr const char* kPatient = "Pacjent z długą terapią";
constexpr int kAnswersEach = 50;

// A value of /proc/self/status, in KiB.
long StatusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string wanted = std::string(field) + ":";
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(wanted)) {
            return std::stol(line.substr(wanted.size()));
        }
    }
    return 0;
}

// The peak of the resident memory set back to what is resident now.
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

bool Exec(QSqlQuery& query, const QString& statement, const QVariantList& values = {}) {
    query.prepare(statement);
    for (const QVariant& value : values) {
        query.addBindValue(value);
    }
    if (!query.exec()) {
        std::fprintf(stderr, "host_window_bench: %s\n", query.lastError().text().toUtf8().constData());
        return false;
    }
    return true;
}

// What the program keeps beside the answers for the figures, by its own code.
bool FillFigures(QSqlDatabase& db) {
    QSqlError error;
    if (!AnswerTable::FillFigures(db, error)) {
        std::fprintf(stderr, "host_window_bench: %s\n", error.text().toUtf8().constData());
        return false;
    }
    return true;
}

// The patient's trainings and answers made in SQL, four trainings a day up
// to yesterday (so that the answers' tab shows them all), each with the settings text of a real training's
// length: twelve items over three task types and eight categories, boards of four, now and then a wrong
// answer or a time-out.
bool AddTherapy(const fs::path& file, int trainings) {
    const QString settings = QString("TavelkorCkPodpis=1; TavelkorEPoziom=5; TavelkorRBSlowa=1; ") +
                             QString("TavelkorXWypelnienie=%1; ").arg(QString(1100, 'x'));
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "filler");
    db.setDatabaseName(QString::fromStdString(file.string()));
    bool made = db.open();
    {
        QSqlQuery query(db);
        made =
            made && Exec(query, "BEGIN") &&
            Exec(
                query,
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) "
                "INSERT INTO trainings (patient, date, timeStamp, workTime, pauseTime, levelStart, "
                "levelStop, correct, incorrect, total, timeExpired, pauseCount, replays, score, minResponse, "
                "maxResponse, meanResponse, propsText, endedBeforeTime, uid, timedAnswers, medianMs, "
                "lowerMs, upperMs) SELECT p.id, strftime('%Y-%m-%dT', 'now', 'localtime', '-' || ((? - 1 - "
                "i) / 4 + 1) "
                "|| ' days') || printf('%02d:00:00.000', 8 + 2 * (i % 4)), 0, 0.005, 0.001, 1 + i / 400, "
                "1 + i / 400, 40, 8, 50, 2, 1, 3, 60, 0.9, 3.4, 1.6, ?, 0, 'bench-' || i, 48, 2100, 1500, "
                "2800 FROM n, patients p WHERE p.name = ?",
                {trainings, trainings, settings, QString::fromUtf8(kPatient)}) &&
            Exec(
                query,
                "WITH RECURSIVE k(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM k WHERE j < ? - 1), "
                "items(n, word) AS (SELECT key, value FROM json_each('[\"kot\",\"pies\",\"dom\","
                "\"jabłko\",\"gruszka\",\"rower\",\"autobus\",\"czapka\",\"szalik\",\"słońce\","
                "\"deszcz\",\"róża\"]')) "
                "INSERT INTO answers (training, taskType, category, level, kind, outcome, correctSlot, "
                "chosenSlot, responseMs, replays, trainingMs, item, pictures, itemPictures, words, captions, "
                "picture) SELECT t.id, 1 + j % 3, (t.id + j * 5) % 8, t.levelStop, 1, CASE WHEN (t.id * 31 "
                "+ j * 17) % 20 = 0 THEN 'timeout' WHEN (t.id * 31 + j * 17) % 20 < 6 THEN 'wrong' ELSE "
                "'right' END, 1 + j % 4, 1 + j % 4, 900 + (t.id * 7 + j * 131) % 2500, 0, j * 9000, i.word, "
                "i.word || '1|pies1|dom1|kot1', i.word || '1' || char(31), i.word || char(31), i.word || "
                "char(31), i.word || '1' FROM trainings t, k, items i WHERE i.n = (t.id + j * 5) % 12",
                {kAnswersEach}) &&
            FillFigures(db) && Exec(query, "COMMIT");
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("filler");
    return made;
}

// A folder with the program's database for each size, and the module
// initialised on a small basic set, once for the run.
struct Clinic {
    Clinic() : appData("APPDATA", (dir / "appdata").string()) {
        kvr::EnsureEventLoop();
        fs::create_directories(dir / "host");
        ContainerWriter writer;
        writer.Add("Tavelkor.txt", AnsiString::FromUtf8(kvrtest::BasicContent(2, 8)).Bytes());
        writer.WriteTo(dir / "host" / "kvr_Tavelkor.dat");
        kvr::SetHostExecutablePath(dir / "host" / "kvr-host");
        std::string error;
        module = LoadedModule::Open(KVR_MODULE_PATH, error);
        if (!module) {
            std::fprintf(stderr, "host_window_bench: %s\n", error.c_str());
        }
    }

    // The database of a patient with `trainings` trainings, made at the first call.
    const fs::path* Database(int trainings) {
        const fs::path file = dir / ("kvr-host-" + std::to_string(trainings) + ".sqlite");
        if (!made.contains(trainings)) {
            std::string notice;
            bool done = false;
            if (std::unique_ptr<PatientStore> store = PatientStore::Open(file, notice)) {
                done = store->Patient(kPatient).has_value();
            }
            made[trainings] = done && AddTherapy(file, trainings);
        }
        return made[trainings] ? &(files[trainings] = file) : nullptr;
    }

    kvrtest::TempDir dir;
    kvrtest::ScopedEnv appData;
    std::unique_ptr<LoadedModule> module;
    std::map<int, bool> made;
    std::map<int, fs::path> files;
};

Clinic& TheClinic() {
    static Clinic clinic;
    return clinic;
}

enum class Tab { History, Answers };

// One opening: the database, a session on it whose module is initialised
// (not timed: the module's own start), the window with the patient shown,
// and the answers' tab when asked for; each laid out as on a 1366 x 768 screen.
void OpenWindow(benchmark::State& state, Tab tab) {
    Clinic& clinic = TheClinic();
    const int trainings = static_cast<int>(state.range(0));
    const fs::path* file = clinic.module ? clinic.Database(trainings) : nullptr;
    if (file == nullptr) {
        state.SkipWithError("the module did not load, or the database refused the trainings");
        return;
    }
    double peakMiB = 0.0;
    std::ostringstream err;
    for (auto _ : state) {
        malloc_trim(0);
        ResetPeak();
        const long before = StatusKiB("VmRSS");
        std::string notice;
        std::unique_ptr<PatientStore> store = PatientStore::Open(*file, notice, {}, kCheckWaitAtStart);
        state.PauseTiming();
        auto session = std::make_unique<HostSession>(clinic.module->Exports(), std::move(store), err);
        const bool initialised = session->Initialize();
        state.ResumeTiming();
        if (!initialised) {
            state.SkipWithError("the module did not initialise");
            return;
        }
        {
            HostWindow window(*session);
            window.resize(1366, 768);
            window.show();
            window.ShowPatient(kPatient);
            QApplication::processEvents();
            if (tab == Tab::Answers) {
                window.PatientTabs()->setCurrentWidget(window.Answers());
                QApplication::processEvents();
            }
            peakMiB = std::max(peakMiB, static_cast<double>(StatusKiB("VmHWM") - before) / 1024.0);
            state.PauseTiming();
        }
        session.reset();
        state.ResumeTiming();
    }
    state.counters["peakMiB"] = peakMiB;
}

void BM_OpenWindowToHistory(benchmark::State& state) {
    OpenWindow(state, Tab::History);
}
BENCHMARK(BM_OpenWindowToHistory)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_OpenWindowToAnswers(benchmark::State& state) {
    OpenWindow(state, Tab::Answers);
}
BENCHMARK(BM_OpenWindowToAnswers)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
