#include "platform/Forms.h"
#include "platform/QtMessageBox.h"
#include "platform/EventLoop.h"
#include "platform/ExtCtrls.h"
#include "platform/NativeWidget.h"
#include "platform/StdCtrls.h"
#include "platform/UiTesting.h"
#include "platform/core/Clock.h"
#include "platform/core/Timer.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QResizeEvent>
#include <QWidget>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const TDateTime kStart = EncodeDate(2024, 3, 1) + EncodeTime(9, 0, 0, 0);

// The fast clock in force for one test: timers fire back to back whenever
// the event loop is free.
class ScopedFastClock {
public:
    ScopedFastClock() : clock(kStart) {
        kvr::EnsureEventLoop();
        kvr::InstallClock(&clock);
    }
    ScopedFastClock(const ScopedFastClock&) = delete;
    ScopedFastClock& operator=(const ScopedFastClock&) = delete;
    ~ScopedFastClock() { kvr::InstallClock(nullptr); }
    kvr::FastClock clock;
};

// Closes the form after some seconds of real time, so that a modal loop
// whose timers froze ends the test instead of hanging it.
class Watchdog {
public:
    explicit Watchdog(TForm& form) : wake_([&form] { form.Close(); }) { wake_.Arm(5000); }

private:
    kvr::EventLoopWake wake_;
};

class LoggedForm : public TForm {
public:
    LoggedForm(TComponent* owner, std::vector<std::string>& events) : TForm(owner), log(events) {
        OnCreate = [this](TComponent*) { log.push_back(built ? "create" : "create too early"); };
        OnShow = [this](TComponent*) { log.push_back("show"); };
        OnHide = [this](TComponent*) { log.push_back("hide"); };
        OnCloseQuery = [this](TComponent*, bool& canClose) {
            log.push_back("query");
            canClose = mayClose;
        };
        OnClose = [this](TComponent*, TCloseAction&) { log.push_back("close"); };
        // OnDestroy runs from the TForm destructor, after this class's own:
        // it may use what TForm holds, but no member of this class.
        OnDestroy = [&events](TComponent*) { events.push_back("destroy"); };
        built = true;
    }
    std::vector<std::string>& log;
    bool built = false;
    bool mayClose = true;
};

} // namespace

TEST(Forms, CreateRunsAfterConstructionAndDestroyBeforeTheFormGoes) {
    std::vector<std::string> log;
    auto* form = MakeComponent<LoggedForm>(nullptr, log);
    delete form;
    EXPECT_EQ(log, (std::vector<std::string>{"create", "destroy"}));
}

// Destroyed through DestroyComponent, the exception of OnDestroy reaches the
// caller; deleted, the form shows it in an error box. Either way OnDestroy
// runs once and the form is gone.
TEST(Forms, AnExceptionFromOnDestroyGoesToWhoeverDestroysTheForm) {
    const struct {
        const char* how;
        void (*destroy)(TForm* form);
        bool toTheCaller;
    } cases[] = {
        {"DestroyComponent", [](TForm* form) { DestroyComponent(form); }, true},
        {"delete", [](TForm* form) { delete form; }, false},
    };
    for (const auto& c : cases) {
        kvrtest::ScopedMessages messages;
        TComponent owner(nullptr);
        auto* form = new TForm(&owner);
        int runs = 0;
        form->OnDestroy = [&runs](TComponent*) {
            ++runs;
            throw Exception("zepsute"_a);
        };
        bool caught = false;
        try {
            c.destroy(form);
        } catch (const Exception&) {
            caught = true;
        }
        EXPECT_EQ(caught, c.toTheCaller) << c.how;
        EXPECT_EQ(messages.recorder.messages.size(), c.toTheCaller ? 0U : 1U) << c.how;
        EXPECT_EQ(runs, 1) << c.how;
        EXPECT_EQ(owner.ComponentCount(), 0) << c.how << ": the form is gone";
    }
}

TEST(Forms, CloseQueryCanRefuseToClose) {
    std::vector<std::string> log;
    LoggedForm form(nullptr, log);
    form.Show();
    form.mayClose = false;
    form.Close();
    EXPECT_TRUE(form.Visible());
    form.mayClose = true;
    form.Close();
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(log, (std::vector<std::string>{"show", "query", "query", "close", "hide"}));
}

TEST(Forms, CloseEndsAModalFormWithTheCancelResultOnceTheFormAgrees) {
    std::vector<std::string> log;
    LoggedForm form(nullptr, log);
    form.mayClose = false;
    kvr::uitest::Post([&] {
        form.Close(); // refused: the loop goes on
        kvr::uitest::Post([&] {
            form.mayClose = true;
            form.Close();
        });
    });
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(log, (std::vector<std::string>{"show", "query", "query", "close", "hide"}));
}

TEST(Forms, AButtonsModalResultEndsTheModalLoop) {
    TForm form(nullptr);
    auto* ok = new TButton(&form);
    ok->SetParent(&form);
    ok->SetModalResult(mrOk);
    bool clicked = false;
    ok->OnClick = [&](TComponent*) { clicked = true; };
    kvr::uitest::Post([&] { kvr::uitest::Click(*ok); });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_TRUE(clicked);
}

TEST(Forms, EnterAndEscPressTheDefaultAndCancelButtons) {
    TForm form(nullptr);
    auto* apply = new TButton(&form);
    apply->SetParent(&form);
    apply->SetModalResult(mrOk);
    apply->SetDefault(true);
    auto* cancel = new TButton(&form);
    cancel->SetParent(&form);
    cancel->SetModalResult(mrCancel);
    cancel->SetCancel(true);
    kvr::uitest::Post([&] { kvr::uitest::PressKey(form, "Esc"); });
    EXPECT_EQ(form.ShowModal(), mrCancel);
    kvr::uitest::Post([&] { kvr::uitest::PressKey(form, "Return"); });
    EXPECT_EQ(form.ShowModal(), mrOk);
}

TEST(Forms, AnExceptionFromAHandlerEndsTheModalLoopAndReachesTheCaller) {
    TForm form(nullptr);
    kvr::uitest::Post([] { throw Exception("Wystąpił błąd"_a); });
    try {
        form.ShowModal();
        FAIL() << "the exception did not come out of ShowModal";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Wystąpił błąd"_a);
    }
    EXPECT_FALSE(form.Visible());
}

// What a training window needs after an exception came out of its modal
// loop: no modal state left (other windows take clicks again), the form
// hidden and ready to be shown modally again, and its close handlers still
// there for the caller to run through Close.
TEST(Forms, AnExceptionOutOfTheModalLoopLeavesNoModalStateBehind) {
    TForm other(nullptr);
    other.SetBounds(0, 0, 100, 100);
    int otherClicks = 0;
    other.OnClick = [&](TComponent*) { ++otherClicks; };
    other.Show();
    std::vector<std::string> log;
    LoggedForm form(nullptr, log);
    kvr::uitest::Post([&] {
        kvr::uitest::ClickAt(other, 50, 50); // blocked by the modal form
        throw Exception("Uszkodzony obrazek"_a);
    });
    EXPECT_THROW(form.ShowModal(), Exception);
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(form.Showing());
    EXPECT_EQ(otherClicks, 0);
    kvr::uitest::ClickAt(other, 50, 50);
    EXPECT_EQ(otherClicks, 1) << "the other window is no longer blocked";

    EXPECT_EQ(log, (std::vector<std::string>{"show", "hide"})) << "ended, not closed";
    form.Close(); // the caller runs the form's closing handlers
    EXPECT_EQ(log, (std::vector<std::string>{"show", "hide", "query", "close"}));

    log.clear();
    kvr::uitest::Post([&] { form.SetModalResult(mrOk); });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(log, (std::vector<std::string>{"show", "query", "close", "hide"}));
}

// Handlers that run while the modal form is shown or hidden are part of
// ShowModal: what they throw comes out of it, the form ends hidden.
struct ModalEdgeCase {
    const char* name;
    void (*arrange)(TForm& form);
};

void PrintTo(const ModalEdgeCase& row, std::ostream* out) {
    *out << row.name;
}

class ModalEdge : public testing::TestWithParam<ModalEdgeCase> {};

TEST_P(ModalEdge, AnExceptionComesOutOfShowModalAndTheFormEndsHidden) {
    TForm form(nullptr);
    GetParam().arrange(form);
    kvr::uitest::Post([&] { form.SetModalResult(mrOk); });
    EXPECT_THROW(form.ShowModal(), std::runtime_error);
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(form.Showing());
    Application->ProcessMessages(); // nothing left over
    form.OnShow = nullptr;
    form.OnHide = nullptr;
    form.OnCloseQuery = nullptr;
    form.OnClose = nullptr;
    kvr::uitest::Post([&] { form.SetModalResult(mrOk); });
    EXPECT_EQ(form.ShowModal(), mrOk);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ModalEdge,
    testing::Values(ModalEdgeCase{"onShow",
                                  [](TForm& form) {
                                      form.OnShow = [](TComponent*) { throw std::runtime_error("show"); };
                                  }},
                    ModalEdgeCase{"onHide",
                                  [](TForm& form) {
                                      form.OnHide = [](TComponent*) { throw std::runtime_error("hide"); };
                                  }},
                    ModalEdgeCase{"onCloseQuery",
                                  [](TForm& form) {
                                      form.OnCloseQuery = [](TComponent*, bool&) {
                                          throw std::runtime_error("query");
                                      };
                                  }},
                    ModalEdgeCase{"onClose",
                                  [](TForm& form) {
                                      form.OnClose = [](TComponent*, TCloseAction&) {
                                          throw std::runtime_error("close");
                                      };
                                  }}),
    [](const testing::TestParamInfo<ModalEdgeCase>& row) { return std::string(row.param.name); });

TEST(Forms, TimersGoOnForTheNextModalRunAfterATickThrewOutOfTheLast) {
    ScopedFastClock fast;
    TForm form(nullptr);
    TTimer timer(nullptr);
    timer.SetInterval(100);
    int ticks = 0;
    timer.OnTimer = [&](TComponent*) {
        ++ticks;
        if (ticks == 3) {
            throw Exception("Uszkodzony obrazek"_a);
        }
        if (ticks == 6) {
            form.SetModalResult(mrOk);
        }
    };
    Watchdog watchdog(form);
    EXPECT_THROW(form.ShowModal(), Exception);
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(ticks, 6);
}

// A dialog opened from inside a tick (the tempo dialog, say) runs its own
// loop: the other timers tick on under it, while the timer whose handler
// opened it stays out until that handler has returned, and then comes once.
TEST(Forms, TimersTickOnUnderADialogOpenedFromATick) {
    kvrtest::ScopedManualClock manual(kStart);
    std::vector<std::string> ticks;
    const auto note = [&](const std::string& name) {
        ticks.push_back(name + "@" + std::to_string(manual.clock.ElapsedMs()));
    };
    TForm dialog(nullptr);
    TTimer opener(nullptr);
    opener.SetInterval(100);
    opener.OnTimer = [&](TComponent*) {
        note("opener");
        if (ticks.size() == 1) {
            kvr::uitest::Post([&] {
                manual.clock.Advance(400);
                dialog.SetModalResult(mrOk);
            });
            EXPECT_EQ(dialog.ShowModal(), mrOk);
        }
    };
    TTimer other(nullptr);
    other.SetInterval(150);
    other.OnTimer = [&](TComponent*) { note("other"); };
    manual.clock.Advance(600);
    EXPECT_EQ(ticks, (std::vector<std::string>{"opener@100", "other@150", "other@300", "other@450",
                                               "opener@500", "opener@600", "other@600"}));
}

TEST(Forms, ATickThatThrowsBeneathADialogEndsTheDialogAndTheTrainingBoth) {
    kvrtest::ScopedManualClock manual(kStart);
    TForm training(nullptr);
    TForm dialog(nullptr);
    TTimer opener(nullptr);
    opener.SetInterval(100);
    int opened = 0;
    opener.OnTimer = [&](TComponent*) {
        if (++opened == 1) {
            kvr::uitest::Post([&] { manual.clock.Advance(100); });
            dialog.ShowModal();
        }
    };
    TTimer thrower(nullptr);
    thrower.SetInterval(150);
    int thrown = 0;
    thrower.OnTimer = [&](TComponent*) {
        if (++thrown == 1) {
            throw Exception("Uszkodzony obrazek"_a);
        }
    };
    kvr::uitest::Post([&] { manual.clock.Advance(100); });
    EXPECT_THROW(training.ShowModal(), Exception);
    EXPECT_FALSE(dialog.Showing());
    EXPECT_FALSE(training.Showing());

    kvr::uitest::Post([&] {
        manual.clock.Advance(300);
        training.SetModalResult(mrOk);
    });
    EXPECT_EQ(training.ShowModal(), mrOk);
    EXPECT_EQ(opened, 4) << "once at 100 and at 200, 300 and 400 ms";
    EXPECT_EQ(thrown, 3) << "at 150, 300 and 450 ms";
}

TEST(Forms, TimersOnTheFastClockTickOnUnderADialogOpenedFromATick) {
    ScopedFastClock fast;
    TForm dialog(nullptr);
    TTimer opener(nullptr);
    opener.SetInterval(100);
    int opened = 0;
    int otherTicksBeneath = 0;
    opener.OnTimer = [&](TComponent*) {
        if (++opened == 1) {
            dialog.ShowModal();
        }
    };
    TTimer other(nullptr);
    other.SetInterval(30);
    int otherTicks = 0;
    other.OnTimer = [&](TComponent*) {
        if (++otherTicks == 10) {
            dialog.SetModalResult(mrOk);
        }
        otherTicksBeneath += opened == 1 ? 1 : 0;
    };
    Watchdog watchdog(dialog);
    ASSERT_TRUE(kvr::RunEventLoopUntil([&] { return opened == 2; }, 5000));
    EXPECT_EQ(otherTicksBeneath, 7) << "the ticks from 120 ms to 300 ms, beneath the dialog";
}

TEST(Forms, ExceptionsRaisedWhileProcessingMessagesComeOutOfProcessMessages) {
    kvr::uitest::Post([] { throw std::runtime_error("late"); });
    EXPECT_THROW(Application->ProcessMessages(), std::runtime_error);
    Application->ProcessMessages(); // nothing left over
}

TEST(Forms, HandleExceptionShowsTheMessageInAnErrorBox) {
    kvrtest::ScopedMessages messages;
    try {
        throw Exception("Nieprawidłowa wartość"_a);
    } catch (...) {
        Application->HandleException();
    }
    ASSERT_EQ(messages.recorder.messages.size(), 1u);
    EXPECT_EQ(messages.recorder.messages[0].text, "Nieprawidłowa wartość"_a);
    EXPECT_EQ(messages.recorder.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(messages.recorder.messages[0].caption, "Błąd"_a) << "the settings panel's error box speaks Polish";
}

// A real box is titled by its caption and the program's title, as the
// program's windows are.
TEST(Forms, ABoxIsTitledByItsCaptionAndTheProgram) {
    const struct {
        const char* caption;
        const char* program;
        const char* title;
    } cases[] = {{"Błąd", "Kelvorium", "Błąd — Kelvorium"},
                 {"", "Kelvorium", "Kelvorium"},
                 {"Błąd", "", "Błąd"},
                 {"Kelvorium", "Kelvorium", "Kelvorium"}};
    for (const auto& c : cases) {
        EXPECT_EQ(BoxTitle(AnsiString::FromUtf8(c.caption), AnsiString::FromUtf8(c.program)),
                  AnsiString::FromUtf8(c.title))
            << c.caption << " / " << c.program;
    }
}

TEST(Forms, ResizingRunsOnResizeAndMaximisingTakesTheScreen) {
    TForm form(nullptr);
    form.SetBorderStyle(bsNone);
    std::vector<int> widths;
    form.OnResize = [&](TComponent*) { widths.push_back(form.ClientWidth()); };
    form.SetClientWidth(500);
    form.SetClientHeight(300);
    EXPECT_EQ(widths, (std::vector<int>{500, 500})) << "once for the width, once for the height";
    form.OnShow = [&](TComponent*) { form.SetWindowState(wsMaximized); };
    form.Show();
    EXPECT_EQ(form.ClientWidth(), Screen->Width());
    EXPECT_EQ(form.ClientHeight(), Screen->Height());
    EXPECT_EQ(widths.back(), Screen->Width()) << "the layout sees the maximised size at once";
    kvr::uitest::Flush();
    EXPECT_EQ(form.ClientWidth(), Screen->Width());
}

// The patient's screen is a borderless maximised form: it must cover the
// desktop's panels too, which only the window manager's full-screen state does.
TEST(Forms, ABorderlessMaximisedFormAsksForTheFullScreenABorderedOneIsMaximised) {
    struct Row {
        TFormBorderStyle border;
        Qt::WindowState asked;
    };
    for (const Row row : {Row{bsNone, Qt::WindowFullScreen}, Row{bsSizeable, Qt::WindowMaximized}}) {
        TForm form(nullptr);
        form.SetBorderStyle(row.border);
        form.SetWindowState(wsMaximized);
        form.Show();
        kvr::uitest::Flush();
        const QWidget* window = kvr::NativeWidget(form);
        EXPECT_TRUE(window->windowState().testFlag(row.asked)) << static_cast<int>(row.border);
        if (row.border == bsNone) {
            EXPECT_EQ(form.ClientWidth(), Screen->Width());
            EXPECT_EQ(form.ClientHeight(), Screen->Height());
        }
        form.SetWindowState(wsNormal);
        EXPECT_EQ(window->windowState(), Qt::WindowNoState);
    }
}

// A Wayland compositor answers a window's state with a size of its own; Qt may
// then deliver a resize event of the old size after the window has the new one.
TEST(Forms, AFormKeepsTheSizeItsWindowHasWhateverSizeAResizeEventCarries) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 300);
    int resizes = 0;
    form.OnResize = [&](TComponent*) { ++resizes; };
    form.Show();
    QWidget* window = kvr::NativeWidget(form);
    window->resize(500, 320);
    EXPECT_EQ(form.ClientWidth(), 500);
    EXPECT_EQ(resizes, 1);
    QResizeEvent stale(QSize(400, 300), QSize(500, 320));
    QApplication::sendEvent(window, &stale);
    EXPECT_EQ(form.ClientWidth(), 500);
    EXPECT_EQ(form.ClientHeight(), 320);
    EXPECT_EQ(resizes, 1) << "nothing changed";
}

TEST(Forms, APanelMovedIntoAnotherFormKeepsWorking) {
    auto* settings = new TForm(nullptr);
    auto* panel = new TPanel(settings);
    panel->SetParent(settings);
    panel->SetBounds(0, 0, 100, 60);
    panel->SetColor(RGB(140, 169, 217));
    panel->SetBevelOuter(bvNone);
    auto* box = new TCheckBox(settings);
    box->SetParent(panel);
    box->SetBounds(10, 10, 80, 17);
    int clicks = 0;
    box->OnClick = [&](TComponent*) { ++clicks; };

    TForm host(nullptr);
    host.SetBounds(0, 0, 200, 100);
    host.Show();
    panel->SetParent(&host);
    panel->SetLeft(50);
    EXPECT_EQ(settings->ControlCount(), 0);
    EXPECT_EQ(host.ControlCount(), 1);
    EXPECT_TRUE(box->Showing());
    kvr::uitest::Click(*box, 5, 8);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(kvr::Grab(host)->Pixel(140, 50), RGB(140, 169, 217));

    delete settings; // the owner takes the panel back out of the host
    EXPECT_EQ(host.ControlCount(), 0);
}

TEST(Application, TheGlobalsCanBeSwappedAndPutBack) {
    TApplication* own = Application;
    TScreen* ownScreen = Screen;
    TApplication host;
    TScreen hostScreen;
    Application = &host;
    Screen = &hostScreen;
    auto* form = new TForm(Application);
    EXPECT_EQ(host.ComponentCount(), 1);
    delete form;
    Application = own;
    Screen = ownScreen;
    EXPECT_EQ(Screen->PixelsPerInch(), 96);
}
