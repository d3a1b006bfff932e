#include "controlbar/InfoPanel.h"
#include "ControlBarFixture.h"
#include "platform/Forms.h"
#include "platform/UiTesting.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Formatting.h"
#include "taskmodel/TrnResults.h"

#include <gtest/gtest.h>

namespace {

class InfoPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.SetBounds(0, 0, 1280, 1024);
        panel = new InfoPanel(&window);
        panel->Hide();
        results.timeStamp = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0);
        results.workTime = EncodeTime(0, 12, 30, 0);
        results.levelStart = 3;
        results.levelStop = 5;
    }
    AnsiString Percent(int kind) const { return panel->Percent(kind)->Caption(); }

    TForm window{nullptr};
    InfoPanel* panel = nullptr;
    TRN_RESULTS results;
    const TDateTime limit = EncodeTime(0, 30, 0, 0);
};

TEST_F(InfoPanelTest, SitsLowInTheMiddleOfTheScreenWithPlaceholders) {
    EXPECT_EQ(panel->Parent(), &window);
    EXPECT_EQ(panel->Width(), 457);
    EXPECT_EQ(panel->Height(), 230);
    EXPECT_EQ(panel->Left(), (Screen->Width() - 457) / 2);
    EXPECT_EQ(panel->Top(), static_cast<int>(Screen->Height() - 230 - Screen->Height() * 0.13));
    EXPECT_EQ(panel->WorkTime()->Caption(), "Data");
    EXPECT_EQ(panel->WorkTime()->Left(), 128);
    EXPECT_EQ(panel->WorkTime()->Top(), 64);
    EXPECT_EQ(panel->TimeLeft()->Left(), 328);
    EXPECT_EQ(panel->Percent(2)->Left(), 126);
    EXPECT_EQ(panel->Percent(2)->Top(), 48);
    EXPECT_EQ(panel->Percent(2)->Parent()->Caption(), "Odpowiedzi");
    EXPECT_EQ(panel->LevelStop()->Parent()->Caption(), "Poziom");
    EXPECT_TRUE(panel->Replays()->Font()->Style() & fsBold);
    EXPECT_EQ(panel->Replays()->Font()->Height(), 11);
    EXPECT_EQ(panel->Replays()->Font()->Name(), "MS Sans Serif");
}

TEST_F(InfoPanelTest, FillWritesEveryValueAndShowsThePanel) {
    results.correct = 2;
    results.incorrect = 1;
    results.timeExpired = 0;
    results.corrections = 4;
    results.replays = 7;
    const TFormatSettings saved = FormatSettings();
    FormatSettings().ShortDateFormat = "dd/mm/yyyy";
    FormatSettings().DateSeparator = '.';
    panel->Fill(results, limit);
    FormatSettings() = saved;
    EXPECT_TRUE(panel->Visible());
    EXPECT_EQ(panel->PauseTime()->Caption().Bytes(), "05.03.2024 14:07:09") << "the system's short date";
    EXPECT_EQ(panel->WorkTime()->Caption(), "00:12:30");
    EXPECT_EQ(panel->TimeLeft()->Caption(), "00:17:30");
    EXPECT_EQ(panel->LevelStart()->Caption(), "3");
    EXPECT_EQ(panel->LevelStop()->Caption(), "5");
    EXPECT_EQ(panel->Correct()->Caption(), "2");
    EXPECT_EQ(panel->Incorrect()->Caption(), "1");
    EXPECT_EQ(panel->TimeExpired()->Caption(), "0");
    EXPECT_EQ(Percent(0), "66.00") << "cut toward zero, never rounded";
    EXPECT_EQ(Percent(1), "33.00");
    EXPECT_EQ(Percent(2), "0.00");
    EXPECT_EQ(panel->Corrections()->Caption(), "4");
    EXPECT_EQ(panel->Replays()->Caption(), "7");
    EXPECT_EQ(panel->WorkTime()->Width(), panel->WorkTime()->Canvas()->TextWidth("00:12:30"))
        << "value labels size themselves";
}

TEST_F(InfoPanelTest, PercentagesWithoutAnswersAndWithOneOfEach) {
    struct Case {
        int correct, incorrect, late;
        const char* shown[3];
    };
    const Case cases[] = {
        {0, 0, 0, {"0.00", "0.00", "0.00"}},
        {1, 1, 1, {"33.00", "33.00", "33.00"}},
        {0, 0, 4, {"0.00", "0.00", "100.00"}},
    };
    for (const Case& c : cases) {
        results.correct = c.correct;
        results.incorrect = c.incorrect;
        results.timeExpired = c.late;
        panel->Fill(results, limit);
        for (int kind = 0; kind < 3; ++kind) {
            EXPECT_EQ(Percent(kind), c.shown[kind]) << c.correct << c.incorrect << c.late;
        }
    }
}

TEST_F(InfoPanelTest, WorkingPastTheLimitGivesANegativeTimeLeftInTheTimeFormat) {
    results.workTime = EncodeTime(0, 31, 15, 0);
    panel->Fill(results, limit);
    const TDateTime left = limit - results.workTime;
    ASSERT_LT(left.Val, 0.0);
    EXPECT_EQ(panel->TimeLeft()->Caption(), TimeToStr(left));
    EXPECT_FALSE(panel->TimeLeft()->Caption().IsEmpty());
}

TEST_F(InfoPanelTest, Screenshot) {
    results.correct = 18;
    results.incorrect = 5;
    results.timeExpired = 2;
    results.replays = 11;
    window.Show();
    panel->Fill(results, limit);
    kvr::uitest::Flush();
    EXPECT_TRUE(kvr::GrabToPng(*panel, kvrtest::ScreenshotDir() / "summary.png"));
}

} // namespace
