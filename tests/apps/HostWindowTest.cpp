// The therapist's window around the real module: patients of any name
// chosen and added, a training started with its button, its results and
// history shown, the settings kept, the window on the screens of a clinic.
#include "HostWindow.h"
#include "AnswerFigures.h"
#include "AnswersView.h"
#include "Autoplay.h"
#include "EvidenceView.h"
#include "HistoryView.h"
#include "HostSession.h"
#include "ItemSetsDialog.h"
#include "ModuleLoader.h"
#include "ModulePanelFrame.h"
#include "NoteDialog.h"
#include "PatientChooser.h"
#include "PatientReport.h"

#include "content/ContainerWriter.h"
#include "platform/ExtCtrls.h"
#include "platform/NativeWidget.h"
#include "platform/StateEvents.h"
#include "platform/StdCtrls.h"
#include "platform/UiTesting.h"
#include "platform/core/Clock.h"
#include "platform/core/DateTime.h"
#include "platform/core/FileSystem.h"
#include "platform/core/SysUtils.h"

#include "DialogAnswers.h"
#include "SyntheticPatient.h"
#include "TestSupport.h"
#include "ToolRunner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGroupBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <sstream>

namespace fs = std::filesystem;
using kvrtest::Click;
using kvrtest::DialogAnswers;

namespace {

// Clicks the instruction away and presses Esc at the fourth answer screen,
// after three right answers; `meanwhile` is done at the first answer screen.
class ThreeRightAnswers {
public:
    explicit ThreeRightAnswers(std::function<void()> meanwhile = {}) : meanwhile_(std::move(meanwhile)) {
        kvr::SetStateListener([this](const kvr::StateEntry& entry) { Entered(entry); });
    }
    ~ThreeRightAnswers() { kvr::SetStateListener({}); }
    ThreeRightAnswers(const ThreeRightAnswers&) = delete;
    ThreeRightAnswers& operator=(const ThreeRightAnswers&) = delete;

private:
    void Entered(const kvr::StateEntry& entry) {
        TForm* window = entry.form;
        if (entry.state == 0) {
            kvr::uitest::Post([window] { kvr::uitest::ClickAt(*window, 3, 3); });
        } else if (entry.state == 4) {
            if (answers_ == 0 && meanwhile_) {
                meanwhile_();
            }
            const std::string key = answers_++ < 3 ? std::to_string(entry.correctPosition) : "Esc";
            kvr::uitest::Post([window, key] { kvr::uitest::PressKey(*window, key); });
        }
    }

    std::function<void()> meanwhile_;
    int answers_ = 0;
};

// A button's text as it reads, its mnemonic's mark left out.
QString Shown(const QAbstractButton& button) {
    return QString(button.text()).remove('&');
}

// The text of a message box, and its title checked: Polish, naming the
// program as the window does; a warning has its own.
QString BoxText(QDialog& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    if (box == nullptr) {
        ADD_FAILURE() << "a message box was expected, not " << dialog.windowTitle().toStdString();
        return {};
    }
    const QString title = box->icon() == QMessageBox::Warning    ? "Uwaga — Kelvorium"
                          : box->icon() == QMessageBox::Question ? "Pytanie — Kelvorium"
                                                                 : "Komunikat — Kelvorium";
    EXPECT_EQ(box->windowTitle(), title);
    return box->text();
}

// A training on `day` of December 2026 at 10:00 with `correct` of `total`.
TRN_RESULTS Training(int day, int correct, int total, int level) {
    TRN_RESULTS r;
    r.timeStamp = EncodeDate(2026, 12, day) + EncodeTime(10, 0, 0, 0);
    r.workTime = 5.0 / (24 * 60);
    r.levelStart = level;
    r.levelStop = level;
    r.correct = correct;
    r.incorrect = total - correct;
    r.total = total;
    r.score = total > 0 ? 100.0F * static_cast<float>(correct) / static_cast<float>(total) : 0.0F;
    return r;
}

void SaveScreenshot(QWidget& widget, const std::string& name) {
#ifdef KVR_SCREENSHOT_DIR
    fs::create_directories(KVR_SCREENSHOT_DIR);
    EXPECT_TRUE(widget.grab().save(QString::fromStdString(fs::path(KVR_SCREENSHOT_DIR) / name), "PNG"))
        << name;
#else
    (void)widget;
    (void)name;
#endif
}

// The window at a laptop's size on its tab of the probes and the effect, pictured.
void ShowEvidenceTab(HostWindow& window, const std::string& screenshot) {
    window.PatientTabs()->setCurrentWidget(window.Evidence());
    window.resize(1366, 768);
    window.show();
    QApplication::processEvents();
    SaveScreenshot(window, screenshot);
}

// The widget lies whole inside the window and shows.
void ExpectInside(const QWidget& window, const QWidget& widget, const char* what) {
    const QRect placed(widget.mapTo(&window, QPoint(0, 0)), widget.size());
    EXPECT_TRUE(widget.isVisible()) << what;
    EXPECT_TRUE(window.rect().contains(placed)) << what << " at " << placed.x() << "," << placed.y() << " "
                                                << placed.width() << "x" << placed.height();
}

class HostWindowTest : public ::testing::Test {
protected:
    HostWindowTest()
        : appData("APPDATA", (dir / "appdata").string()),
          configHome("XDG_CONFIG_HOME", (dir / "config").string()), clock(Now()) {
        fs::create_directories(dir / "host");
        fs::create_directories(dir / "appdata" / "Dravo" / "Kelvorium");
        ContainerWriter writer;
        writer.Add("Tavelkor.txt", AnsiString::FromUtf8(kvrtest::BasicContent(5, 8)).Bytes());
        writer.WriteTo(dir / "host" / "kvr_Tavelkor.dat");
        kvr::SetHostExecutablePath(dir / "host" / "kvr-host");
        kvr::InstallClock(&clock);
        std::string error;
        module = LoadedModule::Open(KVR_MODULE_PATH, error);
        EXPECT_TRUE(module) << error;
    }
    ~HostWindowTest() override {
        kvr::InstallClock(nullptr);
        kvr::SetHostExecutablePath({});
    }

    std::unique_ptr<PatientStore> Store() {
        std::string notice;
        return PatientStore::Open(dir / "appdata" / "kvr-host.sqlite", notice);
    }

    // A session on the test's database, its module initialised.
    std::unique_ptr<HostSession> Session() {
        auto session = std::make_unique<HostSession>(module->Exports(), Store(), err);
        EXPECT_TRUE(session->Initialize()) << err.str();
        dialogs.Watch();
        return session;
    }

    // A patient with trainings already in the database.
    void AddPatientWith(const std::string& name, const std::vector<TRN_RESULTS>& trainings) {
        const std::unique_ptr<PatientStore> store = Store();
        const std::optional<long long> id = store->Patient(name);
        ASSERT_TRUE(id);
        for (const TRN_RESULTS& results : trainings) {
            FinishedTraining training;
            training.results = results;
            ASSERT_TRUE(store->AddTraining(*id, training));
        }
    }

    // Saves the patient's settings as another program would: through a
    // connection of its own to the database.
    void SaveElsewhere(const std::string& patient, const SettingPairs& settings) {
        const std::unique_ptr<PatientStore> other = Store();
        ASSERT_TRUE(other->SaveSettings(other->FindPatient(patient).value(), settings));
    }

    std::string SavedSetting(const std::string& patient, const std::string& name) {
        const std::unique_ptr<PatientStore> store = Store();
        for (const auto& [saved, value] : store->Settings(store->Patient(patient).value())) {
            if (saved == name) {
                return value;
            }
        }
        return {};
    }

    // What the chooser lists, as the therapist reads it.
    static QStringList Listed(const HostWindow& window) {
        QStringList listed;
        for (int i = 0; i < window.Chooser()->Names()->count(); ++i) {
            listed << window.Chooser()->Names()->itemText(i);
        }
        return listed;
    }

    void Choose(const HostWindow& window, const QString& shown) {
        QComboBox* names = window.Chooser()->Names();
        const int index = names->findText(shown);
        ASSERT_GE(index, 0) << shown.toStdString();
        emit names->activated(index);
    }

    kvrtest::TempDir dir;
    kvrtest::ScopedEnv appData;
    kvrtest::ScopedEnv configHome;    // who signs the reports
    kvrtest::ScopedMessages messages; // the module's own boxes: a session's message must not come here
    kvr::FastClock clock;
    std::unique_ptr<LoadedModule> module;
    std::ostringstream err;
    DialogAnswers dialogs;
};

TEST_F(HostWindowTest, ATrainingStartedFromTheWindowShowsInItsHistory) {
    ASSERT_TRUE(module);
    const std::unique_ptr<HostSession> session = Session();
    TPanel* panel = session->Panel().panel;
    TWinControl* panelHome = panel->Parent();
    {
        HostWindow window(*session);
        EXPECT_FALSE(window.TrainingButton()->isEnabled()) << "nobody to train yet";
        window.AddPatient("Anna Nowak");
        EXPECT_EQ(window.Chooser()->Current(), "Anna Nowak");
        EXPECT_TRUE(window.isAncestorOf(kvr::NativeWidget(*panel))) << "the settings panel is embedded";
        EXPECT_EQ(window.Results()->text(), "Ten pacjent nie ma jeszcze treningów.");
        ASSERT_TRUE(window.TrainingButton()->isEnabled());
        ThreeRightAnswers patient;
        window.TrainingButton()->click();
        const QString shown = window.Results()->text();
        EXPECT_TRUE(shown.contains("Poprawne: 3 (100%)")) << shown.toStdString();
        ASSERT_EQ(session->History().size(), 1U);
        EXPECT_EQ(session->History()[0].correct, 3);
        EXPECT_EQ(window.History()->Table()->model()->rowCount(), 1);
    }
    EXPECT_EQ(panel->Parent(), panelHome) << "the panel goes back to the module's settings window";
    EXPECT_EQ(panel->Name(), "Panel_Tavelkor") << "and is still whole";
}

// The answers' export is optional: with it a training's answers are kept
// beside its results, without it the results alone, as before.
TEST_F(HostWindowTest, ATrainingKeepsItsAnswersWhenTheModuleGivesThem) {
    ASSERT_TRUE(module);
    for (const bool offered : {true, false}) {
        SCOPED_TRACE(offered ? "with SetAnswerCallback" : "without it");
        ModuleExports exports = module->Exports();
        ASSERT_NE(exports.SetAnswerCallback, nullptr) << "the module offers it";
        if (!offered) {
            exports.SetAnswerCallback = nullptr;
        }
        HostSession session(exports, Store(), err);
        ASSERT_TRUE(session.Initialize()) << err.str();
        const std::string patient = offered ? "Z odpowiedziami" : "Bez odpowiedzi";
        ASSERT_TRUE(session.SelectPatient(patient));
        {
            ThreeRightAnswers answers;
            session.RunTraining();
        }
        ASSERT_EQ(session.History().size(), 1U);
        EXPECT_EQ(session.History()[0].correct, 3);
        const std::unique_ptr<PatientStore> store = Store();
        const AnswerFigures figures = store->Figures(store->FindPatient(patient).value(), {}, 10);
        EXPECT_EQ(figures.all.asked, offered ? 3 : 0);
        EXPECT_EQ(figures.all.right, offered ? 3 : 0);
        EXPECT_EQ(figures.aborted, offered ? 1 : 0) << "the task Esc cut short";
    }
}

// Whatever a therapist types comes back exactly: in the chooser, in the
// database and when the patient is chosen again in a new window, which
// creates nobody.
TEST_F(HostWindowTest, AnyNameRoundTripsAndChoosingCreatesNobody) {
    ASSERT_TRUE(module);
    std::string longName;
    for (int i = 0; i < 100; ++i) {
        longName += "Żó🦊";
    }
    const std::vector<std::string> names = {"Zażółć Gęślą Jaźń", "Анна Каренина", "Ola 🦊🌈", longName,
                                            "O'Brien \"Jaś\"; DROP TABLE patients"};
    const std::unique_ptr<HostSession> session = Session();
    {
        HostWindow window(*session);
        for (const std::string& name : names) {
            window.AddPatient(QString::fromStdString("  " + name + " "));
            EXPECT_EQ(window.Chooser()->Current(), name);
            EXPECT_EQ(window.Chooser()->Names()->currentText(), QString::fromStdString(name));
            EXPECT_EQ(session->PatientName(), name);
        }
    }
    std::vector<std::string> stored = Store()->PatientNames();
    std::vector<std::string> expected = names;
    std::sort(stored.begin(), stored.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(stored, expected);

    HostWindow again(*session);
    QComboBox* chooser = again.Chooser()->Names();
    ASSERT_EQ(chooser->count(), static_cast<int>(names.size()));
    for (int i = 0; i < chooser->count(); ++i) {
        emit chooser->activated(i);
        EXPECT_EQ(session->PatientName(), chooser->itemText(i).toStdString());
    }
    EXPECT_EQ(Store()->PatientNames().size(), names.size()) << "choosing created nobody";
}

TEST_F(HostWindowTest, TheChooserSortsInPolishOrder) {
    std::vector<std::string> names = {"Żaneta", "Zofia", "Łucja", "Lucyna", "Marek",  "Ćwiek",
                                      "Cezary", "Dawid", "Ądam",  "Adam",   "Bożena", "anna"};
    SortPolish(names);
    EXPECT_EQ(names, (std::vector<std::string>{"Adam", "anna", "Ądam", "Bożena", "Cezary", "Ćwiek", "Dawid",
                                               "Lucyna", "Łucja", "Marek", "Zofia", "Żaneta"}));
    ASSERT_TRUE(module);
    for (const char* name : {"Żaneta", "Łucja", "Adam"}) {
        AddPatientWith(name, {});
    }
    const std::unique_ptr<HostSession> session = Session();
    HostWindow window(*session);
    QComboBox* chooser = window.Chooser()->Names();
    ASSERT_EQ(chooser->count(), 3);
    EXPECT_EQ(chooser->itemText(0), "Adam");
    EXPECT_EQ(chooser->itemText(1), "Łucja");
    EXPECT_EQ(chooser->itemText(2), "Żaneta");
}

// "Nowy pacjent…" asks for the name; only a name (not spaces, not a
// cancelled dialog) adds a patient.
TEST_F(HostWindowTest, ANewPatientIsAddedOnlyByTheDialog) {
    ASSERT_TRUE(module);
    const std::unique_ptr<HostSession> session = Session();
    HostWindow window(*session);
    const struct {
        const char* typed;
        bool accept;
        std::size_t patients;
    } cases[] = {{"Ewa Nowak", false, 0}, {"   ", true, 0}, {"  Фёдор Ł. 🙂 ", true, 1}};
    for (const auto& c : cases) {
        dialogs.Then([c](QDialog& dialog) {
            auto* input = qobject_cast<QInputDialog*>(&dialog);
            ASSERT_NE(input, nullptr);
            input->setTextValue(QString::fromUtf8(c.typed));
            c.accept ? input->accept() : input->reject();
        });
        window.Chooser()->findChild<QPushButton*>("BNowyPacjent")->click();
        EXPECT_EQ(Store()->PatientNames().size(), c.patients) << c.typed;
    }
    EXPECT_EQ(session->PatientName(), "Фёдор Ł. 🙂");
    EXPECT_EQ(window.Chooser()->Current(), "Фёдор Ł. 🙂");
}

// A setting changed without a training is kept when another patient is
// chosen and when the window closes.
TEST_F(HostWindowTest, SettingsAreKeptWithoutATraining) {
    ASSERT_TRUE(module);
    AddPatientWith("Jan", {});
    AddPatientWith("Ola", {});
    const std::unique_ptr<HostSession> session = Session();
    bool closed = false;
    {
        HostWindow window(*session);
        window.onClosed = [&closed] { closed = true; };
        window.ShowPatient("Jan");
        ASSERT_TRUE(session->ApplySettings({{"EPoziom", "17"}}));
        emit window.Chooser()->Names()->activated(window.Chooser()->Names()->findText("Ola"));
        ASSERT_EQ(session->PatientName(), "Ola");
        EXPECT_EQ(SavedSetting("Jan", "EPoziom"), "17") << "kept when Ola was chosen";
        ASSERT_TRUE(session->ApplySettings({{"EPoziom", "23"}}));
        window.show();
        window.close();
    }
    EXPECT_TRUE(closed);
    EXPECT_EQ(SavedSetting("Ola", "EPoziom"), "23") << "kept when the window closed";
    EXPECT_EQ(SavedSetting("Jan", "EPoziom"), "17");
}

// The window at the screens of a clinic: everything shows inside it, the
// whole panel where there is room, and the panel scrolls where there is not.
TEST_F(HostWindowTest, TheWindowFitsTheScreensOfAClinic) {
    ASSERT_TRUE(module);
    AddPatientWith("Анна Каренина", {Training(1, 6, 10, 3), Training(2, 8, 10, 3), Training(4, 9, 10, 4)});
    AddPatientWith("Zażółć Gęślą Jaźń", {Training(3, 7, 10, 5), Training(5, 9, 10, 6)});
    {
        const std::unique_ptr<PatientStore> store = Store();
        std::string note =
            "Trenuje dwa razy w tygodniu; lepiej słyszy lewym uchem.\nМама просит домашние задания.";
        for (int i = 0; i < 10; ++i) {
            note += "\nDługa notatka, wiersz " + std::to_string(i) + ".";
        }
        ASSERT_TRUE(store->SetNote(store->FindPatient("Анна Каренина").value(), note));
    }
    const std::unique_ptr<HostSession> session = Session();
    HostWindow window(*session);
    EXPECT_LE(window.minimumSizeHint().width(), 1024);
    EXPECT_LE(window.minimumSizeHint().height(), 700) << "room for a title bar and a task bar";
    const struct {
        int width;
        int height;
        const char* patient;
        const char* screenshot;
    } screens[] = {
        {1024, 768, "Анна Каренина", "kvr-host-window-1024x768-cyrillic.png"},
        {1024, 768, "Zażółć Gęślą Jaźń", "kvr-host-window-1024x768-polish.png"},
        {1366, 768, "Zażółć Gęślą Jaźń", "kvr-host-window-1366x768.png"},
        {1920, 1080, "Анна Каренина", "kvr-host-window-1920x1080.png"},
    };
    window.show();
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.screenshot);
        window.ShowPatient(screen.patient);
        window.resize(screen.width, screen.height);
        QApplication::processEvents();
        ExpectInside(window, *window.Chooser(), "the chooser");
        for (QWidget* shown :
             std::initializer_list<QWidget*>{window.RenameButton(), window.ArchiveButton(),
                                             window.NoteButton(), window.Chooser()->ArchivedShown()}) {
            ExpectInside(window, *shown, shown->objectName().toUtf8().constData());
        }
        EXPECT_EQ(window.NoteBox()->isVisible(), std::string(screen.patient) == "Анна Каренина");
        if (window.NoteBox()->isVisible()) {
            ExpectInside(window, *window.NoteText(), "the note");
        }
        ExpectInside(window, *window.PanelArea(), "the panel");
        ExpectInside(window, *window.TrainingButton(), "the start button");
        for (QWidget* shown :
             std::initializer_list<QWidget*>{window.ProbeButton(), window.ItemSetsButton(),
                                             window.EndTherapyButton(), window.ProbeStatus()}) {
            ExpectInside(window, *shown, shown->objectName().toUtf8().constData());
        }
        ExpectInside(window, *window.Results(), "the results");
        ExpectInside(window, *window.History()->Table(), "the table");
        ExpectInside(window, *window.History()->Chart(), "the plot");
        ExpectInside(window, *window.History()->ExportButton(), "the export button");
        EXPECT_EQ(window.PanelArea()->horizontalScrollBar()->maximum(), 0) << "the whole panel shows";
        EXPECT_EQ(window.PanelArea()->verticalScrollBar()->maximum(), 0) << "the whole panel shows";
        EXPECT_GE(window.History()->Chart()->width(), 300);
        EXPECT_GE(window.History()->Chart()->height(), 220);
        EXPECT_TRUE(window.Results()->text().contains("Ostatni trening:"));
        // The columns a therapist reads the therapy by show without scrolling.
        QTableView* table = window.History()->Table();
        for (int column = 0; column < 4; ++column) {
            EXPECT_LE(table->columnViewportPosition(column) + table->columnWidth(column),
                      table->viewport()->width())
                << table->model()->headerData(column, Qt::Horizontal).toString().toStdString();
        }
        SaveScreenshot(window, screen.screenshot);
    }
    window.resize(700, 500);
    QApplication::processEvents();
    EXPECT_GT(window.PanelArea()->horizontalScrollBar()->maximum() +
                  window.PanelArea()->verticalScrollBar()->maximum(),
              0)
        << "a window smaller than the panel scrolls it";
    ExpectInside(window, *window.TrainingButton(), "the start button in a small window");
}

// The window goes where the screen has room for it with its frame and a task
// bar, wholly on the screen; on the screens of a clinic's laptops it is
// maximised.
TEST(HostWindowPlacement, TheWindowIsMaximisedOnSmallScreensAndElseWhollyOnTheScreen) {
    const struct {
        QRect available;
        bool maximised;
    } screens[] = {{{0, 0, 1024, 768}, true},  {{0, 0, 1366, 768}, true},   {{0, 0, 1366, 728}, true},
                   {{0, 0, 1280, 800}, false}, {{0, 0, 1920, 1040}, false}, {{1920, 0, 2560, 1400}, false}};
    for (const auto& screen : screens) {
        const WindowPlacement placement = PlaceOnScreen(screen.available);
        EXPECT_EQ(placement.maximised, screen.maximised)
            << screen.available.width() << "x" << screen.available.height();
        if (!placement.maximised) {
            EXPECT_TRUE(screen.available.contains(placement.geometry.adjusted(-8, -32, 8, 8)))
                << "with its frame, on the screen at " << screen.available.x();
        }
    }
}

// The plot is over the dates of the trainings that had answers; the table
// lists every training.
TEST_F(HostWindowTest, ThePlotShowsEveryTrainingWithAnswersOverItsDate) {
    ASSERT_TRUE(module);
    std::vector<TRN_RESULTS> twenty;
    for (int day = 1; day <= 20; ++day) {
        twenty.push_back(Training(day, 4 + day % 7, 10, 1 + day / 3));
    }
    AddPatientWith("Jeden", {Training(7, 8, 10, 4)});
    AddPatientWith("Bez odpowiedzi", {Training(1, 6, 10, 2), Training(2, 0, 0, 2), Training(3, 7, 10, 3)});
    AddPatientWith("Dwadzieścia", twenty);
    const std::unique_ptr<HostSession> session = Session();
    HostWindow window(*session);
    window.resize(1366, 768);
    window.show();
    const struct {
        const char* patient;
        int rows;
        int points;
        const char* screenshot;
    } cases[] = {
        {"Jeden", 1, 1, "kvr-host-plot-one-training.png"},
        {"Bez odpowiedzi", 3, 2, nullptr},
        {"Dwadzieścia", 20, 20, "kvr-host-plot-twenty-trainings.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.patient);
        window.ShowPatient(c.patient);
        QApplication::processEvents();
        EXPECT_EQ(window.History()->Table()->model()->rowCount(), c.rows);
        QChart* chart = window.History()->Chart()->chart();
        auto* dates = dynamic_cast<QDateTimeAxis*>(chart->axes(Qt::Horizontal).value(0));
        ASSERT_NE(dates, nullptr) << "the x-axis is the date";
        for (QAbstractSeries* series : chart->series()) {
            auto* line = dynamic_cast<QLineSeries*>(series);
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->count(), c.points) << line->name().toStdString();
            EXPECT_TRUE(line->pointsVisible()) << "a single training shows as a marker";
            for (const QPointF& point : line->points()) {
                EXPECT_GT(point.x(), static_cast<double>(dates->min().toMSecsSinceEpoch()));
                EXPECT_LT(point.x(), static_cast<double>(dates->max().toMSecsSinceEpoch()));
            }
        }
        if (c.points == 1) {
            // One training: the level's marker is another shape, drawn over the share's, and the
            // title says both.
            auto* level = dynamic_cast<QLineSeries*>(chart->series().value(1));
            ASSERT_NE(level, nullptr);
            EXPECT_FALSE(level->lightMarker().isNull());
            EXPECT_TRUE(chart->title().contains("80% poprawnych, poziom 4")) << chart->title().toStdString();
        }
        if (c.screenshot != nullptr) {
            SaveScreenshot(*window.History(), c.screenshot);
        }
    }
    window.ShowPatient("Bez odpowiedzi");
    EXPECT_EQ(window.History()->Table()->model()->index(1, 2).data().toString(), "—")
        << "no share of no answers";
}

TEST_F(HostWindowTest, TheHistoryIsExportedFromTheWindow) {
    ASSERT_TRUE(module);
    const char* const patient = "Ewa Żak %2"; // a name is no pattern for the message
    AddPatientWith(patient, {Training(1, 6, 10, 2), Training(2, 7, 10, 2)});
    const std::unique_ptr<HostSession> session = Session();
    HostWindow window(*session);
    EXPECT_FALSE(window.History()->ExportButton()->isEnabled()) << "nobody chosen, nothing to export";
    window.ShowPatient(patient);
    EXPECT_TRUE(window.History()->ExportButton()->isEnabled());
    const fs::path csv = dir / "ewa.csv";
    const QString done = window.History()->ExportCsv(csv);
    EXPECT_TRUE(done.startsWith("Historia pacjenta Ewa Żak %2 (treningów: 2) została zapisana"))
        << done.toStdString();
    const std::string text = kvrtest::ReadBytes(csv);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << "a header and two trainings";
    const QString refused = window.History()->ExportCsv(dir / "no such folder" / "ewa.csv");
    EXPECT_TRUE(refused.startsWith("Nie udało się zapisać historii")) << refused.toStdString();
}

// A confirmation answered either way: "yes" changes what was asked, "no"
// changes nothing.
struct Confirmation {
    const char* name;
    bool yes;
};

class HostWindowConfirmTest : public HostWindowTest, public ::testing::WithParamInterface<Confirmation> {
protected:
    // Answers the confirmation, which names the patient, with the row's answer.
    void AnswerConfirmation(const QString& yes, const QString& patient, const char* screenshot = nullptr) {
        dialogs.Then([this, yes, patient, screenshot](QDialog& box) {
            EXPECT_TRUE(BoxText(box).contains("„" + patient + "”")) << BoxText(box).toStdString();
            if (screenshot != nullptr && GetParam().yes) {
                SaveScreenshot(box, screenshot);
            }
            Click(box, GetParam().yes ? yes : "Anuluj");
        });
    }
};

INSTANTIATE_TEST_SUITE_P(HostWindow, HostWindowConfirmTest,
                         ::testing::Values(Confirmation{"yes", true}, Confirmation{"no", false}),
                         [](const auto& row) { return std::string(row.param.name); });

// A renamed patient keeps his history and settings under the new name.
TEST_P(HostWindowConfirmTest, RenamingAsksFirst) {
    ASSERT_TRUE(module);
    AddPatientWith("Анна Каренина", {Training(1, 6, 10, 3)});
    SaveElsewhere("Анна Каренина", {{"EPoziom", "4"}});
    const std::unique_ptr<HostSession> session = Session();
    HostWindow window(*session);
    window.ShowPatient("Анна Каренина");
    dialogs.Then([](QDialog& dialog) {
        auto* input = qobject_cast<QInputDialog*>(&dialog);
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->textValue(), "Анна Каренина") << "the name to change starts as it is";
        input->setTextValue(" Анна Аркадьевна 🦊 ");
        input->accept();
    });
    AnswerConfirmation("Zmień nazwę", "Анна Каренина");
    window.RenameButton()->click();

    const std::string now = GetParam().yes ? "Анна Аркадьевна 🦊" : "Анна Каренина";
    EXPECT_EQ(Store()->PatientNames(), std::vector<std::string>{now});
    EXPECT_EQ(session->PatientName(), now);
    EXPECT_EQ(window.Chooser()->Current(), now);
    EXPECT_EQ(window.History()->Table()->model()->rowCount(), 1);
    EXPECT_EQ(session->History().size(), 1U);
    EXPECT_EQ(SavedSetting(now, "EPoziom"), "4");
}

// Archived, a patient stays in the database and the chooser as long as he
// is the one shown, and leaves the list once another is chosen.
TEST_P(HostWindowConfirmTest, ArchivingAsksFirst) {
    ASSERT_TRUE(module);
    AddPatientWith("Jan", {});
    AddPatientWith("Łucja Żak", {Training(1, 6, 10, 3)});
    const std::unique_ptr<HostSession> session = Session();
    HostWindow window(*session);
    window.ShowPatient("Łucja Żak");
    AnswerConfirmation("Przenieś do archiwum", "Łucja Żak", "kvr-host-archive-confirmation.png");
    window.ArchiveButton()->click();

    const bool archived = GetParam().yes;
    EXPECT_EQ(Store()->IsArchived(Store()->FindPatient("Łucja Żak").value()), archived);
    EXPECT_EQ(Listed(window), (QStringList{"Jan", archived ? "Łucja Żak (w archiwum)" : "Łucja Żak"}));
    EXPECT_EQ(Shown(*window.ArchiveButton()), archived ? "Z archiwum…" : "Do archiwum…");
    Choose(window, "Jan");
    EXPECT_EQ(Listed(window), archived ? QStringList{"Jan"} : (QStringList{"Jan", "Łucja Żak"}));
    EXPECT_EQ(Store()->PatientNames(PatientListing::WithArchived).size(), 2U);
    EXPECT_EQ(Store()->History(Store()->FindPatient("Łucja Żak").value()).size(), 1U);
}

// "Pokaż zarchiwizowanych" lists the archived patients, marked; one of them
// chosen can be taken out of the archive.
TEST_P(HostWindowConfirmTest, AnArchivedPatientIsShownAgainAndTakenOut) {
    ASSERT_TRUE(module);
    AddPatientWith("Jan", {});
    AddPatientWith("Ola 🦊", {});
    ASSERT_TRUE(Store()->SetArchived(Store()->FindPatient("Ola 🦊").value(), true));
    const std::unique_ptr<HostSession> session = Session();
    HostWindow window(*session);
    EXPECT_EQ(Listed(window), QStringList{"Jan"});
    window.Chooser()->ArchivedShown()->setChecked(true);
    EXPECT_EQ(Listed(window), (QStringList{"Jan", "Ola 🦊 (w archiwum)"}));
    Choose(window, "Ola 🦊 (w archiwum)");
    EXPECT_EQ(session->PatientName(), "Ola 🦊");
    EXPECT_EQ(Shown(*window.ArchiveButton()), "Z archiwum…");
    window.resize(1024, 768);
    window.show();
    QApplication::processEvents();
    SaveScreenshot(window, "kvr-host-window-archived-patient.png");
    AnswerConfirmation("Przywróć", "Ola 🦊");
    window.ArchiveButton()->click();

    const bool back = GetParam().yes;
    EXPECT_EQ(Store()->IsArchived(Store()->FindPatient("Ola 🦊").value()), !back);
    window.Chooser()->ArchivedShown()->setChecked(false);
    Choose(window, "Jan");
    EXPECT_EQ(Listed(window), back ? (QStringList{"Jan", "Ola 🦊"}) : QStringList{"Jan"});
}

// The note is kept in the database: a new session shows it again.
TEST_P(HostWindowConfirmTest, TheNoteIsSavedWhenConfirmed) {
    ASSERT_TRUE(module);
    AddPatientWith("Фёдор Łukasz", {});
    const QString note = "Ćwiczy z mamą, najlepiej rano.\nНе любит громких звуков 🙉";
    {
        const std::unique_ptr<HostSession> session = Session();
        HostWindow window(*session);
        window.ShowPatient("Фёдор Łukasz");
        EXPECT_FALSE(window.NoteBox()->isVisibleTo(&window)) << "no note yet";
        dialogs.Then([this, note](QDialog& dialog) {
            auto* notes = dynamic_cast<NoteDialog*>(&dialog);
            ASSERT_NE(notes, nullptr);
            EXPECT_EQ(notes->Note(), "");
            notes->Text()->setPlainText(note);
            if (GetParam().yes) {
                SaveScreenshot(dialog, "kvr-host-note-dialog.png");
            }
            Click(dialog, "Zapisz");
        });
        AnswerConfirmation("Zapisz", "Фёдор Łukasz");
        window.NoteButton()->click();
    }
    const std::unique_ptr<HostSession> session = Session();
    HostWindow window(*session);
    window.ShowPatient("Фёдор Łukasz");
    const QString kept = GetParam().yes ? note : QString();
    EXPECT_EQ(window.NoteBox()->isVisibleTo(&window), GetParam().yes);
    EXPECT_EQ(window.NoteText()->toPlainText(), kept);
    dialogs.Then([kept](QDialog& dialog) {
        auto* notes = dynamic_cast<NoteDialog*>(&dialog);
        ASSERT_NE(notes, nullptr);
        EXPECT_EQ(notes->Note(), kept);
        Click(dialog, "Anuluj");
    });
    window.NoteButton()->click();
}

// A refused rename is told in the window's own box, the Cyrillic name
// whole, and changes nothing.
TEST_F(HostWindowTest, ARenameToAnotherPatientsNameIsRefused) {
    ASSERT_TRUE(module);
    AddPatientWith("Анна Каренина", {});
    AddPatientWith("Jan Nowak", {});
    const std::unique_ptr<HostSession> session = Session();
    HostWindow window(*session);
    window.ShowPatient("Анна Каренина");
    dialogs.Then([](QDialog& dialog) {
        qobject_cast<QInputDialog*>(&dialog)->setTextValue("Jan Nowak");
        Click(dialog, "Dalej");
    });
    dialogs.Then([](QDialog& box) { Click(box, "Zmień nazwę"); });
    QString told;
    dialogs.Then([&told](QDialog& box) {
        told = BoxText(box);
        Click(box, "OK");
    });
    window.RenameButton()->click();
    EXPECT_EQ(told,
              "Nie można zmienić nazwy pacjenta „Анна Каренина”: jest już pacjent o nazwisku „Jan Nowak”.");
    EXPECT_TRUE(messages.recorder.messages.empty()) << "not the module's code-page box";
    std::vector<std::string> names = Store()->PatientNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Jan Nowak", "Анна Каренина"}));
    EXPECT_EQ(session->PatientName(), "Анна Каренина");
}

// Another program saved the patient's settings after the window showed
// them (a level of 4 over the screen's 2): the therapist chooses which the
// training starts from, or cancels it.
struct SettingsChoice {
    const char* name;
    const char* answer;
    std::size_t trainings;
    int levelStart; // of the training
};

class HostWindowNewerSettingsTest : public HostWindowTest,
                                    public ::testing::WithParamInterface<SettingsChoice> {};

INSTANTIATE_TEST_SUITE_P(HostWindow, HostWindowNewerSettingsTest,
                         ::testing::Values(SettingsChoice{"stored", "Zapisane", 1, 4},
                                           SettingsChoice{"shown", "Z ekranu", 1, 2},
                                           SettingsChoice{"cancelled", "Anuluj", 0, 0}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_P(HostWindowNewerSettingsTest, TheTherapistChoosesWhichSettingsToUse) {
    ASSERT_TRUE(module);
    AddPatientWith("Ewa Żak", {});
    const std::unique_ptr<HostSession> session = Session();
    HostWindow window(*session);
    window.ShowPatient("Ewa Żak");
    ASSERT_TRUE(session->ApplySettings({{"EPoziom", "2"}}));
    SaveElsewhere("Ewa Żak", {{"EPoziom", "4"}});
    const SettingsChoice row = GetParam();
    dialogs.Then([row](QDialog& box) {
        const QString text = BoxText(box);
        EXPECT_TRUE(text.contains("„Ewa Żak”") && text.contains("w innym programie")) << text.toStdString();
        // Which level each choice starts from: the other program's 4, the screen's 2.
        const QString stored = text.section("\n", 2, 2);
        const QString shown = text.section("\n", 3, 3);
        EXPECT_TRUE(stored.startsWith("Zapisane:") &&
                    stored.contains("Trening zacznie się od: Poziom trudności: 4"))
            << stored.toStdString();
        EXPECT_TRUE(shown.startsWith("Z ekranu:") &&
                    shown.contains("Trening zacznie się od: Poziom trudności: 2"))
            << shown.toStdString();
        if (std::string(row.name) == "stored") {
            SaveScreenshot(box, "kvr-host-newer-settings-question.png");
        }
        Click(box, row.answer);
    });
    ThreeRightAnswers patient;
    window.TrainingButton()->click();

    const std::vector<TrainingRow> history = session->History();
    ASSERT_EQ(history.size(), row.trainings);
    if (row.trainings == 0) {
        EXPECT_EQ(SavedSetting("Ewa Żak", "EPoziom"), "4") << "the other program's settings stay";
        return;
    }
    EXPECT_EQ(history.back().levelStart, row.levelStart);
    EXPECT_EQ(SavedSetting("Ewa Żak", "EPoziom"), std::to_string(history.back().levelStop));
    EXPECT_FALSE(session->StoredSettingsNewer()) << "nothing left to tell";
}

// What the session tells during a training (here: another program saved
// the patient's settings meanwhile) is shown once the training has ended,
// in the window's box, the Cyrillic name whole.
TEST_F(HostWindowTest, ATrainingsMessageIsShownAfterIt) {
    ASSERT_TRUE(module);
    AddPatientWith("Анна Каренина", {});
    const std::unique_ptr<HostSession> session = Session();
    HostWindow window(*session);
    window.ShowPatient("Анна Каренина");
    ThreeRightAnswers patient([this] { SaveElsewhere("Анна Каренина", {{"EPoziom", "5"}}); });
    QString told;
    bool exerciseShown = true;
    dialogs.Then([&](QDialog& box) {
        told = BoxText(box);
        exerciseShown = kvr::NativeWidget(*session->ExerciseWindow())->isVisible();
        Click(box, "OK");
    });
    window.TrainingButton()->click();
    EXPECT_TRUE(
        told.startsWith("W czasie tego treningu ustawienia pacjenta „Анна Каренина” zapisał inny program."))
        << told.toStdString();
    EXPECT_FALSE(exerciseShown) << "the box comes after the patient's full screen";
    EXPECT_TRUE(messages.recorder.messages.empty()) << "not the module's code-page box";
    EXPECT_EQ(session->History().size(), 1U);
}

// Another program saved the patient's settings while a training ran: the
// levels the training reached (its own and the true/false one) go over them
// where the module names its level controls (DescribeSettings); a module
// without that export names none, and the other program's settings stay
// whole.
TEST_F(HostWindowTest, TheLevelReachedGoesOverNewerSettingsWhereTheModuleNamesItsLevelControls) {
    ASSERT_TRUE(module);
    for (const bool described : {true, false}) {
        SCOPED_TRACE(described ? "with DescribeSettings" : "without it");
        const std::string patient = described ? "Z poziomem" : "Bez poziomu";
        AddPatientWith(patient, {});
        ModuleExports exports = module->Exports();
        if (!described) {
            exports.DescribeSettings = nullptr;
        }
        HostSession session(exports, Store(), err);
        std::vector<std::string> told;
        session.onMessage = [&told](const std::string& message) { told.push_back(message); };
        ASSERT_TRUE(session.Initialize()) << err.str();
        ASSERT_TRUE(session.SelectPatient(patient));
        ASSERT_TRUE(session.ApplySettings({{"EPoziom", "3"}, {"EPoziomTF", "2"}}));
        {
            ThreeRightAnswers answers([&] {
                SaveElsewhere(patient, {{"EPoziom", "9"},
                                        {"UDPoziom", "9"},
                                        {"EPoziomTF", "6"},
                                        {"UDPoziomTF", "6"},
                                        {"CkPodpis", "0"}});
            });
            session.RunTraining();
        }
        const std::vector<TrainingRow> history = session.History();
        ASSERT_EQ(history.size(), 1U);
        EXPECT_EQ(SavedSetting(patient, "CkPodpis"), "0") << "the other program's settings stay";
        EXPECT_EQ(SavedSetting(patient, "EPoziom"), described ? std::to_string(history[0].levelStop) : "9");
        EXPECT_EQ(SavedSetting(patient, "EPoziomTF"), described ? "2" : "6")
            << "the true/false level like the level";
        EXPECT_EQ(SavedSetting(patient, "UDPoziomTF"), described ? "2" : "6");
        ASSERT_EQ(told.size(), 1U);
        EXPECT_EQ(told[0].find("zapisano też poziom") != std::string::npos, described) << told[0];
    }
}

// Another program saved the patient's settings after the window showed them
// (a level of 9): choosing another patient, or closing the window, keeps
// that save and tells the therapist, instead of writing the screen's 3 over
// it.
TEST_F(HostWindowTest, LeavingAPatientKeepsWhatAnotherProgramSavedMeanwhile) {
    ASSERT_TRUE(module);
    for (const bool closing : {false, true}) {
        SCOPED_TRACE(closing ? "the window closes" : "another patient is chosen");
        const std::string patient = closing ? "Jan przy zamknięciu" : "Jan przy wyborze";
        AddPatientWith(patient, {});
        AddPatientWith("Ola", {});
        const std::unique_ptr<HostSession> session = Session();
        HostWindow window(*session);
        window.ShowPatient(patient);
        ASSERT_TRUE(session->ApplySettings({{"EPoziom", "3"}}));
        SaveElsewhere(patient, {{"EPoziom", "9"}});
        QString told;
        dialogs.Then([&told](QDialog& box) {
            told = BoxText(box);
            Click(box, "OK");
        });
        if (closing) {
            window.show();
            window.close();
        } else {
            Choose(window, "Ola");
        }
        EXPECT_EQ(SavedSetting(patient, "EPoziom"), "9");
        EXPECT_TRUE(told.contains("z ekranu nie zapisano")) << told.toStdString();
    }
}

// A training another program kept for the patient on screen shows in his
// history within seconds, with its results.
TEST_F(HostWindowTest, ATrainingAnotherProgramKeptShowsWithinSeconds) {
    ASSERT_TRUE(module);
    AddPatientWith("Ewa", {Training(1, 6, 10, 3)});
    const std::unique_ptr<HostSession> session = Session();
    HostWindow window(*session);
    window.ShowPatient("Ewa");
    window.show();
    ASSERT_EQ(window.History()->Table()->model()->rowCount(), 1);
    EXPECT_TRUE(window.ElsewhereTimer()->isActive());
    EXPECT_LE(window.ElsewhereTimer()->interval(), 2000);
    AddPatientWith("Ewa", {Training(2, 9, 10, 4)});
    QElapsedTimer waited;
    waited.start();
    while (window.History()->Table()->model()->rowCount() == 1 && waited.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    EXPECT_EQ(window.History()->Table()->model()->rowCount(), 2);
    EXPECT_TRUE(window.Results()->text().contains("Poprawne: 9 (90%)"))
        << window.Results()->text().toStdString();
}

// Tab goes from control to control over the whole window, the module's panel
// included, and on out of the history's table; the plots are passed by.
TEST_F(HostWindowTest, TabReachesEveryControlAndLeavesTheHistory) {
    ASSERT_TRUE(module);
    AddPatientWith("Ewa", {Training(1, 6, 10, 3), Training(2, 7, 10, 3)});
    const std::unique_ptr<HostSession> session = Session();
    HostWindow window(*session);
    window.ShowPatient("Ewa");
    window.resize(1366, 768);
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    window.Chooser()->Names()->setFocus();
    QApplication::processEvents();
    std::vector<QWidget*> reached;
    for (int i = 0; i < 300; ++i) {
        QWidget* now = QApplication::focusWidget();
        ASSERT_NE(now, nullptr) << "focus lost after " << i << " presses of Tab";
        if (!reached.empty() && now == reached.front()) {
            break;
        }
        reached.push_back(now);
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(now, &tab);
        QApplication::processEvents();
    }
    ASSERT_EQ(QApplication::focusWidget(), reached.front()) << "Tab came round to the first control again";
    const auto reaches = [&reached](const QWidget* widget) {
        return std::ranges::find(reached, widget) != reached.end();
    };
    for (QWidget* control : std::initializer_list<QWidget*>{
             window.Chooser()->findChild<QPushButton*>("BNowyPacjent"), window.RenameButton(),
             window.ArchiveButton(), window.NoteButton(), window.Chooser()->ArchivedShown(),
             window.TrainingButton(), window.ProbeButton(), window.ItemSetsButton(),
             window.EndTherapyButton(), window.History()->Table(), window.History()->ExportButton()}) {
        EXPECT_TRUE(reaches(control)) << control->objectName().toStdString();
    }
    EXPECT_TRUE(std::ranges::any_of(reached, [&window](QWidget* w) {
        return window.PanelArea()->isAncestorOf(w);
    })) << "the module's settings";
    EXPECT_FALSE(reaches(window.History()->Chart()));
    const auto table = std::ranges::find(reached, window.History()->Table());
    ASSERT_NE(table, reached.end());
    EXPECT_EQ(std::count(reached.begin(), reached.end(), window.History()->Table()), 1)
        << "Tab left the table";
}

// The main buttons and fields have their mnemonics, none taken twice in the
// window.
TEST_F(HostWindowTest, TheMainButtonsHaveTheirOwnMnemonics) {
    ASSERT_TRUE(module);
    const std::unique_ptr<HostSession> session = Session();
    HostWindow window(*session);
    const auto mnemonic = [](const QString& text) {
        const qsizetype at = QString(text).replace("&&", "").indexOf('&');
        return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toLower() : QChar();
    };
    for (const QAbstractButton* button : std::initializer_list<const QAbstractButton*>{
             window.TrainingButton(), window.Chooser()->findChild<QPushButton*>("BNowyPacjent"),
             window.RenameButton(), window.ArchiveButton(), window.NoteButton(),
             window.History()->ExportButton(), window.Answers()->ReportButton(),
             window.Answers()->PrintButton(), window.ProbeButton(), window.ItemSetsButton(),
             window.EndTherapyButton()}) {
        EXPECT_FALSE(mnemonic(button->text()).isNull()) << button->text().toStdString();
    }
    QStringList texts;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!window.PanelArea()->isAncestorOf(button)) {
            texts << button->text();
        }
    }
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->buddy() != nullptr) {
            texts << label->text();
        }
    }
    for (int tab = 0; tab < window.PatientTabs()->count(); ++tab) {
        texts << window.PatientTabs()->tabText(tab);
    }
    std::map<QChar, QString> taken;
    for (const QString& text : texts) {
        if (const QChar key = mnemonic(text); !key.isNull()) {
            EXPECT_TRUE(taken.emplace(key, text).second)
                << text.toStdString() << " and " << taken[key].toStdString() << " share &"
                << QString(key).toStdString();
        }
    }
}

// With no database and no file to keep results, the window says why and
// starts no training; nothing can be done to a patient there either.
TEST_F(HostWindowTest, NoTrainingStartsWhereNoResultsCanBeKept) {
    ASSERT_TRUE(module);
    HostSession session(module->Exports(), nullptr, err);
    ASSERT_TRUE(session.Initialize()) << err.str();
    HostWindow window(session);
    window.AddPatient("Ola");
    EXPECT_FALSE(window.RenameButton()->isEnabled());
    EXPECT_FALSE(window.ArchiveButton()->isEnabled());
    EXPECT_FALSE(window.NoteButton()->isEnabled());
    QString told;
    dialogs.Then([&told](QDialog& box) {
        told = BoxText(box);
        EXPECT_EQ(qobject_cast<QMessageBox*>(&box)->icon(), QMessageBox::Warning);
        Click(box, "OK");
    });
    ThreeRightAnswers patient;
    window.TrainingButton()->click();
    EXPECT_TRUE(told.startsWith("Trening nie zostanie rozpoczęty")) << told.toStdString();
    EXPECT_EQ(window.Results()->text(), told);
    EXPECT_FALSE(session.LastResults()) << "no training ran";
}

// The analysis of a patient's answers in the window: the plots over the
// period picked, the items missed most with their pictures, and the report
// on the same period, written as PDF and printed (here into a PDF file too).
TEST_F(HostWindowTest, APeriodsAnswersShowAsPlotsAndMissedItemsAndMakeTheReport) {
    ASSERT_TRUE(module);
    {
        const std::unique_ptr<PatientStore> store = Store();
        ASSERT_TRUE(kvrtest::AddSyntheticTherapy(*store, store->Patient("Ewa Żak").value(), {20, 30}));
    }
    const std::unique_ptr<HostSession> session = Session();
    HostWindow window(*session);
    window.resize(1366, 768);
    window.show();
    window.ShowPatient("Ewa Żak");
    window.PatientTabs()->setCurrentWidget(window.Answers());
    QApplication::processEvents();
    AnswersView& answers = *window.Answers();
    EXPECT_EQ(answers.From()->date(), QDate(2026, 3, 1)) << "from the first training";
    EXPECT_EQ(answers.To()->date(), QDate::currentDate());
    EXPECT_TRUE(answers.Summary()->text().startsWith("Treningów w tym okresie: 20,"))
        << answers.Summary()->text().toStdString();
    const struct {
        QWidget* tab;
        const char* screenshot;
    } tabs[] = {
        {answers.TypesChart(), "kvr-host-answers-types.png"},
        {answers.CategoriesChart(), "kvr-host-answers-categories.png"},
        {answers.TimesChart(), "kvr-host-answers-times.png"},
        {answers.Missed(), "kvr-host-answers-missed.png"},
    };
    for (const auto& t : tabs) {
        answers.Plots()->setCurrentWidget(t.tab);
        QApplication::processEvents();
        ExpectInside(window, *t.tab, t.screenshot);
        SaveScreenshot(window, t.screenshot);
    }
    window.resize(1024, 768);
    QApplication::processEvents();
    for (QWidget* shown : std::initializer_list<QWidget*>{answers.From(), answers.To(), answers.Missed(),
                                                          answers.ReportButton(), answers.PrintButton()}) {
        ExpectInside(window, *shown, shown->objectName().toUtf8().constData());
    }
    SaveScreenshot(window, "kvr-host-answers-1024x768.png");
    window.resize(1366, 768);
    EXPECT_EQ(answers.TypesChart()->chart()->series().size(), 3) << "words, definitions, sentences";
    EXPECT_EQ(answers.CategoriesChart()->chart()->series().size(), 8);
    ASSERT_GT(answers.Missed()->rowCount(), 0);
    EXPECT_FALSE(answers.Missed()->item(0, 0)->icon().isNull()) << "the item's picture";
    EXPECT_EQ(answers.Missed()->item(0, 1)->text().toStdString(), answers.Content().figures.missed[0].item);

    answers.ShowPeriod(QDate(2026, 3, 5), QDate(2026, 3, 5));
    EXPECT_TRUE(answers.Summary()->text().startsWith("Treningów w tym okresie: 1,"));
    EXPECT_EQ(answers.Content().figures.all.asked, 30);
    // Who signs it, typed once and kept for the next window.
    answers.Clinic()->setText(" Poradnia „Słowik” ");
    emit answers.Clinic()->editingFinished();
    answers.Therapist()->setText("mgr Ewa Nowak");
    emit answers.Therapist()->editingFinished();
    EXPECT_EQ(HostWindow(*session).Answers()->Issuer(), (ReportIssuer{"Poradnia „Słowik”", "mgr Ewa Nowak"}));
    const QString written = answers.WriteReport(dir / "ewa.pdf");
    EXPECT_TRUE(written.contains("od 05.03.2026 do 05.03.2026")) << written.toStdString();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString((dir / "printed.pdf").string()));
    ASSERT_TRUE(answers.PrintReport(printer));
    const auto text = [](const fs::path& pdf) {
        return kvrtest::RunTool("/usr/bin/pdftotext", {pdf.string(), "-"}).out;
    };
    EXPECT_NE(text(dir / "ewa.pdf").find("Treningi: 1,"), std::string::npos);
    EXPECT_NE(text(dir / "ewa.pdf").find("Placówka: Poradnia „Słowik”"), std::string::npos);
    EXPECT_EQ(text(dir / "printed.pdf"), text(dir / "ewa.pdf")) << "the printer gets the same pages";
    EXPECT_NE(answers.WriteReport(dir / "no such folder" / "ewa.pdf").indexOf("Nie udało się"), -1);

    // The buttons: "Raport…" asks where, suggesting a file named after the
    // patient and the period, says where it went and opens it when asked to
    // ("Otwórz"); "Drukuj…" asks the printer.
    const QString period = QString("2026-03-05–2026-03-05");
    QStringList opened;
    answers.openFile = [&opened](const QUrl& file) { opened << file.toLocalFile(); };
    fs::path chosen;
    for (const bool open : {false, true}) {
        chosen = dir / (open ? "raport otwarty.pdf" : "raport z okna.pdf");
        QString told;
        dialogs.Then([&chosen, &period](QDialog& dialog) {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            ASSERT_NE(files, nullptr) << dialog.windowTitle().toStdString();
            EXPECT_TRUE(files->selectedFiles().value(0).endsWith("Ewa Żak — raport " + period + ".pdf"))
                << files->selectedFiles().value(0).toStdString();
            SaveScreenshot(dialog, "kvr-host-report-file-dialog.png");
            files->selectFile(QString::fromStdString(chosen.string()));
            QMetaObject::invokeMethod(files, "accept");
        });
        dialogs.Then([&told, open](QDialog& dialog) {
            told = BoxText(dialog);
            Click(dialog, open ? "Otwórz" : "OK");
        });
        answers.ReportButton()->click();
        EXPECT_TRUE(told.contains("został zapisany")) << told.toStdString();
        EXPECT_EQ(text(chosen), text(dir / "ewa.pdf"));
    }
    EXPECT_EQ(opened, QStringList{QString::fromStdString(chosen.string())}) << "opened once, when asked to";
    dialogs.Then([](QDialog& dialog) {
        EXPECT_NE(qobject_cast<QPrintDialog*>(&dialog), nullptr) << dialog.windowTitle().toStdString();
        SaveScreenshot(dialog, "kvr-host-print-dialog.png");
        dialog.reject();
    });
    answers.PrintButton()->click();
}

// The therapist marks the item sets in their dialog: the roles given to the
// items selected under a filter and a control set drawn to match reach the
// database (with their history) only once the therapist confirms them, and
// the module gets them at once.
TEST_F(HostWindowTest, TheItemSetsDialogGivesRolesThatReachTheStore) {
    ASSERT_TRUE(module);
    const std::unique_ptr<HostSession> session = Session();
    ASSERT_TRUE(session->HasItemSets());
    HostWindow window(*session);
    window.AddPatient("Anna");
    const long long anna = session->PatientId().value();
    const auto markFourOfLevelTwo = [this](QDialog& dialog, bool save) {
        auto* sets = dynamic_cast<ItemSetsDialog*>(&dialog);
        ASSERT_NE(sets, nullptr) << dialog.windowTitle().toStdString();
        EXPECT_EQ(sets->Table()->rowCount(), 40) << "the whole content";
        sets->LevelFilter()->setCurrentIndex(sets->LevelFilter()->findText("poziom 2"));
        int selected = 0;
        for (int row = 0; row < sets->Table()->rowCount() && selected < 4; ++row) {
            if (!sets->Table()->isRowHidden(row)) {
                EXPECT_EQ(sets->Table()->item(row, 4)->text(), "2");
                sets->Table()->selectionModel()->select(sets->Table()->model()->index(row, 0),
                                                        QItemSelectionModel::Select |
                                                            QItemSelectionModel::Rows);
                ++selected;
            }
        }
        kvrtest::Click(dialog, "Ćwiczone");
        sets->DrawControls(7);
        EXPECT_EQ(sets->Count(ItemSet::Trained), 4);
        EXPECT_EQ(sets->Count(ItemSet::Control), 4);
        EXPECT_TRUE(sets->Summary()->text().contains(
            "Wylosowane zadania kontrolne: 4 (z tego samego poziomu i kategorii: 4)."))
            << sets->Summary()->text().toStdString();
        sets->LevelFilter()->setCurrentIndex(0);
        sets->RoleFilter()->setCurrentIndex(sets->RoleFilter()->findText("kontrolne"));
        int shown = 0;
        for (int row = 0; row < sets->Table()->rowCount(); ++row) {
            shown += sets->Table()->isRowHidden(row) ? 0 : 1;
        }
        EXPECT_EQ(shown, 4) << "the role's filter";
        sets->RoleFilter()->setCurrentIndex(0);
        if (save) {
            SaveScreenshot(dialog, "item-sets-dialog.png");
        }
        kvrtest::Click(dialog, "Zapisz…");
    };
    dialogs.Then([&](QDialog& dialog) { markFourOfLevelTwo(dialog, false); });
    dialogs.Then([](QDialog& dialog) { kvrtest::Click(dialog, "Anuluj"); });
    window.ItemSetsButton()->click();
    EXPECT_TRUE(session->Store()->ItemRoles(anna).empty()) << "not confirmed: nothing kept";
    dialogs.Then([&](QDialog& dialog) { markFourOfLevelTwo(dialog, true); });
    dialogs.Then([](QDialog& dialog) {
        EXPECT_TRUE(BoxText(dialog).contains("Zmienią się role zadań: 8; będzie ćwiczonych 4, kontrolnych 4"))
            << BoxText(dialog).toStdString();
        kvrtest::Click(dialog, "Zapisz zestawy");
    });
    window.ItemSetsButton()->click();
    const std::vector<ItemRole> roles = Store()->ItemRoles(anna);
    ASSERT_EQ(roles.size(), 8U);
    EXPECT_EQ(std::ranges::count(roles, ItemSet::Trained, &ItemRole::set), 4);
    for (const ItemRole& role : roles) {
        EXPECT_EQ(role.key.level, 2) << role.key.item;
    }
    EXPECT_EQ(Store()->ItemRoleHistory(anna).size(), 8U);
    ASSERT_TRUE(session->ItemSets());
    EXPECT_EQ(session->ItemSets()->trainedCount, 4) << "the module has them";
    EXPECT_EQ(session->ItemSets()->controlCount, 4);
    EXPECT_TRUE(window.ProbeStatus()->text().contains("Zadania ćwiczone: 4, kontrolne: 4."))
        << window.ProbeStatus()->text().toStdString();
}

// A probe started from the window: every trained and control item asked
// once, kept as a baseline probe, the level and the settings left as they
// were; before the first training with the trained set the window asks for
// a longer baseline, and the therapist may still train.
TEST_F(HostWindowTest, AProbeFromTheWindowIsKeptAndChangesNeitherLevelNorSettings) {
    ASSERT_TRUE(module);
    const std::unique_ptr<HostSession> session = Session();
    ASSERT_TRUE(session->SelectPatient("Bogdan"));
    const long long bogdan = session->PatientId().value();
    ASSERT_TRUE(session->ItemSets());
    std::vector<std::pair<ItemKey, ItemSet>> roles;
    for (const ContentItem& item : session->ItemSets()->items) {
        if (item.key.level == 1) {
            roles.emplace_back(item.key, roles.size() < 4 ? ItemSet::Trained : ItemSet::Control);
        }
    }
    ASSERT_EQ(roles.size(), 8U);
    ASSERT_TRUE(session->Store()->SetItemRoles(bogdan, roles));
    ASSERT_TRUE(session->SaveSettings());
    const SettingPairs before = Store()->Settings(bogdan);
    HostWindow window(*session);
    window.ShowPatient("Bogdan");
    EXPECT_TRUE(window.ProbeStatus()->text().contains("co najmniej 3 sesje próbne linii bazowej (jest 0)"))
        << window.ProbeStatus()->text().toStdString();
    {
        Autoplay patient(*session, ParsePatientMode("correct").value(), 3);
        window.ProbeButton()->click();
    }
    const std::vector<ProbeRow> probes = Store()->Probes(bogdan);
    ASSERT_EQ(probes.size(), 1U);
    EXPECT_EQ(probes[0].phase, ProbePhase::Baseline);
    EXPECT_EQ(probes[0].trained.asked, 4);
    EXPECT_EQ(probes[0].trained.right, 4);
    EXPECT_EQ(probes[0].control.asked, 4);
    EXPECT_EQ(Store()->Settings(bogdan), before) << "a probe leaves the level and the settings";
    const auto historyPoints = [&window] {
        return qobject_cast<QLineSeries*>(window.History()->Chart()->chart()->series().at(0))->count();
    };
    EXPECT_EQ(historyPoints(), 0) << "the probe is not plotted among the trainings";
    EXPECT_EQ(window.History()->Table()->model()->index(0, 1).data().toString(), "sesja próbna");
    EXPECT_FALSE(session->StoredSettingsNewer());
    EXPECT_TRUE(window.Results()->text().startsWith("Ostatnia sesja próbna: "))
        << window.Results()->text().toStdString();
    EXPECT_TRUE(window.ProbeStatus()->text().contains("linia bazowa 1, terapia 0, po terapii 0"))
        << window.ProbeStatus()->text().toStdString();
    ShowEvidenceTab(window, "host-window-probes.png");
    const QString figures = window.Evidence()->Figures()->text();
    EXPECT_TRUE(figures.contains("nie można obliczyć")) << figures.toStdString();

    dialogs.Then([](QDialog& dialog) {
        EXPECT_TRUE(BoxText(dialog).contains("ma 1 z zalecanych co najmniej 3 sesji próbnych"));
        kvrtest::Click(dialog, "Anuluj");
    });
    window.TrainingButton()->click();
    EXPECT_EQ(session->History().size(), 1U) << "no training: the therapist cancelled";
    dialogs.Then([](QDialog& dialog) { kvrtest::Click(dialog, "Trening mimo to"); });
    {
        ThreeRightAnswers patient;
        window.TrainingButton()->click();
    }
    EXPECT_EQ(session->History().size(), 2U) << "the therapist may go on anyway";
    EXPECT_EQ(historyPoints(), 1);
    EXPECT_TRUE(Store()->TrainedWithSet(bogdan));
}

// A probe without item sets is not started, and says why. The therapy's end
// is asked with its day and confirmed; the window then
// reminds of the maintenance probe due, and the effect's tab keeps the
// weekly target and the standardised tests the therapist enters.
TEST_F(HostWindowTest, TheTherapysEndTheDoseTargetAndTheTestsAreKept) {
    ASSERT_TRUE(module);
    AddPatientWith("Celina", {Training(1, 6, 10, 3)});
    const std::unique_ptr<HostSession> session = Session();
    HostWindow window(*session);
    window.ShowPatient("Celina");
    const long long celina = session->PatientId().value();
    window.ProbeButton()->click();
    EXPECT_TRUE(
        window.Results()->text().startsWith("Sesja próbna nie została rozpoczęta: pacjent „Celina” nie ma "
                                            "zadań ćwiczonych ani kontrolnych"))
        << window.Results()->text().toStdString();
    EXPECT_EQ(session->History().size(), 1U) << "no probe without the sets";
    const QDate end = QDate::currentDate().addDays(-30);
    dialogs.Then([&](QDialog& dialog) {
        auto* day = dialog.findChild<QDateEdit*>("DKoniecTerapii");
        ASSERT_NE(day, nullptr);
        day->setDate(end);
        SaveScreenshot(dialog, "therapy-end-dialog.png");
        kvrtest::Click(dialog, "Zakończ terapię");
    });
    dialogs.Then([&](QDialog& dialog) {
        EXPECT_TRUE(BoxText(dialog).contains(end.toString("dd.MM.yyyy")));
        kvrtest::Click(dialog, "Zakończ terapię");
    });
    window.EndTherapyButton()->click();
    EXPECT_EQ(Store()->TherapyEnd(celina), end.toString(Qt::ISODate).toStdString());
    ASSERT_TRUE(window.Reminder()->isVisibleTo(&window));
    EXPECT_TRUE(window.Reminder()->text().contains("4 tygodnie po jej zakończeniu"))
        << window.Reminder()->text().toStdString();
    EXPECT_TRUE(window.Reminder()->text().contains("termin minął")) << "30 days after the end";

    EvidenceView& evidence = *window.Evidence();
    evidence.DoseTarget()->setValue(60);
    evidence.SaveDoseTarget();
    EXPECT_EQ(Store()->WeeklyDoseTarget(celina), 60);
    ASSERT_EQ(evidence.Dose()->rowCount(), 1);
    EXPECT_EQ(evidence.Dose()->item(0, 1)->text(), "5");
    EXPECT_EQ(evidence.Dose()->item(0, 3)->text(), "8%") << "5 of 60 minutes";
    evidence.TestName()->setText("Rozumienie słów");
    evidence.TestDate()->setDate(QDate(2026, 12, 1));
    evidence.TestScore()->setValue(27);
    evidence.TestMaximum()->setValue(30);
    evidence.AddTest();
    dialogs.Then([](QDialog& dialog) {
        EXPECT_TRUE(BoxText(dialog).contains("wynik"));
        kvrtest::Click(dialog, "OK");
    });
    evidence.TestScore()->setValue(31);
    evidence.TestName()->setText("Za dużo");
    evidence.AddTest();
    const std::vector<StandardTest> tests = Store()->StandardTests(celina);
    ASSERT_EQ(tests.size(), 1U) << "a score above the maximum is refused";
    EXPECT_EQ(tests[0].name, "Rozumienie słów");
    EXPECT_EQ(tests[0].date, "2026-12-01");
    ASSERT_EQ(evidence.Tests()->rowCount(), 1);
    EXPECT_EQ(evidence.Tests()->item(0, 2)->text(), "27 z 30");
    ShowEvidenceTab(window, "host-window-evidence.png");
    auto* scroll = evidence.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QApplication::processEvents();
    SaveScreenshot(window, "host-window-evidence-lower.png");
}

#ifdef KVR_DEMO_CONTAINER
// The demo content's items in the sets' dialog: each with its own picture,
// the categories of the task types that have them, the filters narrowing
// the list to one category's level.
TEST_F(HostWindowTest, TheItemSetsDialogShowsTheContentsPictures) {
    ASSERT_TRUE(module);
    fs::copy_file(KVR_DEMO_CONTAINER, dir / "host" / "kvr_Tavelkor.dat",
                  fs::copy_options::overwrite_existing);
    const std::unique_ptr<HostSession> session = Session();
    ASSERT_TRUE(session->SelectPatient("Ewa"));
    ASSERT_TRUE(session->SendItemSets(0, true));
    ItemSetsDialog dialog(nullptr, "„Ewa”", *session->ItemSets());
    QTableWidget& table = *dialog.Table();
    ASSERT_GT(table.rowCount(), 20);
    int pictured = 0;
    for (int row = 0; row < table.rowCount(); ++row) {
        pictured += table.item(row, 0)->icon().isNull() ? 0 : 1;
    }
    EXPECT_GT(pictured, table.rowCount() / 2) << "the items' own pictures";
    ASSERT_GT(dialog.CategoryFilter()->count(), 2) << "the categories there are";
    dialog.CategoryFilter()->setCurrentIndex(1);
    dialog.LevelFilter()->setCurrentIndex(1);
    const QString category = dialog.CategoryFilter()->currentText();
    int shown = 0;
    for (int row = 0; row < table.rowCount(); ++row) {
        if (!table.isRowHidden(row)) {
            ++shown;
            EXPECT_EQ(table.item(row, 3)->text(), category);
            EXPECT_EQ(table.item(row, 4)->text(), dialog.LevelFilter()->currentText().remove("poziom "));
            if (shown <= 3) {
                table.selectionModel()->select(table.model()->index(row, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
        }
    }
    EXPECT_GT(shown, 0);
    dialog.SetSelected(ItemSet::Trained);
    dialog.DrawControls(3);
    dialog.CategoryFilter()->setCurrentIndex(0);
    dialog.LevelFilter()->setCurrentIndex(0);
    table.clearSelection();
    dialog.show();
    QApplication::processEvents();
    SaveScreenshot(dialog, "item-sets-dialog-demo.png");
    session->SendItemSets();
}
#endif

// A probe of ten trained and ten control items with `trainedRight` and
// `controlRight` of them right; the wrong answers' pictures alternate
// between the item's own category and another.
FinishedTraining ProbeOf(const std::string& startedAt, int session, int trainedRight, int controlRight) {
    FinishedTraining probe;
    probe.startedAt = startedAt;
    probe.uid = startedAt;
    probe.probeSession = session;
    probe.results.workTime = 4.0 / (24 * 60);
    for (const auto& [set, right, stem] :
         {std::tuple{ItemSet::Trained, trainedRight, "t"}, std::tuple{ItemSet::Control, controlRight, "c"}}) {
        for (int i = 0; i < 10; ++i) {
            AnswerRow a;
            a.taskType = 0;
            a.level = 1;
            a.kind = 1;
            a.item = stem + std::to_string(i + 1);
            a.outcome = i < right ? AnswerOutcome::Right : AnswerOutcome::Wrong;
            a.responseMs = 1500;
            a.probeSession = session;
            a.itemSet = set;
            a.relation = i < right    ? ChosenRelation::None
                         : i % 2 == 0 ? ChosenRelation::Related
                                      : ChosenRelation::Unrelated;
            probe.answers.push_back(a);
        }
    }
    probe.results.total = 20;
    probe.results.correct = trainedRight + controlRight;
    probe.results.incorrect = 20 - probe.results.correct;
    return probe;
}

// The effect's tab on a patient whose trained items went from 2 of 10 to 9
// of 10 while the control items stayed at 3 of 10: the figures worked out
// by hand from the formulas (baseline 0,2, 0,3, 0,2: mean 0,2333, s 0,0577;
// maintenance 0,9: d = 0,6667 / 0,0577 = 11,55; both therapy probes above
// every baseline one and a flat baseline trend: Tau-U = 6 / 6 = 1, z = 6 /
// √(5 · 4 · 15 / 18) = 1,470, p = 0,142; gain 0,6667 / 0,7667 = 0,87), the
// control set without d (no spread), Tau-U 0 and no gain. Of the wrong
// answers, those of even items chose a picture of the item's category:
// trained 4 + 3 + 4 + 2 + 1 + 0 = 14 against 16, control 6 × 3 against 6 × 4.
TEST_F(HostWindowTest, TheEffectsTabShowsTheFiguresOfAPatientsProbes) {
    ASSERT_TRUE(module);
    {
        const std::unique_ptr<PatientStore> store = Store();
        const long long dorota = store->Patient("Dorota").value();
        int session = 0;
        for (const auto& [day, trained] :
             {std::pair{"2026-11-02", 2}, {"2026-11-04", 3}, {"2026-11-06", 2}}) {
            ASSERT_TRUE(store->AddTraining(
                dorota, ProbeOf(std::string(day) + "T10:00:00.000", ++session, trained, 3)));
        }
        FinishedTraining training;
        training.startedAt = training.uid = "2026-11-09T10:00:00.000";
        training.withTrainedSet = true;
        training.results.workTime = 25.0 / (24 * 60);
        ASSERT_TRUE(store->AddTraining(dorota, training));
        for (const auto& [day, trained] : {std::pair{"2026-11-20", 6}, {"2026-12-04", 8}}) {
            ASSERT_TRUE(store->AddTraining(
                dorota, ProbeOf(std::string(day) + "T10:00:00.000", ++session, trained, 3)));
        }
        ASSERT_TRUE(store->SetTherapyEnd(dorota, "2026-12-18"));
        ASSERT_TRUE(store->AddTraining(dorota, ProbeOf("2027-01-02T10:00:00.000", ++session, 9, 3)));
        ASSERT_TRUE(store->AddStandardTest(dorota, {0, "Rozumienie słów", "2026-10-30", 18, 30}));
        ASSERT_TRUE(store->AddStandardTest(dorota, {0, "Rozumienie słów", "2027-01-03", 26, 30}));
        ASSERT_TRUE(store->SetWeeklyDoseTarget(dorota, 90));
    }
    const std::unique_ptr<HostSession> session = Session();
    HostWindow window(*session);
    window.ShowPatient("Dorota");
    ShowEvidenceTab(window, "host-window-evidence-probes.png");
    const QString figures = window.Evidence()->Figures()->text();
    for (const char* shown : {"3 / 2 / 1", "23%", "90%", "11,55", "1,00 (p = 0,142)", "0,87", "30%",
                              "nie można obliczyć: wszystkie sesje próbne linii bazowej mają ten sam wynik",
                              "0,00 (p = 1,000)", "0,00", "14 / 16", "18 / 24"}) {
        EXPECT_TRUE(figures.contains(QString::fromUtf8(shown))) << shown << "\n" << figures.toStdString();
    }
    EXPECT_FALSE(figures.contains("za krótka")) << "three baseline probes";
    QTableWidget& dose = *window.Evidence()->Dose();
    ASSERT_EQ(dose.rowCount(), 1) << "probes are no practice";
    EXPECT_EQ(dose.item(0, 0)->text(), "09.11.2026");
    EXPECT_EQ(dose.item(0, 3)->text(), "28%") << "25 of 90 minutes";
    EXPECT_EQ(window.Evidence()->Tests()->rowCount(), 2);
    int lines = 0;
    for (QAbstractSeries* series : window.Evidence()->Chart()->chart()->series()) {
        lines += series->name() == "początek terapii" || series->name() == "koniec terapii" ? 1 : 0;
    }
    EXPECT_EQ(lines, 2) << "the two phase changes";
    EXPECT_TRUE(window.ProbeStatus()->text().contains("linia bazowa 3, terapia 2, po terapii 1"))
        << window.ProbeStatus()->text().toStdString();
}

} // namespace
