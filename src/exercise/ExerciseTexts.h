#pragma once

#include "platform/core/AnsiString.h"

class SngQuest;

// The texts the exercise window derives from a task: its presentation text,
// the captions under its pictures and the file of its spoken question.
namespace ExerciseTexts {

// The second of silence before a task's second recording and before a spoken question.
constexpr const char* kSilence = "_silence_1_0.wav";

// A gap task leaves a word out of its sentence: its first presentation word
// holds the gap mark "…", or the first caption word of its first distractor does.
bool IsGapTask(const SngQuest& task);

// The presentation words joined by spaces; for a gap task phrase1, " ...  "
// and phrase2; at levels 24 to 26 phrase1 alone ("_" shown as spaces).
AnsiString PresentationText(const SngQuest& task, int level);

// The caption under the picture of `item` (the task or one of its
// distractors) on a board of `task`: its caption words joined by spaces; for
// a gap task its first caption word without the gap mark; at levels 24 to 26
// its phrase1 ("_" shown as spaces).
AnsiString BoardCaption(const SngQuest& item, bool gapTask, int level);

// The caption of picture `index` of a task that brings its own pictures
// (choices and true/false): the caption word of that index; for a gap task
// the first caption word of distractor `index`, without the gap mark.
AnsiString OwnPictureCaption(const SngQuest& task, int index, bool gapTask);

// "wav\pytania\" + the question without "?", trimmed, spaces as "_", + ".wav".
AnsiString SpokenQuestionFile(const AnsiString& question);

// A recording name whose file part is empty or ".wav" alone: what the content
// gives an item without that recording ("wav\.wav", "wav\_najlatwiejsze\.wav").
bool NamesNoRecording(const AnsiString& name);

} // namespace ExerciseTexts
