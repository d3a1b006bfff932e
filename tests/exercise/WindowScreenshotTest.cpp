#include "ExerciseFixture.h"

#include "platform/UiTesting.h"

#include <filesystem>

namespace {

using kvrtest::ExerciseFixture;
using enum TrainingState;

const char* const kWords = "PODSTAWOWE\n"
                           "1. kot\n2. pies\n3. ryba\n4. mysz\n5. koń\n6. krowa\n7. kura\n8. kaczka\n"
                           "1. sowa\n2. lis\n3. wilk\n4. jeż\n5. żaba\n6. bocian\n";

const char* const kDefinitions = "definicje OWOCE\n"
                                 "jabłko 1. owoc z drzewa, czerwony albo zielony\n"
                                 "gruszka 2. owoc żółty, słodki i soczysty\n"
                                 "śliwka 3. owoc fioletowy z pestką w środku\n"
                                 "wiśnia 4. mały czerwony owoc na długiej szypułce\n"
                                 "banan 5. długi żółty owoc z dalekich krajów\n"
                                 "cytryna 6. kwaśny żółty owoc\n";

const char* const kSentences = "zdania DOM\n"
                               "stół # krzesło 1. Przy oknie stoi duży <b>stół</b>\n"
                               "2. Na dywanie stoi <b>krzesło</b>\n";

// The window as the patient sees it, written to build/screenshots at the
// offscreen screen's 1024 x 768.
class Screenshots : public ExerciseFixture {
protected:
    void Shot(const std::string& name) {
        kvr::uitest::Flush();
        const std::filesystem::path folder = KVR_SCREENSHOT_DIR;
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(kvr::GrabToPng(*window, folder / ("exercise-" + name + ".png"))) << name;
    }
    void Answer(bool right) {
        ASSERT_TRUE(TickUntilState(stAnswer));
        Key(std::to_string(right ? window->currentTask.correctPosition : WrongSlot()));
    }
    void Definitions(int pictures) {
        Load(kDefinitions);
        Panel().CkZestawy->SetChecked(true);
        Panel().RBDefinicje->SetChecked(true);
        Panel().CBKategoria->SetItemIndex(1);
        Panel().UDNoElements->SetPosition(pictures);
        Panel().CkTextPrezentacji->SetChecked(true);
    }
};

TEST_F(Screenshots, InstructionAndTasks) {
    Definitions(4);
    Start();
    Shot("instruction");
    ASSERT_TRUE(TickUntilState(stAnswer));
    Shot("answer-4");

    Definitions(6);
    Panel().CkCzasReakcji->SetChecked(true);
    Start();
    ASSERT_TRUE(TickUntilState(stAnswer));
    Tick(100);
    Shot("answer-6");

    Load(kSentences);
    Panel().CkZestawy->SetChecked(true);
    Panel().RBZdania->SetChecked(true);
    Panel().CBKategoria->SetItemIndex(2);
    Panel().CkTextPrezentacji->SetChecked(true);
    Start();
    ASSERT_TRUE(TickUntilState(stAnswer));
    Shot("sentence");
}

TEST_F(Screenshots, Feedback) {
    Load(kWords);
    Panel().RBAnaliza->SetChecked(true);
    Start();
    Answer(true);
    ASSERT_TRUE(TickUntilState(stResult));
    Shot("dobrze");
    Answer(false);
    ASSERT_TRUE(TickUntilState(stWrong));
    Shot("zle");
    ASSERT_TRUE(TickUntilState(stResult));
    Shot("analiza");
}

TEST_F(Screenshots, TimeOutPauseAndMessages) {
    Load(kWords);
    SetResponseLimit(3);
    Panel().CkInformacjaZmianyPoziomu->SetChecked(true);
    Start();
    ASSERT_TRUE(TickUntilState(stTimeExpired));
    Shot("minal-czas");
    ASSERT_TRUE(TickUntilState(stAnswer));
    Key("Pause");
    Shot("pauza");
    Key("Pause");
    ASSERT_TRUE(TickUntil([this] {
        if (State() == stAnswer) {
            Key(std::to_string(window->currentTask.correctPosition));
        }
        return State() == stNextTask && window->LMainInfo->Visible();
    }));
    Shot("level");
    Key("Esc");
    Shot("end");
}

// A board of four above level 51 (laid out in the grid), a true/false task
// after the first, and a wrong answer's feedback resumed after a pause.
TEST_F(Screenshots, HighLevelTrueFalseAndResumedFeedback) {
    Load(kvrtest::BasicContent(53, 8));
    Panel().UDPoziom->SetPosition(53);
    Start();
    ASSERT_TRUE(TickUntilState(stAnswer));
    Shot("level53-board4");

    Load("prawda-fałsz\n1. Kot miauczy\n2. Pies szczeka\n3. Ryba pływa\n4. Krowa pływa\n");
    Panel().CkPrawdaFalsz->SetChecked(true);
    Start();
    Answer(false);
    ASSERT_TRUE(TickUntilState(stPictures));
    ASSERT_TRUE(TickUntilState(stAnswer));
    Shot("truefalse-second");

    Load(kWords);
    Panel().UDNoElements->SetPosition(6);
    Start();
    Answer(false);
    ASSERT_TRUE(TickUntilState(stWrong));
    Key("Pause");
    Key("Pause");
    Shot("zle-resumed");
}

} // namespace
