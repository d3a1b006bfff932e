#include "controlbar/ControlPanel.h"

#include "content/media/ResDatFileMedia.h"
#include "controlbar/CClock.h"
#include "controlbar/ControlButton.h"

#include <algorithm>

namespace {

constexpr TColor kBarColor = RGB(133, 170, 211);
constexpr TColor kInfoPanelColor = RGB(131, 168, 209);

struct ButtonKind {
    const char* name;
    const char* captionUtf8;
    TColor captionColor;
};

// By slot of SetClickHandler; the replay symbol's slot has no button.
constexpr std::array<ButtonKind, ControlPanel::kSlotCount> kButtonKinds = {{
    {"PDobrze", "DOBRZE", clGreen},
    {"PZle", "ŹLE", clRed},
    {"PMinalCzas", "MINĄŁ CZAS", clBlue},
    {"", "", clBlack},
    {"PDalej", "DALEJ", clBlue},
    {"PTak", "TAK", clGreen},
    {"PNie", "NIE", clRed},
    {"PGotowe", "GOTOWE", clBlue},
    {"PNext", "NASTĘPNE ZDANIE", clBlue},
}};

struct InfoRow {
    const char* captionName;
    const char* valueName;
    int valueLeft;
    TColor valueColor;
};

constexpr std::array<InfoRow, ControlPanel::kInfoRows - 1> kInfoRowKinds = {{
    {"LabelNazwa", "LabelModuleName", 60, clBlue},
    {"LabelCzasMiniony", "LabelTimeExpired", 100, clBlue},
    {"LabelCzasPozostaly", "LabelTimeLeft", 100, clBlue},
    {"LabelPoziomTrudn", "LabelLevel", 136, clBlue},
    {"LabelPoprawne", "LabelCorrect", 136, clGreen},
    {"LabelBledne", "LabelFailed", 136, clRed},
}};

int Trunc(long double value) {
    return static_cast<int>(value);
}

void SetArial(TFont* font, int size, bool bold) {
    font->SetName("Arial");
    font->SetSize(size);
    font->SetStyle(bold ? TFontStyles{fsBold} : TFontStyles{0});
}

template <typename Visit> void ForEachButton(const TWinControl& bar, Visit visit) {
    for (int i = 0; i < bar.ControlCount(); ++i) {
        if (auto* button = dynamic_cast<ControlButton*>(bar.Controls(i))) {
            visit(*button);
        }
    }
}

} // namespace

// Measures of the bar for one layout: W, H, the right-hand part a and the
// margin factor m (as the extended value of the single-precision factor), the
// band the icons stand in and the right end of the icons.
struct ControlPanel::Frame {
    int width = 0;
    int height = 0;
    int side = 0;
    long double m = 0;
    int top = 0;
    int bottom = 0;
    int right = 0;
    long double MarginOfSide() const { return m * side; }
    long double MarginOfHeight() const { return m * height; }
};

ControlPanel::ControlPanel(TComponent* owner, const std::filesystem::path& containerPath)
    : TPanel(owner), resources_(containerPath) {
    SetColor(kBarColor);
    SetBevelWidth(1);
    SetBevelInner(bvRaised);
    SetBevelOuter(bvSpace);
    Clear();
}

ControlPanel::~ControlPanel() {
    Clear();
}

ControlPanel::Frame ControlPanel::MakeFrame() const {
    Frame frame;
    frame.width = Width();
    frame.height = Height();
    frame.side = frame.width * sidePercent_ / 100;
    frame.m = static_cast<long double>(marginFactor_);
    frame.right = Trunc(frame.width - frame.MarginOfSide());
    frame.top = Trunc(frame.MarginOfHeight());
    frame.bottom = Trunc(frame.height - 0.5L * frame.MarginOfHeight());
    return frame;
}

void ControlPanel::BuildLayout(int kind, bool withReplaySymbol, bool withClock, int percent,
                               bool boldFeedback, bool boldCaptions) {
    Clear();
    sidePercent_ = std::max(percent, 10);
    boldFeedback_ = boldFeedback;
    boldCaptions_ = boldCaptions;
    if (kind < 0 || kind > 14) {
        return;
    }
    BuildKind(kind, withReplaySymbol, withClock);
    if (infoShown_) {
        BuildInfoPanel();
    }
}

// Kind 10 is laid out to the pixel. The other kinds take the same margins
// (top trunc(m*H), bottom trunc(H - 0.5*m*H), icon gap 0.5*m*a) and the same
// free width, from trunc(W - a + m*a) to the left end of the icons:
// - 0 and 5: two buttons above one, trunc(m*a) apart across, trunc(m*H) down;
// - 1 and 6: the icons above, their side the smaller of half the usable height
//   and one column's width, so each stands over its column;
// - 3: the icons side by side at the right end;
// - 4: two buttons of 0.5*(1 - m) of the free width, trunc(m * free width) apart;
// - 7, 8, 9: the bottom rows aligned to the right end of the free width, so
//   the "next" button lies to the left;
// - 12 to 14: with the row of icons too.
// Where a kind gives no width limit for its captions, they are fitted to 90 %
// of the narrowest button's width and 80 % of the lowest one's height.
void ControlPanel::BuildKind(int kind, bool withReplaySymbol, bool withClock) {
    const Frame f = MakeFrame();
    const int leftOfPart = Trunc(f.width - f.side + f.MarginOfSide());
    const auto iconRow = [&] { return PlaceIconRow(f, withReplaySymbol, withClock); };
    const auto iconsAbove = [&](bool overColumns) {
        return PlaceIconsAbove(f, withReplaySymbol, withClock, overColumns);
    };
    const auto rowWidth = [&](int right, double share) {
        return Trunc(share * (1 - f.m) * (right - leftOfPart));
    };
    switch (kind) {
    case 0:
        BuildTwoOverOne(f, leftOfPart, iconRow(), f.top, {kTak, kNie, kGotowe});
        break;
    case 1:
        BuildTwoOverOne(f, leftOfPart, f.right, iconsAbove(true), {kTak, kNie, kGotowe});
        break;
    case 2:
        iconRow();
        BuildCentredPair(f, kDalej, -1, {});
        break;
    case 3:
        BuildOneBelow(f, iconsAbove(false), kDalej);
        break;
    case 4: {
        const int right = iconRow();
        BuildBottomRow(f, leftOfPart, right, {kMinalCzas, kDalej}, rowWidth(right, 0.5), 0.8);
        break;
    }
    case 5:
        BuildTwoOverOne(f, leftOfPart, iconRow(), f.top, {kDobrze, kZle, kMinalCzas});
        break;
    case 6:
        BuildTwoOverOne(f, leftOfPart, f.right, iconsAbove(true), {kDobrze, kZle, kMinalCzas});
        break;
    case 7:
    case 8: {
        const int right = iconRow();
        const bool withNext = kind == 8 && withReplaySymbol;
        std::vector<int> slots{kMinalCzas, kDobrze, kZle};
        if (withNext) {
            slots.insert(slots.begin(), kNext);
        }
        BuildBottomRow(f, leftOfPart, right, slots, rowWidth(right, 0.3), 0.8);
        break;
    }
    case 9: {
        const int right = iconRow();
        std::vector<int> slots{kDalej};
        if (withReplaySymbol) {
            slots.insert(slots.begin(), kNext);
        }
        BuildBottomRow(f, leftOfPart, right, slots, right - leftOfPart, 0.7);
        break;
    }
    case 10:
        iconRow();
        BuildTrio(f, kGotowe, kTak, kNie, false);
        break;
    case 11:
    case 13:
        iconRow();
        BuildTrio(f, kMinalCzas, kDobrze, kZle, kind == 13 && withReplaySymbol);
        break;
    case 12:
        iconRow();
        BuildCentredPair(f, kDalej, withReplaySymbol ? kNext : -1, "NASTĘPNE"_a);
        break;
    default: // 14
        iconRow();
        BuildCentredPair(f, kDalej, kMinalCzas, {});
        break;
    }
}

ControlButton* ControlPanel::MakeButton(int slot, bool withMouseHandlers, const AnsiString& caption) {
    const ButtonKind& kind = kButtonKinds.at(static_cast<std::size_t>(slot));
    auto* button = new ControlButton(this);
    button->SetParent(this);
    button->SetName(kind.name);
    button->SetCaption(caption.IsEmpty() ? AnsiString::FromUtf8(kind.captionUtf8) : caption);
    button->Font()->SetName("Arial");
    button->Canvas()->Font()->SetName("Arial");
    button->SetColor(clLime);
    if (withMouseHandlers) {
        button->OnMouseDown = [button](TComponent*, TMouseButton, TShiftState, int, int) {
            button->SetColor(clYellow);
        };
        button->OnMouseUp = [button](TComponent*, TMouseButton, TShiftState, int, int) {
            button->SetColor(clWhite);
        };
    }
    buttons_.at(static_cast<std::size_t>(slot)) = button;
    return button;
}

void ControlPanel::MakeClock(int side, int left, int top) {
    clock_ = new CClock(this, resources_);
    clock_->SetSize(side);
    clock_->SetLeft(left);
    clock_->SetTop(top);
}

void ControlPanel::MakeReplaySymbol(int side, int left, int top) {
    replaySymbol_ = new TImage(this);
    replaySymbol_->SetStretch(true);
    replaySymbol_->SetParent(this);
    replaySymbol_->SetBounds(left, top, side, side);
    LoadBitmapPictureByName(resources_, "std\\_głośnik.bmp"_a, replaySymbol_);
}

int ControlPanel::PlaceIconRow(const Frame& f, bool withReplaySymbol, bool withClock) {
    int x = f.right;
    const int n = 1 + (withReplaySymbol ? 1 : 0) + (withClock ? 1 : 0);
    if (n == 1) {
        return x;
    }
    const long double room = (x - (f.width - f.side) - 2 * f.MarginOfSide()) / n;
    const int s = Trunc(std::min(static_cast<long double>(f.bottom - f.top), room));
    if (withClock) {
        MakeClock(s, x - s, f.top);
        x = Trunc(x - 0.5L * f.MarginOfSide() - s);
    }
    if (withReplaySymbol) {
        MakeReplaySymbol(s, x - s, f.top);
        x = Trunc(x - 0.5L * f.MarginOfSide() - s);
    }
    return x;
}

int ControlPanel::PlaceIconsAbove(const Frame& f, bool withReplaySymbol, bool withClock, bool overColumns) {
    if (!withReplaySymbol && !withClock) {
        return f.top;
    }
    const int left = Trunc(f.width - f.side + f.MarginOfSide());
    const int gap = Trunc(f.MarginOfSide());
    const int column = (f.right - left - gap) / 2;
    const int usable = std::min(f.bottom - f.top, f.right - left);
    const int s = std::max(0, std::min(usable / 2, column));
    if (overColumns) {
        const int inset = (column - s) / 2;
        if (withReplaySymbol) {
            MakeReplaySymbol(s, left + inset, f.top);
        }
        if (withClock) {
            MakeClock(s, f.right - column + inset, f.top);
        }
    } else {
        if (withClock) {
            MakeClock(s, f.right - s, f.top);
        }
        if (withReplaySymbol) {
            MakeReplaySymbol(s, f.right - s - (withClock ? s + gap : 0), f.top);
        }
    }
    return f.top + s + Trunc(f.MarginOfHeight());
}

void ControlPanel::BuildTwoOverOne(const Frame& f, int left, int right, int top,
                                   const std::array<int, 3>& slots) {
    const int gapX = Trunc(f.MarginOfSide());
    const int gapY = Trunc(f.MarginOfHeight());
    const int width = std::max(0, right - left);
    const int half = std::max(0, (width - gapX) / 2);
    const int rowHeight = std::max(0, (f.bottom - top - gapY) / 2);
    MakeButton(slots[0], false)->SetBounds(left, top, half, rowHeight);
    MakeButton(slots[1], false)->SetBounds(left + width - half, top, half, rowHeight);
    MakeButton(slots[2], false)->SetBounds(left, top + rowHeight + gapY, width, rowHeight);
    FitToSmallest({slots[0], slots[1], slots[2]});
}

void ControlPanel::BuildOneBelow(const Frame& f, int top, int slot) {
    const int left = Trunc(f.width - f.side + f.MarginOfSide());
    MakeButton(slot, false)->SetBounds(left, top, std::max(0, f.right - left), std::max(0, f.bottom - top));
    FitToSmallest({slot});
}

void ControlPanel::BuildBottomRow(const Frame& f, int left, int right, const std::vector<int>& slots,
                                  int width, double heightShare) {
    const int gap = Trunc(f.m * (right - left));
    const int height = std::max(0, Trunc(heightShare * (f.bottom - f.top) - f.MarginOfHeight()));
    const int top = f.bottom - height;
    // The row is aligned to the right end of the free width, so that a button
    // added in front of it lies to the left of the others.
    const auto count = static_cast<int>(slots.size());
    int x = right - count * width - (count - 1) * gap;
    for (const int slot : slots) {
        MakeButton(slot, false)->SetBounds(x, top, std::max(0, width), height);
        x += width + gap;
    }
    FitToSmallest(slots);
}

void ControlPanel::BuildTrio(const Frame& f, int mainSlot, int upperSlot, int lowerSlot, bool withNext) {
    const int W = f.width;
    const int H = f.height;
    ControlButton* main = MakeButton(mainSlot, true);
    main->SetBounds(W / 2 - (W / 7) / 2, H / 16, W / 7, main->Height());
    ControlButton* upper = MakeButton(upperSlot, true);
    upper->SetBounds(Trunc(0.01L * W + main->Left() + main->Width()), H / 16, W / 8, upper->Height());
    ControlButton* lower = MakeButton(lowerSlot, true);
    lower->SetBounds(upper->Left(), lower->Top(), upper->Width(), lower->Height());
    ControlButton* next = withNext ? MakeButton(kNext, true, "NASTĘPNE"_a) : nullptr;

    const int h = Trunc(0.42L * H);
    FitButtonFonts(upper, lower, main, next, W / 8, h);
    upper->SetBounds(upper->Left(), H / 16, upper->Width(), h);
    lower->SetBounds(lower->Left(), H / 8 + h, lower->Width(), h);
    main->SetBounds(main->Left(), H / 16, main->Width(), lower->Top() + h - H / 16);
    if (next != nullptr) {
        next->SetBounds(Trunc(main->Left() - 0.01L * W - main->Width()), main->Top(), main->Width(),
                        main->Height());
    }
}

void ControlPanel::BuildCentredPair(const Frame& f, int mainSlot, int neighbourSlot,
                                    const AnsiString& caption) {
    const int W = f.width;
    const int H = f.height;
    ControlButton* main = MakeButton(mainSlot, true);
    main->SetBounds(W / 2 - (W / 7) / 2, H / 16, W / 7, H - 2 * (H / 16));
    ControlButton* neighbour = nullptr;
    if (neighbourSlot >= 0) {
        neighbour = MakeButton(neighbourSlot, true, caption);
        neighbour->SetBounds(Trunc(main->Left() - 0.01L * W - main->Width()), main->Top(), main->Width(),
                             main->Height());
    }
    FitButtonFonts(main, neighbour, nullptr, nullptr, W / 8, Trunc(0.42L * H));
}

void ControlPanel::FitToSmallest(const std::vector<int>& slots) {
    std::array<ControlButton*, 4> fitted{};
    int width = Width();
    int height = Height();
    for (std::size_t i = 0; i < slots.size() && i < fitted.size(); ++i) {
        fitted[i] = Present(slots[i]);
        width = std::min(width, fitted[i]->Width());
        height = std::min(height, fitted[i]->Height());
    }
    FitButtonFonts(fitted[0], fitted[1], fitted[2], fitted[3], width * 9 / 10, height * 4 / 5);
}

void ControlPanel::FitButtonFonts(ControlButton* b1, ControlButton* b2, ControlButton* b3, ControlButton* b4,
                                  int widthLimit, int heightLimit) {
    std::vector<ControlButton*> buttons;
    for (ControlButton* button : {b1, b2, b3, b4}) {
        if (button != nullptr) {
            buttons.push_back(button);
        }
    }
    const TFontStyles style = boldCaptions_ ? TFontStyles{fsBold} : TFontStyles{0};
    for (ControlButton* button : buttons) {
        for (TFont* font : {button->Canvas()->Font(), button->Font()}) {
            font->SetSize(1);
            font->SetStyle(style);
        }
    }
    // A pass over no button would never reach a limit.
    bool reached = buttons.empty();
    while (!reached) {
        for (ControlButton* button : buttons) {
            TFont* font = button->Canvas()->Font();
            const TSize size = button->Canvas()->TextExtent(button->Caption() + ".");
            if (size.cx < widthLimit && size.cy < heightLimit) {
                font->SetSize(font->Size() + 1);
            } else {
                reached = true;
            }
        }
    }
}

void ControlPanel::SetInfoMode(int mode) {
    infoMode_ = mode == -1 ? kInfoLevelOnly : mode;
    infoShown_ = infoMode_ != kInfoNone;
}

void ControlPanel::BuildInfoPanel() {
    const int W = Width();
    infoPanel_ = new TPanel(this);
    infoPanel_->SetName("PanelInfo");
    infoPanel_->SetParent(this);
    infoPanel_->SetCaption("");
    infoPanel_->Font()->SetName("Arial");
    infoPanel_->SetColor(kInfoPanelColor);
    infoPanel_->SetBounds(8, 8, W / 8, Height() - 16);
    infoPanel_->SetBevelInner(bvLowered);
    infoPanel_->SetBevelOuter(bvNone);
    infoPanel_->SetBevelWidth(1);
    infoPanel_->Show();
    infoPanel_->BringToFront();
    if (W <= 800) {
        infoPanel_->SetWidth(W / 5);
    } else if (W <= 1024) {
        infoPanel_->SetWidth(W / 6);
    } else if (W <= 1280) {
        infoPanel_->SetWidth(W / 7);
    }

    const std::array<AnsiString, kInfoRows> captions = {
        "Moduł:"_a,         "Czas pracy:"_a,  "Czas do końca:"_a, "Poziom trudności:"_a,
        "Odp. poprawne:"_a, "Odp. błędne:"_a, AnsiString(),
    };
    const int fontSize = InfoRowFontSize();
    for (int row = 1; row <= kInfoRows; ++row) {
        BuildInfoRow(row, captions.at(static_cast<std::size_t>(row - 1)), fontSize);
    }
    ApplyInfoMode();
}

namespace {

// The rows' base font and their tops follow the height of the window the
// bar lies on.
struct InfoRowBase {
    int size;
    bool bold;
};

InfoRowBase RowBase(int parentHeight) {
    return parentHeight <= 768 ? InfoRowBase{parentHeight <= 600 ? 7 : 8, false} : InfoRowBase{8, true};
}

int RowTop(int parentHeight, int clientHeight, int infoHeight, int row) {
    if (parentHeight <= 600) {
        return clientHeight / 64 + (infoHeight / 7 + 1) * (row - 1);
    }
    if (parentHeight <= 768) {
        return clientHeight / 32 + (infoHeight / 7 + 1) * (row - 1);
    }
    return clientHeight / 16 + ((row - 1) * infoHeight) / 7;
}

int ParentHeight(const TControl& bar) {
    return bar.Parent() != nullptr ? bar.Parent()->Height() : 0;
}

} // namespace

int ControlPanel::InfoRowFontSize() const {
    const InfoRowBase base = RowBase(ParentHeight(*this));
    TLabel probe(nullptr);
    probe.SetName("LabelTestCzcionki");
    probe.SetParent(infoPanel_);
    SetArial(probe.Font(), base.size, base.bold);
    probe.SetCaption("Kelvorium - panel kontrolny");
    int size = base.size;
    while (infoPanel_->Height() / 6 < probe.Height() && size > 0) {
        --size;
        probe.Font()->SetSize(size);
    }
    return size;
}

void ControlPanel::BuildInfoRow(int row, const AnsiString& caption, int fontSize) {
    const int parentHeight = ParentHeight(*this);
    const bool bold = RowBase(parentHeight).bold;
    const int infoHeight = infoPanel_->Height();
    const int top = RowTop(parentHeight, ClientHeight(), infoHeight, row);
    const auto index = static_cast<std::size_t>(row - 1);
    if (row == kInfoRows) {
        auto* level = new TLabel(infoPanel_);
        level->SetName("LabelLevelNumber");
        level->SetParent(infoPanel_);
        SetArial(level->Font(), 4 * fontSize, true);
        level->SetAutoSize(false);
        level->SetWidth(infoPanel_->Width() - 8);
        level->SetAlignment(taCenter);
        level->SetLeft(4);
        level->SetTop(infoHeight / 2 - level->Height() / 2);
        level->Font()->SetColor(clBlue);
        infoValues_.at(index) = level;
        return;
    }
    const InfoRow& kind = kInfoRowKinds.at(index);
    auto* label = new TLabel(infoPanel_);
    label->SetName(kind.captionName);
    label->SetParent(infoPanel_);
    SetArial(label->Font(), fontSize, bold);
    label->SetCaption(caption);
    label->SetLeft(8);
    label->SetTop(top);
    infoCaptions_.at(index) = label;

    auto* value = new TLabel(infoPanel_);
    value->SetName(kind.valueName);
    value->SetParent(infoPanel_);
    SetArial(value->Font(), fontSize, bold);
    value->SetAutoSize(false);
    value->SetBounds(kind.valueLeft, top, infoPanel_->Width() - kind.valueLeft - 2, value->Height());
    value->Font()->SetColor(kind.valueColor);
    infoValues_.at(index) = value;
}

void ControlPanel::ApplyInfoMode() {
    const auto exists = [](const TLabel* label) { return label != nullptr; };
    const bool complete = std::all_of(infoCaptions_.begin(), infoCaptions_.end() - 1, exists) &&
                          std::all_of(infoValues_.begin(), infoValues_.end(), exists);
    if (!complete || (infoMode_ != kInfoNone && infoMode_ != kInfoLevelOnly && infoMode_ != kInfoAll)) {
        return;
    }
    const bool rows = infoMode_ == kInfoAll;
    for (int row = 0; row < kInfoRows - 1; ++row) {
        infoCaptions_.at(static_cast<std::size_t>(row))->SetVisible(rows);
        infoValues_.at(static_cast<std::size_t>(row))->SetVisible(rows);
    }
    infoValues_.back()->SetVisible(infoMode_ == kInfoLevelOnly);
}

void ControlPanel::SetButtonVisible(const AnsiString& name, bool visible) {
    ForEachButton(*this, [&](ControlButton& button) {
        if (button.Name() == name) {
            button.SetVisible(visible);
            button.Tag = visible ? 0 : 1;
        }
    });
}

void ControlPanel::ShowFeedback(int kind) {
    RemoveFeedback();
    for (int i = 0; i < ControlCount(); ++i) {
        Controls(i)->Hide();
    }
    feedbackLabel_ = new TLabel(this);
    feedbackLabel_->Hide();
    feedbackLabel_->SetParent(this);
    SetArial(feedbackLabel_->Font(), 1, boldFeedback_);
    feedbackLabel_->SetCaption("PROSZĘ POPRAWIĆ"_a);

    // Every word gets the size found for the longest one.
    const long double m = marginFactor_;
    const int widthLimit = Trunc(Width() - 7 * m * Width());
    const int heightLimit = Trunc(Height() - 7 * m * Height());
    TFont* font = feedbackLabel_->Font();
    while (feedbackLabel_->Width() < widthLimit && feedbackLabel_->Height() < heightLimit) {
        font->SetSize(font->Size() + 1);
    }
    font->SetSize(font->Size() - 1);

    feedbackLabel_->Show();
    switch (kind) {
    case 0:
        feedbackLabel_->SetCaption("DOBRZE");
        font->SetColor(clGreen);
        break;
    case 1:
        feedbackLabel_->SetCaption("ŹLE"_a);
        font->SetColor(clRed);
        break;
    case 2:
        feedbackLabel_->SetCaption("MINĄŁ CZAS"_a);
        font->SetColor(clBlack);
        break;
    case 3:
        font->SetColor(clBlack);
        break;
    case 4:
        feedbackLabel_->SetCaption("PRAWIDŁOWE WYKONANIE"_a);
        font->SetColor(clBlack);
        break;
    case 5:
        feedbackLabel_->SetCaption(" ");
        feedbackLabel_->Hide();
        break;
    default:
        break;
    }
    feedbackLabel_->SetTop((Height() - feedbackLabel_->Height()) / 2);
    feedbackLabel_->SetLeft((Width() - feedbackLabel_->Width()) / 2);
}

void ControlPanel::RemoveFeedback() {
    if (feedbackLabel_ != nullptr) {
        feedbackLabel_->Hide();
        delete feedbackLabel_;
        feedbackLabel_ = nullptr;
    }
}

void ControlPanel::RestoreControls(bool showAll) {
    RemoveFeedback();
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* control = Controls(i);
        if (showAll) {
            control->Show();
            control->Tag = 0;
        } else if (control->Tag == 0) {
            control->Show();
        }
    }
}

void ControlPanel::HideReplaySymbol() {
    if (replaySymbol_ != nullptr) {
        replaySymbol_->Hide();
        replaySymbol_->Tag = 1;
    }
}

void ControlPanel::ShowReplaySymbol() {
    if (replaySymbol_ != nullptr) {
        replaySymbol_->Show();
        replaySymbol_->Tag = 0;
    }
}

void ControlPanel::SetButtonColor(TColor color) {
    ForEachButton(*this, [&](ControlButton& button) { button.SetColor(color); });
    Repaint();
}

void ControlPanel::SetButtonFontColor(TColor color) {
    ForEachButton(*this, [&](ControlButton& button) {
        TColor own = color;
        for (const ButtonKind& kind : kButtonKinds) {
            if (*kind.name != '\0' && button.Name() == kind.name) {
                own = kind.captionColor;
            }
        }
        button.Font()->SetColor(own);
        button.Canvas()->Font()->SetColor(own);
        button.Invalidate();
    });
    Repaint();
}

void ControlPanel::SetButtonFrameWidth(int width) {
    ForEachButton(*this, [&](ControlButton& button) { button.SetFrameWidth(width); });
    Repaint();
}

void ControlPanel::SetClockFraction(float fraction) {
    if (clock_ != nullptr) {
        clock_->SetFraction(fraction);
    }
}

void ControlPanel::SetCursorAll(TCursor cursor) {
    SetCursor(cursor);
    for (int i = 0; i < ControlCount(); ++i) {
        Controls(i)->SetCursor(cursor);
    }
}

void ControlPanel::SetInfoText(int row, const AnsiString& text) {
    if (TLabel* label = InfoValue(row)) {
        label->SetCaption(text);
    }
}

ControlButton* ControlPanel::SetClickHandler(int slot, TNotifyEvent handler) {
    if (slot == kReplaySymbol) {
        if (replaySymbol_ != nullptr) {
            replaySymbol_->OnClick = std::move(handler);
        }
        return nullptr;
    }
    ControlButton* button = Button(slot);
    if (button != nullptr) {
        button->OnClick = std::move(handler);
    }
    return button;
}

void ControlPanel::Clear() {
    while (ControlCount() > 0) {
        delete Controls(ControlCount() - 1);
    }
    buttons_.fill(nullptr);
    replaySymbol_ = nullptr;
    clock_ = nullptr;
    feedbackLabel_ = nullptr;
    infoPanel_ = nullptr;
    infoCaptions_.fill(nullptr);
    infoValues_.fill(nullptr);
}

ControlButton* ControlPanel::Button(int slot) const {
    return slot >= 0 && slot < kSlotCount && slot != kReplaySymbol ? Present(slot) : nullptr;
}

TLabel* ControlPanel::InfoCaption(int row) const {
    return row >= 1 && row < kInfoRows ? infoCaptions_.at(static_cast<std::size_t>(row - 1)) : nullptr;
}

TLabel* ControlPanel::InfoValue(int row) const {
    return row >= 1 && row <= kInfoRows ? infoValues_.at(static_cast<std::size_t>(row - 1)) : nullptr;
}
