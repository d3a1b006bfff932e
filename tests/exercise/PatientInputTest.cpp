#include "exercise/PatientInput.h"

#include "platform/Controls.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using enum TrainingState;
using Kind = InputCommand::Kind;
using Arrow = SelectionGrid::Arrow;

struct InputCase {
    const char* name;
    // A key-down with its code, a key-press with its character, or a click.
    enum class Input { Down, Press, Click } input;
    int key;
    TrainingState state;
    bool keyboardOn;
    int selection; // on a board of five pictures
    bool replayOn;
    Kind kind;
    int slot = 0;
    Arrow arrow = Arrow::Left;
};

class PatientInputRules : public ::testing::TestWithParam<InputCase> {};

TEST_P(PatientInputRules, EachInputStandsForItsCommand) {
    const InputCase& c = GetParam();
    const InputSituation now{c.state, c.keyboardOn, 5, c.selection, c.replayOn};
    InputCommand command;
    switch (c.input) {
    case InputCase::Input::Down:
        command = PatientInput::FromKeyDown(static_cast<unsigned short>(c.key), now);
        break;
    case InputCase::Input::Press:
        command = PatientInput::FromKeyPress(static_cast<char>(c.key), now);
        break;
    case InputCase::Input::Click:
        command = PatientInput::FromClick(c.state);
        break;
    }
    EXPECT_EQ(command.kind, c.kind);
    if (c.kind == Kind::Answer) {
        EXPECT_EQ(command.slot, c.slot);
    }
    if (c.kind == Kind::Move) {
        EXPECT_EQ(command.arrow, c.arrow);
    }
}

using I = InputCase::Input;

INSTANTIATE_TEST_SUITE_P(
    Exercise, PatientInputRules,
    ::testing::Values(
        // The command keys act whatever the keyboard setting says, each in its states.
        InputCase{"skipWhileAnswering", I::Down, VK_ADD, stAnswer, false, 1, false, Kind::Skip},
        InputCase{"noSkipBeforeTheAnswer", I::Down, VK_ADD, stPictures, true, 1, false, Kind::None},
        InputCase{"tempo", I::Down, VK_MULTIPLY, stResult, false, 1, false, Kind::Tempo},
        InputCase{"noTempoInAPause", I::Down, VK_MULTIPLY, stPause, true, 1, false, Kind::None},
        InputCase{"escEndsTheTraining", I::Down, VK_ESCAPE, stPause, false, 1, false, Kind::Abort},
        InputCase{"escClosesTheEnd", I::Down, VK_ESCAPE, stEnd, false, 1, false, Kind::Close},
        InputCase{"pause", I::Down, VK_PAUSE, stInstruction, false, 1, false, Kind::Pause},
        InputCase{"resume", I::Down, VK_PAUSE, stPause, false, 1, false, Kind::Resume},
        InputCase{"noPauseWhileAnswered", I::Down, VK_PAUSE, stAnswered, true, 1, false, Kind::None},
        InputCase{"noPauseAtTheEnd", I::Down, VK_PAUSE, stEnd, true, 1, false, Kind::None},
        // Arrows: with keyboard answers, while the answer is awaited.
        InputCase{"left", I::Down, VK_LEFT, stAnswer, true, 1, false, Kind::Move, 0, Arrow::Left},
        InputCase{"up", I::Down, VK_UP, stAnswer, true, 1, false, Kind::Move, 0, Arrow::Up},
        InputCase{"right", I::Down, VK_RIGHT, stAnswer, true, 1, false, Kind::Move, 0, Arrow::Right},
        InputCase{"down", I::Down, VK_DOWN, stAnswer, true, 1, false, Kind::Move, 0, Arrow::Down},
        InputCase{"noArrowWithoutKeyboard", I::Down, VK_LEFT, stAnswer, false, 1, false, Kind::None},
        InputCase{"noArrowBeforeTheAnswer", I::Down, VK_RIGHT, stPresentation, true, 1, false, Kind::None},
        // Characters: digits up to the pictures, "0" and Enter the selection, space the replay.
        InputCase{"digitOfALastPicture", I::Press, '5', stAnswer, true, 1, false, Kind::Answer, 5},
        InputCase{"digitBeyondThePictures", I::Press, '7', stAnswer, true, 1, false, Kind::None},
        InputCase{"zeroAnswersTheSelection", I::Press, '0', stAnswer, true, 3, false, Kind::Answer, 3},
        InputCase{"enterAnswersTheSelection", I::Press, '\r', stAnswer, true, 2, false, Kind::Answer, 2},
        InputCase{"enterWithoutASelection", I::Press, '\r', stAnswer, true, 0, false, Kind::None},
        InputCase{"enterBeyondThePictures", I::Press, '\r', stAnswer, true, 6, false, Kind::None},
        InputCase{"spaceReplays", I::Press, ' ', stAnswer, true, 1, true, Kind::Replay},
        InputCase{"spaceWithoutReplay", I::Press, ' ', stAnswer, true, 1, false, Kind::None},
        InputCase{"plusIsNoCharacterCommand", I::Press, '+', stAnswer, true, 1, false, Kind::None},
        InputCase{"noCharacterInAPause", I::Press, '3', stPause, true, 1, false, Kind::None},
        InputCase{"noCharacterWithoutKeyboard", I::Press, '3', stAnswer, false, 1, false, Kind::None},
        // Clicks, by state.
        InputCase{"clickStartsTheTasks", I::Click, 0, stInstruction, false, 1, false, Kind::StartTasks},
        InputCase{"clickAnswers", I::Click, 0, stAnswer, false, 1, false, Kind::AnswerClick},
        InputCase{"clickEndsTheResult", I::Click, 0, stResult, false, 1, false, Kind::NextTask},
        InputCase{"clickClosesTheEnd", I::Click, 0, stEnd, false, 1, false, Kind::Close},
        InputCase{"clickDuringFeedback", I::Click, 0, stWrong, false, 1, false, Kind::None}),
    [](const ::testing::TestParamInfo<InputCase>& row) { return std::string(row.param.name); });

} // namespace
