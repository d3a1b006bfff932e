// The module's C boundary: every export the host looks up by name. The
// exports only call into the module and catch everything here, so no
// exception ever reaches the host.
#include "host/ScriptInit.h"

#include "exercise/TavelkorShowExer.h"
#include "platform/Forms.h"
#include "platform/Sound.h"
#include "platform/core/Exception.h"
#include "platform/core/FileSystem.h"
#include "platform/core/InstallLayout.h"
#include "platform/core/MessageService.h"
#include "settings/SettingsDescription.h"
#include "settings/TavelkorPanelForm.h"
#include "taskmodel/ModuleIdentity.h"
#include "training/TavelkorData.h"

#include <cstring>
#include <utility>
#include <vector>

#define KVR_EXPORT __attribute__((visibility("default")))

extern "C" {
// The module's three objects, null before InitializeScriptForms and after
// FinalizeScriptForms. _EditInfoForm is never set.
KVR_EXPORT TTavelkorData* _TavelkorData = nullptr;
KVR_EXPORT TTavelkorShowExer* _TavelkorShowExer = nullptr;
KVR_EXPORT TTavelkorPanelForm* _TavelkorPanelForm = nullptr;
KVR_EXPORT TForm* _EditInfoForm = nullptr;
}

namespace {

// The description record: the module's code in all three fields, zero-padded.
constexpr SCRIPT_INIT MakeScriptInfo() {
    SCRIPT_INIT info{};
    for (std::size_t i = 0; kTavelkorCode[i] != '\0'; ++i) {
        info.shortName[i] = info.longName[i] = info.moduleCode[i] = kTavelkorCode[i];
    }
    return info;
}
constexpr SCRIPT_INIT kScriptInfo = MakeScriptInfo();

// The module's own application and screen, saved while the host's are
// installed and put back when the library is unloaded, so that nothing of
// the module ever destroys the host's objects.
struct SavedFrameworkObjects {
    TApplication* application = nullptr;
    TScreen* screen = nullptr;
    bool saved = false;

    ~SavedFrameworkObjects() {
        if (saved) {
            Application = application;
            Screen = screen;
        }
    }
};
SavedFrameworkObjects savedObjects;

void AdoptHostObjects(TApplication* application, TScreen* screen) {
    if (!savedObjects.saved) {
        savedObjects.application = Application;
        savedObjects.screen = Screen;
        savedObjects.saved = true;
    }
    Screen = screen;
    Application = application;
}

// Destroys one of the module's objects through DestroyComponent, so that the
// clean-up work that may throw runs outside the destructor (where a throw
// would end the host) and its exception comes back here.
template <typename Object> void Destroy(Object*& object) {
    try {
        DestroyComponent(std::exchange(object, nullptr));
    } catch (...) { // nothing of the clean-up may reach the host
    }
}

// The settings window to describe settings by: the module's own, else one
// made for the description alone (the captions are the same; the values
// described are the caller's, never the window's).
class DescribingWindow {
public:
    DescribingWindow() {
        if (_TavelkorPanelForm == nullptr) {
            made_ = MakeComponent<TTavelkorPanelForm>(nullptr);
        }
    }
    ~DescribingWindow() {
        try {
            DestroyComponent(made_);
        } catch (...) { // nothing of the clean-up may reach the host
        }
    }
    DescribingWindow(const DescribingWindow&) = delete;
    DescribingWindow& operator=(const DescribingWindow&) = delete;

    const TTavelkorPanelForm& operator*() const { return made_ != nullptr ? *made_ : *_TavelkorPanelForm; }

private:
    TTavelkorPanelForm* made_ = nullptr;
};

// Hands `description` to the host as the C records, which point into it.
void HandOver(const SettingsDescription& description, SettingsDescriptionCallback callback, void* context) {
    std::vector<SETTING_WORDS> words;
    for (const SettingWords& line : description.words) {
        words.push_back({line.frame.c_str(), line.label.c_str(), line.value.c_str()});
    }
    std::vector<const char*> levels;
    for (const std::string& name : description.levelControls) {
        levels.push_back(name.c_str());
    }
    const SETTINGS_DESCRIPTION record{words.data(), levels.data(), static_cast<std::int32_t>(words.size()),
                                      static_cast<std::int32_t>(levels.size())};
    callback(record, context);
}

// The named roles of a request, as the data module takes them.
std::vector<NamedRole> NamedRoles(const ITEM_SETS_REQUEST& request) {
    std::vector<NamedRole> named;
    for (std::int32_t i = 0; i < request.roleCount; ++i) {
        const ITEM_ROLE_ENTRY& entry = request.roles[i];
        named.push_back({entry.item != nullptr ? entry.item : "", entry.taskType, entry.category, entry.level,
                         entry.role});
    }
    return named;
}

// Hands `report` to the host as the C records, which point into it.
void HandOver(const ItemSetsReport& report, ItemSetsCallback callback, void* context) {
    std::vector<CONTENT_ITEM> items;
    for (const ListedItem& item : report.items) {
        items.push_back(
            {item.item.c_str(), item.picture.c_str(),
             item.jpeg.empty() ? nullptr : reinterpret_cast<const unsigned char*>(item.jpeg.data()),
             item.taskType, item.category, item.level, item.kind, static_cast<std::int32_t>(item.role),
             static_cast<std::int32_t>(item.jpeg.size())});
    }
    std::vector<ITEM_REFUSED> refused;
    for (const RefusedRole& role : report.refused) {
        refused.push_back({role.entry, static_cast<std::int32_t>(role.reason)});
    }
    std::vector<ITEM_SHORTFALL> shortfalls;
    for (const TrainedShortfall& s : report.shortfalls) {
        shortfalls.push_back({s.taskType, s.category, s.level, s.pictures, s.boardSize});
    }
    const ITEM_SETS_REPORT record{items.data(),
                                  refused.data(),
                                  shortfalls.data(),
                                  static_cast<std::int32_t>(items.size()),
                                  static_cast<std::int32_t>(refused.size()),
                                  static_cast<std::int32_t>(shortfalls.size()),
                                  report.trained,
                                  report.control,
                                  report.probeSession};
    callback(record, context);
}

} // namespace

static_assert(static_cast<int>(ItemRole::None) == irNone &&
                  static_cast<int>(ItemRole::Trained) == irTrained &&
                  static_cast<int>(ItemRole::Control) == irControl,
              "the roles of the shared records are the data module's");
static_assert(static_cast<int>(RoleRefusal::UnknownItem) == rfUnknownItem &&
                  static_cast<int>(RoleRefusal::UnknownRole) == rfUnknownRole &&
                  static_cast<int>(RoleRefusal::NamedTwice) == rfNamedTwice &&
                  static_cast<int>(RoleRefusal::NothingToProbe) == rfNothingToProbe,
              "the refusals of the shared records are the data module's");

extern "C" {

// Initialises the module once: starts opening the audio device (unless the
// host's application did), adopts the host's application and screen,
// creates the data module (which opens "kvr_Tavelkor.dat" beside the host's
// executable, or when it is not there in the installed data folder found
// from the host's folder, and loads its content), then the exercise window and the
// settings window. 0 on success; -1 when the container or its content text
// is missing (the windows are then not created), and -1 when the host hands
// over no application or no screen: then nothing is installed and nothing
// created.
KVR_EXPORT int InitializeScriptForms(TApplication* application, TScreen* screen) {
    if (application == nullptr || screen == nullptr) {
        return -1;
    }
    try {
        // Beside the host's executable (a portable copy, the build), else in
        // the installed tree's data folder.
        const std::filesystem::path containerFolder =
            kvr::BesideOrInstalled(kvr::HostFolder(), kvr::InstalledPart::Data, kTavelkorContainerName)
                .parent_path();
        // The audio device opens while the content loads, not at the first sound.
        kvr::OpenSoundEarly();
        AdoptHostObjects(application, screen);
        _TavelkorData = nullptr;
        _TavelkorShowExer = nullptr;
        _TavelkorPanelForm = nullptr;
        _TavelkorData = MakeComponent<TTavelkorData>(Application, containerFolder);
        if (_TavelkorData == nullptr || _TavelkorData->openError != 0) {
            return -1;
        }
        _TavelkorShowExer = MakeComponent<TTavelkorShowExer>(Application, *_TavelkorData, containerFolder);
        _TavelkorPanelForm = MakeComponent<TTavelkorPanelForm>(Application);
        _TavelkorData->settingsWindow = _TavelkorPanelForm;
        return 0;
    } catch (const std::exception& error) {
        ErrorBox(AnsiString::FromUtf8(error.what()));
        return -1;
    }
}

// Runs one training in the exercise window, modally, and returns its modal
// result (2 when the training ended normally); -1 when the module is not
// initialised or its data module failed; -2 when the training ended by an
// exception (shown in a message box; the module stays usable).
KVR_EXPORT int ShowExerForm(long exerParam1, long exerParam2) {
    if (_TavelkorData == nullptr || _TavelkorShowExer == nullptr || _TavelkorData->openError != 0) {
        return -1;
    }
    _TavelkorData->exerParam1 = static_cast<std::int32_t>(exerParam1);
    _TavelkorData->exerParam2 = static_cast<std::int32_t>(exerParam2);
    try {
        return _TavelkorShowExer->ShowModal();
    } catch (const Exception& error) {
        MessageBox(error.Message(), "");
    } catch (...) {
        MessageBox("", "");
    }
    _TavelkorShowExer->AbandonTraining();
    return -2;
}

// Copies the 160-byte description into `destination` unless it is null.
// Always 0; needs no initialisation.
KVR_EXPORT int GetScriptInfo(SCRIPT_INIT* destination) {
    if (destination != nullptr) {
        std::memcpy(destination, &kScriptInfo, sizeof kScriptInfo);
    }
    return 0;
}

// Registers the results callback (null: none), called once at the end of
// every training. 0, or -1 when there is no data module.
KVR_EXPORT int SetCallbackFunction(ResultsCallback callback) {
    if (_TavelkorData == nullptr) {
        return -1;
    }
    _TavelkorData->resultsCallback = callback;
    return 0;
}

// Registers the answer callback (null: none), called for every answer,
// time-out and skipped task of a training, and for the task still waiting
// for its answer when the training ends; all before the training's results
// callback. Optional for the host: one that never calls it sees no answer
// records. 0, or -1 when there is no data module.
KVR_EXPORT int SetAnswerCallback(AnswerCallback callback) {
    if (_TavelkorData == nullptr) {
        return -1;
    }
    _TavelkorData->answerCallback = callback;
    return 0;
}

// Describes `count` settings (the pairs of a settings text) in the words of
// the settings panel, those in effect only (a line the panel switches off
// for these settings is left out), and names the controls that hold the
// levels the training adapts; the description goes to `callback` with `context` before
// this returns, and is valid during that call only. Needs no initialisation:
// without the settings window, one is made for the call. Optional for the
// host: one that never calls it sees no change. 0 once the callback has run;
// -1 when `callback` is null, `count` is negative or `settings` null with a
// count above 0, or when the description failed.
KVR_EXPORT int DescribeSettings(const SETTING_PAIR* settings, std::int32_t count,
                                SettingsDescriptionCallback callback, void* context) {
    if (callback == nullptr || count < 0 || (settings == nullptr && count > 0)) {
        return -1;
    }
    try {
        NamedSettings named;
        for (std::int32_t i = 0; i < count; ++i) {
            const SETTING_PAIR& pair = settings[i];
            named.emplace_back(pair.name != nullptr ? pair.name : "",
                               pair.value != nullptr ? pair.value : "");
        }
        const DescribingWindow window;
        HandOver(DescribePanelSettings(*window, named), callback, context);
        return 0;
    } catch (...) { // nothing may reach the host
        return -1;
    }
}

// Gives the module a patient's item sets for the trainings that follow: the
// roles of the request replace those of an earlier call (none: no item
// sets, the trainings as a host that never calls this sees them). With item
// sets a training's targets are the trained items only (without trained
// items, any but a control item): a level without one takes the nearest
// level that has some, and says so in the log; a control item's picture
// fills a board only where nothing else can. With `probeSession` above 0 the
// next ShowExerForm is the probe of that number: every trained and control
// item asked once, in an order the number fixes, on boards like the
// trainings', without feedback, replays or level changes; the settings
// window is left as it was, its results record is the probe's, and each of
// its answer records carries the number in `probeSession`. The next
// ShowExerForm takes the request, whatever its end.
// The report (the content's items with their roles, what was refused, the
// levels whose trained items cannot fill a board of the settings window's
// size) goes to `callback` with `context` unless it is null, before this
// returns, and is valid during that call only. Optional for the host: one
// that never calls it sees no change. 0 when the request was taken; -2 when
// an entry was refused (an item the content does not hold, a role there is
// none of, an item named twice) or a probe was asked for without an item in
// either set: then nothing changed, and the report names them; -1 when the
// module is not initialised, a training runs, `request` is null, its count
// negative or its roles null with a count above 0, its session negative, or
// when the call failed.
KVR_EXPORT int SetItemSets(const ITEM_SETS_REQUEST* request, ItemSetsCallback callback, void* context) {
    if (_TavelkorData == nullptr || _TavelkorData->openError != 0 || request == nullptr ||
        request->roleCount < 0 || (request->roles == nullptr && request->roleCount > 0) ||
        request->probeSession < 0 || (_TavelkorShowExer != nullptr && _TavelkorShowExer->Visible())) {
        return -1;
    }
    try {
        const ItemSetsReport report = _TavelkorData->SetItemSets(NamedRoles(*request), request->probeSession,
                                                                 request->withPictures != 0);
        if (callback != nullptr) {
            HandOver(report, callback, context);
        }
        return report.refused.empty() ? 0 : -2;
    } catch (...) { // nothing may reach the host
        return -1;
    }
}

// The exercise window, or null.
KVR_EXPORT TTavelkorShowExer* GetExerFormAddress() {
    return _TavelkorShowExer;
}

// The settings window, or null.
KVR_EXPORT TTavelkorPanelForm* GetPropFormAddress() {
    return _TavelkorPanelForm;
}

// The settings panel "Panel_Tavelkor" for the host to embed, or null when
// there is no settings window.
KVR_EXPORT TPanel* GetPanelAddress() {
    return _TavelkorPanelForm != nullptr ? _TavelkorPanelForm->Panel_Tavelkor : nullptr;
}

// Destroys the data module, the settings window and the exercise window, in
// this order; an exception thrown while destroying one of them is swallowed
// and the next is destroyed all the same. Harmless when called again. Always 0.
KVR_EXPORT int FinalizeScriptForms() {
    Destroy(_TavelkorData);
    Destroy(_TavelkorPanelForm);
    Destroy(_TavelkorShowExer);
    return 0;
}

} // extern "C"
