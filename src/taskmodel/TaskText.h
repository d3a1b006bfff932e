#pragma once

#include "taskmodel/SngQuest.h"

// Texts and container paths derived from a task.

// The caption words joined with "_", each without one leading "(" and one
// trailing ")". n > 0: the words after index n; n < 0: the first -n words;
// n = 0: all of them.
AnsiString JoinCaptionWords(const SngQuest& task, int n);

// The presentation words that neither begin with "(" nor end with ")", joined
// with "_". An empty presentation word raises the "error!" message box, which
// shows the joined text; the text is returned all the same.
AnsiString JoinPresentationWords(const SngQuest& task);

// "Prawda czy fałsz?" for true/false; "O kogo dokładnie chodzi?" when the first
// picture is a person; otherwise "O co dokładnie chodzi?".
AnsiString QuestionText(const SngQuest& task);

AnsiString PictureFile(const AnsiString& name);   // "fot\" + name + ".jpg"
AnsiString RecordingFile(const AnsiString& name); // "wav\" + name + ".wav"
