#include "PictureFixtures.h"

#include "content/ContainerWriter.h"
#include "content/media/ResDatFileMedia.h"
#include "platform/ExtCtrls.h"
#include "platform/Jpeg.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class ContainerPictures : public ::testing::Test {
protected:
    void SetUp() override {
        ContainerWriter writer;
        writer.Add("fot\\kot.jpg", kvrtest::TinyJpeg());
        writer.Add("fot\\zly.jpg", "to nie jest obrazek");
        writer.Add("std\\_g\xB3o\x9Cnik.bmp", kvrtest::Bmp24(2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}));
        writer.Add("std\\zly.bmp", "BM to nie jest obrazek");
        writer.WriteTo(dir / "kvr_Tavelkor.dat");
        container = std::make_unique<RESDATFILE>(dir / "kvr_Tavelkor.dat");
        ASSERT_EQ(container->status, 0);
    }
    // Gives the image a picture to lose.
    void GiveOldPicture() {
        TMemoryStream stream = kvrtest::StreamOf(kvrtest::Bmp24(5, 5, std::vector<unsigned>(25, 0x123456)));
        image.Picture()->Bitmap()->LoadFromStream(stream);
    }

    kvrtest::TempDir dir;
    std::unique_ptr<RESDATFILE> container;
    TImage image{nullptr};
};

} // namespace

TEST_F(ContainerPictures, AJpegEntryIsDecodedIntoTheImageWhateverTheLetterCase) {
    EXPECT_EQ(LoadJpegPictureByName(*container, "FOT\\Kot.JPG", &image), 1);
    ASSERT_NE(dynamic_cast<TJPEGImage*>(image.Picture()->Graphic()), nullptr);
    EXPECT_EQ(image.Picture()->Width(), 16);
    EXPECT_EQ(image.Picture()->Height(), 8);
}

TEST_F(ContainerPictures, AMissingJpegNameGivesMinusOneAndLeavesThePicture) {
    GiveOldPicture();
    EXPECT_EQ(LoadJpegPictureByName(*container, "fot\\pies.jpg", &image), -1);
    EXPECT_EQ(image.Picture()->Width(), 5);
}

TEST_F(ContainerPictures, UndecodableJpegBytesRaiseAndTheOldPictureIsGone) {
    GiveOldPicture();
    EXPECT_THROW(LoadJpegPictureByName(*container, "fot\\zly.jpg", &image), EInvalidGraphic);
    ASSERT_NE(image.Picture()->Graphic(), nullptr);
    EXPECT_TRUE(image.Picture()->Graphic()->Empty());
    EXPECT_THROW(LoadJpegPicture(*container, 99, &image), EInvalidGraphic)
        << "an index outside the directory";
}

// A container copied only in part: its last picture runs past the file's end.
TEST_F(ContainerPictures, AJpegCutOffByTheEndOfTheContainerRaises) {
    ContainerWriter writer;
    writer.Add("fot\\kot.jpg", kvrtest::TinyJpeg());
    writer.WriteTo(dir / "cut.dat");
    std::filesystem::resize_file(dir / "cut.dat", std::filesystem::file_size(dir / "cut.dat") - 10);
    RESDATFILE cut(dir / "cut.dat");
    ASSERT_EQ(cut.status, 0);
    EXPECT_THROW(LoadJpegPictureByName(cut, "fot\\kot.jpg", &image), EInvalidGraphic);
    EXPECT_TRUE(image.Picture()->Graphic()->Empty());
}

TEST_F(ContainerPictures, ABitmapEntryIsDecodedByItsPolishName) {
    EXPECT_EQ(LoadBitmapPictureByName(*container, "STD\\_G\xA3O\x8CNIK.BMP", &image), 1);
    auto* bitmap = dynamic_cast<TBitmap*>(image.Picture()->Graphic());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Pixel(1, 0), clLime);
}

TEST_F(ContainerPictures, UndecodableBitmapBytesGiveFalseAndAnEmptyBitmap) {
    GiveOldPicture();
    EXPECT_EQ(LoadBitmapPictureByName(*container, "std\\zly.bmp", &image), 0);
    auto* bitmap = dynamic_cast<TBitmap*>(image.Picture()->Graphic());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_TRUE(bitmap->Empty());
    GiveOldPicture();
    EXPECT_EQ(LoadBitmapPictureByName(*container, "std\\brak.bmp", &image), -1);
    EXPECT_EQ(image.Picture()->Width(), 5);
    EXPECT_FALSE(LoadBitmapPicture(*container, -1, &image));
}

TEST(ContainerPicturesClosed, AContainerThatDidNotOpenFindsNothing) {
    RESDATFILE missing("/nonexistent/kvr_Tavelkor.dat");
    TImage image(nullptr);
    EXPECT_EQ(LoadJpegPictureByName(missing, "fot\\kot.jpg", &image), -1);
    EXPECT_EQ(LoadBitmapPictureByName(missing, "std\\a.bmp", &image), -1);
}
