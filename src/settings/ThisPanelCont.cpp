#include "settings/ThisPanelCont.h"

#include "platform/core/NumberCheck.h"
#include "settings/CategoryList.h"

#include "platform/core/SysUtils.h"

namespace {

constexpr int repeatDelayMin = 5;
constexpr int repeatDelayMax = 30;
constexpr const char* repeatDelayFallback = "10";
constexpr int fewElements = 4;
constexpr int manyElements = 6;
// Level of the "words in context" and "words" sets.
constexpr int contextWordsLevel = 13;
constexpr int mixedWordsLevel = 27;

constexpr const char* categoryNames[fullCategoryCount] = {
    "Ludzie", "Owoce i warzywa", "Jedzenie", "Dom", "Klimat", "Rośliny i zwierzęta", "Ubrania", "Transport"};

} // namespace

CThisPanelCont::CThisPanelCont(TComponent* owner, const PanelFlags& flags) : CBasePanelCont(owner, flags) {}

void CThisPanelCont::NamePage(const Page& page, const char* name, TShape*& shape, TLabel*& title) {
    page.panel->SetName(AnsiString("P") + name);
    shape = page.shape;
    shape->SetName(AnsiString("Sh") + name);
    title = page.title;
    title->SetName(AnsiString("LTitle") + name);
}

void CThisPanelCont::BuildHelpsPage(TPanel* panel, TComponent* owner, TColor colour) {
    const Page helps = AddPage(panel, owner, colour, "Pomoce", 15, 299, 200, 120);
    TPanel* page = PPomoce = helps.panel;
    NamePage(helps, "Pomoce", ShPomoce, LTitlePomoce);
    CkPodpis = AddCheckBox(page, owner, colour, "CkPodpis", "Podpisy obrazków"_a, 16, 24, 159, true);
    CkPodpis->SetHint("Wyświetl podpisy pod obrazkami"_a);
    CkPodpis->SetShowHint(true);
    CkTextPrezentacji =
        AddCheckBox(page, owner, colour, "CkTextPrezentacji", "Tekst prez. słuchowej"_a, 16, 45, 151, false);
    CkTextPrezentacji->SetHint("Wyświetl treść\nprezentacji dźwiękowej"_a);
    CkTextPrezentacji->SetShowHint(true);
    CkPonownaPrez =
        AddCheckBox(page, owner, colour, "CkPonownaPrez", "Ponowna prezentacja", 16, 68, 150, true);
    LOpoznienie = AddLabel(page, owner, colour, "Czas opóźnienia [s]"_a, 26, 90);
    LOpoznienie->SetName("LOpoznienie");
    EOpoznienie = AddEdit(page, owner, "EOpoznienie", 152, 89, 20);
    UDOpoznienie = AddUpDown(page, owner, "UDOpoznienie", EOpoznienie, repeatDelayMin, repeatDelayMax, 10);
    UDOpoznienie->SetWidth(16);
    CkPonownaPrez->OnClick = [this](TComponent* sender) { CkPonownaPrezClick(sender); };
    EOpoznienie->OnExit = [this](TComponent*) { CheckRepeatDelay(); };
    CkPonownaPrezClick(CkPonownaPrez);
}

void CThisPanelCont::BuildOptionsPage(TPanel* panel, TComponent* owner, TColor colour) {
    const Page options = AddPage(panel, owner, colour, "Opcje", 225, 15, 187, 274);
    TPanel* page = POpcje = options.panel;
    NamePage(options, "Opcje", ShOpcje, LTitleOpcje);
    LElementy = AddLabel(page, owner, colour, "Liczba elementów"_a, 16, 24);
    LElementy->SetName("LElementy");
    ENoElements = AddEdit(page, owner, "ENoElements", 132, 24, 25);
    ENoElements->SetReadOnly(true);
    UDNoElements =
        AddUpDown(page, owner, "UDNoElements", ENoElements, fewElements, manyElements, fewElements);
    UDNoElements->SetWidth(16);
    UDNoElements->SetIncrement(2);
    ENoElements->OnExit = [this](TComponent* sender) { ENoElementsExit(sender); };
    CkZestawy = AddCheckBox(page, owner, colour, "CkZestawy", "Zestawy", 16, 43, 73, false);

    RBSlowaKontekst =
        AddRadioButton(page, owner, colour, "RBSlowaKontekst", "Słowa w kontekście"_a, 31, 62, 133);
    RBSlowaWymieszane = AddRadioButton(page, owner, colour, "RBSlowaWymieszane", "Słowa"_a, 31, 79, 133);
    RBSlowa = AddRadioButton(page, owner, colour, "RBSlowa", "Słowa z kategorii"_a, 31, 96, 133);
    RBDefinicje = AddRadioButton(page, owner, colour, "RBDefinicje", "Definicje", 31, 113, 113);
    RBZdania = AddRadioButton(page, owner, colour, "RBZdania", "Zdania", 31, 130, 113);
    RBStruktury = AddRadioButton(page, owner, colour, "RBStruktury", "Struktury log. - gram.", 31, 147, 143);
    RBSlowa->SetChecked(true);

    LKategoria = AddLabel(page, owner, colour, "Kategoria tematyczna", 16, 163);
    LKategoria->SetName("LKategoria");
    CBStruktura = AddComboBox(page, owner, "CBStruktura", 16, 182, 145, 21,
                              {"dlugopis", "zegarek", "czekolada", "parasol", "pilka", "ksiazka"}, 0);
    CBKategoria = AddComboBox(page, owner, "CBKategoria", 16, 182, 145, 21, {}, 0);
    RefillCategories(false);
    CkAutoZestawy =
        AddCheckBox(page, owner, colour, "CkAutoZestawy", "Auto. zmiana kategorii", 16, 209, 165, true);
    CkPrawdaFalsz = AddCheckBox(page, owner, colour, "CkPrawdaFalsz", "Prawda-Fałsz"_a, 16, 228, 105, false);
    LPoziomTF = AddLabel(page, owner, colour, "Poziom trudności"_a, 16, 247);
    LPoziomTF->SetName("LPoziomTF");
    EPoziomTF = AddEdit(page, owner, "EPoziomTF", 132, 245, 24);
    UDPoziomTF = AddUpDown(page, owner, "UDPoziomTF", EPoziomTF, 1, 8, 1);
    UDPoziomTF->SetWidth(16);
    // The level of the true/false set is read as a number at every level
    // start: it gets the same validation as the basic page's edits.
    AttachValidation(EPoziomTF, UDPoziomTF);

    CkZestawy->OnClick = [this](TComponent* sender) { CkZestawyClick(sender); };
    CkPrawdaFalsz->OnClick = [this](TComponent* sender) { CkPrawdaFalszClick(sender); };
    for (TRadioButton* button : {RBSlowaKontekst, RBSlowaWymieszane, RBSlowa, RBDefinicje, RBZdania}) {
        button->OnClick = [this](TComponent* sender) { SetButtonClick(sender); };
    }
    RBStruktury->OnClick = [this](TComponent* sender) { RBStrukturyClick(sender); };
}

void CThisPanelCont::SyncLevelMode() {
    const bool byLevel = !CkZestawy->Checked() && !CkPrawdaFalsz->Checked();
    if (CkPoziom->Checked() != byLevel) {
        CkPoziom->SetChecked(byLevel);
    }
}

void CThisPanelCont::EnableElementCount(bool enabled) {
    EnableAll({ENoElements, UDNoElements}, enabled);
}

void CThisPanelCont::ShowStructureList(bool show) {
    if (show) {
        CBStruktura->BringToFront();
    } else {
        CBStruktura->SendToBack();
    }
}

void CThisPanelCont::CkPoziomClick(TComponent*) {
    const bool byLevel = CkPoziom->Checked();
    EnableAll({EPoziom, UDPoziom}, byLevel);
    EnableElementCount(byLevel);
    if (byLevel) {
        if (CkZestawy->Checked()) {
            CkZestawy->SetChecked(false);
            CkZestawy->SetEnabled(true);
        }
        if (CkPrawdaFalsz->Checked()) {
            CkPrawdaFalsz->SetChecked(false);
        }
    }
    SyncLevelMode();
}

void CThisPanelCont::CkZestawyClick(TComponent*) {
    if (CkZestawy->Checked() && CkPrawdaFalsz->Checked()) {
        CkPrawdaFalsz->SetChecked(false);
    }
    SyncLevelMode();
    const bool bySets = CkZestawy->Checked();
    EnableAll({LElementy, LKategoria, ENoElements, UDNoElements, RBSlowaKontekst, RBSlowaWymieszane, RBSlowa,
               RBDefinicje, RBZdania, RBStruktury, CBKategoria, CkAutoZestawy},
              bySets);
    ShowStructureList(false);
    if (!bySets) {
        // Back in the level mode the picture count applies again, as it does
        // when the window is shown in that mode.
        EnableElementCount(CkPoziom->Checked());
        return;
    }
    EnableAll({RBDetekcja, RBAnaliza}, true);
    if (!RBZdania->Checked() && !RBStruktury->Checked()) {
        EnableElementCount(true);
        if (RBSlowaKontekst->Checked()) {
            EPoziom->SetText(IntToStr(contextWordsLevel));
        } else if (RBSlowaWymieszane->Checked()) {
            EPoziom->SetText(IntToStr(mixedWordsLevel));
        }
    } else {
        EnableElementCount(false);
        if (RBStruktury->Checked()) {
            CBKategoria->SetEnabled(false);
            ShowStructureList(true);
        }
    }
}

void CThisPanelCont::CkPrawdaFalszClick(TComponent*) {
    if (CkZestawy->Checked() && CkPrawdaFalsz->Checked()) {
        CkZestawy->SetChecked(false);
    }
    SyncLevelMode();
    const bool trueFalse = CkPrawdaFalsz->Checked();
    EnableAll({LPoziomTF, EPoziomTF, UDPoziomTF}, trueFalse);
    if (trueFalse) {
        RBDetekcja->SetChecked(true);
        RBAnaliza->SetChecked(false);
        EnableAll({RBDetekcja, RBAnaliza}, false);
        EnableElementCount(false);
    } else {
        EnableAll({RBDetekcja, RBAnaliza}, true);
    }
}

void CThisPanelCont::SetButtonClick(TComponent* sender) {
    ShowStructureList(false);
    CBKategoria->SetEnabled(true);
    if (CkZestawy->Checked()) {
        EnableElementCount(!RBZdania->Checked());
        if (RBSlowaKontekst->Checked()) {
            UDPoziom->SetPosition(contextWordsLevel);
        } else if (RBSlowaWymieszane->Checked()) {
            UDPoziom->SetPosition(mixedWordsLevel);
        }
    }
    RefillCategories(sender == RBZdania);
}

void CThisPanelCont::RefillCategories(bool sentences) {
    const int wanted = sentences ? sentenceCategoryCount : fullCategoryCount;
    TStrings* items = CBKategoria->Items();
    if (items->Count() == wanted) {
        return;
    }
    const int category = items->Count() == sentenceCategoryCount
                             ? ListIndexToCategory(sentencesSetCode, CBKategoria->ItemIndex())
                             : std::max(CBKategoria->ItemIndex(), 0);
    items->Clear();
    for (int i = 0; i < fullCategoryCount; ++i) {
        if (!sentences || CategoryToListIndex(sentencesSetCode, i) == items->Count()) {
            items->Add(AnsiString::FromUtf8(categoryNames[i]));
        }
    }
    CBKategoria->SetItemIndex(sentences ? CategoryToListIndex(sentencesSetCode, category) : category);
}

void CThisPanelCont::RBStrukturyClick(TComponent*) {
    if (!CkZestawy->Checked()) {
        return;
    }
    const bool structures = RBStruktury->Checked();
    EnableAll({ENoElements, UDNoElements, CBKategoria}, !structures);
    ShowStructureList(structures);
}

void CThisPanelCont::CkPonownaPrezClick(TComponent*) {
    EnableAll({LOpoznienie, EOpoznienie, UDOpoznienie}, CkPonownaPrez->Checked());
}

void CThisPanelCont::ENoElementsExit(TComponent*) {
    const int count = StrToIntDef(ENoElements->Text(), fewElements);
    ENoElements->SetText(IntToStr(count < manyElements ? fewElements : manyElements));
}

void CThisPanelCont::CheckRepeatDelay() {
    const AnsiString text = EOpoznienie->Text().Trim();
    EOpoznienie->SetText(text);
    const NumberCheck check = CheckNumberText(text, repeatDelayMin, repeatDelayMax);
    if (check != NumberCheck::Valid) {
        ReportNumberCheck(check, text, repeatDelayMin, repeatDelayMax);
        EOpoznienie->SetText(repeatDelayFallback);
    }
}
