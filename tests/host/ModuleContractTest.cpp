// The module's exports, opened with dlopen as the host opens them.
#include "ModuleFixture.h"
#include "ScriptedPatient.h"

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/NullSound.h"
#include "platform/Sound.h"
#include "platform/StdCtrls.h"
#include "platform/core/ClockTimer.h"
#include "platform/core/Exception.h"
#include "platform/core/InstallLayout.h"

#include "WavFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

using kvrtest::ScriptedPatient;

int callbacks = 0;
TRN_RESULTS lastResults;
void Receive(TRN_RESULTS& results) {
    ++callbacks;
    lastResults = results;
}

// The outcome and training of every answer record, and the results records
// handed over before it.
struct Answer {
    int outcome;
    int training;
    int resultsBefore;
    bool operator==(const Answer&) const = default;
};
std::vector<Answer> answers;
void ReceiveAnswer(const ANSWER_RECORD& answer) {
    answers.push_back({answer.outcome, answer.trainingNumber, callbacks});
}

class ModuleContract : public kvrtest::ModuleFixture {
protected:
    ModuleContract() {
        callbacks = 0;
        answers.clear();
    }
};

TEST_F(ModuleContract, TheDescriptionNeedsNoInitialisationAndFillsExactly160Bytes) {
    EXPECT_EQ(e.GetScriptInfo(nullptr), 0);
    std::array<unsigned char, 200> buffer;
    buffer.fill(0xAA);
    EXPECT_EQ(e.GetScriptInfo(reinterpret_cast<SCRIPT_INIT*>(buffer.data())), 0);
    for (std::size_t at : {std::size_t{0}, std::size_t{50}, std::size_t{130}}) {
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&buffer[at])), "Tavelkor") << at;
    }
    EXPECT_EQ(buffer[8], 0);
    EXPECT_EQ(buffer[159], 0);
    EXPECT_EQ(buffer[160], 0xAA) << "nothing beyond the record";
    EXPECT_EQ(buffer[199], 0xAA);
}

TEST_F(ModuleContract, BeforeInitialisationAndWithoutAContainerNothingRuns) {
    EXPECT_EQ(e.SetCallbackFunction(Receive), -1);
    EXPECT_EQ(e.SetAnswerCallback(ReceiveAnswer), -1);
    EXPECT_EQ(e.ShowExerForm(1, 2), -1);
    EXPECT_EQ(e.GetPanelAddress(), nullptr);
    EXPECT_EQ(e.InitializeScriptForms(Application, Screen), -1) << "no container beside the host";
    EXPECT_EQ(e.GetExerFormAddress(), nullptr);
    EXPECT_EQ(e.GetPropFormAddress(), nullptr);
    EXPECT_EQ(e.GetPanelAddress(), nullptr);
    EXPECT_EQ(e.ShowExerForm(1, 2), -1);
    EXPECT_EQ(e.FinalizeScriptForms(), 0);
    EXPECT_EQ(e.FinalizeScriptForms(), 0) << "twice is harmless";
    EXPECT_EQ(e.SetCallbackFunction(Receive), -1);
}

// An installed host finds the container in the installed tree's data folder;
// one beside the host (a portable copy) comes first, even when it is broken.
TEST_F(ModuleContract, TheContainerIsTakenBesideTheHostElseFromTheInstalledDataFolder) {
    WriteContainerIn(kvr::InstalledFolder(dir / "host", kvr::InstalledPart::Data));
    EXPECT_EQ(e.InitializeScriptForms(Application, Screen), 0);
    ASSERT_NE(e.GetExerFormAddress(), nullptr);
    EXPECT_EQ(RunTraining(3), 2);
    EXPECT_EQ(e.FinalizeScriptForms(), 0);
    kvrtest::WriteBytes(dir / "host" / "kvr_Tavelkor.dat", "not a container");
    EXPECT_EQ(e.InitializeScriptForms(Application, Screen), -1);
    EXPECT_EQ(e.FinalizeScriptForms(), 0);
}

TEST_F(ModuleContract, TwoTrainingsInARowEachEndWithOneCallback) {
    WriteContainer();
    ASSERT_EQ(e.InitializeScriptForms(Application, Screen), 0);
    ASSERT_NE(e.GetExerFormAddress(), nullptr);
    ASSERT_NE(e.GetPanelAddress(), nullptr);
    EXPECT_EQ(e.GetPanelAddress()->Name(), "Panel_Tavelkor");
    EXPECT_EQ(e.SetCallbackFunction(Receive), 0);
    for (int training = 1; training <= 2; ++training) {
        ScriptedPatient patient(5);
        EXPECT_EQ(e.ShowExerForm(training, 40 + training), 2) << training;
        EXPECT_EQ(callbacks, training);
        EXPECT_EQ(lastResults.exerParam1, training);
        EXPECT_EQ(lastResults.exerParam2, 40 + training);
        EXPECT_EQ(lastResults.correct, 5) << "five answers, then Esc: the episode counts";
        EXPECT_EQ(lastResults.incorrect, 0);
    }
    EXPECT_EQ(e.FinalizeScriptForms(), 0);
    EXPECT_EQ(e.GetExerFormAddress(), nullptr);
    EXPECT_EQ(e.FinalizeScriptForms(), 0);
    EXPECT_TRUE(answers.empty()) << "no answer records without the answer callback";
}

// Five right answers, then Esc while the sixth task waits: six records a
// training, all before its results, numbered by training.
TEST_F(ModuleContract, AnAnswerCallbackHearsOfEveryAnswerBeforeTheResults) {
    WriteContainer();
    ASSERT_EQ(e.InitializeScriptForms(Application, Screen), 0);
    EXPECT_EQ(e.SetCallbackFunction(Receive), 0);
    EXPECT_EQ(e.SetAnswerCallback(ReceiveAnswer), 0);
    std::vector<Answer> expected;
    for (int training = 1; training <= 2; ++training) {
        ScriptedPatient patient(5);
        EXPECT_EQ(e.ShowExerForm(training, 0), 2);
        for (int i = 0; i < 5; ++i) {
            expected.push_back({aoRight, training, training - 1});
        }
        expected.push_back({aoAborted, training, training - 1});
    }
    EXPECT_EQ(answers, expected);
    EXPECT_EQ(e.SetAnswerCallback(nullptr), 0);
    ScriptedPatient patient(3);
    EXPECT_EQ(e.ShowExerForm(3, 0), 2);
    EXPECT_EQ(answers.size(), expected.size()) << "none once the callback is taken back";
}

TEST_F(ModuleContract, AnExceptionInsideATrainingGivesMinusTwoAndTheNextTrainingRuns) {
    WriteContainer();
    ASSERT_EQ(e.InitializeScriptForms(Application, Screen), 0);
    e.SetCallbackFunction(Receive);
    {
        ScriptedPatient patient(5);
        patient.before = [](const kvr::StateEntry& entry) {
            if (entry.state == 4) {
                throw Exception("a broken picture");
            }
        };
        EXPECT_EQ(e.ShowExerForm(1, 0), -2);
    }
    ASSERT_FALSE(messages.recorder.messages.empty());
    EXPECT_EQ(messages.recorder.messages.back().text, "a broken picture");
    EXPECT_EQ(callbacks, 0) << "an abandoned training hands over nothing";
    ScriptedPatient patient(3);
    EXPECT_EQ(e.ShowExerForm(2, 0), 2);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(lastResults.correct, 3);
}

// Where a training ends by an exception: in the instruction, while its
// recording plays, or while the patient is to answer.
struct BrokenStateCase {
    const char* name;
    int state;
};

class BrokenTraining : public ModuleContract, public ::testing::WithParamInterface<BrokenStateCase> {
protected:
    BrokenTraining() { kvr::InstallSoundBackend(&sound); }
    ~BrokenTraining() override { kvr::InstallSoundBackend(nullptr); }

    void Tick(const char* name) {
        auto* box = dynamic_cast<TCheckBox*>(e.GetPropFormAddress()->FindComponent(name));
        ASSERT_NE(box, nullptr) << name;
        box->SetChecked(true);
    }

    kvr::NullSound sound;
};

// On a touch screen (the cursor hidden) with the recordings heard: once the
// training has ended with -2, its window is gone from the screen, the cursor
// is back, and no timer and no sound of it goes on.
TEST_P(BrokenTraining, NothingOfItGoesOnAfterMinusTwo) {
    WriteContainer({{"std\\wav\\Proszę wskazać właściwy obrazek.wav", kvrtest::MakeWav(5000)}});
    ASSERT_EQ(e.InitializeScriptForms(Application, Screen), 0);
    Tick("TavelkorCkEkran");
    Tick("TavelkorCkInformacjaSluchowa");
    const TCursor cursorBefore = Screen->Cursor();
    ASSERT_EQ(kvr::ClockTimer::First(), nullptr) << "no timer runs before the training";
    bool cursorHidden = false;
    {
        ScriptedPatient patient(5);
        patient.before = [this, &cursorHidden](const kvr::StateEntry& entry) {
            if (entry.state == GetParam().state) {
                cursorHidden = Screen->Cursor() == crNone;
                throw Exception("a broken picture");
            }
        };
        EXPECT_EQ(e.ShowExerForm(1, 0), -2);
    }
    EXPECT_TRUE(cursorHidden) << "the training hid the cursor";
    EXPECT_FALSE(e.GetExerFormAddress()->Visible());
    EXPECT_EQ(Screen->Cursor(), cursorBefore);
    EXPECT_EQ(kvr::ClockTimer::First(), nullptr) << "a timer of the training still runs";
    EXPECT_FALSE(sound.Playing());
    ASSERT_FALSE(sound.events.empty()) << "the instruction's recording was heard";
}

INSTANTIATE_TEST_SUITE_P(Module, BrokenTraining,
                         ::testing::Values(BrokenStateCase{"InTheInstruction", 0},
                                           BrokenStateCase{"AtTheAnswer", 4}),
                         [](const auto& row) { return std::string(row.param.name); });

// A settings description as a host copies it during its callback.
struct Description {
    std::vector<std::vector<std::string>> words; // frame, label, value
    std::vector<std::string> levelControls;
    int calls = 0;
};

void CopyDescription(const SETTINGS_DESCRIPTION& description, void* context) {
    auto& copy = *static_cast<Description*>(context);
    ++copy.calls;
    for (int i = 0; i < description.wordCount; ++i) {
        const SETTING_WORDS& line = description.words[i];
        copy.words.push_back({line.frame, line.label, line.value});
    }
    for (int i = 0; i < description.levelControlCount; ++i) {
        copy.levelControls.emplace_back(description.levelControls[i]);
    }
}

class SettingsDescriptionContract : public ModuleContract {
protected:
    Description Describe(const std::vector<SETTING_PAIR>& pairs) {
        Description copy;
        EXPECT_EQ(
            e.DescribeSettings(pairs.data(), static_cast<std::int32_t>(pairs.size()), CopyDescription, &copy),
            0);
        EXPECT_EQ(copy.calls, 1);
        return copy;
    }
    // A caption on the module's settings panel as it is now.
    std::string Caption(const char* name) const {
        const auto* control = dynamic_cast<TControl*>(e.GetPropFormAddress()->FindComponent(name));
        return control != nullptr ? control->Caption().ToUtf8() : "no " + std::string(name);
    }

    // A name with the module code and one without; an arrow, which its edit
    // speaks for.
    const std::vector<SETTING_PAIR> settings = {
        {"TavelkorCkPodpis", "1"}, {"EPoziom", "7"}, {"UDPoziom", "7"}};
};

// The words are the panel's own: read from the live window while the module
// is initialised, so a caption changed on it shows; before initialisation and
// after finalisation from a window made for the call, with the same captions.
TEST_F(SettingsDescriptionContract, TheWordsAreThoseOfTheLivePanelAndNeedNoInitialisation) {
    WriteContainer();
    const Description before = Describe(settings);
    ASSERT_EQ(e.InitializeScriptForms(Application, Screen), 0);
    const Description live = Describe(settings);
    EXPECT_EQ(live.words, (std::vector<std::vector<std::string>>{
                              {"Ustawienia podstawowe", Caption("TavelkorCkPoziom"), "7"},
                              {Caption("TavelkorLTitlePomoce"), Caption("TavelkorCkPodpis"), "tak"}}));
    EXPECT_EQ(before.words, live.words);
    ASSERT_FALSE(live.levelControls.empty());
    for (const std::string& name : live.levelControls) {
        EXPECT_NE(e.GetPropFormAddress()->FindComponent(AnsiString::FromUtf8("Tavelkor" + name)), nullptr)
            << name << " is no control of the panel";
    }
    dynamic_cast<TControl*>(e.GetPropFormAddress()->FindComponent("TavelkorCkPodpis"))->SetCaption("Podpisy");
    EXPECT_EQ(Describe(settings).words.back()[1], "Podpisy");
    EXPECT_EQ(e.FinalizeScriptForms(), 0);
    EXPECT_EQ(Describe(settings).words, before.words);
}

TEST_F(SettingsDescriptionContract, ACallItCannotAnswerIsRefusedWithoutACallback) {
    Description copy;
    EXPECT_EQ(e.DescribeSettings(settings.data(), 3, nullptr, &copy), -1);
    EXPECT_EQ(e.DescribeSettings(settings.data(), -1, CopyDescription, &copy), -1);
    EXPECT_EQ(e.DescribeSettings(nullptr, 1, CopyDescription, &copy), -1);
    EXPECT_EQ(copy.calls, 0);
    EXPECT_EQ(e.DescribeSettings(nullptr, 0, CopyDescription, &copy), 0);
    EXPECT_EQ(copy.calls, 1);
    EXPECT_TRUE(copy.words.empty());
    EXPECT_FALSE(copy.levelControls.empty()) << "the level controls are the panel's, not the text's";
    const SETTING_PAIR nulls[] = {{nullptr, nullptr}, {"CkMysz", nullptr}};
    const Description none = Describe({std::begin(nulls), std::end(nulls)});
    EXPECT_EQ(none.words, (std::vector<std::vector<std::string>>{{"Urządzenia peryferyjne", "mysz", "nie"},
                                                                 {"Inne", "", ""}}));
}

// Only the host contract leaves the module.
TEST(ModuleSymbols, OnlyTheContractIsExported) {
    const std::set<std::string> contract = {
        "SetAnswerCallback",  "DescribeSettings",   "SetItemSets",         "InitializeScriptForms",
        "ShowExerForm",       "GetScriptInfo",      "SetCallbackFunction", "GetExerFormAddress",
        "GetPropFormAddress", "GetPanelAddress",    "FinalizeScriptForms", "_TavelkorData",
        "_TavelkorShowExer",  "_TavelkorPanelForm", "_EditInfoForm"};
    FILE* pipe = popen("nm -D --defined-only " KVR_MODULE_PATH, "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> exported;
    char line[512] = {};
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string text(line);
        text.erase(text.find_last_not_of("\r\n") + 1);
        exported.insert(text.substr(text.find_last_of(' ') + 1));
    }
    pclose(pipe);
    EXPECT_EQ(exported, contract);
}

} // namespace
