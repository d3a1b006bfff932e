#include "controlbar/TempoDialog.h"
#include "ControlBarFixture.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "platform/UiTesting.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs `whileOpen` on the dialog once its modal loop is running.
class TempoDialogTest : public ::testing::Test {
protected:
    int Ask(int tempo, std::function<void(TForm&)> whileOpen) {
        kvr::uitest::Post([this, whileOpen] {
            auto* form = dynamic_cast<TForm*>(owner.Components(owner.ComponentCount() - 1));
            ASSERT_NE(form, nullptr);
            whileOpen(*form);
        });
        return AskTempo(&owner, tempo);
    }
    static TRadioButton* Choice(TForm& form, const char* name) {
        return dynamic_cast<TRadioButton*>(form.FindComponent(name));
    }
    static void Ok(TForm& form) { kvr::uitest::Click(*dynamic_cast<TControl*>(form.FindComponent("BOK"))); }

    TComponent owner{nullptr};
};

TEST_F(TempoDialogTest, TheCurrentTempoIsCheckedAndOkReturnsIt) {
    bool checked = false;
    EXPECT_EQ(Ask(2,
                  [&](TForm& form) {
                      EXPECT_EQ(form.Caption(), "Przyspieszenie");
                      EXPECT_EQ(form.BorderStyle(), bsDialog);
                      checked = Choice(form, "RBNormalne")->Checked() &&
                                !Choice(form, "RBWolne")->Checked() && !Choice(form, "RBSzybkie")->Checked();
                      Ok(form);
                  }),
              2);
    EXPECT_TRUE(checked);
    EXPECT_EQ(owner.ComponentCount(), 0) << "the dialog is gone";
}

TEST_F(TempoDialogTest, ClosingWithoutAChoiceReturnsZero) {
    EXPECT_EQ(Ask(0, [](TForm& form) { form.Close(); }), 0);
    EXPECT_EQ(Ask(7, [](TForm& form) { kvr::uitest::PressKey(form, "Return"); }), 0);
}

TEST_F(TempoDialogTest, TheCloseBoxAfterChoosingFastReturnsThree) {
    EXPECT_EQ(Ask(1,
                  [](TForm& form) {
                      kvr::uitest::Click(*Choice(form, "RBSzybkie"), 6, 8); // on its circle
                      form.Close();
                  }),
              3);
}

TEST_F(TempoDialogTest, Screenshot) {
    bool saved = false;
    Ask(1, [&](TForm& form) {
        kvr::uitest::Flush();
        saved = kvr::GrabToPng(form, kvrtest::ScreenshotDir() / "tempo.png");
        form.Close();
    });
    EXPECT_TRUE(saved);
}

} // namespace
