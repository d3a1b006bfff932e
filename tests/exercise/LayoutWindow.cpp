#include "LayoutWindow.h"

#include "PictureFixtures.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

namespace kvrtest {

namespace {

constexpr TColor kWindowColour = 10801789;
constexpr TColor kPresentationColour = 15268349;
constexpr TColor kResultColour = 24612;

template <typename Control> Control* Make(TForm& form) {
    auto* control = new Control(&form);
    control->SetParent(&form);
    return control;
}

void SetArial(TControl& control, int pixels, bool bold) {
    control.Font()->SetName("Arial");
    control.Font()->SetHeight(pixels);
    control.Font()->SetStyle(bold ? TFontStyles{fsBold} : TFontStyles{0});
}

void SetOutline(TShape& shape, TColor pen, int penWidth) {
    shape.Pen()->SetColor(pen);
    shape.Pen()->SetWidth(penWidth);
}

TLabel* MakeCaption(TForm& form) {
    auto* caption = Make<TLabel>(form);
    SetArial(*caption, 32, true);
    caption->SetTransparent(true);
    return caption;
}

TLabel* MakeLine(TForm& form) {
    auto* line = Make<TLabel>(form);
    SetArial(*line, 32, true);
    line->SetColor(kPresentationColour);
    return line;
}

// A 48 x 48 picture: a disc of one colour on another, with a band across.
std::string PatternPicture(int slot) {
    static const unsigned colours[][3] = {
        {0xF4D03F, 0x2E86C1, 0xFFFFFF}, {0xE74C3C, 0xFDEBD0, 0x1D8348}, {0x8E44AD, 0xD6EAF8, 0xF39C12},
        {0x117864, 0xFCF3CF, 0xC0392B}, {0x2C3E50, 0xFADBD8, 0x27AE60}, {0xD35400, 0xE8F8F5, 0x5B2C6F},
    };
    const auto& [disc, ground, band] = colours[slot];
    constexpr int kSide = 48;
    std::vector<unsigned> pixels;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const int dx = x - kSide / 2;
            const int dy = y - kSide / 2;
            const bool inDisc = dx * dx + dy * dy < 18 * 18;
            const bool inBand = y > 30 && y < 36;
            pixels.push_back(inBand ? band : inDisc ? disc : ground);
        }
    }
    return Bmp24(kSide, kSide, pixels);
}

} // namespace

LayoutWindow::LayoutWindow(int width, int height) : form_(std::make_unique<TForm>(nullptr)) {
    TForm& form = *form_;
    form.SetBorderStyle(bsNone);
    form.SetColor(kWindowColour);
    form.Font()->SetName("MS Sans Serif");
    form.Font()->SetHeight(11);
    form.SetClientWidth(width);
    form.SetClientHeight(height);
    screen.form = &form;
    for (std::size_t i = 0; i < ExerciseScreen::kSlots; ++i) {
        TShape* frame = Make<TShape>(form);
        frame->Brush()->SetColor(kWindowColour);
        SetOutline(*frame, clYellow, 14);
        screen.frames[i] = frame;
        TShape* border = Make<TShape>(form);
        border->Brush()->SetStyle(bsClear);
        SetOutline(*border, clGreen, 6);
        border->Hide();
        screen.borders[i] = border;
        TImage* picture = Make<TImage>(form);
        picture->SetStretch(true);
        screen.pictures[i] = picture;
    }
    for (std::size_t i = 0; i < ExerciseScreen::kSlots; ++i) {
        screen.captions[i] = MakeCaption(form);
    }
    for (std::size_t i = 0; i < ExerciseScreen::kSlots; ++i) {
        screen.lines[i] = MakeLine(form);
    }
    screen.box = Make<TShape>(form);
    screen.box->Brush()->SetColor(kPresentationColour);
    SetOutline(*screen.box, clGreen, 8);
    screen.box->Hide();
    screen.mainInfo = Make<TLabel>(form);
    SetArial(*screen.mainInfo, 32, false);
    screen.mainInfo->Hide();
    screen.resultWord = Make<TLabel>(form);
    SetArial(*screen.resultWord, 35, true);
    screen.resultWord->Font()->SetColor(kResultColour);
    screen.resultWord->SetTransparent(true);
    screen.resultWord->Hide();
    layout_ = std::make_unique<ExerciseLayout>(screen);
}

LayoutWindow::~LayoutWindow() = default;

void LayoutWindow::SetCaptions(const std::vector<AnsiString>& captions) {
    for (std::size_t i = 0; i < ExerciseScreen::kSlots; ++i) {
        screen.captions[i]->SetCaption(i < captions.size() ? captions[i] : AnsiString());
    }
}

void LayoutWindow::LoadPictures() {
    for (std::size_t i = 0; i < ExerciseScreen::kSlots; ++i) {
        TMemoryStream stream = StreamOf(PatternPicture(static_cast<int>(i)));
        screen.pictures[i]->Picture()->Bitmap()->LoadFromStream(stream);
    }
}

void LayoutWindow::Present(const LayoutTask& task) {
    SetCaptions(task.captions);
    layout_->Resize(task.input);
    layout_->SizeResultWord();
    layout_->LayOutPresentation(task.input);
    layout_->LayOutCaptions(task.input);
    Show(task);
}

void LayoutWindow::Show(const LayoutTask& task) {
    const LayoutInput& input = task.input;
    // Sentences and true/false bring two pictures of their own.
    const bool twoPictures = input.taskKind == 3 || input.taskKind == 4;
    const auto shown = static_cast<std::size_t>(twoPictures ? 2 : input.pictureCount);
    for (std::size_t i = 0; i < ExerciseScreen::kSlots; ++i) {
        screen.pictures[i]->SetVisible(i < shown);
        screen.borders[i]->SetVisible(i < shown);
        screen.captions[i]->SetVisible(i < shown && input.captions);
        screen.frames[i]->SetVisible(i == 0);
    }
    for (TLabel* line : screen.lines) {
        line->SetVisible(input.presentationText && !line->Caption().IsEmpty());
    }
    screen.box->SetVisible(input.presentationText);
    screen.mainInfo->SetVisible(input.taskKind == 3);
    if (input.taskKind == 3) {
        const TControl& above =
            input.presentationText ? static_cast<const TControl&>(*screen.box) : *screen.captions[0];
        const int gap = input.presentationText ? 20 : screen.mainInfo->Height();
        screen.mainInfo->SetTop(above.Top() + above.Height() + gap);
        screen.mainInfo->SetCaption(task.question);
        layout_->FitMainLabel();
        screen.mainInfo->BringToFront();
    }
}

std::vector<const TControl*> LayoutWindow::VisibleTexts() const {
    std::vector<const TControl*> texts;
    for (const TLabel* caption : screen.captions) {
        if (caption->Visible()) {
            texts.push_back(caption);
        }
    }
    for (const TLabel* line : screen.lines) {
        if (line->Visible()) {
            texts.push_back(line);
        }
    }
    if (screen.mainInfo->Visible()) {
        texts.push_back(screen.mainInfo);
    }
    return texts;
}

} // namespace kvrtest
