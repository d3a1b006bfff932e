#include "training/TavelkorData.h"

#include "content/ContentLoader.h"
#include "content/ResourceCheck.h"
#include "log/Log.h"
#include "platform/core/DateTime.h"
#include "platform/core/RandomSeed.h"
#include "settings/TavelkorPanelForm.h"
#include "training/AnswerReport.h"
#include "training/LevelLogic.h"
#include "training/SettingsTransfer.h"
#include "training/TaskGenerator.h"
#include "training/TrainingResults.h"

#include <cmath>
#include <memory>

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
}

void TTavelkorData::Seed(std::uint32_t seed) {
    random_.Seed(seed);
}

int TTavelkorData::RandomBelow(int n) {
    return random_.Below(n);
}

TaskGenerator TTavelkorData::Generator() {
    return TaskGenerator({questSets, storedBoardItems}, currentLevel, settings, random_);
}

LevelLogic TTavelkorData::Logic() {
    return LevelLogic(currentLevel, levelRecords, levelChangeMark, settings, *this);
}

void TTavelkorData::StartLevel() {
    Logic().StartLevel();
}

int TTavelkorData::NextTask(SngQuest& task) {
    const int result = Generator().NextTask(task);
    answerDue_ = result != 0;
    replaysBefore_ = task.replayCount;
    return result;
}

int TTavelkorData::RecordAnswer(SngQuest& task) {
    const std::unique_ptr<AnswerReport> report = TakeAnswerReport(task, AnswerOutcome(task));
    TaskGenerator generator = Generator();
    const int result = Logic().RecordAnswer(task, generator);
    if (report && result != -1) {
        answerCallback(report->Record());
    }
    return result;
}

void TTavelkorData::RecordSkip(const SngQuest& task) {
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
