#pragma once

#include "PatientStore.h"

#include "taskmodel/TrnResults.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <string>

// A training's results in plain words for the therapist: date, working
// time, levels, the three counts with their shares, the score.
QString ResultsInWords(const TrainingRow& row);
// A training as a line of the history's table, and the table's headers.
QStringList HistoryCells(const TrainingRow& row);
QStringList HistoryHeaders();
// When the training started, as the database keeps it (local time).
QDateTime StartedAt(const TrainingRow& row);
// Its start, working time and score as the window shows them; numbers as
// the user's locale writes them (Qt's: a decimal comma in Polish).
QString StartedText(const TrainingRow& row);
QString WorkTimeText(const TrainingRow& row);
QString ScoreText(const TrainingRow& row);
// A duration in days as hours, minutes and seconds, "H:MM:SS", however many hours.
QString DurationText(double days);
// The share of correct answers, in percent (0 without answers).
double PercentCorrect(const TrainingRow& row);
// `value` with `decimals` places as the user's locale writes numbers (a
// decimal comma in Polish), rounded half away from zero, without grouping.
QString DecimalText(double value, int decimals);
// The share of `part` in `total`, in whole percent, without the sign.
QString PercentText(int part, int total);
// One line for a scripted run's output (UTF-8): levels, the three counts,
// the score, and whether the training ran its full time.
std::string ResultsLine(const TRN_RESULTS& results);
