/*
 * Puts a figure, a Tau-U with its p-value or an item set into Polish words; a figure without a
 * value gives its reason instead.
 */
#include "EffectTexts.h"

#include "ResultsText.h"

namespace {

constexpr double kSmallestP = 0.001;

QString Missing(NoFigure why) {
    return QString("nie można obliczyć: ") + QString::fromUtf8(ProbeStatistics::NoFigureText(why));
}

} // namespace

QString FigureText(const Figure& figure, int decimals) {
    return figure.value ? DecimalText(*figure.value, decimals) : Missing(figure.why);
}

QString TauUText(const TauUFigure& figure) {
    if (!figure.tau) {
        return Missing(figure.why);
    }
    const QString p = figure.p < kSmallestP ? QString("p < 0,001") : "p = " + DecimalText(figure.p, 3);
    return QString("%1 (%2)").arg(DecimalText(*figure.tau, 2), p);
}

QString SetName(ItemSet set) {
    // A set that is neither trained nor control falls through to the dash.
    return set == ItemSet::Trained ? "ćwiczone" : set == ItemSet::Control ? "kontrolne" : "—";
}
