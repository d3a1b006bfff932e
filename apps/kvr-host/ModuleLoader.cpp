#include "ModuleLoader.h"

#include <dlfcn.h>

#include <cstring>

namespace {

template <typename Function>
bool Find(void* handle, const char* name, Function& function, std::string& error) {
    void* symbol = dlsym(handle, name);
    if (symbol == nullptr) {
        error = std::string("moduł nie ma funkcji „") + name + "”";
        return false;
    }
    function = reinterpret_cast<Function>(symbol);
    return true;
}

// A zero-padded cp1250 field of the module's description.
AnsiString Field(const char* text, std::size_t size) {
    return AnsiString(std::string(text, strnlen(text, size)));
}

} // namespace

AnsiString ModuleCode(const ModuleExports& module) {
    SCRIPT_INIT info = {};
    module.GetScriptInfo(&info);
    return Field(info.moduleCode, sizeof info.moduleCode);
}

AnsiString ModuleName(const ModuleExports& module) {
    SCRIPT_INIT info = {};
    module.GetScriptInfo(&info);
    return Field(info.longName, sizeof info.longName);
}

std::unique_ptr<LoadedModule> LoadedModule::Open(const std::filesystem::path& path, std::string& error) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        error = reason != nullptr ? reason : "nie można wczytać " + path.string();
        return nullptr;
    }
    std::unique_ptr<LoadedModule> module(new LoadedModule(handle));
    if (!module->LookUp(error)) {
        return nullptr;
    }
    return module;
}

LoadedModule::~LoadedModule() {
    dlclose(handle_);
}

bool LoadedModule::LookUp(std::string& error) {
    ModuleExports& e = exports_;
    e.SetAnswerCallback = reinterpret_cast<SetAnswerCallbackFn>(dlsym(handle_, "SetAnswerCallback"));
    e.DescribeSettings = reinterpret_cast<DescribeSettingsFn>(dlsym(handle_, "DescribeSettings"));
    e.SetItemSets = reinterpret_cast<SetItemSetsFn>(dlsym(handle_, "SetItemSets"));
    return Find(handle_, "InitializeScriptForms", e.InitializeScriptForms, error) &&
           Find(handle_, "ShowExerForm", e.ShowExerForm, error) &&
           Find(handle_, "GetScriptInfo", e.GetScriptInfo, error) &&
           Find(handle_, "SetCallbackFunction", e.SetCallbackFunction, error) &&
           Find(handle_, "GetExerFormAddress", e.GetExerFormAddress, error) &&
           Find(handle_, "GetPropFormAddress", e.GetPropFormAddress, error) &&
           Find(handle_, "GetPanelAddress", e.GetPanelAddress, error) &&
           Find(handle_, "FinalizeScriptForms", e.FinalizeScriptForms, error);
}
