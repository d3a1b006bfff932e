/*
 * Checks that a panel's settings survive the trip through their text form. Controls are set by
 * name on one form, its settings text is split into name and value pairs without the module
 * prefix, and these are put into a second form, whose own text must match. The parser is also
 * tried alone on malformed and empty text, and a read-only control must refuse a value.
 */
#include "PanelOption.h"

#include "settings/TavelkorPanelForm.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The result holds the form's address, so it must not outlive the form.
SettingsPanel Of(TTavelkorPanelForm& form) {
    return SettingsPanel{&form, form.Panel_Tavelkor, TTavelkorPanelForm::modulePrefix};
}

TEST(PanelSettings, ASettingsTextParsesIntoNamesWithoutThePrefix) {
    EXPECT_EQ(ParseSettingsText(AnsiString::FromUtf8("TavelkorCBKategoria=Ludzie; TavelkorEPoziom=5; "),
                                "Tavelkor"),
              (SettingPairs{{"CBKategoria", "Ludzie"}, {"EPoziom", "5"}}));
    // A piece without an equals sign and one without a name are dropped, and the good pair beside
    // them is kept. The range 60-80 stays plain text.
    EXPECT_EQ(
        ParseSettingsText(AnsiString::FromUtf8("TavelkorEPoziomAktualny=60-80; broken; =x; "), "Tavelkor"),
        (SettingPairs{{"EPoziomAktualny", "60-80"}}));
    EXPECT_TRUE(ParseSettingsText("", "Tavelkor").empty());
}

// What a therapist set, saved as the settings text and put back into a
// fresh panel, gives the same settings text.
TEST(PanelSettings, SavedSettingsComeBackExactly) {
    kvrtest::ScopedMessages messages;
    // The empty setup sends a fresh panel's defaults through the same trip.
    const std::vector<SettingPairs> setups = {
        {},
        {{"UDPoziom", "17"}, {"CkPodpis", "0"}, {"CkTextPrezentacji", "1"}, {"UDNoElements", "6"}},
        {{"CkZestawy", "1"}, {"RBDefinicje", "1"}, {"CBKategoria", "3"}, {"CkAutoZestawy", "0"}},
        {{"CkZestawy", "1"}, {"RBStruktury", "1"}, {"CBStruktura", "2"}},
        {{"CkPrawdaFalsz", "1"}, {"UDPoziomTF", "3"}, {"RBAnaliza", "1"}},
        {{"CkCzasReakcji", "1"},
         {"ECzasReakcji", "25"},
         {"ECzasTreningu", "12"},
         {"CBSzybkosc", "2"},
         {"UDPoziomWyzszy", "90"},
         {"UDPoziomNizszy", "40"},
         {"CkMysz", "0"},
         {"CkInformacjaSluchowa", "1"}},
    };
    for (const SettingPairs& setup : setups) {
        TTavelkorPanelForm therapist(nullptr);
        for (const auto& [name, value] : setup) {
            ASSERT_EQ(SetPanelControl(Of(therapist), name, value), std::nullopt) << name << "=" << value;
        }
        const AnsiString saved = therapist.SettingsText();
        TTavelkorPanelForm restored(nullptr);
        // Nothing may be reported back, although the saved text also holds ENoElements, which
        // SetPanelControl refuses as read-only.
        EXPECT_TRUE(RestorePanelSettings(Of(restored), ParseSettingsText(saved, "Tavelkor")).empty());
        EXPECT_EQ(restored.SettingsText().ToUtf8(), saved.ToUtf8());
    }
}

TEST(PanelSettings, AReadOnlyEditIsRefusedWithTheReason) {
    kvrtest::ScopedMessages messages;
    TTavelkorPanelForm form(nullptr);
    const std::optional<std::string> refused = SetPanelControl(Of(form), "ENoElements", "6");
    ASSERT_TRUE(refused.has_value());
    EXPECT_NE(refused->find("TavelkorENoElements is read-only"), std::string::npos) << *refused;
    // The refused 6 must leave the old value, 4, in place.
    EXPECT_NE(form.SettingsText().ToUtf8().find("TavelkorENoElements=4; "), std::string::npos);
}

} // namespace
