#pragma once

#include "platform/core/AnsiString.h"
#include "platform/core/StringList.h"

#include <cstdint>
#include <vector>

struct TrainingLevel;

// The timing state of a task, shared by every kind of task.
class CBaseSngQuest {
public:
    virtual ~CBaseSngQuest() = default;

    // The chosen position is the correct one.
    virtual bool IsCorrect() const = 0;
    // A one-line description of the task.
    virtual AnsiString Describe() const = 0;

    std::int32_t extraPresentations = 0; // replays still allowed for this task
    std::int32_t replayCount = 0;        // running number of replays in the level
    std::int32_t responseLimit = 0;      // whole seconds
    float responseLeft = 0.0F;           // seconds
    float trainingLeft = 0.0F;           // seconds
    float reactionTime = 0.0F;           // seconds spent waiting for the answer
    unsigned char aborted = 0;           // the user ended the training with Esc
    unsigned char repeatPending = 0;     // the delayed repeat of the presentation is due
    // Set by the exercise window for the click it makes on the correct picture
    // after a time-out: RecordAnswer then moves the board on but counts nothing.
    unsigned char timeoutClick = 0;
    // Set by the exercise window while it records an answer: what the patient
    // gave it with (an ANSWER_DEVICE value; 0 for none).
    std::int32_t answerDevice = 0;

    // The seconds the answer took: the response limit less what is left of it.
    float ResponseSeconds() const { return static_cast<float>(responseLimit) - responseLeft; }

protected:
    CBaseSngQuest() = default;
    CBaseSngQuest(const CBaseSngQuest&) = default;
    CBaseSngQuest& operator=(const CBaseSngQuest&) = default;
};

// One task, and also one content item. Copied by value, with its board of
// distractors (deeply); the exercise window's task is always such a copy.
class SngQuest : public CBaseSngQuest {
public:
    // Written out so that a value-initialised task (emplace_back()) gets its
    // member initialisers only, without the whole object being cleared first.
    SngQuest() noexcept {} // NOLINT(modernize-use-equals-default)

    bool IsCorrect() const override;
    AnsiString Describe() const override;
    // Kinds 3 (a choice between two) and 4 (true or false) bring their own
    // two pictures; the others are shown on a board of distractors.
    bool OwnPictures() const { return kind == 3 || kind == 4; }

    // The lists are shared between copies until one of them is changed.
    StringList pictureFiles; // "fot\" + name + ".jpg"
    StringList pictureNames; // the first identifies the task's picture on boards
    StringList captionWords;
    StringList presentationWords;
    AnsiString recording1;
    AnsiString recording2;
    AnsiString phrase1;
    AnsiString phrase2;
    AnsiString pauseRecording;
    AnsiString highlight; // kind 3 only
    AnsiString question;
    std::int32_t correctPosition = 0; // 1-based
    std::int32_t chosenPosition = -1; // 1-based; -1 no answer yet, 0 response time ran out
    std::int32_t level = 0;
    std::int32_t taskType = 0;
    std::int32_t category = 0;
    std::int32_t continues = 0;  // continues the group of the preceding item
    std::int32_t targetSlot = 0; // 0-based screen position of the target picture
    unsigned char showCaptions = 0;
    unsigned char showPresentationText = 0;
    unsigned char kind = 0;               // 1 word, 2 definition, 3 choice of two, 4 true/false
    TrainingLevel* levelRecord = nullptr; // the data module's current level record
    std::vector<SngQuest> distractors;
    std::vector<bool> askedMarks; // one per distractor: it has been the target
};

using QuestTopic = std::vector<SngQuest>;
using QuestSet = std::vector<QuestTopic>;
