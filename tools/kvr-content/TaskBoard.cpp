#include "TaskBoard.h"

#include <algorithm>

namespace {

const AnsiString& Entry(const StringList& list, std::size_t index) {
    static const AnsiString none;
    return index < list.size() ? list[index] : none;
}

AnsiString Joined(const StringList& words) {
    AnsiString text;
    for (const AnsiString& word : words) {
        text += text.IsEmpty() ? word : " " + word;
    }
    return text;
}

BoardPicture OnBoard(const SngQuest& item) {
    return {item.targetSlot, Entry(item.pictureNames, 0), Joined(item.captionWords)};
}

} // namespace

std::vector<BoardPicture> ShownBoard(const SngQuest& task) {
    std::vector<BoardPicture> board;
    if (task.OwnPictures()) {
        for (std::size_t i = 0; i < task.pictureFiles.size(); ++i) {
            board.push_back({static_cast<int>(i), Entry(task.pictureNames, i), Entry(task.captionWords, i)});
        }
        return board;
    }
    board.push_back(OnBoard(task));
    for (std::size_t i = 0; i < task.distractors.size(); ++i) {
        if (i >= task.askedMarks.size() || !task.askedMarks[i]) {
            board.push_back(OnBoard(task.distractors[i]));
        }
    }
    std::stable_sort(board.begin(), board.end(),
                     [](const BoardPicture& a, const BoardPicture& b) { return a.slot < b.slot; });
    return board;
}
