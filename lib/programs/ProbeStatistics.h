#pragma once

#include <optional>
#include <vector>

// The effect of a therapy on one item set, from its probes: each probe's
// value is its share of right answers in the set (0 to 1), phase by phase,
// in the order the probes ran. Display-free, so that the therapist's
// program, its report and its exports figure alike.
struct ProbeSeries {
    std::vector<double> baseline;    // before the first training with the set
    std::vector<double> therapy;     // while the training goes on
    std::vector<double> maintenance; // after the therapy has ended
};

// Why a figure cannot be computed from the probes there are.
enum class NoFigure {
    None,
    NoBaseline,            // no baseline probe
    TooFewBaseline,        // one baseline probe: no standard deviation
    BaselineWithoutSpread, // the baseline probes are all alike: standard deviation 0
    NoLaterProbe,          // no therapy or maintenance probe
    NoTherapyProbe,        // no therapy probe
    NoRoomToGain,          // the baseline is at the maximum already
};

// A figure, or why there is none.
struct Figure {
    std::optional<double> value;
    NoFigure why = NoFigure::None; // when there is no value
};

// Tau-U of a baseline against the therapy, corrected for the baseline's
// trend, with the figures it comes from.
struct TauUFigure {
    std::optional<double> tau;
    NoFigure why = NoFigure::None;
    int s = 0;      // S = S_AB − S_A
    int pairs = 0;  // nA × nB
    double z = 0.0; // S over its standard deviation
    double p = 1.0; // two-sided, normal approximation
};

namespace ProbeStatistics {

double Mean(const std::vector<double>& values);
// The sample standard deviation (n − 1); 0 for fewer than two values.
double SampleStandardDeviation(const std::vector<double>& values);
// The later probes the effect is read from: the maintenance probes, or the
// therapy probes while there is no maintenance probe yet.
const std::vector<double>& LaterProbes(const ProbeSeries& series);

// Beeson and Robey's d: (mean of the later probes − mean of the baseline) /
// the baseline's sample standard deviation.
Figure BeesonRobeyD(const ProbeSeries& series);
// Tau-U (Parker, Vannest, Davis & Sauber): S_AB, the sum over every
// baseline–therapy pair of the sign of (therapy − baseline), less S_A, the
// sum over every pair of baseline probes of the sign of (later − earlier);
// over nA × nB. Its p-value from z = S / sqrt(n (n − 1) (2n + 5) / 18),
// n = nA + nB (Kendall's variance of S), two-sided.
TauUFigure TauU(const ProbeSeries& series);
// The proportion of maximal gain: (after − before) / (maximum − before),
// before the baseline's mean, after that of the later probes.
Figure ProportionOfMaximalGain(const ProbeSeries& series, double maximum = 1.0);

// Why there is no figure, in the therapist's words (UTF-8), to follow
// "nie można obliczyć: ".
const char* NoFigureText(NoFigure why);

} // namespace ProbeStatistics
