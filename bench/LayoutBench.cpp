// A resize of the exercise screen at 1920 x 1080: six pictures with captions
// and a long definition (it starts at three lines and shrinks to the room the
// grid leaves), six pictures with a word (its lines shrink to nothing below
// the main label), and a three-line sentence in the row of three.
#include "exercise/ExerciseLayout.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The layout's controls with the fonts and pens the window gives them.
struct Screen {
    Screen() : form(std::make_unique<TForm>(nullptr)) {
        form->SetBorderStyle(bsNone);
        form->SetClientWidth(1920);
        form->SetClientHeight(1080);
        screen.form = form.get();
        for (std::size_t i = 0; i < ExerciseScreen::kSlots; ++i) {
            screen.frames[i] = Make<TShape>();
            screen.borders[i] = Make<TShape>();
            screen.pictures[i] = Make<TImage>();
            screen.captions[i] = Text(true);
            screen.lines[i] = Text(true);
        }
        screen.box = Make<TShape>();
        screen.mainInfo = Text(false);
        screen.resultWord = Text(true);
        const char* const captions[] = {"płaszcz przeciwdeszczowy", "kurtka", "rękawiczki", "szalik",
                                        "czapka z daszkiem",        "kalosze"};
        for (std::size_t i = 0; i < ExerciseScreen::kSlots; ++i) {
            screen.captions[i]->SetCaption(AnsiString::FromUtf8(captions[i]));
        }
    }

    template <typename Control> Control* Make() {
        auto* control = new Control(form.get());
        control->SetParent(form.get());
        return control;
    }

    TLabel* Text(bool bold) {
        TLabel* label = Make<TLabel>();
        label->Font()->SetName("Arial");
        label->Font()->SetHeight(32);
        label->Font()->SetStyle(bold ? TFontStyles{fsBold} : TFontStyles{0});
        return label;
    }

    std::unique_ptr<TForm> form;
    ExerciseScreen screen;
};

LayoutInput SixPictures(int setType, int kind, const char* text) {
    LayoutInput input;
    input.setType = setType;
    input.level = 30;
    input.elementCount = 6;
    input.pictureCount = 6;
    input.captions = true;
    input.presentationText = true;
    input.taskKind = kind;
    input.text = AnsiString::FromUtf8(text);
    return input;
}

void Run(benchmark::State& state, const LayoutInput& input) {
    Screen screen;
    ExerciseLayout layout(screen.screen);
    for (auto _ : state) {
        layout.Resize(input);
        benchmark::DoNotOptimize(screen.screen.lines[0]->Width());
    }
}

void BM_ResizeSixPicturesLongDefinition(benchmark::State& state) {
    Run(state,
        SixPictures(2, 2,
                    "Ciepłe, nieprzemakalne okrycie z kapturem, które zakładamy na ubranie, kiedy pada "
                    "deszcz albo wieje bardzo silny i zimny wiatr od morza, a my musimy wyjść z domu "
                    "na spacer z psem albo do sklepu po chleb, mleko i świeże warzywa na obiad."));
}
BENCHMARK(BM_ResizeSixPicturesLongDefinition)->Unit(benchmark::kMicrosecond);

void BM_ResizeSixPicturesWord(benchmark::State& state) {
    Run(state, SixPictures(7, 1, "przeciwdeszczowy"));
}
BENCHMARK(BM_ResizeSixPicturesWord)->Unit(benchmark::kMicrosecond);

void BM_ResizeThreeLineSentence(benchmark::State& state) {
    LayoutInput input =
        SixPictures(3, 3,
                    "Starszy pan w szarym kapeluszu, który codziennie rano karmi gołębie na ławce "
                    "w parku, podaje właśnie dziewczynce w żółtym płaszczu przeciwdeszczowym "
                    "bukiet kolorowych tulipanów.");
    input.elementCount = 4;
    input.pictureCount = 3;
    input.threePictures = true;
    Run(state, input);
}
BENCHMARK(BM_ResizeThreeLineSentence)->Unit(benchmark::kMicrosecond);

} // namespace
