// The therapist's window around the real module: a patient chosen, a
// training started with its button, its results and history shown.
#include "HostWindow.h"
#include "HostSession.h"
#include "ModuleLoader.h"

#include "content/ContainerWriter.h"
#include "platform/Clock.h"
#include "platform/ExtCtrls.h"
#include "platform/FileSystem.h"
#include "platform/StateEvents.h"
#include "platform/StdCtrls.h"
#include "platform/SysUtils.h"
#include "platform/UiTesting.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace fs = std::filesystem;

namespace {

// Clicks the instruction away and presses Esc at the fourth answer screen,
// after three right answers.
class ThreeRightAnswers {
public:
    ThreeRightAnswers() {
        kvr::SetStateListener([this](const kvr::StateEntry& entry) { Entered(entry); });
    }
    ~ThreeRightAnswers() { kvr::SetStateListener({}); }
    ThreeRightAnswers(const ThreeRightAnswers&) = delete;
    ThreeRightAnswers& operator=(const ThreeRightAnswers&) = delete;

private:
    void Entered(const kvr::StateEntry& entry) {
        TForm* window = entry.form;
        if (entry.state == 0) {
            kvr::uitest::Post([window] { kvr::uitest::ClickAt(*window, 3, 3); });
        } else if (entry.state == 4) {
            const auto* correct = dynamic_cast<TEdit*>(window->FindComponent("ECorrect"));
            const std::string key = answers_++ < 3 ? correct->Text().ToUtf8() : "Esc";
            kvr::uitest::Post([window, key] { kvr::uitest::PressKey(*window, key); });
        }
    }

    int answers_ = 0;
};

class HostWindowTest : public ::testing::Test {
protected:
    HostWindowTest() : appData("APPDATA", (dir / "appdata").string()), clock(Now()) {
        fs::create_directories(dir / "host");
        fs::create_directories(dir / "appdata" / "Dravo" / "Kelvorium");
        ContainerWriter writer;
        writer.Add("Tavelkor.txt", AnsiString::FromUtf8(kvrtest::BasicContent(5, 8)).Bytes());
        writer.WriteTo(dir / "host" / "kvr_Tavelkor.dat");
        kvr::SetHostExecutablePath(dir / "host" / "kvr-host");
        kvr::InstallClock(&clock);
        std::string error;
        module = LoadedModule::Open(KVR_MODULE_PATH, error);
        EXPECT_TRUE(module) << error;
    }
    ~HostWindowTest() override {
        kvr::InstallClock(nullptr);
        kvr::SetHostExecutablePath({});
    }

    std::unique_ptr<PatientStore> Store() {
        std::string notice;
        return PatientStore::Open(dir / "appdata" / "kvr-host.sqlite", notice);
    }

    kvrtest::TempDir dir;
    kvrtest::ScopedEnv appData;
    kvrtest::ScopedMessages messages;
    kvr::FastClock clock;
    std::unique_ptr<LoadedModule> module;
    std::ostringstream err;
};

TEST_F(HostWindowTest, ATrainingStartedFromTheWindowShowsInItsHistory) {
    ASSERT_TRUE(module);
    HostSession session(module->Exports(), Store(), err);
    ASSERT_TRUE(session.Initialize()) << err.str();
    TPanel* panel = session.Panel().panel;
    TWinControl* panelHome = panel->Parent();
    {
        THostWindow window(nullptr, session);
        window.ChoosePatient("Anna Nowak");
        EXPECT_EQ(window.CBPacjent->Text(), "Anna Nowak");
        EXPECT_EQ(panel->Parent(), &window) << "the settings panel is embedded";
        ASSERT_TRUE(window.BTrening->Enabled());
        ThreeRightAnswers patient;
        window.StartTraining();
        const std::string shown = window.LWynik->Caption().ToUtf8();
        EXPECT_NE(shown.find("Poprawne: 3 (100%)"), std::string::npos) << shown;
        ASSERT_EQ(session.History().size(), 1U);
        EXPECT_EQ(session.History()[0].correct, 3);
    }
    EXPECT_EQ(panel->Parent(), panelHome) << "the panel goes back to the module's settings window";
    EXPECT_EQ(panel->Name(), "Panel_Tavelkor") << "and is still whole";
}

} // namespace
