// The answer records a host receives, held against the results record of the
// same training.
#include "ExerciseFixture.h"

#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

using kvrtest::ExerciseFixture;
using enum TrainingState;

// A record as the host copies it during the call.
struct Copied {
    int training = 0;
    double start = 0.0;
    int level = 0;
    int kind = 0;
    int outcome = 0;
    int correct = 0;
    int chosen = 0;
    int responseMs = 0;
    int replays = 0;
    int trainingMs = 0;
    int device = 0;
    std::string item;
    std::vector<std::string> captions;
    std::vector<std::pair<int, std::string>> board;
    std::string jpegStart;
    int resultsBefore = 0; // results records handed over before this one
};

std::vector<Copied>* received = nullptr;
const std::vector<TRN_RESULTS>* resultsSoFar = nullptr;

void Receive(const ANSWER_RECORD& answer) {
    Copied copy;
    copy.training = answer.trainingNumber;
    copy.start = answer.trainingStart;
    copy.level = answer.level;
    copy.kind = answer.kind;
    copy.outcome = answer.outcome;
    copy.correct = answer.correctSlot;
    copy.chosen = answer.chosenSlot;
    copy.responseMs = answer.responseMs;
    copy.replays = answer.replays;
    copy.trainingMs = answer.trainingMs;
    copy.device = answer.device;
    copy.item = answer.item;
    copy.captions.assign(answer.captions, answer.captions + answer.captionCount);
    for (int i = 0; i < answer.boardCount; ++i) {
        copy.board.emplace_back(answer.board[i].slot, answer.board[i].name);
    }
    copy.jpegStart.assign(reinterpret_cast<const char*>(answer.jpeg),
                          static_cast<std::size_t>(std::min(answer.jpegSize, 2)));
    copy.resultsBefore = static_cast<int>(resultsSoFar->size());
    received->push_back(copy);
}

// What the patient does when the answer of the n-th task (1-based) is due.
// WrongReplayRight: wrong ("analiza"), the result replayed, then right.
enum class Act { Right, Wrong, Nothing, Skip, ReplayThenRight, WrongReplayRight, Esc };

struct Patient {
    const char* name;
    std::function<Act(int task)> act;
    int trainingMinutes = 60;
    int waitTicks = 0;     // before each act
    bool analysis = false; // "analiza": a wrong answer shows the right picture
};

class AnswerRecords : public ExerciseFixture {
protected:
    AnswerRecords() {
        received = &answers;
        resultsSoFar = &results;
    }
    ~AnswerRecords() override { received = nullptr; }

    // A training on a new data module, or with `again` on the one before.
    void Run(const Patient& patient, bool again = false) {
        answers.clear();
        results.clear();
        if (!again) {
            Load(kvrtest::BasicContent(3, 8));
            data->answerCallback = Receive;
            SetResponseLimit(4);
            Panel().RBAnaliza->SetChecked(patient.analysis);
        }
        Panel().UDCzasTreningu->SetPosition(patient.trainingMinutes);
        Start();
        int waited = 0;
        int task = 0;
        bool acted = false;
        bool replayed = false;
        for (int i = 0; i < 2'000'000 && !Closed(); ++i) {
            if (State() == stPictures) {
                acted = false;
                replayed = false;
                waited = 0;
            } else if (State() == stResult && replayResult_) {
                replayResult_ = false;
                Key("Space");
                continue;
            } else if (State() == stAnswer && !acted && waited++ >= patient.waitTicks) {
                acted = Do(patient.act(task + 1), replayed);
                task += acted ? 1 : 0;
                if (acted || replayed) {
                    continue;
                }
            }
            Tick();
        }
        ASSERT_TRUE(Closed()) << patient.name;
    }

    std::vector<Copied> answers;

private:
    bool replayResult_ = false; // the result of the wrong answer is to be replayed
    // True once the task is done with; a replay first leaves it awaiting.
    bool Do(Act act, bool& replayed) {
        const int right = window->currentTask.correctPosition;
        switch (act) {
        case Act::ReplayThenRight:
            if (!replayed) {
                replayed = true;
                Key("Space");
                return false;
            }
            [[fallthrough]];
        case Act::Right:
            Key(std::to_string(right));
            return true;
        case Act::WrongReplayRight:
            if (!replayed) {
                replayed = true;
                replayResult_ = true;
                Key(std::to_string(WrongSlot()));
                return false;
            }
            Key(std::to_string(right));
            return true;
        case Act::Wrong:
            Key(std::to_string(WrongSlot()));
            return true;
        case Act::Skip:
            Key("+", true);
            return true;
        case Act::Esc:
            Key("Esc");
            return true;
        case Act::Nothing:
            return true;
        }
        return true;
    }
};

bool Counted(const Copied& answer) {
    return answer.outcome == aoRight || answer.outcome == aoWrong || answer.outcome == aoTimeout;
}

int Outcomes(const std::vector<Copied>& answers, std::size_t first, int outcome) {
    return static_cast<int>(std::count_if(answers.begin(), answers.begin() + static_cast<long>(first),
                                          [outcome](const Copied& a) { return a.outcome == outcome; }));
}

// Every scripted patient: the counted records of the episodes the results
// keep add up to the results; what is left over is an aborted episode of
// fewer than three answers, and the task Esc or the training's end cut short.
TEST_F(AnswerRecords, AddUpToTheResultsForEveryPatient) {
    std::mt19937 random(5);
    std::vector<Act> mixed(60);
    for (Act& act : mixed) {
        act = std::array{Act::Right, Act::Wrong, Act::Nothing}[random() % 3];
    }
    const Patient patients[] = {
        {"right", [](int task) { return task <= 20 ? Act::Right : Act::Esc; }},
        {"wrong", [](int task) { return task <= 20 ? Act::Wrong : Act::Esc; }},
        {"time-outs", [](int task) { return task <= 12 ? Act::Nothing : Act::Esc; }},
        {"random",
         [&mixed](int task) { return task <= 40 ? mixed[static_cast<std::size_t>(task)] : Act::Esc; }},
        {"replays", [](int task) { return task <= 10 ? Act::ReplayThenRight : Act::Esc; }},
        // The answer after the replay of a wrong answer's result counts again: its own record.
        {"analiza: the result replayed",
         [](int task) { return task <= 8 ? Act::WrongReplayRight : Act::Esc; }, 60, 0, true},
        {"Esc after 2 of an episode", [](int task) { return task <= 10 ? Act::Right : Act::Esc; }},
        {"Esc after 7", [](int task) { return task <= 7 ? Act::Wrong : Act::Esc; }},
        {"the training time ends", [](int) { return Act::Nothing; }, 1},
    };
    for (const Patient& patient : patients) {
        Run(patient);
        ASSERT_EQ(results.size(), 1U) << patient.name;
        const TRN_RESULTS& total = results.front();
        std::vector<Copied> counted;
        std::ranges::copy_if(answers, std::back_inserter(counted), Counted);
        const auto kept = static_cast<std::size_t>(total.total);
        ASSERT_LE(kept, counted.size()) << patient.name;
        EXPECT_EQ(Outcomes(counted, kept, aoRight), total.correct) << patient.name;
        EXPECT_EQ(Outcomes(counted, kept, aoWrong), total.incorrect) << patient.name;
        EXPECT_EQ(Outcomes(counted, kept, aoTimeout), total.timeExpired) << patient.name;
        EXPECT_LT(counted.size() - kept, 3U) << patient.name << ": only a short aborted episode is left out";
        int replays = 0;
        double responseMs = 0.0;
        for (std::size_t i = 0; i < kept; ++i) {
            replays += counted[i].replays;
            responseMs += counted[i].outcome == aoTimeout ? 0.0 : counted[i].responseMs;
        }
        EXPECT_EQ(replays, total.replays) << patient.name;
        const int timed = total.total - total.timeExpired;
        if (timed > 0) {
            EXPECT_NEAR(responseMs / timed, total.meanResponse * 1000.0, 1.0) << patient.name;
        }
        // The task cut short is the last record, and nothing else is aborted.
        const auto aborted = std::ranges::count(answers, static_cast<int>(aoAborted), &Copied::outcome);
        EXPECT_EQ(aborted, 1) << patient.name << ": Esc or the training's end came while an answer was due";
        EXPECT_EQ(answers.back().outcome, aoAborted) << patient.name;
        EXPECT_EQ(answers.back().responseMs, -1) << patient.name;
        for (const Copied& answer : answers) {
            EXPECT_EQ(answer.resultsBefore, 0) << patient.name << ": every answer comes before the results";
        }
    }
}

TEST_F(AnswerRecords, SayWhatTheBoardShowedAndWhatWasChosen) {
    Run({"right, wrong, time-out, skip",
         [](int task) {
             return std::array{Act::Right, Act::Wrong, Act::Nothing, Act::Skip,
                               Act::Esc}[static_cast<std::size_t>(std::min(task, 5) - 1)];
         },
         60, 15});
    ASSERT_EQ(answers.size(), 5U);
    const int outcomes[] = {aoRight, aoWrong, aoTimeout, aoSkipped, aoAborted};
    int trainingMs = -1;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const Copied& answer = answers[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(answer.outcome, outcomes[i]);
        EXPECT_EQ(answer.device, i < 2 ? adKeyboard : adNone) << "a digit key, or no answer";
        EXPECT_EQ(answer.training, 1);
        EXPECT_GT(answer.start, 0.0);
        EXPECT_EQ(answer.kind, 1);
        EXPECT_EQ(answer.level, 1);
        EXPECT_EQ(answer.captions, std::vector<std::string>{answer.item});
        EXPECT_EQ(answer.jpegStart, "\xFF\xD8") << "the item's own JPEG";
        EXPECT_GE(answer.trainingMs, trainingMs) << "the training time runs on";
        trainingMs = answer.trainingMs;
        // The board: its slots in order, the item's picture at the right one.
        ASSERT_FALSE(answer.board.empty());
        EXPECT_TRUE(std::ranges::is_sorted(answer.board));
        const auto right =
            std::ranges::find(answer.board, answer.correct, &std::pair<int, std::string>::first);
        ASSERT_NE(right, answer.board.end());
        EXPECT_EQ(right->second, answer.item);
    }
    EXPECT_EQ(answers[0].chosen, answers[0].correct);
    EXPECT_NE(answers[1].chosen, answers[1].correct);
    EXPECT_GT(answers[1].chosen, 0);
    for (std::size_t i = 2; i < answers.size(); ++i) {
        EXPECT_EQ(answers[i].chosen, 0) << i << ": nothing chosen";
        EXPECT_EQ(answers[i].responseMs, -1) << i;
    }
    EXPECT_NEAR(answers[0].responseMs, 1500, 100) << "15 ticks of 0.1 s";
}

// A sentence brings its own two pictures: the record names the sentence, and
// its picture is the one at the correct position.
TEST_F(AnswerRecords, OfASentenceNameTheSentenceAndItsTwoPictures) {
    Load("zdania DOM\nstół # krzesło 1. To jest <b>krzesło</b>\n2. Tu <b>stół</b> stoi\n");
    Panel().CkZestawy->SetChecked(true);
    Panel().RBZdania->SetChecked(true);
    Panel().CBKategoria->SetItemIndex(2); // DOM in the sentences' list
    data->answerCallback = Receive;
    Start();
    ASSERT_TRUE(TickUntilState(stAnswer));
    const SngQuest& task = window->currentTask;
    const std::string right = task.pictureNames[static_cast<std::size_t>(task.correctPosition - 1)].ToUtf8();
    Key(std::to_string(task.correctPosition));
    ASSERT_EQ(answers.size(), 1U);
    const Copied& answer = answers.front();
    EXPECT_EQ(answer.kind, 3);
    EXPECT_EQ(answer.outcome, aoRight);
    EXPECT_TRUE(answer.item == "To jest krzesło" || answer.item == "Tu stół stoi") << answer.item;
    EXPECT_EQ(answer.board, (std::vector<std::pair<int, std::string>>{{1, "stół"}, {2, "krzesło"}}));
    EXPECT_EQ(answer.board[static_cast<std::size_t>(answer.correct - 1)].second, right);
    EXPECT_EQ(answer.jpegStart, "\xFF\xD8");
}

// A structure whose sentence marks neither picture has no right answer to
// click: the skip is recorded all the same, and counts nothing.
TEST_F(AnswerRecords, OfASkipWithoutARightPictureSayItWasSkipped) {
    Load("STRUKTURY\nkot # pies 1. Kot goni psa\nkot # pies 2. Pies goni kota\n");
    Panel().CkZestawy->SetChecked(true);
    Panel().RBStruktury->SetChecked(true);
    data->answerCallback = Receive;
    Start();
    ASSERT_TRUE(TickUntilState(stAnswer));
    Key("+", true);
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_EQ(answers.front().outcome, aoSkipped);
    EXPECT_EQ(answers.front().correct, 0);
    EXPECT_EQ(data->currentLevel.total, 0);
}

TEST_F(AnswerRecords, NumberTheTrainingsAndStayAwayWithoutACallback) {
    const Patient twoAnswers{"two", [](int task) { return task <= 2 ? Act::Right : Act::Esc; }};
    Run(twoAnswers);
    const double firstStart = answers.front().start;
    Run(twoAnswers, true);
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.front().training, 2) << "the second training of this data module";
    EXPECT_GT(answers.front().start, firstStart);
    Load(kvrtest::BasicContent(1, 8));
    EXPECT_EQ(data->answerCallback, nullptr) << "a host that sets none gets none";
}

} // namespace
