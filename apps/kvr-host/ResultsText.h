#pragma once

#include "PatientStore.h"

#include "platform/AnsiString.h"

// A training's results in plain words for the therapist: date, working
// time, levels, the three counts with their shares, the score.
AnsiString ResultsInWords(const TrainingRow& row);
// The share of correct answers, in percent (0 without answers).
double PercentCorrect(const TrainingRow& row);
