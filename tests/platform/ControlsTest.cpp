#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/NativeWidget.h"
#include "platform/StdCtrls.h"
#include "platform/UiTesting.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <cctype>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// A form shown offscreen for one test, destroyed with everything it owns.
class Window : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 200, 120);
        form->SetColor(clWhite);
        form->Show();
    }
    template <class T> T* Make(TWinControl* parent, int left, int top, int width, int height) {
        auto* control = new T(form.get());
        control->SetParent(parent);
        control->SetBounds(left, top, width, height);
        return control;
    }
    TColor PixelAt(const TControl& control, int x, int y) { return kvr::Grab(control)->Pixel(x, y); }

    std::unique_ptr<TForm> form;
};

class LoggingLabel : public TLabel {
public:
    LoggingLabel(TComponent* owner, std::vector<std::string>& log) : TLabel(owner), log_(log) {}
    ~LoggingLabel() override { log_.push_back("label gone"); }

private:
    std::vector<std::string>& log_;
};

std::vector<TControl*> ChildrenOf(const TWinControl& parent) {
    std::vector<TControl*> children;
    for (int i = 0; i < parent.ControlCount(); ++i) {
        children.push_back(parent.Controls(i));
    }
    return children;
}

} // namespace

using Controls = Window;

TEST_F(Controls, GraphicControlsStayBeneathWindowedOnesAndMoveWithinTheirClass) {
    auto* panel = Make<TPanel>(form.get(), 0, 0, 40, 40);
    panel->SetColor(clGreen);
    panel->SetBevelOuter(bvNone);
    auto* back = Make<TShape>(form.get(), 20, 20, 40, 40);
    back->Brush()->SetColor(clRed);
    back->Pen()->SetStyle(psClear);
    auto* front = Make<TShape>(form.get(), 30, 30, 40, 40);
    front->Brush()->SetColor(clBlue);
    front->Pen()->SetStyle(psClear);
    EXPECT_EQ(ChildrenOf(*form), (std::vector<TControl*>{back, front, panel}));

    back->BringToFront();
    EXPECT_EQ(ChildrenOf(*form), (std::vector<TControl*>{front, back, panel}));
    EXPECT_EQ(PixelAt(*form, 35, 35), clGreen) << "a shape brought to the front stays under the panel";
    EXPECT_EQ(PixelAt(*form, 45, 45), clRed) << "but comes before the other shape";

    back->SendToBack();
    panel->SendToBack();
    EXPECT_EQ(ChildrenOf(*form), (std::vector<TControl*>{back, front, panel}));
    EXPECT_EQ(PixelAt(*form, 45, 45), clBlue);
    EXPECT_EQ(PixelAt(*form, 35, 35), clGreen);
}

TEST_F(Controls, TheOwnerAndTheParentBothEndAControlAndEachLetsGoOfIt) {
    std::vector<std::string> log;
    auto* host = Make<TPanel>(form.get(), 0, 0, 100, 100);
    TComponent owner(nullptr);
    auto* label = new LoggingLabel(&owner, log);
    label->SetParent(host);
    ASSERT_EQ(host->ControlCount(), 1);
    delete host; // the parent takes its controls along, and the owner forgets them
    EXPECT_EQ(log, std::vector<std::string>{"label gone"});
    EXPECT_EQ(owner.ComponentCount(), 0);

    auto* other = Make<TPanel>(form.get(), 0, 0, 100, 100);
    auto* owned = new LoggingLabel(&owner, log);
    owned->SetParent(other);
    delete owned; // going on its own it leaves its parent's list
    EXPECT_EQ(other->ControlCount(), 0);
}

TEST_F(Controls, SettingCheckedFromCodeClicksOnlyWhenTheStateChanges) {
    auto* box = Make<TCheckBox>(form.get(), 5, 5, 100, 17);
    std::vector<bool> clicks;
    box->OnClick = [&](TComponent*) { clicks.push_back(box->Checked()); };
    box->SetChecked(true);
    box->SetChecked(true);
    box->SetChecked(false);
    kvr::uitest::Click(*box, 5, 8);
    EXPECT_EQ(clicks, (std::vector<bool>{true, false, true}));
}

TEST_F(Controls, CheckBoxesAndRadioButtonsFillTheirBackgroundWithTheirColour) {
    auto* box = Make<TCheckBox>(form.get(), 0, 0, 150, 17);
    auto* radio = Make<TRadioButton>(form.get(), 0, 30, 150, 17);
    box->SetColor(clSkyBlue);
    radio->SetColor(clSkyBlue);
    kvr::uitest::Flush();
    EXPECT_EQ(PixelAt(*form, 140, 8), clSkyBlue);
    EXPECT_EQ(PixelAt(*form, 140, 38), clSkyBlue);
}

TEST_F(Controls, RadioButtonsAreGroupedByTheirParent) {
    auto* left = Make<TPanel>(form.get(), 0, 0, 100, 100);
    auto* right = Make<TPanel>(form.get(), 100, 0, 100, 100);
    auto* a1 = Make<TRadioButton>(left, 0, 0, 90, 17);
    auto* a2 = Make<TRadioButton>(left, 0, 20, 90, 17);
    auto* b1 = Make<TRadioButton>(right, 0, 0, 90, 17);
    std::vector<std::string> clicks;
    a1->OnClick = [&](TComponent*) { clicks.push_back("a1"); };
    a2->OnClick = [&](TComponent*) { clicks.push_back("a2"); };
    b1->OnClick = [&](TComponent*) { clicks.push_back("b1"); };

    a1->SetChecked(true);
    b1->SetChecked(true);
    a2->SetChecked(true);
    EXPECT_FALSE(a1->Checked());
    EXPECT_TRUE(a2->Checked());
    EXPECT_TRUE(b1->Checked()) << "another parent, another group";

    kvr::uitest::Click(*a2, 5, 8); // clicking the checked one changes nothing
    EXPECT_TRUE(a2->Checked());
    kvr::uitest::Click(*a1, 5, 8);
    EXPECT_TRUE(a1->Checked());
    EXPECT_FALSE(a2->Checked());
    a1->SetChecked(false); // code may leave a group with none checked
    EXPECT_FALSE(a1->Checked());
    EXPECT_FALSE(a2->Checked());
    EXPECT_EQ(clicks, (std::vector<std::string>{"a1", "b1", "a2", "a1"}));
}

TEST_F(Controls, LabelsTakeTheMeasuredExtentOfTheirTextInTheirFont) {
    auto* label = Make<TLabel>(form.get(), 10, 10, 1, 1);
    TCanvas measure;
    for (const int size : {8, 14, 32}) {
        for (const TFontStyles style : {TFontStyles{0}, TFontStyles{fsBold}}) {
            label->Font()->SetName("Arial");
            label->Font()->SetSize(size);
            label->Font()->SetStyle(style);
            label->SetCaption("Proszę wskazać właściwy obrazek."_a);
            measure.Font()->Assign(*label->Font());
            const TSize extent = measure.TextExtent(label->Caption());
            EXPECT_EQ(label->Width(), extent.cx) << size;
            EXPECT_EQ(label->Height(), extent.cy) << size;
        }
    }
    const int bold = label->Width();
    label->Font()->SetStyle(0);
    EXPECT_LT(label->Width(), bold);
    EXPECT_GT(label->Height(), 32) << "32 points are more than 32 pixels at 96 pixels per inch";

    // "Arial" is drawn with its metric twin, through the one face table.
    measure.Font()->Assign(*label->Font());
    measure.Font()->SetName("Liberation Sans");
    EXPECT_EQ(label->Width(), measure.TextWidth(label->Caption()));

    const int plain = label->Width();
    label->SetAutoSize(false);
    label->SetCaption("x");
    EXPECT_EQ(label->Width(), plain) << "without AutoSize the size stays";
    label->SetAutoSize(true);
    label->SetCaption("");
    EXPECT_EQ(label->Height(), measure.TextHeight("x")) << "an empty label keeps one line's height";
}

TEST_F(Controls, ChildrenTakeTheParentsFontAndColourUntilGivenTheirOwn) {
    form->Font()->SetName("Arial");
    form->Font()->SetHeight(11);
    auto* label = Make<TLabel>(form.get(), 0, 0, 10, 10);
    EXPECT_EQ(label->Font()->Name(), "Arial");
    EXPECT_EQ(label->Font()->Height(), 11);
    EXPECT_EQ(label->Color(), clWhite);
    label->Font()->SetSize(20);
    form->Font()->SetSize(8);
    EXPECT_EQ(label->Font()->Size(), 20);
    form->SetColor(clSkyBlue);
    EXPECT_EQ(label->Color(), clSkyBlue);
}

TEST(Fonts, SizesArePointsAtTheScreensPixelsPerInch) {
    TFont font;
    font.SetSize(10);
    EXPECT_EQ(font.Height(), 13); // 10 * 96 / 72, rounded
    Screen->SetPixelsPerInch(120);
    EXPECT_EQ(font.Height(), 17);
    font.SetHeight(-32); // the framework's negative heights are character heights
    EXPECT_EQ(font.Height(), 32);
    EXPECT_EQ(font.Size(), 19);
    Screen->SetPixelsPerInch(0);
    EXPECT_EQ(Screen->PixelsPerInch(), 96);
}

TEST(Colours, ValuesAreBlueGreenRedAndSystemColoursResolve) {
    EXPECT_EQ(RGB(125, 210, 164), 10801789);
    EXPECT_EQ(clSkyBlue, RGB(166, 202, 240));
    EXPECT_EQ(clLime, RGB(0, 255, 0));
    EXPECT_EQ(ColorToRGB(clBtnFace), RGB(240, 240, 240));
    EXPECT_EQ(ColorToRGB(clInfoBk), RGB(255, 255, 225));
    EXPECT_EQ(ColorToRGB(13871749), RGB(133, 170, 211));
}

TEST_F(Controls, AnUpDownShowsItsPositionInItsEditAndFollowsTheEditsText) {
    auto* edit = Make<TEdit>(form.get(), 10, 10, 25, 21);
    auto* upDown = Make<TUpDown>(form.get(), 35, 10, 17, 24);
    upDown->SetMin(15);
    upDown->SetPosition(30);
    upDown->SetIncrement(5);
    upDown->SetMax(60);
    upDown->SetAssociate(edit);
    EXPECT_EQ(edit->Text(), "30");

    std::vector<TUDBtnType> arrows;
    upDown->OnClick = [&](TComponent*, TUDBtnType button) { arrows.push_back(button); };
    kvr::uitest::Click(*upDown, 8, 3);
    EXPECT_EQ(edit->Text(), "35");
    edit->SetText("58"); // written by code
    EXPECT_EQ(upDown->Position(), 58);
    kvr::uitest::Click(*upDown, 8, 3);
    EXPECT_EQ(upDown->Position(), 60) << "the arrows stop at the maximum";
    edit->SetText("abc");
    EXPECT_EQ(upDown->Position(), 60) << "a text that is no number leaves the position";
    edit->SetText("");
    kvr::uitest::Type(*edit, "20"); // typed
    EXPECT_EQ(upDown->Position(), 20);
    kvr::uitest::Click(*upDown, 8, 20);
    EXPECT_EQ(edit->Text(), "15");
    EXPECT_EQ(arrows, (std::vector<TUDBtnType>{btNext, btNext, btPrev}));

    upDown->SetEnabled(false);
    kvr::uitest::Click(*upDown, 8, 3);
    EXPECT_EQ(upDown->Position(), 15) << "disabled, the arrows do nothing";
}

TEST_F(Controls, EditsReportEveryChangeAndComboBoxesOnlyTheUsersChoice) {
    auto* edit = Make<TEdit>(form.get(), 10, 10, 40, 21);
    int changes = 0;
    edit->OnChange = [&](TComponent*) { ++changes; };
    edit->SetText("12");
    kvr::uitest::Type(*edit, "3");
    EXPECT_EQ(edit->Text(), "123");
    EXPECT_EQ(changes, 2);
    edit->SetReadOnly(true);
    kvr::uitest::Type(*edit, "4");
    EXPECT_EQ(edit->Text(), "123");

    auto* combo = Make<TComboBox>(form.get(), 10, 40, 80, 24);
    combo->SetStyle(csDropDownList);
    int choices = 0;
    combo->OnChange = [&](TComponent*) { ++choices; };
    for (const char* item : {"wolne", "normalne", "szybkie"}) {
        combo->Items()->Add(item);
    }
    combo->SetItemIndex(1);
    EXPECT_EQ(combo->Text(), "normalne");
    EXPECT_EQ(choices, 0);
    kvr::uitest::PressKey(*combo, "Down");
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(choices, 1);
    combo->Items()->Clear();
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "");
}

// The read-outs of a hidden panel change on every tick; their edits hold the
// text until shown, and meanwhile behave as shown ones.
TEST_F(Controls, AHiddenEditTakesItsTextAsAShownOneAndShowsItOnceSeen) {
    auto* panel = Make<TPanel>(form.get(), 0, 0, 150, 60);
    panel->Hide();
    auto* edit = Make<TEdit>(panel, 10, 10, 40, 21);
    auto* upDown = Make<TUpDown>(panel, 50, 10, 17, 24);
    upDown->SetMax(1000);
    upDown->SetAssociate(edit);
    int changes = 0;
    edit->OnChange = [&](TComponent*) { ++changes; };
    edit->SetText("42");
    edit->SetText("42");
    EXPECT_EQ(edit->Text(), "42");
    EXPECT_EQ(changes, 1) << "the same text again is no change";
    EXPECT_EQ(upDown->Position(), 42);

    panel->Show();
    kvr::uitest::Type(*edit, "7");
    EXPECT_EQ(edit->Text(), "427") << "typed after the text that was held";
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(upDown->Position(), 427);
}

TEST_F(Controls, HintsFollowTheParentsShowHintUnlessSetOnTheControl) {
    auto* panel = Make<TPanel>(form.get(), 0, 0, 50, 50);
    auto* label = Make<TLabel>(panel, 0, 0, 10, 10);
    label->SetHint("Początkowy poziom trudności."_a);
    EXPECT_FALSE(label->ShowHint());
    form->SetShowHint(true);
    EXPECT_TRUE(label->ShowHint());
    label->SetShowHint(false);
    EXPECT_FALSE(label->ShowHint());
}

TEST_F(Controls, DisabledOrHiddenControlsTakeNoClicks) {
    auto* button = Make<TButton>(form.get(), 10, 10, 60, 25);
    int clicks = 0;
    button->OnClick = [&](TComponent*) { ++clicks; };
    kvr::uitest::Click(*button);
    button->SetEnabled(false);
    kvr::uitest::Click(*button);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->Enabled());
    button->Hide();
    EXPECT_FALSE(button->Showing());
    EXPECT_FALSE(button->Visible());
}

namespace {

// A form with controls lying over one another, each noting its clicks.
class ClickScene : public Window {
protected:
    void SetUp() override {
        Window::SetUp();
        form->SetName("form");
        Note(*form);
        auto* picture = Noted<TImage>("picture", form.get(), 10, 10, 80, 60);
        auto* caption = Noted<TLabel>("caption", form.get(), 20, 20, 40, 15);
        caption->SetTransparent(true);
        auto* disabled = Noted<TLabel>("disabled", form.get(), 20, 45, 40, 15);
        disabled->SetEnabled(false);
        panel = Noted<TPanel>("panel", form.get(), 100, 10, 90, 60);
        Noted<TShape>("beneath", form.get(), 95, 15, 20, 20); // a later graphic control, under the panel
        Noted<TShape>("onPanel", panel, 10, 10, 30, 20);
        Noted<TShape>("floor", form.get(), 5, 75, 85, 35);
        auto* hidden = Noted<TButton>("hidden", form.get(), 10, 80, 60, 25);
        hidden->Hide();
        Noted<TButton>("off", form.get(), 120, 80, 60, 25)->SetEnabled(false);
        (void)picture;
    }
    template <class T>
    T* Noted(const char* name, TWinControl* parent, int left, int top, int width, int height) {
        T* control = Make<T>(parent, left, top, width, height);
        control->SetName(name);
        Note(*control);
        return control;
    }
    void Note(TControl& control) {
        control.OnClick = [this](TComponent* sender) { clicks.push_back(sender->Name().ToUtf8()); };
        control.OnDblClick = [this](TComponent* sender) {
            clicks.push_back("double " + sender->Name().ToUtf8());
        };
    }

    TPanel* panel = nullptr;
    std::vector<std::string> clicks;
};

struct ClickCase {
    const char* name;
    int x;
    int y;
    std::vector<std::string> expected;
};

void PrintTo(const ClickCase& c, std::ostream* out) {
    *out << c.name;
}

class ClickAtPoint : public ClickScene, public ::testing::WithParamInterface<ClickCase> {};

} // namespace

TEST_P(ClickAtPoint, ReachesTheControlOnTopThere) {
    kvr::uitest::ClickAt(*form, GetParam().x, GetParam().y);
    EXPECT_EQ(clicks, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Controls, ClickAtPoint,
                         ::testing::Values(ClickCase{"aTransparentCaptionOverAPicture", 25, 25, {"caption"}},
                                           ClickCase{"thePictureAroundIt", 80, 65, {"picture"}},
                                           ClickCase{"aDisabledCaptionSwallowsIt", 25, 50, {}},
                                           ClickCase{"aDisabledButtonSwallowsIt", 130, 90, {}},
                                           ClickCase{"aPanelOverALaterGraphicControl", 105, 20, {"panel"}},
                                           ClickCase{"thatControlBesideThePanel", 97, 20, {"beneath"}},
                                           ClickCase{"aControlOnThePanel", 115, 25, {"onPanel"}},
                                           ClickCase{"notAHiddenButton", 20, 90, {"floor"}},
                                           ClickCase{"theFormWhereNothingElseIs", 195, 115, {"form"}}),
                         [](const ::testing::TestParamInfo<ClickCase>& row) {
                             return std::string(row.param.name);
                         });

using ClickAt = ClickScene;

TEST_F(ClickAt, TakesTheClientCoordinatesOfAnyWindowOnTheForm) {
    kvr::uitest::ClickAt(*panel, 15, 15);
    EXPECT_EQ(clicks, std::vector<std::string>{"onPanel"});
}

TEST_F(ClickAt, TwoClicksAtOnePointAreTwoClicksNotADoubleClick) {
    kvr::uitest::ClickAt(*form, 25, 25);
    kvr::uitest::ClickAt(*form, 25, 25);
    EXPECT_EQ(clicks, (std::vector<std::string>{"caption", "caption"}));
}

TEST_F(ClickAt, AWindowNoLongerPaintedTakesItsClicksAsBefore) {
    kvr::uitest::StopPainting(*form);
    auto* box = Make<TCheckBox>(form.get(), 100, 80, 90, 17);
    kvr::uitest::ClickAt(*form, 25, 25);
    kvr::uitest::ClickAt(*panel, 15, 15);
    kvr::uitest::ClickAt(*box, 45, 8);
    EXPECT_EQ(clicks, (std::vector<std::string>{"caption", "onPanel"}));
    EXPECT_TRUE(box->Checked());
}

TEST_F(ClickAt, RefusesAPointOutsideTheWindowAndAWindowNotShown) {
    EXPECT_THROW(kvr::uitest::ClickAt(*form, 200, 50), std::out_of_range);
    EXPECT_THROW(kvr::uitest::ClickAt(*form, -1, 50), std::out_of_range);
    form->Hide();
    EXPECT_THROW(kvr::uitest::ClickAt(*form, 25, 25), std::logic_error);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ClickAt, BringsTheExceptionOfAHandlerBackToTheCaller) {
    form->OnClick = [](TComponent*) { throw Exception("Brak obrazka"_a); };
    EXPECT_THROW(kvr::uitest::ClickAt(*form, 195, 115), Exception);
}

// ControlAtPos names the control a click there reaches; a disabled one lies
// there too, though it swallows the click.
TEST_F(ClickAt, TheControlAtAPointIsTheOneAClickReaches) {
    const std::pair<ClickCase, const char*> points[] = {
        {{"a transparent caption over a picture", 25, 25, {}}, "caption"},
        {{"the picture around it", 80, 65, {}}, "picture"},
        {{"a disabled caption", 25, 50, {}}, "disabled"},
        {{"a panel over a later graphic control", 105, 20, {}}, "panel"},
        {{"a control on the panel", 115, 25, {}}, "onPanel"},
        {{"not a hidden button", 20, 90, {}}, "floor"},
        {{"the form where nothing else is", 195, 115, {}}, "form"},
    };
    for (const auto& [point, name] : points) {
        const TControl* at = form->ControlAtPos(point.x, point.y);
        ASSERT_NE(at, nullptr) << point.name;
        EXPECT_EQ(at->Name().ToUtf8(), name) << point.name;
    }
    EXPECT_EQ(form->ControlAtPos(200, 50), nullptr) << "outside";
    EXPECT_EQ(panel->ControlAtPos(15, 15)->Name().ToUtf8(), "onPanel") << "in the panel's own coordinates";
}

// A form with OnTouch gets the finger as touch, in its client coordinates,
// and no control of it a click; a form without it gets the toolkit's clicks
// made of the touch, as from a mouse.
TEST_F(ClickAt, AFormTakingTouchGetsTheFingerAndNoClick) {
    std::vector<std::string> touches;
    form->OnTouch = [&touches](TComponent*, const TTouchInfo& touch) {
        const char* phases[] = {"down", "move", "up", "cancel"};
        touches.push_back(std::string(phases[static_cast<int>(touch.phase)]) + " " + std::to_string(touch.x) +
                          "," + std::to_string(touch.y));
    };
    kvr::uitest::TouchDown(*form, 25, 25);
    kvr::uitest::TouchMove(*form, 30, 28);
    kvr::uitest::TouchUp(*panel, 15, 15);
    EXPECT_EQ(touches, (std::vector<std::string>{"down 25,25", "move 30,28", "up 115,25"}));
    EXPECT_TRUE(clicks.empty());
    form->OnTouch = nullptr;
    kvr::uitest::TapAt(*form, 25, 25);
    EXPECT_EQ(clicks, std::vector<std::string>{"caption"}) << "the toolkit's mouse emulation";
    EXPECT_THROW(kvr::uitest::TapAt(*form, 200, 50), std::out_of_range);
}

// What the window system makes of a touch as mouse events (its own
// emulation) reaches no control of a form that takes touch itself.
TEST_F(ClickAt, MouseEventsMadeOfATouchReachNoControlOfAFormTakingTouch) {
    form->OnTouch = [](TComponent*, const TTouchInfo&) {};
    QWidget* widget = kvr::NativeWidget(*form);
    for (const Qt::MouseEventSource source :
         {Qt::MouseEventSynthesizedBySystem, Qt::MouseEventNotSynthesized}) {
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(195, 115), QPointF(195, 115), QPointF(195, 115), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier, source);
            QApplication::sendEvent(widget, &event);
        }
    }
    EXPECT_EQ(clicks, std::vector<std::string>{"form"}) << "the real click only";
}

TEST_F(Controls, CheckBoxesAndRadioButtonsTakeAClickAnywhereOnTheirBounds) {
    auto* box = Make<TCheckBox>(form.get(), 5, 5, 180, 17);
    auto* radio = Make<TRadioButton>(form.get(), 5, 30, 180, 17);
    box->SetCaption("Ab"_a);
    radio->SetCaption("Cd"_a);
    int clicks = 0;
    box->OnClick = radio->OnClick = [&](TComponent*) { ++clicks; };
    kvr::uitest::ClickAt(*form, 175, 13); // far right of the caption, inside the bounds
    EXPECT_TRUE(box->Checked());
    kvr::uitest::ClickAt(*form, 175, 13);
    EXPECT_FALSE(box->Checked());
    kvr::uitest::ClickAt(*form, 175, 38);
    EXPECT_TRUE(radio->Checked());
    EXPECT_EQ(clicks, 3);
}

TEST_F(Controls, EnterAndExitFollowTheFocusWithinTheWindowOnly) {
    auto* a = Make<TEdit>(form.get(), 5, 5, 60, 21);
    auto* b = Make<TEdit>(form.get(), 5, 40, 60, 21);
    a->SetName("a");
    b->SetName("b");
    std::vector<std::string> log;
    for (TEdit* edit : {a, b}) {
        edit->OnEnter = [&](TComponent* sender) { log.push_back("enter " + sender->Name().ToUtf8()); };
        edit->OnExit = [&](TComponent* sender) { log.push_back("exit " + sender->Name().ToUtf8()); };
    }
    TForm other(nullptr);
    other.SetBounds(300, 0, 100, 60);

    a->SetFocus();
    kvr::uitest::Flush();
    other.Show();
    kvr::uitest::Flush();
    form->Show();
    kvr::uitest::Flush();
    EXPECT_EQ(log, std::vector<std::string>{"enter a"}) << "the window went away and came back";

    other.Show();
    kvr::uitest::Flush();
    // A click on the other edit of the inactive window moves its focus
    // there; the window's activation then brings the focus back on it.
    kvr::uitest::ClickAt(*form, 30, 50);
    form->Show();
    kvr::uitest::Flush();
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "exit a", "enter b"}));

    form->Hide(); // closing the window is leaving it for good
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "exit a", "enter b", "exit b"}));
}

TEST_F(Controls, TagAndCursorAreKept) {
    auto* image = Make<TImage>(form.get(), 0, 0, 10, 10);
    image->Tag = 1;
    image->SetCursor(crHandPoint);
    EXPECT_EQ(image->Tag, 1);
    EXPECT_EQ(image->Cursor(), crHandPoint);
    Screen->SetCursor(crNone);
    EXPECT_EQ(Screen->Cursor(), crNone);
    Screen->SetCursor(crDefault);
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

namespace {
struct KeyCase {
    const char* name;
    bool keypad;
    unsigned short key;
    char pressed; // the character OnKeyPress gets, 0 for none
};

// "Keypad5", "MainEsc", "MainChar42" (for "*").
std::string KeyCaseName(const KeyCase& c) {
    std::string name = c.keypad ? "Keypad" : "Main";
    for (const char ch : std::string(c.name)) {
        name += std::isalnum(static_cast<unsigned char>(ch)) != 0 ? std::string(1, ch)
                                                                  : "Char" + std::to_string(ch);
    }
    return name;
}

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << KeyCaseName(c);
}
} // namespace

class KeyCodes : public Window, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyCodes, KeysArriveWithTheirVirtualKeyCodes) {
    const KeyCase& c = GetParam();
    auto* edit = Make<TEdit>(form.get(), 0, 0, 50, 21);
    form->SetKeyPreview(true);
    std::vector<std::string> log;
    form->OnKeyDown = [&](TComponent*, unsigned short& key, TShiftState) {
        log.push_back("form " + std::to_string(key));
    };
    form->OnKeyPress = [&](TComponent*, char& ch) { log.push_back(std::string("press ") + ch); };
    edit->OnKeyDown = [&](TComponent*, unsigned short& key, TShiftState) {
        log.push_back("edit " + std::to_string(key));
    };
    form->OnKeyUp = [&](TComponent*, unsigned short& key, TShiftState) {
        log.push_back("up " + std::to_string(key));
    };
    kvr::uitest::PressKey(*edit, c.name, c.keypad);
    std::vector<std::string> expected = {"form " + std::to_string(c.key), "edit " + std::to_string(c.key)};
    if (c.pressed != 0) {
        expected.push_back(std::string("press ") + c.pressed);
    }
    expected.push_back("up " + std::to_string(c.key));
    EXPECT_EQ(log, expected);
}

INSTANTIATE_TEST_SUITE_P(Module, KeyCodes,
                         ::testing::Values(KeyCase{"Esc", false, 27, '\x1b'}, KeyCase{"Pause", false, 19, 0},
                                           KeyCase{"Left", false, 37, 0}, KeyCase{"Up", false, 38, 0},
                                           KeyCase{"Right", false, 39, 0}, KeyCase{"Down", false, 40, 0},
                                           KeyCase{"Return", false, 13, '\r'},
                                           KeyCase{"Space", false, 32, ' '}, KeyCase{"0", false, 48, '0'},
                                           KeyCase{"5", false, 53, '5'}, KeyCase{"5", true, 101, '5'},
                                           KeyCase{"+", true, 107, '+'}, KeyCase{"*", true, 106, '*'},
                                           // The main keyboard's keys name the key, not the character:
                                           // "*" is Shift+8, "+" is Shift on the "=" key.
                                           KeyCase{"*", false, 56, '*'}, KeyCase{"8", false, 56, '8'},
                                           KeyCase{"+", false, 187, '+'}, KeyCase{"=", false, 187, '='}),
                         [](const ::testing::TestParamInfo<KeyCase>& row) { return KeyCaseName(row.param); });

// Qt's Wayland platform gives the numeric pad's keys without the keypad
// modifier; the key's keysym still says where it came from.
TEST_F(Window, NumericPadKeysKeepTheirCodesWithoutTheKeypadModifier) {
    struct Row {
        int key;
        quint32 keysym;
        const char* text;
        unsigned short expected;
    };
    const Row rows[] = {
        {Qt::Key_Asterisk, 0xffaa, "*", 106}, // KP_Multiply
        {Qt::Key_Plus, 0xffab, "+", 107},     // KP_Add
        {Qt::Key_1, 0xffb1, "1", 97},         // KP_1
        {Qt::Key_Enter, 0xff8d, "\r", 13},    // KP_Enter
        {Qt::Key_Asterisk, 0x2a, "*", 56},    // Shift+8 on the main keyboard
        {Qt::Key_Plus, 0x2b, "+", 187},       // Shift+= on the main keyboard
    };
    std::vector<unsigned short> codes;
    form->SetKeyPreview(true);
    form->OnKeyDown = [&](TComponent*, unsigned short& key, TShiftState) { codes.push_back(key); };
    for (const Row& row : rows) {
        QKeyEvent press(QEvent::KeyPress, row.key, Qt::NoModifier, 0, row.keysym, 0, row.text);
        QApplication::sendEvent(kvr::NativeWidget(*form), &press);
    }
    std::vector<unsigned short> expected;
    for (const Row& row : rows) {
        expected.push_back(row.expected);
    }
    EXPECT_EQ(codes, expected);
}

TEST_F(Controls, APreviewingFormMayTakeAKeyAwayFromTheFocusedControl) {
    auto* edit = Make<TEdit>(form.get(), 0, 0, 50, 21);
    form->SetKeyPreview(true);
    form->OnKeyDown = [](TComponent*, unsigned short& key, TShiftState) { key = 0; };
    form->OnKeyPress = [](TComponent*, char& ch) { ch = ch == '7' ? '\0' : ch; };
    bool editSawIt = false;
    edit->OnKeyDown = [&](TComponent*, unsigned short&, TShiftState) { editSawIt = true; };
    kvr::uitest::PressKey(*edit, "Left");
    kvr::uitest::Type(*edit, "7");
    EXPECT_FALSE(editSawIt);
    EXPECT_EQ(edit->Text(), "");
}

TEST_F(Controls, ASpeedButtonSubclassPaintsWithItsCanvas) {
    class Painted : public TSpeedButton {
    public:
        using TSpeedButton::TSpeedButton;

    protected:
        void Paint() override {
            Canvas()->Brush()->SetColor(clLime);
            Canvas()->FillRect(Rect(3, 3, Width() - 3, Height() - 3));
            Canvas()->Pen()->SetColor(clRed);
            Canvas()->Pen()->SetWidth(3);
            Canvas()->Brush()->SetStyle(bsClear);
            Canvas()->Rectangle(1, 1, Width() - 1, Height() - 1);
        }
    };
    auto* button = new Painted(form.get());
    button->SetParent(form.get());
    button->SetBounds(10, 10, 40, 20);
    int clicks = 0;
    button->OnClick = [&](TComponent*) { ++clicks; };
    const auto picture = kvr::Grab(*button);
    EXPECT_EQ(picture->Pixel(20, 10), clLime);
    EXPECT_EQ(picture->Pixel(0, 10), clRed);
    EXPECT_EQ(picture->Pixel(39, 10), clRed);
    kvr::uitest::Click(*button);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, AFormsBorderWidthInsetsItsControlsOnEverySide) {
    auto* panel = Make<TPanel>(form.get(), 0, 0, 100, 50);
    panel->SetColor(clGreen);
    panel->SetBevelOuter(bvNone);
    form->SetBorderWidth(8);
    form->SetAutoSize(true);
    EXPECT_EQ(form->Width(), 116);
    EXPECT_EQ(form->Height(), 66);
    EXPECT_EQ(panel->Left(), 0) << "coordinates stay relative to the inset";
    EXPECT_EQ(PixelAt(*form, 4, 4), clWhite);
    EXPECT_EQ(PixelAt(*form, 10, 10), clGreen);
    EXPECT_EQ(PixelAt(*form, 111, 61), clWhite);
}

// A check box takes its colours from its widget, a speed button paints its
// caption itself: both follow the font's colour and grey it when disabled.
TEST_F(Controls, DisabledCaptionsAreGreyWhateverTheFontColour) {
    auto* box = Make<TCheckBox>(form.get(), 0, 0, 150, 24);
    auto* button = Make<TSpeedButton>(form.get(), 0, 30, 150, 24);
    for (TControl* control : std::initializer_list<TControl*>{box, button}) {
        control->SetCaption("Zestawy");
        control->Font()->SetColor(clRed);
        const auto countRed = [&] {
            const auto image = kvr::Grab(*control);
            int red = 0;
            for (int y = 0; y < image->Height(); ++y) {
                for (int x = 0; x < image->Width(); ++x) {
                    red += image->Pixel(x, y) == clRed ? 1 : 0;
                }
            }
            return red;
        };
        EXPECT_GT(countRed(), 0) << (control == box ? "check box" : "speed button");
        control->SetEnabled(false);
        EXPECT_EQ(countRed(), 0) << (control == box ? "check box" : "speed button");
    }
}
