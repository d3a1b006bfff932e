// The module's exports, opened with dlopen as the host opens them.
#include "ModuleFixture.h"
#include "ScriptedPatient.h"

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/core/Exception.h"
#include "platform/core/InstallLayout.h"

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
    WriteContainer(kvr::InstalledFolder(dir / "host", kvr::InstalledPart::Data));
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

// Only the host contract leaves the module.
TEST(ModuleSymbols, OnlyTheContractIsExported) {
    const std::set<std::string> contract = {
        "SetAnswerCallback",   "InitializeScriptForms", "ShowExerForm",       "GetScriptInfo",
        "SetCallbackFunction", "GetExerFormAddress",    "GetPropFormAddress", "GetPanelAddress",
        "FinalizeScriptForms", "_TavelkorData",         "_TavelkorShowExer",  "_TavelkorPanelForm",
        "_EditInfoForm"};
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
