#pragma once

#include "DateRange.h"
#include "ItemSets.h"

#include <optional>
#include <string>
#include <vector>

class PatientStore;

// What the report shows of a patient's item sets. The probes and the
// standardised tests reach from the first to the period's last day, since
// the baseline the effect is measured against mostly lies before the
// period; the dose and the wrong answers are the period's.
struct EvidenceContent {
    int trainedItems = 0; // items of the trained set
    int controlItems = 0;
    std::vector<ProbeRow> probes;            // in the order they ran
    std::vector<StandardTest> tests;         // by date
    std::optional<std::string> therapyStart; // the first training with a trained set
    std::optional<std::string> therapyEnd;
    std::optional<int> doseTarget; // minutes a week
    std::vector<WeekDose> dose;    // the period's weeks, those without a training too
    ErrorRelations errors;

    // Nothing of the sets, their probes, a dose target or a test: the report
    // is as it was for patients before item sets.
    bool Empty() const {
        return trainedItems == 0 && controlItems == 0 && probes.empty() && tests.empty() && !doseTarget;
    }
};

// The evidence up to `lastDay` (YYYY-MM-DD), the dose and the errors of
// `period` (its weeks reaching from `firstDay` to `lastDay`); only what
// tells whether there is any when there is none.
EvidenceContent ReadEvidence(PatientStore& store, long long patient, const DateRange& period,
                             const std::string& firstDay, const std::string& lastDay);
