#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/StringList.h"
#include "taskmodel/AnswerRecord.h"

#include <string>
#include <vector>

class AnsiString;
class SngQuest;

// What the data module knows of an answer besides the task itself.
struct AnswerFacts {
    ANSWER_OUTCOME outcome = aoRight;
    int trainingNumber = 0;
    TDateTime trainingStart;
    int trainingMs = 0;
    int replays = 0;
    int probeSession = 0; // 0 in a training
};

// One answer record for the host, with the UTF-8 texts and the picture bytes
// it points at. Built from the task copy as it stood when the answer came,
// before the data module moved the board on.
class AnswerReport {
public:
    AnswerReport(const SngQuest& task, const AnswerFacts& facts, std::vector<char> jpeg);
    AnswerReport(const AnswerReport&) = delete;
    AnswerReport& operator=(const AnswerReport&) = delete;

    const ANSWER_RECORD& Record() const { return record_; }

    // The item in one line, as the record names it: a word or a definition
    // by the word of its picture, a sentence or a statement by what the
    // patient heard (UTF-8).
    static std::string ItemName(const SngQuest& task);
    // The container file of the right answer's picture: the item's own picture
    // on a board, the picture at the correct position where the task brings
    // its own two; "" when the task names none.
    static AnsiString RightPictureFile(const SngQuest& task);
    // The name of that picture, as the content names it; "" when none.
    static AnsiString RightPictureName(const SngQuest& task);

private:
    struct Texts {
        std::vector<std::string> utf8;
        std::vector<const char*> pointers;
    };
    static void Fill(Texts& texts, const StringList& words);
    void FillBoard(const SngQuest& task);

    std::string item_;
    Texts words_;
    Texts captions_;
    Texts itemPictures_;
    std::vector<std::string> boardNames_;
    std::vector<ANSWER_PICTURE> board_;
    std::vector<char> jpeg_;
    ANSWER_RECORD record_{};
};
