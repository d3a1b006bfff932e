#pragma once

#include "host/ScriptInit.h"

#include "platform/core/Clock.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace kvrtest {

// The module's exports, looked up by name.
struct ModuleExports {
    InitializeScriptFormsFn InitializeScriptForms;
    ShowExerFormFn ShowExerForm;
    GetScriptInfoFn GetScriptInfo;
    SetCallbackFunctionFn SetCallbackFunction;
    GetExerFormAddressFn GetExerFormAddress;
    GetPropFormAddressFn GetPropFormAddress;
    GetPanelAddressFn GetPanelAddress;
    FinalizeScriptFormsFn FinalizeScriptForms;
    SetAnswerCallbackFn SetAnswerCallback; // optional for a host
    DescribeSettingsFn DescribeSettings;   // optional for a host
    SetItemSetsFn SetItemSets;             // optional for a host
};

// The module as a host meets it: opened with dlopen from beside a host
// executable in a fresh folder, known by its exports, on the fast clock.
// The module is closed (and finalised first) at the end of the test.
class ModuleFixture : public ::testing::Test {
protected:
    ModuleFixture();
    ~ModuleFixture() override;

    void Open();
    void Close();
    // Whether the module is still in the process (dlopen without loading).
    static bool ModuleLoaded();
    // A container of basic content beside the host's executable, with
    // `files` (bytes by UTF-8 entry name) beside the content text.
    void WriteContainer(const std::map<std::string, std::string>& files = {});
    // The same with a content text of the test's own (UTF-8).
    void WriteContainer(const std::string& content, const std::map<std::string, std::string>& files);
    // The same in `folder` (the installed data folder, say).
    void WriteContainerIn(const std::filesystem::path& folder,
                          const std::map<std::string, std::string>& files = {},
                          const std::string& content = BasicContent(3, 8));
    // One training in which the patient answers `answers` tasks; its modal result.
    int RunTraining(int answers);

    TempDir dir;
    ScopedEnv appData;
    ScopedMessages messages;
    kvr::FastClock clock;
    void* module = nullptr;
    ModuleExports e{};
};

} // namespace kvrtest
