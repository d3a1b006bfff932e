#pragma once

#include "platform/core/DateTime.h"

class TTavelkorData;
struct TRN_RESULTS;

// The results of a training, summed from the data module's level records:
// the final record for the host (with its log entries), the running totals of
// a pause and the time figures of a status refresh.
class TrainingResults {
public:
    explicit TrainingResults(TTavelkorData& data) : data_(data) {}

    void FinishTraining();
    void GetResults(TRN_RESULTS& results);
    void GetTimeFigures(TRN_RESULTS& results);
    // The planned training time: the training minutes, at most one hour.
    TDateTime TrainingTimeLimit() const;

private:
    enum class Report { Final, Totals, TimeFigures };

    void DropEmptyTrailingRecords();
    // How the training ended, read before empty records are dropped: an empty
    // episode closed because the training time ran out still tells so.
    unsigned char LastEndedBeforeTime() const;
    void Start(TRN_RESULTS& results) const;
    void SumRecords(TRN_RESULTS& results, Report report);
    void Finish(TRN_RESULTS& results, Report report) const;
    void WithEpisodeInProgress(TRN_RESULTS& results, Report report);
    void LogSummary(const TRN_RESULTS& results) const;

    TTavelkorData& data_;
};
