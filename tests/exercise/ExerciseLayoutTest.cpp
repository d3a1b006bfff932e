#include "exercise/ExerciseLayout.h"

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A form with the controls the layout places, sized to a client area.
class LayoutForm {
public:
    LayoutForm(int width, int height) : form(std::make_unique<TForm>(nullptr)) {
        form->SetBorderStyle(bsNone);
        form->SetClientWidth(width);
        form->SetClientHeight(height);
        TForm* owner = form.get();
        for (std::size_t i = 0; i < ExerciseScreen::kSlots; ++i) {
            screen.frames[i] = Make<TShape>(owner);
            screen.borders[i] = Make<TShape>(owner);
            screen.pictures[i] = Make<TImage>(owner);
            screen.captions[i] = Make<TLabel>(owner);
            screen.lines[i] = Make<TLabel>(owner);
        }
        screen.form = owner;
        screen.box = Make<TShape>(owner);
        screen.mainInfo = Make<TLabel>(owner);
        screen.resultWord = Make<TLabel>(owner);
    }

    std::unique_ptr<TForm> form;
    ExerciseScreen screen;

private:
    template <typename Control> Control* Make(TForm* owner) {
        auto* control = new Control(owner);
        control->SetParent(owner);
        return control;
    }
};

TEST(ExerciseLayout, At1024x768ThePictureCellIs252WithMargin6AndFrameMargin12) {
    LayoutForm window(1024, 768);
    ExerciseLayout layout(window.screen);
    LayoutInput input;
    input.elementCount = 4;
    input.pictureCount = 4;
    layout.Resize(input);
    const TImage* picture = window.screen.pictures[0];
    EXPECT_EQ(picture->Width(), 240);
    EXPECT_EQ(picture->Height(), 240);
    TShape* border = window.screen.borders[0];
    EXPECT_EQ(border->Width(), 240 + 2 * 6);
    EXPECT_EQ(border->Pen()->Width(), 6);
    TShape* frame = window.screen.frames[0];
    EXPECT_EQ(frame->Width(), border->Width() + 2 * 12);
    EXPECT_EQ(frame->Pen()->Width(), 12 + 2);
}

} // namespace
