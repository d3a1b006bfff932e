#pragma once

#include "ModuleItemSets.h"
#include "ModuleLoader.h"
#include "PatientStore.h"
#include "SettingWords.h"
#include "UnsavedResults.h"
#include "programs/PanelOption.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

class TForm;

// The therapist's program around one loaded module: the module's life from
// InitializeScriptForms to FinalizeScriptForms, the chosen patient with his
// settings in the module's panel, and every training's results into the
// database, in one transaction from inside the results callback, with the
// training's answers when the module hands them over (SetAnswerCallback).
class HostSession {
public:
    // `store` may be null (no database could be opened) or read-only:
    // results then go to the unsaved-results files (SetUnsavedResults).
    HostSession(const ModuleExports& module, std::unique_ptr<PatientStore> store, std::ostream& err);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // Where results the database would not take are written at once (JSON
    // lines), so that none is lost; without it there is no such place.
    void SetUnsavedResults(UnsavedResults unsaved);
    // Moves the results kept in those files into the database, when it can
    // be written, and tells how many; how many trainings reached the history.
    int ImportUnsaved();
    // Why no place at all could keep a training's results now (Polish);
    // nothing when the database or a file would take them.
    std::optional<std::string> WhyResultsCannotBeKept() const;
    // The database, null when none could be opened: the patients' names,
    // archive and notes (after renaming the current patient, select him by
    // his new name).
    PatientStore* Store() const { return store_.get(); }
    // Every message to the therapist (UTF-8, Polish) goes here; without it
    // to the program's own Unicode box (TellTherapist).
    std::function<void(const std::string&)> onMessage;
    // A warning (something went wrong: the database, a result not kept)
    // goes here; without it like any other message.
    std::function<void(const std::string&)> onWarning;
    void Tell(const std::string& message);
    void Warn(const std::string& message);
    // Tells what the integrity check of the database found after it was
    // opened, once (PatientStore::LateDamage).
    void TellLateDamage();

    // InitializeScriptForms and the results callback; false when the module
    // could not initialise (the reason is on `err`).
    bool Initialize();

    // The module's long name.
    std::string Title() const;
    const SettingsPanel& Panel() const { return panel_; }
    // The module's settings as the host reads them, in the panel's words.
    const ModuleSettings& Settings() const { return settings_; }
    TForm* ExerciseWindow() const;

    std::vector<std::string> PatientNames();
    const std::string& PatientName() const { return patientName_; }
    // The current patient's id in the database; nothing without one.
    std::optional<long long> PatientId() const { return patientId_; }
    // Saves the current patient's settings, then makes `name` (created when
    // new) the patient and puts his saved settings into the panel. A new
    // name that cannot be taken (RefusedName) is told and changes nothing.
    bool SelectPatient(const std::string& name);
    // Saves the panel's settings for the current patient, unless another
    // program saved his settings after they were shown (the therapist is
    // told); false when they were not saved.
    bool SaveSettings();
    // The version of the saved settings the panel was filled from (or saved
    // as) last; nothing without a patient in the database.
    std::optional<long long> ShownSettingsVersion() const { return shownVersion_; }
    // True when another program saved the current patient's settings (a
    // training, or a change) after the panel was filled from them.
    bool StoredSettingsNewer();
    // Puts the current patient's saved settings into the panel.
    void UseStoredSettings();
    // The levels a training would start from (in the panel's words, "Poziom
    // trudności: 4"), with the saved settings or with those on the screen;
    // empty where the module names no level control.
    std::string StoredLevels();
    std::string ShownLevels() const;
    // Saves the panel's settings over those another program saved since the
    // panel was filled: the therapist chose the ones on the screen. False
    // when they were not saved (the therapist is told).
    bool KeepShownSettings();
    // Settings (--set NAME=VALUE, in order) as a therapist would set them;
    // false at the first one the panel refuses, with the reason on `err`.
    bool ApplySettings(const std::vector<std::pair<std::string, std::string>>& settings);

    // What RunTraining returns when no place could keep the results: the
    // training is not started, and the therapist is told why.
    static constexpr int kTrainingNotStarted = -1;
    // Runs one training; ShowExerForm's result. Its date is the wall-clock
    // time at which it starts (whatever the module's clock says).
    int RunTraining();
    // What RunProbe returns when no probe can run: the module keeps no item
    // sets, or neither set of the patient holds an item the content has.
    static constexpr int kProbeNotStarted = -2;
    // Runs the current patient's next probe (PatientStore::NextProbeSession):
    // every trained and control item asked once, without feedback or level
    // change; its results are kept as a probe and leave the saved settings.
    // ShowExerForm's result, kTrainingNotStarted or kProbeNotStarted.
    int RunProbe();
    // True when the module keeps item sets and runs probes (SetItemSets).
    bool HasItemSets() const { return module_.SetItemSets != nullptr; }
    // Hands the current patient's roles to the module, with `probeSession`
    // above 0 asking that the next training be that probe, the report's
    // items with their pictures' bytes when `withPictures`. Called on every
    // change of patient and before every training and probe. False without
    // the export, or when the module refused (ItemSets() says what).
    bool SendItemSets(int probeSession = 0, bool withPictures = false);
    // What the module reported when the roles were last handed to it: the
    // content's items with their roles, the levels with too few trained
    // items; nothing before, or without the export.
    const std::optional<ModuleItemSets>& ItemSets() const { return itemSets_; }
    // The baseline probes there are, when the patient has a trained set,
    // none of his trainings ran with it yet and there are fewer than three;
    // nothing otherwise.
    std::optional<int> ShortBaseline();
    // The results of the last training, if one ended with a record.
    const std::optional<TRN_RESULTS>& LastResults() const { return lastResults_; }
    std::vector<TrainingRow> History();
    // Called with every results record the module hands over, after it is kept.
    std::function<void(const TRN_RESULTS&)> onResults;

private:
    static void ReceiveResults(TRN_RESULTS& results);
    static void ReceiveAnswer(const ANSWER_RECORD& answer);
    void KeepAnswer(const ANSWER_RECORD& answer);
    // The thumbnails of the pictures met since the last training, taken out.
    std::vector<PictureThumbnail> TakeThumbnails();
    void Keep(const TRN_RESULTS& results);
    // Into the database; false with the reason when it does not take them.
    bool Store(const FinishedTraining& training, std::string& reason);
    void KeepUnsaved(const FinishedTraining& training, const std::string& reason);
    SettingPairs CurrentSettings() const;
    bool PatientKnown(const std::string& name) const;
    static void ReceiveItemSets(const ITEM_SETS_REPORT& report, void* context);
    // One SetItemSets call; its result.
    int Hand(const std::vector<ItemRole>& roles, int probeSession, bool withPictures);
    // Starts the module's training (or the probe the item sets asked for).
    int Start(int probeSession);

    ModuleExports module_;
    std::unique_ptr<PatientStore> store_;
    std::ostream& err_;
    bool initialised_ = false;
    SettingsPanel panel_;
    ModuleSettings settings_;
    std::string patientName_;
    std::optional<long long> patientId_;
    std::optional<long long> shownVersion_;
    std::optional<TRN_RESULTS> lastResults_;
    SettingPairs defaults_; // the panel as the module made it, for a new patient
    int trainingNumber_ = 0;
    std::string startedAt_; // the running training's wall-clock start, ISO 8601
    UnsavedResults unsaved_;
    std::vector<AnswerRow> answers_;           // of the running training, until its results
    std::map<std::string, std::string> jpegs_; // its pictures not thumbnailed yet, by name
    std::set<std::string> thumbnailed_;        // picture names whose thumbnail went with a training
    std::optional<ModuleItemSets> itemSets_;
    int runningProbe_ = 0;            // the running training's probe session; 0 a training
    bool runningWithTrained_ = false; // the running training had a trained set
};
