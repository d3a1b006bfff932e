#include "training/ProbeRun.h"

#include "taskmodel/TrainingLevel.h"
#include "training/LevelLogic.h"
#include "training/TavelkorSettings.h"

#include <utility>

namespace {

// Long enough for any probe: ten hours.
constexpr int kProbeSeconds = 36'000;

// The settings a training of the item's set at its level would read, so that
// the window lays the probe's task out as it lays out a training's.
void PresentAs(TavelkorSettings& settings, const SngQuest& item) {
    switch (item.taskType) {
    case 0:
        if (settings.setCode != 6 && settings.setCode != 7) {
            settings.setCode = 0; // words in context and words keep their own
        }
        settings.startLevel = item.level;
        break;
    case 4:
        settings.setCode = 4;
        settings.tfLevel = item.level;
        break;
    case 5:
        settings.setCode = 5;
        settings.structure = item.category;
        break;
    default:
        settings.setCode = item.taskType;
        settings.category = item.category;
        settings.startLevel = item.level;
        break;
    }
}

} // namespace

ProbeRun::ProbeRun(int session, std::vector<ItemAddress> items)
    : session_(session), order_(std::move(items)), random_(static_cast<std::uint32_t>(session)) {
    for (std::size_t i = order_.size(); i > 1; --i) {
        std::swap(order_[i - 1], order_[static_cast<std::size_t>(random_.Below(static_cast<int>(i)))]);
    }
}

void ProbeRun::Start(TrainingLevel& level) const {
    level.extraPresentations = 0;
    level.trainingLeft = kProbeSeconds;
}

int ProbeRun::NextTask(SngQuest& task, TaskGenerator::Tables tables, TrainingLevel& level,
                       TavelkorSettings& settings) {
    if (level.finished != 0 || next_ >= order_.size()) {
        return TaskGenerator::kNoTask;
    }
    const ItemAddress& address = order_[next_];
    level.taskType = address.taskType;
    level.category = address.category;
    level.item = address.index;
    level.boardActive = 1;
    const int result = TaskGenerator(tables, level, settings, random_).ProbeTask(task);
    if (result == TaskGenerator::kTask) {
        PresentAs(settings, task);
    }
    return result;
}

int ProbeRun::RecordAnswer(SngQuest& task, TrainingLevel& level, std::vector<TrainingLevel>& records) {
    if (task.aborted != 0) {
        if (level.finished == 0 && level.total > 0) {
            records.push_back(level);
        }
        level.finished = 1;
        return 0;
    }
    if (task.timeoutClick != 0 || level.finished != 0) {
        return 1; // the time-out moved on already
    }
    level.trainingLeft = static_cast<int>(task.trainingLeft);
    level.replays = task.replayCount;
    if (task.chosenPosition < 0) {
        Close(level, records);
        return 1;
    }
    if (!std::exchange(skipping_, false)) {
        LevelLogic::Count(level, task);
    }
    if (++next_ >= order_.size()) {
        Close(level, records);
    }
    return 1;
}

void ProbeRun::Close(TrainingLevel& level, std::vector<TrainingLevel>& records) const {
    level.finished = 1;
    records.push_back(level);
}
