#pragma once

#include "PatientStore.h"

#include "taskmodel/TrnResults.h"

#include <QString>

#include <string>

// A training's results in plain words for the therapist: date, working
// time, levels, the three counts with their shares, the score.
QString ResultsInWords(const TrainingRow& row);
// The share of correct answers, in percent (0 without answers).
double PercentCorrect(const TrainingRow& row);
// One line for a scripted run's output (UTF-8): levels, the three counts,
// the score, and whether the training ran its full time.
std::string ResultsLine(const TRN_RESULTS& results);
