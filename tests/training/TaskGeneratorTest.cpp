#include "TrainingFixture.h"

#include "training/TaskGenerator.h"

#include <algorithm>
#include <set>

namespace {

class TaskGeneration : public TrainingFixture {
protected:
    // The pictures of a board: the target and its distractors, by slot; a
    // first target answered right leaves its slot empty.
    static std::vector<std::string> Board(const SngQuest& task) {
        std::vector<std::string> slots(task.distractors.size() + 1);
        slots.at(static_cast<std::size_t>(task.targetSlot)) = task.pictureNames.at(0).ToUtf8();
        for (const SngQuest& distractor : task.distractors) {
            slots.at(static_cast<std::size_t>(distractor.targetSlot)) =
                distractor.pictureNames.at(0).ToUtf8();
        }
        return slots;
    }
    static std::string Target(const SngQuest& task) { return task.pictureNames.at(0).ToUtf8(); }
};

TEST_F(TaskGeneration, WithOnePictureEveryTaskIsItsOwnBoard) {
    Load(BasicContent(2, 6), false);
    data->settings.elementCount = 1;
    data->StartLevel();
    SngQuest task;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(data->NextTask(task), 1);
        EXPECT_TRUE(task.distractors.empty());
        EXPECT_TRUE(task.askedMarks.empty());
        EXPECT_EQ(task.targetSlot, 0);
        EXPECT_EQ(task.correctPosition, 1);
        ASSERT_EQ(AnswerTask(task, Answer::Right), 1);
    }
    EXPECT_EQ(data->currentLevel.usedItems.size(), 3U);
}

TEST_F(TaskGeneration, ABoardOfFourAnsweredRightAsksEachPictureOnceThenBuildsANewBoard) {
    Load(BasicContent(1, 12));
    data->StartLevel();
    SngQuest task;
    ASSERT_EQ(data->NextTask(task), 1);
    const std::vector<std::string> board = Board(task);
    ASSERT_EQ(board.size(), 4U);
    EXPECT_EQ(std::set<std::string>(board.begin(), board.end()).size(), 4U) << "four different pictures";
    std::vector<std::string> asked;
    for (int question = 0; question < 4; ++question) {
        if (question > 0) {
            ASSERT_EQ(data->NextTask(task), 1);
            const std::vector<std::string> now = Board(task);
            for (std::size_t slot = 0; slot < now.size(); ++slot) {
                EXPECT_TRUE(now[slot] == board[slot] || now[slot].empty())
                    << "the board stays while it lasts";
            }
        }
        asked.push_back(Target(task));
        EXPECT_EQ(board.at(static_cast<std::size_t>(task.correctPosition - 1)), Target(task));
        ASSERT_EQ(AnswerTask(task, Answer::Right), 1);
    }
    EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()),
              std::set<std::string>(board.begin(), board.end()));
    ASSERT_EQ(data->NextTask(task), 1);
    EXPECT_FALSE(std::all_of(task.askedMarks.begin(), task.askedMarks.end(), [](bool m) { return m; }));
    EXPECT_EQ(std::count(task.askedMarks.begin(), task.askedMarks.end(), true), 0) << "a new board";
    EXPECT_EQ(std::find(board.begin(), board.end(), Target(task)), board.end())
        << "the new target is a fresh item";
}

TEST_F(TaskGeneration, AWrongFirstTargetGoesBackOntoTheBoardAtItsPlaceAndIsAskedAgain) {
    Load(BasicContent(1, 12));
    data->StartLevel();
    SngQuest task;
    ASSERT_EQ(data->NextTask(task), 1);
    const std::vector<std::string> board = Board(task);
    const std::string first = Target(task);
    const int firstSlot = task.targetSlot;
    ASSERT_EQ(AnswerTask(task, Answer::Wrong), 1);
    ASSERT_EQ(data->NextTask(task), 1);
    EXPECT_EQ(Board(task), board) << "same pictures in the same places";
    const auto back = std::find_if(task.distractors.begin(), task.distractors.end(),
                                   [&](const SngQuest& d) { return Target(d) == first; });
    ASSERT_NE(back, task.distractors.end());
    EXPECT_EQ(back->targetSlot, firstSlot);
    EXPECT_FALSE(task.askedMarks.at(static_cast<std::size_t>(back - task.distractors.begin())));
    std::vector<std::string> asked = {first};
    for (int question = 1; question < 5; ++question) {
        if (question > 1) {
            ASSERT_EQ(data->NextTask(task), 1);
        }
        asked.push_back(Target(task));
        ASSERT_EQ(AnswerTask(task, Answer::Right), 1);
    }
    EXPECT_EQ(std::count(asked.begin(), asked.end(), first), 2) << "asked again before the board ends";
    EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()).size(), 4U);
}

TEST_F(TaskGeneration, ARunTooSmallForTheBoardFailsWithMinusOneOrMinusTen) {
    Load(BasicContent(1, 3), false);
    data->StartLevel();
    SngQuest task;
    EXPECT_EQ(data->NextTask(task), -1);
    data->StartLevel();
    data->currentLevel.correct = 1;
    EXPECT_EQ(data->NextTask(task), -10);
}

TEST_F(TaskGeneration, PicturesRepeatOnlyWhenTheRunHasTooFewDifferentOnes) {
    Load("PODSTAWOWE\n1. kot\n2. pies $kot\n3. ryba\n4. mysz\n", false);
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        data->Seed(seed);
        data->StartLevel();
        SngQuest task;
        ASSERT_EQ(data->NextTask(task), 1);
        std::vector<std::string> board = Board(task);
        std::sort(board.begin(), board.end());
        EXPECT_EQ(board, (std::vector<std::string>{"kot", "kot", "mysz", "ryba"}));
    }
}

TEST_F(TaskGeneration, ContinuationItemsFollowTheirFirstItemInFileOrder) {
    Load("prawda-fałsz\n1a kot\n1b pies\n1c ryba\n2. mysz\n3. lis\n4. wilk\n5. sowa\n");
    window->CkPrawdaFalsz->SetChecked(true);
    data->StartLevel();
    std::vector<std::string> asked;
    SngQuest task;
    while (data->currentLevel.finished == 0 && data->NextTask(task) == 1) {
        asked.push_back(task.phrase1.ToUtf8());
        ASSERT_EQ(AnswerTask(task, Answer::Right), 1);
    }
    ASSERT_EQ(asked.size(), 7U);
    const auto first = std::find(asked.begin(), asked.end(), "kot");
    ASSERT_LT(first - asked.begin(), 5);
    EXPECT_EQ(*(first + 1), "pies");
    EXPECT_EQ(*(first + 2), "ryba");
}

TEST_F(TaskGeneration, TheBasicRunIsUsedUpWithLessThanABoardOfFreshItemsUpToLevel52) {
    struct Case {
        int level;
        bool usedUpAfterOneBoard;
    };
    for (const Case& c : {Case{1, true}, Case{52, true}, Case{53, false}}) {
        Load(BasicContent(53, 6));
        window->UDPoziom->SetPosition(c.level);
        data->StartLevel();
        ASSERT_EQ(data->currentLevel.level, c.level);
        SngQuest task;
        for (int question = 0; question < 4; ++question) {
            ASSERT_EQ(data->NextTask(task), 1);
            ASSERT_EQ(AnswerTask(task, Answer::Right), 1);
        }
        EXPECT_EQ(data->levelRecords.size(), c.usedUpAfterOneBoard ? 1U : 0U) << "level " << c.level;
    }
}

// Words, definitions and sentences end their run once fewer fresh items are
// left than a board holds. Words and definitions look when a board is done
// (a board asks each of its pictures); sentences, which bring their own
// pictures, after every answer.
TEST_F(TaskGeneration, TheSetsRunIsUsedUpWithLessThanABoardOfFreshItems) {
    using Item = std::string (*)(const std::string& n); // the item line numbered n
    const Item word = [](const std::string& n) { return n + ". w" + n; };
    const Item definition = [](const std::string& n) { return "d" + n + " " + n + ". opis rzeczy"; };
    const Item sentence = [](const std::string& n) {
        return "z" + n + " # inne" + n + " " + n + ". To jest <b>z" + n + "</b>";
    };
    const struct {
        const char* section;
        TRadioButton* TTavelkorPanelForm::*button;
        Item item;
        int items, board, answers;
    } cases[] = {
        {"słowa", &TTavelkorPanelForm::RBSlowa, word, 8, 4, 8},   // 4 fresh after the first board: one more
        {"słowa", &TTavelkorPanelForm::RBSlowa, word, 10, 4, 8},  // 2 fresh after the second: done
        {"słowa", &TTavelkorPanelForm::RBSlowa, word, 12, 6, 12}, // 6 fresh after the first board: one more
        {"słowa", &TTavelkorPanelForm::RBSlowa, word, 10, 6, 6},
        {"definicje", &TTavelkorPanelForm::RBDefinicje, definition, 8, 4, 8},
        {"definicje", &TTavelkorPanelForm::RBDefinicje, definition, 10, 4, 8},
        {"definicje", &TTavelkorPanelForm::RBDefinicje, definition, 12, 6, 12},
        {"definicje", &TTavelkorPanelForm::RBDefinicje, definition, 10, 6, 6},
        {"zdania", &TTavelkorPanelForm::RBZdania, sentence, 8, 4, 5},
        {"zdania", &TTavelkorPanelForm::RBZdania, sentence, 8, 6, 3},
    };
    for (const auto& c : cases) {
        std::string content = std::string(c.section) + " LUDZIE\n";
        for (int n = 1; n <= c.items; ++n) {
            content += c.item(std::to_string(n)) + "\n";
        }
        const std::string name = std::string(c.section) + ", " + std::to_string(c.items) +
                                 " items, boards of " + std::to_string(c.board);
        Load(content);
        window->CkZestawy->SetChecked(true);
        (window.get()->*c.button)->SetChecked(true);
        window->CBKategoria->SetItemIndex(0);
        window->UDNoElements->SetPosition(c.board);
        data->StartLevel();
        ASSERT_EQ(data->currentLevel.elementCount, c.board) << name;
        int answers = 0;
        SngQuest task;
        while (data->levelRecords.empty() && answers < c.items) {
            ASSERT_EQ(data->NextTask(task), 1) << name << " after " << answers;
            ASSERT_EQ(AnswerTask(task, Answer::Right), 1) << name;
            ++answers;
        }
        EXPECT_EQ(answers, c.answers) << name;
        EXPECT_EQ(data->levelRecords.size(), 1U) << name;
    }
}

TEST_F(TaskGeneration, StructuresBoardsStayInsideTheTopicAndNewItemsAreUnused) {
    Load("STRUKTURY\n1. a\n2. b\n3. c\n4. d\n5. e\n6. f\n7. g\n8. h\n");
    window->CkZestawy->SetChecked(true);
    window->RBStruktury->SetChecked(true);
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        data->Seed(seed);
        window->CBStruktura->SetItemIndex(0); // the decision moved on to the next, empty structure
        data->ClearLevelRecords();
        data->StartLevel();
        ASSERT_EQ(data->currentLevel.taskType, 5);
        SngQuest task;
        std::vector<int> targets;
        for (int question = 0; question < 8 && data->currentLevel.finished == 0; ++question) {
            ASSERT_EQ(data->NextTask(task), 1) << "seed " << seed;
            for (int item : data->currentLevel.boardItems) {
                ASSERT_LT(item, 8);
            }
            const int item = data->currentLevel.item;
            if (question % 4 == 0) {
                const std::vector<int>& used = data->currentLevel.usedItems;
                EXPECT_EQ(std::count(used.begin(), used.end(), item), 0) << "seed " << seed;
            }
            targets.push_back(item);
            ASSERT_EQ(AnswerTask(task, Answer::Right), 1);
        }
    }
}

TEST_F(TaskGeneration, AnOutOfRangeTopicLeavesTheTaskAlone) {
    Load(BasicContent(1, 6), false);
    data->StartLevel();
    data->currentLevel.category = 3; // the basic set has one topic
    SngQuest task;
    task.level = 77;
    EXPECT_EQ(data->NextTask(task), -1);
    EXPECT_EQ(task.level, 77);
    data->currentLevel.category = 0;
    data->currentLevel.level = 9; // no item at that level
    EXPECT_EQ(data->NextTask(task), 0);
}

TEST_F(TaskGeneration, ABoardLeftFromAnotherBoardSizeIsRebuilt) {
    Load(BasicContent(1, 12));
    data->StartLevel();
    SngQuest task;
    ASSERT_EQ(data->NextTask(task), 1);
    ASSERT_EQ(AnswerTask(task, Answer::Right), 1); // the board now sits in the next target's item
    const int stored = data->currentLevel.item;
    // Next training: six pictures, starting on the item that holds the stored board of four.
    window->UDNoElements->SetPosition(6);
    data->ClearLevelRecords();
    data->StartLevel();
    data->currentLevel.boardActive = 1;
    data->currentLevel.item = stored;
    ASSERT_EQ(data->NextTask(task), 1);
    EXPECT_EQ(task.distractors.size(), 5U);
    EXPECT_EQ(data->currentLevel.boardItems.size(), 5U);
    ASSERT_EQ(AnswerTask(task, Answer::Right), 1);
}

} // namespace

namespace {

class TaskGenerationMends : public TaskGeneration {};

} // namespace

TEST_F(TaskGenerationMends, AnItemIndexOutsideTheTopicGivesNoTaskInsteadOfReadingPastIt) {
    Load(BasicContent(1, 12));
    data->StartLevel();
    SngQuest task;
    ASSERT_EQ(data->NextTask(task), 1);
    for (const int outside : {12, 999, -1}) {
        data->currentLevel.item = outside;
        EXPECT_EQ(data->NextTask(task), 0) << outside;
    }
}

TEST_F(TaskGenerationMends, DistractorsNeverCarryBoardsOfTheirOwn) {
    Load(BasicContent(3, 12));
    data->StartLevel();
    SngQuest task;
    for (int n = 0; n < 60 && data->NextTask(task) == 1; ++n) {
        for (const SngQuest& distractor : task.distractors) {
            EXPECT_TRUE(distractor.distractors.empty()) << "task " << n;
            EXPECT_TRUE(distractor.askedMarks.empty()) << "task " << n;
        }
        if (AnswerTask(task, n % 3 == 0 ? Answer::Wrong : Answer::Right) != 1) {
            break;
        }
    }
}

// Above level 52 the basic set does not need a board of unused items: with
// five items at the level and boards of four, the fifth item is the only
// unused one after the first board. It becomes the target, and the board
// around it takes items already asked instead of failing for want of unused ones.
TEST_F(TaskGenerationMends, ABoardAroundTheLastUnusedItemTakesItemsAlreadyAsked) {
    Load(BasicContent(53, 5));
    window->UDPoziom->SetPosition(53);
    data->StartLevel();
    ASSERT_EQ(data->currentLevel.level, 53);
    SngQuest task;
    std::set<std::string> asked;
    for (int question = 0; question < 4; ++question) {
        ASSERT_EQ(data->NextTask(task), 1) << question;
        asked.insert(Target(task));
        ASSERT_EQ(AnswerTask(task, Answer::Right), 1);
    }
    ASSERT_EQ(asked.size(), 4U);
    ASSERT_EQ(data->NextTask(task), 1);
    EXPECT_EQ(asked.count(Target(task)), 0U) << "the unused item is the target";
    ASSERT_EQ(task.distractors.size(), 3U);
    for (const SngQuest& distractor : task.distractors) {
        EXPECT_EQ(asked.count(distractor.pictureNames.at(0).ToUtf8()), 1U);
    }
}
