#include "settings/BasePanelCont.h"

#include "platform/core/NumberCheck.h"

#include "platform/core/SysUtils.h"

#include <algorithm>

namespace {

constexpr int checkBoxHeight = 17;
constexpr int editHeight = 21;
constexpr int upDownWidth = 17;
constexpr int upDownHeight = 24;
constexpr int comboWidth = 80;
constexpr int comboHeight = 24;
constexpr int buttonWidth = 80;
constexpr int buttonHeight = 25;
constexpr int buttonGap = 8;
constexpr int thresholdGap = 15;

void SetHints(std::initializer_list<TControl*> controls, const AnsiString& hint) {
    for (TControl* control : controls) {
        control->SetHint(hint);
        control->SetShowHint(true);
    }
}

} // namespace

// One row of the basic page: a check box or a label, an edit and its up-down.
struct CBasePanelCont::Row {
    TCheckBox** check;
    TLabel** label;
    TEdit** edit;
    TUpDown** upDown;
    const char* name;
    const char* caption;
    bool optional;
    bool ticked;
    int min;
    int max;
    int position;
    bool validated;
    const char* hint;
};

CBasePanelCont::CBasePanelCont(TComponent* owner, const PanelFlags& flags)
    : TForm(owner), withExtraPresentations(flags.withExtraPresentations), withMinTasks(flags.withMinTasks),
      levelOptional(flags.levelOptional), trainingTimeOptional(flags.trainingTimeOptional),
      responseTimeOptional(flags.responseTimeOptional), correctionsOptional(flags.correctionsOptional),
      extraPresentationsOptional(flags.extraPresentationsOptional) {}

void CBasePanelCont::BuildCommonPages(TPanel* panel) {
    panel->SetColor(panelColour);
    panel->SetBevelOuter(bvNone);
    panel->Font()->SetName("Arial");
    panel->Font()->SetSize(MeasureFontFitSize(panel));
    BuildBasicPage(panel, this, pageColour);
    BuildThresholdPage(panel, this, pageColour);
    BuildFeedbackPage(panel, this, pageColour);
    BuildErrorInfoPage(panel, this, pageColour);
    BuildDevicePage(panel, this, pageColour);
    AddDialogButtons(panel, this);
}

// Finds the largest Arial size at which the widest caption of the basic
// page fits its 200 pixels (the combo boxes' font); the panel itself gets a
// smaller font on dense displays.
int CBasePanelCont::MeasureFontFitSize(TPanel* panel) {
    auto* probe = Place<TPanel>(nullptr, panel, 0, 0, 200, 20);
    probe->SetVisible(false);
    auto* label = new TLabel(probe);
    label->SetName("LTestCzcionki");
    label->SetParent(probe);
    label->Font()->SetName("Arial");
    label->Font()->SetSize(10);
    label->SetCaption("Panel ustawień podstawowych mod."_a);
    int size = 10;
    while (label->Width() > probe->Width() && size > 0) {
        label->Font()->SetSize(--size);
    }
    fontFitSize = size;
    delete probe;
    return Screen->PixelsPerInch() > 96 ? 7 : 9;
}

CBasePanelCont::Page CBasePanelCont::AddPage(TPanel* panel, TComponent* owner, TColor colour,
                                             const AnsiString& title, int left, int top, int width,
                                             int height) {
    auto* page = Place<TPanel>(owner, panel, left, top, width, height);
    page->SetBevelOuter(bvNone);
    page->SetParentColor(true);
    TShape* shape = AddShape(page, owner, colour, 0, 0, width, height);
    auto* caption = new TLabel(owner);
    caption->SetParent(page);
    caption->SetTransparent(true);
    caption->Font()->SetStyle(fsUnderline);
    caption->SetCaption(title);
    caption->SetBounds((width - caption->Width()) / 2, 2, caption->Width(), caption->Height());
    return Page{page, shape, caption};
}

TShape* CBasePanelCont::AddShape(TPanel* page, TComponent* owner, TColor colour, int left, int top, int width,
                                 int height) {
    auto* shape = Place<TShape>(owner, page, left, top, width, height);
    shape->Brush()->SetColor(colour);
    shape->Pen()->SetColor(colour);
    shape->SendToBack();
    return shape;
}

TLabel* CBasePanelCont::AddLabel(TWinControl* page, TComponent* owner, TColor colour,
                                 const AnsiString& caption, int left, int top) {
    auto* label = new TLabel(owner);
    label->SetParent(page);
    label->SetColor(colour);
    label->SetCaption(caption);
    label->SetBounds(left, top, label->Width(), label->Height());
    return label;
}

TCheckBox* CBasePanelCont::AddCheckBox(TWinControl* page, TComponent* owner, TColor colour,
                                       const AnsiString& name, const AnsiString& caption, int left, int top,
                                       int width, bool checked) {
    auto* check = Place<TCheckBox>(owner, page, left, top, width, checkBoxHeight);
    check->SetName(name);
    check->SetColor(colour);
    check->SetCaption(caption);
    check->SetChecked(checked);
    return check;
}

TRadioButton* CBasePanelCont::AddRadioButton(TWinControl* page, TComponent* owner, TColor colour,
                                             const AnsiString& name, const AnsiString& caption, int left,
                                             int top, int width) {
    auto* radio = Place<TRadioButton>(owner, page, left, top, width, checkBoxHeight);
    radio->SetName(name);
    radio->SetColor(colour);
    radio->SetCaption(caption);
    return radio;
}

TEdit* CBasePanelCont::AddEdit(TWinControl* page, TComponent* owner, const AnsiString& name, int left,
                               int top, int width) {
    auto* edit = Place<TEdit>(owner, page, left, top, width, editHeight);
    edit->SetName(name);
    edit->SetColor(clInfoBk);
    edit->SetCtl3D(false);
    return edit;
}

TUpDown* CBasePanelCont::AddUpDown(TWinControl* page, TComponent* owner, const AnsiString& name, TEdit* edit,
                                   int min, int max, int position) {
    auto* upDown =
        Place<TUpDown>(owner, page, edit->Left() + edit->Width(),
                       edit->Top() + (edit->Height() - upDownHeight) / 2, upDownWidth, upDownHeight);
    upDown->SetName(name);
    upDown->SetMin(min);
    upDown->SetMax(max);
    upDown->SetAssociate(edit);
    upDown->SetPosition(position);
    return upDown;
}

TComboBox* CBasePanelCont::AddComboBox(TWinControl* page, TComponent* owner, const AnsiString& name, int left,
                                       int top, int width, int height,
                                       std::initializer_list<const char*> items, int selected) {
    auto* combo = Place<TComboBox>(owner, page, left, top, width, height);
    combo->SetName(name);
    combo->SetStyle(csDropDownList);
    combo->SetColor(clInfoBk);
    for (const char* item : items) {
        combo->Items()->Add(AnsiString::FromUtf8(item));
    }
    combo->SetItemIndex(selected);
    return combo;
}

void CBasePanelCont::EnableAll(std::initializer_list<TControl*> controls, bool enabled) {
    for (TControl* control : controls) {
        control->SetEnabled(enabled);
    }
}

void CBasePanelCont::AttachValidation(TEdit* edit, TUpDown* upDown, std::function<void(int)> onValid) {
    edit->OnEnter = [this, edit](TComponent*) { savedText = edit->Text().Trim(); };
    edit->OnExit = [this, edit, upDown, onValid = std::move(onValid)](TComponent*) {
        const AnsiString text = edit->Text().Trim();
        edit->SetText(text);
        const NumberCheck check = CheckNumberText(text, upDown->Min(), upDown->Max());
        if (check != NumberCheck::Valid) {
            ReportNumberCheck(check, text, upDown->Min(), upDown->Max());
            edit->SetText(savedText);
            // The other threshold's arrows may have moved it since this edit
            // was entered; the restored value then takes the rule as a typed one.
            if (onValid && !ThresholdsApart()) {
                onValid(upDown->Position());
            }
        } else if (onValid) {
            onValid(StrToInt(text));
        }
    };
}

void CBasePanelCont::BuildRow(TPanel* page, TComponent* owner, TColor colour, int number, const Row& row) {
    const int width = page->Width();
    const int top = number * RowUnit(page) + 5;
    const AnsiString caption = AnsiString::FromUtf8(row.caption);
    const AnsiString name(row.name);
    *row.check =
        AddCheckBox(page, owner, colour, "Ck" + name, caption, width / 12, top, width * 4 / 6, row.ticked);
    *row.label = AddLabel(page, owner, colour, caption, width / 12, top);
    (*row.label)->SetName("L" + name);
    (*row.check)->SetVisible(row.optional);
    (*row.label)->SetVisible(!row.optional);
    *row.edit = AddEdit(page, owner, "E" + name, width - 47, top + (checkBoxHeight - editHeight) / 2, 25);
    *row.upDown = AddUpDown(page, owner, "UD" + name, *row.edit, row.min, row.max, row.position);
    (*row.upDown)->SetLeft(width - 22);
    SetHints({*row.check, *row.edit, *row.upDown}, AnsiString::FromUtf8(row.hint));
    TEdit* edit = *row.edit;
    TUpDown* upDown = *row.upDown;
    TCheckBox* check = *row.check;
    check->OnClick = [edit, upDown, check](TComponent*) { EnableAll({edit, upDown}, check->Checked()); };
    EnableAll({edit, upDown}, check->Checked());
    if (row.validated) {
        AttachValidation(edit, upDown);
    } else {
        edit->SetReadOnly(true);
    }
}

int CBasePanelCont::RowCount() const {
    return 5 + (withExtraPresentations ? 1 : 0) + (withMinTasks ? 1 : 0) + (withInfoChoice ? 1 : 0);
}

void CBasePanelCont::BuildBasicPage(TPanel* panel, TComponent* owner, TColor colour) {
    constexpr int width = 200;
    // (rows + 1.1) * 25, in whole pixels.
    const int height = (RowCount() * 250 + 275) / 10;
    TPanel* page = AddPage(panel, owner, colour, "Ustawienia podstawowe", 15, 15, width, height).panel;
    PUstawieniaPodstawowe = page;
    page->SetHint("Ustawienia podstawowe.");
    page->SetShowHint(true);
    AddShape(page, owner, colour, 0, 0, width, 70);
    AddShape(page, owner, colour, 0, height - 70, width, 70);
    AddShape(page, owner, colour, 1, height / 5, width - 2, height * 3 / 4);

    const Row rows[] = {
        {&CkPoziom, &LPoziom, &EPoziom, &UDPoziom, "Poziom", "Poziom trudności", levelOptional, true, 1, 100,
         1, true, "Początkowy poziom trudności."},
        {&CkCzasTreningu, &LCzasTreningu, &ECzasTreningu, &UDCzasTreningu, "CzasTreningu",
         "Czas treningu [min]", trainingTimeOptional, true, 5, 60, 30, true,
         "Ilość czasu przeznaczonego na trening."},
        {&CkCzasReakcji, &LCzasReakcji, &ECzasReakcji, &UDCzasReakcji, "CzasReakcji", "Czas reakcji [min]",
         responseTimeOptional, false, 1, 5, 3, true,
         "Maksymalna ilość czasu przeznaczona\nna rozwiązanie pojedyńczego zadania."},
        {&CkLiczbaPoprawek, &LLiczbaPoprawek, &ELiczbaPoprawek, &UDLiczbaPoprawek, "LiczbaPoprawek",
         "Liczba poprawień", correctionsOptional, true, 1, 3, 2, true,
         "Maksymalna liczba dopuszczalnych poprawek\ndla pojedyńczego zadania."},
    };
    int number = 1;
    for (const Row& row : rows) {
        BuildRow(page, owner, colour, number++, row);
    }
    if (withMinTasks) {
        BuildMinTasksRow(page, owner, colour, number++);
    }
    if (withExtraPresentations) {
        BuildRow(
            page, owner, colour, number++,
            Row{&CkLiczbaPowtPrez, &LLiczbaPowtPrez, &ELiczbaPowtPrez, &UDLiczbaPowtPrez, "LiczbaPowtPrez",
                "Dod. prez. słuch.", extraPresentationsOptional, true, 0, 4, 2, false,
                "Maksymalna liczba dostępnych\nodtworzeń prezentacji dźwiękowej\ndla pojedyńczego zadania."});
    }
    BuildChoiceRows(page, owner, colour);
}

void CBasePanelCont::BuildMinTasksRow(TPanel* page, TComponent* owner, TColor colour, int number) {
    const int width = page->Width();
    const int top = number * RowUnit(page) + 5;
    LMinLiczbaZadan = AddLabel(page, owner, colour, "Min. liczba zadań"_a, width / 12, top);
    LMinLiczbaZadan->SetAutoSize(false);
    LMinLiczbaZadan->SetWidth(width * 4 / 5);
    EMinLiczbaZadan =
        AddEdit(page, owner, "EMinLiczbaZadan", width - 47, top + (checkBoxHeight - editHeight) / 2, 25);
    UDMinLiczbaZadan = AddUpDown(page, owner, "UDMinLiczbaZadan", EMinLiczbaZadan, 1, 100, 1);
    UDMinLiczbaZadan->SetLeft(width - 22);
    SetHints({LMinLiczbaZadan, EMinLiczbaZadan, UDMinLiczbaZadan},
             "Minimalna liczba wykonanych zadań\npotrzebnych do kwalifikacji poziomu."_a);
    AttachValidation(EMinLiczbaZadan, UDMinLiczbaZadan);
}

void CBasePanelCont::BuildChoiceRows(TPanel* page, TComponent* owner, TColor colour) {
    const int left = page->Width() / 12;
    const int unit = RowUnit(page);
    const int rowsAbove = withExtraPresentations ? 6 : 5;
    if (withInfoChoice) {
        LInformacja = AddLabel(page, owner, colour, "Informacja", left, rowsAbove * unit + 6);
        LInformacja->SetAutoSize(false);
        LInformacja->SetWidth(page->Width() * 4 / 5);
        CBInfoPanel = AddComboBox(page, owner, "CBInfoPanel", left + 100,
                                  LInformacja->Top() + (LInformacja->Height() - comboHeight) / 2, comboWidth,
                                  comboHeight, {"brak", "poziom", "wszystko"}, 1);
        SetHints({LInformacja, CBInfoPanel}, "Informacja wyswietlana na pasku\nkontrolnym cwiczenia.");
    }
    LSzybkosc = AddLabel(page, owner, colour, "Tempo zadania", left, (rowsAbove + 1) * unit + 6);
    LSzybkosc->SetName("LSzybkosc");
    CBSzybkosc = AddComboBox(page, owner, "CBSzybkosc", left + 100, (rowsAbove + 1) * unit + 4, comboWidth,
                             comboHeight, {"wolne", "normalne", "szybkie"}, 1);
    SetHints({LSzybkosc, CBSzybkosc}, "Opóźnienia pomiędzy zdarzeniami podczas zadania."_a);
    for (TComboBox* combo : {CBInfoPanel, CBSzybkosc}) {
        if (combo != nullptr) {
            combo->Font()->SetSize(fontFitSize);
        }
    }
}

int CBasePanelCont::RowUnit(const TPanel* page) const {
    // height / (rows + 1.3), cut toward zero.
    return page->Height() * 10 / (RowCount() * 10 + 13);
}

void CBasePanelCont::BuildThresholdPage(TPanel* panel, TComponent* owner, TColor colour) {
    constexpr int width = 185;
    constexpr int height = 120;
    TPanel* page =
        AddPage(panel, owner, colour, "Progi poziomu trudności"_a, 225, panel->Height() - 135, width, height)
            .panel;
    PRegulacjaPoziomuTrudnosci = page;
    page->SetName("PRegulacjaPoziomuTrudnosci");
    page->SetHint("Progi poziomu trudności"_a);
    page->SetShowHint(true);
    auto rowTop = [](int k) { return (height - height / 5 - height / 6) * k / 3 + height / 12; };
    auto addRow = [&](int k, const char* caption, TLabel*& label) {
        label = AddLabel(page, owner, colour, AnsiString::FromUtf8(caption), width / 5, rowTop(k));
        AddLabel(page, owner, colour, "%", width * 4 / 5 + 10, rowTop(k));
    };
    addRow(1, "wyższy", LPoziomWyzszy);
    EPoziomWyzszy = AddEdit(page, owner, "EPoziomWyzszy", width * 3 / 5, rowTop(1), 25);
    UDPoziomWyzszy = AddUpDown(page, owner, "UDPoziomWyzszy", EPoziomWyzszy, 15, 100, 80);
    SetHints({LPoziomWyzszy, UDPoziomWyzszy, EPoziomWyzszy},
             "Procent poprawnych odpowiedzi koniecznych\ndo klasyfikacji na poziom wyższy."_a);
    addRow(2, "niższy", LPoziomNizszy);
    EPoziomNizszy = AddEdit(page, owner, "EPoziomNizszy", width * 3 / 5, rowTop(2), 25);
    UDPoziomNizszy = AddUpDown(page, owner, "UDPoziomNizszy", EPoziomNizszy, 0, 85, 60);
    SetHints({LPoziomNizszy, UDPoziomNizszy, EPoziomNizszy},
             "Procent poprawnych odpowiedzi, poniżej którego\nnastępuje klasyfikacja na poziom niższy."_a);
    addRow(3, "aktualny", LPoziomAktualny);
    EPoziomAktualny = AddEdit(page, owner, "EPoziomAktualny", width * 3 / 5, rowTop(3), 42);
    EPoziomAktualny->SetReadOnly(true);
    EPoziomAktualny->SetText(EPoziomNizszy->Text() + "-" + EPoziomWyzszy->Text());

    UDPoziomWyzszy->OnClick = [this](TComponent*, TUDBtnType) { UpperThresholdMoved(); };
    UDPoziomNizszy->OnClick = [this](TComponent*, TUDBtnType) { LowerThresholdMoved(); };
    AttachValidation(EPoziomWyzszy, UDPoziomWyzszy, [this](int upper) {
        if (upper < UDPoziomNizszy->Position() + thresholdGap) {
            EPoziomNizszy->SetText(IntToStr(upper - thresholdGap));
        }
        LowerThresholdMoved();
    });
    AttachValidation(EPoziomNizszy, UDPoziomNizszy, [this](int lower) {
        if (lower > UDPoziomWyzszy->Position() - thresholdGap) {
            EPoziomWyzszy->SetText(IntToStr(lower + thresholdGap));
        }
        UpperThresholdMoved();
    });
}

void CBasePanelCont::UpperThresholdMoved() {
    UDPoziomNizszy->SetPosition(
        std::min(UDPoziomNizszy->Position(), UDPoziomWyzszy->Position() - thresholdGap));
    UDPoziomWyzszy->SetPosition(UDPoziomWyzszy->Position());
    ShowThresholdBand();
}

void CBasePanelCont::LowerThresholdMoved() {
    UDPoziomWyzszy->SetPosition(
        std::max(UDPoziomWyzszy->Position(), UDPoziomNizszy->Position() + thresholdGap));
    UDPoziomNizszy->SetPosition(UDPoziomNizszy->Position());
    ShowThresholdBand();
}

bool CBasePanelCont::ThresholdsApart() const {
    return UDPoziomWyzszy->Position() - UDPoziomNizszy->Position() >= thresholdGap;
}

void CBasePanelCont::ShowThresholdBand() {
    EPoziomAktualny->SetText(IntToStr(UDPoziomNizszy->Position() + 1) + "-" +
                             IntToStr(UDPoziomWyzszy->Position() - 1));
}

void CBasePanelCont::BuildFeedbackPage(TPanel* panel, TComponent* owner, TColor colour) {
    constexpr int width = 175;
    constexpr int height = 86;
    TPanel* page = AddPage(panel, owner, colour, "Inf. zwrotna o wykonaniu", 420, 15, width, height).panel;
    PInformacjaZwrotna = page;
    CkInformacjaWzrokowa = AddCheckBox(page, owner, colour, "CkInformacjaWzrokowa", "wzrokowa", width / 8,
                                       height * 6 / 20, width * 4 / 5, true);
    CkInformacjaSluchowa = AddCheckBox(page, owner, colour, "CkInformacjaSluchowa", "słuchowa"_a, width / 8,
                                       height * 10 / 20, width * 4 / 5, false);
    CkInformacjaZmianyPoziomu =
        AddCheckBox(page, owner, colour, "CkInformacjaZmianyPoziomu", "zmiana poziomu", width / 8,
                    height * 14 / 20, width * 4 / 5, false);
}

void CBasePanelCont::BuildErrorInfoPage(TPanel* panel, TComponent* owner, TColor colour) {
    constexpr int width = 175;
    constexpr int height = 62;
    TPanel* page = AddPage(panel, owner, colour, "Informacja o błędzie"_a, 420, 108, width, height).panel;
    PInformacjaOBledzie = page;
    RBDetekcja = AddRadioButton(page, owner, colour, "RBDetekcja", "detekcja", width / 8, height * 7 / 20,
                                width * 4 / 5);
    RBAnaliza = AddRadioButton(page, owner, colour, "RBAnaliza", "analiza", width / 8, height * 13 / 20,
                               width * 4 / 5);
    RBDetekcja->SetChecked(true);
}

void CBasePanelCont::BuildDevicePage(TPanel* panel, TComponent* owner, TColor colour) {
    constexpr int width = 175;
    constexpr int height = 120;
    TPanel* page =
        AddPage(panel, owner, colour, "Urządzenia peryferyjne"_a, 420, panel->Height() - 135, width, height)
            .panel;
    PUrzadzenia = page;
    auto add = [&](const char* name, const char* caption, int twelfths, bool checked) {
        TCheckBox* box = AddCheckBox(page, owner, colour, name, AnsiString::FromUtf8(caption), width / 8,
                                     height * twelfths / 12, width * 4 / 5, checked);
        box->OnClick = [this](TComponent* sender) { DeviceClick(sender); };
        return box;
    };
    CkKlawiatura = add("CkKlawiatura", "klawiatura", 3, true);
    CkPanel = add("CkPanel", "panel", 5, false);
    CkMysz = add("CkMysz", "mysz", 7, true);
    CkEkran = add("CkEkran", "ekran dotykowy", 9, false);
}

void CBasePanelCont::DeviceClick(TComponent* sender) {
    const TCheckBox* devices[] = {CkKlawiatura, CkPanel, CkMysz, CkEkran};
    if (std::none_of(std::begin(devices), std::end(devices),
                     [](const TCheckBox* box) { return box->Checked(); })) {
        static_cast<TCheckBox*>(sender)->SetChecked(true);
    }
}

void CBasePanelCont::AddDialogButtons(TPanel* panel, TForm* form) {
    form->SetAutoSize(false);
    form->SetBorderStyle(bsDialog);
    form->SetPosition(poScreenCenter);
    form->SetBorderWidth(8);
    form->SetColor(clBtnFace);
    auto addButton = [&](const char* name, const char* caption, int left, TModalResult result) {
        auto* button = Place<TButton>(form, form, left, panel->Top() + panel->Height() + buttonGap,
                                      buttonWidth, buttonHeight);
        button->SetName(name);
        button->SetParentFont(false);
        button->Font()->SetName("MS Sans Serif");
        button->Font()->SetSize(8);
        button->SetCaption(caption);
        button->SetModalResult(result);
        return button;
    };
    const int right = panel->Left() + panel->Width();
    BZastosuj = addButton("BZastosuj", "&Zastosuj", right - buttonWidth, mrOk);
    BZastosuj->SetDefault(true);
    BAnuluj = addButton("BAnuluj", "&Anuluj", right - 2 * buttonWidth - buttonGap, mrCancel);
    BAnuluj->SetCancel(true);
    form->SetAutoSize(true);
    panel->SetBevelInner(bvLowered);
    panel->SetBevelOuter(bvNone);
}

void CBasePanelCont::PrefixControlNames(TWinControl* container, const AnsiString& prefix) {
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl* control = container->Controls(i);
        if (control->Name().IsEmpty()) {
            control->SetName(IntToStr(nameCounter++));
        }
        control->SetName(prefix + control->Name());
        if (dynamic_cast<TPanel*>(control) != nullptr || dynamic_cast<TGroupBox*>(control) != nullptr) {
            PrefixControlNames(static_cast<TWinControl*>(control), prefix);
        }
    }
}
