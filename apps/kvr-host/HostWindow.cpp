/*
 * Builds the therapist's main window around one HostSession and keeps it in step with the session.
 * Button clicks and chooser callbacks go through Guarded to the session or to actions_, and
 * Refresh or ShowHistory then reads the state back from the session and its store into the
 * widgets. A timer does the same for trainings that another program has kept. While the window
 * lives it takes over the session's message callbacks, and holds back what they say until a
 * running training ends. Two free functions at the end use the window: one runs it until it is
 * closed, the other saves a picture of it.
 */
#include "HostWindow.h"

#include "AnswersView.h"
#include "EvidenceView.h"
#include "HistoryView.h"
#include "HostRun.h"
#include "HostSession.h"
#include "MaintenanceReminder.h"
#include "ModulePanelFrame.h"
#include "PatientChooser.h"
#include "PolishQuotes.h"
#include "ResultsText.h"
#include "TherapistMessages.h"
#include "Utf8.h"
#include "programwindows/QtPolish.h"

#include "platform/Forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr int kMargin = 8;
// The client area the window wants. With the allowances below, PlaceOnScreen asks for 1240 + 16 =
// 1256 by 720 + 40 + 40 = 800 pixels of available room, and maximises the window where there is
// less.
constexpr int kPreferredWidth = 1240;
constexpr int kPreferredHeight = 720;
// What a window's frame and title bar take, about, beyond its client area,
// and a task bar that the screen's available room may not leave out.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 40;
constexpr int kTaskBarHeight = 40;
// A Wayland desktop tells a program nothing of its panels (the screen's
// available area is the whole output): room is left for one, about.
constexpr int kUnknownPanelHeight = 48;
// How often the window looks for what another program kept meanwhile.
constexpr int kLookElsewhereMs = 2000;

const char* const kNoPatient = "Wybierz pacjenta z listy albo dodaj nowego przyciskiem „Nowy pacjent…”.";
const char* const kNoTraining = "Ten pacjent nie ma jeszcze treningów.";
// The note's box shows this many lines; a longer note scrolls in it.
constexpr int kNoteLines = 3;

// An action of a button: what it raises is shown as the application shows
// exceptions, not passed through Qt's event loop.
template <typename Action> void Guarded(Action action) {
    try {
        action();
    } catch (...) {
        Application->HandleException();
    }
}

// The patient's item sets and probes in a line for the therapist.
QString SetsAndProbes(int trained, int control, const std::vector<ProbeRow>& probes) {
    // Both counts at zero are told as sets not chosen yet; with just one of them at zero the
    // numbers are still shown.
    QString text = trained + control == 0
                       ? QString("Zestawy zadań: jeszcze nie wyznaczone (przycisk „Zestawy zadań…”).")
                       : QString("Zadania ćwiczone: %1, kontrolne: %2.").arg(trained).arg(control);
    // Counts the probes by phase, using the phase's numeric value as the index, so the values must
    // stay 0 to 2 and in the order of the sentence below. Probes of phases 0, 0 and 1 give 2 for
    // the baseline, 1 for therapy and 0 after therapy.
    std::array<int, 3> phases{};
    for (const ProbeRow& probe : probes) {
        ++phases[static_cast<std::size_t>(probe.phase)];
    }
    return text + (probes.empty() ? QString(" Sesje próbne: jeszcze żadnej.")
                                  : QString(" Sesje próbne: linia bazowa %1, terapia %2, po terapii %3.")
                                        .arg(phases[0])
                                        .arg(phases[1])
                                        .arg(phases[2]));
}

} // namespace

// Takes the session's two message callbacks into members before the body installs its own, so that
// the destructor can put them back. The widgets must all exist before the closing Refresh, which
// writes to every part of the window.
HostWindow::HostWindow(HostSession& session)
    : session_(session), actions_(session, *this), sessionTold_(std::move(session.onMessage)),
      sessionWarned_(std::move(session.onWarning)) {
    // Both callbacks hold a pointer to this window, so the session must outlive it; Told decides
    // whether a message is shown at once or after the training.
    session_.onMessage = [this](const std::string& message) { Told(message, Tone::Information); };
    session_.onWarning = [this](const std::string& message) { Told(message, Tone::Warning); };
    UsePolishQtDialogs();
    Application->SetTitle("Kelvorium"); // the module's boxes are titled as the program's
    setObjectName("HostWindow");
    setWindowTitle(QString::fromStdString(session.Title()) + " — Kelvorium");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    chooser_ = new PatientChooser(this);
    chooser_->onChosen = [this](const std::string& name) { Guarded([&] { ShowPatient(name); }); };
    chooser_->onNewPatient = [this] { Guarded([this] { AskNewPatient(); }); };
    chooser_->onListingChanged = [this] { Guarded([this] { Refresh(); }); };
    MakePatientButtons();
    patientTabs_ = new QTabWidget(this);
    patientTabs_->setObjectName("TabPacjent");
    history_ = new HistoryView(patientTabs_);
    answers_ = new AnswersView(patientTabs_, session_.Settings());
    patientTabs_->addTab(history_, "&Historia treningów");
    patientTabs_->addTab(answers_, "&Odpowiedzi i raport");
    // Made even for a module without item sets, but then it gets no tab. It is still a child of
    // the tab widget, so it is hidden explicitly, or it would be drawn over the tabs. ShowHistory
    // fills it under the same condition.
    evidence_ = new EvidenceView(patientTabs_);
    if (session_.HasItemSets()) {
        patientTabs_->addTab(evidence_, "E&fekt terapii");
    } else {
        evidence_->hide();
    }
    auto* patient = new QVBoxLayout();
    patient->addWidget(MakeNoteBox());
    patient->addWidget(patientTabs_, 1);
    auto* columns = new QHBoxLayout();
    columns->addWidget(MakeTrainingColumn(), 0);
    columns->addLayout(patient, 1);
    layout->addWidget(chooser_);
    layout->addLayout(columns, 1);
    resize(kPreferredWidth, kPreferredHeight);
    elsewhere_ = new QTimer(this);
    elsewhere_->setInterval(kLookElsewhereMs);
    QObject::connect(elsewhere_, &QTimer::timeout, this, [this] { Guarded([this] { LookElsewhere(); }); });
    elsewhere_->start();
    Refresh();
}

// Gives the session back the callbacks it had before; without this it would go on calling into a
// destroyed window.
HostWindow::~HostWindow() {
    session_.onMessage = std::move(sessionTold_);
    session_.onWarning = std::move(sessionWarned_);
}

// Runs at each tick of the timer. It compares the store's mark of the patient's trainings with the
// one ShowHistory last remembered and redraws when they differ; the redraw renews the mark, so one
// change causes one redraw. During a training it does nothing, as Run calls ShowHistory itself
// afterwards. The list of patients is not read again here.
void HostWindow::LookElsewhere() {
    if (trainingRuns_) {
        return;
    }
    session_.TellLateDamage();
    PatientStore* store = session_.Store();
    if (store != nullptr && session_.PatientId() &&
        store->TrainingsMark(*session_.PatientId()) != shownTrainings_) {
        ShowHistory();
    }
}

// The box starts empty; ShowPatientActions fills it and hides it for a patient without a note.
QWidget* HostWindow::MakeNoteBox() {
    noteBox_ = new QGroupBox("Notatka", this);
    auto* layout = new QVBoxLayout(noteBox_);
    noteText_ = new QPlainTextEdit(noteBox_);
    noteText_->setObjectName("TNotatkaPacjenta");
    noteText_->setReadOnly(true); // changed in its dialog, which asks before it saves
    noteText_->setTabChangesFocus(true);
    // The text lines plus the frame and the document's margin, above and below. With a line
    // spacing of 16, a frame of 1 and a margin of 4 this is 3 * 16 + 2 * (1 + 4) = 58 pixels.
    noteText_->setFixedHeight(
        kNoteLines * noteText_->fontMetrics().lineSpacing() +
        2 * (noteText_->frameWidth() + static_cast<int>(noteText_->document()->documentMargin())));
    layout->addWidget(noteText_);
    return noteBox_;
}

// Needs chooser_, which holds these buttons. The caption of the archive button is a starting
// value: ShowPatientActions switches it to match the patient.
void HostWindow::MakePatientButtons() {
    rename_ = chooser_->AddButton("&Zmień nazwę…", "BZmienNazwe");
    archive_ = chooser_->AddButton("Do &archiwum…", "BArchiwum");
    note_ = chooser_->AddButton("Notat&ka…", "BNotatka");
    QObject::connect(rename_, &QPushButton::clicked, this, [this] { Act(&PatientActions::AskRename); });
    QObject::connect(archive_, &QPushButton::clicked, this, [this] { Act(&PatientActions::AskArchive); });
    QObject::connect(note_, &QPushButton::clicked, this, [this] { Act(&PatientActions::AskNote); });
}

// Runs one of the patient dialogs and then redraws the whole window, also when the dialog was
// cancelled, since the actions report nothing back. An exception from the action is shown by
// Guarded and skips the redraw.
void HostWindow::Act(void (PatientActions::*action)()) {
    Guarded([this, action] {
        (actions_.*action)();
        Refresh();
    });
}

// Makes all the buttons and labels whatever the module offers and hides those for item sets where
// it has none. The other methods can therefore use the pointers without checking them.
QWidget* HostWindow::MakeTrainingColumn() {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    panelArea_ = new ModulePanelFrame(*session_.Panel().panel, column);
    training_ = new QPushButton("Rozpocznij &trening", column);
    training_->setObjectName("BTrening");
    training_->setMinimumHeight(36);
    QObject::connect(training_, &QPushButton::clicked, this,
                     [this] { Guarded([this] { StartTraining(); }); });
    probe_ = new QPushButton("Sesja pró&bna", column);
    probe_->setObjectName("BSesjaProbna");
    probe_->setMinimumHeight(36);
    probe_->setToolTip(
        "Każde zadanie ćwiczone i kontrolne raz, bez informacji zwrotnej i bez zmiany poziomu; "
        "ustawienia pacjenta zostają, jakie były.");
    probe_->setVisible(session_.HasItemSets());
    QObject::connect(probe_, &QPushButton::clicked, this, [this] { Guarded([this] { StartProbe(); }); });
    sets_ = new QPushButton("Zestaw&y zadań…", column);
    sets_->setObjectName("BZestawy");
    endTherapy_ = new QPushButton("Zakończ terap&ię…", column);
    endTherapy_->setObjectName("BKoniecTerapii");
    QObject::connect(sets_, &QPushButton::clicked, this, [this] { Act(&PatientActions::AskItemSets); });
    QObject::connect(endTherapy_, &QPushButton::clicked, this,
                     [this] { Act(&PatientActions::AskEndTherapy); });
    for (QPushButton* button : {sets_, endTherapy_}) {
        button->setVisible(session_.HasItemSets()); // a module without item sets runs no probes
    }
    probeStatus_ = new QLabel(column);
    probeStatus_->setObjectName("LSesjeProbne");
    probeStatus_->setWordWrap(true);
    reminder_ = new QLabel(column);
    reminder_->setObjectName("LPrzypomnienie");
    reminder_->setWordWrap(true);
    results_ = new QLabel(column);
    results_->setObjectName("LWynik");
    results_->setWordWrap(true);
    results_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    results_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* start = new QHBoxLayout();
    start->addWidget(training_);
    start->addWidget(probe_);
    start->addStretch(1);
    start->addWidget(sets_);
    start->addWidget(endTherapy_);
    // The module's panel has the only stretch above zero, so it takes the spare height and the
    // labels keep to what their text needs.
    layout->addWidget(panelArea_, 1);
    layout->addLayout(start);
    layout->addWidget(probeStatus_);
    layout->addWidget(reminder_);
    layout->addWidget(results_);
    layout->addStretch(0);
    return column;
}

// An empty name keeps the session's current patient and just redraws.
void HostWindow::ShowPatient(const std::string& name) {
    if (!name.empty()) {
        session_.SelectPatient(name);
    }
    Refresh();
}

// Adding goes the same way as choosing: the trimmed name is handed to SelectPatient. "  Jan " is
// passed as "Jan", and a name of blanks alone changes nothing.
void HostWindow::AddPatient(const QString& typed) {
    const QString name = typed.trimmed();
    if (!name.isEmpty()) {
        ShowPatient(name.toStdString());
    }
}

void HostWindow::AskNewPatient() {
    QInputDialog dialog(this);
    dialog.setObjectName("NowyPacjent");
    dialog.setWindowTitle("Nowy pacjent");
    dialog.setLabelText("Imię i nazwisko pacjenta:");
    dialog.setOkButtonText("Dodaj");
    dialog.setCancelButtonText("Anuluj");
    if (dialog.exec() == QDialog::Accepted) {
        AddPatient(dialog.textValue());
    }
}

// Redraws everything that depends on the patient. Training and probe need just a patient's name,
// while the buttons that act on his record follow actions_.Possible().
void HostWindow::Refresh() {
    FillChooser();
    training_->setEnabled(!session_.PatientName().empty());
    probe_->setEnabled(!session_.PatientName().empty());
    ShowPatientActions();
    ShowHistory();
}

// The active patients, the archived ones too when asked for, and always the
// one whose settings the panel shows (an archived one marked so).
void HostWindow::FillChooser() {
    // The archived names are found by difference: what the store lists with the archive included,
    // less the active ones. With A and B active and A, B and C in the store, C is archived, and it
    // is listed when the archive is shown or C is the current patient.
    const std::vector<std::string> active = session_.PatientNames();
    std::vector<std::string> listed = active;
    std::vector<std::string> archived;
    if (PatientStore* store = session_.Store()) {
        for (const std::string& name : store->PatientNames(PatientListing::WithArchived)) {
            if (std::find(active.begin(), active.end(), name) == active.end()) {
                archived.push_back(name);
            }
        }
    }
    for (const std::string& name : archived) {
        if (chooser_->ShowsArchived() || name == session_.PatientName()) {
            listed.push_back(name);
        }
    }
    // The current patient may be in neither list, for example when there is no store to ask for
    // archived names. He is added so that the chooser can still show him as selected.
    if (const std::string& current = session_.PatientName();
        !current.empty() && std::find(listed.begin(), listed.end(), current) == listed.end()) {
        listed.push_back(current);
    }
    // The full list of archived names is passed, including those left out of the listed ones.
    chooser_->Fill(listed, session_.PatientName(), archived);
}

void HostWindow::ShowPatientActions() {
    const bool possible = actions_.Possible();
    for (QPushButton* button : {rename_, archive_, note_, sets_, endTherapy_}) {
        button->setEnabled(possible);
    }
    archive_->setText(actions_.Archived() ? "Z &archiwum…" : "Do &archiwum…");
    const QString note = Utf8(actions_.Note());
    // A note of blanks alone counts as no note and leaves its room to the tabs.
    noteBox_->setVisible(!note.trimmed().isEmpty());
    noteText_->setPlainText(note);
}

// Shows the patient's trainings in the tabs and the result label, and remembers the mark that
// LookElsewhere compares. The order of the session's rows matters here: the answers view starts
// from the date of the first row, cut to ten characters, and the result in words is that of the
// last.
void HostWindow::ShowHistory() {
    const std::vector<TrainingRow> rows = session_.History();
    PatientStore* store = session_.Store();
    // Without a store or a stored patient the mark is a pair of zeros; LookElsewhere makes no
    // comparison in that case.
    shownTrainings_ = store != nullptr && session_.PatientId() ? store->TrainingsMark(*session_.PatientId())
                                                               : std::pair(0LL, 0LL);
    history_->Show(rows, session_.PatientName(), session_.Store(), session_.PatientId());
    answers_->Show(session_.Store(), session_.PatientId(), session_.PatientName(),
                   rows.empty() ? std::string() : rows.front().date.substr(0, 10));
    results_->setText(session_.PatientName().empty() ? kNoPatient
                      : rows.empty()                 ? kNoTraining
                                                     : ResultsInWords(rows.back()));
    if (session_.HasItemSets()) {
        evidence_->Show(session_.Store(), session_.PatientId(), session_.PatientName());
    }
    ShowProbeStatus();
}

void HostWindow::ShowProbeStatus() {
    PatientStore* store = session_.Store();
    const std::optional<long long> patient = session_.PatientId();
    const bool shown = session_.HasItemSets() && store != nullptr && patient;
    probeStatus_->setVisible(shown);
    // Hidden first and shown again only at the very end, so that neither the early return nor a
    // patient whose therapy goes on leaves the previous patient's reminder on the screen.
    reminder_->setVisible(false);
    if (!shown) {
        return;
    }
    // Reading the probes walks all the patient's trainings: only when there is one.
    const std::vector<ProbeRow> probes =
        store->NextProbeSession(*patient) > 1 ? store->Probes(*patient) : std::vector<ProbeRow>{};
    const std::optional<ModuleItemSets>& sets = session_.ItemSets();
    const int trained = sets ? sets->trainedCount : 0;
    QString text = SetsAndProbes(trained, sets ? sets->controlCount : 0, probes);
    // The advice appears only when there are trained items and ShortBaseline returns a value,
    // which is the number of baseline probes so far.
    if (const std::optional<int> baseline = trained > 0 ? session_.ShortBaseline() : std::nullopt) {
        text +=
            QString(" <b>Przed pierwszym treningiem zadań ćwiczonych zalecane są co najmniej 3 sesje próbne "
                    "linii bazowej (jest %1).</b>")
                .arg(*baseline);
    }
    // A stored end date is read as an ISO date and shown in the Polish order: 2024-03-05 becomes
    // 05.03.2024. It is also what the reminder below is worked out from, so without it there is no
    // reminder.
    const std::optional<std::string> end = store->TherapyEnd(*patient);
    if (end) {
        text += QString(" Terapia zakończona %1.")
                    .arg(QDate::fromString(Utf8(*end), Qt::ISODate).toString("dd.MM.yyyy"));
    }
    probeStatus_->setText(text);
    const std::optional<MaintenanceReminder> reminder =
        end ? RemindMaintenance(MaintenanceDue(*end, probes),
                                Utf8(QDate::currentDate().toString(Qt::ISODate)))
            : std::nullopt;
    // A reminder that is due is set in bold. Its text is escaped first, so that a character such
    // as "<" in it is not taken as markup.
    if (reminder) {
        reminder_->setText(reminder->due ? "<b>" + Utf8(reminder->text).toHtmlEscaped() + "</b>"
                                         : Utf8(reminder->text).toHtmlEscaped());
        reminder_->setVisible(true);
    }
}

// The settings are settled first, then the baseline is checked; a refusal in either stops the
// training before Run.
void HostWindow::StartTraining() {
    if (ChooseNewerSettings() && BaselineLongEnough()) {
        Run(false);
    }
}

// Skips the baseline check, since a probe session is what that check recommends.
void HostWindow::StartProbe() {
    if (ChooseNewerSettings()) {
        Run(true);
    }
}

// Tells StartTraining whether to go on. When the therapist prefers a probe session, it is run from
// here to its end and the answer is still false, so that the training does not follow it.
bool HostWindow::BaselineLongEnough() {
    const std::optional<int> baseline = session_.ShortBaseline();
    if (!baseline) {
        return true;
    }
    const QString question =
        QString("Pacjent %1 ma %2 z zalecanych co najmniej 3 sesji próbnych linii bazowej, a ten trening "
                "będzie jego pierwszym treningiem zadań ćwiczonych: sesje próbne po nim nie będą już linią "
                "bazową, z którą porównuje się efekt terapii.\n\nNajpierw przeprowadzić sesję próbną?")
            .arg(Utf8(Quoted(session_.PatientName())))
            .arg(*baseline);
    // The answer is the position in the list of buttons, so the cases must keep its order. Any
    // other value, neither button chosen, starts nothing.
    switch (AskTherapist(this, question, {"Sesja próbna", "Trening mimo to"})) {
    case 0:
        StartProbe();
        return false;
    case 1:
        return true;
    default:
        return false;
    }
}

// Runs a training or a probe session and shows what came of it. While trainingRuns_ is set, Told
// collects messages and LookElsewhere stays idle; it is cleared before the collected messages are
// shown at the end.
void HostWindow::Run(bool probe) {
    trainingRuns_ = true;
    const int result = probe ? session_.RunProbe() : session_.RunTraining();
    trainingRuns_ = false;
    // Must come before the texts below: ShowHistory writes the last training's result into the
    // same label, and would replace the reason why nothing was started.
    ShowHistory();
    // The session's own reason is preferred; the general sentence stands in when it gives none.
    if (result == HostSession::kTrainingNotStarted) {
        results_->setText(Utf8(session_.WhyResultsCannotBeKept().value_or(
            probe ? "Sesja próbna nie została rozpoczęta." : "Trening nie został rozpoczęty.")));
    } else if (result == HostSession::kProbeNotStarted) {
        results_->setText(Utf8("Sesja próbna nie została rozpoczęta: pacjent " +
                               Quoted(session_.PatientName()) +
                               " nie ma zadań ćwiczonych ani kontrolnych z treści modułu. Wyznacz je "
                               "przyciskiem „Zestawy zadań…”."));
    }
    ShowToldInTraining();
}

// True when the training or probe may start. It asks only if the stored settings are newer than
// those on the screen, and true comes back after the chosen ones have been put to use.
bool HostWindow::ChooseNewerSettings() {
    if (!session_.StoredSettingsNewer()) {
        return true;
    }
    // Adds a sentence on the starting level, or nothing when the session names no levels.
    const auto startsFrom = [](const std::string& levels) {
        return levels.empty() ? QString() : " Trening zacznie się od: " + Utf8(levels) + ".";
    };
    // The three texts are put in by a single arg call, so a "%2" inside a patient's name would
    // stay as it is and not be taken for a place to fill.
    const QString question =
        QString("Pacjenta „%1” w tym czasie trenowano w innym programie albo zmieniono tam jego ustawienia: "
                "zapisane ustawienia nie są już tymi na ekranie. Których użyć w tym treningu?\n\n"
                "Zapisane: te z tamtego programu (na przykład poziom, do którego pacjent tam doszedł).%2\n"
                "Z ekranu: te, które widać w tym oknie; zastąpią one zapisane.%3")
            .arg(Utf8(session_.PatientName()), startsFrom(session_.StoredLevels()),
                 startsFrom(session_.ShownLevels()));
    switch (AskTherapist(this, question, {"Zapisane", "Z ekranu"})) {
    case 0:
        session_.UseStoredSettings();
        return true;
    case 1:
        session_.KeepShownSettings(); // what it cannot save it tells; the training uses them all the same
        return true;
    // Neither button chosen: no settings are changed and the start is called off.
    default:
        return false;
    }
}

// Receives what the session reports. During a training the message and its tone are queued, so
// that no box comes up over it; Run shows the queue afterwards.
void HostWindow::Told(const std::string& message, Tone tone) {
    if (trainingRuns_) {
        toldInTraining_.emplace_back(message, tone);
    } else {
        TellTherapist(this, Utf8(message), tone);
    }
}

void HostWindow::ShowToldInTraining() {
    // The queue is emptied before the first box opens, and the loop walks its own copy, in the
    // order the messages came.
    for (const auto& [message, tone] : std::exchange(toldInTraining_, {})) {
        TellTherapist(this, Utf8(message), tone);
    }
}

// Decides between a centred window of the preferred size and a maximised one. On 1920 by 1080 at
// the origin the window's corner lands at 340, 180; on 1366 by 768 the height is below 800, so it
// is maximised. On 1280 by 840 the window just fits, but with unknown panels 840 - 48 = 792 is too
// little.
WindowPlacement PlaceOnScreen(QRect available, bool panelsUnknown) {
    if (panelsUnknown) {
        available.setBottom(available.bottom() - kUnknownPanelHeight);
    }
    const QSize needed(kPreferredWidth + kFrameWidth, kPreferredHeight + kFrameHeight + kTaskBarHeight);
    if (available.width() < needed.width() || available.height() < needed.height()) {
        return {true, available};
    }
    QRect window(QPoint(0, 0), QSize(kPreferredWidth, kPreferredHeight));
    window.moveCenter(available.center());
    return {false, window};
}

void HostWindow::ShowOnScreen() {
    // Matched by its beginning, as Qt's Wayland platform names can carry a suffix, such as
    // "wayland-egl".
    const bool panelsUnknown = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    const WindowPlacement placement = PlaceOnScreen(screen()->availableGeometry(), panelsUnknown);
    if (placement.maximised) {
        showMaximized();
    } else {
        setGeometry(placement.geometry);
        show();
    }
}

// Saves the settings as the window closes. An error in saving is shown by Guarded and does not
// keep the window open: the event is accepted and onClosed, if set, is still called.
void HostWindow::closeEvent(QCloseEvent* event) {
    Guarded([this] { session_.SaveSettings(); });
    event->accept();
    if (onClosed) {
        onClosed();
    }
}

// The window has to be shown for its layout to be worked out before the picture is taken. It is
// hidden afterwards, not closed, so closeEvent does not run and no settings are saved by it.
bool GrabHostWindow(HostSession& session, const std::filesystem::path& file) {
    HostWindow window(session);
    // On a screen smaller than the preferred size the picture gets smaller too.
    window.resize(window.size().boundedTo(window.screen()->availableGeometry().size()));
    window.show();
    QApplication::processEvents(); // the layout's requests, so that the panel's area knows its room
    const bool written = window.grab().save(QString::fromStdString(file.string()), "PNG");
    window.hide();
    return written;
}

// Picks the patient given in the options, else the first in Polish order, and then applies the
// settings from the options, so that they come on top of the selection. Settings that are refused
// end the run before the window has been shown.
int RunHostWindow(HostSession& session, const HostOptions& options) {
    HostWindow window(session);
    if (options.patient) {
        window.ShowPatient(*options.patient);
    } else if (std::vector<std::string> names = session.PatientNames(); !names.empty()) {
        SortPolish(names);
        window.ShowPatient(names.front());
    }
    if (!session.ApplySettings(options.settings)) {
        return kExitBadOptions;
    }
    // Closing the window is what makes Application->Run below return.
    window.onClosed = [] { Application->Terminate(); };
    window.ShowOnScreen();
    // Asked after ShowOnScreen, so that the dialog opens over a visible window. Cancelling it
    // leaves the window open with no patient and the training buttons disabled.
    if (session.PatientName().empty()) {
        window.AskNewPatient(); // the first start: nobody to choose yet
    }
    Application->Run();
    return kExitDone;
}
