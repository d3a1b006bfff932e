#include "ControlBarFixture.h"
#include "TestSupport.h"
#include "content/ResDatFile.h"
#include "controlbar/CClock.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <memory>

namespace {

class ClockTest : public ::testing::Test {
protected:
    void Open(const std::set<std::string>& leaveOut = {}) {
        kvrtest::WriteBarContainer(dir / "kvr_Tavelkor.dat", leaveOut);
        container = std::make_unique<RESDATFILE>(dir / "kvr_Tavelkor.dat");
        ASSERT_EQ(container->status, 0);
        clock = new CClock(&bar, *container);
    }
    TColor Shown(int tile) const {
        auto* bitmap = dynamic_cast<TBitmap*>(clock->Tile(tile)->Picture()->Graphic());
        return bitmap != nullptr ? bitmap->Pixel(0, 0) : -1;
    }
    std::array<TGraphic*, CClock::kTileCount> Graphics() const {
        std::array<TGraphic*, CClock::kTileCount> graphics{};
        for (int tile = 0; tile < CClock::kTileCount; ++tile) {
            graphics.at(static_cast<std::size_t>(tile)) = clock->Tile(tile)->Picture()->Graphic();
        }
        return graphics;
    }

    kvrtest::TempDir dir;
    std::unique_ptr<RESDATFILE> container;
    TPanel bar{nullptr};
    CClock* clock = nullptr;
};

TEST_F(ClockTest, FractionsGiveFramesOutOfRangeAndNaNClamped) {
    Open();
    struct Case {
        float fraction;
        float shown;
        int frame;
    };
    const Case cases[] = {
        {1.0F, 1.0F, 60},
        {0.99F, 0.99F, 59},
        {0.5F, 0.5F, 30},
        {0.0F, 0.0F, 0},
        {1.5F, 1.0F, 60},
        {-0.25F, 0.0F, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0.0F, 0},
    };
    for (const Case& c : cases) {
        clock->SetFraction(c.fraction);
        EXPECT_EQ(clock->Frame(), c.frame) << c.fraction;
        EXPECT_EQ(clock->Fraction(), c.shown) << c.fraction;
    }
}

TEST_F(ClockTest, EntryNamesFollowTheTileTable) {
    struct Case {
        int tile;
        int frame;
        const char* name;
    };
    const Case cases[] = {
        {0, 0, "std\\clock_0_00.bmp"},  {0, 59, "std\\clock_0_00.bmp"}, {0, 60, "std\\clock_0_3C.bmp"},
        {1, 60, "std\\clock_1_00.bmp"}, {3, 60, "std\\clock_3_00.bmp"}, {4, 10, "std\\clock_4_0A.bmp"},
        {4, 16, "std\\clock_4_10.bmp"}, {4, 40, "std\\clock_4_10.bmp"}, {4, 60, "std\\clock_4_3C.bmp"},
        {5, 45, "std\\clock_5_00.bmp"}, {5, 46, "std\\clock_5_2E.bmp"}, {5, 59, "std\\clock_5_3B.bmp"},
        {6, 15, "std\\clock_6_00.bmp"}, {6, 16, "std\\clock_6_10.bmp"}, {6, 31, "std\\clock_6_1F.bmp"},
        {6, 50, "std\\clock_6_1F.bmp"}, {7, 30, "std\\clock_7_00.bmp"}, {7, 31, "std\\clock_7_1F.bmp"},
        {7, 49, "std\\clock_7_31.bmp"}, {7, 50, "std\\clock_7_31.bmp"}, {7, 51, "std\\clock_7_33.bmp"},
        {7, 55, "std\\clock_7_33.bmp"}, {7, 56, "std\\clock_7_38.bmp"}, {7, 59, "std\\clock_7_38.bmp"},
        {7, 60, "std\\clock_7_3C.bmp"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CClock::EntryName(c.tile, c.frame), c.name) << c.tile << " " << c.frame;
    }
}

TEST_F(ClockTest, StartsAtTheFullFrameOnItsOwnerWithItsParentsColour) {
    Open();
    EXPECT_EQ(clock->Parent(), &bar);
    EXPECT_EQ(clock->Owner(), &bar);
    EXPECT_TRUE(clock->ParentColor());
    EXPECT_EQ(clock->BevelOuter(), bvNone);
    EXPECT_EQ(clock->Frame(), 60);
    for (int tile = 0; tile < CClock::kTileCount; ++tile) {
        EXPECT_EQ(clock->Tile(tile)->Parent(), clock);
        EXPECT_EQ(clock->Tile(tile)->Owner(), &bar) << "the tiles belong to the clock's owner";
        EXPECT_TRUE(clock->Tile(tile)->Stretch());
        const int number = tile == 0 || tile >= 4 ? 0x3C : 0;
        EXPECT_EQ(Shown(tile), kvrtest::TileColor(tile, number)) << tile;
        EXPECT_EQ(clock->LoadedName(tile), CClock::EntryName(tile, 60));
    }
}

TEST_F(ClockTest, SideOf117PlacesTheTilesByTheirSinglePrecisionFractions) {
    Open();
    clock->SetSize(117);
    EXPECT_EQ(clock->Width(), 117);
    EXPECT_EQ(clock->Height(), 117);
    const TImage* upperLeft = clock->Tile(4);
    EXPECT_EQ(upperLeft->Left(), 18);
    EXPECT_EQ(upperLeft->Top(), 19);
    EXPECT_EQ(upperLeft->Width(), 40);
    EXPECT_EQ(upperLeft->Height(), 39);
    // The strips meet the quarters without gaps.
    EXPECT_EQ(clock->Tile(0)->Width(), 117);
    EXPECT_EQ(clock->Tile(0)->Height(), clock->Tile(2)->Top());
    EXPECT_EQ(clock->Tile(7)->Left() + clock->Tile(7)->Width(), clock->Tile(3)->Left());
    EXPECT_EQ(clock->Tile(1)->Top() + clock->Tile(1)->Height(), 117);
}

TEST_F(ClockTest, TheNextFrameReloadsOnlyTheTilesWhoseNameChanges) {
    Open();
    clock->SetFraction(0.5F);
    const auto before = Graphics();
    clock->SetFraction(31.0F / 60.0F);
    ASSERT_EQ(clock->Frame(), 31);
    const auto after = Graphics();
    for (int tile = 0; tile < CClock::kTileCount; ++tile) {
        const bool reloaded = tile == 6 || tile == 7;
        EXPECT_EQ(before.at(static_cast<std::size_t>(tile)) != after.at(static_cast<std::size_t>(tile)),
                  reloaded)
            << tile;
    }
    EXPECT_EQ(Shown(6), kvrtest::TileColor(6, 0x1F));
    EXPECT_EQ(Shown(7), kvrtest::TileColor(7, 0x1F));
}

TEST_F(ClockTest, AMissingBitmapLeavesTheTileAsItWas) {
    Open({"std\\clock_6_1F.bmp"});
    clock->SetFraction(0.5F);
    clock->SetFraction(31.0F / 60.0F);
    EXPECT_EQ(Shown(6), kvrtest::TileColor(6, 0x1E));
    EXPECT_EQ(clock->LoadedName(6), "std\\clock_6_1E.bmp");
    EXPECT_EQ(Shown(7), kvrtest::TileColor(7, 0x1F));
}

TEST(ClockWithoutContainer, AContainerThatDidNotOpenLeavesEveryTileEmpty) {
    kvrtest::TempDir dir;
    RESDATFILE missing(dir / "brak.dat");
    TPanel bar(nullptr);
    auto* clock = new CClock(&bar, missing);
    clock->SetFraction(0.25F);
    EXPECT_EQ(clock->Frame(), 15);
    EXPECT_EQ(clock->Tile(0)->Picture()->Graphic(), nullptr);
    EXPECT_TRUE(clock->LoadedName(0).IsEmpty());
}

} // namespace
