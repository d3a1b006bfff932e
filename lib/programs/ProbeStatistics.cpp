#include "programs/ProbeStatistics.h"

#include <cmath>
#include <numeric>

namespace {

int Sign(double difference) {
    return (difference > 0.0) - (difference < 0.0);
}

// The sum over every baseline–therapy pair of the sign of their difference.
int PairsBetween(const std::vector<double>& baseline, const std::vector<double>& therapy) {
    int s = 0;
    for (const double before : baseline) {
        for (const double after : therapy) {
            s += Sign(after - before);
        }
    }
    return s;
}

// Kendall's S of a series against its time: a rising series counts up.
int Trend(const std::vector<double>& series) {
    int s = 0;
    for (std::size_t i = 0; i < series.size(); ++i) {
        for (std::size_t k = i + 1; k < series.size(); ++k) {
            s += Sign(series[k] - series[i]);
        }
    }
    return s;
}

Figure None(NoFigure why) {
    return {std::nullopt, why};
}

// What a figure of a baseline of at least `baselineNeeded` probes against
// the later probes lacks; NoFigure::None when nothing.
NoFigure MissingProbes(const ProbeSeries& series, std::size_t baselineNeeded) {
    if (series.baseline.empty()) {
        return NoFigure::NoBaseline;
    }
    if (series.baseline.size() < baselineNeeded) {
        return NoFigure::TooFewBaseline;
    }
    const bool later = !series.therapy.empty() || !series.maintenance.empty();
    return later ? NoFigure::None : NoFigure::NoLaterProbe;
}

} // namespace

namespace ProbeStatistics {

double Mean(const std::vector<double>& values) {
    if (values.empty()) {
        return 0.0;
    }
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

double SampleStandardDeviation(const std::vector<double>& values) {
    if (values.size() < 2) {
        return 0.0;
    }
    const double mean = Mean(values);
    double squares = 0.0;
    for (const double value : values) {
        squares += (value - mean) * (value - mean);
    }
    return std::sqrt(squares / static_cast<double>(values.size() - 1));
}

const std::vector<double>& LaterProbes(const ProbeSeries& series) {
    return series.maintenance.empty() ? series.therapy : series.maintenance;
}

Figure BeesonRobeyD(const ProbeSeries& series) {
    if (const NoFigure missing = MissingProbes(series, 2); missing != NoFigure::None) {
        return None(missing);
    }
    const double deviation = SampleStandardDeviation(series.baseline);
    // Shares of right answers differ by at least one answer in hundreds of
    // items where they differ at all; below that they are alike.
    constexpr double kAlike = 1e-9;
    if (deviation < kAlike) {
        return None(NoFigure::BaselineWithoutSpread);
    }
    return {(Mean(LaterProbes(series)) - Mean(series.baseline)) / deviation, NoFigure::None};
}

TauUFigure TauU(const ProbeSeries& series) {
    TauUFigure figure;
    const std::vector<double>& a = series.baseline;
    const std::vector<double>& b = series.therapy;
    if (a.empty()) {
        figure.why = NoFigure::NoBaseline;
        return figure;
    }
    if (b.empty()) {
        figure.why = NoFigure::NoTherapyProbe;
        return figure;
    }
    figure.s = PairsBetween(a, b) - Trend(a);
    figure.pairs = static_cast<int>(a.size() * b.size());
    figure.tau = static_cast<double>(figure.s) / static_cast<double>(figure.pairs);
    const auto n = static_cast<double>(a.size() + b.size());
    const double deviation = std::sqrt(n * (n - 1.0) * (2.0 * n + 5.0) / 18.0);
    figure.z = static_cast<double>(figure.s) / deviation;
    figure.p = std::erfc(std::abs(figure.z) / std::sqrt(2.0));
    return figure;
}

Figure ProportionOfMaximalGain(const ProbeSeries& series, double maximum) {
    if (const NoFigure missing = MissingProbes(series, 1); missing != NoFigure::None) {
        return None(missing);
    }
    const double before = Mean(series.baseline);
    constexpr double kAtMaximum = 1e-9;
    if (maximum - before < kAtMaximum) {
        return None(NoFigure::NoRoomToGain);
    }
    return {(Mean(LaterProbes(series)) - before) / (maximum - before), NoFigure::None};
}

const char* NoFigureText(NoFigure why) {
    switch (why) {
    case NoFigure::NoBaseline:
        return "brak sesji próbnych linii bazowej";
    case NoFigure::TooFewBaseline:
        return "odchylenie standardowe wymaga co najmniej dwóch sesji próbnych linii bazowej";
    case NoFigure::BaselineWithoutSpread:
        return "wszystkie sesje próbne linii bazowej mają ten sam wynik (odchylenie standardowe 0)";
    case NoFigure::NoLaterProbe:
        return "brak sesji próbnych w trakcie terapii i po jej zakończeniu";
    case NoFigure::NoTherapyProbe:
        return "brak sesji próbnych w trakcie terapii";
    case NoFigure::NoRoomToGain:
        return "linia bazowa osiąga już wynik maksymalny";
    case NoFigure::None:
        break;
    }
    return "";
}

} // namespace ProbeStatistics
