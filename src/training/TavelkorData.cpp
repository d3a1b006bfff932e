#include "training/TavelkorData.h"

#include "content/ContentLoader.h"
#include "content/ResourceCheck.h"
#include "log/Log.h"
#include "platform/core/DateTime.h"
#include "platform/core/RandomSeed.h"
#include "platform/core/SysUtils.h"
#include "settings/TavelkorPanelForm.h"
#include "training/AnswerReport.h"
#include "training/LevelLogic.h"
#include "training/SettingsTransfer.h"
#include "training/TaskGenerator.h"
#include "training/TrainingResults.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace {

void Log(const AnsiString& message) {
    WriteLog(kTavelkorLogName, message);
}

// The current local time in whole seconds.
std::uint32_t ClockSeed() {
    constexpr double kSecondsPerDay = 86'400.0;
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(std::floor(Now() * kSecondsPerDay)));
}

} // namespace

TTavelkorData::TTavelkorData(TComponent* owner, const std::filesystem::path& containerFolder)
    : TTavelkorData(owner, containerFolder / kTavelkorContainerName, true) {}

TTavelkorData::TTavelkorData(TComponent* owner) : TTavelkorData(owner, kTavelkorContainerName, false) {}

TTavelkorData::TTavelkorData(TComponent* owner, const ContainerFile& file)
    : TTavelkorData(owner, file.path, true) {}

TTavelkorData::TTavelkorData(TComponent* owner, const std::filesystem::path& containerPath, bool withLog)
    : TDataModule(owner), container(containerPath), random_(kvr::FixedRandomSeed().value_or(ClockSeed())) {
    SetName("TavelkorData");
    OnCreate = [this](TComponent* sender) { DataCreate(sender); };
    if (container.status != 0) {
        openError = -1;
    }
    if (withLog) {
        PrepareLogFolder(kTavelkorLogName);
        PurgeOldLogs(kTavelkorLogName);
        if (openError != 0) {
            // The log leaves out the module's code, so the file is not named.
            Log("Nie można otworzyć pliku zasobów w folderze: "_a +
                AnsiString::FromUtf8(containerPath.parent_path().string()));
        }
    }
}

TTavelkorData::~TTavelkorData() = default;

void TTavelkorData::DataCreate(TComponent* /*sender*/) {
    if (openError == 0) {
        openError = LoadContent();
    }
    if (openError == 0) {
        CheckResources();
    }
}

int TTavelkorData::LoadContent() {
    return LoadContentText(container, questSets, pictureList, Log);
}

void TTavelkorData::CheckResources() {
    Log(ListMissingResources(container, questSets, pictureList).text);
}

void TTavelkorData::ClearLevelRecords() {
    levelRecords.clear();
    levelChangeMark = 0;
    ++trainingNumber_;
    trainingStart_ = Now();
    answerDue_ = false;
    probe_.reset();
    if (probeRequest_ > 0) {
        probe_.emplace(std::exchange(probeRequest_, 0), itemSets_.ProbeItems());
        Log("Sesja próbna "_a + IntToStr(probe_->Session()) + ": " +
            IntToStr(static_cast<std::int64_t>(probe_->Order().size())) + " zadań."_a);
    }
}

ItemSetsReport TTavelkorData::SetItemSets(const std::vector<NamedRole>& named, int probeSession,
                                          bool withPictures) {
    ItemSets::Matched matched = ItemSets::Match(questSets, named);
    if (probeSession > 0 && matched.refused.empty() && !matched.sets.Any()) {
        matched.refused.push_back({-1, RoleRefusal::NothingToProbe});
    }
    if (matched.refused.empty()) {
        itemSets_ = std::move(matched.sets);
        probeRequest_ = std::max(probeSession, 0);
    }
    ItemSetsReport report =
        ReportItemSets(questSets, itemSets_, withPictures ? &container : nullptr, BoardSize());
    report.refused = std::move(matched.refused);
    report.probeSession = probeRequest_;
    return report;
}

int TTavelkorData::BoardSize() const {
    TavelkorSettings now = settings;
    if (settingsWindow != nullptr) {
        ReadSettingsFrom(*settingsWindow, now);
    }
    return now.elementCount;
}

void TTavelkorData::Seed(std::uint32_t seed) {
    random_.Seed(seed);
}

int TTavelkorData::RandomBelow(int n) {
    return random_.Below(n);
}

TaskGenerator::Tables TTavelkorData::Tables() {
    return {questSets, storedBoardItems, &itemSets_};
}

TaskGenerator TTavelkorData::Generator() {
    return TaskGenerator(Tables(), currentLevel, settings, random_);
}

LevelLogic TTavelkorData::Logic() {
    return LevelLogic(currentLevel, levelRecords, levelChangeMark, settings, *this);
}

void TTavelkorData::StartLevel() {
    Logic().StartLevel();
    if (probe_) {
        probe_->Start(currentLevel);
    }
}

int TTavelkorData::NextTask(SngQuest& task) {
    int result = 0;
    if (probe_) {
        result = probe_->NextTask(task, Tables(), currentLevel, settings);
    } else {
        result = TrainingTask(task);
    }
    answerDue_ = result != 0;
    replaysBefore_ = task.replayCount;
    return result;
}

// A training's task; with item sets the log tells of a level that borrows
// the trained items of another, and of a set of tasks without any.
int TTavelkorData::TrainingTask(SngQuest& task) {
    const int levelInUse = currentLevel.level;
    const bool episodeStart = currentLevel.boardActive == 0;
    TaskGenerator generator = Generator();
    const int result = generator.NextTask(task);
    if (currentLevel.level != levelInUse) {
        Log("Poziom "_a + IntToStr(levelInUse) + " nie ma ćwiczonych zadań: zadania z poziomu "_a +
            IntToStr(currentLevel.level) + ".");
    }
    const bool untrainedTopic = episodeStart && result == TaskGenerator::kNoTask && itemSets_.Trained() > 0 &&
                                generator.Topic() != nullptr && !generator.Topic()->empty();
    if (untrainedTopic) {
        Log("Brak ćwiczonych zadań w zestawie zadań treningu."_a);
    }
    return result;
}

int TTavelkorData::RecordAnswer(SngQuest& task) {
    const std::unique_ptr<AnswerReport> report = TakeAnswerReport(task, AnswerOutcome(task));
    int result = 0;
    if (probe_) {
        result = probe_->RecordAnswer(task, currentLevel, levelRecords);
    } else {
        TaskGenerator generator = Generator();
        result = Logic().RecordAnswer(task, generator);
    }
    if (report && result != -1) {
        answerCallback(report->Record());
    }
    return result;
}

void TTavelkorData::RecordSkip(const SngQuest& task) {
    if (probe_ && answerDue_) {
        probe_->SkipNext();
    }
    if (const auto report = TakeAnswerReport(task, answerDue_ ? std::optional(aoSkipped) : std::nullopt)) {
        answerCallback(report->Record());
    }
}

std::unique_ptr<AnswerReport> TTavelkorData::TakeAnswerReport(const SngQuest& task,
                                                              std::optional<ANSWER_OUTCOME> outcome) {
    if (!outcome) {
        return nullptr;
    }
    answerDue_ = false;
    return answerCallback != nullptr ? MakeAnswerReport(task, *outcome) : nullptr;
}

std::optional<ANSWER_OUTCOME> TTavelkorData::AnswerOutcome(const SngQuest& task) const {
    if (!answerDue_ || task.timeoutClick != 0) {
        return std::nullopt;
    }
    if (task.aborted != 0 || task.chosenPosition < 0) {
        return aoAborted;
    }
    if (task.chosenPosition == 0) {
        return aoTimeout;
    }
    return task.IsCorrect() ? aoRight : aoWrong;
}

// Built before the answer moves the board on, with the training time so far.
std::unique_ptr<AnswerReport> TTavelkorData::MakeAnswerReport(const SngQuest& task, ANSWER_OUTCOME outcome) {
    constexpr double kMsPerDay = 86'400'000.0;
    TRN_RESULTS times;
    GetTimeFigures(times);
    AnswerFacts facts;
    facts.outcome = outcome;
    facts.trainingNumber = trainingNumber_;
    facts.trainingStart = trainingStart_;
    facts.trainingMs = static_cast<int>(std::lround(times.workTime * kMsPerDay));
    facts.replays = task.replayCount - replaysBefore_;
    replaysBefore_ = task.replayCount;
    facts.probeSession = ProbeSession();
    std::vector<char> jpeg;
    const int entry = container.FindEntry(AnswerReport::RightPictureFile(task));
    if (entry >= 0 && !container.ReadEntry(entry, jpeg)) {
        jpeg.clear();
    }
    return std::make_unique<AnswerReport>(task, facts, std::move(jpeg));
}

int TTavelkorData::DecideLevel() {
    return Logic().DecideLevel();
}

void TTavelkorData::ReadSettings() {
    if (settingsWindow == nullptr) {
        ClampLevels(settings);
        return;
    }
    settingsWindow->ClampUpDownEdits();
    Log(ReadSettingsFrom(*settingsWindow, settings));
}

void TTavelkorData::WriteSettings() {
    if (settingsWindow != nullptr) {
        WriteSettingsTo(settings, *settingsWindow);
    }
}

AnsiString TTavelkorData::SettingsText() const {
    return settingsWindow == nullptr ? AnsiString() : settingsWindow->SettingsText();
}

void TTavelkorData::FinishTraining() {
    TrainingResults(*this).FinishTraining();
}

void TTavelkorData::GetResults(TRN_RESULTS& results) {
    TrainingResults(*this).GetResults(results);
}

void TTavelkorData::GetTimeFigures(TRN_RESULTS& results) {
    TrainingResults(*this).GetTimeFigures(results);
}

TDateTime TTavelkorData::TrainingTimeLimit() {
    return TrainingResults(*this).TrainingTimeLimit();
}
