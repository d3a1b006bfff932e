#pragma once

#include "taskmodel/AnswerRecord.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// What became of one task, as kvr-host keeps it.
enum class AnswerOutcome { Right, Wrong, Timeout, Skipped, Aborted };

// What the patient answered with (ANSWER_DEVICE); None for no answer (a
// time-out, a skip, an abort) and for the answers of a module that tells none.
enum class AnswerDevice { None, Mouse, Touch, Keyboard, Bar };

// The item set the answer's item belonged to when it was asked.
enum class ItemSet { None, Trained, Control };

// Of a wrong answer: whether the picture chosen is one of the item's own
// category (a related error) or of another (an unrelated one); None for a
// right answer, for none chosen, and where the content was not known.
enum class ChosenRelation { None, Related, Unrelated };

// One picture of an answer board and its 1-based slot.
struct BoardPicture {
    std::string name;
    int slot = 0;
    bool operator==(const BoardPicture&) const = default;
};

// One answer as the module handed it over (ANSWER_RECORD), copied whole:
// the record's texts and bytes last only for its call.
struct AnswerRow {
    int taskType = 0;
    int category = 0;
    int level = 0;
    int kind = 0;
    AnswerOutcome outcome = AnswerOutcome::Right;
    int correctSlot = 0;
    int chosenSlot = 0;
    int responseMs = -1; // -1: not timed
    int replays = 0;
    int trainingMs = 0;
    AnswerDevice device = AnswerDevice::None;
    std::string item; // UTF-8, like every text here
    std::vector<std::string> words;
    std::vector<std::string> captions;
    std::vector<std::string> itemPictures; // the item's own picture first
    std::vector<BoardPicture> board;
    int probeSession = 0; // the probe's session number; 0 an answer of a training
    ItemSet itemSet = ItemSet::None;
    ChosenRelation relation = ChosenRelation::None;
    bool operator==(const AnswerRow&) const = default;

    // The right answer's picture (on the board at the correct slot, else the
    // item's first), whose bytes the record brings; empty without one.
    const std::string& Picture() const;
    // Answered (right, wrong or too late): what a share of right answers counts.
    bool Answered() const;
};

// The response times of a training's timed answers (answered, with a time):
// how many, their median and their quartiles, in milliseconds; each the value
// at its share of the sorted times, between the two nearest.
struct ResponseTimes {
    int timed = 0;
    double medianMs = 0.0;
    double lowerMs = 0.0;
    double upperMs = 0.0;
};
ResponseTimes TimesOf(const std::vector<AnswerRow>& answers);
ResponseTimes TimesOf(std::vector<int> timesMs);

// The record copied; `jpeg` gets the bytes of the right answer's picture.
AnswerRow CopyAnswer(const ANSWER_RECORD& record, std::string& jpeg);

// "right", "wrong", "timeout", "skipped", "aborted".
const char* OutcomeWord(AnswerOutcome outcome);
std::optional<AnswerOutcome> OutcomeFromWord(const std::string& word);
// "", "mouse", "touch", "keyboard", "bar"; a word it does not know is None.
const char* DeviceWord(AnswerDevice device);
AnswerDevice DeviceFromWord(const std::string& word);

// "none", "trained", "control"; nothing for a word it does not know.
const char* ItemSetWord(ItemSet set);
std::optional<ItemSet> ItemSetFromWord(const std::string& word);
// "", "related", "unrelated"; a word it does not know is None.
const char* RelationWord(ChosenRelation relation);
ChosenRelation RelationFromWord(const std::string& word);

// The board's picture names in slot order, joined with "|" (a slot without a
// picture stays empty), as the CSV and the database write them.
std::string BoardText(const std::vector<BoardPicture>& board);
std::vector<BoardPicture> BoardFromText(const std::string& text);
