#pragma once

#include <QString>

#include <vector>

class QWidget;

// The program's own boxes for the therapist: Unicode (a Cyrillic name shows
// as typed, unlike the module's code-page-1250 box), Polish, titled as the
// window is ("Komunikat — Kelvorium"), modal over `parent` (none: over the
// whole program).

// What a box is about, and the program it comes from: "Uwaga — Kelvorium".
QString BoxTitle(const QString& what);

enum class Tone { Information, Warning };

// A message with one button; a warning with its sign and its own title.
void TellTherapist(QWidget* parent, const QString& text, Tone tone = Tone::Information);
// A message with `action` beside "OK"; true when the therapist chose the action.
bool OfferTherapist(QWidget* parent, const QString& text, const QString& action);
// A question with one button for each of `answers` and "Anuluj"; the index of
// the answer chosen, or -1 for "Anuluj" and Esc.
int AskTherapist(QWidget* parent, const QString& question, const std::vector<QString>& answers);
// A question answered by `yes` or "Anuluj": true for `yes`.
bool ConfirmWithTherapist(QWidget* parent, const QString& question, const QString& yes);
