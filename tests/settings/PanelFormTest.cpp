#include "settings/TavelkorPanelForm.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* defaultSettingsText =
    "TavelkorCBInfoPanel=poziom; TavelkorCBKategoria=Ludzie; TavelkorCBStruktura=dlugopis; "
    "TavelkorCBSzybkosc=normalne; TavelkorCkAutoZestawy=1; TavelkorCkCzasReakcji=0; "
    "TavelkorCkCzasTreningu=1; "
    "TavelkorCkEkran=0; TavelkorCkInformacjaSluchowa=0; TavelkorCkInformacjaWzrokowa=1; "
    "TavelkorCkInformacjaZmianyPoziomu=0; TavelkorCkKlawiatura=1; TavelkorCkLiczbaPoprawek=1; "
    "TavelkorCkLiczbaPowtPrez=1; TavelkorCkMysz=1; TavelkorCkPanel=0; TavelkorCkPodpis=1; "
    "TavelkorCkPonownaPrez=1; TavelkorCkPoziom=1; TavelkorCkPrawdaFalsz=0; TavelkorCkTextPrezentacji=0; "
    "TavelkorCkZestawy=0; TavelkorECzasReakcji=30; TavelkorECzasTreningu=30; TavelkorELiczbaPoprawek=0; "
    "TavelkorELiczbaPowtPrez=2; TavelkorENoElements=4; TavelkorEOpoznienie=10; TavelkorEPoziom=1; "
    "TavelkorEPoziomAktualny=60-80; TavelkorEPoziomNizszy=60; TavelkorEPoziomTF=1; TavelkorEPoziomWyzszy=80; "
    "TavelkorRBAnaliza=0; TavelkorRBDefinicje=0; TavelkorRBDetekcja=1; TavelkorRBSlowa=1; "
    "TavelkorRBSlowaKontekst=0; TavelkorRBSlowaWymieszane=0; TavelkorRBStruktury=0; TavelkorRBZdania=0; "
    "TavelkorUDCzasReakcji=30; TavelkorUDCzasTreningu=30; TavelkorUDLiczbaPoprawek=0; "
    "TavelkorUDLiczbaPowtPrez=2; "
    "TavelkorUDNoElements=4; TavelkorUDOpoznienie=10; TavelkorUDPoziom=1; TavelkorUDPoziomNizszy=60; "
    "TavelkorUDPoziomTF=1; TavelkorUDPoziomWyzszy=80; ";

} // namespace

TEST(PanelForm, AFreshWindowGivesTheDefaultSettingsText) {
    TTavelkorPanelForm form(nullptr);
    const AnsiString text = form.SettingsText();
    EXPECT_EQ(text.Bytes(), defaultSettingsText);
    EXPECT_EQ(text.Length(), 1281);
}
