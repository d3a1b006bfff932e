#include "settings/TavelkorPanelForm.h"

#include "platform/UiTesting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The three mode boxes and what they switch, as one line: P/Z/F for ticked
// CkPoziom, CkZestawy, CkPrawdaFalsz (lower case when not), then e/E for
// EPoziom, n/N for ENoElements, s/S for the set buttons, t/T for EPoziomTF,
// a/A for RBAnaliza; capitals when enabled.
std::string State(const TTavelkorPanelForm& f) {
    std::string s;
    s += f.CkPoziom->Checked() ? 'P' : 'p';
    s += f.CkZestawy->Checked() ? 'Z' : 'z';
    s += f.CkPrawdaFalsz->Checked() ? 'F' : 'f';
    s += ' ';
    s += f.EPoziom->Enabled() ? 'E' : 'e';
    s += f.ENoElements->Enabled() ? 'N' : 'n';
    s += f.RBSlowa->Enabled() ? 'S' : 's';
    s += f.EPoziomTF->Enabled() ? 'T' : 't';
    s += f.RBAnaliza->Enabled() ? 'A' : 'a';
    return s;
}

struct ModeCase {
    const char* name;
    const char* clicks; // p, z, f toggle the three boxes in turn
    const char* state;
};

// Every sequence ends in one mode whose controls are enabled, and showing
// the window again changes nothing of that (the embedded panel is never shown).
class ModeRules : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ModeRules, ClicksEndInOneMode) {
    TTavelkorPanelForm form(nullptr);
    form.Show();
    for (const char* c = GetParam().clicks; *c != '\0'; ++c) {
        TCheckBox* box = *c == 'p' ? form.CkPoziom : *c == 'z' ? form.CkZestawy : form.CkPrawdaFalsz;
        box->SetChecked(!box->Checked());
    }
    EXPECT_EQ(State(form), GetParam().state);
    form.Hide();
    form.Show();
    EXPECT_EQ(State(form), GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(Settings, ModeRules,
                         ::testing::Values(ModeCase{"shown", "", "Pzf ENstA"},
                                           ModeCase{"sets", "z", "pZf eNStA"},
                                           ModeCase{"setsOff", "zz", "Pzf ENstA"},
                                           ModeCase{"levelStays", "p", "Pzf ENstA"},
                                           ModeCase{"trueFalse", "f", "pzF ensTa"},
                                           ModeCase{"trueFalseAfterSets", "zf", "pzF ensTa"},
                                           ModeCase{"setsAfterTrueFalse", "fz", "pZf eNStA"},
                                           ModeCase{"levelAfterSets", "zp", "Pzf ENstA"},
                                           ModeCase{"levelAfterTrueFalse", "fp", "Pzf ENstA"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ModeRulesDetail, TrueFalseSelectsDetection) {
    TTavelkorPanelForm form(nullptr);
    form.RBAnaliza->SetChecked(true);
    form.CkZestawy->SetChecked(true);
    form.CkPrawdaFalsz->SetChecked(true);
    EXPECT_TRUE(form.RBDetekcja->Checked());
    EXPECT_FALSE(form.RBAnaliza->Checked());
    EXPECT_FALSE(form.RBDetekcja->Enabled());
    EXPECT_FALSE(form.CkZestawy->Checked());
}

TEST(ModeRulesDetail, WordSetsMoveTheLevel) {
    TTavelkorPanelForm form(nullptr);
    form.CkZestawy->SetChecked(true);
    form.RBSlowaKontekst->SetChecked(true);
    EXPECT_EQ(form.EPoziom->Text(), "13");
    form.RBSlowaWymieszane->SetChecked(true);
    EXPECT_EQ(form.EPoziom->Text(), "27");
    form.RBZdania->SetChecked(true);
    EXPECT_FALSE(form.ENoElements->Enabled());
}

TEST(ModeRulesDetail, StructuresShowTheStructureList) {
    TTavelkorPanelForm form(nullptr);
    form.Show();
    form.CkZestawy->SetChecked(true);
    form.RBStruktury->SetChecked(true);
    EXPECT_FALSE(form.CBKategoria->Enabled());
    EXPECT_FALSE(form.ENoElements->Enabled());
    EXPECT_EQ(kvr::Grab(*form.POpcje)->Pixel(150, 192), kvr::Grab(*form.CBStruktura)->Pixel(134, 10))
        << "the structure list lies in front";
    form.RBDefinicje->SetChecked(true);
    EXPECT_TRUE(form.CBKategoria->Enabled());
}

struct RefillCase {
    const char* name;
    int selected;       // in the 8-item list
    int sentencesIndex; // after RBZdania
    const char* shown;  // its text
    int restored;       // after RBDefinicje
};

class CategoryRefill : public ::testing::TestWithParam<RefillCase> {};

TEST_P(CategoryRefill, TheSelectedCategoryIsKept) {
    TTavelkorPanelForm form(nullptr);
    const RefillCase& c = GetParam();
    form.CBKategoria->SetItemIndex(c.selected);
    form.RBZdania->SetChecked(true);
    ASSERT_EQ(form.CBKategoria->Items()->Count(), 6);
    EXPECT_EQ(form.CBKategoria->ItemIndex(), c.sentencesIndex);
    EXPECT_EQ(form.CBKategoria->Text().ToUtf8(), c.shown);
    form.RBDefinicje->SetChecked(true);
    ASSERT_EQ(form.CBKategoria->Items()->Count(), 8);
    EXPECT_EQ(form.CBKategoria->ItemIndex(), c.restored);
}

INSTANTIATE_TEST_SUITE_P(Settings, CategoryRefill,
                         ::testing::Values(RefillCase{"food", 2, 1, "Jedzenie", 2},
                                           RefillCase{"fruit", 1, 0, "Ludzie", 0},
                                           RefillCase{"plants", 5, 3, "Klimat", 4},
                                           RefillCase{"transport", 7, 5, "Transport", 7}),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
