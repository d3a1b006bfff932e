// The figures of a period's answers, and the report on them: read back from
// the PDF by its text (pdftotext) and kept as page pictures (pdftoppm) in
// build/screenshots, at one training and at two hundred.
#include "PatientReport.h"
#include "AnswerCharts.h"
#include "AnswersView.h"
#include "ModuleLoader.h"
#include "ResultsText.h"

#include "platform/EventLoop.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDate>
#include <QDateTimeAxis>
#include <QLabel>
#include <QLineSeries>
#include <QTabWidget>
#include <QTableWidget>

#include "SyntheticPatient.h"
#include "TestSupport.h"
#include "ToolRunner.h"

#include <gtest/gtest.h>

#include <regex>

namespace fs = std::filesystem;

namespace {

AnswerRow Answer(int taskType, int category, const std::string& item, AnswerOutcome outcome, int responseMs,
                 int level = 1) {
    AnswerRow answer;
    answer.level = level;
    answer.taskType = taskType;
    answer.category = category;
    answer.item = item;
    answer.itemPictures = {std::string(item) + "1"};
    answer.outcome = outcome;
    answer.responseMs = responseMs;
    return answer;
}

// A training of the patient as the database keeps it: its start, its
// answers, its working and pause time and the settings it ended with.
struct Planned {
    std::string start;
    std::vector<AnswerRow> answers;
    double workMinutes = 5.0;
    double pauseMinutes = 0.0;
    std::string settings;
};

Planned Plan(std::string start, std::vector<AnswerRow> answers, double workMinutes = 5.0,
             double pauseMinutes = 0.0, std::string settings = "") {
    return {std::move(start), std::move(answers), workMinutes, pauseMinutes, std::move(settings)};
}

void AddTrainings(PatientStore& store, long long patient, const std::vector<Planned>& trainings) {
    for (const Planned& planned : trainings) {
        FinishedTraining training;
        training.startedAt = planned.start;
        training.answers = planned.answers;
        training.uid = "t" + std::to_string(store.History(patient).size()) + "-" + planned.start;
        TRN_RESULTS& r = training.results = kvrtest::CountedResults(planned.answers);
        r.levelStart = planned.answers.empty() ? 0 : planned.answers.front().level;
        r.levelStop = planned.answers.empty() ? 0 : planned.answers.back().level;
        r.workTime = planned.workMinutes / (24 * 60);
        r.pauseTime = planned.pauseMinutes / (24 * 60);
        r.propsText = AnsiString::FromUtf8(planned.settings);
        ASSERT_TRUE(store.AddTraining(patient, training)) << store.LastError();
    }
}

class AnswerFiguresTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string notice;
        store = PatientStore::Open(dir / "kvr-host.sqlite", notice);
        ASSERT_TRUE(store) << notice;
        patient = store->Patient("Anna").value();
    }
    kvrtest::TempDir dir;
    std::unique_ptr<PatientStore> store;
    long long patient = 0;
};

// Words (1) by category, definitions (2), true/false (4, no categories);
// a skipped and an aborted task count in no share; counted by the database.
TEST_F(AnswerFiguresTest, SharesPerTypeCategoryAndItemAndTimesPerTraining) {
    using O = AnswerOutcome;
    AddTrainings(*store, patient,
                 {Plan("2026-03-02T10:00:00.000",
                       {Answer(1, 0, "kot", O::Right, 1000), Answer(1, 0, "kot", O::Wrong, 3000),
                        Answer(1, 1, "pies", O::Timeout, -1), Answer(4, 0, "Kot pływa.", O::Right, 2000),
                        Answer(1, 1, "pies", O::Skipped, -1)}),
                  Plan("2026-03-03T10:00:00.000",
                       {Answer(2, 0, "kot", O::Wrong, 4000), Answer(1, 1, "pies", O::Wrong, 5000),
                        Answer(1, 1, "pies", O::Aborted, -1)})});
    const AnswerFigures f = store->Figures(patient, {}, 10);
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
    EXPECT_EQ(store->Figures(patient, {}, 1).missed.size(), 1U);
    EXPECT_EQ(store->Figures(patient, {"2026-03-03", "2026-03-03"}, 10).all.asked, 2) << "of the period only";
}

// The response times of each device, when the patient used more than one;
// answers that tell none (a module of before, a time-out) are left out.
TEST_F(AnswerFiguresTest, ResponseTimesPerDeviceWhenMoreThanOneWasUsed) {
    using D = AnswerDevice;
    const auto given = [](D device, int responseMs) {
        AnswerRow answer = Answer(1, 0, "kot", AnswerOutcome::Right, responseMs);
        answer.device = device;
        return answer;
    };
    AddTrainings(*store, patient,
                 {Plan("2026-03-02T10:00:00.000", {given(D::Touch, 1000), given(D::Keyboard, 4000)}),
                  Plan("2026-03-03T10:00:00.000",
                       {given(D::Touch, 3000), given(D::None, 9000), given(D::Touch, 2000)})});
    const std::vector<DeviceTimes> devices = store->Figures(patient, {}, 10).devices;
    ASSERT_EQ(devices.size(), 2U);
    EXPECT_EQ(devices[0].device, D::Touch);
    EXPECT_EQ(devices[0].timed, 3);
    EXPECT_DOUBLE_EQ(devices[0].medianMs, 2000.0);
    EXPECT_DOUBLE_EQ(devices[0].lowerMs, 1500.0);
    EXPECT_DOUBLE_EQ(devices[0].upperMs, 2500.0);
    EXPECT_EQ(devices[1].device, D::Keyboard);
    EXPECT_DOUBLE_EQ(devices[1].medianMs, 4000.0);
    EXPECT_TRUE(store->Figures(patient, {"2026-03-03", "2026-03-03"}, 10).devices.empty()) << "one device";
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
    std::string Report(const DateRange& range, const std::string& shots, const ReportIssuer& issuer = {}) {
        const fs::path pdf = dir / (shots + ".pdf");
        std::string error;
        ReportContent content = ReadReportContent(*store, patient, kPatient, range, settings);
        content.issuer = issuer;
        EXPECT_TRUE(WriteReportPdf(content, pdf, error)) << error;
        const kvrtest::ToolResult text =
            kvrtest::RunTool("/usr/bin/pdftotext", {"-layout", pdf.string(), "-"});
        EXPECT_EQ(text.exitCode, 0) << text.err;
        const fs::path screenshots = KVR_SCREENSHOT_DIR;
        fs::create_directories(screenshots);
        const kvrtest::ToolResult pages = kvrtest::RunTool(
            "/usr/bin/pdftoppm", {"-png", "-r", "100", pdf.string(), (screenshots / shots).string()});
        EXPECT_EQ(pages.exitCode, 0) << pages.err;
        return text.out;
    }

    static constexpr const char* kPatient = "Zofia Łęcka-Żuraw";
    kvrtest::TempDir dir;
    kvrtest::ScopedEnv configHome{"XDG_CONFIG_HOME", (dir / "config").string()}; // the window's fields
    std::unique_ptr<LoadedModule> module; // tells the settings in its panel's words
    ModuleSettings settings;
    std::unique_ptr<PatientStore> store;
    long long patient = 0;
};

// Where each of `texts` stands last in `text`; npos for one that is not there.
std::vector<std::size_t> Places(const std::string& text, const std::vector<std::string>& texts) {
    std::vector<std::size_t> places;
    for (const std::string& wanted : texts) {
        places.push_back(text.rfind(wanted));
    }
    return places;
}

// The first page sums the period up and shows the plots before any table;
// the table of trainings comes last, then the line to sign on; every page
// is numbered; the plots are drawn, not pictures (the only pictures are the
// missed items' thumbnails, at most as many as the table lists).
TEST_F(PatientReportTest, TwoHundredTrainingsOnNumberedPages) {
    ASSERT_TRUE(kvrtest::AddSyntheticTherapy(*store, patient, {200, 60}));
    ASSERT_TRUE(store->SetNote(patient, "Pracuje chętnie rano.\nLepiej słyszy lewym uchem."));
    const std::string text = Report({}, "report-200", {"Poradnia „Słowik”", "mgr Ewa Żak"});
    const std::string firstPage = text.substr(0, text.find('\f'));
    const std::string today = QDate::currentDate().toString("dd.MM.yyyy").toStdString();
    for (const std::string& expected : std::vector<std::string>{
             "Raport z terapii", "Pacjent: Zofia Łęcka-Żuraw", "Okres: od 01.03.2026 do 16.09.2026",
             "Placówka: Poradnia „Słowik”", "Terapeuta: mgr Ewa Żak", "Data wydania: " + today,
             "Treningi: 200, czas pracy: 30:00:00", "Dobre odpowiedzi: 70% (8400 z 12000)",
             "Poprzedni okres tej samej długości (od 13.08.2025 do 28.02.2026): nie było w nim odpowiedzi",
             "Poziom: na początku okresu 1, na końcu 5", "Notatka terapeuty:", "Lepiej słyszy lewym uchem.",
             "Przebieg terapii", "data treningu (2026)"}) {
        EXPECT_NE(firstPage.find(expected), std::string::npos) << expected << "\n" << firstPage;
    }
    const std::vector<std::size_t> order = Places(
        text, {"Dobre odpowiedzi według rodzaju zadań", "Rodzaj zadań", "Dobre odpowiedzi według kategorii",
               "Najczęściej mylone", "Ustawienia na koniec okresu", "Treningi\n", "16.09.2026 10:00",
               "mgr Ewa Żak: data i podpis"});
    for (std::size_t i = 0; i < order.size(); ++i) {
        ASSERT_NE(order[i], std::string::npos) << i;
        EXPECT_TRUE(i == 0 || order[i] > order[i - 1]) << "in order: " << i;
    }
    EXPECT_NE(text.find("Pomyłki"), std::string::npos) << "the misses and their share";
    for (const char* evidence :
         {"Sesje próbne", "sesje próbne", "sesja próbna", "Dawka", "Testy standaryzowane"}) {
        EXPECT_EQ(text.find(evidence), std::string::npos) << "no pages of item sets: " << evidence;
    }
    const std::string lastPage = "Strona " + std::to_string(std::count(text.begin(), text.end(), '\f')) +
                                 " z " + std::to_string(std::count(text.begin(), text.end(), '\f'));
    EXPECT_NE(text.find(lastPage), std::string::npos) << "every page numbered, the last " << lastPage;
    const kvrtest::ToolResult images =
        kvrtest::RunTool("/usr/bin/pdfimages", {"-list", (dir / "report-200.pdf").string()});
    ASSERT_EQ(images.exitCode, 0) << images.err;
    const auto lines = static_cast<std::size_t>(std::count(images.out.begin(), images.out.end(), '\n'));
    EXPECT_LE(lines, 2 + kMissedItems) << "a header, its rule and the thumbnails; no plot:\n" << images.out;
}

TEST_F(PatientReportTest, APeriodOfOneTrainingAndAnEmptyOne) {
    ASSERT_TRUE(kvrtest::AddSyntheticTherapy(*store, patient, {3, 20}));
    const std::string one = Report({"2026-03-02", "2026-03-02"}, "report-1");
    EXPECT_EQ(one.find("według urządzenia"), std::string::npos) << "one device: no times per device";
    EXPECT_NE(one.find("Okres: od 02.03.2026 do 02.03.2026"), std::string::npos) << one;
    EXPECT_NE(one.find("Treningi: 1,"), std::string::npos) << one;
    EXPECT_NE(one.find("(od 01.03.2026 do 01.03.2026): 55% dobrych odpowiedzi; zmiana: +5 pkt proc."),
              std::string::npos)
        << "the day before, of one training too\n"
        << one;
    EXPECT_NE(one.find("02.03.2026 10:00"), std::string::npos) << "its line in the table of trainings";
    EXPECT_EQ(one.find("Placówka:"), std::string::npos) << "left out when not given";
    EXPECT_EQ(one.find("Notatka terapeuty"), std::string::npos) << "no note, no section";
    const std::string none = Report({"2027-01-01", ""}, "report-empty");
    EXPECT_NE(none.find("W tym okresie pacjent nie miał żadnego treningu."), std::string::npos) << none;
    EXPECT_NE(none.find("data i podpis terapeuty"), std::string::npos) << none;
    std::string error;
    EXPECT_FALSE(WriteReportPdf(ReadReportContent(*store, patient, kPatient, {}, settings),
                                dir / "no" / "such.pdf", error));
    EXPECT_NE(error.find("nie można zapisać"), std::string::npos) << error;
}

// The figures of a period where the values that one could take for another
// differ: the pauses (left out of the time worked), skipped and cut-short
// tasks, the settings changed within the period (the last training's are
// listed), the share before the period, trainings on different days (each its
// own point): the same in the report and in the window's answers tab.
TEST_F(PatientReportTest, APeriodsFiguresWhereTheirValuesDiffer) {
    using O = AnswerOutcome;
    AddTrainings(*store, patient,
                 {Plan("2026-04-20T10:00:00.000",
                       {Answer(1, 0, "kot", O::Right, 900), Answer(1, 0, "pies", O::Right, 900),
                        Answer(1, 0, "dom", O::Wrong, 900), Answer(1, 0, "las", O::Wrong, 900)}),
                  Plan("2026-05-04T10:00:00.000",
                       {Answer(1, 0, "kot", O::Right, 1000, 3), Answer(1, 1, "pies", O::Right, 1200, 3),
                        Answer(1, 1, "dom", O::Skipped, -1, 3), Answer(1, 1, "dom", O::Skipped, -1, 3)},
                       5.0, 3.0, "TavelkorEPoziom=3; TavelkorCkPodpis=1; TavelkorCkPoziom=1; "),
                  Plan("2026-05-13T09:00:00.000",
                       {Answer(1, 0, "kot", O::Right, 1000, 7), Answer(1, 0, "pies", O::Wrong, 2000, 7),
                        Answer(1, 0, "dom", O::Aborted, -1, 7)},
                       7.0, 0.0, "TavelkorEPoziom=7; TavelkorCkPodpis=0; TavelkorCkPoziom=1; ")});
    const std::string text = Report({"2026-05-04", "2026-05-31"}, "report-differ");
    for (const char* expected :
         {"Treningi: 2, czas pracy: 0:12:00 (bez przerw)", "Dobre odpowiedzi: 75% (3 z 4)",
          "(od 06.04.2026 do 03.05.2026): 50% dobrych odpowiedzi; zmiana: +25 pkt proc.",
          "Poziom: na początku okresu 3, na końcu 7", "Zadania pominięte: 2, przerwane końcem treningu: 1"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
    const std::string settingsPart = text.substr(text.rfind("Ustawienia na koniec okresu"));
    EXPECT_NE(settingsPart.find("Podpisy obrazków"), std::string::npos);
    const std::size_t level = settingsPart.find("Poziom trudności");
    ASSERT_NE(level, std::string::npos) << settingsPart;
    const std::string levelLine = settingsPart.substr(level, settingsPart.find('\n', level) - level);
    EXPECT_NE(levelLine.find('7'), std::string::npos) << "the last training's level: " << levelLine;
    const std::size_t caption = settingsPart.find("Podpisy obrazków");
    EXPECT_NE(settingsPart.substr(caption, settingsPart.find('\n', caption) - caption).find("nie"),
              std::string::npos)
        << "the last training's captions";

    AnswersView view(nullptr, settings);
    view.Show(store.get(), patient, kPatient, "2026-04-20");
    view.ShowPeriod(QDate(2026, 5, 4), QDate(2026, 5, 31));
    view.resize(900, 600);
    view.show();
    QApplication::processEvents();
    EXPECT_TRUE(view.Summary()->text().startsWith("Treningów w tym okresie: 2, czas pracy: 0:12:00, "
                                                  "odpowiedzi: 4, dobrych: 75%"))
        << view.Summary()->text().toStdString();
    EXPECT_EQ(view.Content().figures.skipped, 2);
    EXPECT_EQ(view.Content().figures.aborted, 1);
    const auto* words = dynamic_cast<QLineSeries*>(view.TypesChart()->chart()->series().value(0));
    ASSERT_NE(words, nullptr);
    const auto noon = [](int day) {
        return QDate(2026, 5, day).startOfDay().addSecs(12 * 3600).toMSecsSinceEpoch();
    };
    ASSERT_EQ(words->count(), 2) << "one point for each day";
    EXPECT_EQ(words->at(0), QPointF(static_cast<double>(noon(4)), 100.0));
    EXPECT_EQ(words->at(1), QPointF(static_cast<double>(noon(13)), 50.0));
}

// A list of missed items longer than its limit keeps the most missed, in the
// order of their misses, in the report and in the window.
TEST_F(PatientReportTest, TheMostMissedItemsComeFirst) {
    std::vector<AnswerRow> answers;
    for (int item = 1; item <= 17; ++item) {
        const std::string name = QString("słowo%1").arg(item, 2, 10, QChar('0')).toStdString();
        answers.push_back(Answer(1, 0, name, AnswerOutcome::Right, 1000));
        for (int miss = 0; miss < item; ++miss) {
            answers.push_back(Answer(1, 0, name, AnswerOutcome::Wrong, 1000));
        }
    }
    AddTrainings(*store, patient, {Plan("2026-05-04T10:00:00.000", answers)});
    const std::vector<MissedItem> missed = store->Figures(patient, {}, kMissedItems).missed;
    ASSERT_EQ(missed.size(), kMissedItems);
    for (std::size_t i = 0; i < missed.size(); ++i) {
        EXPECT_EQ(missed[i].Missed(), 17 - static_cast<int>(i)) << missed[i].item;
    }
    const std::string text = Report({}, "report-missed");
    EXPECT_NE(text.find("słowo17"), std::string::npos);
    EXPECT_LT(text.find("słowo17"), text.find("słowo16"));
    EXPECT_EQ(text.find("słowo01"), std::string::npos) << "past the limit";
    AnswersView view(nullptr, settings);
    view.Show(store.get(), patient, kPatient, "2026-05-04");
    view.show();
    view.Plots()->setCurrentWidget(view.Missed());
    ASSERT_EQ(view.Missed()->rowCount(), static_cast<int>(kMissedItems));
    EXPECT_EQ(view.Missed()->item(0, 1)->text(), "słowo17");
    EXPECT_EQ(view.Missed()->item(0, 3)->text(), "17") << "its misses";
    EXPECT_EQ(view.Missed()->item(0, 4)->text(), "94%") << "their share of its 18 asks";
}

// Only basic-set words: the categories' section says why it has none, and
// its plot is left out (no "no answers" over the period's answers).
TEST_F(PatientReportTest, WithoutCategoriesTheReportSaysWhy) {
    AddTrainings(*store, patient,
                 {Plan("2026-05-04T10:00:00.000", {Answer(0, 0, "kot", AnswerOutcome::Right, 1000),
                                                   Answer(0, 0, "pies", AnswerOutcome::Wrong, 1000)})});
    const std::string text = Report({}, "report-basic");
    EXPECT_NE(text.find("Zadania tego okresu (Podstawowe) nie dzielą się na kategorie"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("brak odpowiedzi"), std::string::npos) << text;
    EXPECT_EQ(text.find("Dobre odpowiedzi według kategorii (tydzień"), std::string::npos);
}

// The plots of a period's answers: a week's point is the share of all its
// answers (not the mean of its days'), and a plot without a point spans the
// period, not today.
TEST(AnswerCharts, AWeeksPointIsTheShareOfAllItsAnswers) {
    kvr::EnsureEventLoop();
    GroupFigures words{"Słowa", {}, {{"2026-01-05", {1, 1}}, {"2026-01-07", {3, 1}}, {"2026-03-30", {2, 2}}}};
    const PlotPeriod period{QDate(2026, 1, 5), QDate(2026, 3, 31)};
    const std::unique_ptr<QChart> weekly(MakeAccuracyChart({words}, "Dobre odpowiedzi", period));
    const auto* line = dynamic_cast<QLineSeries*>(weekly->series().value(0));
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->count(), 2);
    EXPECT_DOUBLE_EQ(line->at(0).y(), 50.0) << "2 right of 4 in the week of 5 January";
    EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(line->at(0).x())).date(), QDate(2026, 1, 8))
        << "at its Thursday";
    const std::unique_ptr<QChart> empty(
        MakeAccuracyChart({}, "Dobre odpowiedzi", {QDate(2026, 5, 1), QDate(2026, 5, 31)}));
    const auto* dates = dynamic_cast<QDateTimeAxis*>(empty->axes(Qt::Horizontal).value(0));
    ASSERT_NE(dates, nullptr);
    EXPECT_EQ(dates->min().date(), QDate(2026, 5, 1));
    EXPECT_LE(dates->max().date(), QDate(2026, 6, 4));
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
    // The medians, 1.75 s and 3.75 s, as the therapist reads numbers.
    for (const std::string& expected :
         {std::string("Czas odpowiedzi według urządzenia"), std::string("ekran dotykowy"),
          std::string("mysz"), DecimalText(1.75, 1).toStdString(), DecimalText(3.75, 1).toStdString()}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
}

} // namespace

// The text of a report with every run of spaces and line breaks one space:
// what a wrapped line or a table's cell says, wherever pdftotext puts it.
std::string Flat(const std::string& text) {
    std::string flat;
    for (const char c : text) {
        const bool space = c == ' ' || c == '\n' || c == '\f';
        if (!space || (!flat.empty() && flat.back() != ' ')) {
            flat += space ? ' ' : c;
        }
    }
    return flat;
}

// Whether `text` prints a figure that is no number: infinity or not-a-number.
bool ShowsInfinityOrNaN(const std::string& text) {
    return std::regex_search(text, std::regex(R"(\b(inf|nan)\b|∞)", std::regex::icase));
}

// A patient with item sets: ten trained and ten control items, probes that
// ask each once, trainings with the trained set between them.
class EvidenceReportTest : public PatientReportTest {
protected:
    static ItemKey Key(ItemSet set, int n) {
        return {1, set == ItemSet::Trained ? 3 : 4, 2,
                (set == ItemSet::Trained ? "ćwiczone" : "kontrolne") + std::to_string(n)};
    }

    void SetUp() override {
        PatientReportTest::SetUp();
        GiveRoles();
    }

    void GiveRoles() {
        std::vector<std::pair<ItemKey, ItemSet>> roles;
        for (int n = 1; n <= 10; ++n) {
            roles.emplace_back(Key(ItemSet::Trained, n), ItemSet::Trained);
            roles.emplace_back(Key(ItemSet::Control, n), ItemSet::Control);
        }
        ASSERT_EQ(store->SetItemRoles(patient, roles, "2026-10-01T09:00:00.000"), 20);
    }

    // A probe: `trained` of the ten trained items right, `control` of the
    // control ones; the first wrong answer of each set a related error, the
    // others unrelated.
    void Probe(const std::string& start, int trained, int control) {
        std::vector<AnswerRow> answers;
        for (const auto& [set, right] : {std::pair{ItemSet::Trained, trained}, {ItemSet::Control, control}}) {
            for (int n = 1; n <= 10; ++n) {
                const ItemKey key = Key(set, n);
                AnswerRow a =
                    Answer(key.taskType, key.category, key.item,
                           n <= right ? AnswerOutcome::Right : AnswerOutcome::Wrong, 1500, key.level);
                a.probeSession = next;
                a.itemSet = set;
                a.relation = n <= right       ? ChosenRelation::None
                             : n == right + 1 ? ChosenRelation::Related
                                              : ChosenRelation::Unrelated;
                answers.push_back(a);
            }
        }
        Add(start, answers, next++, true);
    }

    // A training of 20 minutes with the trained set: its ten items once, all right.
    void Training(const std::string& start) {
        std::vector<AnswerRow> answers;
        for (int n = 1; n <= 10; ++n) {
            const ItemKey key = Key(ItemSet::Trained, n);
            AnswerRow a = Answer(key.taskType, key.category, key.item, AnswerOutcome::Right, 1200, key.level);
            a.itemSet = ItemSet::Trained;
            answers.push_back(a);
        }
        Add(start, answers, 0, true);
    }

    void Add(const std::string& start, const std::vector<AnswerRow>& answers, int probeSession,
             bool withTrainedSet) {
        FinishedTraining training;
        training.startedAt = start;
        training.uid = std::to_string(patient) + "-" + start; // unique over the patients
        training.answers = answers;
        training.results = kvrtest::CountedResults(answers);
        training.results.levelStart = training.results.levelStop = 2;
        training.results.workTime = 20.0 / (24 * 60);
        training.results.propsText = AnsiString::FromUtf8("TavelkorEPoziom=2; TavelkorCkPodpis=1; ");
        training.probeSession = probeSession;
        training.withTrainedSet = withTrainedSet;
        ASSERT_TRUE(store->AddTraining(patient, training)) << store->LastError();
    }

    // Trained items from 2, 3 and 2 of 10 over the baseline to 5, 7 and 9
    // while training and 9 after the therapy; the control items at 3 of 10
    // throughout; three trainings a week of 20 minutes against a target of 60.
    void Therapy() {
        Probe("2026-10-05T09:00:00.000", 2, 3);
        Probe("2026-10-07T09:00:00.000", 3, 3);
        Probe("2026-10-09T09:00:00.000", 2, 3);
        for (const char* day : {"2026-10-12", "2026-10-14", "2026-10-16", "2026-10-19", "2026-10-21",
                                "2026-10-26", "2026-10-28", "2026-10-30", "2026-11-02", "2026-11-04"}) {
            Training(std::string(day) + "T10:00:00.000");
        }
        Probe("2026-10-19T09:00:00.000", 5, 3);
        Probe("2026-10-26T09:00:00.000", 7, 3);
        Probe("2026-11-02T09:00:00.000", 9, 3);
        ASSERT_TRUE(store->SetTherapyEnd(patient, "2026-11-06"));
        Probe("2026-12-04T09:00:00.000", 9, 3);
        ASSERT_TRUE(store->SetWeeklyDoseTarget(patient, 60));
        ASSERT_TRUE(
            store->AddStandardTest(patient, {0, "Rozumienie słów (podtest 3)", "2026-10-02", 21, 30}));
        ASSERT_TRUE(
            store->AddStandardTest(patient, {0, "Rozumienie słów (podtest 3)", "2026-11-09", 27, 30}));
    }

    int next = 1; // the next probe's session
};

// The effect sizes as figured by hand from the probes' shares.
// Trained: baseline 0.2, 0.3, 0.2: mean 0.2333, squares of the deviations
// 0.00111 + 0.00444 + 0.00111 = 0.00667, / 2, s = 0.0577 (5.8 points).
// d = (0.9 − 0.2333) / 0.0577 = 11.55, from the maintenance probe; Tau-U:
// every baseline–therapy pair rises, S_AB = 9, the baseline's trend S_A =
// +1 − 1 = 0, Tau-U = 9 / 9 = 1; n = 6, Var(S) = 6 · 5 · 17 / 18 = 28.33,
// z = 9 / 5.323 = 1.691, p = 0.091; the gain (0.9 − 0.2333) / (1 − 0.2333)
// = 0.87. Control: every probe 0.3: no d (the baseline's deviation is 0),
// Tau-U 0 (p = 1), no gain.
TEST_F(EvidenceReportTest, TheEffectOfTheTherapyOnTheTrainedAndTheControlSet) {
    Therapy();
    const std::string text = Report({}, "report-evidence", {"Poradnia „Słowik”", "mgr Ewa Żak"});
    const std::string flat = Flat(text);
    for (const std::string& expected : std::vector<std::string>{
             "Treningi: 17 (w tym sesje próbne: 7), czas pracy: 5:40:00",
             "05.10.2026 09:00 sesja próbna 25%",
             "12.10.2026 10:00 2→2 100%",
             "Sesje próbne: zestaw ćwiczony i kontrolny",
             "Pozycje w zestawach: ćwiczone 10, kontrolne 10",
             "Koniec terapii: 06.11.2026",
             "Sesje próbne do 04.12.2026: 7 (linia bazowa: 3, w trakcie terapii: 3, po terapii: 1)",
             "1 05.10.2026 linia bazowa 2 z 10 (20%) 3 z 10 (30%)",
             "6 02.11.2026 terapia 9 z 10 (90%) 3 z 10 (30%)",
             "7 04.12.2026 po terapii 9 z 10 (90%) 3 z 10 (30%)",
             "linia bazowa 3 23% 30%",
             "terapia 3 70% 30%",
             "Zestaw ćwiczony d Beesona i Robeya: 11,55 (średnia po terapii 90% wobec 23% w linii bazowej, "
             "odchylenie standardowe linii bazowej 5,8 pkt proc.)",
             "z poprawką na trend linii bazowej): 1,00 (p = 0,091); S = 9, par sesji: 9",
             "Odsetek maksymalnego przyrostu: 0,87 ((90% − 23%) / (100% − 23%))",
             "Zestaw kontrolny (pozycje nigdy nie ćwiczone) d Beesona i Robeya: nie można obliczyć: "
             "wszystkie "
             "sesje próbne linii bazowej mają ten sam wynik (odchylenie standardowe 0)",
             "z poprawką na trend linii bazowej): 0,00 (p = 1,000)",
             "Odsetek maksymalnego przyrostu: 0,00",
             "Cel tygodniowy: 60 min ćwiczeń",
             "Cel osiągnięty: w 2 z 8 tygodni",
             "12.10.2026 – 18.10.2026 3 60 100%",
             "02.11.2026 – 08.11.2026 2 40 67%",
             "09.11.2026 – 15.11.2026 0 0 0%",
             "ćwiczone 33 7 26 0",
             "kontrolne 49 7 42 0",
             "Rozumienie słów (podtest 3) 02.10.2026 21 z 30 (70%)",
             "Rozumienie słów (podtest 3) 09.11.2026 27 z 30 (90%)"}) {
        EXPECT_NE(flat.find(expected), std::string::npos) << expected << "\n" << text;
    }
    EXPECT_EQ(flat.find("Uwaga"), std::string::npos) << "three baseline probes are enough";
    EXPECT_FALSE(ShowsInfinityOrNaN(flat));
    const std::vector<std::size_t> order = Places(
        text, {"Ustawienia na koniec okresu", "Sesje próbne: zestaw", "Wielkość efektu", "Dawka ćwiczeń",
               "Błędy według wybranego obrazka", "Testy standaryzowane", "Treningi\n"});
    for (std::size_t i = 0; i < order.size(); ++i) {
        ASSERT_NE(order[i], std::string::npos) << i;
        EXPECT_TRUE(i == 0 || order[i] > order[i - 1]) << "in order: " << i;
    }
    const std::size_t evidencePage = text.rfind("Sesje próbne: zestaw");
    EXPECT_EQ(text[text.find_last_not_of(" \n", evidencePage - 1)], '\f') << "on a page of its own";
}

// A report on a period that ends before the maintenance probe: the probes up
// to its last day, the effect read from the therapy probes (mean 0.7):
// d = (0.7 − 0.2333) / 0.0577 = 8.08, the gain 0.4667 / 0.7667 = 0.61; the
// later test left out.
TEST_F(EvidenceReportTest, TheProbesUpToThePeriodsLastDayAndItsWeeks) {
    Therapy();
    const std::string flat = Flat(Report({"2026-10-12", "2026-11-06"}, "report-evidence-period"));
    for (const char* expected :
         {"Sesje próbne do 06.11.2026: 6 (linia bazowa: 3, w trakcie terapii: 3, po terapii: 0)",
          "d Beesona i Robeya: 8,08 (średnia w trakcie terapii 70% wobec 23% w linii bazowej",
          "Odsetek maksymalnego przyrostu: 0,61", "Koniec terapii: 06.11.2026"}) {
        EXPECT_NE(flat.find(expected), std::string::npos) << expected << "\n" << flat;
    }
    EXPECT_EQ(flat.find("27 z 30"), std::string::npos) << "the test after the period";

    // A period asked far wider than the therapy: its weeks from the first
    // training's to this one, not a page of empty weeks for each year.
    const std::string wide = Flat(Report({"2020-01-01", "2039-12-31"}, "report-evidence-wide"));
    const std::string header = "Tydzień Treningi Minuty % celu ";
    const std::size_t weeks = wide.find(header);
    ASSERT_NE(weeks, std::string::npos) << wide;
    EXPECT_EQ(wide.find("12.10.2026 – 18.10.2026 3 60 100%"), weeks + header.size())
        << wide.substr(weeks, 80);
    EXPECT_EQ(wide.find("2039 0 0"), std::string::npos) << "no week after this one";
}

// A baseline of fewer than three probes is said plainly, one of none too;
// sets without a probe say there is none yet.
TEST_F(EvidenceReportTest, AShortBaselineIsSaidPlainly) {
    struct Case {
        int baseline; // -1: no probe at all
        const char* expected;
    };
    const Case cases[] = {
        {0, "Uwaga: brak linii bazowej: żadna sesja próbna nie odbyła się przed pierwszym treningiem"},
        {1, "Uwaga: linia bazowa jest krótka: jedna sesja próbna przed pierwszym treningiem z zestawem "
            "ćwiczonym, a potrzeba co najmniej 3"},
        {2, "Uwaga: linia bazowa jest krótka: 2 sesje próbne przed"},
        {-1, "Nie przeprowadzono jeszcze żadnej sesji próbnej."}};
    for (const Case& c : cases) {
        patient = store->Patient("Pacjent " + std::to_string(c.baseline)).value();
        GiveRoles();
        for (int n = 0; n < c.baseline; ++n) {
            Probe("2026-10-0" + std::to_string(n + 1) + "T09:00:00.000", 2 + n, 3);
        }
        Training("2026-10-12T10:00:00.000");
        if (c.baseline >= 0) {
            Probe("2026-10-19T09:00:00.000", 6, 3);
        }
        const std::string flat =
            Flat(Report({}, c.baseline < 0 ? std::string("report-sets-without-probes")
                                           : "report-baseline-" + std::to_string(c.baseline)));
        EXPECT_NE(flat.find(c.expected), std::string::npos) << c.expected << "\n" << flat;
        EXPECT_FALSE(ShowsInfinityOrNaN(flat)) << flat;
    }
}
