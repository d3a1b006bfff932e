#include "platform/core/DateTime.h"
#include "platform/core/Clock.h"
#include "platform/core/Exception.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Formatting.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Fixed formats for one test, put back afterwards.
class FormatsTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = FormatSettings(); }
    void TearDown() override { FormatSettings() = saved_; }
    static void UsePolishStyle() {
        TFormatSettings& fs = FormatSettings();
        fs.ShortDateFormat = "dd.mm.yyyy";
        fs.LongTimeFormat = "hh:nn:ss";
        fs.DateSeparator = '.';
        fs.TimeSeparator = ':';
        fs.DecimalSeparator = ',';
        fs.ThousandSeparator = ' ';
    }

private:
    TFormatSettings saved_;
};

} // namespace

TEST(DateTime, DaysCountFromTheLastDaysOf1899) {
    EXPECT_EQ(EncodeDate(1899, 12, 30).Val, 0.0);
    EXPECT_EQ(EncodeDate(1900, 1, 1).Val, 2.0);
    EXPECT_EQ(EncodeDate(2026, 12, 31).Val, 46387.0);
    const DateParts d = DecodeDate(46387.75);
    EXPECT_EQ(d.year, 2026);
    EXPECT_EQ(d.month, 12);
    EXPECT_EQ(d.day, 31);
    EXPECT_THROW(EncodeDate(2026, 2, 29), EConvertError);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
}

TEST(DateTime, TimeOfDayDecodesToTheMillisecondAndNegativeDurationsLikePositive) {
    const TDateTime t = EncodeTime(13, 5, 9, 250);
    const TimeParts p = DecodeTime(t);
    EXPECT_EQ(p.hour, 13);
    EXPECT_EQ(p.minute, 5);
    EXPECT_EQ(p.second, 9);
    EXPECT_EQ(p.millisecond, 250);
    const TimeParts n = DecodeTime(-EncodeTime(0, 2, 30, 0));
    EXPECT_EQ(n.minute, 2);
    EXPECT_EQ(n.second, 30);
}

TEST(Clock, ManualClockDrivesNowAndStandsStillOtherwise) {
    kvrtest::ScopedManualClock manual(EncodeDate(2026, 3, 1) + EncodeTime(23, 59, 59, 0));
    EXPECT_EQ(Now().Val, manual.clock.Now().Val);
    manual.clock.Advance(1500);
    EXPECT_EQ(kvr::CurrentClock().ElapsedMs(), 1500);
    EXPECT_EQ(Date().Val, EncodeDate(2026, 3, 2).Val);
    manual.clock.Advance(-10); // never goes back
    EXPECT_EQ(kvr::CurrentClock().ElapsedMs(), 1500);
}

TEST_F(FormatsTest, DateTimePatterns) {
    UsePolishStyle();
    const TDateTime t = EncodeDate(2026, 1, 5) + EncodeTime(7, 4, 3, 9);
    struct Case {
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {"dd/mm/yyyy", "05.01.2026"},
        {"d/m/yy", "5.1.26"},
        {"hh:nn:ss", "07:04:03"},
        {"h:mm", "7:04"},
        {"ddddd", "05.01.2026"},
        {"tt", "07:04:03"},
        {"c", "05.01.2026 07:04:03"},
        {"'dnia' d", "dnia 5"},
        {"zzz", "009"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatDateTime(c.pattern, t), c.expected) << c.pattern;
    }
    EXPECT_EQ(DateToStr(t), "05.01.2026");
    EXPECT_EQ(TimeToStr(t), "07:04:03");
}

TEST_F(FormatsTest, NumberPatterns) {
    UsePolishStyle();
    struct Case {
        const char* pattern;
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {"0.0", 2.25, "2,3"},
        {"0.0", -0.04, "0,0"},
        {"0.00", 0.125, "0,13"},
        {"0.00", 3, "3,00"},
        {"#,##0.00", 1234567.891, "1 234 567,89"},
        {"#,##0.00", 0, "0,00"},
        {"#,##0.00", -1500, "-1 500,00"},
        {"#,##0.00", 999.999, "1 000,00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatFloat(c.pattern, c.value), c.expected) << c.pattern << " " << c.value;
    }
}

TEST_F(FormatsTest, TheCLocaleGivesFormatsWithSlashesAndPoints) {
    const TFormatSettings c = TFormatSettings::FromLocale("C");
    EXPECT_EQ(c.ShortDateFormat, "mm/dd/yy");
    EXPECT_EQ(c.LongTimeFormat, "hh:nn:ss");
    EXPECT_EQ(c.DateSeparator, '/');
    EXPECT_EQ(c.DecimalSeparator, '.');
    // A locale that is not installed falls back to the same.
    EXPECT_EQ(TFormatSettings::FromLocale("xx_NOWHERE.UTF-8").ShortDateFormat, "mm/dd/yy");
}
