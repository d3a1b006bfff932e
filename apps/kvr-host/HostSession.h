#pragma once

#include "ModuleLoader.h"
#include "PanelOption.h"
#include "PatientStore.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

class TForm;

// The therapist's program around one loaded module: the module's life from
// InitializeScriptForms to FinalizeScriptForms, the chosen patient with his
// settings in the module's panel, and every training's results into the
// database, in one transaction from inside the results callback.
class HostSession {
public:
    // `store` may be null (no database could be opened): results are then
    // kept in memory only, and the therapist is told.
    HostSession(const ModuleExports& module, std::unique_ptr<PatientStore> store, std::ostream& err);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // Where results the database would not take are written (JSON lines)
    // when the session ends, so that none is lost.
    void SetUnsavedFile(const std::filesystem::path& file) { unsavedFile_ = file; }

    // InitializeScriptForms and the results callback; false when the module
    // could not initialise (the reason is on `err`).
    bool Initialize();

    // The module's long name.
    std::string Title() const;
    const SettingsPanel& Panel() const { return panel_; }
    TForm* ExerciseWindow() const;

    std::vector<std::string> PatientNames();
    const std::string& PatientName() const { return patientName_; }
    // Saves the current patient's settings, then makes `name` (created when
    // new) the patient and puts his saved settings into the panel.
    bool SelectPatient(const std::string& name);
    // Settings (--set NAME=VALUE, in order) as a therapist would set them;
    // false at the first one the panel refuses, with the reason on `err`.
    bool ApplySettings(const std::vector<std::pair<std::string, std::string>>& settings);

    // Runs one training; ShowExerForm's result.
    int RunTraining();
    // The results of the last training, if one ended with a record.
    const std::optional<TRN_RESULTS>& LastResults() const { return lastResults_; }
    std::vector<TrainingRow> History();
    // Called with every results record the module hands over, after it is kept.
    std::function<void(const TRN_RESULTS&)> onResults;
    // Saves the current patient's settings as the panel shows them (a setting
    // changed without a training is kept when the window closes).
    void SaveSettings();

private:
    static void ReceiveResults(TRN_RESULTS& results);
    void Keep(const TRN_RESULTS& results);
    // Writes what could not be written before; false while the database refuses.
    bool FlushPending();
    void SaveUnwritten();
    SettingPairs CurrentSettings() const;
    void Tell(const std::string& message);

    ModuleExports module_;
    std::unique_ptr<PatientStore> store_;
    std::ostream& err_;
    bool initialised_ = false;
    SettingsPanel panel_;
    std::string patientName_;
    std::optional<long long> patientId_;
    std::optional<TRN_RESULTS> lastResults_;
    // Results and settings the database has not taken yet, oldest first.
    struct Pending {
        long long patient = 0;
        std::string patientName;
        TRN_RESULTS results;
        SettingPairs settings;
    };
    std::deque<Pending> pending_;
    SettingPairs defaults_; // the panel as the module made it, for a new patient
    int trainingNumber_ = 0;
    std::filesystem::path unsavedFile_;
};
