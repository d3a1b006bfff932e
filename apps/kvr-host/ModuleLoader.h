#pragma once

#include "host/ScriptInit.h"

#include "platform/core/AnsiString.h"

#include <filesystem>
#include <memory>
#include <string>

// An exercise module opened with dlopen, known only through its exports.
struct ModuleExports {
    InitializeScriptFormsFn InitializeScriptForms = nullptr;
    ShowExerFormFn ShowExerForm = nullptr;
    GetScriptInfoFn GetScriptInfo = nullptr;
    SetCallbackFunctionFn SetCallbackFunction = nullptr;
    GetExerFormAddressFn GetExerFormAddress = nullptr;
    GetPropFormAddressFn GetPropFormAddress = nullptr;
    GetPanelAddressFn GetPanelAddress = nullptr;
    FinalizeScriptFormsFn FinalizeScriptForms = nullptr;
    // Optional: null when the module does not offer every answer.
    SetAnswerCallbackFn SetAnswerCallback = nullptr;
    // Optional: null when the module cannot tell its settings in words.
    DescribeSettingsFn DescribeSettings = nullptr;
    // Optional: null when the module keeps no item sets and runs no probe.
    SetItemSetsFn SetItemSets = nullptr;
};

// The module's code and its long name, from its description (GetScriptInfo).
AnsiString ModuleCode(const ModuleExports& module);
AnsiString ModuleName(const ModuleExports& module);

class LoadedModule {
public:
    // Opens the module and looks up every export (the optional ones may be
    // missing); on failure `error` says why (the loader's message, or the
    // name of the missing export) and nothing is returned.
    static std::unique_ptr<LoadedModule> Open(const std::filesystem::path& path, std::string& error);
    // Unloads the module.
    ~LoadedModule();
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    const ModuleExports& Exports() const { return exports_; }

private:
    explicit LoadedModule(void* handle) : handle_(handle) {}
    bool LookUp(std::string& error);

    void* handle_ = nullptr;
    ModuleExports exports_;
};
