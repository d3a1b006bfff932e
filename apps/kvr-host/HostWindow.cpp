#include "HostWindow.h"

#include "HistoryView.h"
#include "HostRun.h"
#include "HostSession.h"
#include "ResultsText.h"

#include "platform/ExtCtrls.h"
#include "platform/NativeWidget.h"
#include "platform/StdCtrls.h"

#include <QInputDialog>

namespace {

constexpr int kMargin = 8;
constexpr int kPanelWidth = 608;
constexpr int kPanelHeight = 434;
constexpr int kClientWidth = 1240;
constexpr int kClientHeight = 720;

template <typename Control> Control* Place(TForm* form, int left, int top, int width, int height) {
    auto* control = new Control(form);
    control->SetParent(form);
    control->SetBounds(left, top, width, height);
    return control;
}

} // namespace

THostWindow::THostWindow(TComponent* owner, HostSession& session) : TForm(owner), session_(session) {
    SetName("HostWindow");
    SetCaption(AnsiString::FromUtf8(session.Title() + " — Kelvorium"));
    SetClientWidth(kClientWidth);
    SetClientHeight(kClientHeight);
    SetPosition(poScreenCenter);
    Font()->SetName("Arial");
    Font()->SetSize(10);

    auto* patientLabel = Place<TLabel>(this, kMargin, 14, 60, 20);
    patientLabel->SetCaption("Pacjent:");
    CBPacjent = Place<TComboBox>(this, 70, 10, 300, 24);
    CBPacjent->SetName("CBPacjent");
    CBPacjent->SetStyle(csDropDownList);
    CBPacjent->OnChange = [this](TComponent*) { ChoosePatient(CBPacjent->Text().ToUtf8()); };
    BNowyPacjent = Place<TButton>(this, 380, 8, 150, 28);
    BNowyPacjent->SetName("BNowyPacjent");
    BNowyPacjent->SetCaption("Nowy pacjent…"_a);
    BNowyPacjent->OnClick = [this](TComponent*) { AskNewPatient(); };

    TPanel* settings = session.Panel().panel;
    panelHome_ = settings->Parent();
    settings->SetParent(this);
    settings->SetBounds(kMargin, 44, kPanelWidth, kPanelHeight);

    BTrening = Place<TButton>(this, kMargin, 44 + kPanelHeight + kMargin, 220, 36);
    BTrening->SetName("BTrening");
    BTrening->SetCaption("Rozpocznij trening");
    BTrening->OnClick = [this](TComponent*) { StartTraining(); };
    LWynik = Place<TLabel>(this, kMargin, 44 + kPanelHeight + 52, kPanelWidth, 100);
    LWynik->SetName("LWynik");
    LWynik->SetCaption("Ten pacjent nie ma jeszcze treningów.");

    const int historyLeft = 2 * kMargin + kPanelWidth;
    PHistoria = Place<TPanel>(this, historyLeft, 10, kClientWidth - historyLeft - kMargin,
                              kClientHeight - 10 - kMargin);
    PHistoria->SetName("PHistoria");
    PHistoria->SetBevelOuter(bvNone);
    history_ = new HistoryView(kvr::NativeWidget(*PHistoria));
    FillPatients();
}

// The settings panel belongs to the module's settings window: it goes back
// there before this window's widgets are destroyed.
THostWindow::~THostWindow() {
    delete history_;
    session_.Panel().panel->SetParent(panelHome_);
}

void THostWindow::FillPatients() {
    TStrings* items = CBPacjent->Items();
    items->Clear();
    for (const std::string& name : session_.PatientNames()) {
        items->Add(AnsiString::FromUtf8(name));
    }
    CBPacjent->SetItemIndex(items->IndexOf(AnsiString::FromUtf8(session_.PatientName())));
    BTrening->SetEnabled(!session_.PatientName().empty());
}

void THostWindow::ChoosePatient(const std::string& name) {
    if (name.empty()) {
        return;
    }
    session_.SelectPatient(name);
    Refresh();
}

void THostWindow::Refresh() {
    FillPatients();
    ShowHistory();
}

void THostWindow::AskNewPatient() {
    QInputDialog dialog(kvr::NativeWidget(*this));
    dialog.setWindowTitle("Nowy pacjent");
    dialog.setLabelText("Imię i nazwisko pacjenta:");
    dialog.setOkButtonText("OK");
    dialog.setCancelButtonText("Anuluj");
    if (dialog.exec() == QDialog::Accepted && !dialog.textValue().trimmed().isEmpty()) {
        ChoosePatient(dialog.textValue().trimmed().toStdString());
    }
}

void THostWindow::ShowHistory() {
    const std::vector<TrainingRow> rows = session_.History();
    history_->Show(rows);
    LWynik->SetCaption(rows.empty() ? AnsiString("Ten pacjent nie ma jeszcze treningów."_a)
                                    : ResultsInWords(rows.back()));
}

void THostWindow::StartTraining() {
    session_.RunTraining();
    ShowHistory();
}

bool GrabHostWindow(HostSession& session, const std::filesystem::path& file) {
    THostWindow window(nullptr, session);
    window.Refresh();
    window.Show();
    const bool written = kvr::GrabToPng(window, file);
    window.Hide();
    return written;
}

int RunHostWindow(HostSession& session, const HostOptions& options) {
    THostWindow window(nullptr, session);
    if (options.patient) {
        window.ChoosePatient(*options.patient);
    } else if (!session.PatientNames().empty()) {
        window.ChoosePatient(session.PatientNames().front());
    }
    if (!session.ApplySettings(options.settings)) {
        return kExitBadOptions;
    }
    Application->SetMainForm(&window);
    window.Show();
    if (session.PatientName().empty()) {
        window.AskNewPatient(); // the first start: nobody to choose yet
    }
    Application->Run();
    return kExitDone;
}
