#include "AnswerFigures.h"

#include "TaskNames.h"

#include <algorithm>
#include <map>

namespace {

void Count(Tally& tally, const AnswerRow& answer) {
    ++tally.asked;
    tally.right += answer.outcome == AnswerOutcome::Right ? 1 : 0;
}

// Tallies kept by a key, and by day within it.
struct Groups {
    std::map<int, Tally> totals;
    std::map<int, std::map<std::string, Tally>> days;

    void Add(int key, const std::string& day, const AnswerRow& answer) {
        Count(totals[key], answer);
        Count(days[key][day], answer);
    }
    std::vector<GroupFigures> Figures(QString (*name)(int)) const {
        std::vector<GroupFigures> figures;
        for (const auto& [key, total] : totals) {
            const std::map<std::string, Tally>& byDay = days.at(key);
            figures.push_back({name(key), total, {byDay.begin(), byDay.end()}});
        }
        return figures;
    }
};

// The value at `share` (0 to 1) of sorted values, between the two nearest.
double Quantile(const std::vector<int>& sorted, double share) {
    const double at = share * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(at);
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (at - static_cast<double>(below)) * (sorted[above] - sorted[below]);
}

TrainingTimes Times(const std::string& start, std::vector<int>& timesMs) {
    std::sort(timesMs.begin(), timesMs.end());
    return {start, static_cast<int>(timesMs.size()), Quantile(timesMs, 0.5), Quantile(timesMs, 0.25),
            Quantile(timesMs, 0.75)};
}

// Items by their text, then by their picture (looked up without copying either).
using Items = std::map<std::string, std::map<std::string, Tally>>;

std::vector<MissedItem> MostMissed(const Items& items, std::size_t limit) {
    std::vector<MissedItem> missed;
    for (const auto& [item, pictures] : items) {
        for (const auto& [picture, tally] : pictures) {
            if (tally.right < tally.asked) {
                missed.push_back({item, picture, tally});
            }
        }
    }
    std::stable_sort(missed.begin(), missed.end(), [](const MissedItem& a, const MissedItem& b) {
        return a.Missed() != b.Missed() ? a.Missed() > b.Missed() : a.tally.Percent() < b.tally.Percent();
    });
    missed.resize(std::min(missed.size(), limit));
    return missed;
}

} // namespace

AnswerFigures FigureAnswers(const std::vector<StoredAnswer>& answers, std::size_t missedItems) {
    AnswerFigures figures;
    Groups taskTypes;
    Groups categories;
    Items items;
    std::vector<int> timesMs;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const StoredAnswer& stored = answers[i];
        const AnswerRow& a = stored.answer;
        figures.skipped += a.outcome == AnswerOutcome::Skipped ? 1 : 0;
        figures.aborted += a.outcome == AnswerOutcome::Aborted ? 1 : 0;
        if (a.Answered()) {
            const std::string day = stored.trainingStart.substr(0, 10);
            Count(figures.all, a);
            taskTypes.Add(a.taskType, day, a);
            if (HasCategories(a.taskType)) {
                categories.Add(a.category, day, a);
            }
            Count(items[a.item][a.Picture()], a);
        }
        if (a.Answered() && a.responseMs >= 0) {
            timesMs.push_back(a.responseMs);
        }
        const bool lastOfTraining = i + 1 == answers.size() || answers[i + 1].training != stored.training;
        if (lastOfTraining && !timesMs.empty()) {
            figures.times.push_back(Times(stored.trainingStart, timesMs));
            timesMs.clear();
        }
    }
    figures.taskTypes = taskTypes.Figures(&TaskTypeName);
    figures.categories = categories.Figures(&CategoryName);
    figures.missed = MostMissed(items, missedItems);
    figures.devices = TimesByDevice(answers);
    return figures;
}

std::vector<DeviceTimes> TimesByDevice(const std::vector<StoredAnswer>& answers) {
    std::map<AnswerDevice, std::vector<int>> timesMs;
    for (const StoredAnswer& stored : answers) {
        const AnswerRow& a = stored.answer;
        if (a.Answered() && a.responseMs >= 0 && a.device != AnswerDevice::None) {
            timesMs[a.device].push_back(a.responseMs);
        }
    }
    std::vector<DeviceTimes> devices;
    if (timesMs.size() < 2) {
        return devices;
    }
    for (auto& [device, times] : timesMs) {
        const TrainingTimes spread = Times({}, times);
        devices.push_back({device, spread.timed, spread.medianMs, spread.lowerMs, spread.upperMs});
    }
    return devices;
}
