#pragma once

#include "content/ResDatFile.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"

#include <array>
#include <filesystem>
#include <vector>

class CClock;
class ControlButton;

// The control bar across the bottom of the exercise window: up to four large
// answer buttons in one of fifteen arrangements, the replay symbol (a
// loudspeaker picture), the clock picture, the information panel at the left
// end and, in place of all of these, one large feedback word. It opens its
// own copy of the resource container for its pictures. It raises no events
// of its own: the window attaches its handlers and drives it by the
// operations below.
//
// A control hidden by the bar carries the mark 1 in its Tag; the mark 0 lets
// RestoreControls show it again.
class ControlPanel : public TPanel {
public:
    // Slots of SetClickHandler.
    enum Slot { kDobrze, kZle, kMinalCzas, kReplaySymbol, kDalej, kTak, kNie, kGotowe, kNext, kSlotCount };
    // Information modes.
    enum InfoMode { kInfoNone = 0, kInfoLevelOnly = 1, kInfoAll = 2 };
    static constexpr int kInfoRows = 7;

    // The caller sets the parent, size and position.
    ControlPanel(TComponent* owner, const std::filesystem::path& containerPath);
    ~ControlPanel() override;

    // Rebuilds the bar as arrangement `kind` (0..14); any other kind leaves
    // it empty. `percent` is the share of the width for the right-hand part
    // (at least 10).
    void BuildLayout(int kind, bool withReplaySymbol, bool withClock, int percent, bool boldFeedback,
                     bool boldCaptions);
    // -1 counts as 1; 0 builds no information panel. Takes effect at the next layout.
    void SetInfoMode(int mode);
    void SetButtonVisible(const AnsiString& name, bool visible);
    // Hides the contents and shows feedback word `kind`: 0 "DOBRZE", 1 "ŹLE",
    // 2 "MINĄŁ CZAS", 3 "PROSZĘ POPRAWIĆ", 4 "PRAWIDŁOWE WYKONANIE", 5 none.
    void ShowFeedback(int kind);
    void RemoveFeedback();
    // Back to the contents: everything (marks cleared) with showAll, else
    // what carries no mark.
    void RestoreControls(bool showAll);
    void HideReplaySymbol();
    void ShowReplaySymbol();
    void SetButtonColor(TColor color);
    // Each button of a known Name gets its own fixed caption colour; others get `color`.
    void SetButtonFontColor(TColor color);
    void SetButtonFrameWidth(int width);
    void SetClockFraction(float fraction);
    void SetCursorAll(TCursor cursor);
    // Row 1..6: the row's value; row 7: the large level number.
    void SetInfoText(int row, const AnsiString& text);
    // Attaches the click handler to the control of the slot; returns the
    // button (null for the replay symbol, an empty slot or another number).
    ControlButton* SetClickHandler(int slot, TNotifyEvent handler);

    // Equal caption sizes for the buttons given (any may be null): the canvas
    // fonts grow together until one caption (with a dot) reaches a limit.
    void FitButtonFonts(ControlButton* b1, ControlButton* b2, ControlButton* b3, ControlButton* b4,
                        int widthLimit, int heightLimit);
    // Destroys every child and empties every slot.
    void Clear();

    ControlButton* Button(int slot) const;
    TImage* ReplaySymbol() const { return replaySymbol_; }
    CClock* Clock() const { return clock_; }
    TLabel* FeedbackLabel() const { return feedbackLabel_; }
    TPanel* InfoPanelControl() const { return infoPanel_; }
    // Caption label of row 1..6 (null otherwise or when absent).
    TLabel* InfoCaption(int row) const;
    // Value label of row 1..7 (7: the level number; null when absent).
    TLabel* InfoValue(int row) const;
    int InfoModeValue() const { return infoMode_; }
    int SidePercent() const { return sidePercent_; }
    RESDATFILE& Resources() { return resources_; }

private:
    struct Frame;

    Frame MakeFrame() const;
    void BuildKind(int kind, bool withReplaySymbol, bool withClock);
    ControlButton* MakeButton(int slot, bool withMouseHandlers, const AnsiString& caption = {});
    void MakeClock(int side, int left, int top);
    void MakeReplaySymbol(int side, int left, int top);
    // The icons at the right end, clock rightmost; returns the left end of
    // the space the buttons may use.
    int PlaceIconRow(const Frame& frame, bool withReplaySymbol, bool withClock);
    // The icons at the top of the right-hand part, over the two columns of
    // buttons or, with one column, side by side at its right end; returns the
    // top of the space left below them.
    int PlaceIconsAbove(const Frame& frame, bool withReplaySymbol, bool withClock, bool overColumns);
    void BuildTwoOverOne(const Frame& frame, int left, int right, int top, const std::array<int, 3>& slots);
    void BuildOneBelow(const Frame& frame, int top, int slot);
    void BuildBottomRow(const Frame& frame, int left, int right, const std::vector<int>& slots, int width,
                        double heightShare);
    void BuildTrio(const Frame& frame, int mainSlot, int upperSlot, int lowerSlot, bool withNext);
    void BuildCentredPair(const Frame& frame, int mainSlot, int neighbourSlot, const AnsiString& caption);
    // Sizes for the arrangements the window never uses: the captions fit the
    // smallest of the buttons given.
    void FitToSmallest(const std::vector<int>& slots);
    void BuildInfoPanel();
    int InfoRowFontSize() const;
    void BuildInfoRow(int row, const AnsiString& caption, int fontSize);
    void ApplyInfoMode();
    ControlButton* Present(int slot) const { return buttons_.at(static_cast<std::size_t>(slot)); }

    bool boldFeedback_ = false;
    bool boldCaptions_ = false;
    float marginFactor_ = 0.06F;
    RESDATFILE resources_;
    std::array<ControlButton*, kSlotCount> buttons_{};
    TImage* replaySymbol_ = nullptr;
    CClock* clock_ = nullptr;
    TLabel* feedbackLabel_ = nullptr;
    int sidePercent_ = 10;
    bool infoShown_ = true;
    TPanel* infoPanel_ = nullptr;
    std::array<TLabel*, kInfoRows> infoCaptions_{}; // rows 1..6; the 7th stays empty
    std::array<TLabel*, kInfoRows> infoValues_{};   // rows 1..6 and the level number
    int infoMode_ = kInfoLevelOnly;
};
