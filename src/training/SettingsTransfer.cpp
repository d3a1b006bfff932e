#include "training/SettingsTransfer.h"

#include "platform/core/SysUtils.h"
#include "settings/CategoryList.h"
#include "settings/TavelkorPanelForm.h"

namespace {

constexpr int kTrueFalseSetCode = 4;
constexpr int kFirstWordSetCode = 6; // set codes from here on keep their own level

int Number(const TEdit* edit) {
    return StrToInt(edit->Text());
}

// The set code the set buttons give: each ticked button adds its code.
int SetButtonsCode(const TTavelkorPanelForm& window) {
    const std::pair<const TRadioButton*, int> buttons[] = {
        {window.RBSlowa, 1},     {window.RBDefinicje, 2},     {window.RBZdania, 3},
        {window.RBStruktury, 5}, {window.RBSlowaKontekst, 6}, {window.RBSlowaWymieszane, 7},
    };
    int code = 0;
    for (const auto& [button, value] : buttons) {
        code += button->Checked() ? value : 0;
    }
    return code;
}

void ReadValues(const TTavelkorPanelForm& window, TavelkorSettings& settings) {
    settings.startLevel = Number(window.EPoziom);
    settings.tfLevel = Number(window.EPoziomTF);
    settings.trainingMinutes = Number(window.ECzasTreningu);
    settings.responseSeconds = Number(window.ECzasReakcji);
    settings.correctionLimit = Number(window.ELiczbaPoprawek);
    settings.extraCount = Number(window.ELiczbaPowtPrez);
    settings.minTasks = 3;
    settings.errorMode = window.RBAnaliza->Checked() ? 0 : 1;
    settings.elementCount = Number(window.ENoElements);
    settings.lowerThreshold = Number(window.EPoziomNizszy);
    settings.upperThreshold = Number(window.EPoziomWyzszy);
    settings.repeatDelay = Number(window.EOpoznienie);
    settings.levelMin = window.UDPoziom->Min();
    settings.levelMax = window.UDPoziom->Max();
    settings.tfLevelMin = window.UDPoziomTF->Min();
    settings.tfLevelMax = window.UDPoziomTF->Max();
    settings.infoMode = window.CBInfoPanel->ItemIndex();
    settings.tempo = window.CBSzybkosc->ItemIndex() + 1;
}

void ReadFlags(const TTavelkorPanelForm& window, TavelkorSettings& settings) {
    settings.responseLimitOn = window.CkCzasReakcji->Checked();
    settings.extraOn = window.CkLiczbaPowtPrez->Checked();
    settings.showCaptions = window.CkPodpis->Checked();
    settings.showPresentationText = window.CkTextPrezentacji->Checked();
    settings.setsOn = window.CkZestawy->Checked();
    settings.autoSets = window.CkAutoZestawy->Checked();
    settings.trueFalseOn = window.CkPrawdaFalsz->Checked();
    settings.keyboardOn = window.CkKlawiatura->Checked();
    settings.panelOn = window.CkPanel->Checked();
    settings.mouseOn = window.CkMysz->Checked();
    settings.touchScreen = window.CkEkran->Checked();
    settings.visualFeedback = window.CkInformacjaWzrokowa->Checked();
    settings.auditoryFeedback = window.CkInformacjaSluchowa->Checked();
    settings.levelChangeInfo = window.CkInformacjaZmianyPoziomu->Checked();
    settings.repeatOn = window.CkPonownaPrez->Checked();
}

AnsiString Pair(const char* name, int value) {
    return AnsiString(name) + "=" + IntToStr(value) + ";";
}

AnsiString LogEntry(const TTavelkorPanelForm& window, const TavelkorSettings& settings) {
    return "Właściwości: "_a + Pair("Poziom", settings.startLevel) +
           Pair("CzasTreningu", settings.trainingMinutes) + Pair("Podpis", settings.showCaptions) +
           Pair("TekstPrez", settings.showPresentationText) + Pair("Zestawy", settings.setsOn) +
           Pair("Elementow", settings.elementCount) + Pair("AutoZestawy", settings.autoSets) +
           Pair("PrawdaFalsz", settings.trueFalseOn) + Pair("PoziomPrFalsz", settings.tfLevel) +
           Pair("Zestaw", settings.setCode) + "Kategoria=" + window.CBKategoria->Text() + ";" +
           "Struktura=" + window.CBStruktura->Text() + ";";
}

void SetNumber(TEdit* edit, int value) {
    edit->SetText(IntToStr(value));
}

// Ticks a button that the settings select; never unticks one, so a choice the
// current mode does not use (the set button while training by level) stays.
void Select(TRadioButton* button, bool selected) {
    if (selected) {
        button->SetChecked(true);
    }
}

void WriteFlags(const TavelkorSettings& settings, TTavelkorPanelForm& window) {
    window.CkCzasReakcji->SetChecked(settings.responseLimitOn);
    window.CkLiczbaPowtPrez->SetChecked(settings.extraOn);
    window.CkInformacjaSluchowa->SetChecked(settings.auditoryFeedback);
    window.CkInformacjaWzrokowa->SetChecked(settings.visualFeedback);
    window.CkKlawiatura->SetChecked(settings.keyboardOn);
    window.CkPanel->SetChecked(settings.panelOn);
    window.CkMysz->SetChecked(settings.mouseOn);
    window.CkEkran->SetChecked(settings.touchScreen);
    window.CkPodpis->SetChecked(settings.showCaptions);
    window.CkTextPrezentacji->SetChecked(settings.showPresentationText);
    window.CkZestawy->SetChecked(settings.setsOn);
    window.CkAutoZestawy->SetChecked(settings.autoSets);
    window.CkPrawdaFalsz->SetChecked(settings.trueFalseOn);
}

void WriteButtons(const TavelkorSettings& settings, TTavelkorPanelForm& window) {
    Select(window.RBAnaliza, settings.errorMode == 0);
    Select(window.RBDetekcja, settings.errorMode == 1);
    if (settings.setCode == 0) {
        window.CkPoziom->SetChecked(true);
    }
    Select(window.RBSlowa, settings.setCode == 1);
    Select(window.RBDefinicje, settings.setCode == 2);
    Select(window.RBZdania, settings.setCode == 3);
    Select(window.RBStruktury, settings.setCode == 5);
    Select(window.RBSlowaKontekst, settings.setCode == 6);
    Select(window.RBSlowaWymieszane, settings.setCode == 7);
}

void WriteValues(const TavelkorSettings& settings, TTavelkorPanelForm& window) {
    window.CBSzybkosc->SetItemIndex(settings.tempo - 1);
    window.CBKategoria->SetItemIndex(CategoryToListIndex(settings.setCode, settings.category));
    window.CBStruktura->SetItemIndex(CategoryToListIndex(settings.setCode, settings.structure));
    SetNumber(window.EPoziom, settings.startLevel);
    SetNumber(window.ECzasTreningu, settings.trainingMinutes);
    SetNumber(window.ECzasReakcji, settings.responseSeconds);
    SetNumber(window.ELiczbaPowtPrez, settings.extraCount);
    SetNumber(window.EPoziomNizszy, settings.lowerThreshold);
    SetNumber(window.EPoziomWyzszy, settings.upperThreshold);
    SetNumber(window.ENoElements, settings.elementCount);
    SetNumber(window.EPoziomTF, settings.tfLevel);
}

} // namespace

AnsiString ReadSettingsFrom(const TTavelkorPanelForm& window, TavelkorSettings& settings) {
    ReadValues(window, settings);
    ReadFlags(window, settings);
    if (settings.setsOn) {
        settings.setCode = SetButtonsCode(window);
    } else {
        settings.setCode = settings.trueFalseOn ? kTrueFalseSetCode : 0;
    }
    if (settings.setsOn && settings.setCode < kFirstWordSetCode) {
        settings.startLevel = 1;
    }
    settings.category = ListIndexToCategory(settings.setCode, window.CBKategoria->ItemIndex());
    settings.structure = ListIndexToCategory(settings.setCode, window.CBStruktura->ItemIndex());
    return LogEntry(window, settings);
}

void WriteSettingsTo(const TavelkorSettings& settings, TTavelkorPanelForm& window) {
    // The mode boxes and buttons first: their click handlers may set the level
    // or refill the category list, which the values written after them override.
    WriteFlags(settings, window);
    WriteButtons(settings, window);
    WriteValues(settings, window);
}
