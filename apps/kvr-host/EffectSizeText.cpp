/*
 * Builds the three effect-size lines for one ProbeSeries. EffectSizeLines calls the d, Tau-U and
 * gain builders in turn; each asks ProbeStatistics for its figure and returns early with the
 * reason when there is no value, otherwise it adds the numbers behind it.
 */
#include "EffectSizeText.h"

#include "ResultsText.h"

namespace {

using namespace ProbeStatistics;

QString Missing(NoFigure why) {
    return QString("nie można obliczyć: ") + QString::fromUtf8(NoFigureText(why));
}

// The phase the later probes are of: the maintenance, or the therapy while
// there is no maintenance probe yet.
QString Later(const ProbeSeries& series) {
    return series.maintenance.empty() ? QString("w trakcie terapii") : QString("po terapii");
}

QString DLine(const ProbeSeries& series) {
    const QString name = "d Beesona i Robey: ";
    const Figure d = BeesonRobeyD(series);
    if (!d.value) {
        return name + Missing(d.why);
    }
    // One arg call places these texts together, so the percent sign inside a share is not scanned
    // again as a marker. The deviation of shares is multiplied by 100 to read in percentage
    // points: 0.05 prints as 5,0.
    return name + QString("%1 (średnia %2 %3 wobec %4 w linii bazowej, odchylenie standardowe linii bazowej "
                          "%5 pkt proc.)")
                      .arg(DecimalText(*d.value, 2), Later(series), ShareText(Mean(LaterProbes(series))),
                           ShareText(Mean(series.baseline)),
                           DecimalText(100.0 * SampleStandardDeviation(series.baseline), 1));
}

QString TauLine(const ProbeSeries& series) {
    const QString name = "Tau-U (linia bazowa wobec terapii, z poprawką na trend linii bazowej): ";
    const TauUFigure tau = TauU(series);
    if (!tau.tau) {
        return name + Missing(tau.why);
    }
    return name + QString("%1; %2 (S = %3, par sesji: %4)")
                      .arg(DecimalText(*tau.tau, 2), PValueText(tau.p))
                      .arg(tau.s)
                      .arg(tau.pairs);
}

QString GainLine(const ProbeSeries& series) {
    const QString name = "Odsetek maksymalnego przyrostu: ";
    const Figure gain = ProportionOfMaximalGain(series);
    if (!gain.value) {
        return name + Missing(gain.why);
    }
    const QString before = ShareText(Mean(series.baseline));
    // A baseline of 20% and later probes at 60% read (60% − 20%) / (100% − 20%), which is 0,50.
    return name + QString("%1 ((%2 − %3) / (100% − %3))")
                      .arg(DecimalText(*gain.value, 2), ShareText(Mean(LaterProbes(series))), before);
}

} // namespace

QStringList EffectSizeLines(const ProbeSeries& series) {
    return {DLine(series), TauLine(series), GainLine(series)};
}

QString ShareText(double share) {
    return DecimalText(100.0 * share, 0) + "%";
}

QString PValueText(double p) {
    // Three decimals would turn 0.0004 into 0,000, so it prints as a bound; exactly 0.001 still
    // prints as p = 0,001.
    return p < 0.001 ? "p < " + DecimalText(0.001, 3) : "p = " + DecimalText(p, 3);
}
