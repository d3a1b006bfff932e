#include "controlbar/TempoDialog.h"
#include "ControlBarFixture.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "platform/UiTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr const char* kChoiceNames[] = {"RBWolne", "RBNormalne", "RBSzybkie"};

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
    // The choice that has the focus (a test without one fails at its use).
    static TRadioButton* FocusedChoice(TForm& form) {
        for (const char* name : kChoiceNames) {
            if (TRadioButton* choice = Choice(form, name); choice->Focused()) {
                return choice;
            }
        }
        ADD_FAILURE() << "no choice has the focus";
        return Choice(form, kChoiceNames[0]);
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

// Keys go where the focus is, as a person's do: it starts on the choice
// checked, the arrows move it round the three and check the one reached, and
// Enter closes the dialog with that one.
TEST_F(TempoDialogTest, ArrowKeysMoveBetweenTheChoices) {
    struct Row {
        int tempo;
        std::vector<const char*> keys;
        int chosen;
    };
    const Row rows[] = {
        {1, {"Down"}, 2}, {1, {"Down", "Down"}, 3},          {3, {"Up"}, 2},   {1, {"Up"}, 3},
        {3, {"Down"}, 1}, {2, {"Right", "Left", "Left"}, 1}, {0, {"Down"}, 2}, // nothing checked: the focus
                                                                               // starts on the first
    };
    for (const Row& row : rows) {
        std::string focusedAtStart;
        const int chosen = Ask(row.tempo, [&](TForm& form) {
            kvr::uitest::Flush();
            focusedAtStart = FocusedChoice(form) != nullptr ? FocusedChoice(form)->Name().c_str() : "";
            for (const char* key : row.keys) {
                kvr::uitest::PressKey(*FocusedChoice(form), key);
            }
            kvr::uitest::PressKey(*FocusedChoice(form), "Return");
        });
        EXPECT_EQ(chosen, row.chosen) << "from tempo " << row.tempo << ", " << row.keys.size() << " keys";
        EXPECT_EQ(focusedAtStart, std::string(kChoiceNames[std::max(row.tempo, 1) - 1]));
    }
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
