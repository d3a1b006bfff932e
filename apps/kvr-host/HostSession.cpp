#include "HostSession.h"

#include "HostFiles.h"
#include "ResultsJson.h"

#include "platform/ExtCtrls.h"
#include "platform/FileSystem.h"
#include "platform/Forms.h"
#include "platform/MessageService.h"
#include "settings/ParamList.h"

#include <cstring>
#include <fstream>

namespace {

// The session whose module is running: the results callback is a plain
// function, so it finds the session here.
HostSession* running = nullptr;

// A zero-padded cp1250 field of the module's description.
AnsiString Field(const char* text, std::size_t size) {
    return AnsiString(std::string(text, strnlen(text, size)));
}

} // namespace

HostSession::HostSession(const ModuleExports& module, std::unique_ptr<PatientStore> store, std::ostream& err)
    : module_(module), store_(std::move(store)), err_(err) {}

HostSession::~HostSession() {
    SaveUnwritten();
    if (initialised_) {
        module_.SetCallbackFunction(nullptr);
        module_.FinalizeScriptForms();
    }
    if (running == this) {
        running = nullptr;
    }
}

bool HostSession::Initialize() {
    if (module_.InitializeScriptForms(Application, Screen) != 0) {
        err_ << "kvr-host: the module could not initialise: it needs its container "
             << ContainerPath().string() << " with the content text \"Tavelkor.txt\" in it\n";
        module_.FinalizeScriptForms();
        return false;
    }
    initialised_ = true;
    running = this;
    module_.SetCallbackFunction(&HostSession::ReceiveResults);
    SCRIPT_INIT info = {};
    module_.GetScriptInfo(&info);
    panel_.form = module_.GetPropFormAddress();
    panel_.panel = module_.GetPanelAddress();
    panel_.prefix = Field(info.moduleCode, sizeof info.moduleCode);
    defaults_ = CurrentSettings();
    return true;
}

std::string HostSession::Title() const {
    SCRIPT_INIT info = {};
    module_.GetScriptInfo(&info);
    return Field(info.longName, sizeof info.longName).ToUtf8();
}

TForm* HostSession::ExerciseWindow() const {
    return module_.GetExerFormAddress();
}

std::vector<std::string> HostSession::PatientNames() {
    return store_ ? store_->PatientNames() : std::vector<std::string>{};
}

SettingPairs HostSession::CurrentSettings() const {
    return ParseSettingsText(ParamsToText(CollectParams(panel_.panel)), panel_.prefix);
}

bool HostSession::SelectPatient(const std::string& name) {
    SaveSettings();
    patientName_ = name;
    patientId_.reset();
    SettingPairs saved;
    if (store_) {
        patientId_ = store_->Patient(name);
        if (!patientId_) {
            Tell("the patient " + name + " could not be added to the database: " + store_->LastError());
        } else {
            saved = store_->Settings(*patientId_);
        }
    }
    RestorePanelSettings(panel_, defaults_);
    for (const std::string& refused : RestorePanelSettings(panel_, saved)) {
        Tell("a saved setting of " + name + " was not taken: " + refused);
    }
    return patientId_.has_value() || !store_;
}

bool HostSession::ApplySettings(const std::vector<std::pair<std::string, std::string>>& settings) {
    for (const auto& [name, value] : settings) {
        if (const std::optional<std::string> refused = SetPanelControl(panel_, name, value)) {
            err_ << "kvr-host: --set " << name << "=" << value << ": " << *refused << "\n";
            return false;
        }
    }
    return true;
}

int HostSession::RunTraining() {
    ++trainingNumber_;
    return module_.ShowExerForm(static_cast<long>(patientId_.value_or(0)), trainingNumber_);
}

void HostSession::ReceiveResults(TRN_RESULTS& results) {
    if (running != nullptr) {
        running->Keep(results);
    }
}

void HostSession::Keep(const TRN_RESULTS& results) {
    lastResults_ = results;
    pending_.push_back(
        {patientId_.value_or(0), patientName_, results, ParseSettingsText(results.propsText, panel_.prefix)});
    if (store_ && patientId_ && !FlushPending()) {
        Tell("the results of the training could not be written to the database (" + store_->LastError() +
             "); they are kept and written with the next training's");
    }
    if (onResults) {
        onResults(results);
    }
}

bool HostSession::FlushPending() {
    if (!store_) {
        return false;
    }
    while (!pending_.empty()) {
        const Pending& next = pending_.front();
        if (!store_->AddTraining(next.patient, next.results, next.settings)) {
            return false;
        }
        pending_.pop_front();
    }
    return true;
}

std::vector<TrainingRow> HostSession::History() {
    return store_ && patientId_ ? store_->History(*patientId_) : std::vector<TrainingRow>{};
}

void HostSession::SaveUnwritten() {
    if (pending_.empty() || FlushPending()) {
        return;
    }
    std::ofstream out(unsavedFile_, std::ios::binary | std::ios::app);
    for (const Pending& results : pending_) {
        Json line = ResultsJson(results.results);
        line["patient"] = results.patientName;
        out << JsonText(line) << '\n';
    }
    out.close();
    const std::string count = std::to_string(pending_.size());
    if (!unsavedFile_.empty() && out) {
        Tell("the results of " + count +
             " training(s) could not be written to the database; they were saved in " +
             unsavedFile_.string());
    } else {
        Tell("the results of " + count + " training(s) could not be written to the database nor to a file");
    }
    pending_.clear();
}

void HostSession::Tell(const std::string& message) {
    MessageBox(AnsiString::FromUtf8(message), "kvr-host");
}

void HostSession::SaveSettings() {
    if (store_ && patientId_ && !store_->SaveSettings(*patientId_, CurrentSettings())) {
        Tell("the settings of " + patientName_ + " could not be saved: " + store_->LastError());
    }
}
