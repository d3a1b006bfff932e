#include "settings/TavelkorPanelForm.h"

#include "platform/UiTesting.h"

#include <functional>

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

TEST(PanelForm, EveryControlOnThePanelCarriesTheModulePrefix) {
    TTavelkorPanelForm form(nullptr);
    EXPECT_EQ(form.CkPoziom->Name(), "TavelkorCkPoziom");
    EXPECT_EQ(form.PRegulacjaPoziomuTrudnosci->Name(), "TavelkorPRegulacjaPoziomuTrudnosci");
    EXPECT_EQ(form.PUstawieniaPodstawowe->Name(), "Tavelkor0") << "the first unnamed control met";
    std::function<void(const TWinControl&)> check = [&](const TWinControl& container) {
        for (int i = 0; i < container.ControlCount(); ++i) {
            const TControl* control = container.Controls(i);
            EXPECT_TRUE(control->Name().StartsWith("Tavelkor")) << control->Name().ToUtf8();
            if (const auto* inner = dynamic_cast<const TPanel*>(control)) {
                check(*inner);
            }
        }
    };
    check(*form.Panel_Tavelkor);
}

TEST(PanelForm, ADenseDisplayGetsTheSmallerPanelFont) {
    Screen->SetPixelsPerInch(120);
    TTavelkorPanelForm dense(nullptr);
    Screen->SetPixelsPerInch(0);
    TTavelkorPanelForm normal(nullptr);
    EXPECT_EQ(dense.Panel_Tavelkor->Font()->Size(), 7);
    EXPECT_EQ(normal.Panel_Tavelkor->Font()->Size(), 9);
    EXPECT_EQ(normal.Panel_Tavelkor->Font()->Name(), "Arial");
}

TEST(PanelForm, ThePanelKeepsWorkingInAnotherForm) {
    TForm host(nullptr);
    {
        TTavelkorPanelForm form(nullptr);
        form.Panel_Tavelkor->SetParent(&host);
        host.Show();
        form.RBDefinicje->SetChecked(true);
        form.CkZestawy->SetChecked(true);
        const AnsiString text = form.SettingsText();
        EXPECT_TRUE(text.Contains("TavelkorRBDefinicje=1; ")) << text.ToUtf8();
        EXPECT_TRUE(text.Contains("TavelkorRBSlowa=0; "));
        EXPECT_TRUE(text.Contains("TavelkorCkPoziom=0; "));
        EXPECT_EQ(host.ControlCount(), 1);
    }
    EXPECT_EQ(host.ControlCount(), 0) << "the window takes its panel along when it goes";
}

TEST(PanelForm, ShownModallyTheButtonsEndTheDialog) {
    TTavelkorPanelForm form(nullptr);
    kvr::uitest::Post([&] { form.BZastosuj->Click(); });
    EXPECT_EQ(form.ShowModal(), mrOk);
    kvr::uitest::Post([&] { form.BAnuluj->Click(); });
    EXPECT_EQ(form.ShowModal(), mrCancel);
}
