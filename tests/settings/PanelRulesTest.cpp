#include "settings/TavelkorPanelForm.h"

#include "platform/UiTesting.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The settings window shown offscreen, with its error boxes recorded.
class PanelRules : public ::testing::Test {
protected:
    void SetUp() override {
        form.Show();
        kvr::uitest::Flush();
    }
    // Enters the edit, replaces its text as typing would, and leaves it.
    void TypeAndLeave(TEdit* edit, const AnsiString& text) {
        edit->SetFocus();
        kvr::uitest::Flush();
        edit->SetText(text);
        form.CkPodpis->SetFocus();
        kvr::uitest::Flush();
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> texts;
        for (const MessageRecord& message : messages.recorder.messages) {
            EXPECT_EQ(message.kind, MessageKind::Error);
            texts.push_back(message.text.ToUtf8());
        }
        return texts;
    }

    kvrtest::ScopedMessages messages;
    TTavelkorPanelForm form{nullptr};
};

const std::string notANumber = "Nieprawidłowa wartość: ";
const std::string notANumberTail = ".\nMusi być wprowadzona wartość numeryczna dodatnia.";

} // namespace

TEST_F(PanelRules, TypedNumbersAreValidatedAgainstTheirUpDown) {
    struct Case {
        const char* typed;
        const char* kept;
        std::string error;
    };
    const Case cases[] = {
        {" 12 ", "12", ""},
        {"1a", "30", notANumber + "1a" + notANumberTail},
        {"-3", "30", notANumber + "-3" + notANumberTail},
        {"1:5", "30", notANumber + "1:5" + notANumberTail},
        {"", "30", notANumber + notANumberTail},
        {"90", "30", "Wartość poza zakresem: 90.\nDopuszczalny zakres to: 5 - 60."},
        {"99999999999", "30", "Wartość poza zakresem: 99999999999.\nDopuszczalny zakres to: 5 - 60."},
        {"0000000012", "0000000012", ""},
        {"000000000000090", "30", "Wartość poza zakresem: 000000000000090.\nDopuszczalny zakres to: 5 - 60."},
        {"0", "30", "Wartość poza zakresem: 0.\nDopuszczalny zakres to: 5 - 60."},
    };
    for (const Case& c : cases) {
        form.ECzasTreningu->SetText("30");
        messages.recorder.messages.clear();
        TypeAndLeave(form.ECzasTreningu, c.typed);
        EXPECT_EQ(form.ECzasTreningu->Text(), c.kept) << "typed '" << c.typed << "'";
        EXPECT_EQ(Errors(), c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error})
            << "typed '" << c.typed << "'";
    }
}

TEST_F(PanelRules, TheLevelRangeOfThisModuleIsOneToFiftyEight) {
    TypeAndLeave(form.EPoziom, "59");
    EXPECT_EQ(Errors(),
              std::vector<std::string>{"Wartość poza zakresem: 59.\nDopuszczalny zakres to: 1 - 58."});
    EXPECT_EQ(form.EPoziom->Text(), "1");
}

TEST_F(PanelRules, TheTrueFalseLevelRefusesWhatIsNotANumber) {
    form.CkPrawdaFalsz->SetChecked(true);
    TypeAndLeave(form.EPoziomTF, "x");
    EXPECT_EQ(form.EPoziomTF->Text(), "1");
    TypeAndLeave(form.EPoziomTF, "9");
    EXPECT_EQ(form.EPoziomTF->Text(), "1");
    ASSERT_EQ(Errors().size(), 2U);
    form.ClampUpDownEdits(); // never meets a text that is not a number
}

TEST_F(PanelRules, TheRepeatDelayFallsBackToTen) {
    struct Case {
        const char* typed;
        const char* kept;
        bool refused;
    };
    for (const Case& c : {Case{"3", "10", true}, Case{"45", "10", true}, Case{"12", "12", false},
                          Case{" 7 ", "7", false}, Case{"a", "10", true}}) {
        form.EOpoznienie->SetText("20");
        messages.recorder.messages.clear();
        TypeAndLeave(form.EOpoznienie, c.typed);
        EXPECT_EQ(form.EOpoznienie->Text(), c.kept) << "typed '" << c.typed << "'";
        EXPECT_EQ(Errors().size(), c.refused ? 1U : 0U) << "typed '" << c.typed << "'";
    }
    messages.recorder.messages.clear();
    TypeAndLeave(form.EOpoznienie, "45");
    EXPECT_EQ(Errors(),
              std::vector<std::string>{"Wartość poza zakresem: 45.\nDopuszczalny zakres to: 5 - 30."});
}

TEST_F(PanelRules, ClosingTheWindowChecksTheRepeatDelay) {
    form.EOpoznienie->SetText("31");
    form.Close();
    EXPECT_EQ(form.EOpoznienie->Text(), "10");
    EXPECT_EQ(Errors().size(), 1U);
}

TEST_F(PanelRules, SwitchingToAnotherWindowIsNotLeavingTheEdit) {
    TForm other(nullptr);
    other.SetBounds(0, 0, 100, 60);
    const auto awayAndBack = [&] {
        other.Show(); // the other window takes the activation
        kvr::uitest::Flush();
        form.Show(); // and gives it back
        kvr::uitest::Flush();
    };

    form.EPoziomWyzszy->SetFocus();
    kvr::uitest::Flush();
    awayAndBack();
    EXPECT_EQ(form.EPoziomAktualny->Text().ToUtf8(), "60-80") << "no threshold rule ran";

    form.ECzasTreningu->SetFocus();
    kvr::uitest::Flush();
    form.ECzasTreningu->SetText("90");
    awayAndBack();
    EXPECT_EQ(Errors(), std::vector<std::string>{}) << "a bad value is not refused before the edit is left";
    form.CkPodpis->SetFocus();
    kvr::uitest::Flush();
    EXPECT_EQ(Errors(),
              std::vector<std::string>{"Wartość poza zakresem: 90.\nDopuszczalny zakres to: 5 - 60."});
    EXPECT_EQ(form.ECzasTreningu->Text().ToUtf8(), "30") << "the text from before the edit was entered comes back";
}

TEST_F(PanelRules, ClosingTheWindowLeavesTheEditAndRefusesItsText) {
    form.ECzasTreningu->SetFocus();
    kvr::uitest::Flush();
    form.ECzasTreningu->SetText("1a");
    form.Close(); // Esc: the training would read the text next
    EXPECT_EQ(Errors(), std::vector<std::string>{notANumber + "1a" + notANumberTail});
    EXPECT_EQ(form.ECzasTreningu->Text().ToUtf8(), "30");
}

TEST_F(PanelRules, ThresholdsStayFifteenApart) {
    TypeAndLeave(form.EPoziomWyzszy, "50");
    EXPECT_EQ(form.EPoziomNizszy->Text(), "35");
    EXPECT_EQ(form.EPoziomWyzszy->Text(), "50");
    EXPECT_EQ(form.EPoziomAktualny->Text(), "36-49");

    TypeAndLeave(form.EPoziomNizszy, "70");
    EXPECT_EQ(form.EPoziomWyzszy->Text(), "85");
    EXPECT_EQ(form.EPoziomAktualny->Text(), "71-84");

    TypeAndLeave(form.EPoziomNizszy, "90");
    EXPECT_EQ(Errors(),
              std::vector<std::string>{"Wartość poza zakresem: 90.\nDopuszczalny zakres to: 0 - 85."});
    EXPECT_EQ(form.EPoziomNizszy->Text(), "70");
}

TEST_F(PanelRules, ARefusedThresholdComesBackFifteenApartFromTheOther) {
    form.EPoziomWyzszy->SetFocus();
    kvr::uitest::Flush();
    for (int click = 0; click < 6; ++click) {
        kvr::uitest::ClickAt(*form.UDPoziomNizszy, 5, 3); // the upper arrow: 61, ..., 66
    }
    EXPECT_EQ(form.EPoziomWyzszy->Text().ToUtf8(), "81") << "pushed by the lower threshold";
    form.EPoziomWyzszy->SetText("8");
    form.CkPodpis->SetFocus(); // refused: back to 80, the text it had when entered
    kvr::uitest::Flush();
    ASSERT_EQ(Errors().size(), 1U);
    EXPECT_EQ(form.EPoziomWyzszy->Text().ToUtf8(), "80");
    EXPECT_EQ(form.EPoziomNizszy->Text().ToUtf8(), "65");
    EXPECT_EQ(form.EPoziomAktualny->Text().ToUtf8(), "66-79");
}

TEST_F(PanelRules, TheThresholdArrowsPushTheOtherThreshold) {
    form.UDPoziomNizszy->SetPosition(65);
    form.UDPoziomNizszy->OnClick(form.UDPoziomNizszy, btNext);
    EXPECT_EQ(form.EPoziomWyzszy->Text(), "80");
    EXPECT_EQ(form.EPoziomAktualny->Text(), "66-79");
    form.UDPoziomNizszy->SetPosition(70);
    form.UDPoziomNizszy->OnClick(form.UDPoziomNizszy, btNext);
    EXPECT_EQ(form.EPoziomWyzszy->Text(), "85");
    form.UDPoziomWyzszy->SetPosition(80);
    form.UDPoziomWyzszy->OnClick(form.UDPoziomWyzszy, btPrev);
    EXPECT_EQ(form.EPoziomNizszy->Text(), "65");
    EXPECT_EQ(form.EPoziomAktualny->Text(), "66-79");
}

TEST_F(PanelRules, AtLeastOneDeviceStaysTicked) {
    form.CkMysz->SetChecked(false);
    EXPECT_TRUE(form.CkKlawiatura->Checked());
    form.CkKlawiatura->SetChecked(false);
    EXPECT_TRUE(form.CkKlawiatura->Checked()) << "the last device cannot be unticked";
    form.CkEkran->SetChecked(true);
    form.CkKlawiatura->SetChecked(false);
    EXPECT_FALSE(form.CkKlawiatura->Checked());
    EXPECT_TRUE(form.CkEkran->Checked());
}

TEST_F(PanelRules, OptionalRowsEnableTheirEditAndUpDown) {
    EXPECT_FALSE(form.ECzasReakcji->Enabled());
    form.CkCzasReakcji->SetChecked(true);
    EXPECT_TRUE(form.ECzasReakcji->Enabled());
    EXPECT_TRUE(form.UDCzasReakcji->Enabled());
    EXPECT_EQ(form.UDCzasReakcji->Increment(), 5);
    EXPECT_FALSE(form.ELiczbaPoprawek->Enabled());
    EXPECT_TRUE(form.ELiczbaPowtPrez->ReadOnly());
    EXPECT_FALSE(form.CkCzasTreningu->Visible());
    EXPECT_TRUE(form.LCzasTreningu->Visible());
}
