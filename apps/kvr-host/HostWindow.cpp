#include "HostWindow.h"

#include "HistoryView.h"
#include "HostRun.h"
#include "HostSession.h"
#include "ModulePanelFrame.h"
#include "PatientChooser.h"
#include "ResultsText.h"

#include "platform/Forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kMargin = 8;
constexpr int kPreferredWidth = 1240;
constexpr int kPreferredHeight = 720;
// What a window's frame and title bar take, about, beyond its client area.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 40;

const char* const kNoPatient = "Wybierz pacjenta z listy albo dodaj nowego przyciskiem „Nowy pacjent…”.";
const char* const kNoTraining = "Ten pacjent nie ma jeszcze treningów.";

// An action of a button: what it raises is shown as the application shows
// exceptions, not passed through Qt's event loop.
template <typename Action> void Guarded(Action action) {
    try {
        action();
    } catch (...) {
        Application->HandleException();
    }
}

} // namespace

HostWindow::HostWindow(HostSession& session) : session_(session) {
    setObjectName("HostWindow");
    setWindowTitle(QString::fromStdString(session.Title()) + " — Kelvorium");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    chooser_ = new PatientChooser(this);
    chooser_->onChosen = [this](const std::string& name) { Guarded([&] { ShowPatient(name); }); };
    chooser_->onNewPatient = [this] { Guarded([this] { AskNewPatient(); }); };
    history_ = new HistoryView(this);
    auto* columns = new QHBoxLayout();
    columns->addWidget(MakeTrainingColumn(), 0);
    columns->addWidget(history_, 1);
    layout->addWidget(chooser_);
    layout->addLayout(columns, 1);
    resize(kPreferredWidth, kPreferredHeight);
    Refresh();
}

QWidget* HostWindow::MakeTrainingColumn() {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    panelArea_ = new ModulePanelFrame(*session_.Panel().panel, column);
    training_ = new QPushButton("Rozpocznij trening", column);
    training_->setObjectName("BTrening");
    training_->setMinimumHeight(36);
    QObject::connect(training_, &QPushButton::clicked, this,
                     [this] { Guarded([this] { StartTraining(); }); });
    results_ = new QLabel(column);
    results_->setObjectName("LWynik");
    results_->setWordWrap(true);
    results_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    results_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* start = new QHBoxLayout();
    start->addWidget(training_);
    start->addStretch(1);
    layout->addWidget(panelArea_, 1);
    layout->addLayout(start);
    layout->addWidget(results_);
    layout->addStretch(0);
    return column;
}

void HostWindow::ShowPatient(const std::string& name) {
    if (!name.empty()) {
        session_.SelectPatient(name);
    }
    Refresh();
}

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

void HostWindow::Refresh() {
    chooser_->Fill(session_.PatientNames(), session_.PatientName());
    training_->setEnabled(!session_.PatientName().empty());
    ShowHistory();
}

void HostWindow::ShowHistory() {
    const std::vector<TrainingRow> rows = session_.History();
    history_->Show(rows, session_.PatientName());
    results_->setText(session_.PatientName().empty() ? kNoPatient
                      : rows.empty()                 ? kNoTraining
                                                     : ResultsInWords(rows.back()));
}

void HostWindow::StartTraining() {
    session_.RunTraining();
    ShowHistory();
}

void HostWindow::ShowOnScreen() {
    const QSize room = screen()->availableGeometry().size() - QSize(kFrameWidth, kFrameHeight);
    if (room.width() < kPreferredWidth || room.height() < kPreferredHeight) {
        showMaximized();
    } else {
        show();
    }
}

void HostWindow::closeEvent(QCloseEvent* event) {
    Guarded([this] { session_.SaveSettings(); });
    event->accept();
    if (onClosed) {
        onClosed();
    }
}

bool GrabHostWindow(HostSession& session, const std::filesystem::path& file) {
    HostWindow window(session);
    window.resize(window.size().boundedTo(window.screen()->availableGeometry().size()));
    window.show();
    QApplication::processEvents(); // the layout's requests, so that the panel's area knows its room
    const bool written = window.grab().save(QString::fromStdString(file.string()), "PNG");
    window.hide();
    return written;
}

int RunHostWindow(HostSession& session, const HostOptions& options) {
    HostWindow window(session);
    if (options.patient) {
        window.ShowPatient(*options.patient);
    } else if (!session.PatientNames().empty()) {
        std::vector<std::string> names = session.PatientNames();
        SortPolish(names);
        window.ShowPatient(names.front());
    }
    if (!session.ApplySettings(options.settings)) {
        return kExitBadOptions;
    }
    window.onClosed = [] { Application->Terminate(); };
    window.ShowOnScreen();
    if (session.PatientName().empty()) {
        window.AskNewPatient(); // the first start: nobody to choose yet
    }
    Application->Run();
    return kExitDone;
}
