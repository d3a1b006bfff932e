// The figures of a period's answers, and the report on them: read back from
// the PDF by its text (pdftotext) and kept as page pictures (pdftoppm) in
// build/screenshots, at one training and at two hundred.
#include "PatientReport.h"
#include "AnswerFigures.h"
#include "ModuleLoader.h"
#include "ResultsText.h"

#include "platform/EventLoop.h"

#include "SyntheticPatient.h"
#include "TestSupport.h"
#include "ToolRunner.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

StoredAnswer Stored(long long training, const char* start, int taskType, int category, const char* item,
                    AnswerOutcome outcome, int responseMs) {
    StoredAnswer stored;
    stored.training = training;
    stored.trainingStart = start;
    stored.answer.taskType = taskType;
    stored.answer.category = category;
    stored.answer.item = item;
    stored.answer.itemPictures = {std::string(item) + "1"};
    stored.answer.outcome = outcome;
    stored.answer.responseMs = responseMs;
    return stored;
}

// Words (1) by category, definitions (2), true/false (4, no categories);
// a skipped and an aborted task count in no share.
TEST(AnswerFigures, SharesPerTypeCategoryAndItemAndTimesPerTraining) {
    using O = AnswerOutcome;
    const char* monday = "2026-03-02T10:00:00.000";
    const char* tuesday = "2026-03-03T10:00:00.000";
    const std::vector<StoredAnswer> answers = {
        Stored(1, monday, 1, 0, "kot", O::Right, 1000),
        Stored(1, monday, 1, 0, "kot", O::Wrong, 3000),
        Stored(1, monday, 1, 1, "pies", O::Timeout, -1),
        Stored(1, monday, 4, 0, "Kot pływa.", O::Right, 2000),
        Stored(1, monday, 1, 1, "pies", O::Skipped, -1),
        Stored(2, tuesday, 2, 0, "kot", O::Wrong, 4000),
        Stored(2, tuesday, 1, 1, "pies", O::Wrong, 5000),
        Stored(2, tuesday, 1, 1, "pies", O::Aborted, -1),
    };
    const AnswerFigures f = FigureAnswers(answers, 10);
    EXPECT_EQ(f.all.asked, 6);
    EXPECT_EQ(f.all.right, 2);
    EXPECT_EQ(f.skipped, 1);
    EXPECT_EQ(f.aborted, 1);
    ASSERT_EQ(f.taskTypes.size(), 3U);
    EXPECT_EQ(f.taskTypes[0].name, "Słowa");
    EXPECT_EQ(f.taskTypes[0].total.asked, 4);
    EXPECT_EQ(f.taskTypes[0].total.right, 1);
    ASSERT_EQ(f.taskTypes[0].days.size(), 2U);
    EXPECT_EQ(f.taskTypes[0].days[0].first, "2026-03-02");
    EXPECT_EQ(f.taskTypes[0].days[0].second.asked, 3);
    EXPECT_EQ(f.taskTypes[2].name, "Prawda-fałsz");
    ASSERT_EQ(f.categories.size(), 2U) << "true/false has no categories";
    EXPECT_EQ(f.categories[0].name, "Ludzie");
    EXPECT_EQ(f.categories[0].total.asked, 3);
    EXPECT_EQ(f.categories[1].name, "Owoce");
    EXPECT_EQ(f.categories[1].total.asked, 2);
    ASSERT_EQ(f.times.size(), 2U);
    EXPECT_EQ(f.times[0].timed, 3) << "a time-out has no time";
    EXPECT_DOUBLE_EQ(f.times[0].medianMs, 2000.0);
    EXPECT_DOUBLE_EQ(f.times[0].lowerMs, 1500.0);
    EXPECT_DOUBLE_EQ(f.times[0].upperMs, 2500.0);
    EXPECT_DOUBLE_EQ(f.times[1].medianMs, 4500.0);
    ASSERT_EQ(f.missed.size(), 2U) << "the statement answered right is not missed";
    EXPECT_EQ(f.missed[0].item, "pies") << "missed twice like the cat, but never right";
    EXPECT_EQ(f.missed[0].tally.asked, 2);
    EXPECT_EQ(f.missed[0].tally.right, 0);
    EXPECT_EQ(f.missed[1].item, "kot");
    EXPECT_EQ(f.missed[1].picture, "kot1");
    EXPECT_EQ(f.missed[1].tally.asked, 3) << "over the task types";
    EXPECT_EQ(FigureAnswers(answers, 1).missed.size(), 1U);
}

// The response times of each device, when the patient used more than one;
// answers that tell none (a module of before, a time-out) are left out.
TEST(AnswerFigures, ResponseTimesPerDeviceWhenMoreThanOneWasUsed) {
    using D = AnswerDevice;
    const auto given = [](D device, int responseMs) {
        StoredAnswer stored =
            Stored(1, "2026-03-02T10:00:00.000", 1, 0, "kot", AnswerOutcome::Right, responseMs);
        stored.answer.device = device;
        return stored;
    };
    const std::vector<StoredAnswer> answers = {given(D::Touch, 1000), given(D::Keyboard, 4000),
                                               given(D::Touch, 3000), given(D::None, 9000),
                                               given(D::Touch, 2000)};
    const std::vector<DeviceTimes> devices = FigureAnswers(answers, 10).devices;
    ASSERT_EQ(devices.size(), 2U);
    EXPECT_EQ(devices[0].device, D::Touch);
    EXPECT_EQ(devices[0].timed, 3);
    EXPECT_DOUBLE_EQ(devices[0].medianMs, 2000.0);
    EXPECT_DOUBLE_EQ(devices[0].lowerMs, 1500.0);
    EXPECT_DOUBLE_EQ(devices[0].upperMs, 2500.0);
    EXPECT_EQ(devices[1].device, D::Keyboard);
    EXPECT_DOUBLE_EQ(devices[1].medianMs, 4000.0);
    EXPECT_TRUE(TimesByDevice({given(D::Touch, 1000), given(D::None, 2000)}).empty()) << "one device";
}

class PatientReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvr::EnsureEventLoop();
        std::string error;
        module = LoadedModule::Open(KVR_MODULE_PATH, error);
        ASSERT_TRUE(module) << error;
        settings = ModuleSettings(module->Exports());
        std::string notice;
        store = PatientStore::Open(dir / "kvr-host.sqlite", notice);
        ASSERT_TRUE(store) << notice;
        patient = store->Patient(kPatient).value();
    }

    // The report written, its text; its pages kept as PNG under `shots`.
    std::string Report(const DateRange& range, const std::string& shots) {
        const fs::path pdf = dir / (shots + ".pdf");
        std::string error;
        EXPECT_TRUE(WriteReportPdf(ReadReportContent(*store, patient, kPatient, range, settings), pdf, error))
            << error;
        const kvrtest::ToolResult text =
            kvrtest::RunTool("/usr/bin/pdftotext", {"-layout", pdf.string(), "-"});
        EXPECT_EQ(text.exitCode, 0) << text.err;
        const fs::path screenshots = KVR_SCREENSHOT_DIR;
        fs::create_directories(screenshots);
        const kvrtest::ToolResult pages = kvrtest::RunTool(
            "/usr/bin/pdftoppm", {"-png", "-r", "80", pdf.string(), (screenshots / shots).string()});
        EXPECT_EQ(pages.exitCode, 0) << pages.err;
        return text.out;
    }

    static constexpr const char* kPatient = "Zofia Łęcka-Żuraw %1 <b>";
    kvrtest::TempDir dir;
    std::unique_ptr<LoadedModule> module; // tells the settings in its panel's words
    ModuleSettings settings;
    std::unique_ptr<PatientStore> store;
    long long patient = 0;
};

TEST_F(PatientReportTest, TwoHundredTrainingsOnNumberedPages) {
    ASSERT_TRUE(kvrtest::AddSyntheticTherapy(*store, patient, {200, 60}));
    const std::string text = Report({}, "report-200");
    for (const char* expected :
         {"Raport z terapii", "Pacjent: Zofia Łęcka-Żuraw %1 <b>", "Okres: od 01.03.2026 do 16.09.2026",
          "Liczba treningów: 200", "Czas pracy: 30:00:00", "Treningi",
          "Dobre odpowiedzi według rodzaju zadań", "Definicje", "Dobre odpowiedzi według kategorii",
          "Najczęściej mylone", "Ustawienia na koniec okresu", "Poziom trudności", "Strona 1 z "}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    }
    const std::string lastPage = "Strona " + std::to_string(std::count(text.begin(), text.end(), '\f')) +
                                 " z " + std::to_string(std::count(text.begin(), text.end(), '\f'));
    EXPECT_NE(text.find(lastPage), std::string::npos) << "every page numbered, the last " << lastPage;
}

TEST_F(PatientReportTest, APeriodOfOneTrainingAndAnEmptyOne) {
    ASSERT_TRUE(kvrtest::AddSyntheticTherapy(*store, patient, {3, 20}));
    const std::string one = Report({"2026-03-02", "2026-03-02"}, "report-1");
    EXPECT_EQ(one.find("według urządzenia"), std::string::npos) << "one device: no times per device";
    EXPECT_NE(one.find("Okres: od 02.03.2026 do 02.03.2026"), std::string::npos) << one;
    EXPECT_NE(one.find("Liczba treningów: 1"), std::string::npos) << one;
    EXPECT_NE(one.find("02.03.2026 10:00"), std::string::npos) << "its line in the table of trainings";
    const std::string none = Report({"2027-01-01", ""}, "report-empty");
    EXPECT_NE(none.find("W tym okresie pacjent nie miał żadnego treningu."), std::string::npos) << none;
    EXPECT_NE(none.find("Liczba treningów: 0"), std::string::npos) << none;
    std::string error;
    EXPECT_FALSE(WriteReportPdf(ReadReportContent(*store, patient, kPatient, {}, settings),
                                dir / "no" / "such.pdf", error));
    EXPECT_NE(error.find("nie można zapisać"), std::string::npos) << error;
}

// A patient who answered by touch and with the mouse: the report gives each
// device's response times.
TEST_F(PatientReportTest, TheResponseTimesOfEachDeviceUsed) {
    const auto training = [](const char* start, AnswerDevice device, int firstMs) {
        FinishedTraining t;
        t.startedAt = start;
        t.uid = start;
        for (int n = 0; n < 4; ++n) {
            AnswerRow a;
            a.taskType = 1;
            a.item = "kot";
            a.outcome = AnswerOutcome::Right;
            a.responseMs = firstMs + 500 * n;
            a.device = device;
            t.answers.push_back(a);
        }
        t.results.correct = t.results.total = 4;
        return t;
    };
    ASSERT_TRUE(store->AddTraining(patient, training("2026-03-02T10:00:00.000", AnswerDevice::Touch, 1000)));
    ASSERT_TRUE(store->AddTraining(patient, training("2026-03-03T10:00:00.000", AnswerDevice::Mouse, 3000)));
    const std::string text = Report({}, "report-devices");
    // The medians, 1.75 s and 3.75 s, as the user's locale writes them.
    for (const std::string& expected :
         {std::string("Czas odpowiedzi według urządzenia"), std::string("ekran dotykowy"),
          std::string("mysz"), DecimalText(1.75, 1).toStdString(), DecimalText(3.75, 1).toStdString()}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
}

} // namespace
