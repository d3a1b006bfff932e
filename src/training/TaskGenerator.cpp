#include "training/TaskGenerator.h"

#include "taskmodel/TaskTypes.h"
#include "taskmodel/TrainingLevel.h"
#include "training/TavelkorSettings.h"
#include "training/TrainingRandom.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <tuple>

namespace {

constexpr int kStructuresType = 5;
constexpr int kDrawLimit = 200; // draws per distractor before a board gives up
// A board is asked at most this many times per picture on it: a patient who
// keeps missing its pictures would else be asked on it for ever (a missed
// picture goes back onto the board), and the run would never be used up, nor
// the level decided.
constexpr int kAnswersPerPicture = 2;
constexpr int kBasicBoardLevels = 52; // up to this level the basic set needs a full board of fresh items

bool ChoiceOfTwo(const SngQuest& task) {
    return task.kind == 3 || task.kind == 4;
}

bool OnlyAsked(const std::vector<bool>& marks) {
    return std::all_of(marks.begin(), marks.end(), [](bool mark) { return mark; });
}

// A content item as a distractor: its own stored board (if any) does not
// travel with it, so boards never nest.
SngQuest WithoutBoard(const SngQuest& item) {
    SngQuest copy = item;
    copy.distractors.clear();
    copy.askedMarks.clear();
    return copy;
}

// The topic `level` addresses; null when out of range.
QuestTopic* TopicOf(std::vector<QuestSet>& questSets, const TrainingLevel& level) {
    if (level.taskType < 0 || level.taskType >= static_cast<int>(questSets.size())) {
        return nullptr;
    }
    QuestSet& set = questSets[static_cast<std::size_t>(level.taskType)];
    if (level.category < 0 || level.category >= static_cast<int>(set.size())) {
        return nullptr;
    }
    return &set[static_cast<std::size_t>(level.category)];
}

} // namespace

TaskGenerator::TaskGenerator(Tables tables, TrainingLevel& level, const TavelkorSettings& settings,
                             TrainingRandom& random)
    : tables_(tables), level_(level), settings_(settings), random_(random),
      topic_(TopicOf(tables.questSets, level)) {
    if (tables.itemSets != nullptr && tables.itemSets->Any()) {
        roles_ = tables.itemSets->TopicRoles(level.taskType, level.category);
        anyTrained_ = tables.itemSets->Trained() > 0;
    }
}

int TaskGenerator::RunEnd() const {
    // The structures run reaches one past the topic; candidates stay inside it.
    return std::min(level_.groupEnd, Size());
}

bool TaskGenerator::IsUsed(int index) const {
    return std::find(level_.usedItems.begin(), level_.usedItems.end(), index) != level_.usedItems.end();
}

bool TaskGenerator::OnBoard(int index) const {
    return std::find(level_.boardItems.begin(), level_.boardItems.end(), index) != level_.boardItems.end();
}

const AnsiString& TaskGenerator::Picture(int index) const {
    static const AnsiString none;
    const SngQuest& item = (*topic_)[static_cast<std::size_t>(index)];
    return item.pictureNames.empty() ? none : item.pictureNames.front();
}

bool TaskGenerator::PictureTaken(int index) const {
    const AnsiString& picture = Picture(index);
    return picture == Picture(level_.item) ||
           std::any_of(level_.boardItems.begin(), level_.boardItems.end(),
                       [&](int chosen) { return Picture(chosen) == picture; });
}

int TaskGenerator::NextTask(SngQuest& task) {
    if (topic_ == nullptr) {
        return kFailed;
    }
    if (level_.finished != 0) {
        return kNoTask;
    }
    if (level_.boardActive == 1) {
        if (level_.item < 0 || level_.item >= Size()) {
            return kNoTask;
        }
    } else {
        level_.boardActive = 1;
        ComputeRun(level_.level);
        if (roles_ != nullptr) {
            MoveToTargetLevel();
        }
        if (topic_->empty() || !ChooseFirstItem()) {
            return kNoTask;
        }
    }
    task = (*topic_)[static_cast<std::size_t>(level_.item)];
    if (!ChoiceOfTwo(task) && !AdoptStoredBoard(task)) {
        const int built = BuildBoard(task);
        if (built != kTask) {
            return built;
        }
    }
    FillWorkingMembers(task);
    return kTask;
}

void TaskGenerator::ComputeRun(int level) {
    const auto begin = topic_->begin();
    const auto start =
        std::find_if(begin, topic_->end(), [&](const SngQuest& item) { return item.level == level; });
    level_.groupStart = static_cast<int>(start - begin);
    if (start == topic_->end()) {
        level_.groupEnd = Size() + 1;
        return;
    }
    const auto end =
        std::find_if(start, topic_->end(), [&](const SngQuest& item) { return item.level != start->level; });
    level_.groupEnd = static_cast<int>(end - begin);
}

bool TaskGenerator::ChooseFirstItem() {
    if (roles_ != nullptr) {
        const std::vector<int> targets = Targets(false);
        TakeTarget(targets);
        return !targets.empty();
    }
    if (level_.taskType == kStructuresType) {
        // Structures run at level 0, which no item has: the run is the whole
        // topic and the first item is drawn over all of it.
        level_.groupStart = 1;
        level_.item = random_.Below(level_.groupEnd - 1);
        return true;
    }
    if (level_.groupStart >= Size()) {
        return false;
    }
    level_.item = level_.groupStart + random_.Below(level_.groupEnd - level_.groupStart);
    while (level_.item > 0 && (*topic_)[static_cast<std::size_t>(level_.item)].continues != 0) {
        --level_.item;
    }
    return true;
}

bool TaskGenerator::AdoptStoredBoard(SngQuest& task) {
    if (task.askedMarks.empty()) {
        return false;
    }
    const auto stored = tables_.storedBoards.find({level_.taskType, level_.category, level_.item});
    const bool fits = stored != tables_.storedBoards.end() &&
                      stored->second.size() == task.askedMarks.size() &&
                      task.distractors.size() == task.askedMarks.size() &&
                      static_cast<int>(task.distractors.size()) == level_.elementCount - 1 &&
                      !ShowsControlItem(task, stored->second);
    if (!fits) {
        // A board left from another board size, or without its item list, is
        // not continued: a new one is built.
        task.distractors.clear();
        task.askedMarks.clear();
        return false;
    }
    level_.boardItems = stored->second;
    return true;
}

int TaskGenerator::BuildBoard(SngQuest& task) {
    const int slots = level_.elementCount;
    task.targetSlot = random_.Below(slots);
    task.distractors.clear();
    task.askedMarks.clear();
    level_.boardItems.clear();
    const int span = RunEnd() - level_.groupStart;
    for (int k = 0; k + 1 < slots; ++k) {
        const bool taken = roles_ != nullptr ? AddRankedDistractor(task, Preference::Training)
                                             : AddDrawnDistractor(task, span);
        if (!taken) {
            return level_.correct > 0 ? kFailedAfterCorrect : kFailed;
        }
    }
    return kTask;
}

// At most kDrawLimit draws over the run for the next distractor.
bool TaskGenerator::AddDrawnDistractor(SngQuest& task, int span) {
    const Scan scan = ScanCandidates();
    for (int draw = 0; draw < kDrawLimit && span > 0; ++draw) {
        const int candidate = level_.groupStart + random_.Below(span);
        if (!Rejected(candidate, scan)) {
            AddDistractor(candidate, task);
            return true;
        }
    }
    return false;
}

TaskGenerator::Scan TaskGenerator::ScanCandidates() const {
    Scan scan;
    for (int candidate = level_.groupStart; candidate < RunEnd() && !(scan.valid && scan.fresh);
         ++candidate) {
        if (candidate != level_.item && !OnBoard(candidate) && !PictureTaken(candidate)) {
            scan.valid = true;
            scan.fresh = scan.fresh || !IsUsed(candidate);
        }
    }
    return scan;
}

bool TaskGenerator::Rejected(int candidate, Scan scan) const {
    return candidate == level_.item || (scan.valid && PictureTaken(candidate)) || OnBoard(candidate) ||
           (scan.fresh && IsUsed(candidate));
}

void TaskGenerator::AddDistractor(int candidate, SngQuest& task) {
    const int k = static_cast<int>(task.distractors.size());
    level_.boardItems.push_back(candidate);
    task.askedMarks.push_back(false);
    task.distractors.push_back(WithoutBoard((*topic_)[static_cast<std::size_t>(candidate)]));
    task.distractors.back().targetSlot = k < task.targetSlot ? k : k + 1;
}

void TaskGenerator::FillWorkingMembers(SngQuest& task) {
    if (ChoiceOfTwo(task)) {
        task.targetSlot = task.correctPosition - 1;
    } else {
        task.correctPosition = task.targetSlot + 1;
    }
    task.chosenPosition = -1;
    task.levelRecord = &level_;
    task.responseLimit = level_.responseLimit;
    task.responseLeft = static_cast<float>(level_.responseLimit);
    task.extraPresentations = level_.extraPresentations;
    task.replayCount = level_.replays;
    task.trainingLeft = static_cast<float>(level_.trainingLeft);
    task.showCaptions = level_.showCaptions;
    task.showPresentationText = level_.showPresentationText;
    task.aborted = 0;
}

void TaskGenerator::SelectNext(SngQuest& task) {
    if (topic_ == nullptr) {
        return;
    }
    const bool onBoard =
        !ChoiceOfTwo(task) && !task.askedMarks.empty() && task.askedMarks.size() == level_.boardItems.size();
    if (onBoard) {
        ++level_.boardAnswers;
    }
    const auto pictures = static_cast<int>(task.askedMarks.size()) + 1;
    if (onBoard && !OnlyAsked(task.askedMarks) && TargetLeftOnBoard(task) &&
        level_.boardAnswers < kAnswersPerPicture * pictures) {
        ContinueBoard(task);
        return;
    }
    level_.boardAnswers = 0;
    task.askedMarks.clear();
    const int next = level_.item + 1;
    if (next < level_.groupEnd && next < Size() && (*topic_)[static_cast<std::size_t>(next)].continues != 0 &&
        Target(next)) {
        level_.item = next;
        return;
    }
    ChooseNextItem();
}

void TaskGenerator::ContinueBoard(SngQuest& task) {
    std::vector<bool>& marks = task.askedMarks;
    const int count = static_cast<int>(marks.size());
    int r = random_.Below(count);
    while (marks[static_cast<std::size_t>(r)] || !Target(level_.boardItems[static_cast<std::size_t>(r)])) {
        r = random_.Below(count);
    }
    const auto at = static_cast<std::size_t>(r);
    RemoveBoard(level_.item);
    const int newTarget = level_.boardItems[at];
    const int newSlot = task.distractors[at].targetSlot;
    if (task.IsCorrect()) {
        marks[at] = true;
    } else {
        const auto k = std::find(level_.boardItems.begin(), level_.boardItems.end(), level_.item);
        if (k == level_.boardItems.end()) {
            // The board's first target goes back onto the board in place of
            // the new target, on its own screen position, to be asked again.
            level_.boardItems[at] = level_.item;
            task.distractors[at] = WithoutBoard((*topic_)[static_cast<std::size_t>(level_.item)]);
            task.distractors[at].targetSlot = task.targetSlot;
            marks[at] = false;
        } else {
            marks[at] = true;
            marks[static_cast<std::size_t>(k - level_.boardItems.begin())] = false;
        }
    }
    level_.item = newTarget;
    StoreBoard(newTarget, task, newSlot);
}

void TaskGenerator::StoreBoard(int index, const SngQuest& task, int slot) {
    SngQuest& item = (*topic_)[static_cast<std::size_t>(index)];
    item.distractors = task.distractors;
    item.askedMarks = task.askedMarks;
    item.targetSlot = slot;
    tables_.storedBoards[{level_.taskType, level_.category, index}] = level_.boardItems;
}

void TaskGenerator::RemoveBoard(int index) {
    SngQuest& item = (*topic_)[static_cast<std::size_t>(index)];
    item.distractors.clear();
    item.askedMarks.clear();
    tables_.storedBoards.erase({level_.taskType, level_.category, index});
}

void TaskGenerator::ChooseNextItem() {
    if (roles_ != nullptr) {
        const int fresh = FreshCount();
        if (fresh < 1) {
            level_.item = level_.groupEnd;
        } else {
            TakeTarget(Targets(true));
        }
        return;
    }
    level_.item = level_.groupStart;
    while (level_.item < level_.groupEnd && IsUsed(level_.item)) {
        ++level_.item;
    }
    const int fresh = FreshCount();
    if (fresh < 1) {
        level_.item = level_.groupEnd; // the run is used up
        return;
    }
    PickFreshItem(fresh);
}

int TaskGenerator::FreshCount() const {
    const int fresh = roles_ != nullptr
                          ? static_cast<int>(Targets(true).size())
                          : (level_.groupEnd - level_.groupStart) - static_cast<int>(level_.usedItems.size());
    switch (settings_.setCode) {
    case 1:
    case 2:
    case 3:
        return fresh < level_.elementCount ? 0 : fresh;
    case 4:
        return fresh < 1 ? 0 : fresh;
    case kStructuresType:
        return fresh;
    default: {
        const bool fullBoards = settings_.startLevel > 0 && settings_.startLevel <= kBasicBoardLevels;
        return fullBoards && (fresh < level_.elementCount || fresh < 2) ? 0 : fresh;
    }
    }
}

void TaskGenerator::PickFreshItem(int fresh) {
    int left = fresh;
    while (level_.item < level_.groupEnd && random_.Below(left) != 0) {
        --left;
        do {
            ++level_.item;
        } while (level_.item < level_.groupEnd && IsUsed(level_.item));
    }
    while (level_.item > 0 && level_.item < Size() &&
           (*topic_)[static_cast<std::size_t>(level_.item)].continues != 0) {
        --level_.item;
    }
    if (settings_.setCode == kStructuresType) {
        do {
            level_.item = random_.Below(level_.groupEnd - 1);
        } while (IsUsed(level_.item));
    }
}

// --- With item sets --------------------------------------------------------------

bool TaskGenerator::Target(int index) const {
    return roles_ == nullptr || TrainingTarget((*roles_)[static_cast<std::size_t>(index)], anyTrained_);
}

void TaskGenerator::MoveToTargetLevel() {
    if (level_.taskType == kStructuresType || !Targets(false).empty()) {
        return;
    }
    const int wanted = level_.level;
    std::optional<int> nearest;
    for (int index = 0; index < Size(); ++index) {
        const int level = (*topic_)[static_cast<std::size_t>(index)].level;
        const bool nearer = !nearest || std::abs(level - wanted) < std::abs(*nearest - wanted) ||
                            (std::abs(level - wanted) == std::abs(*nearest - wanted) && level < *nearest);
        if (Target(index) && nearer) {
            nearest = level;
        }
    }
    if (nearest) {
        level_.level = level_.levelStart = level_.levelStop = *nearest;
        ComputeRun(*nearest);
    }
}

int TaskGenerator::TargetsBegin() const {
    return level_.taskType == kStructuresType ? 0 : level_.groupStart;
}

int TaskGenerator::TargetsEnd() const {
    return level_.taskType == kStructuresType ? Size() : RunEnd();
}

std::vector<int> TaskGenerator::Targets(bool freshOnly) const {
    std::vector<int> targets;
    for (int index = TargetsBegin(); index < TargetsEnd(); ++index) {
        if (Target(index) && !(freshOnly && IsUsed(index))) {
            targets.push_back(index);
        }
    }
    return targets;
}

// A target that continues a group starts with the group's first target.
void TaskGenerator::TakeTarget(const std::vector<int>& targets) {
    if (targets.empty()) {
        return;
    }
    level_.item = targets[static_cast<std::size_t>(random_.Below(static_cast<int>(targets.size())))];
    while (level_.item > 0 && (*topic_)[static_cast<std::size_t>(level_.item)].continues != 0 &&
           Target(level_.item - 1)) {
        --level_.item;
    }
}

bool TaskGenerator::TargetLeftOnBoard(const SngQuest& task) const {
    for (std::size_t i = 0; i < task.askedMarks.size(); ++i) {
        if (!task.askedMarks[i] && Target(level_.boardItems[i])) {
            return true;
        }
    }
    return false;
}

bool TaskGenerator::ShowsControlItem(const SngQuest& task,
                                     const std::vector<std::int32_t>& boardItems) const {
    for (std::size_t i = 0; i < boardItems.size() && roles_ != nullptr; ++i) {
        const auto index = static_cast<std::size_t>(boardItems[i]);
        if (!task.askedMarks[i] && index < roles_->size() && (*roles_)[index] == ItemRole::Control) {
            return true;
        }
    }
    return false;
}

int TaskGenerator::Rank(int index, Preference preference) const {
    if (roles_ == nullptr) {
        return 0;
    }
    switch ((*roles_)[static_cast<std::size_t>(index)]) {
    case ItemRole::Trained:
        return preference == Preference::Training ? 0 : 1;
    case ItemRole::None:
        return preference == Preference::Training ? 1 : 0;
    case ItemRole::Control:
        break;
    }
    return 2;
}

// The candidates that show a picture not on the board yet come first, then
// those of the lowest rank, then those not used in the episode; one of the
// best is drawn.
bool TaskGenerator::AddRankedDistractor(SngQuest& task, Preference preference) {
    using Key = std::tuple<bool, int, bool>; // picture taken, rank, used
    std::optional<Key> best;
    std::vector<int> pool;
    for (int candidate = level_.groupStart; candidate < RunEnd(); ++candidate) {
        if (candidate == level_.item || OnBoard(candidate)) {
            continue;
        }
        const Key key{PictureTaken(candidate), Rank(candidate, preference), IsUsed(candidate)};
        if (!best || key < *best) {
            best = key;
            pool.clear();
        }
        if (key == *best) {
            pool.push_back(candidate);
        }
    }
    if (pool.empty()) {
        return false;
    }
    AddDistractor(pool[static_cast<std::size_t>(random_.Below(static_cast<int>(pool.size())))], task);
    return true;
}

int TaskGenerator::ProbeTask(SngQuest& task) {
    if (topic_ == nullptr || level_.item < 0 || level_.item >= Size()) {
        return kFailed;
    }
    const SngQuest& item = (*topic_)[static_cast<std::size_t>(level_.item)];
    if (level_.taskType == kStructuresType) {
        level_.groupStart = 0;
        level_.groupEnd = Size();
    } else {
        ComputeRun(item.level);
    }
    task = WithoutBoard(item);
    level_.boardItems.clear();
    if (!ChoiceOfTwo(task)) {
        // The distractors take the slots in their order; the target then
        // takes a random one among the slots the board fills.
        task.targetSlot = std::numeric_limits<int>::max();
        while (static_cast<int>(task.distractors.size()) + 1 < level_.elementCount &&
               AddRankedDistractor(task, Preference::Probe)) {
        }
        const int count = static_cast<int>(task.distractors.size());
        task.targetSlot = random_.Below(count + 1);
        for (int k = 0; k < count; ++k) {
            task.distractors[static_cast<std::size_t>(k)].targetSlot = k < task.targetSlot ? k : k + 1;
        }
    }
    FillWorkingMembers(task);
    return kTask;
}
