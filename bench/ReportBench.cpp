// kvr-host's report on a patient's 500 trainings of 60 answers each (30,000
// answers): read, figured and written as PDF, against the floor of reading
// those answers' rows from the database alone.
#include "ModuleLoader.h"
#include "PatientReport.h"

#include "SyntheticPatient.h"
#include "TestSupport.h"

#include "platform/EventLoop.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr const char* kPatient = "Pacjentka z 500 treningami";

// The database made once for every benchmark of the run, and the module that
// tells the settings in its panel's words, loaded as --report loads it.
struct Therapy {
    Therapy() {
        kvr::EnsureEventLoop();
        std::string error;
        module = LoadedModule::Open(KVR_MODULE_PATH, error);
        if (module) {
            settings = ModuleSettings(module->Exports());
        }
        std::string notice;
        store = PatientStore::Open(dir / "kvr-host.sqlite", notice);
        patient = store->Patient(kPatient).value();
        made = kvrtest::AddSyntheticTherapy(*store, patient, {500, 60});
    }
    kvrtest::TempDir dir;
    std::unique_ptr<LoadedModule> module;
    ModuleSettings settings;
    std::unique_ptr<PatientStore> store;
    long long patient = 0;
    bool made = false;
};

Therapy& TheTherapy() {
    static Therapy therapy;
    return therapy;
}

// Every column of every answer row, read as the database gives it.
void BM_ReadAnswerRowsFloor(benchmark::State& state) {
    Therapy& therapy = TheTherapy();
    QSqlDatabase db = QSqlDatabase::contains("floor") ? QSqlDatabase::database("floor")
                                                      : QSqlDatabase::addDatabase("QSQLITE", "floor");
    db.setDatabaseName(QString::fromStdString((therapy.dir / "kvr-host.sqlite").string()));
    db.open();
    for (auto _ : state) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        query.prepare("SELECT t.id, t.date, a.* FROM trainings t JOIN answers a ON a.training = t.id "
                      "WHERE t.patient = ? ORDER BY t.date, t.id, a.id");
        query.addBindValue(therapy.patient);
        query.exec();
        std::size_t rows = 0;
        const int columns = query.record().count();
        while (query.next()) {
            for (int column = 0; column < columns; ++column) {
                benchmark::DoNotOptimize(query.value(column));
            }
            ++rows;
        }
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_ReadAnswerRowsFloor)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ReportOf500Trainings(benchmark::State& state) {
    Therapy& therapy = TheTherapy();
    if (!therapy.made || !therapy.module) {
        state.SkipWithError("the database refused the trainings, or the module did not load");
        return;
    }
    for (auto _ : state) {
        std::string error;
        const ReportContent content =
            ReadReportContent(*therapy.store, therapy.patient, kPatient, {}, therapy.settings);
        if (!WriteReportPdf(content, therapy.dir / "report.pdf", error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
}
BENCHMARK(BM_ReportOf500Trainings)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
