// Saved settings as the report lists them: in the words of the module's
// panel, through the module's DescribeSettings, compared with the captions
// the live panel shows; and as they stand when the module cannot tell them.
#include "SettingWords.h"

#include "HostSession.h"
#include "ModuleLoader.h"

#include "content/ContainerWriter.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/ParamList.h"
#include "platform/StdCtrls.h"
#include "platform/core/FileSystem.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class SettingWordsTest : public ::testing::Test {
protected:
    SettingWordsTest() : appData("APPDATA", (dir / "appdata").string()) {
        fs::create_directories(dir / "host");
        ContainerWriter writer;
        writer.Add("Tavelkor.txt", AnsiString::FromUtf8(kvrtest::BasicContent(2, 8)).Bytes());
        writer.WriteTo(dir / "host" / "kvr_Tavelkor.dat");
        kvr::SetHostExecutablePath(dir / "host" / "kvr-host");
        std::string error;
        module = LoadedModule::Open(KVR_MODULE_PATH, error);
        EXPECT_TRUE(module) << error;
    }
    ~SettingWordsTest() override { kvr::SetHostExecutablePath({}); }

    // The settings the live panel holds now.
    static SettingPairs PanelSettings(const HostSession& session) {
        return session.Settings().Parse(ParamsToText(CollectParams(session.Panel().panel)));
    }
    // The controls of the live panel of a kind.
    template <typename Control> static std::vector<const Control*> OnPanel(const HostSession& session) {
        std::vector<const Control*> found;
        const TComponent* form = session.Panel().form;
        for (int i = 0; i < form->ComponentCount(); ++i) {
            if (const auto* control = dynamic_cast<const Control*>(form->Components(i))) {
                found.push_back(control);
            }
        }
        return found;
    }
    static std::string Caption(const HostSession& session, const char* name) {
        const auto* control = dynamic_cast<const TControl*>(session.Panel().form->FindComponent(name));
        return control != nullptr ? control->Caption().ToUtf8() : "";
    }

    kvrtest::TempDir dir;
    kvrtest::ScopedEnv appData;
    kvrtest::ScopedMessages messages;
    std::unique_ptr<LoadedModule> module;
    std::ostringstream err;
};

// Every line is the panel's own: each check box and the chosen radio buttons
// by the captions the panel shows (the sets' lines when the sets are on),
// each frame in one run, no arrow and nothing the panel does not know.
TEST_F(SettingWordsTest, EveryControlOfTheLivePanelReadsInItsWords) {
    ASSERT_TRUE(module);
    HostSession session(module->Exports(), nullptr, err);
    ASSERT_TRUE(session.Initialize()) << err.str();
    ASSERT_TRUE(session.ApplySettings({{"CkZestawy", "1"}, {"RBDefinicje", "1"}}));
    const std::vector<SettingInWords> bySets = session.Settings().Words(PanelSettings(session));
    ASSERT_TRUE(session.ApplySettings({{"CkZestawy", "0"}, {"CkPoziom", "1"}, {"EPoziom", "14"}}));
    const std::vector<SettingInWords> words = session.Settings().Words(PanelSettings(session));
    const auto labelled = [&words](const std::string& label) {
        return std::ranges::find(words, label, &SettingInWords::label);
    };
    const auto toldBySets = [&bySets](const std::string& text, auto field) {
        return std::ranges::find(bySets, text, field) != bySets.end();
    };
    for (const TCheckBox* box : OnPanel<TCheckBox>(session)) {
        // The corrections this module keeps switched off for good are in effect nowhere.
        if (box->Visible() && box->Name() != "TavelkorCkLiczbaPoprawek") {
            EXPECT_TRUE(labelled(box->Caption().ToUtf8()) != words.end() ||
                        toldBySets(box->Caption().ToUtf8(), &SettingInWords::label))
                << box->Name().ToUtf8();
        }
    }
    for (const TRadioButton* button : OnPanel<TRadioButton>(session)) {
        const bool chosen = button->Name() == "TavelkorRBDefinicje" || button->Name() == "TavelkorRBDetekcja";
        EXPECT_EQ(toldBySets(button->Caption().ToUtf8(), &SettingInWords::value), chosen)
            << button->Name().ToUtf8();
    }
    EXPECT_EQ(labelled(Caption(session, "TavelkorCkAutoZestawy")), words.end())
        << "not in effect without sets";
    const auto level = labelled(Caption(session, "TavelkorCkPoziom"));
    ASSERT_NE(level, words.end());
    EXPECT_EQ(level->value, "14");
    EXPECT_EQ(*labelled(Caption(session, "TavelkorCkPodpis")),
              (SettingInWords{Caption(session, "TavelkorLTitlePomoce"), Caption(session, "TavelkorCkPodpis"),
                              "tak"}));
    for (const SettingInWords& setting : words) {
        EXPECT_NE(setting.group, "Inne") << setting.label << ": a control of the panel without its words";
        EXPECT_FALSE(setting.label.starts_with("UD")) << "the arrows say what their edits say";
    }
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (words[i].group != words[i - 1].group) {
            EXPECT_EQ(std::find_if(words.begin() + static_cast<long>(i), words.end(),
                                   [&](const SettingInWords& w) { return w.group == words[i - 1].group; }),
                      words.end())
                << "the frame " << words[i - 1].group << " comes back";
        }
    }
    const SettingPairs levels = session.Settings().Levels(PanelSettings(session));
    ASSERT_FALSE(levels.empty());
    for (const auto& [name, value] : levels) {
        EXPECT_NE(session.Panel().form->FindComponent("Tavelkor" + AnsiString::FromUtf8(name)), nullptr)
            << name;
    }
}

// Without DescribeSettings, and with no module at hand (the names then keep
// their module code), every setting stands as the settings text has it, and
// no control is taken for a level.
TEST_F(SettingWordsTest, WithoutTheExportEverySettingKeepsItsName) {
    ASSERT_TRUE(module);
    ModuleExports exports = module->Exports();
    exports.DescribeSettings = nullptr;
    const AnsiString text = "TavelkorCkPodpis=0; TavelkorEPoziom=3; ";
    const ModuleSettings without(exports);
    EXPECT_EQ(without.Words(without.Parse(text)),
              (std::vector<SettingInWords>{{"Inne", "CkPodpis", "0"}, {"Inne", "EPoziom", "3"}}));
    EXPECT_TRUE(without.Levels(without.Parse(text)).empty());
    const ModuleSettings none;
    EXPECT_EQ(none.Words(none.Parse(text)), (std::vector<SettingInWords>{{"Inne", "TavelkorCkPodpis", "0"},
                                                                         {"Inne", "TavelkorEPoziom", "3"}}));
    const ModuleSettings with(module->Exports());
    EXPECT_EQ(with.Levels(with.Parse(text)), (SettingPairs{{"EPoziom", "3"}}));
}

} // namespace
