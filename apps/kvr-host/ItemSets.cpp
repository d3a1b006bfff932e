/*
 * Turns counted probe answers into the figures used for statistics: a set's share of right
 * answers, those shares sorted by phase, and the number of baseline probes. It works only on the
 * structs passed in, without the database.
 */
#include "ItemSets.h"

#include <algorithm>
#include <array>

namespace {

// Indexed by the enum's value, so the order must stay that of ProbePhase.
constexpr std::array<const char*, 3> kPhaseWords = {"baseline", "therapy", "maintenance"};

} // namespace

const char* PhaseWord(ProbePhase phase) {
    return kPhaseWords[static_cast<std::size_t>(phase)];
}

// With 8 right of 10 asked the share is 0.8. None right of 10 is a real 0.0, which SeriesOf keeps,
// while nothing asked gives no value and avoids dividing by zero.
std::optional<double> ProbeRow::Share(ItemSet set) const {
    const Tally& tally = set == ItemSet::Control ? control : trained;
    if (set == ItemSet::None || tally.asked == 0) {
        return std::nullopt;
    }
    return static_cast<double>(tally.right) / tally.asked;
}

ProbeSeries SeriesOf(const std::vector<ProbeRow>& probes, ItemSet set) {
    ProbeSeries series;
    for (const ProbeRow& probe : probes) {
        if (const std::optional<double> share = probe.Share(set)) {
            (probe.phase == ProbePhase::Baseline  ? series.baseline
             : probe.phase == ProbePhase::Therapy ? series.therapy
                                                  : series.maintenance)
                .push_back(*share);
        }
    }
    return series;
}

int BaselineCount(const std::vector<ProbeRow>& probes) {
    return static_cast<int>(
        std::ranges::count(probes, ProbePhase::Baseline, [](const ProbeRow& probe) { return probe.phase; }));
}

const RelationCounts& ErrorRelations::Of(ItemSet set) const {
    return set == ItemSet::Trained ? trained : set == ItemSet::Control ? control : none;
}

RelationCounts& ErrorRelations::Of(ItemSet set) {
    return set == ItemSet::Trained ? trained : set == ItemSet::Control ? control : none;
}
