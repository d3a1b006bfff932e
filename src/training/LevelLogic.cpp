#include "training/LevelLogic.h"

#include "settings/CategoryList.h"
#include "taskmodel/TrainingLevel.h"
#include "training/SettingsLink.h"
#include "training/TaskGenerator.h"
#include "training/TavelkorSettings.h"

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
    settingsLink_.ReadSettings();
    ApplySettings();
    ResetCounters();
}

void LevelLogic::ApplySettings() {
    level_.boardActive = 0;
    level_.finished = 0;
    level_.trainingLeft = settings_.trainingMinutes * kSecondsPerMinute;
    level_.responseLimitOn = settings_.responseLimitOn ? 1 : 0;
    level_.responseLimit = settings_.responseLimitOn
                               ? settings_.responseSeconds
                               : std::max(2 * level_.trainingLeft, kUnlimitedResponseSeconds);
    level_.extraPresentations = settings_.extraOn ? settings_.extraCount : 0;
    level_.showCaptions = settings_.showCaptions ? 1 : 0;
    level_.showPresentationText = settings_.showPresentationText ? 1 : 0;
    level_.minTasks = settings_.minTasks;
    level_.taskType = settings_.setCode;
    level_.elementCount = settings_.elementCount;
    level_.category = settings_.category;
    level_.level = settings_.setCode == 4 ? settings_.tfLevel : settings_.startLevel;
    if (settings_.setCode == 5) {
        level_.category = settings_.structure;
        level_.level = 0;
    } else if (settings_.setCode == 6 || settings_.setCode == 7) {
        level_.taskType = 0; // words in context and words draw on the basic set
    }
    level_.autoSets = settings_.autoSets ? 1 : 0;
}

void LevelLogic::ResetCounters() {
    level_.replays = 0;
    level_.corrections = 0;
    level_.correct = 0;
    level_.incorrect = 0;
    level_.total = 0;
    level_.timeExpired = 0;
    level_.pauseCount = 0;
    level_.levelStart = level_.level;
    level_.levelStop = level_.level;
    level_.usedItems.clear();
    level_.boardAnswers = 0;
    level_.workTicks = 0;
    level_.pauseTicks = 0;
    level_.minResponse = kNoResponseYet;
    level_.maxResponse = 0.0F;
    level_.meanResponse = 0.0F;
    level_.endedBeforeTime = 1;
}

void LevelLogic::CloseEpisode() {
    level_.finished = 1;
    records_.push_back(level_);
}

int LevelLogic::RecordAnswer(SngQuest& task, TaskGenerator& generator) {
    if (task.aborted != 0) {
        // An episode already closed is in the records once; an open one counts
        // only with enough answers.
        if (level_.finished == 0 && level_.total >= level_.minTasks) {
            level_.endedBeforeTime = 1;
            records_.push_back(level_);
        }
        level_.finished = 1;
        return 0;
    }
    if (task.timeoutClick != 0 && (level_.boardActive == 0 || level_.finished != 0)) {
        // The time-out closed its episode: the new one chooses its own first
        // task, so the click after it has nothing to move on.
        return 1;
    }
    const QuestTopic* topic = generator.Topic();
    if (topic == nullptr || level_.item < 0 || level_.item >= static_cast<int>(topic->size())) {
        return -1;
    }
    const int answeredLevel = (*topic)[static_cast<std::size_t>(level_.item)].level;
    level_.trainingLeft = static_cast<int>(task.trainingLeft);
    level_.replays = task.replayCount;
    if (task.chosenPosition < 0) {
        // The training time is over: the episode closes and the decision
        // prepares the next training; no new episode starts.
        if (level_.finished == 0) {
            CloseEpisode();
            DecideLevel();
        }
        return 1;
    }
    if (task.timeoutClick == 0) {
        Count(level_, task);
    }
    level_.usedItems.push_back(level_.item);
    generator.SelectNext(task);
    const bool runUsedUp = level_.item >= static_cast<int>(topic->size());
    if (level_.finished == 0 &&
        (runUsedUp || (*topic)[static_cast<std::size_t>(level_.item)].level != answeredLevel)) {
        CloseEpisode();
        if (DecideLevel() == 1) {
            StartLevel();
        }
    }
    return 1;
}

void LevelLogic::Count(TrainingLevel& level, const SngQuest& task) {
    if (task.IsCorrect()) {
        ++level.correct;
    } else if (task.chosenPosition != 0) {
        ++level.incorrect;
    } else {
        ++level.timeExpired;
    }
    ++level.total;
    if (task.chosenPosition != 0) {
        const float seconds = task.ResponseSeconds();
        level.minResponse = std::min(level.minResponse, seconds);
        level.maxResponse = std::max(level.maxResponse, seconds);
        level.meanResponse += seconds;
    }
}

int LevelLogic::DecideLevel() {
    if (level_.total == 0) {
        // Nothing was answered: no evidence to move on, the level stays.
        return 1;
    }
    const auto correct = static_cast<long long>(level_.correct);
    const auto total = static_cast<long long>(level_.total);
    const bool up = 100 * correct >= settings_.upperThreshold * total;
    const bool down = 100 * correct <= settings_.lowerThreshold * total;
    changeMark_ = 'C';
    bool goOn = true;
    switch (level_.taskType) {
    case 0:
        goOn = StepLevel(settings_.startLevel, settings_.levelMax, up, down);
        break;
    case 4:
        goOn = StepLevel(settings_.tfLevel, settings_.tfLevelMax, up, down);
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
    const int level = level_.level;
    if (up) {
        changeMark_ = 'N';
        setting = level + 1;
    } else if (down) {
        changeMark_ = 'P';
        setting = level - 1;
    }
    return setting <= maximum;
}

bool LevelLogic::StepStructure(bool up, bool down) {
    if (up) {
        changeMark_ = 'N';
        if (!settings_.autoSets || settings_.structure + 1 >= kStructureCount) {
            return false;
        }
        ++settings_.structure;
    }
    if (down) {
        changeMark_ = 'P';
        if (!settings_.autoSets || settings_.structure - 1 < 0) {
            return false;
        }
        --settings_.structure;
    }
    return true;
}

void LevelLogic::StepCategory(bool up) {
    if (!up) {
        return; // words, definitions and sentences never go back
    }
    const int taskType = level_.taskType;
    changeMark_ = 'N';
    int next = CategoryToListIndex(settings_.setCode, settings_.category) + 1;
    if (next >= kSentenceListSize && taskType == 3) {
        next = 0;
    }
    if (next >= kCategoryListSize && taskType < 3) {
        settings_.setCode = taskType + 1; // words go on to definitions, definitions to sentences
        next = 0;
    }
    settings_.category = ListIndexToCategory(settings_.setCode, next);
}

void LevelLogic::RefreshSettings() {
    settingsLink_.WriteSettings();
    settingsLink_.ReadSettings();
}
