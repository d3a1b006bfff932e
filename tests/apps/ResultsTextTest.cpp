// A training's results in the therapist's words: numbers and times as the
// user's locale writes them.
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
    QLocale locale;
    const char* score;      // of 62.25
    const char* negative;   // of -0.04: no minus before a zero
    const char* workTime;   // of 59 minutes 59.6 seconds
    const char* percent;    // of 1 in 8: 12.5 rounds up
    const char* resultLine; // its score
};

class ResultsTextLocale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(ResultsTextLocale, NumbersAndTimesAreWrittenTheLocalesWay) {
    const LocaleCase& c = GetParam();
    const ScopedLocale locale(c.locale);
    EXPECT_EQ(ScoreText(Row(5, 62.25F, 5, 8)), c.score);
    EXPECT_EQ(ScoreText(Row(5, -0.04F, 5, 8)), c.negative);
    EXPECT_EQ(WorkTimeText(Row(59 + 59.6 / 60, 0, 0, 0)), c.workTime);
    EXPECT_EQ(PercentText(1, 8), c.percent);
    EXPECT_EQ(PercentText(0, 0), "0") << "no answers: none right";
    EXPECT_EQ(StartedText(Row(5, 0, 0, 0)), "02.03.2026 10:05");
    const QString words = ResultsInWords(Row(30, 62.25F, 1, 8));
    EXPECT_TRUE(words.contains(QString("Wynik: %1 na 100").arg(c.score))) << words.toStdString();
    EXPECT_TRUE(words.contains(QString("Poprawne: 1 (%1%)").arg(c.percent))) << words.toStdString();
    TRN_RESULTS results;
    results.score = 62.25F;
    EXPECT_NE(ResultsLine(results).find(c.resultLine), std::string::npos) << ResultsLine(results);
}

INSTANTIATE_TEST_SUITE_P(ResultsText, ResultsTextLocale,
                         ::testing::Values(LocaleCase{"C", QLocale::c(), "62.3", "0.0", "00:59:59", "13",
                                                      "score 62.3"},
                                           LocaleCase{"Polish", QLocale(QLocale::Polish, QLocale::Poland),
                                                      "62,3", "0,0", "00:59:59", "13", "score 62,3"}),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
