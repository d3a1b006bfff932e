#pragma once

#include "taskmodel/SngQuest.h"

#include <vector>

// One picture of a task as the exercise window shows it.
struct BoardPicture {
    int slot = 0; // 0-based screen position
    AnsiString picture;
    AnsiString caption;
};

// The pictures the window shows for `task`, in slot order: the two of a
// choice-of-two task, otherwise the task's own picture and those of the
// distractors not yet asked on its board.
std::vector<BoardPicture> ShownBoard(const SngQuest& task);
