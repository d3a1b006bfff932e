#include "ModuleFixture.h"

#include "ScriptedPatient.h"

#include "content/ContainerWriter.h"
#include "platform/core/FileSystem.h"
#include "platform/core/SysUtils.h"

#include <dlfcn.h>

#include <cstring>

namespace fs = std::filesystem;

namespace kvrtest {

namespace {

template <typename Function> Function Export(void* module, const char* name) {
    void* symbol = dlsym(module, name);
    EXPECT_NE(symbol, nullptr) << name;
    Function function = nullptr;
    std::memcpy(&function, &symbol, sizeof function);
    return function;
}

} // namespace

ModuleFixture::ModuleFixture() : appData("APPDATA", (dir / "appdata").string()), clock(Now()) {
    fs::create_directories(dir / "host");
    kvr::SetHostExecutablePath(dir / "host" / "kvr-host");
    kvr::InstallClock(&clock);
    Open();
}

ModuleFixture::~ModuleFixture() {
    if (module != nullptr) {
        e.FinalizeScriptForms();
        Close();
    }
    kvr::InstallClock(nullptr);
    kvr::SetHostExecutablePath({});
}

void ModuleFixture::Open() {
    module = dlopen(KVR_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    e = ModuleExports{Export<InitializeScriptFormsFn>(module, "InitializeScriptForms"),
                      Export<ShowExerFormFn>(module, "ShowExerForm"),
                      Export<GetScriptInfoFn>(module, "GetScriptInfo"),
                      Export<SetCallbackFunctionFn>(module, "SetCallbackFunction"),
                      Export<GetExerFormAddressFn>(module, "GetExerFormAddress"),
                      Export<GetPropFormAddressFn>(module, "GetPropFormAddress"),
                      Export<GetPanelAddressFn>(module, "GetPanelAddress"),
                      Export<FinalizeScriptFormsFn>(module, "FinalizeScriptForms"),
                      Export<SetAnswerCallbackFn>(module, "SetAnswerCallback"),
                      Export<DescribeSettingsFn>(module, "DescribeSettings"),
                      Export<SetItemSetsFn>(module, "SetItemSets")};
}

void ModuleFixture::Close() {
    EXPECT_EQ(dlclose(module), 0) << dlerror();
    module = nullptr;
    e = ModuleExports{};
}

bool ModuleFixture::ModuleLoaded() {
    void* loaded = dlopen(KVR_MODULE_PATH, RTLD_NOW | RTLD_NOLOAD);
    if (loaded != nullptr) {
        dlclose(loaded);
    }
    return loaded != nullptr;
}

void ModuleFixture::WriteContainer(const std::map<std::string, std::string>& files) {
    WriteContainerIn(dir / "host", files);
}

void ModuleFixture::WriteContainer(const std::string& content,
                                   const std::map<std::string, std::string>& files) {
    WriteContainerIn(dir / "host", files, content);
}

void ModuleFixture::WriteContainerIn(const fs::path& folder, const std::map<std::string, std::string>& files,
                                     const std::string& content) {
    ContainerWriter writer;
    writer.Add("Tavelkor.txt", AnsiString::FromUtf8(content).Bytes());
    for (const auto& [name, bytes] : files) {
        writer.Add(AnsiString::FromUtf8(name), bytes);
    }
    fs::create_directories(folder);
    writer.WriteTo(folder / "kvr_Tavelkor.dat");
}

int ModuleFixture::RunTraining(int answers) {
    const ScriptedPatient patient(answers);
    return e.ShowExerForm(1, 0);
}

} // namespace kvrtest
