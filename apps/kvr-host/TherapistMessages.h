#pragma once

#include <QString>

#include <vector>

class QWidget;

// The program's own boxes for the therapist: Unicode (a Cyrillic name shows
// as typed, unlike the module's code-page-1250 box), Polish, captioned
// "kvr-host", modal over `parent` (none: over the whole program).

// A message with one button.
void TellTherapist(QWidget* parent, const QString& text);
// A question with one button for each of `answers` and "Anuluj"; the index of
// the answer chosen, or -1 for "Anuluj" and Esc.
int AskTherapist(QWidget* parent, const QString& question, const std::vector<QString>& answers);
// A question answered by `yes` or "Anuluj": true for `yes`.
bool ConfirmWithTherapist(QWidget* parent, const QString& question, const QString& yes);
