// The effect sizes of probes against worked examples, each figured by hand
// from the formula of the paper cited with it.
#include "programs/ProbeStatistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace ProbeStatistics;

// Beeson, P. M., & Robey, R. R. (2006). Evaluating single-subject treatment
// research: lessons learned from the aphasia literature. Neuropsychology
// Review, 16(4), 161–169: d = (mean of the later probes − mean of the
// baseline) / the baseline's standard deviation (n − 1).
//
// Baseline 2, 4 and 3 of 20 items: 0.10, 0.20, 0.15, mean 0.15, deviations
// −0.05, 0.05, 0, squares 0.005 in all, / 2 = 0.0025, s = 0.05.
// Maintenance 14 and 16 of 20: mean 0.75; d = 0.60 / 0.05 = 12.0 (the
// therapy probes do not count once there is maintenance). Without
// maintenance, therapy 8 and 12 of 20: mean 0.50, d = 0.35 / 0.05 = 7.0,
// the paper's "medium" effect for treatments of lexical retrieval.
TEST(BeesonRobeyD, WorkedExample) {
    ProbeSeries series{{0.10, 0.20, 0.15}, {0.40, 0.60}, {0.70, 0.80}};
    const Figure withMaintenance = BeesonRobeyD(series);
    ASSERT_TRUE(withMaintenance.value);
    EXPECT_NEAR(*withMaintenance.value, 12.0, 1e-9);
    series.maintenance.clear();
    const Figure withTherapy = BeesonRobeyD(series);
    ASSERT_TRUE(withTherapy.value);
    EXPECT_NEAR(*withTherapy.value, 7.0, 1e-9);
}

struct NoFigureCase {
    const char* name;
    ProbeSeries series;
    NoFigure dWhy;
    NoFigure tauWhy;
    NoFigure gainWhy;
};

// What each figure needs: d a baseline with spread, Tau-U therapy probes,
// the gain room to gain; none of them ever infinity.
class WithoutAFigure : public ::testing::TestWithParam<NoFigureCase> {};

TEST_P(WithoutAFigure, TheReasonIsGivenInsteadOfANumber) {
    const NoFigureCase& row = GetParam();
    const Figure d = BeesonRobeyD(row.series);
    const TauUFigure tau = TauU(row.series);
    const Figure gain = ProportionOfMaximalGain(row.series);
    EXPECT_EQ(d.why, row.dWhy);
    EXPECT_EQ(d.value.has_value(), row.dWhy == NoFigure::None);
    EXPECT_EQ(tau.why, row.tauWhy);
    EXPECT_EQ(tau.tau.has_value(), row.tauWhy == NoFigure::None);
    EXPECT_EQ(gain.why, row.gainWhy);
    EXPECT_EQ(gain.value.has_value(), row.gainWhy == NoFigure::None);
    for (const NoFigure why : {d.why, tau.why, gain.why}) {
        EXPECT_EQ(std::string(NoFigureText(why)).empty(), why == NoFigure::None);
    }
}

constexpr NoFigure kFine = NoFigure::None;

INSTANTIATE_TEST_SUITE_P(
    Probes, WithoutAFigure,
    ::testing::Values(
        NoFigureCase{"NothingYet", {}, NoFigure::NoBaseline, NoFigure::NoBaseline, NoFigure::NoBaseline},
        NoFigureCase{"BaselineOnly",
                     {{0.2, 0.3}, {}, {}},
                     NoFigure::NoLaterProbe,
                     NoFigure::NoTherapyProbe,
                     NoFigure::NoLaterProbe},
        NoFigureCase{"OneBaselineProbe", {{0.2}, {0.5}, {}}, NoFigure::TooFewBaseline, kFine, kFine},
        NoFigureCase{
            "BaselineAlike", {{0.3, 0.3, 0.3}, {0.6}, {}}, NoFigure::BaselineWithoutSpread, kFine, kFine},
        NoFigureCase{"BaselineAtTheMaximum",
                     {{1.0, 1.0}, {1.0}, {}},
                     NoFigure::BaselineWithoutSpread,
                     kFine,
                     NoFigure::NoRoomToGain},
        NoFigureCase{"MaintenanceWithoutTherapyProbes",
                     {{0.1, 0.2}, {}, {0.6}},
                     kFine,
                     NoFigure::NoTherapyProbe,
                     kFine}),
    [](const auto& row) { return std::string(row.param.name); });

// Parker, R. I., Vannest, K. J., Davis, J. L., & Sauber, S. B. (2011).
// Combining nonoverlap and trend for single-case research: Tau-U. Behavior
// Therapy, 42(2), 284–299; the paper's case "Bob": A = 2, 3, 5, 3 and
// B = 4, 5, 5, 7, 6.
// S_AB: 2 and the two 3s are below all five B (+15); 5 is above 4, level
// with both 5s and below 7 and 6 (+1): 16 of 20 pairs. S_A: (2,3) +, (2,5) +,
// (2,3) +, (3,5) +, (3,3) 0, (5,3) −: 3. Tau-U = (16 − 3) / 20 = 0.65.
// n = 9: Var(S) = 9 · 8 · 23 / 18 = 92, z = 13 / 9.5917 = 1.3553, p = 0.1753.
//
// A baseline that rises as steeply as the treatment, the case Tarlow, K. R.
// (2017), An improved rank correlation effect size statistic for single-case
// designs: baseline corrected Tau, Behavior Modification, 41(4), 427–467,
// raises against Tau-U: A = 1 … 5, B = 6 … 10: S_AB = 25, S_A = 10, Tau-U = 15 / 25 = 0.6; n = 10,
// Var(S) = 10 · 9 · 25 / 18 = 125, z = 15 / 11.180 = 1.3416, p = 0.1797.
//
// A falling baseline raises Tau-U: A = 5, 4, 3, B = 4, 5, 6: S_AB = 0 + 2 + 3
// = 5, S_A = −3, Tau-U = 8 / 9; n = 6, Var(S) = 6 · 5 · 17 / 18 = 28.333,
// z = 8 / 5.3229 = 1.5029, p = 0.1329.
struct TauCase {
    const char* name;
    std::vector<double> a;
    std::vector<double> b;
    int s;
    int pairs;
    double tau;
    double z;
    double p;
};

class TauUWorked : public ::testing::TestWithParam<TauCase> {};

TEST_P(TauUWorked, AsFiguredByHand) {
    const TauCase& row = GetParam();
    const TauUFigure figure = TauU({row.a, row.b, {}});
    ASSERT_TRUE(figure.tau);
    EXPECT_EQ(figure.s, row.s);
    EXPECT_EQ(figure.pairs, row.pairs);
    EXPECT_NEAR(*figure.tau, row.tau, 1e-9);
    EXPECT_NEAR(figure.z, row.z, 1e-4);
    EXPECT_NEAR(figure.p, row.p, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Literature, TauUWorked,
    ::testing::Values(
        TauCase{"ParkerBob", {2, 3, 5, 3}, {4, 5, 5, 7, 6}, 13, 20, 0.65, 1.3553, 0.1753},
        TauCase{"TarlowRisingBaseline", {1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, 15, 25, 0.6, 1.3416, 0.1797},
        TauCase{"FallingBaseline", {5, 4, 3}, {4, 5, 6}, 8, 9, 8.0 / 9.0, 1.5029, 0.1329}),
    [](const auto& row) { return std::string(row.param.name); });

// Lambon Ralph, M. A., Snell, C., Fillingham, J. K., Conroy, P., & Sage, K.
// (2010). Predicting the outcome of anomia therapy for people with aphasia
// post CVA. Neuropsychological Rehabilitation, 20(2), 289–305: the
// proportion of maximal gain (after − before) / (maximum − before). From 2
// of 10 to 9 of 10: 0.7 / 0.8 = 0.875; a loss is negative: 0.5 to 0.4 over
// 10 items is −0.1 / 0.5 = −0.2.
TEST(ProportionOfMaximalGain, WorkedExamples) {
    EXPECT_NEAR(*ProportionOfMaximalGain({{0.2}, {0.9}, {}}).value, 0.875, 1e-12);
    EXPECT_NEAR(*ProportionOfMaximalGain({{0.5}, {0.9}, {0.4}}).value, -0.2, 1e-12);
    EXPECT_NEAR(*ProportionOfMaximalGain({{2.0}, {9.0}, {}}, 10.0).value, 0.875, 1e-12) << "in items";
}

// Trained items from 2 of 10 to 9 of 10 while the control items stay at 3 of
// 10: baseline 2, 3, 2; therapy 5, 7, 9; maintenance 9.
// Trained: baseline mean 7/30, s = sqrt((1/900 + 4/900 + 1/900) / 2) =
// 1 / sqrt(300); d = (9/10 − 7/30) / s = (2/3) · sqrt(300) = 20 / sqrt(3) =
// 11.547. Tau-U: every therapy probe above every baseline probe, S_AB = 9,
// S_A = + 0 − = 0, Tau-U = 9 / 9 = 1; n = 6, z = 9 / sqrt(28.333) = 1.6908,
// p = 0.0909. Gain (9/10 − 7/30) / (1 − 7/30) = (20/30) / (23/30) = 20/23.
// Control: a baseline without spread gives no d; Tau-U 0 with p 1; gain 0.
TEST(ProbeFigures, TrainedItemsGainWhileControlItemsStay) {
    const ProbeSeries trained{{0.2, 0.3, 0.2}, {0.5, 0.7, 0.9}, {0.9}};
    EXPECT_NEAR(*BeesonRobeyD(trained).value, 20.0 / std::sqrt(3.0), 1e-9);
    const TauUFigure tau = TauU(trained);
    EXPECT_NEAR(*tau.tau, 1.0, 1e-12);
    EXPECT_NEAR(tau.z, 1.6908, 1e-4);
    EXPECT_NEAR(tau.p, 0.0909, 1e-4);
    EXPECT_NEAR(*ProportionOfMaximalGain(trained).value, 20.0 / 23.0, 1e-12);

    const ProbeSeries control{{0.3, 0.3, 0.3}, {0.3, 0.3, 0.3}, {0.3}};
    EXPECT_EQ(BeesonRobeyD(control).why, NoFigure::BaselineWithoutSpread);
    EXPECT_EQ(*TauU(control).tau, 0.0);
    EXPECT_EQ(TauU(control).p, 1.0);
    EXPECT_EQ(*ProportionOfMaximalGain(control).value, 0.0);
}

} // namespace
