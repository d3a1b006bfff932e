#include "programs/PanelOption.h"

#include "settings/TavelkorPanelForm.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

SettingsPanel Of(TTavelkorPanelForm& form) {
    return SettingsPanel{&form, form.Panel_Tavelkor, TTavelkorPanelForm::modulePrefix};
}

TEST(PanelSettings, ASettingsTextParsesIntoNamesWithoutThePrefix) {
    EXPECT_EQ(ParseSettingsText(AnsiString::FromUtf8("TavelkorCBKategoria=Ludzie; TavelkorEPoziom=5; "),
                                "Tavelkor"),
              (SettingPairs{{"CBKategoria", "Ludzie"}, {"EPoziom", "5"}}));
    EXPECT_EQ(
        ParseSettingsText(AnsiString::FromUtf8("TavelkorEPoziomAktualny=60-80; broken; =x; "), "Tavelkor"),
        (SettingPairs{{"EPoziomAktualny", "60-80"}}));
    EXPECT_TRUE(ParseSettingsText("", "Tavelkor").empty());
}

// What a therapist set, saved as the settings text and put back into a
// fresh panel, gives the same settings text.
TEST(PanelSettings, SavedSettingsComeBackExactly) {
    kvrtest::ScopedMessages messages;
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
        EXPECT_TRUE(RestorePanelSettings(Of(restored), ParseSettingsText(saved, "Tavelkor")).empty());
        EXPECT_EQ(restored.SettingsText().ToUtf8(), saved.ToUtf8());
    }
}

// What the panel itself never lets a therapist set is refused, and the
// settings stay as they were.
TEST(PanelSettings, WhatThePanelNeverAllowsIsRefusedWithTheReason) {
    kvrtest::ScopedMessages messages;
    const struct {
        const char* name;
        const char* value;
        std::vector<const char*> reasons;
    } cases[] = {
        // The edit shows what its up-down's arrows set.
        {"ENoElements", "6", {"TavelkorENoElements is read-only", "it is set by TavelkorUDNoElements"}},
        // The arrows move the count by 2 from 4, up to 6.
        {"UDNoElements", "5", {"TavelkorUDNoElements takes 4 or 6, not 5"}},
        // Filled from the thresholds, by no up-down of its own.
        {"EPoziomAktualny", "10-20", {"TavelkorEPoziomAktualny is read-only", "follows the other settings"}},
    };
    for (const auto& c : cases) {
        TTavelkorPanelForm form(nullptr);
        const AnsiString before = form.SettingsText();
        const std::optional<std::string> refused = SetPanelControl(Of(form), c.name, c.value);
        ASSERT_TRUE(refused.has_value()) << c.name << "=" << c.value;
        for (const char* reason : c.reasons) {
            EXPECT_NE(refused->find(reason), std::string::npos) << *refused;
        }
        EXPECT_EQ(form.SettingsText().ToUtf8(), before.ToUtf8()) << c.name;
    }
}

// An up-down its arrows step through takes every position they reach.
TEST(PanelSettings, EveryPositionTheArrowsReachIsTaken) {
    kvrtest::ScopedMessages messages;
    for (const char* count : {"4", "6"}) {
        TTavelkorPanelForm form(nullptr);
        EXPECT_EQ(SetPanelControl(Of(form), "UDNoElements", count), std::nullopt) << count;
        EXPECT_NE(form.SettingsText().ToUtf8().find(std::string("TavelkorENoElements=") + count + "; "),
                  std::string::npos);
    }
}

} // namespace
