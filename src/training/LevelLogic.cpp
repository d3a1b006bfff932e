#include "training/LevelLogic.h"

#include "settings/CategoryList.h"
#include "training/TaskGenerator.h"
#include "training/TavelkorData.h"

#include <algorithm>

namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kUnlimitedResponseSeconds = 10'000;
constexpr int kStructureCount = 6;
constexpr int kSentenceListSize = 6;
constexpr int kCategoryListSize = 8;
constexpr float kNoResponseYet = 100.0F;

} // namespace

void LevelLogic::StartLevel() {
    data_.ReadSettings();
    ApplySettings();
    ResetCounters();
}

void LevelLogic::ApplySettings() {
    const TavelkorSettings& settings = data_.settings;
    TrainingLevel& level = data_.currentLevel;
    level.boardActive = 0;
    level.finished = 0;
    level.trainingLeft = settings.trainingMinutes * kSecondsPerMinute;
    level.responseLimitOn = settings.responseLimitOn ? 1 : 0;
    level.responseLimit = settings.responseLimitOn
                              ? settings.responseSeconds
                              : std::max(2 * level.trainingLeft, kUnlimitedResponseSeconds);
    level.extraPresentations = settings.extraOn ? settings.extraCount : 0;
    level.showCaptions = settings.showCaptions ? 1 : 0;
    level.showPresentationText = settings.showPresentationText ? 1 : 0;
    level.minTasks = settings.minTasks;
    level.taskType = settings.setCode;
    level.elementCount = settings.elementCount;
    level.category = settings.category;
    level.level = settings.setCode == 4 ? settings.tfLevel : settings.startLevel;
    if (settings.setCode == 5) {
        level.category = settings.structure;
        level.level = 0;
    } else if (settings.setCode == 6 || settings.setCode == 7) {
        level.taskType = 0; // words in context and words draw on the basic set
    }
    level.autoSets = settings.autoSets ? 1 : 0;
}

void LevelLogic::ResetCounters() {
    TrainingLevel& level = data_.currentLevel;
    level.replays = 0;
    level.corrections = 0;
    level.correct = 0;
    level.incorrect = 0;
    level.total = 0;
    level.timeExpired = 0;
    level.pauseCount = 0;
    level.levelStart = level.level;
    level.levelStop = level.level;
    level.usedItems.clear();
    level.workTicks = 0;
    level.pauseTicks = 0;
    level.minResponse = kNoResponseYet;
    level.maxResponse = 0.0F;
    level.meanResponse = 0.0F;
    level.endedBeforeTime = 1;
}

void LevelLogic::CloseEpisode() {
    data_.currentLevel.finished = 1;
    data_.levelRecords.push_back(data_.currentLevel);
}

int LevelLogic::RecordAnswer(SngQuest& task) {
    TrainingLevel& level = data_.currentLevel;
    if (task.aborted != 0) {
        // An episode already closed is in the records once; an open one counts
        // only with enough answers.
        if (level.finished == 0 && level.total >= level.minTasks) {
            level.endedBeforeTime = 1;
            data_.levelRecords.push_back(level);
        }
        level.finished = 1;
        return 0;
    }
    if (task.timeoutClick != 0 && (level.boardActive == 0 || level.finished != 0)) {
        // The time-out closed its episode: the new one chooses its own first
        // task, so the click after it has nothing to move on.
        return 1;
    }
    QuestTopic* topic = TaskGenerator::CurrentTopic(data_);
    if (topic == nullptr || level.item < 0 || level.item >= static_cast<int>(topic->size())) {
        return -1;
    }
    const int answeredLevel = (*topic)[static_cast<std::size_t>(level.item)].level;
    level.trainingLeft = static_cast<int>(task.trainingLeft);
    level.replays = task.replayCount;
    if (task.chosenPosition < 0) {
        // The training time is over: the episode closes and the decision
        // prepares the next training; no new episode starts.
        if (level.finished == 0) {
            CloseEpisode();
            DecideLevel();
        }
        return 1;
    }
    if (task.timeoutClick == 0) {
        CountAnswer(task);
    }
    level.usedItems.push_back(level.item);
    TaskGenerator(data_).SelectNext(task);
    const bool runUsedUp = level.item >= static_cast<int>(topic->size());
    if (level.finished == 0 &&
        (runUsedUp || (*topic)[static_cast<std::size_t>(level.item)].level != answeredLevel)) {
        CloseEpisode();
        if (DecideLevel() == 1) {
            StartLevel();
        }
    }
    return 1;
}

void LevelLogic::CountAnswer(const SngQuest& task) {
    TrainingLevel& level = data_.currentLevel;
    if (task.IsCorrect()) {
        ++level.correct;
    } else if (task.chosenPosition != 0) {
        ++level.incorrect;
    } else {
        ++level.timeExpired;
    }
    ++level.total;
    if (task.chosenPosition != 0) {
        const float seconds = static_cast<float>(task.responseLimit) - task.responseLeft;
        level.minResponse = std::min(level.minResponse, seconds);
        level.maxResponse = std::max(level.maxResponse, seconds);
        level.meanResponse += seconds;
    }
}

int LevelLogic::DecideLevel() {
    const TrainingLevel& level = data_.currentLevel;
    if (level.total == 0) {
        // Nothing was answered: no evidence to move on, the level stays.
        return 1;
    }
    TavelkorSettings& settings = data_.settings;
    const auto correct = static_cast<long long>(level.correct);
    const auto total = static_cast<long long>(level.total);
    const bool up = 100 * correct >= settings.upperThreshold * total;
    const bool down = 100 * correct <= settings.lowerThreshold * total;
    data_.levelChangeMark = 'C';
    bool goOn = true;
    switch (level.taskType) {
    case 0:
        goOn = StepLevel(settings.startLevel, settings.levelMax, up, down);
        break;
    case 4:
        goOn = StepLevel(settings.tfLevel, settings.tfLevelMax, up, down);
        break;
    case 5:
        goOn = StepStructure(up, down);
        break;
    default:
        StepCategory(up);
        break;
    }
    if (!goOn) {
        return 0;
    }
    RefreshSettings();
    return 1;
}

bool LevelLogic::StepLevel(int& setting, int maximum, bool up, bool down) {
    const int level = data_.currentLevel.level;
    if (up) {
        data_.levelChangeMark = 'N';
        setting = level + 1;
    } else if (down) {
        data_.levelChangeMark = 'P';
        setting = level - 1;
    }
    return setting <= maximum;
}

bool LevelLogic::StepStructure(bool up, bool down) {
    TavelkorSettings& settings = data_.settings;
    if (up) {
        data_.levelChangeMark = 'N';
        if (!settings.autoSets || settings.structure + 1 >= kStructureCount) {
            return false;
        }
        ++settings.structure;
    }
    if (down) {
        data_.levelChangeMark = 'P';
        if (!settings.autoSets || settings.structure - 1 < 0) {
            return false;
        }
        --settings.structure;
    }
    return true;
}

void LevelLogic::StepCategory(bool up) {
    if (!up) {
        return; // words, definitions and sentences never go back
    }
    TavelkorSettings& settings = data_.settings;
    const int taskType = data_.currentLevel.taskType;
    data_.levelChangeMark = 'N';
    int next = CategoryToListIndex(settings.setCode, settings.category) + 1;
    if (next >= kSentenceListSize && taskType == 3) {
        next = 0;
    }
    if (next >= kCategoryListSize && taskType < 3) {
        settings.setCode = taskType + 1; // words go on to definitions, definitions to sentences
        next = 0;
    }
    settings.category = ListIndexToCategory(settings.setCode, next);
}

void LevelLogic::RefreshSettings() {
    data_.WriteSettings();
    data_.ReadSettings();
}
