#include "controlbar/ControlPanel.h"
#include "ControlBarFixture.h"
#include "TestSupport.h"
#include "controlbar/CClock.h"
#include "controlbar/ControlButton.h"
#include "platform/Forms.h"
#include "platform/UiTesting.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// An exercise window of 1280 x 1024 with the bar across its bottom.
class ControlPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen->SetPixelsPerInch(96);
        kvrtest::WriteBarContainer(dir / "kvr_Tavelkor.dat");
        window.SetBounds(0, 0, 1280, 1024);
        bar = new ControlPanel(&window, dir / "kvr_Tavelkor.dat");
        bar->SetParent(&window);
        Size(1280, 128);
    }
    void TearDown() override { Screen->SetPixelsPerInch(0); }
    void Size(int width, int height) { bar->SetBounds(0, window.Height() - height, width, height); }
    // The window's own set-up of the bar, buttons left visible.
    void BuildAsTheWindowDoes(bool replay = true, bool clock = true) {
        bar->BuildLayout(10, replay, clock, 50, true, true);
    }
    bool Shown(const TControl* control) const { return control != nullptr && control->Visible(); }
    ControlButton* Tak() const { return bar->Button(ControlPanel::kTak); }

    kvrtest::TempDir dir;
    TForm window{nullptr};
    ControlPanel* bar = nullptr;
};

TEST_F(ControlPanelTest, TheBarLooksAsTheWindowExpects) {
    EXPECT_EQ(bar->Color(), 13871749);
    EXPECT_EQ(bar->BevelWidth(), 1);
    EXPECT_EQ(bar->BevelInner(), bvRaised);
    EXPECT_EQ(bar->BevelOuter(), bvSpace);
    EXPECT_EQ(bar->InfoModeValue(), 1);
    EXPECT_EQ(bar->ControlCount(), 0);
    EXPECT_EQ(bar->Resources().status, 0) << "the bar opens its own container";
}

TEST_F(ControlPanelTest, Kind10On1280x128PlacesIconsAndButtonsExactly) {
    BuildAsTheWindowDoes();
    CClock* clock = bar->Clock();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->Width(), 117);
    EXPECT_EQ(clock->Height(), 117);
    EXPECT_EQ(clock->Left(), 1124);
    EXPECT_EQ(clock->Top(), 7);
    TImage* replay = bar->ReplaySymbol();
    ASSERT_NE(replay, nullptr);
    EXPECT_EQ(replay->Left(), 987);
    EXPECT_EQ(replay->Top(), 7);
    EXPECT_EQ(replay->Width(), 117);
    EXPECT_EQ(replay->Height(), 117);
    EXPECT_TRUE(replay->Stretch());
    auto* speaker = dynamic_cast<TBitmap*>(replay->Picture()->Graphic());
    ASSERT_NE(speaker, nullptr);
    EXPECT_EQ(speaker->Width(), 16) << "std\\_głośnik.bmp";

    struct Expected {
        int slot;
        const char* name;
        int left, top, width, height;
    };
    const Expected buttons[] = {
        {ControlPanel::kGotowe, "PGotowe", 549, 8, 182, 114},
        {ControlPanel::kTak, "PTak", 743, 8, 160, 53},
        {ControlPanel::kNie, "PNie", 743, 69, 160, 53},
    };
    for (const Expected& e : buttons) {
        ControlButton* b = bar->Button(e.slot);
        ASSERT_NE(b, nullptr) << e.name;
        EXPECT_EQ(b->Name(), e.name);
        EXPECT_EQ(b->Parent(), bar);
        EXPECT_EQ(b->Left(), e.left) << e.name;
        EXPECT_EQ(b->Top(), e.top) << e.name;
        EXPECT_EQ(b->Width(), e.width) << e.name;
        EXPECT_EQ(b->Height(), e.height) << e.name;
        EXPECT_EQ(b->Color(), clLime);
        EXPECT_EQ(b->Canvas()->Font()->Name(), "Arial");
        EXPECT_TRUE(b->Canvas()->Font()->Style() & fsBold);
    }
    for (int slot : {ControlPanel::kDobrze, ControlPanel::kZle, ControlPanel::kMinalCzas,
                     ControlPanel::kDalej, ControlPanel::kNext}) {
        EXPECT_EQ(bar->Button(slot), nullptr);
    }
}

TEST_F(ControlPanelTest, Kind10CaptionsGrowTogetherUntilOneReachesItsLimit) {
    BuildAsTheWindowDoes();
    const int limitWidth = 1280 / 8;
    const int limitHeight = 53;
    int reached = 0;
    for (int slot : {ControlPanel::kTak, ControlPanel::kNie, ControlPanel::kGotowe}) {
        ControlButton* b = bar->Button(slot);
        EXPECT_EQ(b->Font()->Size(), 1) << "only the canvas font grows";
        TCanvas* canvas = b->Canvas();
        const int size = canvas->Font()->Size();
        EXPECT_GT(size, 10);
        const TSize grown = canvas->TextExtent(b->Caption() + ".");
        canvas->Font()->SetSize(size - 1);
        const TSize before = canvas->TextExtent(b->Caption() + ".");
        canvas->Font()->SetSize(size);
        EXPECT_TRUE(before.cx < limitWidth && before.cy < limitHeight) << "each size was reached from below";
        reached += grown.cx >= limitWidth || grown.cy >= limitHeight ? 1 : 0;
    }
    EXPECT_GE(reached, 1);
    const int tak = Tak()->Canvas()->Font()->Size();
    EXPECT_LE(std::abs(bar->Button(ControlPanel::kGotowe)->Canvas()->Font()->Size() - tak), 1);
}

TEST_F(ControlPanelTest, InformationPanelWidthFollowsTheBarsWidth) {
    const std::map<int, int> widths = {{800, 160}, {1024, 170}, {1280, 182}, {1920, 240}};
    for (const auto& [barWidth, infoWidth] : widths) {
        Size(barWidth, 128);
        BuildAsTheWindowDoes();
        TPanel* info = bar->InfoPanelControl();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->Width(), infoWidth) << barWidth;
        EXPECT_EQ(info->Left(), 8);
        EXPECT_EQ(info->Top(), 8);
        EXPECT_EQ(info->Height(), 112);
        EXPECT_EQ(info->Name(), "PanelInfo");
        EXPECT_EQ(info->Color(), 13740163);
    }
}

TEST_F(ControlPanelTest, InformationRowsHaveTheirCaptionsColumnsAndAFittedFont) {
    bar->SetInfoMode(2);
    BuildAsTheWindowDoes();
    const char* captions[] = {
        "Moduł:", "Czas pracy:", "Czas do końca:", "Poziom trudności:", "Odp. poprawne:", "Odp. błędne:"};
    const int valueLefts[] = {60, 100, 100, 136, 136, 136};
    const TColor colours[] = {clBlue, clBlue, clBlue, clBlue, clGreen, clRed};
    TPanel* info = bar->InfoPanelControl();
    for (int row = 1; row <= 6; ++row) {
        TLabel* caption = bar->InfoCaption(row);
        TLabel* value = bar->InfoValue(row);
        ASSERT_NE(caption, nullptr);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(caption->Caption(), AnsiString::FromUtf8(captions[row - 1]));
        EXPECT_EQ(caption->Left(), 8);
        EXPECT_EQ(caption->Top(), 128 / 16 + ((row - 1) * 112) / 7) << "a window above 768 high";
        EXPECT_TRUE(caption->Font()->Style() & fsBold);
        EXPECT_EQ(value->Left(), valueLefts[row - 1]);
        EXPECT_EQ(value->Width(), info->Width() - valueLefts[row - 1] - 2);
        EXPECT_EQ(value->Font()->Color(), colours[row - 1]);
        EXPECT_TRUE(Shown(caption) && Shown(value));
        EXPECT_LE(caption->Height(), 112 / 6 + 1);
    }
    TLabel* level = bar->InfoValue(7);
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(Shown(level));
    EXPECT_EQ(level->Font()->Size(), 4 * bar->InfoCaption(1)->Font()->Size());
    EXPECT_EQ(level->Width(), info->Width() - 8);
    EXPECT_EQ(level->Top(), 112 / 2 - level->Height() / 2);
    EXPECT_EQ(info->FindComponent("LabelTestCzcionki"), nullptr) << "the measuring label is gone";

    bar->SetInfoText(4, "17");
    bar->SetInfoText(7, "17");
    EXPECT_EQ(bar->InfoValue(4)->Caption(), "17");
    EXPECT_EQ(level->Caption(), "17");
}

TEST_F(ControlPanelTest, ASmallWindowShrinksTheRowFontUntilItFits) {
    window.SetBounds(0, 0, 800, 600);
    Size(800, 60); // information panel 44 high: rows of at most 7 pixels
    bar->SetInfoMode(2);
    BuildAsTheWindowDoes();
    TLabel* caption = bar->InfoCaption(2);
    ASSERT_NE(caption, nullptr);
    EXPECT_LT(caption->Font()->Size(), 7);
    EXPECT_FALSE(caption->Font()->Style() & fsBold);
    EXPECT_EQ(caption->Top(), 60 / 64 + (44 / 7 + 1));
}

TEST_F(ControlPanelTest, InfoModeMinusOneShowsTheLevelNumberOnly) {
    bar->SetInfoMode(-1);
    EXPECT_EQ(bar->InfoModeValue(), 1);
    BuildAsTheWindowDoes();
    EXPECT_TRUE(Shown(bar->InfoValue(7)));
    for (int row = 1; row <= 6; ++row) {
        EXPECT_FALSE(Shown(bar->InfoCaption(row)));
        EXPECT_FALSE(Shown(bar->InfoValue(row)));
    }
}

TEST_F(ControlPanelTest, InfoModeZeroBuildsNoPanelAndInfoTextDoesNothing) {
    bar->SetInfoMode(0);
    BuildAsTheWindowDoes();
    EXPECT_EQ(bar->InfoPanelControl(), nullptr);
    bar->SetInfoText(1, "Tavelkor");
    bar->SetInfoText(7, "3");
    bar->SetInfoText(0, "x");
    bar->SetInfoText(8, "x");
    EXPECT_EQ(bar->InfoValue(1), nullptr);
    EXPECT_NE(bar->Clock(), nullptr);
}

TEST_F(ControlPanelTest, PercentBelowTenActsAsTen) {
    bar->BuildLayout(10, true, true, 10, true, true);
    const int clockAtTen = bar->Clock()->Left();
    const int sideAtTen = bar->Clock()->Width();
    bar->BuildLayout(10, true, true, 5, true, true);
    EXPECT_EQ(bar->SidePercent(), 10);
    EXPECT_EQ(bar->Clock()->Left(), clockAtTen);
    EXPECT_EQ(bar->Clock()->Width(), sideAtTen);
}

TEST_F(ControlPanelTest, WithoutIconsNoneIsMade) {
    BuildAsTheWindowDoes(false, false);
    EXPECT_EQ(bar->ReplaySymbol(), nullptr);
    EXPECT_EQ(bar->Clock(), nullptr);
    bar->SetClockFraction(0.5F);
    bar->HideReplaySymbol();
    bar->ShowReplaySymbol();
    EXPECT_EQ(bar->SetClickHandler(ControlPanel::kReplaySymbol, [](TComponent*) {}), nullptr);
}

TEST_F(ControlPanelTest, OneIconTakesItsSideFromTwoShares) {
    BuildAsTheWindowDoes(false, true);
    EXPECT_EQ(bar->ReplaySymbol(), nullptr);
    ASSERT_NE(bar->Clock(), nullptr);
    EXPECT_EQ(bar->Clock()->Width(), 117);
    EXPECT_EQ(bar->Clock()->Left(), 1124);
}

TEST_F(ControlPanelTest, AButtonHiddenByNameStaysHiddenUntilEverythingIsShown) {
    BuildAsTheWindowDoes();
    bar->SetButtonVisible("PTak", false);
    EXPECT_FALSE(Shown(Tak()));
    EXPECT_EQ(Tak()->Tag, 1);
    bar->ShowFeedback(0);
    EXPECT_FALSE(Shown(bar->InfoPanelControl()));
    EXPECT_FALSE(Shown(bar->Clock()));
    bar->RestoreControls(false);
    EXPECT_FALSE(Shown(Tak()));
    EXPECT_TRUE(Shown(bar->Button(ControlPanel::kNie)));
    EXPECT_TRUE(Shown(bar->ReplaySymbol()));
    EXPECT_TRUE(Shown(bar->Clock()));
    EXPECT_TRUE(Shown(bar->InfoPanelControl()));
    EXPECT_EQ(bar->FeedbackLabel(), nullptr);
    bar->RestoreControls(true);
    EXPECT_TRUE(Shown(Tak()));
    EXPECT_EQ(Tak()->Tag, 0);
}

TEST_F(ControlPanelTest, AHiddenReplaySymbolStaysHiddenAfterFeedback) {
    BuildAsTheWindowDoes();
    bar->HideReplaySymbol();
    bar->ShowFeedback(1);
    bar->RestoreControls(false);
    EXPECT_FALSE(Shown(bar->ReplaySymbol()));
    bar->ShowReplaySymbol();
    EXPECT_TRUE(Shown(bar->ReplaySymbol()));
    EXPECT_EQ(bar->ReplaySymbol()->Tag, 0);
}

TEST_F(ControlPanelTest, FeedbackWordsShareOneSizeAndStayCentredWithinTheirRoom) {
    BuildAsTheWindowDoes();
    struct Word {
        int kind;
        const char* text;
        TColor colour;
    };
    const Word words[] = {{0, "DOBRZE", clGreen}, {1, "ŹLE", clRed}, {2, "MINĄŁ CZAS", clBlack}};
    int size = 0;
    for (const Word& w : words) {
        bar->ShowFeedback(w.kind);
        TLabel* label = bar->FeedbackLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Caption(), AnsiString::FromUtf8(w.text));
        EXPECT_EQ(label->Font()->Color(), w.colour);
        EXPECT_TRUE(label->Visible());
        EXPECT_TRUE(label->Font()->Style() & fsBold);
        EXPECT_LT(label->Height(), 74);
        EXPECT_EQ(label->Left(), (1280 - label->Width()) / 2);
        EXPECT_EQ(label->Top(), (128 - label->Height()) / 2);
        if (size == 0) {
            size = label->Font()->Size();
        }
        EXPECT_EQ(label->Font()->Size(), size) << w.text;
        for (int i = 0; i < bar->ControlCount(); ++i) {
            if (bar->Controls(i) != label) {
                EXPECT_FALSE(bar->Controls(i)->Visible());
            }
        }
    }
    EXPECT_GT(size, 20);
    bar->ShowFeedback(3);
    EXPECT_LT(bar->FeedbackLabel()->Width(), 742) << "the longest word fits";
}

TEST_F(ControlPanelTest, FeedbackKind5LeavesTheBarBlank) {
    BuildAsTheWindowDoes();
    bar->ShowFeedback(5);
    for (int i = 0; i < bar->ControlCount(); ++i) {
        EXPECT_FALSE(bar->Controls(i)->Visible()) << i;
    }
    ASSERT_NE(bar->FeedbackLabel(), nullptr);
    EXPECT_EQ(bar->FeedbackLabel()->Caption(), " ");
    bar->RemoveFeedback();
    EXPECT_EQ(bar->FeedbackLabel(), nullptr);
}

TEST_F(ControlPanelTest, ButtonColoursFramesAndCursorsReachEveryButton) {
    BuildAsTheWindowDoes();
    bar->SetButtonColor(clWhite);
    bar->SetButtonFontColor(clRed);
    bar->SetButtonFrameWidth(3);
    bar->SetCursorAll(crNone);
    const std::map<int, TColor> captionColours = {
        {ControlPanel::kTak, clGreen}, {ControlPanel::kNie, clRed}, {ControlPanel::kGotowe, clBlue}};
    for (const auto& [slot, colour] : captionColours) {
        ControlButton* b = bar->Button(slot);
        EXPECT_EQ(b->Color(), clWhite);
        EXPECT_EQ(b->Font()->Color(), colour);
        EXPECT_EQ(b->Canvas()->Font()->Color(), colour);
        EXPECT_EQ(b->FrameWidth(), 3);
        EXPECT_EQ(b->Cursor(), crNone);
    }
    EXPECT_EQ(bar->Cursor(), crNone);
    EXPECT_EQ(bar->Clock()->Cursor(), crNone);
    EXPECT_EQ(bar->InfoValue(7)->Cursor(), crDefault) << "the information labels keep theirs";
}

TEST_F(ControlPanelTest, ClickHandlersGoToTheirSlots) {
    BuildAsTheWindowDoes();
    window.Show();
    int replays = 0;
    EXPECT_EQ(bar->SetClickHandler(ControlPanel::kReplaySymbol, [&](TComponent*) { ++replays; }), nullptr);
    kvr::uitest::Click(*bar->ReplaySymbol());
    EXPECT_EQ(replays, 1);
    int ready = 0;
    ControlButton* gotowe = bar->SetClickHandler(ControlPanel::kGotowe, [&](TComponent*) { ++ready; });
    ASSERT_EQ(gotowe, bar->Button(ControlPanel::kGotowe));
    kvr::uitest::Click(*gotowe);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(gotowe->Color(), clWhite) << "pressed yellow, released white";
    EXPECT_EQ(bar->SetClickHandler(ControlPanel::kDalej, [](TComponent*) {}), nullptr) << "no such button";
    EXPECT_EQ(bar->SetClickHandler(9, [](TComponent*) {}), nullptr);
    EXPECT_EQ(bar->SetClickHandler(-1, [](TComponent*) {}), nullptr);
}

TEST_F(ControlPanelTest, ClockFractionIsForwardedAndANewLayoutStartsAfresh) {
    BuildAsTheWindowDoes();
    bar->SetClockFraction(0.5F);
    EXPECT_EQ(bar->Clock()->Frame(), 30);
    bar->ShowFeedback(0);
    BuildAsTheWindowDoes();
    EXPECT_EQ(bar->Clock()->Frame(), 60);
    EXPECT_EQ(bar->FeedbackLabel(), nullptr);
    bar->BuildLayout(15, true, true, 50, true, true);
    EXPECT_EQ(bar->ControlCount(), 0) << "an unknown kind leaves the bar empty";
    EXPECT_EQ(bar->Clock(), nullptr);
    EXPECT_EQ(bar->InfoPanelControl(), nullptr);
    bar->ShowFeedback(0);
    bar->RestoreControls(true);
}

// The bottom rows on 1280 x 128 at 50 %, with the clock: the free width runs
// from 678 (1280 - 640 + 0.06 * 640) to the icons, to 967 with the replay
// symbol (289 wide, buttons 0.06 * 289 = 17 apart) and to 1104 without it
// (426 wide, 25 apart). The rows end there and sit on the bottom margin, 124.
TEST_F(ControlPanelTest, BottomRowsEndAtTheRightOfTheFreeWidth) {
    using S = ControlPanel;
    struct Button {
        int slot, left;
    };
    const struct {
        int kind;
        bool replay;
        int width, top, height;
        std::vector<Button> row; // left to right
    } cases[] = {
        {4, true, 135, 39, 85, {{S::kMinalCzas, 680}, {S::kDalej, 832}}}, // 0.5 * (1 - 0.06) * 289 wide
        {7, true, 81, 39, 85, {{S::kMinalCzas, 690}, {S::kDobrze, 788}, {S::kZle, 886}}},
        {8, true, 81, 39, 85, {{S::kNext, 592}, {S::kMinalCzas, 690}, {S::kDobrze, 788}, {S::kZle, 886}}},
        {8, false, 120, 39, 85, {{S::kMinalCzas, 694}, {S::kDobrze, 839}, {S::kZle, 984}}},
        {9, true, 289, 50, 74, {{S::kNext, 372}, {S::kDalej, 678}}},
        {9, false, 426, 50, 74, {{S::kDalej, 678}}},
    };
    for (const auto& c : cases) {
        bar->BuildLayout(c.kind, c.replay, true, 50, true, true);
        for (const Button& expected : c.row) {
            const ControlButton* b = bar->Button(expected.slot);
            ASSERT_NE(b, nullptr) << "kind " << c.kind << " slot " << expected.slot;
            EXPECT_EQ(b->Left(), expected.left) << "kind " << c.kind << " " << b->Name().Bytes();
            EXPECT_EQ(b->Width(), c.width) << "kind " << c.kind << " " << b->Name().Bytes();
            EXPECT_EQ(b->Top(), c.top) << "kind " << c.kind << " " << b->Name().Bytes();
            EXPECT_EQ(b->Height(), c.height) << "kind " << c.kind << " " << b->Name().Bytes();
        }
    }
}

// Every arrangement: its buttons exist, lie on the bar, clear of each other,
// of the icons and of the information panel, with captions that fit.
TEST_F(ControlPanelTest, EveryKindLaysOutItsButtonsWithoutOverlaps) {
    using S = ControlPanel;
    const std::map<int, std::vector<int>> kinds = {
        {0, {S::kTak, S::kNie, S::kGotowe}},
        {1, {S::kTak, S::kNie, S::kGotowe}},
        {2, {S::kDalej}},
        {3, {S::kDalej}},
        {4, {S::kDalej, S::kMinalCzas}},
        {5, {S::kDobrze, S::kZle, S::kMinalCzas}},
        {6, {S::kDobrze, S::kZle, S::kMinalCzas}},
        {7, {S::kDobrze, S::kZle, S::kMinalCzas}},
        {8, {S::kDobrze, S::kZle, S::kMinalCzas, S::kNext}},
        {9, {S::kDalej, S::kNext}},
        {10, {S::kTak, S::kNie, S::kGotowe}},
        {11, {S::kDobrze, S::kZle, S::kMinalCzas}},
        {12, {S::kDalej, S::kNext}},
        {13, {S::kDobrze, S::kZle, S::kMinalCzas, S::kNext}},
        {14, {S::kDalej, S::kMinalCzas}},
    };
    const auto bounds = [](const TControl* c) {
        return Rect(c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height());
    };
    const auto overlap = [](TRect a, TRect b) {
        return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
    };
    for (const auto& [kind, slots] : kinds) {
        bar->BuildLayout(kind, true, true, 50, true, true);
        std::vector<TRect> taken = {bounds(bar->Clock()), bounds(bar->ReplaySymbol()),
                                    bounds(bar->InfoPanelControl())};
        int buttons = 0;
        for (int slot = 0; slot < S::kSlotCount; ++slot) {
            buttons += bar->Button(slot) != nullptr ? 1 : 0;
        }
        EXPECT_EQ(buttons, static_cast<int>(slots.size())) << "kind " << kind;
        for (int slot : slots) {
            ControlButton* b = bar->Button(slot);
            ASSERT_NE(b, nullptr) << "kind " << kind << " slot " << slot;
            const TRect r = bounds(b);
            EXPECT_TRUE(r.Left >= 0 && r.Top >= 0 && r.Right <= 1280 && r.Bottom <= 128 && r.Width() > 20 &&
                        r.Height() > 20)
                << "kind " << kind << " " << b->Name().Bytes();
            for (const TRect& other : taken) {
                EXPECT_FALSE(overlap(r, other)) << "kind " << kind << " " << b->Name().Bytes();
            }
            taken.push_back(r);
            const TSize text = b->Canvas()->TextExtent(b->Caption());
            EXPECT_GT(b->Canvas()->Font()->Size(), 4) << "kind " << kind << " " << b->Name().Bytes();
            EXPECT_TRUE(text.cx <= r.Width() && text.cy <= r.Height())
                << "kind " << kind << " " << b->Name().Bytes();
        }
        bar->BuildLayout(kind, false, false, 30, true, true);
        EXPECT_EQ(bar->Button(S::kNext), nullptr) << "kind " << kind << ": the next button needs the replay";
    }
}

TEST_F(ControlPanelTest, Screenshots) {
    bar->SetInfoMode(2);
    BuildAsTheWindowDoes();
    bar->SetInfoText(1, "Tavelkor");
    bar->SetInfoText(2, "00:12:31");
    bar->SetInfoText(3, "00:17:29");
    bar->SetInfoText(4, "12");
    bar->SetInfoText(5, "25");
    bar->SetInfoText(6, "4");
    bar->SetButtonColor(clWhite);
    bar->SetButtonFontColor(clRed);
    bar->SetButtonFrameWidth(3);
    bar->SetClockFraction(0.7F);
    window.Show();
    kvr::uitest::Flush();
    const auto shots = kvrtest::ScreenshotDir();
    EXPECT_TRUE(kvr::GrabToPng(*bar, shots / "controlbar-kind10.png"));
    bar->ShowFeedback(2);
    kvr::uitest::Flush();
    EXPECT_TRUE(kvr::GrabToPng(*bar, shots / "controlbar-kind10-feedback.png"));
}

} // namespace
