#include "PictureFixtures.h"

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Jpeg.h"
#include "platform/PictureDecoding.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

bool Near(TColor actual, TColor expected) {
    const TColor a = ColorToRGB(actual);
    const TColor e = ColorToRGB(expected);
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(((a >> shift) & 0xFF) - ((e >> shift) & 0xFF)) > 40) {
            return false;
        }
    }
    return true;
}

class Pictures : public ::testing::Test {
protected:
    void SetUp() override {
        form.SetBounds(0, 0, 120, 80);
        form.SetColor(clWhite);
        form.Show();
    }
    template <class T> T* Make(int left, int top, int width, int height) {
        auto* control = new T(&form);
        control->SetParent(&form);
        control->SetBounds(left, top, width, height);
        return control;
    }
    TForm form{nullptr};
};

const std::vector<unsigned> kRgbw = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808080};

} // namespace

TEST(Decoding, AJpegDecodesFromTheStreamsPosition) {
    TMemoryStream stream = kvrtest::StreamOf(kvrtest::TinyJpeg());
    TJPEGImage jpeg;
    int changes = 0;
    jpeg.OnChange = [&] { ++changes; };
    jpeg.LoadFromStream(stream);
    EXPECT_EQ(jpeg.Width(), 16);
    EXPECT_EQ(jpeg.Height(), 8);
    EXPECT_FALSE(jpeg.Empty());
    EXPECT_EQ(changes, 1);
}

TEST(Decoding, BytesAfterTheJpegsEndMarkerAreLeftAlone) {
    TMemoryStream stream = kvrtest::StreamOf(kvrtest::TinyJpeg() + "a camera's trailer");
    TJPEGImage jpeg;
    jpeg.LoadFromStream(stream);
    EXPECT_EQ(jpeg.Width(), 16);
}

// A JPEG cut short in its scan still decodes, the rest grey; it counts as
// broken all the same, so that whoever loads it learns of it.
TEST(Decoding, BadJpegBytesRaiseAndLeaveTheGraphicEmpty) {
    const std::string tiny = kvrtest::TinyJpeg();
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"not a picture", "not a picture"},
        {"only its headers", tiny.substr(0, 20)},
        {"nothing", ""},
        {"without its end marker", tiny.substr(0, tiny.size() - 2)},
        {"cut in its scan", tiny.substr(0, tiny.size() - 6)},
    };
    for (const auto& c : cases) {
        TMemoryStream stream = kvrtest::StreamOf(c.bytes);
        TJPEGImage jpeg;
        EXPECT_THROW(jpeg.LoadFromStream(stream), EInvalidGraphic) << c.name;
        EXPECT_TRUE(jpeg.Empty()) << c.name;
    }
}

TEST(Decoding, ABitmapDecodesExactlyAndBadBytesLeaveItEmpty) {
    TMemoryStream good = kvrtest::StreamOf(kvrtest::Bmp24(3, 2, kRgbw));
    TBitmap bitmap;
    bitmap.LoadFromStream(good);
    ASSERT_EQ(bitmap.Width(), 3);
    ASSERT_EQ(bitmap.Height(), 2);
    EXPECT_EQ(bitmap.Pixel(0, 0), clRed);
    EXPECT_EQ(bitmap.Pixel(1, 0), clLime);
    EXPECT_EQ(bitmap.Pixel(2, 0), clBlue);
    EXPECT_EQ(bitmap.Pixel(0, 1), clWhite);

    std::string cut = kvrtest::Bmp24(3, 2, kRgbw).substr(0, 30);
    TMemoryStream bad = kvrtest::StreamOf(cut);
    EXPECT_THROW(bitmap.LoadFromStream(bad), EInvalidGraphic);
    EXPECT_TRUE(bitmap.Empty());
}

TEST_F(Pictures, AShapesPenLiesInsideItsBounds) {
    auto* shape = Make<TShape>(10, 10, 20, 20);
    shape->Pen()->SetColor(clRed);
    shape->Pen()->SetWidth(4);
    shape->Brush()->SetColor(clBlue);
    const auto solid = kvr::Grab(form);
    EXPECT_EQ(solid->Pixel(9, 9), clWhite);
    EXPECT_EQ(solid->Pixel(10, 10), clRed);
    EXPECT_EQ(solid->Pixel(13, 20), clRed);
    EXPECT_EQ(solid->Pixel(14, 20), clBlue);
    EXPECT_EQ(solid->Pixel(25, 25), clBlue);
    EXPECT_EQ(solid->Pixel(26, 20), clRed);
    EXPECT_EQ(solid->Pixel(29, 29), clRed);
    EXPECT_EQ(solid->Pixel(30, 30), clWhite);

    shape->Brush()->SetStyle(bsClear);
    EXPECT_EQ(kvr::Grab(form)->Pixel(20, 20), clWhite) << "a clear brush shows what lies beneath";
    shape->Pen()->SetStyle(psClear);
    shape->Brush()->SetStyle(bsSolid);
    EXPECT_EQ(kvr::Grab(form)->Pixel(10, 10), clBlue) << "without a pen the brush fills it all";
}

// A stretched picture is stretched once and kept: it must follow a new size
// and a new picture all the same.
TEST_F(Pictures, AStretchedPictureFollowsTheImagesSizeAndItsPicture) {
    auto* image = Make<TImage>(0, 0, 64, 64);
    image->SetStretch(true);
    TMemoryStream stream = kvrtest::StreamOf(kvrtest::TinyJpeg());
    auto jpeg = std::make_unique<TJPEGImage>();
    jpeg->LoadFromStream(stream);
    image->Picture()->SetGraphic(std::move(jpeg));
    EXPECT_TRUE(Near(kvr::Grab(*image)->Pixel(60, 4), clBlue));

    image->SetBounds(0, 0, 32, 64);
    auto shot = kvr::Grab(*image);
    EXPECT_TRUE(Near(shot->Pixel(4, 60), clRed));
    EXPECT_TRUE(Near(shot->Pixel(28, 4), clBlue)) << "the right edge moved in with the image's";

    TMemoryStream green = kvrtest::StreamOf(kvrtest::Bmp24(2, 2, {0x00FF00, 0x00FF00, 0x00FF00, 0x00FF00}));
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->LoadFromStream(green);
    image->Picture()->SetGraphic(std::move(bitmap));
    EXPECT_EQ(kvr::Grab(*image)->Pixel(28, 4), clLime);
}

TEST(Decoding, APictureShownSmallerIsDecodedAtTheSmallestScaleThatCoversIt) {
    struct Row {
        int width, height, shownWidth, shownHeight, scale;
    };
    const Row rows[] = {
        {640, 480, 80, 60, 8},   {640, 480, 81, 60, 4},   {640, 480, 160, 120, 4}, {640, 480, 300, 225, 2},
        {640, 480, 320, 241, 1}, {640, 480, 640, 480, 1}, {640, 480, 800, 600, 1}, {640, 480, 0, 0, 1},
        {642, 480, 100, 75, 2},  {641, 480, 100, 75, 1}, // only a scale that divides both sides
    };
    for (const Row& row : rows) {
        EXPECT_EQ(
            kvr::ui::CoveringScale(QSize(row.width, row.height), QSize(row.shownWidth, row.shownHeight)),
            row.scale)
            << row.width << "x" << row.height << " shown at " << row.shownWidth << "x" << row.shownHeight;
    }
}

// Decoded at a quarter for the size it is shown at, the picture keeps its own
// size; shown larger, it is decoded again and looks as if decoded whole.
TEST_F(Pictures, AJpegShownSmallerIsDecodedSmallerAndAgainWhenShownLarger) {
    const auto load = [&](TImage* image, bool shownSmall) {
        image->SetStretch(true);
        auto jpeg = std::make_unique<TJPEGImage>();
        if (shownSmall) {
            jpeg->SetShownSize(image->Width(), image->Height());
        }
        TMemoryStream stream = kvrtest::StreamOf(kvrtest::TinyJpeg());
        jpeg->LoadFromStream(stream);
        EXPECT_EQ(jpeg->Width(), 16);
        EXPECT_EQ(jpeg->Height(), 8);
        image->Picture()->SetGraphic(std::move(jpeg));
    };
    auto* small = Make<TImage>(0, 0, 4, 2);
    load(small, true);
    auto* whole = Make<TImage>(0, 40, 64, 32);
    load(whole, false);
    const auto shot = kvr::Grab(*small);
    EXPECT_TRUE(Near(shot->Pixel(0, 1), clRed));
    EXPECT_TRUE(Near(shot->Pixel(3, 1), clBlue));

    small->SetBounds(0, 0, 64, 32);
    const auto again = kvr::Grab(*small);
    const auto expected = kvr::Grab(*whole);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            ASSERT_EQ(again->Pixel(x, y), expected->Pixel(x, y)) << x << ", " << y;
        }
    }

    auto* cut = Make<TImage>(0, 0, 4, 2);
    auto jpeg = std::make_unique<TJPEGImage>();
    jpeg->SetShownSize(4, 2);
    const std::string tiny = kvrtest::TinyJpeg();
    TMemoryStream bad = kvrtest::StreamOf(tiny.substr(0, tiny.size() - 2));
    EXPECT_THROW(jpeg->LoadFromStream(bad), EInvalidGraphic) << "cut short, decoded small or not";
    EXPECT_TRUE(jpeg->Empty());
    cut->Picture()->SetGraphic(std::move(jpeg));
}

TEST_F(Pictures, AnImageStretchesOrCentresItsPicture) {
    auto* image = Make<TImage>(0, 0, 64, 64);
    TMemoryStream stream = kvrtest::StreamOf(kvrtest::TinyJpeg());
    auto jpeg = std::make_unique<TJPEGImage>();
    jpeg->LoadFromStream(stream);
    image->Picture()->SetGraphic(std::move(jpeg));

    image->SetStretch(true);
    auto shot = kvr::Grab(*image);
    EXPECT_TRUE(Near(shot->Pixel(4, 60), clRed));
    EXPECT_TRUE(Near(shot->Pixel(60, 4), clBlue));

    image->SetStretch(false);
    image->SetCenter(true);
    shot = kvr::Grab(form);
    EXPECT_TRUE(Near(shot->Pixel(26, 32), clRed)); // picture at (24, 28)
    EXPECT_TRUE(Near(shot->Pixel(37, 32), clBlue));
    EXPECT_EQ(shot->Pixel(10, 10), clWhite);

    image->SetCenter(false);
    shot = kvr::Grab(form);
    EXPECT_TRUE(Near(shot->Pixel(2, 2), clRed));
    EXPECT_EQ(shot->Pixel(20, 20), clWhite);
}

TEST_F(Pictures, AControlGrabsToAPngFile) {
    kvrtest::TempDir dir;
    auto* label = Make<TLabel>(5, 5, 10, 10);
    label->SetCaption("DOBRZE");
    ASSERT_TRUE(kvr::GrabToPng(form, dir / "form.png"));
    EXPECT_EQ(kvrtest::ReadBytes(dir / "form.png").substr(1, 3), "PNG");
    EXPECT_FALSE(kvr::GrabToPng(form, dir / "missing" / "form.png"));
}
