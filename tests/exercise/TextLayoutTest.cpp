#include "LayoutWindow.h"

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

// Captions, the presentation box and its lines, the main label and the
// feedback word: fonts shrink step by step until the texts fit.

namespace {

using kvrtest::LayoutWindow;

int Bottom(const TControl& control) {
    return control.Top() + control.Height();
}

LayoutInput Input(int setType, int pictures, bool threePictures) {
    LayoutInput input;
    input.setType = setType;
    input.elementCount = threePictures ? 4 : pictures;
    input.pictureCount = pictures;
    input.threePictures = threePictures;
    input.captions = true;
    return input;
}

// The widest caption allowed: a third of the window in the row of three, a
// quarter in the grid, 0.94 of the picture (single precision) for
// true/false. All captions shrink together, no further than needed.
TEST(CaptionLayout, CaptionsShrinkTogetherUntilTheWidestFits) {
    struct Case {
        const char* name;
        LayoutInput input;
        int widest;
    };
    const Case cases[] = {
        {"grid", Input(1, 4, false), 1024 / 4},
        {"row of three", Input(3, 3, true), 1024 / 3},
        {"true/false", Input(4, 3, true), static_cast<int>(240 * static_cast<double>(0.94f))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutWindow window(1024, 768);
        window.SetCaptions({"kot"_a, "przeciwdeszczowy płaszcz nieprzemakalny"_a, "pies"_a, "mysz"_a});
        window.Layout().Resize(c.input);
        const ExerciseScreen& screen = window.screen;
        const int size = screen.captions[1]->Font()->Size();
        EXPECT_LT(size, window.Layout().CaptionFontSize());
        EXPECT_LE(screen.captions[1]->Width(), c.widest);
        for (int i = 0; i < c.input.pictureCount; ++i) {
            EXPECT_EQ(screen.captions[static_cast<std::size_t>(i)]->Font()->Size(), size)
                << "caption " << i + 1;
        }
        screen.captions[1]->Font()->SetSize(size + 1);
        EXPECT_GT(screen.captions[1]->Width(), c.widest) << "one point more would not fit";
    }
}

// Centred under the picture; true/false inside the picture's bottom edge,
// otherwise just below the frame. The next task starts again from the
// layout's caption font.
TEST(CaptionLayout, CaptionsAreCentredBelowTheFrameOrInsideThePicture) {
    for (const int setType : {1, 4}) {
        SCOPED_TRACE(testing::Message() << "set type " << setType);
        LayoutWindow window(1024, 768);
        const LayoutInput input = setType == 4 ? Input(4, 3, true) : Input(1, 4, false);
        window.SetCaptions({"PRAWDA"_a, "FAŁSZ"_a, "dom"_a, "las"_a});
        window.Layout().Resize(input);
        const ExerciseScreen& screen = window.screen;
        for (int i = 0; i < input.pictureCount; ++i) {
            const auto slot = static_cast<std::size_t>(i);
            const TLabel& caption = *screen.captions[slot];
            const TImage& picture = *screen.pictures[slot];
            EXPECT_EQ(caption.Left(), picture.Left() + (picture.Width() - caption.Width()) / 2);
            const int top =
                setType == 4 ? Bottom(picture) - caption.Height() - 1 : Bottom(*screen.frames[slot]) + 1;
            EXPECT_EQ(caption.Top(), top) << "caption " << i + 1;
        }
        window.SetCaptions({"Konstantynopolitańczykowianeczka"_a, "las"_a});
        window.Layout().LayOutCaptions(input);
        window.SetCaptions({"dom"_a, "las"_a});
        window.Layout().LayOutCaptions(input);
        EXPECT_EQ(screen.captions[0]->Font()->Size(), window.Layout().CaptionFontSize());
    }
}

// A word presented on its own gets a box of one line: the basic sets below
// level 43 and the words by category.
TEST(CaptionLayout, AWordGetsAOneLineBox) {
    struct Case {
        int setType;
        int level;
        bool oneLineBox;
    };
    const Case cases[] = {{1, 50, true},  {0, 42, true}, {6, 13, true}, {7, 27, true},
                          {0, 43, false}, {2, 1, false}, {3, 1, false}};
    for (const auto& [width, height, fontSize] : {std::tuple{1024, 768, 21}, std::tuple{1920, 1080, 36}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << width << " x " << height << ", set type " << c.setType << " level " << c.level);
            LayoutWindow window(width, height);
            LayoutInput input = Input(c.setType, 4, false);
            input.level = c.level;
            input.presentationText = true;
            input.taskKind = 1;
            input.text = "pomarańcza"_a;
            window.Layout().Resize(input);
            window.Layout().LayOutPresentation(input);
            window.Layout().LayOutCaptions(input);
            const TLabel& line = *window.screen.lines[0];
            const TShape& box = *window.screen.box;
            const int pen = std::min(width / 170, height / 128);
            if (!c.oneLineBox) {
                EXPECT_EQ(line.Font()->Size(), 0) << "kind 1 shrinks the lines below the main label";
                continue;
            }
            EXPECT_EQ(line.Font()->Size(), fontSize);
            EXPECT_EQ(box.Width(), 2 * pen + line.Width() + 20);
            EXPECT_EQ(box.Height(), 2 * pen + line.Height() + 1);
            EXPECT_EQ(box.Left(), width / 2 - box.Width() / 2);
            EXPECT_EQ(line.Left(), box.Left() + pen + 10);
        }
    }
}

LayoutInput Sentence(int kind, const char* text) {
    LayoutInput input = Input(3, 3, true);
    input.presentationText = true;
    input.taskKind = kind;
    input.text = AnsiString::FromUtf8(text);
    return input;
}

const char* const kLongSentence =
    "Starszy pan w szarym kapeluszu, który codziennie rano karmi gołębie na ławce w parku, podaje właśnie "
    "dziewczynce w żółtym płaszczu przeciwdeszczowym bukiet kolorowych tulipanów, a jej młodszy brat "
    "przygląda się temu z zaciekawieniem.";

const char* const kThreeLines = "Chłopiec, który stoi przy otwartym oknie, trzyma w ręku czerwony balon i "
                                "uśmiecha się do swojej mamy, a jego pies śpi na dywanie.";

// Lines stacked and centred, the box around them, the main label 20 below.
TEST(PresentationLayout, LinesStackInTheBoxWithTheMainLabelBelow) {
    LayoutWindow window(1024, 768);
    const LayoutInput input = Sentence(2, kLongSentence);
    window.Layout().Resize(input);
    const ExerciseScreen& screen = window.screen;
    const int pen = 6;
    int height = 2 * pen + 4;
    int widest = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const TLabel& line = *screen.lines[i];
        ASSERT_FALSE(line.Caption().IsEmpty()) << "line " << i + 1;
        EXPECT_EQ(line.Left(), (1024 - line.Width()) / 2);
        EXPECT_EQ(line.Top(), i == 0 ? screen.box->Top() + pen + 1 : Bottom(*screen.lines[i - 1]));
        height += line.Height();
        widest = std::max(widest, line.Width());
    }
    EXPECT_EQ(screen.lines[3]->Caption(), "");
    EXPECT_EQ(screen.box->Width(), 4 * pen + widest);
    EXPECT_EQ(screen.box->Height(), height);
    EXPECT_EQ(screen.box->Left(), (1024 - screen.box->Width()) / 2);
    EXPECT_EQ(screen.mainInfo->Top(), Bottom(*screen.box) + 20);
}

// A text that needs more than three lines shrinks until three hold it; a
// text no font fits ends at size 0.
TEST(PresentationLayout, ATextTooLongForThreeLinesShrinks) {
    std::string twice = std::string(kLongSentence) + " " + kLongSentence;
    std::string endless;
    for (int i = 0; i < 40; ++i) {
        endless += twice + " ";
    }
    LayoutWindow window(1024, 768);
    LayoutInput input = Sentence(2, twice.c_str());
    window.Layout().Resize(input);
    const ExerciseScreen& screen = window.screen;
    const int size = screen.lines[0]->Font()->Size();
    EXPECT_GT(size, 0);
    EXPECT_LT(size, 25);
    EXPECT_NE(screen.lines[2]->Caption(), "");
    EXPECT_EQ(screen.lines[3]->Caption(), "");
    std::string joined;
    for (std::size_t i = 0; i < 3; ++i) {
        joined += screen.lines[i]->Caption().ToUtf8() + " ";
    }
    joined.erase(
        std::unique(joined.begin(), joined.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
        joined.end());
    EXPECT_EQ(joined, twice + " ") << "every word on one of the three lines";

    input.text = AnsiString::FromUtf8(endless);
    window.Layout().LayOutPresentation(input);
    EXPECT_EQ(screen.lines[0]->Font()->Size(), 0);
}

// Unless the task is a definition, the main label must end above the limit
// L = H - H/8 - f; the lines shrink for it.
TEST(PresentationLayout, TheMainLabelBelowTheBoxEndsAboveTheLimit) {
    LayoutWindow definition(1024, 768);
    definition.Layout().Resize(Sentence(2, kThreeLines));
    LayoutWindow sentence(1024, 768);
    sentence.Layout().Resize(Sentence(3, kThreeLines));
    const int limit = 768 - 768 / 8 - 25;
    EXPECT_GE(Bottom(*definition.screen.mainInfo), limit);
    EXPECT_LT(Bottom(*sentence.screen.mainInfo), limit);
    EXPECT_EQ(definition.screen.lines[0]->Font()->Size(), 25);
    EXPECT_NE(definition.screen.lines[2]->Caption(), "") << "three lines at the full size";
    EXPECT_LT(sentence.screen.lines[0]->Font()->Size(), 25);
}

// True/false: a box that would reach frame 1 (with twice the pen between)
// moves up with all its lines.
TEST(PresentationLayout, TrueFalseMovesTheBoxAndItsLinesAboveFrame1) {
    LayoutWindow window(1024, 768);
    LayoutInput input = Input(4, 3, true);
    input.presentationText = true;
    input.taskKind = 4;
    input.text = "Zimą na drzewach w parku rosną dojrzałe czereśnie, a dzieci pływają w jeziorze."_a;
    window.Layout().Resize(input);
    const ExerciseScreen& screen = window.screen;
    const int pen = 6;
    const int lineOffset = screen.lines[0]->Top() - screen.box->Top();
    ASSERT_EQ(lineOffset, pen + 1);
    ASSERT_LT(Bottom(*screen.box) + 2 * pen, screen.frames[0]->Top()) << "clear of frame 1 as laid out";

    // Frame 1 higher, as a bigger picture would have it.
    screen.frames[0]->SetTop(Bottom(*screen.box) - 30);
    window.Layout().LayOutPresentation(input);
    EXPECT_EQ(Bottom(*screen.box) + 2 * pen, screen.frames[0]->Top());
    EXPECT_EQ(screen.lines[0]->Top() - screen.box->Top(), lineOffset);
    EXPECT_EQ(screen.lines[1]->Top(), Bottom(*screen.lines[0]));
    EXPECT_NE(screen.lines[1]->Caption(), "");
}

// The main label: no wider than 0.91 x W (single precision), centred; at
// the bottom and across the whole width it only shrinks into the window.
TEST(MainLabel, ShrinksUntilItFits) {
    const AnsiString question =
        "Na którym obrazku starszy pan podaje dziewczynce bukiet kolorowych tulipanów?"_a;
    LayoutWindow window(1024, 768);
    TLabel& label = *window.screen.mainInfo;
    label.SetCaption(question);
    label.SetTop(300);
    window.Layout().FitMainLabel();
    const int widthLimit = static_cast<int>(1024 * static_cast<double>(0.91f));
    const int size = label.Font()->Size();
    EXPECT_LT(size, 32);
    EXPECT_LE(label.Width(), widthLimit);
    EXPECT_EQ(label.Left(), (1024 - label.Width()) / 2);
    label.Font()->SetSize(size + 1);
    EXPECT_GT(label.Width(), widthLimit);

    label.SetTop(700);
    window.Layout().FitMainLabel();
    EXPECT_LT(label.Left() + label.Width(), 1024);
    EXPECT_GT(label.Width(), widthLimit) << "inside the window is enough down there";
}

// A sentence's question as the window shows it once the answer is awaited,
// below the box or, without the presentation, below the captions: its font
// starts at min(H / 24, W / 32) and drops one step at a time until the label
// is no wider than 0.91 x W (single precision), and no step further.
TEST(MainLabel, ALongQuestionOfASentenceShrinksNoFurtherThanNeeded) {
    const AnsiString questions[] = {
        "Na którym obrazku starszy pan w szarym kapeluszu podaje dziewczynce bukiet tulipanów?"_a,
        "Który obrazek pokazuje, że chłopiec stojący przy otwartym oknie trzyma w ręku czerwony balon, a "
        "jego pies śpi na dywanie?"_a,
    };
    for (const auto& [width, height] : {std::pair{800, 600}, std::pair{1024, 768}, std::pair{1280, 1024},
                                        std::pair{1366, 768}, std::pair{1920, 1080}}) {
        for (const bool presentation : {true, false}) {
            for (const AnsiString& question : questions) {
                SCOPED_TRACE(testing::Message() << width << " x " << height << ", presentation "
                                                << presentation << ": " << question.ToUtf8());
                LayoutWindow window(width, height);
                kvrtest::LayoutTask task;
                task.input = Sentence(3, kThreeLines);
                task.input.presentationText = presentation;
                task.captions = {"chłopiec z balonem"_a, "chłopiec bez balonu"_a};
                task.question = question;
                window.Present(task);
                TLabel& label = *window.screen.mainInfo;
                const int widthLimit = static_cast<int>(width * static_cast<double>(0.91f));
                const int size = label.Font()->Size();
                EXPECT_LT(size, std::min(height / 24, width / 32));
                EXPECT_LE(label.Width(), widthLimit);
                EXPECT_EQ(label.Left(), (width - label.Width()) / 2);
                label.Font()->SetSize(size + 1);
                EXPECT_GT(label.Width(), widthLimit) << "size " << size + 1 << " would fit";
            }
        }
    }
}

TEST(MainLabel, AShortTextKeepsTheFullSize) {
    LayoutWindow window(1920, 1080);
    TLabel& label = *window.screen.mainInfo;
    label.SetCaption("Prawda czy fałsz?"_a);
    window.Layout().FitMainLabel();
    EXPECT_EQ(label.Font()->Size(), std::min(1080 / 24, 1920 / 32));
    EXPECT_EQ(label.Left(), (1920 - label.Width()) / 2);
}

TEST(ResultWord, TakesAFontFromTheWidthAndIsCentred) {
    for (const int width : {800, 1024, 1920}) {
        LayoutWindow window(width, 768);
        TLabel& word = *window.screen.resultWord;
        word.SetCaption("DOBRZE"_a);
        window.Layout().SizeResultWord();
        EXPECT_EQ(word.Font()->Size(), width / 22);
        EXPECT_EQ(word.Left(), (width - word.Width()) / 2);
    }
}

} // namespace
