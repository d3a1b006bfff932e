#include "training/TaskGenerator.h"
#include "taskmodel/TaskTypes.h"
#include "taskmodel/TrainingLevel.h"
#include "training/TavelkorSettings.h"
#include "training/TrainingRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kBasic = 0;
constexpr int kWords = 1;
constexpr int kDefinitions = 2;
constexpr int kSentences = 3;
constexpr int kTrueFalse = 4;
constexpr int kStructures = 5;

// A content item of `level` whose first picture is `picture`; a choice of two
// (kind 3 or 4) has the correct answer in the first position.
SngQuest Item(int level, const std::string& picture, unsigned char kind = 1) {
    SngQuest item;
    item.level = level;
    item.kind = kind;
    item.pictureNames = {AnsiString::FromUtf8(picture)};
    if (kind == 3 || kind == 4) {
        item.correctPosition = 1;
        item.pictureNames.push_back(AnsiString::FromUtf8("other " + picture));
    }
    return item;
}

// `count` words of `level` with the pictures prefix1 ... prefix<count>.
QuestTopic Words(int level, int count, const std::string& prefix = "p") {
    QuestTopic topic;
    for (int n = 1; n <= count; ++n) {
        topic.push_back(Item(level, prefix + std::to_string(n)));
    }
    return topic;
}

// A generator on a small content table, with its own level record, settings
// copy and seeded draws: no data module and no settings window. An answer is
// passed on as the level logic passes it: the target counts as used and the
// generator moves on.
class TaskGeneration : public ::testing::Test {
protected:
    // `topic` becomes the only topic of the task type `type`.
    void Content(int type, QuestTopic topic) {
        questSets.at(static_cast<std::size_t>(type)) = QuestSet{std::move(topic)};
    }
    // A new episode of the task type (and set) `type` at `levelNumber`, with
    // boards of `boardSize`; the content tables keep their stored boards.
    void Start(int type, int levelNumber, int boardSize = 4) {
        settings.setCode = type;
        settings.startLevel = levelNumber;
        level = TrainingLevel{};
        level.taskType = type;
        level.level = levelNumber;
        level.elementCount = boardSize;
    }
    int Next(SngQuest& task) { return Generator().NextTask(task); }
    void Answer(SngQuest& task, bool right) {
        task.chosenPosition = right ? task.correctPosition : (task.correctPosition == 1 ? 2 : 1);
        level.usedItems.push_back(level.item);
        Generator().SelectNext(task);
    }
    // The episode's run has no further task: the level logic closes the episode.
    bool RunUsedUp() const { return level.item >= level.groupEnd; }

    // The pictures of a board: the target and its distractors, by slot; a
    // first target answered right leaves its slot empty.
    static std::vector<std::string> Board(const SngQuest& task) {
        std::vector<std::string> slots(task.distractors.size() + 1);
        slots.at(static_cast<std::size_t>(task.targetSlot)) = Target(task);
        for (const SngQuest& distractor : task.distractors) {
            slots.at(static_cast<std::size_t>(distractor.targetSlot)) = Target(distractor);
        }
        return slots;
    }
    static std::string Target(const SngQuest& task) { return task.pictureNames.at(0).ToUtf8(); }

    std::vector<QuestSet> questSets = std::vector<QuestSet>(kTaskTypeCount);
    TaskGenerator::StoredBoards storedBoards;
    TrainingLevel level;
    TavelkorSettings settings;
    TrainingRandom random{1};

private:
    TaskGenerator Generator() { return TaskGenerator({questSets, storedBoards}, level, settings, random); }
};

TEST_F(TaskGeneration, WithOnePictureEveryTaskIsItsOwnBoard) {
    Content(kBasic, Words(1, 6));
    Start(kBasic, 1, 1);
    SngQuest task;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(Next(task), 1);
        EXPECT_TRUE(task.distractors.empty());
        EXPECT_TRUE(task.askedMarks.empty());
        EXPECT_EQ(task.targetSlot, 0);
        EXPECT_EQ(task.correctPosition, 1);
        Answer(task, true);
    }
    EXPECT_EQ(std::set<int>(level.usedItems.begin(), level.usedItems.end()).size(), 3U)
        << "three different targets";
}

TEST_F(TaskGeneration, ABoardOfFourAnsweredRightAsksEachPictureOnceThenBuildsANewBoard) {
    Content(kBasic, Words(1, 12));
    Start(kBasic, 1);
    SngQuest task;
    ASSERT_EQ(Next(task), 1);
    const std::vector<std::string> board = Board(task);
    ASSERT_EQ(board.size(), 4U);
    EXPECT_EQ(std::set<std::string>(board.begin(), board.end()).size(), 4U) << "four different pictures";
    std::vector<std::string> asked;
    for (int question = 0; question < 4; ++question) {
        if (question > 0) {
            ASSERT_EQ(Next(task), 1);
            const std::vector<std::string> now = Board(task);
            for (std::size_t slot = 0; slot < now.size(); ++slot) {
                EXPECT_TRUE(now[slot] == board[slot] || now[slot].empty())
                    << "the board stays while it lasts";
            }
        }
        asked.push_back(Target(task));
        EXPECT_EQ(board.at(static_cast<std::size_t>(task.correctPosition - 1)), Target(task));
        Answer(task, true);
    }
    EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()),
              std::set<std::string>(board.begin(), board.end()));
    ASSERT_EQ(Next(task), 1);
    EXPECT_FALSE(std::all_of(task.askedMarks.begin(), task.askedMarks.end(), [](bool m) { return m; }));
    EXPECT_EQ(std::count(task.askedMarks.begin(), task.askedMarks.end(), true), 0) << "a new board";
    EXPECT_EQ(std::find(board.begin(), board.end(), Target(task)), board.end())
        << "the new target is a fresh item";
}

TEST_F(TaskGeneration, AWrongFirstTargetGoesBackOntoTheBoardAtItsPlaceAndIsAskedAgain) {
    Content(kBasic, Words(1, 12));
    Start(kBasic, 1);
    SngQuest task;
    ASSERT_EQ(Next(task), 1);
    const std::vector<std::string> board = Board(task);
    const std::string first = Target(task);
    const int firstSlot = task.targetSlot;
    Answer(task, false);
    ASSERT_EQ(Next(task), 1);
    EXPECT_EQ(Board(task), board) << "same pictures in the same places";
    const auto back = std::find_if(task.distractors.begin(), task.distractors.end(),
                                   [&](const SngQuest& d) { return Target(d) == first; });
    ASSERT_NE(back, task.distractors.end());
    EXPECT_EQ(back->targetSlot, firstSlot);
    EXPECT_FALSE(task.askedMarks.at(static_cast<std::size_t>(back - task.distractors.begin())));
    std::vector<std::string> asked = {first};
    for (int question = 1; question < 5; ++question) {
        if (question > 1) {
            ASSERT_EQ(Next(task), 1);
        }
        asked.push_back(Target(task));
        Answer(task, true);
    }
    EXPECT_EQ(std::count(asked.begin(), asked.end(), first), 2) << "asked again before the board ends";
    EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()).size(), 4U);
}

TEST_F(TaskGeneration, ARunTooSmallForTheBoardFailsWithMinusOneOrMinusTen) {
    Content(kBasic, Words(1, 3));
    Start(kBasic, 1);
    SngQuest task;
    EXPECT_EQ(Next(task), -1);
    Start(kBasic, 1);
    level.correct = 1;
    EXPECT_EQ(Next(task), -10);
}

TEST_F(TaskGeneration, PicturesRepeatOnlyWhenTheRunHasTooFewDifferentOnes) {
    Content(kBasic, {Item(1, "kot"), Item(1, "kot"), Item(1, "ryba"), Item(1, "mysz")});
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        random.Seed(seed);
        Start(kBasic, 1);
        SngQuest task;
        ASSERT_EQ(Next(task), 1);
        std::vector<std::string> board = Board(task);
        std::sort(board.begin(), board.end());
        EXPECT_EQ(board, (std::vector<std::string>{"kot", "kot", "mysz", "ryba"})) << "seed " << seed;
    }
}

TEST_F(TaskGeneration, ContinuationItemsFollowTheirFirstItemInFileOrder) {
    QuestTopic topic;
    for (const char* phrase : {"kot", "pies", "ryba", "mysz", "lis", "wilk", "sowa"}) {
        topic.push_back(Item(1, "_plus", 4));
        topic.back().phrase1 = AnsiString::FromUtf8(phrase);
    }
    topic[1].continues = 1;
    topic[2].continues = 1;
    Content(kTrueFalse, topic);
    Start(kTrueFalse, 1);
    std::vector<std::string> asked;
    SngQuest task;
    do {
        ASSERT_EQ(Next(task), 1);
        asked.push_back(task.phrase1.ToUtf8());
        Answer(task, true);
    } while (!RunUsedUp() && asked.size() < topic.size());
    ASSERT_EQ(asked.size(), 7U);
    EXPECT_TRUE(RunUsedUp());
    const auto first = std::find(asked.begin(), asked.end(), "kot");
    ASSERT_LT(first - asked.begin(), 5);
    EXPECT_EQ(*(first + 1), "pies");
    EXPECT_EQ(*(first + 2), "ryba");
}

struct BasicRunCase {
    const char* name;
    int level;
    bool usedUpAfterOneBoard;
};

// Up to level 52 the basic run is used up once fewer fresh items are left
// than a board holds; above it a board may take items already asked.
class BasicRunUsedUp : public TaskGeneration, public ::testing::WithParamInterface<BasicRunCase> {};

TEST_P(BasicRunUsedUp, WithLessThanABoardOfFreshItemsUpToLevel52) {
    const BasicRunCase& c = GetParam();
    Content(kBasic, Words(c.level, 6));
    Start(kBasic, c.level);
    SngQuest task;
    for (int question = 0; question < 4; ++question) {
        ASSERT_EQ(Next(task), 1);
        ASSERT_FALSE(RunUsedUp());
        Answer(task, true);
    }
    EXPECT_EQ(RunUsedUp(), c.usedUpAfterOneBoard);
}

INSTANTIATE_TEST_SUITE_P(Training, BasicRunUsedUp,
                         ::testing::Values(BasicRunCase{"level1", 1, true}, BasicRunCase{"level52", 52, true},
                                           BasicRunCase{"level53", 53, false}),
                         [](const auto& row) { return std::string(row.param.name); });

struct SetsRunCase {
    const char* name;
    int set;
    int items, board, answers;
};

// Words, definitions and sentences end their run once fewer fresh items are
// left than a board holds. Words and definitions look when a board is done
// (a board asks each of its pictures); sentences, which bring their own
// pictures, after every answer.
class SetsRunUsedUp : public TaskGeneration, public ::testing::WithParamInterface<SetsRunCase> {};

TEST_P(SetsRunUsedUp, WithLessThanABoardOfFreshItems) {
    const SetsRunCase& c = GetParam();
    QuestTopic topic;
    for (int n = 1; n <= c.items; ++n) {
        // Words, definitions and sentences are items of the kinds 1, 2 and 3.
        topic.push_back(Item(1, "i" + std::to_string(n), static_cast<unsigned char>(c.set)));
    }
    Content(c.set, topic);
    Start(c.set, 1, c.board);
    int answers = 0;
    SngQuest task;
    do {
        ASSERT_EQ(Next(task), 1) << "after " << answers;
        Answer(task, true);
        ++answers;
    } while (!RunUsedUp() && answers < c.items);
    EXPECT_EQ(answers, c.answers);
    EXPECT_TRUE(RunUsedUp());
}

INSTANTIATE_TEST_SUITE_P(Training, SetsRunUsedUp,
                         ::testing::Values(SetsRunCase{"words8Boards4", kWords, 8, 4,
                                                       8}, // 4 fresh after the first board: one more
                                           SetsRunCase{"words10Boards4", kWords, 10, 4,
                                                       8}, // 2 fresh after the second: done
                                           SetsRunCase{"words12Boards6", kWords, 12, 6,
                                                       12}, // 6 fresh after the first board: one more
                                           SetsRunCase{"words10Boards6", kWords, 10, 6, 6},
                                           SetsRunCase{"definitions8Boards4", kDefinitions, 8, 4, 8},
                                           SetsRunCase{"definitions10Boards4", kDefinitions, 10, 4, 8},
                                           SetsRunCase{"definitions12Boards6", kDefinitions, 12, 6, 12},
                                           SetsRunCase{"definitions10Boards6", kDefinitions, 10, 6, 6},
                                           SetsRunCase{"sentences8Boards4", kSentences, 8, 4, 5},
                                           SetsRunCase{"sentences8Boards6", kSentences, 8, 6, 3}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(TaskGeneration, StructuresBoardsStayInsideTheTopicAndNewItemsAreUnused) {
    Content(kStructures, Words(1, 8));
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        random.Seed(seed);
        Start(kStructures, 0); // structures run at level 0, which no item has
        SngQuest task;
        for (int question = 0; question < 8; ++question) {
            ASSERT_EQ(Next(task), 1) << "seed " << seed;
            for (int item : level.boardItems) {
                ASSERT_LT(item, 8);
            }
            if (question % 4 == 0) {
                EXPECT_EQ(std::count(level.usedItems.begin(), level.usedItems.end(), level.item), 0)
                    << "seed " << seed;
            }
            Answer(task, true);
            if (RunUsedUp()) {
                break;
            }
        }
    }
}

TEST_F(TaskGeneration, AnOutOfRangeTopicLeavesTheTaskAlone) {
    Content(kBasic, Words(1, 6));
    Start(kBasic, 1);
    level.category = 3; // the basic set has one topic
    SngQuest task;
    task.level = 77;
    EXPECT_EQ(Next(task), -1);
    EXPECT_EQ(task.level, 77);
    level.category = 0;
    level.level = 9; // no item at that level
    EXPECT_EQ(Next(task), 0);
}

TEST_F(TaskGeneration, ABoardLeftFromAnotherBoardSizeIsRebuilt) {
    Content(kBasic, Words(1, 12));
    Start(kBasic, 1);
    SngQuest task;
    ASSERT_EQ(Next(task), 1);
    Answer(task, true); // the board now sits in the next target's item
    // Next training: six pictures, starting on the item that holds the stored
    // board of four.
    level.elementCount = 6;
    level.usedItems.clear();
    ASSERT_EQ(Next(task), 1);
    EXPECT_EQ(task.distractors.size(), 5U);
    EXPECT_EQ(level.boardItems.size(), 5U);
    Answer(task, true);
    ASSERT_EQ(Next(task), 1);
    EXPECT_EQ(task.distractors.size(), 5U) << "the new board of six goes on";
}

} // namespace

namespace {

class TaskGenerationMends : public TaskGeneration {};

} // namespace

TEST_F(TaskGenerationMends, AnItemIndexOutsideTheTopicGivesNoTaskInsteadOfReadingPastIt) {
    Content(kBasic, Words(1, 12));
    Start(kBasic, 1);
    SngQuest task;
    ASSERT_EQ(Next(task), 1);
    for (const int outside : {12, 999, -1}) {
        level.item = outside;
        EXPECT_EQ(Next(task), 0) << outside;
    }
}

// Across episodes at the same level too: the next episode finds the boards
// the last one stored in the items.
TEST_F(TaskGenerationMends, DistractorsNeverCarryBoardsOfTheirOwn) {
    Content(kBasic, Words(1, 12));
    Start(kBasic, 1);
    SngQuest task;
    for (int n = 0; n < 60; ++n) {
        ASSERT_EQ(Next(task), 1) << "task " << n;
        for (const SngQuest& distractor : task.distractors) {
            EXPECT_TRUE(distractor.distractors.empty()) << "task " << n;
            EXPECT_TRUE(distractor.askedMarks.empty()) << "task " << n;
        }
        Answer(task, n % 3 != 0);
        if (RunUsedUp()) {
            Start(kBasic, 1);
        }
    }
}

// A patient who misses every picture: a missed picture goes back onto its
// board, which would so be asked for ever, its run never used up and the
// level never decided. A board is asked twice per picture at the most.
TEST_F(TaskGenerationMends, APatientMissingEveryPictureStillUsesTheRunUp) {
    Content(kBasic, Words(1, 12));
    Start(kBasic, 1);
    SngQuest task;
    int answers = 0;
    do {
        ASSERT_EQ(Next(task), 1) << answers;
        Answer(task, false);
        ++answers;
    } while (answers < 100 && !RunUsedUp());
    EXPECT_TRUE(RunUsedUp());
    EXPECT_EQ(answers, 16) << "two boards of four, each asked eight times";
}

// Above level 52 the basic set does not need a board of unused items: with
// five items at the level and boards of four, the fifth item is the only
// unused one after the first board. It becomes the target, and the board
// around it takes items already asked instead of failing for want of unused ones.
TEST_F(TaskGenerationMends, ABoardAroundTheLastUnusedItemTakesItemsAlreadyAsked) {
    Content(kBasic, Words(53, 5));
    Start(kBasic, 53);
    SngQuest task;
    std::set<std::string> asked;
    for (int question = 0; question < 4; ++question) {
        ASSERT_EQ(Next(task), 1) << question;
        asked.insert(Target(task));
        Answer(task, true);
    }
    ASSERT_EQ(asked.size(), 4U);
    ASSERT_EQ(Next(task), 1);
    EXPECT_EQ(asked.count(Target(task)), 0U) << "the unused item is the target";
    ASSERT_EQ(task.distractors.size(), 3U);
    for (const SngQuest& distractor : task.distractors) {
        EXPECT_EQ(asked.count(Target(distractor)), 1U);
    }
}
