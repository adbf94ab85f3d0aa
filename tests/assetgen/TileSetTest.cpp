// The auto-tile sheet: frame n is the shape for neighbour sum n (1 above, 2 right, 4 below,
// 8 left), drawn without smoothing, so joined frames must meet without a seam.
#include "assetgen/AssetFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace assetgen_test {
namespace {

constexpr int T = 16;
constexpr int UP = 1, RIGHT = 2, DOWN = 4, LEFT = 8, INTERIOR = 15;

class TileSet : public testing::Test {
protected:
    void SetUp() override {
        auto img = readPng(assetPath("images/woodTileSet.png"));
        ASSERT_TRUE(img);
        ASSERT_EQ(img->width, 16 * T);
        ASSERT_EQ(img->height, T);
        _img = std::move(*img);
    }
    // Pixel (x, y) of frame n as one number, for exact comparison.
    std::uint32_t at(int n, int x, int y) const {
        const std::uint8_t* p = _img.px(n * T + x, y);
        return std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
    }
    double luma(int n, int x, int y) const { return _img.luma(n * T + x, y); }
    double columnDiff(int n, int a, int b) const {
        double d = 0;
        for (int y = 0; y < T; ++y) d += std::fabs(luma(n, a, y) - luma(n, b, y));
        return d / T;
    }
    double rowDiff(int n, int a, int b) const {
        double d = 0;
        for (int x = 0; x < T; ++x) d += std::fabs(luma(n, x, a) - luma(n, x, b));
        return d / T;
    }
    Image _img;
};

TEST_F(TileSet, SixteenFramesAllDifferent) {
    for (int a = 0; a < 16; ++a) {
        for (int b = a + 1; b < 16; ++b) {
            bool differ = false;
            for (int y = 0; y < T && !differ; ++y)
                for (int x = 0; x < T && !differ; ++x) differ = at(a, x, y) != at(b, x, y);
            EXPECT_TRUE(differ) << "frames " << a << " and " << b << " are the same";
        }
    }
}

// Where a neighbour is solid the frame's edge is the interior wood's edge, so it joins any
// frame that continues the grain on the other side. Rows and columns 0–1 and 14–15 may carry
// the trims of the crossing sides.
TEST_F(TileSet, EdgesTowardSolidNeighboursMatchTheInterior) {
    for (int n = 0; n < 16; ++n) {
        for (int i = 2; i < T - 2; ++i) {
            if (n & RIGHT) {
                EXPECT_EQ(at(n, T - 1, i), at(INTERIOR, T - 1, i)) << "frame " << n << " row " << i;
            }
            if (n & LEFT) {
                EXPECT_EQ(at(n, 0, i), at(INTERIOR, 0, i)) << "frame " << n << " row " << i;
            }
            if (n & UP) {
                EXPECT_EQ(at(n, i, 0), at(INTERIOR, i, 0)) << "frame " << n << " column " << i;
            }
            if (n & DOWN) {
                EXPECT_EQ(at(n, i, T - 1), at(INTERIOR, i, T - 1)) << "frame " << n << " column " << i;
            }
        }
    }
}

// The interior frame repeated shows no seam: stepping across the tile border changes the
// picture no more than the roughest step inside it.
TEST_F(TileSet, InteriorFrameWrapsWithoutASeam) {
    double roughestColumnStep = 0, roughestRowStep = 0;
    for (int i = 0; i + 1 < T; ++i) {
        roughestColumnStep = std::max(roughestColumnStep, columnDiff(INTERIOR, i, i + 1));
        roughestRowStep = std::max(roughestRowStep, rowDiff(INTERIOR, i, i + 1));
    }
    EXPECT_LE(columnDiff(INTERIOR, T - 1, 0), roughestColumnStep);
    EXPECT_LE(rowDiff(INTERIOR, T - 1, 0), roughestRowStep);
}

// An open side gets a trim: its outer line is darker than the wood that continues there.
TEST_F(TileSet, OpenSidesCarryADarkTrim) {
    auto meanColumn = [&](int n, int x) {
        double s = 0;
        for (int y = 2; y < T - 2; ++y) s += luma(n, x, y);
        return s / (T - 4);
    };
    auto meanRow = [&](int n, int y) {
        double s = 0;
        for (int x = 2; x < T - 2; ++x) s += luma(n, x, y);
        return s / (T - 4);
    };
    for (int n = 0; n < 16; ++n) {
        if (!(n & RIGHT)) {
            EXPECT_LT(meanColumn(n, T - 1), meanColumn(INTERIOR, T - 1) - 20) << n;
        }
        if (!(n & LEFT)) {
            EXPECT_LT(meanColumn(n, 0), meanColumn(INTERIOR, 0) - 20) << n;
        }
        if (!(n & UP)) {
            EXPECT_LT(meanRow(n, 0), meanRow(INTERIOR, 0) - 20) << n;
        }
        if (!(n & DOWN)) {
            EXPECT_LT(meanRow(n, T - 1), meanRow(INTERIOR, T - 1) - 5) << n;
        }
    }
}

// The trap door lies in a floor (frame 10: solid to the left and right) and must look like it.
TEST(TrapDoor, MatchesTheFloorAroundIt) {
    const auto tiles = readPng(assetPath("images/woodTileSet.png"));
    const auto door = readPng(assetPath("images/TrapDoorObjThingy.png"));
    ASSERT_TRUE(tiles && door);
    double floor = 0, hatch = 0;
    for (int y = 0; y < T; ++y) {
        for (int x = 0; x < T; ++x) floor += tiles->luma(10 * T + x, y);
        for (int x = 0; x < 2 * T; ++x) hatch += door->luma(x, y);
    }
    floor /= T * T;
    hatch /= 2 * T * T;
    EXPECT_NEAR(hatch, floor, 20);
}

}  // namespace
}  // namespace assetgen_test
