// The module's life in a host's process: initialised and finalised again and
// again, unloaded and loaded anew, handed no objects, failing in its clean-up.
#include "ModuleFixture.h"

#include "platform/Forms.h"
#include "platform/core/Exception.h"

#include <gtest/gtest.h>

namespace {

class ModuleLifecycle : public kvrtest::ModuleFixture {
protected:
    ModuleLifecycle() { WriteContainer(); }

    // Init, one training and Finalize, each as the host expects them to end.
    void Cycle() {
        ASSERT_EQ(e.InitializeScriptForms(Application, Screen), 0);
        EXPECT_EQ(RunTraining(2), 2);
        EXPECT_EQ(e.FinalizeScriptForms(), 0);
        EXPECT_EQ(e.GetExerFormAddress(), nullptr);
    }
};

struct CyclesCase {
    const char* name;
    int cycles;
    bool reloadBetween; // dlclose and dlopen after every cycle
};

class ModuleCycles : public ModuleLifecycle, public ::testing::WithParamInterface<CyclesCase> {};

TEST_P(ModuleCycles, EveryCycleRunsATraining) {
    for (int cycle = 1; cycle <= GetParam().cycles && !HasFatalFailure(); ++cycle) {
        SCOPED_TRACE(cycle);
        Cycle();
        if (GetParam().reloadBetween) {
            Close();
            EXPECT_FALSE(ModuleLoaded()) << "dlclose unloads the module";
            Open();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Module, ModuleCycles,
                         ::testing::Values(CyclesCase{"FiftyInOneLoad", 50, false},
                                           CyclesCase{"ReloadedBetweenCycles", 3, true}),
                         [](const auto& row) { return std::string(row.param.name); });

// The host's own application and screen are installed while the module is
// loaded; unloading it puts back what was there before.
TEST_F(ModuleLifecycle, UnloadingPutsTheFrameworkObjectsBack) {
    TApplication* const before = Application;
    TScreen* const screenBefore = Screen;
    TApplication hostApplication;
    TScreen hostScreen;
    ASSERT_EQ(e.InitializeScriptForms(&hostApplication, &hostScreen), 0);
    EXPECT_EQ(Application, &hostApplication);
    EXPECT_EQ(Screen, &hostScreen);
    EXPECT_EQ(RunTraining(1), 2);
    EXPECT_EQ(e.FinalizeScriptForms(), 0);
    EXPECT_EQ(hostApplication.ComponentCount(), 0) << "nothing of the module is left";
    Close();
    EXPECT_EQ(Application, before);
    EXPECT_EQ(Screen, screenBefore);
    Open();
}

// A host may initialise the module again after finalising it, with the same
// objects or with others: unloading it still puts back the objects that were
// there before the first initialisation, never one of the host's.
TEST_F(ModuleLifecycle, UnloadingAfterASecondInitialisationPutsTheFirstObjectsBack) {
    TApplication* const before = Application;
    TScreen* const screenBefore = Screen;
    TApplication hostApplication;
    TScreen hostScreen;
    TApplication otherApplication;
    TScreen otherScreen;
    const std::pair<TApplication*, TScreen*> secondTimes[] = {{&hostApplication, &hostScreen},
                                                              {&otherApplication, &otherScreen}};
    for (const auto& [application, screen] : secondTimes) {
        SCOPED_TRACE(application == &hostApplication ? "the same objects again" : "other objects");
        ASSERT_EQ(e.InitializeScriptForms(&hostApplication, &hostScreen), 0);
        EXPECT_EQ(e.FinalizeScriptForms(), 0);
        ASSERT_EQ(e.InitializeScriptForms(application, screen), 0);
        EXPECT_EQ(Application, application);
        EXPECT_EQ(Screen, screen);
        EXPECT_EQ(RunTraining(1), 2);
        EXPECT_EQ(e.FinalizeScriptForms(), 0);
        Close();
        EXPECT_EQ(Application, before);
        EXPECT_EQ(Screen, screenBefore);
        Open();
    }
}

struct NullObjectsCase {
    const char* name;
    bool application;
    bool screen;
};

class NullObjects : public ModuleLifecycle, public ::testing::WithParamInterface<NullObjectsCase> {};

// Without both objects the module refuses, installs nothing and creates
// nothing, and unloading it then puts nothing back either.
TEST_P(NullObjects, InitialisationRefusesAndInstallsNothing) {
    TApplication* const before = Application;
    TScreen* const screenBefore = Screen;
    TApplication hostApplication;
    TScreen hostScreen;
    EXPECT_EQ(e.InitializeScriptForms(GetParam().application ? &hostApplication : nullptr,
                                      GetParam().screen ? &hostScreen : nullptr),
              -1);
    EXPECT_EQ(Application, before);
    EXPECT_EQ(Screen, screenBefore);
    EXPECT_EQ(e.GetExerFormAddress(), nullptr);
    EXPECT_EQ(e.GetPropFormAddress(), nullptr);
    EXPECT_EQ(e.ShowExerForm(1, 0), -1);
    EXPECT_EQ(e.FinalizeScriptForms(), 0);
    Close();
    EXPECT_EQ(Application, before);
    EXPECT_EQ(Screen, screenBefore);
    Open();
    Cycle();
}

INSTANTIATE_TEST_SUITE_P(Module, NullObjects,
                         ::testing::Values(NullObjectsCase{"Neither", false, false},
                                           NullObjectsCase{"NoScreen", true, false},
                                           NullObjectsCase{"NoApplication", false, true}),
                         [](const auto& row) { return std::string(row.param.name); });

struct FailingWindowCase {
    const char* name;
    GetExerFormAddressFn kvrtest::ModuleExports::*window;
};

class FailingCleanUp : public ModuleLifecycle, public ::testing::WithParamInterface<FailingWindowCase> {};

// A window's destroy handler that throws while the host finalises: the
// exception goes no further, every object is destroyed, and the module
// initialises and trains again.
TEST_P(FailingCleanUp, FinalizeSwallowsTheExceptionAndDestroysEverything) {
    ASSERT_EQ(e.InitializeScriptForms(Application, Screen), 0);
    TForm* window = (e.*GetParam().window)();
    ASSERT_NE(window, nullptr);
    window->OnDestroy = [](TComponent*) { throw Exception("a broken clean-up"); };
    const int componentsBefore = Application->ComponentCount();
    EXPECT_EQ(e.FinalizeScriptForms(), 0);
    EXPECT_EQ(Application->ComponentCount(), componentsBefore - 3) << "all three objects are gone";
    EXPECT_EQ(e.GetExerFormAddress(), nullptr);
    EXPECT_EQ(e.GetPropFormAddress(), nullptr);
    EXPECT_TRUE(messages.recorder.messages.empty()) << "nothing is shown to the host";
    Cycle();
}

INSTANTIATE_TEST_SUITE_P(
    Module, FailingCleanUp,
    ::testing::Values(FailingWindowCase{"ExerciseWindow", &kvrtest::ModuleExports::GetExerFormAddress},
                      FailingWindowCase{"SettingsWindow", &kvrtest::ModuleExports::GetPropFormAddress}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
