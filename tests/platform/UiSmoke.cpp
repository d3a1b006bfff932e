// Opens a real window with one control of every kind, lets it paint, grabs
// it to the PNG file named by the first argument and checks that it showed
// and that a click at window coordinates reaches the control on top there.
// Run under Xvfb (QT_QPA_PLATFORM=xcb) by CTest, or offscreen by hand.
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Jpeg.h"
#include "platform/StdCtrls.h"
#include "platform/UiTesting.h"

#include "PictureFixtures.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

template <class T> T* Make(TForm& form, TWinControl* parent, int left, int top, int width, int height) {
    auto* control = new T(&form);
    control->SetParent(parent);
    control->SetBounds(left, top, width, height);
    return control;
}

// The kind of button the control bar draws: its own painting on its canvas.
class FramedButton : public TSpeedButton {
public:
    using TSpeedButton::TSpeedButton;

protected:
    void Paint() override {
        Canvas()->Brush()->SetStyle(bsSolid);
        Canvas()->Brush()->SetColor(Color());
        Canvas()->FillRect(Rect(3, 3, Width() - 3, Height() - 3));
        const TSize text = Canvas()->TextExtent(Caption());
        Canvas()->TextOut((Width() - text.cx) / 2, (Height() - text.cy) / 2, Caption());
        Canvas()->Pen()->SetColor(clBlack);
        Canvas()->Pen()->SetWidth(3);
        Canvas()->Brush()->SetStyle(bsClear);
        Canvas()->Rectangle(1, 1, Width() - 1, Height() - 1);
    }
};

void BuildSample(TForm& form) {
    form.SetCaption("Tavelkor: próbka kontrolek"_a);
    form.SetBounds(40, 40, 480, 300);
    form.SetColor(clBtnFace);
    form.Font()->SetName("MS Sans Serif");
    form.Font()->SetSize(8);

    auto* panel = Make<TPanel>(form, &form, 8, 8, 220, 180);
    panel->SetColor(RGB(140, 169, 217));
    panel->SetBevelInner(bvLowered);
    panel->SetBevelOuter(bvSpace);
    panel->Font()->SetName("Arial");
    panel->Font()->SetSize(10);
    auto* page = Make<TShape>(form, panel, 6, 6, 208, 168);
    page->SetName("page");
    page->Brush()->SetColor(clSkyBlue);
    page->Pen()->SetColor(clSkyBlue);
    auto* title = Make<TLabel>(form, panel, 10, 8, 0, 0);
    title->SetName("title");
    title->SetCaption("Ustawienia podstawowe"_a);
    title->SetTransparent(true);
    title->Font()->SetStyle(fsUnderline);
    auto* check = Make<TCheckBox>(form, panel, 12, 32, 133, 17);
    check->SetCaption("Poziom trudności"_a);
    check->SetColor(clSkyBlue);
    check->SetChecked(true);
    auto* edit = Make<TEdit>(form, panel, 150, 30, 25, 21);
    edit->SetColor(clInfoBk);
    edit->SetCtl3D(false);
    auto* upDown = Make<TUpDown>(form, panel, 175, 29, 17, 24);
    upDown->SetMax(58);
    upDown->SetMin(1);
    upDown->SetPosition(12);
    upDown->SetAssociate(edit);
    auto* radio1 = Make<TRadioButton>(form, panel, 12, 58, 100, 17);
    radio1->SetCaption("detekcja");
    radio1->SetColor(clSkyBlue);
    radio1->SetChecked(true);
    auto* radio2 = Make<TRadioButton>(form, panel, 12, 78, 100, 17);
    radio2->SetCaption("analiza");
    radio2->SetColor(clSkyBlue);
    auto* combo = Make<TComboBox>(form, panel, 12, 104, 120, 24);
    combo->SetStyle(csDropDownList);
    combo->SetColor(clInfoBk);
    for (const char* item : {"brak", "poziom", "wszystko"}) {
        combo->Items()->Add(item);
    }
    combo->SetItemIndex(1);
    auto* group = Make<TGroupBox>(form, panel, 12, 132, 196, 40);
    group->SetCaption("Tempo");
    auto* inGroup = Make<TLabel>(form, group, 10, 18, 0, 0);
    inGroup->SetCaption("Określ tempo zadania:"_a);

    auto* radioGroup = Make<TRadioGroup>(form, &form, 236, 8, 110, 80);
    radioGroup->SetCaption("Szybkość"_a);
    radioGroup->Items()->Add("wolne");
    radioGroup->Items()->Add("normalne");
    radioGroup->Items()->Add("szybkie");
    radioGroup->SetItemIndex(1);

    auto* image = Make<TImage>(form, &form, 356, 8, 112, 80);
    TMemoryStream stream = kvrtest::StreamOf(kvrtest::TinyJpeg());
    auto jpeg = std::make_unique<TJPEGImage>();
    jpeg->LoadFromStream(stream);
    image->Picture()->SetGraphic(std::move(jpeg));
    image->SetStretch(true);
    auto* frame = Make<TShape>(form, &form, 350, 2, 124, 92);
    frame->Brush()->SetStyle(bsClear);
    frame->Pen()->SetColor(clLime);
    frame->Pen()->SetWidth(6);

    auto* word = Make<TLabel>(form, &form, 240, 100, 0, 0);
    word->Font()->SetName("Arial");
    word->Font()->SetHeight(32);
    word->Font()->SetStyle(fsBold);
    word->Font()->SetColor(RGB(0, 96, 36));
    word->SetTransparent(true);
    word->SetCaption("DOBRZE");

    auto* speed = Make<FramedButton>(form, &form, 240, 150, 110, 40);
    speed->SetColor(clLime);
    speed->SetCaption("GOTOWE");
    speed->Canvas()->Font()->SetName("Arial");
    speed->Canvas()->Font()->SetSize(12);
    speed->Canvas()->Font()->SetColor(clRed);
    speed->Canvas()->Font()->SetStyle(fsBold);
    auto* plain = Make<TSpeedButton>(form, &form, 360, 150, 40, 40);
    plain->SetCaption("+");

    auto* ok = Make<TButton>(form, &form, 304, 260, 80, 25);
    ok->SetCaption("&Zastosuj");
    ok->SetDefault(true);
    auto* cancel = Make<TButton>(form, &form, 392, 260, 80, 25);
    cancel->SetCaption("&Anuluj");

    auto* bar = Make<TPanel>(form, &form, 8, 200, 220, 40);
    bar->SetColor(13871749);
    bar->SetBevelInner(bvRaised);
    bar->SetBevelOuter(bvSpace);
    bar->SetCaption("PROSZĘ POPRAWIĆ"_a);
}

// The title is a transparent caption on the page shape: a click on it is the
// title's, not the page's, as the screen has it.
bool ClickReachesTheTitle(TForm& form) {
    std::string clicked;
    for (const char* name : {"title", "page"}) {
        auto* control = dynamic_cast<TControl*>(form.FindComponent(name));
        control->OnClick = [&clicked, name](TComponent*) { clicked += name; };
    }
    kvr::uitest::ClickAt(form, 8 + 10 + 4, 8 + 8 + 4);
    if (clicked != "title") {
        std::fprintf(stderr, "a click on the title reached \"%s\"\n", clicked.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const char* out = argc > 1 ? argv[1] : "ui_smoke.png";
    TForm form(nullptr);
    BuildSample(form);
    form.Show();
    for (int i = 0; i < 20; ++i) {
        kvr::uitest::Flush();
    }
    if (!form.Showing()) {
        std::fprintf(stderr, "the window did not show\n");
        return 1;
    }
    if (!ClickReachesTheTitle(form)) {
        return 1;
    }
    if (!kvr::GrabToPng(form, out)) {
        std::fprintf(stderr, "cannot write %s\n", out);
        return 1;
    }
    std::printf("screen %d x %d at %d ppi, window %d x %d, grabbed to %s\n", Screen->Width(),
                Screen->Height(), Screen->PixelsPerInch(), form.ClientWidth(), form.ClientHeight(), out);
    return 0;
}
