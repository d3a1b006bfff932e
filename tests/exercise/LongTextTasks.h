#pragma once

#include "LayoutWindow.h"

#include <vector>

namespace kvrtest {

// Long Polish words and sentences on the screens the content brings: four
// words with captions and the word presented, six pictures of a definition,
// a sentence of two lines with its question, a true/false statement.
std::vector<LayoutTask> ScreenshotTasks();
// Those, a sentence of three lines and six long words.
std::vector<LayoutTask> LongTextTasks();

} // namespace kvrtest
