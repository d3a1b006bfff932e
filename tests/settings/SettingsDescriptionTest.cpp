// Settings texts told in the words of the settings panel, compared with the
// captions the live panel shows.
#include "settings/SettingsDescription.h"
#include "settings/TavelkorPanelForm.h"

#include "platform/ParamList.h"

#include <gtest/gtest.h>

namespace {} // namespace

// A line as a failure shows it.
void PrintTo(const SettingWords& words, std::ostream* out) {
    *out << words.frame << " / " << words.label << " = " << words.value;
}

namespace {

std::string Caption(const TControl* control) {
    return control->Caption().ToUtf8();
}

class SettingsDescriptionTest : public ::testing::Test {
protected:
    // The panel's own settings text, as pairs.
    NamedSettings PanelSettings() const {
        NamedSettings settings;
        for (const PARAM& param : CollectParams(w.Panel_Tavelkor)) {
            settings.emplace_back(param.name.ToUtf8(), param.value.ToUtf8());
        }
        return settings;
    }
    std::vector<SettingWords> Words(const NamedSettings& settings) const {
        return DescribePanelSettings(w, settings).words;
    }

    TTavelkorPanelForm w{nullptr};
};

// Every value control of the panel in effect is told once, frame by frame, by
// what the panel shows beside it; the arrows are left out, and so are the
// lines the panel switches off (without sets: the set, its category and
// structure; without true/false: its level; the corrections this module never
// takes).
TEST_F(SettingsDescriptionTest, ThePanelsWholeSettingsTextReadsInItsOwnWords) {
    w.UDPoziom->SetPosition(14);
    w.RBZdania->SetChecked(true);
    w.CkEkran->SetChecked(true);
    const std::string basic = "Ustawienia podstawowe";
    const std::string options = "Opcje";
    const std::string feedback = "Inf. zwrotna o wykonaniu";
    const std::string thresholds = "Progi poziomu trudności";
    const std::string devices = "Urządzenia peryferyjne";
    const std::vector<SettingWords> expected = {
        {basic, Caption(w.CkPoziom), "14"},
        {basic, Caption(w.CkCzasTreningu), "30"},
        {basic, Caption(w.CkCzasReakcji), "wyłączone"},
        {basic, Caption(w.CkLiczbaPowtPrez), "2"},
        {basic, Caption(w.LInformacja), "poziom"},
        {basic, Caption(w.LSzybkosc), "normalne"},
        {options, Caption(w.LElementy), "4"},
        {options, Caption(w.CkZestawy), "nie"},
        {options, Caption(w.CkPrawdaFalsz), "nie"},
        {feedback, Caption(w.CkInformacjaWzrokowa), "tak"},
        {feedback, Caption(w.CkInformacjaSluchowa), "nie"},
        {feedback, Caption(w.CkInformacjaZmianyPoziomu), "nie"},
        {"Informacja o błędzie", "Rodzaj", Caption(w.RBDetekcja)},
        {Caption(w.LTitlePomoce), Caption(w.CkPodpis), "tak"},
        {Caption(w.LTitlePomoce), Caption(w.CkTextPrezentacji), "nie"},
        {Caption(w.LTitlePomoce), Caption(w.CkPonownaPrez), "tak"},
        {Caption(w.LTitlePomoce), Caption(w.LOpoznienie), "10"},
        {thresholds, Caption(w.LPoziomWyzszy) + " [%]", "80"},
        {thresholds, Caption(w.LPoziomNizszy) + " [%]", "60"},
        {thresholds, Caption(w.LPoziomAktualny) + " [%]", "60-80"},
        {devices, Caption(w.CkKlawiatura), "tak"},
        {devices, Caption(w.CkPanel), "nie"},
        {devices, Caption(w.CkMysz), "tak"},
        {devices, Caption(w.CkEkran), "tak"},
    };
    EXPECT_EQ(Words(PanelSettings()), expected);
    EXPECT_EQ(Caption(w.CkCzasReakcji), "Czas reakcji [s]") << "the caption this module gives the row";
}

using Lines = std::vector<SettingWords>;

struct WordsCase {
    const char* name;
    NamedSettings settings;
    Lines (*expected)(const TTavelkorPanelForm& w); // as the live panel shows them
};

class SettingsDescriptionRules : public SettingsDescriptionTest,
                                 public ::testing::WithParamInterface<WordsCase> {};

TEST_P(SettingsDescriptionRules, ASettingReadsAsThePanelShowsIt) {
    EXPECT_EQ(Words(GetParam().settings), GetParam().expected(w));
}

const char* const kBasic = "Ustawienia podstawowe";

INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsDescriptionRules,
    ::testing::Values(WordsCase{"SwitchedOn",
                                {{"CkCzasReakcji", "1"}, {"ECzasReakcji", "45"}},
                                [](const TTavelkorPanelForm& w) {
                                    return Lines{{kBasic, Caption(w.CkCzasReakcji), "45"}};
                                }},
                      WordsCase{"SwitchedOff",
                                {{"CkCzasReakcji", "0"}, {"ECzasReakcji", "45"}},
                                [](const TTavelkorPanelForm& w) {
                                    return Lines{{kBasic, Caption(w.CkCzasReakcji), "wyłączone"}};
                                }},
                      WordsCase{"NumberWithoutItsCheckBox",
                                {{"ECzasReakcji", "45"}},
                                [](const TTavelkorPanelForm& w) {
                                    return Lines{{kBasic, Caption(w.CkCzasReakcji), "45"}};
                                }},
                      WordsCase{"WithTheModuleCode",
                                {{"TavelkorCkMysz", "0"}},
                                [](const TTavelkorPanelForm& w) {
                                    return Lines{{"Urządzenia peryferyjne", Caption(w.CkMysz), "nie"}};
                                }},
                      WordsCase{"ButtonChosen",
                                {{"RBSlowa", "0"}, {"RBStruktury", "1"}},
                                [](const TTavelkorPanelForm& w) {
                                    return Lines{{"Opcje", "Zestaw", Caption(w.RBStruktury)}};
                                }},
                      WordsCase{"NoButtonChosen",
                                {{"RBSlowa", "0"}, {"RBZdania", "0"}},
                                [](const TTavelkorPanelForm&) { return Lines{}; }},
                      WordsCase{"ArrowsOfThePanel",
                                {{"UDPoziom", "3"}, {"TavelkorUDOpoznienie", "9"}},
                                [](const TTavelkorPanelForm&) { return Lines{}; }},
                      WordsCase{"TheSetsLinesWithTheSets",
                                {{"CkZestawy", "1"},
                                 {"RBSlowa", "1"},
                                 {"RBStruktury", "0"},
                                 {"CBKategoria", "Owoce"},
                                 {"CBStruktura", "pilka"},
                                 {"CkAutoZestawy", "0"}},
                                [](const TTavelkorPanelForm& w) {
                                    return Lines{{"Opcje", Caption(w.CkZestawy), "tak"},
                                                 {"Opcje", "Zestaw", Caption(w.RBSlowa)},
                                                 {"Opcje", Caption(w.LKategoria), "Owoce"},
                                                 {"Opcje", Caption(w.CkAutoZestawy), "nie"}};
                                }},
                      WordsCase{"AStructureSpelledAsPolishWritesIt",
                                {{"CkZestawy", "1"},
                                 {"RBStruktury", "1"},
                                 {"CBKategoria", "Owoce"},
                                 {"CBStruktura", "ksiazka"},
                                 {"ENoElements", "6"}},
                                [](const TTavelkorPanelForm& w) {
                                    return Lines{{"Opcje", Caption(w.CkZestawy), "tak"},
                                                 {"Opcje", "Zestaw", Caption(w.RBStruktury)},
                                                 {"Opcje", "Struktura", "książka"}};
                                }},
                      WordsCase{"TrueFalseWithItsLevelAndNoPictureCountOrKind",
                                {{"CkPoziom", "0"},
                                 {"CkPrawdaFalsz", "1"},
                                 {"EPoziomTF", "3"},
                                 {"ENoElements", "4"},
                                 {"RBDetekcja", "1"}},
                                [](const TTavelkorPanelForm& w) {
                                    return Lines{
                                        {kBasic, Caption(w.CkPoziom), "wyłączone"},
                                        {"Opcje", Caption(w.CkPrawdaFalsz), "tak"},
                                        {"Opcje",
                                         Caption(w.LPoziomTF) + " (" + Caption(w.CkPrawdaFalsz) + ")", "3"}};
                                }},
                      WordsCase{"TheRepeatsDelayOnlyWithTheRepeat",
                                {{"CkPonownaPrez", "0"}, {"EOpoznienie", "10"}},
                                [](const TTavelkorPanelForm& w) {
                                    return Lines{{Caption(w.LTitlePomoce), Caption(w.CkPonownaPrez), "nie"}};
                                }},
                      WordsCase{"NamesThePanelDoesNotShow",
                                {{"UDNowe", "7"}, {"TavelkorXNowe", "x"}},
                                [](const TTavelkorPanelForm&) {
                                    return Lines{{"Inne", "UDNowe", "7"}, {"Inne", "XNowe", "x"}};
                                }}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
