// Saved settings as the report lists them: in the words of the panel.
#include "SettingWords.h"

#include "platform/core/AnsiString.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A settings text as the module's panel writes it, every control included.
const char* const kPanelText =
    "TavelkorCBInfoPanel=poziom; TavelkorCBKategoria=Ludzie; TavelkorCBStruktura=dlugopis; "
    "TavelkorCBSzybkosc=normalne; TavelkorCkAutoZestawy=1; TavelkorCkCzasReakcji=0; "
    "TavelkorCkCzasTreningu=1; "
    "TavelkorCkEkran=0; TavelkorCkInformacjaSluchowa=0; TavelkorCkInformacjaWzrokowa=1; "
    "TavelkorCkInformacjaZmianyPoziomu=0; TavelkorCkKlawiatura=1; TavelkorCkLiczbaPoprawek=1; "
    "TavelkorCkLiczbaPowtPrez=1; TavelkorCkMysz=1; TavelkorCkPanel=0; TavelkorCkPodpis=1; "
    "TavelkorCkPonownaPrez=1; TavelkorCkPoziom=1; TavelkorCkPrawdaFalsz=0; TavelkorCkTextPrezentacji=0; "
    "TavelkorCkZestawy=0; TavelkorECzasReakcji=30; TavelkorECzasTreningu=5; TavelkorELiczbaPoprawek=0; "
    "TavelkorELiczbaPowtPrez=2; TavelkorENoElements=4; TavelkorEOpoznienie=10; TavelkorEPoziom=14; "
    "TavelkorEPoziomAktualny=60-80; TavelkorEPoziomNizszy=60; TavelkorEPoziomTF=1; TavelkorEPoziomWyzszy=80; "
    "TavelkorRBAnaliza=0; TavelkorRBDefinicje=0; TavelkorRBDetekcja=1; TavelkorRBSlowa=1; "
    "TavelkorRBSlowaKontekst=0; TavelkorRBSlowaWymieszane=0; TavelkorRBStruktury=0; TavelkorRBZdania=0; "
    "TavelkorUDCzasReakcji=30; TavelkorUDCzasTreningu=5; TavelkorUDLiczbaPoprawek=0; "
    "TavelkorUDLiczbaPowtPrez=2; TavelkorUDNoElements=4; TavelkorUDOpoznienie=10; TavelkorUDPoziom=14; "
    "TavelkorUDPoziomNizszy=60; TavelkorUDPoziomTF=1; TavelkorUDPoziomWyzszy=80; ";

std::vector<SettingInWords> Words(const char* text) {
    return SettingsInWords(ParseSettingsText(AnsiString::FromUtf8(text), "Tavelkor"));
}

TEST(SettingWords, EveryControlOfThePanelReadsInItsWords) {
    const std::vector<SettingInWords> words = Words(kPanelText);
    const SettingInWords expected[] = {
        {"Ustawienia podstawowe", "Poziom trudności", "14"},
        {"Ustawienia podstawowe", "Czas treningu [min]", "5"},
        {"Ustawienia podstawowe", "Czas reakcji [s]", "wyłączone"},
        {"Ustawienia podstawowe", "Tempo zadania", "normalne"},
        {"Opcje", "Zestawy", "nie"},
        {"Opcje", "Zestaw", "Słowa z kategorii"},
        {"Informacja o błędzie", "Rodzaj", "detekcja"},
        {"Pomoce", "Podpisy obrazków", "tak"},
        {"Progi poziomu trudności", "aktualny [%]", "60-80"},
        {"Urządzenia peryferyjne", "ekran dotykowy", "nie"},
    };
    for (const SettingInWords& setting : expected) {
        EXPECT_NE(std::ranges::find(words, setting), words.end()) << setting.label;
    }
    for (const SettingInWords& setting : words) {
        EXPECT_NE(setting.group, "Inne") << setting.label << ": a control of the panel without its words";
        EXPECT_NE(setting.label.substr(0, 2), "UD") << "the arrows say what their edits say";
    }
    EXPECT_EQ(std::ranges::count(words, std::string("Zestaw"), &SettingInWords::label), 1)
        << "a radio group once, by the button chosen";
    // The frames follow one another: each appears in one run.
    for (std::size_t i = 1; i + 1 < words.size(); ++i) {
        if (words[i].group != words[i - 1].group) {
            EXPECT_EQ(std::find_if(words.begin() + static_cast<long>(i), words.end(),
                                   [&](const SettingInWords& w) { return w.group == words[i - 1].group; }),
                      words.end())
                << words[i - 1].group;
        }
    }
}

TEST(SettingWords, ARowWithoutItsCheckBoxAndANameThePanelDoesNotShow) {
    EXPECT_EQ(Words("TavelkorCkPodpis=0; TavelkorEPoziom=3; TavelkorXNowe=7; "),
              (std::vector<SettingInWords>{{"Ustawienia podstawowe", "Poziom trudności", "3"},
                                           {"Pomoce", "Podpisy obrazków", "nie"},
                                           {"Inne", "XNowe", "7"}}));
}

} // namespace
