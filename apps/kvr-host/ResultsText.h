#pragma once

#include "PatientStore.h"

#include "taskmodel/TrnResults.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <string>

// What the therapist reads is Polish, also its numbers and dates, whatever
// the system's locale says: a decimal comma, "04.01.2027".
QLocale TherapistLocale();
// `value` with `decimals` places, as the therapist reads numbers, rounded
// half away from zero, without grouping.
QString DecimalText(double value, int decimals);

// A training's (or a probe's) results in plain words for the therapist:
// date, working time, levels, the three counts with their shares, the score.
QString ResultsInWords(const TrainingRow& row);
// A training as a line of the history's table (one cell of it, or all), and
// the table's headers; a probe's level reads "sesja próbna".
QString HistoryCell(const TrainingRow& row, int column);
QStringList HistoryCells(const TrainingRow& row);
QStringList HistoryHeaders();
// When the training started, as the database keeps it (local time).
QDateTime StartedAt(const TrainingRow& row);
// Its start, working time and score as the window shows them.
QString StartedText(const TrainingRow& row);
QString WorkTimeText(const TrainingRow& row);
QString ScoreText(const TrainingRow& row);
// A duration in days as hours, minutes and seconds, "H:MM:SS", however many
// hours, rounded to the nearest second: every time the window and the
// report show is written by it, so one training's time reads the same
// everywhere.
QString DurationText(double days);
// The share of correct answers, in percent (0 without answers).
double PercentCorrect(const TrainingRow& row);
// The share of `part` in `total`, in whole percent, without the sign.
QString PercentText(int part, int total);
// One line for a scripted run's output (UTF-8, for scripts: a decimal
// point): levels, the three counts, the score, and whether the training ran
// its full time.
std::string ResultsLine(const TRN_RESULTS& results);
