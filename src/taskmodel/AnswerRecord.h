#pragma once

#include <cstddef>
#include <cstdint>

// One answer as the module hands it to a host that asked for every answer
// (SetAnswerCallback): an answer, a time-out, a skipped task, or the task in
// progress when the training ended. A plain C record with natural alignment;
// host and module share this header. Every pointer and the texts and bytes
// it points at are valid during the call only: the host copies what it keeps.
// Texts are zero-terminated UTF-8.

// What became of the task.
enum ANSWER_OUTCOME : std::int32_t {
    aoRight = 0,
    aoWrong = 1,
    aoTimeout = 2, // the response time ran out
    aoSkipped = 3, // the therapist moved on without an answer
    aoAborted = 4, // the training ended while the task waited for its answer
};

// What the patient gave the answer with.
enum ANSWER_DEVICE : std::int32_t {
    adNone = 0,     // no answer was given: a time-out, a skipped or aborted task
    adMouse = 1,    // a click
    adTouch = 2,    // a tap on a touch screen
    adKeyboard = 3, // a digit key, or Enter on the selection
    adBar = 4,      // an answer button of the control bar
};

// One picture of the answer board.
struct ANSWER_PICTURE {
    const char* name;  // the picture's name, as the content names it
    std::int32_t slot; // 1-based screen slot
};

struct ANSWER_RECORD {
    std::int32_t trainingNumber; // 1, 2, … since InitializeScriptForms
    std::int32_t taskType;       // the set of the item: 0 basic … 5 structures
    double trainingStart;        // TDateTime: when the training started
    std::int32_t category;
    std::int32_t level;
    std::int32_t kind;               // 1 word, 2 definition, 3 choice of two, 4 true/false
    std::int32_t outcome;            // ANSWER_OUTCOME
    std::int32_t correctSlot;        // 1-based; 0 when the board has no correct picture
    std::int32_t chosenSlot;         // 1-based; 0 when nothing was chosen
    std::int32_t responseMs;         // -1 when no answer was timed (time-out, skip, abort)
    std::int32_t replays;            // replays of this task's recording
    std::int32_t trainingMs;         // training time (pauses left out) at the answer
    std::int32_t device;             // ANSWER_DEVICE; adNone unless right or wrong (a module of before: 0)
    const char* item;                // the item in one line: its word, or its sentence
    const char* const* words;        // the words presented (heard and read)
    const char* const* captions;     // the captions under the pictures
    const char* const* itemPictures; // the item's own picture names, its picture first
    const ANSWER_PICTURE* board;     // the pictures shown, by slot
    const unsigned char* jpeg;       // the JPEG bytes of the item's own picture
    std::int32_t wordCount;
    std::int32_t captionCount;
    std::int32_t itemPictureCount;
    std::int32_t boardCount;
    std::int32_t jpegSize; // 0: the picture is not in the container
    // The session number of the probe the answer belongs to (SetItemSets);
    // 0 for an answer in a training.
    std::int32_t probeSession;
};

#define KVR_ANSWER_OFFSET(field, at32, at64)                                                                 \
    static_assert(offsetof(ANSWER_RECORD, field) == (sizeof(void*) == 4 ? (at32) : (at64)), "layout "        \
                                                                                            "of " #field)
KVR_ANSWER_OFFSET(trainingNumber, 0, 0);
KVR_ANSWER_OFFSET(taskType, 4, 4);
KVR_ANSWER_OFFSET(trainingStart, 8, 8);
KVR_ANSWER_OFFSET(category, 16, 16);
KVR_ANSWER_OFFSET(level, 20, 20);
KVR_ANSWER_OFFSET(kind, 24, 24);
KVR_ANSWER_OFFSET(outcome, 28, 28);
KVR_ANSWER_OFFSET(correctSlot, 32, 32);
KVR_ANSWER_OFFSET(chosenSlot, 36, 36);
KVR_ANSWER_OFFSET(responseMs, 40, 40);
KVR_ANSWER_OFFSET(replays, 44, 44);
KVR_ANSWER_OFFSET(trainingMs, 48, 48);
KVR_ANSWER_OFFSET(device, 52, 52);
KVR_ANSWER_OFFSET(item, 56, 56);
KVR_ANSWER_OFFSET(words, 60, 64);
KVR_ANSWER_OFFSET(captions, 64, 72);
KVR_ANSWER_OFFSET(itemPictures, 68, 80);
KVR_ANSWER_OFFSET(board, 72, 88);
KVR_ANSWER_OFFSET(jpeg, 76, 96);
KVR_ANSWER_OFFSET(wordCount, 80, 104);
KVR_ANSWER_OFFSET(captionCount, 84, 108);
KVR_ANSWER_OFFSET(itemPictureCount, 88, 112);
KVR_ANSWER_OFFSET(boardCount, 92, 116);
KVR_ANSWER_OFFSET(jpegSize, 96, 120);
KVR_ANSWER_OFFSET(probeSession, 100, 124);
#undef KVR_ANSWER_OFFSET
static_assert(sizeof(ANSWER_RECORD) == (sizeof(void*) == 4 ? 104 : 128), "size of ANSWER_RECORD");
static_assert(offsetof(ANSWER_PICTURE, slot) == sizeof(void*), "layout of ANSWER_PICTURE");

// The host's answer callback: called once per answer record, on the
// user-interface thread, while the training runs.
using AnswerCallback = void (*)(const ANSWER_RECORD& answer);
