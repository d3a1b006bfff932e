#include "training/TrainingResults.h"

#include "log/Log.h"
#include "platform/core/Formatting.h"
#include "platform/core/SysUtils.h"
#include "training/TavelkorData.h"

#include <algorithm>

namespace {

constexpr double kTicksPerDay = 864'000.0; // 0.1 s ticks
constexpr float kNoResponseYet = 100.0F;
constexpr double kFullScore = 100.0;
constexpr int kMaxTrainingMinutes = 60;

// A quotient rounded to single precision, as the score formula takes it.
double SingleQuotient(int numerator, int denominator) {
    return static_cast<float>(static_cast<double>(numerator) / static_cast<double>(denominator));
}

float Score(const TRN_RESULTS& results) {
    const double right = SingleQuotient(results.correct, results.total);
    const double corrections = SingleQuotient(results.corrections, results.total) * 0.2;
    const double expired = SingleQuotient(results.timeExpired, results.total) * 0.8;
    return static_cast<float>((right - 0.5) / (corrections + 1.0 + expired) * 200.0);
}

AnsiString Pair(const char* name, std::int64_t value) {
    return AnsiString(name) + "=" + IntToStr(value) + ";";
}

} // namespace

void TrainingResults::DropEmptyTrailingRecords() {
    std::vector<TrainingLevel>& records = data_.levelRecords;
    while (!records.empty() && records.back().total == 0) {
        records.pop_back();
    }
}

unsigned char TrainingResults::LastEndedBeforeTime() const {
    const std::vector<TrainingLevel>& records = data_.levelRecords;
    return records.empty() ? 1 : records.back().endedBeforeTime;
}

void TrainingResults::Start(TRN_RESULTS& results) const {
    results = TRN_RESULTS{};
    results.timeStamp = Now();
    results.minResponse = kNoResponseYet;
}

void TrainingResults::SumRecords(TRN_RESULTS& results, Report report) {
    std::vector<TrainingLevel>& records = data_.levelRecords;
    if (records.empty()) {
        results.endedBeforeTime = 1;
        return;
    }
    results.scoreMax = kFullScore;
    results.levelStart = records.front().level;
    results.levelStop = records.back().level;
    results.endedBeforeTime = records.back().endedBeforeTime;
    for (TrainingLevel& record : records) {
        if (report == Report::Final) {
            record.workTime = record.workTicks / kTicksPerDay;
            record.pauseTime = record.pauseTicks / kTicksPerDay;
        }
        results.correct += record.correct;
        results.incorrect += record.incorrect;
        results.timeExpired += record.timeExpired;
        results.replays += record.replays;
        results.pauseCount += record.pauseCount;
        results.workTime += record.workTicks / kTicksPerDay;
        results.pauseTime += record.pauseTicks / kTicksPerDay;
        results.meanResponse += record.meanResponse;
        results.minResponse = std::min(results.minResponse, record.minResponse);
        results.maxResponse = std::max(results.maxResponse, record.maxResponse);
        if (report == Report::Totals) {
            results.corrections += record.corrections;
        }
    }
    const auto count = static_cast<int>(records.size());
    results.pauseCount /= count;
    results.corrections /= count;
}

void TrainingResults::Finish(TRN_RESULTS& results, Report report) const {
    const int timed = results.correct + results.incorrect;
    if (report == Report::TimeFigures) {
        results.correct = 0;
        results.incorrect = 0;
        results.timeExpired = 0;
    } else {
        results.total = results.correct + results.incorrect + results.timeExpired;
        if (results.total > 0) {
            results.score = Score(results);
        }
        if (timed > 0) {
            results.meanResponse /= static_cast<float>(timed);
        }
        results.propsText = data_.SettingsText();
    }
    results.exerParam1 = data_.exerParam1;
    results.exerParam2 = data_.exerParam2;
}

void TrainingResults::FinishTraining() {
    TRN_RESULTS results;
    const unsigned char endedBeforeTime = LastEndedBeforeTime();
    DropEmptyTrailingRecords();
    Start(results);
    SumRecords(results, Report::Final);
    Finish(results, Report::Final);
    results.endedBeforeTime = endedBeforeTime;
    if (data_.levelRecords.empty()) {
        results.levelStart = data_.currentLevel.level;
        results.levelStop = data_.currentLevel.level;
    } else {
        LogSummary(results);
    }
    if (data_.resultsCallback != nullptr) {
        data_.resultsCallback(results);
    }
}

void TrainingResults::LogSummary(const TRN_RESULTS& results) const {
    const AnsiString settings = "Ustawienia: "_a + Pair("LevelStart", results.levelStart) +
                                Pair("LevelStop", results.levelStop) + Pair("Correct", results.correct) +
                                Pair("Incorrect", results.incorrect) + Pair("Total", results.total) +
                                Pair("TimeExp", results.timeExpired);
    WriteLog(kTavelkorLogName, settings);
    const AnsiString closing = "Zamknięcie: "_a + Pair("Ekranow", results.total) +
                               "CzasPracy=" + TimeToStr(results.workTime) + ";" +
                               "Props=" + results.propsText + "Script=" + results.scriptText + ";";
    WriteLog(kTavelkorLogName, closing);
}

void TrainingResults::WithEpisodeInProgress(TRN_RESULTS& results, Report report) {
    DropEmptyTrailingRecords();
    Start(results);
    const TrainingLevel& current = data_.currentLevel;
    // A closed episode is in the records already; only one in progress is added.
    const bool inProgress = current.total > 0 && current.finished == 0;
    if (inProgress) {
        data_.levelRecords.push_back(current);
    } else if (data_.levelRecords.empty()) {
        results.minResponse = 0.0F;
        results.levelStart = current.level;
        results.levelStop = current.level;
    }
    SumRecords(results, report);
    Finish(results, report);
    if (inProgress) {
        data_.levelRecords.pop_back();
    }
}

void TrainingResults::GetResults(TRN_RESULTS& results) {
    WithEpisodeInProgress(results, Report::Totals);
}

void TrainingResults::GetTimeFigures(TRN_RESULTS& results) {
    WithEpisodeInProgress(results, Report::TimeFigures);
}

TDateTime TrainingResults::TrainingTimeLimit() const {
    const int minutes = data_.settings.trainingMinutes;
    if (minutes >= kMaxTrainingMinutes) {
        return EncodeTime(1, 0, 0, 0);
    }
    return EncodeTime(0, std::max(minutes, 0), 0, 0);
}
