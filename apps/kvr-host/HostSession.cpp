/*
 * Runs one loaded training module for one patient at a time: settings go from the store into the
 * module's panel, and results come back through the module's callbacks into the store or, failing
 * that, into a file. Initialize comes first, then SelectPatient, then RunTraining or RunProbe. The
 * answers gather in the session until the results record arrives and takes them along. The version
 * of the settings last shown in the panel is remembered, so that an ordinary save notices when
 * another program has written in the meantime.
 */
#include "HostSession.h"

#include "HostFiles.h"
#include "PatientName.h"
#include "PolishQuotes.h"
#include "TherapistMessages.h"

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/ParamList.h"
#include "platform/core/FileSystem.h"
#include "platform/core/InstallLayout.h"

#include <QDateTime>
#include <QUuid>

#include <algorithm>
#include <utility>

namespace {

// The session whose module is running: the results callback is a plain
// function, so it finds the session here.
HostSession* running = nullptr;

// The levels among `pairs`, in the panel's words.
std::string LevelWords(const ModuleSettings& settings, const SettingPairs& pairs) {
    // The separator goes before every entry but the first: levels labelled A and B at 4 and 2 give
    // "A: 4, B: 2".
    std::string words;
    for (const SettingInWords& level : settings.Words(settings.Levels(pairs))) {
        words += (words.empty() ? "" : ", ") + level.label + ": " + level.value;
    }
    return words;
}

} // namespace

// Calls nothing in the module yet. Only a reference to err is held, so the stream must outlive the
// session.
HostSession::HostSession(const ModuleExports& module, std::unique_ptr<PatientStore> store, std::ostream& err)
    : module_(module), store_(std::move(store)), err_(err) {}

HostSession::~HostSession() {
    // The callbacks are taken back before the module is finalised, so that it cannot call into a
    // session being destroyed. After a failed Initialize the flag is still false, and
    // FinalizeScriptForms, already called there, is not called twice.
    if (initialised_) {
        module_.SetCallbackFunction(nullptr);
        if (module_.SetAnswerCallback != nullptr) {
            module_.SetAnswerCallback(nullptr);
        }
        module_.FinalizeScriptForms();
    }
    // Another session's Initialize may have taken the pointer over since; only our own entry is
    // cleared.
    if (running == this) {
        running = nullptr;
    }
}

bool HostSession::Initialize() {
    if (module_.InitializeScriptForms(Application, Screen) != 0) {
        err_ << "kvr-host: moduł nie mógł się zainicjować: potrzebuje pliku zasobów "
             << ContainerPath().string() << " z tekstem treści „Tavelkor.txt” (obok kvr-host, "
             << "inaczej w " << kvr::InstalledFolder(kvr::HostFolder(), kvr::InstalledPart::Data).string()
             << ")\n";
        // Finalised here because the destructor skips a session that never became initialised.
        module_.FinalizeScriptForms();
        return false;
    }
    initialised_ = true;
    // Set before the callbacks are registered, so that the first call from the module already
    // finds its session.
    running = this;
    module_.SetCallbackFunction(&HostSession::ReceiveResults);
    if (module_.SetAnswerCallback != nullptr) {
        module_.SetAnswerCallback(&HostSession::ReceiveAnswer);
    }
    settings_ = ModuleSettings(module_);
    panel_.form = module_.GetPropFormAddress();
    panel_.panel = module_.GetPanelAddress();
    panel_.prefix = ModuleCode(module_);
    // Needs settings_ and panel_ filled above, and must run before any patient is selected: later
    // these values are what every patient's saved settings are laid over.
    defaults_ = CurrentSettings();
    return true;
}

std::string HostSession::Title() const {
    return ModuleName(module_).ToUtf8();
}

TForm* HostSession::ExerciseWindow() const {
    return module_.GetExerFormAddress();
}

std::vector<std::string> HostSession::PatientNames() {
    return store_ ? store_->PatientNames() : std::vector<std::string>{};
}

SettingPairs HostSession::CurrentSettings() const {
    // Goes through the module's text form of the parameters, the same parser that Keep uses on a
    // training's propsText, so settings from the panel and from a results record have one shape.
    return settings_.Parse(ParamsToText(CollectParams(panel_.panel)));
}

void HostSession::SetUnsavedResults(UnsavedResults unsaved) {
    unsaved_ = std::move(unsaved);
    unsaved_.SetIdentity(store_ ? store_->Identity() : std::string());
}

bool HostSession::SelectPatient(const std::string& name) {
    // The rule on names holds only for new ones: a patient already in the database under such a
    // name can still be selected. Returning here leaves the current patient and the panel as they
    // were.
    if (const std::optional<std::string> refused = RefusedName(name); refused && !PatientKnown(name)) {
        Warn("Nie można dodać pacjenta: " + *refused + ". Wpisz imię i nazwisko bez takich znaków.");
        return false;
    }
    // Must come before the name and id change, because it saves the panel for the patient they
    // still denote. A refused save does not stop the switch.
    SaveSettings();
    patientName_ = name;
    // Without this a failed lookup would leave the previous patient's id, and the new patient's
    // results would enter the wrong history.
    patientId_.reset();
    if (store_) {
        patientId_ = store_->Patient(name);
        if (!patientId_) {
            Warn("Nie można dodać pacjenta " + Quoted(name) + " do bazy danych: " + store_->LastError() +
                 ".");
        }
    }
    // Both calls run even when there is no id: the panel then goes back to the defaults and the
    // module gets an empty list of roles in place of the previous patient's.
    UseStoredSettings();
    SendItemSets();
    // Having no database counts as success, since results can still go to a file; false means that
    // a database is there but gave no id.
    return patientId_.has_value() || !store_;
}

bool HostSession::SaveSettings() {
    if (!store_ || !patientId_ || store_->ReadOnly()) {
        return false;
    }
    if (StoredSettingsNewer()) {
        Warn("Ustawień pacjenta " + Quoted(patientName_) +
             " z ekranu nie zapisano: w tym czasie zapisał je inny program (po treningu albo zmianie), "
             "a zapis nadpisałby tamte. Zostają ustawienia z tamtego programu; jeśli mają być te z "
             "ekranu, wybierz tego pacjenta ponownie i ustaw je jeszcze raz.");
        return false;
    }
    const std::optional<long long> version = store_->SaveSettings(*patientId_, CurrentSettings());
    if (!version) {
        Warn("Nie można zapisać ustawień pacjenta " + Quoted(patientName_) + ": " + store_->LastError() +
             ".");
        return false;
    }
    // Without this the next check would take our own save for another program's.
    shownVersion_ = version;
    return true;
}

bool HostSession::StoredSettingsNewer() {
    if (!store_ || !patientId_) {
        return false;
    }
    const std::optional<long long> stored = store_->SettingsVersion(*patientId_);
    // With 5 shown, a stored 7 counts as newer and a stored 5 does not. No stored version gives
    // false, while any stored version differs from an empty shown one.
    return stored && stored != shownVersion_;
}

// The version is read first: settings saved in between are newer than it
// says, which only makes the next look at the version load them again.
void HostSession::UseStoredSettings() {
    shownVersion_.reset();
    SettingPairs saved;
    if (store_ && patientId_) {
        shownVersion_ = store_->SettingsVersion(*patientId_);
        saved = store_->Settings(*patientId_);
    }
    // The defaults go in first, because a setting missing from the saved ones would otherwise keep
    // the previous patient's value.
    RestorePanelSettings(panel_, defaults_);
    for (const std::string& refused : RestorePanelSettings(panel_, saved)) {
        Warn("Jednego z zapisanych ustawień pacjenta " + Quoted(patientName_) + " panel nie przyjął (" +
             refused +
             ") i zostawił w nim wartość domyślną. Sprawdź to ustawienie w panelu przed treningiem.");
    }
}

std::string HostSession::StoredLevels() {
    return store_ && patientId_ ? LevelWords(settings_, store_->Settings(*patientId_)) : std::string();
}

std::string HostSession::ShownLevels() const {
    return LevelWords(settings_, CurrentSettings());
}

bool HostSession::KeepShownSettings() {
    if (store_ && patientId_) {
        // Taking the stored version for the shown one lets SaveSettings pass its check: with 5
        // shown and 7 stored, 7 is compared with 7 and the panel is written. A save by another
        // program after this line is still noticed.
        shownVersion_ = store_->SettingsVersion(*patientId_);
    }
    return SaveSettings();
}

bool HostSession::ApplySettings(const std::vector<std::pair<std::string, std::string>>& settings) {
    for (const auto& [name, value] : settings) {
        // Settings accepted before the refused one stay in the panel; nothing is rolled back.
        if (const std::optional<std::string> refused = SetPanelControl(panel_, name, value)) {
            err_ << "kvr-host: --set " << name << "=" << value << ": " << *refused << "\n";
            return false;
        }
    }
    return true;
}

bool HostSession::PatientKnown(const std::string& name) const {
    return store_ && store_->FindPatient(name).has_value();
}

// The room for the results is taken before the training: a disk that fills
// up while it runs then still takes them. Without a file that holds the room
// a training starts only where the database takes its results and no file
// was refused for want of room (a full disk would refuse the database too).
std::optional<std::string> HostSession::WhyResultsCannotBeKept() const {
    const UnsavedResults::Reservation reservation = unsaved_.Reserve();
    const bool databaseTakes = store_ && !store_->ReadOnly();
    if (reservation.file || (databaseTakes && !reservation.noRoom)) {
        return std::nullopt;
    }
    // A database that takes results gets here only when the file was refused for want of room,
    // hence the words about the disk; otherwise it is read-only and its own error is quoted.
    const std::string database = !store_         ? std::string("nie udało się jej otworzyć")
                                 : databaseTakes ? std::string("na dysku może zabraknąć miejsca")
                                                 : store_->LastError();
    return "Trening nie zostanie rozpoczęty: jego wyników nie można zapisać ani w bazie danych (" + database +
           "), ani w pliku (" +
           (reservation.reason.empty() ? std::string("nie ma żadnego") : reservation.reason) +
           "). Zwolnij miejsce na dysku albo popraw uprawnienia do folderu bazy danych i uruchom program "
           "ponownie.";
}

int HostSession::RunTraining() {
    // Handing the roles over with no probe number makes the next run an ordinary training. A
    // shortfall of items is only told, and a module without item sets still trains.
    if (SendItemSets() && itemSets_) {
        std::string told;
        for (const std::string& line : ShortfallLines(*itemSets_)) {
            told += (told.empty() ? "" : "\n") + line;
        }
        if (!told.empty()) {
            Tell("Przed treningiem: na niektórych poziomach jest za mało ćwiczonych zadań.\n" + told);
        }
    }
    return Start(0);
}

int HostSession::RunProbe() {
    if (!HasItemSets() || !store_ || !patientId_) {
        return kProbeNotStarted;
    }
    const int session = store_->NextProbeSession(*patientId_);
    // The module's report must confirm the very session asked for; otherwise an ordinary training
    // could run and be stored as a probe.
    if (!SendItemSets(session) || !itemSets_ || itemSets_->probeSession != session) {
        return kProbeNotStarted;
    }
    return Start(session);
}

int HostSession::Start(int probeSession) {
    if (const std::optional<std::string> why = WhyResultsCannotBeKept()) {
        Warn(*why);
        if (probeSession > 0) {
            SendItemSets(); // the module would take the next training for the probe
        }
        return kTrainingNotStarted;
    }
    ++trainingNumber_;
    // Answers may be left from a training that ended without a results record; they must not be
    // counted in this one.
    answers_.clear();
    runningProbe_ = probeSession;
    runningWithTrained_ = itemSets_ && itemSets_->trainedCount > 0;
    startedAt_ = QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toStdString();
    // The fields above are set first because the callbacks read them and may come before this call
    // returns. Without a patient in the database the module gets id 0.
    return module_.ShowExerForm(static_cast<long>(patientId_.value_or(0)), trainingNumber_);
}

// Roles the content does not hold (an item renamed or removed since) are
// left out and the rest handed over again, so that the module never keeps
// the sets of the patient before; the therapist is told which.
bool HostSession::SendItemSets(int probeSession, bool withPictures) {
    if (!initialised_ || !HasItemSets()) {
        return false;
    }
    const std::vector<ItemRole> roles =
        store_ && patientId_ ? store_->ItemRoles(*patientId_) : std::vector<ItemRole>{};
    int result = Hand(roles, probeSession, withPictures);
    if (result == -2 && itemSets_) {
        std::set<std::size_t> refused;
        for (const RefusedRole& role : itemSets_->refused) {
            // A refused role is named by its index in the list just handed over; indexes outside
            // that list are ignored.
            if (role.entry >= 0 && static_cast<std::size_t>(role.entry) < roles.size()) {
                refused.insert(static_cast<std::size_t>(role.entry));
            }
        }
        std::vector<ItemRole> kept;
        std::string names;
        // With four roles and entries 1 and 3 refused, roles 0 and 2 are kept in their order and
        // the items of the other two are named in the warning.
        for (std::size_t i = 0; i < roles.size(); ++i) {
            if (refused.contains(i)) {
                names += (names.empty() ? "" : ", ") + Quoted(roles[i].key.item);
            } else {
                kept.push_back(roles[i]);
            }
        }
        // When no index was usable the same list would only be refused again, so there is no
        // second try and the result stays -2.
        if (!refused.empty()) {
            Warn("Treść modułu nie ma już zadań z zestawów pacjenta " + Quoted(patientName_) + ": " + names +
                 ". Trening i sesja próbna pominą je; popraw zestawy pacjenta.");
            result = Hand(kept, probeSession, withPictures);
        }
    }
    return result == 0;
}

int HostSession::Hand(const std::vector<ItemRole>& roles, int probeSession, bool withPictures) {
    // Must be a named local: the request holds only a pointer into this vector, which has to live
    // through the call.
    const std::vector<ITEM_ROLE_ENTRY> entries = RoleEntries(roles);
    const ITEM_SETS_REQUEST request{entries.data(), static_cast<std::int32_t>(entries.size()), probeSession,
                                    withPictures ? 1 : 0, 0};
    ModuleItemSets report;
    const int result = module_.SetItemSets(&request, &HostSession::ReceiveItemSets, &report);
    // On -1 the earlier report stays. Any other result replaces it, -2 included, because
    // SendItemSets reads the refused roles from it.
    if (result != -1) {
        itemSets_ = std::move(report);
    }
    return result;
}

// The context is the local report that Hand passed in, so this callback does not need the pointer
// to the running session.
void HostSession::ReceiveItemSets(const ITEM_SETS_REPORT& report, void* context) {
    *static_cast<ModuleItemSets*>(context) = CopyItemSets(report);
}

std::optional<int> HostSession::ShortBaseline() {
    if (!store_ || !patientId_ || store_->TrainedWithSet(*patientId_)) {
        return std::nullopt;
    }
    const std::vector<ItemRole> roles = store_->ItemRoles(*patientId_);
    if (std::ranges::none_of(roles, [](const ItemRole& role) { return role.set == ItemSet::Trained; })) {
        return std::nullopt;
    }
    const int baseline = BaselineCount(store_->Probes(*patientId_));
    // Two probes give 2 and three give nothing. Zero probes give an optional holding 0, so callers
    // must test for presence, not for a nonzero value.
    return baseline < 3 ? std::optional(baseline) : std::nullopt;
}

void HostSession::ReceiveResults(TRN_RESULTS& results) {
    if (running != nullptr) {
        running->Keep(results);
    }
}

void HostSession::ReceiveAnswer(const ANSWER_RECORD& answer) {
    if (running != nullptr) {
        running->KeepAnswer(answer);
    }
}

// Only copies: the record's texts and bytes go when the call returns, and the
// patient waits for what comes after his answer.
void HostSession::KeepAnswer(const ANSWER_RECORD& answer) {
    std::string jpeg;
    answers_.push_back(CopyAnswer(answer, jpeg));
    // The set and relation are fixed now, from the report of the last handover, so a later change
    // of roles does not alter answers already given.
    if (itemSets_) {
        answers_.back().itemSet = itemSets_->SetOf(answers_.back());
        answers_.back().relation = itemSets_->RelationOf(answers_.back());
    }
    const std::string& picture = answers_.back().Picture();
    // One image is held per picture name, and none for a picture already dealt with in an earlier
    // training.
    if (!jpeg.empty() && !picture.empty() && !thumbnailed_.contains(picture)) {
        jpegs_[picture] = std::move(jpeg);
    }
}

std::vector<PictureThumbnail> HostSession::TakeThumbnails() {
    std::vector<PictureThumbnail> thumbnails;
    // Thumbnails are made here, not on each answer, to keep the patient from waiting. The map is
    // emptied at once.
    for (auto& [name, jpeg] : std::exchange(jpegs_, {})) {
        if (std::string small = MakeThumbnail(jpeg); !small.empty()) {
            thumbnails.push_back({name, std::move(small)});
        }
        // Marked even when no thumbnail could be made, so that the picture is not tried again
        // after every training.
        thumbnailed_.insert(name);
    }
    return thumbnails;
}

void HostSession::Keep(const TRN_RESULTS& results) {
    lastResults_ = results;
    FinishedTraining training;
    training.results = results;
    training.settings = settings_.Parse(results.propsText);
    training.level = settings_.Levels(training.settings);
    training.startedAt = startedAt_;
    training.uid = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    // Must be read before Store, which moves shownVersion_ on to the version the training leaves
    // behind.
    training.basedOnVersion = shownVersion_;
    training.answers = std::exchange(answers_, {});
    training.thumbnails = TakeThumbnails();
    training.probeSession = std::exchange(runningProbe_, 0);
    // Relies on probeSession set just above: a probe does not count as a training with the trained
    // set.
    training.withTrainedSet = training.probeSession == 0 && runningWithTrained_;
    std::string reason;
    if (Store(training, reason)) {
        ImportUnsaved(); // what a locked database refused earlier
    } else {
        KeepUnsaved(training, reason);
    }
    TellLateDamage();
    if (onResults) {
        onResults(results);
    }
}

bool HostSession::Store(const FinishedTraining& training, std::string& reason) {
    if (!store_ || !patientId_) {
        reason = store_ ? store_->LastError() : "nie udało się jej otworzyć";
        return false;
    }
    const std::optional<StoredTraining> stored = store_->AddTraining(*patientId_, training);
    if (!stored) {
        reason = store_->LastError();
        return false;
    }
    // Adopted even when the panel stays as it is, so that the settings this training saved are not
    // taken for another program's.
    shownVersion_ = stored->settingsVersion;
    if (stored->savedNewer) {
        UseStoredSettings();
        Tell("W czasie tego treningu ustawienia pacjenta " + Quoted(patientName_) +
             " zapisał inny program. Wyniki treningu są zapisane w historii; " +
             (training.level.empty() || training.probeSession > 0
                  ? std::string("ustawienia są te zapisane przez tamten program.")
                  : std::string("zapisano też poziom, do którego doszedł ten trening, a "
                                "pozostałe ustawienia są te zapisane przez tamten program.")));
    }
    return true;
}

void HostSession::KeepUnsaved(const FinishedTraining& training, const std::string& reason) {
    // The name goes along with the id, which is empty when the database never gave one.
    if (const std::optional<std::filesystem::path> file = unsaved_.Keep(patientName_, patientId_, training)) {
        Warn("Wyników treningu nie można zapisać w bazie danych: " + reason + ". Zapisano je w pliku " +
             Quoted(file->string()) +
             "; do historii trafią przy następnym uruchomieniu programu, które będzie mogło pisać do bazy.");
    } else {
        Warn("Wyników treningu nie można zapisać ani w bazie danych (" + reason +
             "), ani w żadnym pliku: zostały utracone. Przed następnym treningiem zwolnij miejsce na dysku "
             "albo popraw uprawnienia do folderu bazy danych.");
    }
}

int HostSession::ImportUnsaved() {
    // With no writable database the files are left untouched for a later start.
    if (!store_ || store_->ReadOnly()) {
        return 0;
    }
    const UnsavedResults::Imported imported = unsaved_.Import(*store_);
    if (const std::string text = imported.Text(); !text.empty()) {
        Tell(text);
    }
    return imported.added;
}

std::vector<TrainingRow> HostSession::History() {
    return store_ && patientId_ ? store_->History(*patientId_) : std::vector<TrainingRow>{};
}

void HostSession::Tell(const std::string& message) {
    if (onMessage) {
        onMessage(message);
    } else {
        TellTherapist(nullptr, QString::fromStdString(message));
    }
}

void HostSession::Warn(const std::string& message) {
    if (onWarning) {
        onWarning(message);
    } else if (onMessage) {
        onMessage(message);
    } else {
        TellTherapist(nullptr, QString::fromStdString(message), Tone::Warning);
    }
}

void HostSession::TellLateDamage() {
    if (const std::optional<std::string> damage = store_ ? store_->LateDamage() : std::nullopt) {
        Warn(*damage);
    }
}
