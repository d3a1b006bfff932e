// A training's results in the therapist's words: numbers and times as a
// Polish reader writes them, whatever the system's locale; one rounding of
// a time everywhere.
#include "ResultsText.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// The locale in force for Qt while it lives.
class ScopedLocale {
public:
    explicit ScopedLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~ScopedLocale() { QLocale::setDefault(before_); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    QLocale before_;
};

TrainingRow Row(double workMinutes, float score, int correct, int total) {
    TrainingRow row;
    row.date = "2026-03-02T10:05:09.000";
    row.workTime = workMinutes / (24 * 60);
    row.score = score;
    row.correct = correct;
    row.total = total;
    return row;
}

struct LocaleCase {
    const char* name;
    QLocale locale; // the system's
};

class ResultsTextLocale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(ResultsTextLocale, NumbersAndTimesAreWrittenThePolishWay) {
    const ScopedLocale locale(GetParam().locale);
    EXPECT_EQ(ScoreText(Row(5, 62.25F, 5, 8)), "62,3");
    EXPECT_EQ(ScoreText(Row(5, -0.04F, 5, 8)), "0,0") << "no minus before a zero";
    EXPECT_EQ(PercentText(1, 8), "13") << "12.5 rounds up";
    EXPECT_EQ(PercentText(0, 0), "0") << "no answers: none right";
    EXPECT_EQ(StartedText(Row(5, 0, 0, 0)), "02.03.2026 10:05");
    const QString words = ResultsInWords(Row(30, 62.25F, 1, 8));
    EXPECT_TRUE(words.contains("Wynik: 62,3 na 100")) << words.toStdString();
    EXPECT_TRUE(words.contains("Poprawne: 1 (13%)")) << words.toStdString();
    TRN_RESULTS results;
    results.score = 62.25F;
    EXPECT_NE(ResultsLine(results).find("wynik 62.3"), std::string::npos)
        << "the line for scripts keeps a point: " << ResultsLine(results);
}

INSTANTIATE_TEST_SUITE_P(ResultsText, ResultsTextLocale,
                         ::testing::Values(LocaleCase{"C", QLocale::c()},
                                           LocaleCase{"Polish", QLocale(QLocale::Polish, QLocale::Poland)}),
                         [](const auto& row) { return std::string(row.param.name); });

// A working time is rounded to the second once, the same way in the
// history's table, the last results and the sums of a period: 42.6 s is 43 s.
TEST(ResultsText, ATimeIsRoundedTheSameWayEverywhere) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {42.4, "0:00:42"}, {42.6, "0:00:43"}, {59 * 60 + 59.6, "1:00:00"}, {36 * 3600.0, "36:00:00"}};
    for (const auto& c : cases) {
        const TrainingRow row = Row(c.seconds / 60.0, 0, 0, 0);
        EXPECT_EQ(WorkTimeText(row), c.text) << c.seconds;
        EXPECT_EQ(DurationText(row.workTime), c.text) << c.seconds;
        EXPECT_TRUE(ResultsInWords(row).contains(QString("Czas pracy: ") + c.text)) << c.seconds;
        EXPECT_EQ(HistoryCells(row).at(4), c.text) << c.seconds;
    }
}

// A probe in the history: named so in the level's column (its level does
// not change), and in the last results.
TEST(ResultsText, AProbeIsNamedSo) {
    TrainingRow row = Row(5.0, 60.0F, 8, 10);
    row.levelStart = row.levelStop = 3;
    EXPECT_EQ(HistoryCells(row).at(1), "3 → 3");
    EXPECT_TRUE(ResultsInWords(row).startsWith("Ostatni trening: "));
    row.probeSession = 2;
    EXPECT_EQ(HistoryCells(row).at(1), "sesja próbna");
    EXPECT_TRUE(ResultsInWords(row).startsWith("Ostatnia sesja próbna: "));
}

} // namespace
