#pragma once

#include "PatientStore.h"

// A patient's long therapy made up for the tests and the benchmarks, the
// same every time: one training a day from 1 March 2026, each with its
// answers over the task types and categories, a few items missed more than
// the others, and a thumbnail per picture name.
namespace kvrtest {

struct SyntheticTherapy {
    int trainings = 200;
    int answersEach = 60;
};

// The trainings' answers, in the order given, as the module would have handed them over.
std::vector<AnswerRow> SyntheticAnswers(int training, int answers);
// A results record whose counts are those of `answers` (the rest zero).
TRN_RESULTS CountedResults(const std::vector<AnswerRow>& answers);
// Adds the therapy to the patient; false when the database refuses.
bool AddSyntheticTherapy(PatientStore& store, long long patient, const SyntheticTherapy& therapy);

} // namespace kvrtest
