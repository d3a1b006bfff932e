// Trainings of a patient with item sets: only trained items are asked, a
// control item's picture stands on a board only where nothing else fills
// it, a level without trained items borrows the nearest level's, and the
// host learns beforehand where a level's trained items cannot fill a board.
#include "ItemSetsFixture.h"

#include <algorithm>
#include <random>

namespace {

using enum ItemRole;

std::vector<std::string> Words(const std::string& stem, int count) {
    std::vector<std::string> words;
    for (int i = 1; i <= count; ++i) {
        words.push_back(stem + std::to_string(i));
    }
    return words;
}

// Each level: five trained words (t), three control words (c) and four of
// neither set (n), all of their own pictures.
std::vector<std::string> MixedLevel(int level) {
    const std::string at = std::to_string(level) + "_";
    std::vector<std::string> words;
    for (const std::string stem : {"t", "c", "n"}) {
        const int count = stem == "t" ? 5 : stem == "c" ? 3 : 4;
        for (const std::string& word : Words(stem + at, count)) {
            words.push_back(word);
        }
    }
    return words;
}

ItemRole RoleByWord(const std::string& word) {
    return word[0] == 't' ? Trained : word[0] == 'c' ? Control : None;
}

class ItemSetTrainings : public ItemSetsFixture {
protected:
    void SetLevel(int level) { window->EPoziom->SetText(AnsiString(std::to_string(level))); }
    void SetBoard(int pictures) { window->ENoElements->SetText(AnsiString(std::to_string(pictures))); }
    void SetMinutes(int minutes) { window->ECzasTreningu->SetText(AnsiString(std::to_string(minutes))); }
};

struct RefusalCase {
    const char* name;
    NamedRole named;
    RoleRefusal reason;
};

class RefusedRoles : public ItemSetTrainings, public ::testing::WithParamInterface<RefusalCase> {};

// A refused entry leaves the sets as they were, the probe asked for before
// included.
TEST_P(RefusedRoles, NameTheEntryAndChangeNothing) {
    LoadLevels({{"kot", "pies"}, {"dom"}});
    SetRoles({{"kot", Trained}, {"dom", Control}}, 3);
    const std::vector<NamedRole> named = {Named("pies", Trained), GetParam().named};
    const ItemSetsReport report = data->SetItemSets(named, 0, false);
    ASSERT_EQ(report.refused.size(), 1U);
    EXPECT_EQ(report.refused[0].entry, 1);
    EXPECT_EQ(report.refused[0].reason, GetParam().reason);
    EXPECT_EQ(data->CurrentItemSets().Trained(), 1) << "pies is not trained";
    EXPECT_EQ(data->CurrentItemSets().RoleOf({0, 0, 0}), Trained);
    EXPECT_EQ(report.probeSession, 3);
    EXPECT_EQ(report.trained, 1);
    EXPECT_EQ(report.control, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, RefusedRoles,
    ::testing::Values(RefusalCase{"AWordTheLevelLacks", {"dom", 0, 0, 1, 1}, RoleRefusal::UnknownItem},
                      RefusalCase{"AnotherTaskType", {"kot", 1, 0, 1, 1}, RoleRefusal::UnknownItem},
                      RefusalCase{"AWordWithASpaceMore", {"kot ", 0, 0, 1, 1}, RoleRefusal::UnknownItem},
                      RefusalCase{"ARoleOfNoNumber", {"kot", 0, 0, 1, 3}, RoleRefusal::UnknownRole},
                      RefusalCase{"ANegativeRole", {"kot", 0, 0, 1, -1}, RoleRefusal::UnknownRole},
                      RefusalCase{"AWordNamedTwice", {"pies", 0, 0, 1, 2}, RoleRefusal::NamedTwice}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ItemSetTrainings, AProbeOfNoItemIsRefusedAndNoRolesMeanNoItemSets) {
    LoadLevels({{"kot", "pies"}});
    SetRoles({{"kot", Trained}});
    const ItemSetsReport refused = data->SetItemSets({}, 1, false);
    ASSERT_EQ(refused.refused.size(), 1U);
    EXPECT_EQ(refused.refused[0].entry, -1);
    EXPECT_EQ(refused.refused[0].reason, RoleRefusal::NothingToProbe);
    EXPECT_EQ(data->CurrentItemSets().Trained(), 1);
    EXPECT_EQ(refused.probeSession, 0);
    const ItemSetsReport none = data->SetItemSets({}, 0, false);
    EXPECT_TRUE(none.refused.empty());
    EXPECT_FALSE(data->CurrentItemSets().Any());
    EXPECT_TRUE(std::all_of(none.items.begin(), none.items.end(),
                            [](const ListedItem& item) { return item.role == None; }));
}

// The list names the items as the answer records do; a level with fewer
// distinct trained pictures than the board holds is named, for the board
// size the settings window shows now.
TEST_F(ItemSetTrainings, TheReportListsTheContentAndTheLevelsTheTrainedItemsCannotFill) {
    LoadLevels({{"kot", "pies", "mysz", "koń", "kura"}, {"dom", "okno", "dach", "płot", "most"}});
    SetBoard(4);
    ItemSetsReport report = SetRoles({{"kot", Trained},
                                      {"pies", Trained},
                                      {"mysz", Control},
                                      {"dom", Trained},
                                      {"okno", Trained},
                                      {"dach", Trained},
                                      {"płot", Trained}});
    ASSERT_EQ(report.items.size(), 10U);
    EXPECT_EQ(report.items[5].item, "dom");
    EXPECT_EQ(report.items[5].picture, "dom");
    EXPECT_EQ(report.items[5].level, 2);
    EXPECT_EQ(report.items[5].kind, 1);
    EXPECT_EQ(report.items[2].role, Control);
    EXPECT_EQ(report.items[4].role, None);
    EXPECT_EQ(report.trained, 6);
    EXPECT_EQ(report.control, 1);
    ASSERT_EQ(report.shortfalls.size(), 1U);
    EXPECT_EQ(report.shortfalls[0].level, 1);
    EXPECT_EQ(report.shortfalls[0].pictures, 2);
    EXPECT_EQ(report.shortfalls[0].boardSize, 4);
    SetBoard(6);
    report = data->SetItemSets({Named("kot", Trained), Named("dom", Trained), Named("okno", Trained),
                                Named("dach", Trained), Named("płot", Trained)},
                               0, false);
    ASSERT_EQ(report.shortfalls.size(), 2U);
    EXPECT_EQ(report.shortfalls[0].pictures, 1);
    EXPECT_EQ(report.shortfalls[1].level, 2);
    EXPECT_EQ(report.shortfalls[1].pictures, 4);
    EXPECT_EQ(report.shortfalls[1].boardSize, 6);
}

// Two hundred trainings on boards of four and six, from each level, with a
// patient right, wrong and too late at random, after trainings without item
// sets that left boards stored in the content: every target is trained,
// every trained item is asked, and no control picture ever shows, since
// the trained items and those of neither set fill every board.
TEST_F(ItemSetTrainings, AControlItemNeverAppearsInTwoHundredTrainings) {
    LoadLevels({MixedLevel(1), MixedLevel(2), MixedLevel(3)});
    window->CkCzasReakcji->SetChecked(true);
    window->ECzasReakcji->SetText("15");
    SetMinutes(3);
    std::mt19937 random(33);
    const auto patient = [&random](int) {
        const auto draw = random() % 10;
        return draw < 6 ? Response::Right : draw < 9 ? Response::Wrong : Response::TimeOut;
    };
    for (int training = 0; training < 5; ++training) {
        Run(patient);
    }
    std::map<std::string, ItemRole> roles;
    for (const std::vector<std::string>& level : levels_) {
        for (const std::string& word : level) {
            roles[word] = RoleByWord(word);
        }
    }
    SetRoles(roles);
    std::set<std::string> asked;
    int tasks = 0;
    for (int training = 0; training < 200; ++training) {
        SetBoard(training % 2 == 0 ? 4 : 6);
        SetLevel(1 + training % 3);
        const Seen seen = Run(patient);
        for (std::size_t task = 0; task < seen.targets.size(); ++task) {
            ASSERT_EQ(RoleByWord(seen.targets[task]), Trained) << "training " << training << " task " << task;
            for (const std::string& picture : seen.shown[task]) {
                ASSERT_NE(RoleByWord(picture), Control) << "training " << training << " task " << task;
            }
            asked.insert(seen.targets[task]);
        }
        tasks += static_cast<int>(seen.targets.size());
    }
    EXPECT_GT(tasks, 200 * 20);
    EXPECT_EQ(asked.size(), 15U) << "every trained item is asked";
}

// A board of four at a level of two trained items is filled with items of
// neither set first, a control item's picture only where nothing else is
// left; the pictures that fill it stand on it and are never asked.
TEST_F(ItemSetTrainings, TooFewTrainedItemsFillTheBoardWithPicturesNeverAsked) {
    struct Case {
        const char* name;
        std::vector<std::string> level;
        std::set<std::string> fillers; // on every board
        long controls;                 // on a full board
    };
    const std::vector<Case> cases = {
        {"OthersFirst", {"t1", "n1", "c1", "t2", "n2", "c2"}, {"n1", "n2"}, 0},
        {"ControlsLast", {"t1", "c1", "t2", "n1", "c2"}, {"n1"}, 1},
    };
    for (const Case& c : cases) {
        LoadLevels({c.level});
        std::map<std::string, ItemRole> roles;
        for (const std::string& word : c.level) {
            roles[word] = RoleByWord(word);
        }
        SetRoles(roles);
        const Seen seen = Run([](int) { return Response::Right; });
        ASSERT_GT(seen.targets.size(), 4U) << c.name;
        for (std::size_t task = 0; task < seen.targets.size(); ++task) {
            const std::set<std::string>& shown = seen.shown[task];
            EXPECT_EQ(RoleByWord(seen.targets[task]), Trained) << c.name;
            EXPECT_TRUE(std::includes(shown.begin(), shown.end(), c.fillers.begin(), c.fillers.end()))
                << c.name << " task " << task;
            const long controls =
                std::count_if(shown.begin(), shown.end(), [](const std::string& w) { return w[0] == 'c'; });
            EXPECT_EQ(controls, shown.size() == 4 ? c.controls : controls) << c.name << " task " << task;
            EXPECT_LE(controls, c.controls) << c.name << " task " << task;
        }
    }
}

// A board a training without item sets left half asked in the content
// shows a picture that is now a control item's: it is not continued, a new
// board is built without it.
TEST_F(ItemSetTrainings, AStoredBoardShowingAControlPictureIsNotContinued) {
    LoadLevels({{"a", "b", "c", "d", "e"}});
    TrainingDriver(*data, DriverTiming{5.0, 1})
        .Run({[](int, const SngQuest&) { return Response::Right; }, {}});
    const QuestTopic& topic = data->questSets[0][0];
    const auto stored = std::find_if(topic.begin(), topic.end(), [](const SngQuest& item) {
        return std::find(item.askedMarks.begin(), item.askedMarks.end(), false) != item.askedMarks.end();
    });
    ASSERT_NE(stored, topic.end()) << "the training left its board in its next target";
    const auto unasked = std::find(stored->askedMarks.begin(), stored->askedMarks.end(), false);
    const std::string control =
        stored->distractors[static_cast<std::size_t>(unasked - stored->askedMarks.begin())]
            .pictureNames.front()
            .Bytes();
    const std::string target = stored->pictureNames.front().Bytes();
    SetRoles({{target, Trained}, {control, Control}});
    const Seen seen = Run([](int) { return Response::Right; });
    ASSERT_FALSE(seen.shown.empty());
    EXPECT_EQ(seen.targets.front(), target);
    EXPECT_FALSE(seen.shown.front().contains(control));
    EXPECT_EQ(seen.shown.front().size(), 4U);
}

// The nearest level with trained items, the lower one of two as near; the
// log says which level stands in.
TEST_F(ItemSetTrainings, ALevelWithoutTrainedItemsTakesThemFromTheNearestLevel) {
    struct Case {
        int level;
        int taken;
    };
    LoadLevels({{"a1", "b1", "c1"}, {"a2", "b2"}, {"a3", "b3"}, {"a4", "b4", "c4"}, {"a5"}, {"a6", "b6"}});
    SetRoles({{"a1", Trained},
              {"b1", Trained},
              {"c1", Trained},
              {"a4", Trained},
              {"b4", Trained},
              {"c4", Trained},
              {"a6", Control},
              {"b6", Control}});
    window->ENoElements->SetText("1");
    for (const Case c : {Case{1, 1}, Case{2, 1}, Case{3, 4}, Case{5, 4}, Case{6, 4}}) {
        SetLevel(c.level);
        SetMinutes(1);
        const Seen seen = Run([](int) { return Response::Wrong; });
        ASSERT_FALSE(seen.levels.empty()) << c.level;
        EXPECT_EQ(seen.levels.front(), c.taken) << c.level;
        const std::string note = "Poziom " + std::to_string(c.level) +
                                 " nie ma ćwiczonych zadań: zadania z poziomu " + std::to_string(c.taken) +
                                 ".";
        const std::vector<std::string> log = LogEntries();
        EXPECT_EQ(std::count(log.begin(), log.end(), note) > 0, c.level != c.taken) << note;
    }
}

// Trained items in the basic set only, and a training of sentences: no task,
// and the log says why.
TEST_F(ItemSetTrainings, ASetOfTasksWithoutTrainedItemsEndsTheTrainingWithALogLine) {
    Load("PODSTAWOWE\n1. kot\n2. pies\nzdania DOM\nstół # krzesło 1. Stoi <b>stół</b>\n2. Jest "
         "<b>krzesło</b>\n");
    ASSERT_TRUE(data->SetItemSets({{"kot", 0, 0, 1, 1}}, 0, false).refused.empty());
    window->CkZestawy->SetChecked(true);
    window->RBZdania->SetChecked(true);
    window->CBKategoria->SetItemIndex(2); // DOM in the sentences' list
    const Seen seen = Run([](int) { return Response::Right; });
    EXPECT_TRUE(seen.targets.empty());
    const std::vector<std::string> log = LogEntries();
    EXPECT_NE(std::find(log.begin(), log.end(), "Brak ćwiczonych zadań w zestawie zadań treningu."),
              log.end());
}

} // namespace
