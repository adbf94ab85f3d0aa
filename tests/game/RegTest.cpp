/*
 * Tests TwoDArray, a width-by-height grid of doubles with one debug sprite per cell. The tests
 * cover its decay step, the colour each value is drawn in, the placement of the strips, bounds
 * handling for integer and pixel positions, and the rule that no cell ever holds NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PlayFixture.h"
#include "game/TwoDArray.h"
#include "nyx/NyxSprite.h"

namespace {

using game::TwoDArray;

class TwoDArrayTest : public gametest::KitFixture {};

struct DecayCase {
    double before;
    double after;
};

// Values at or above 1, including infinity, drop to 0.99, and those between 0.01 and 1 lose 0.01.
// Values at or below 0.01, negatives and NaN are cleared to 0.
TEST_F(TwoDArrayTest, DecayCutsLosesOrClears) {
    const DecayCase cases[] = {
        {1.5, 0.99},   {1.0000001, 0.99}, {1, 0.99},  {0.5, 0.49}, {0.011, 0.011 - 0.01},
        {0.01, 0},     {0.005, 0},        {0, 0},     {-3, 0},     {std::numeric_limits<double>::infinity(), 0.99},
        {std::nan(""), 0},
    };
    // A single row with one cell per case, so a single reduceAggression call checks every case.
    TwoDArray map(static_cast<int32_t>(std::size(cases)), 1);
    for (size_t i = 0; i < std::size(cases); i++) map.members[i] = cases[i].before;
    map.reduceAggression();
    for (size_t i = 0; i < std::size(cases); i++) {
        EXPECT_DOUBLE_EQ(map.members[i], cases[i].after) << "from " << cases[i].before;
    }
}

TEST_F(TwoDArrayTest, OneFeedFadesWithinAHundredSteps) {
    TwoDArray map(1, 1);
    map.members[0] = 1;
    int steps = 0;
    // The cap of 1000 steps ends the loop even if the value never reaches 0.
    while (map.members[0] > 0 && steps < 1000) {
        map.reduceAggression();
        steps++;
    }
    // 1 -> 0.99 then 99 losses of 0.01 (the last one at or below 0.01 clears).
    EXPECT_LE(steps, 100);
    EXPECT_GE(steps, 99);
}

struct ColourCase {
    double value;
    uint32_t colour;
};

// Values up to 0.0001 draw opaque cyan. Above that, red with alpha truncate(value × 255), capped
// at 255: 0.0002 × 255 = 0.051 gives alpha 0.
TEST_F(TwoDArrayTest, DebugColourFollowsTheValue) {
    const ColourCase cases[] = {
        {0, 0xFF00FFFF},            // calm: cyan
        {0.0001, 0xFF00FFFF},       // still calm
        {0.0002, 0x00FF0000},       // red at opacity 0
        {0.5, 0x7FFF0000},          // truncate(127.5)
        {1, 0xFFFF0000},            // opaque from 1 up
        {2, 0xFFFF0000},
        {std::numeric_limits<double>::infinity(), 0xFFFF0000},
    };
    TwoDArray map(static_cast<int32_t>(std::size(cases)), 1);
    for (size_t i = 0; i < std::size(cases); i++) map.members[i] = cases[i].value;
    map.colourSprites();
    for (size_t i = 0; i < std::size(cases); i++) {
        // Each cell's sprite is one pixel wide and three tall, and all three pixels share the
        // colour.
        const auto pixels = map.vis[i]->get_pixels();
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(pixels->get_width(), 1);
        EXPECT_EQ(pixels->get_height(), 3);
        for (int y = 0; y < 3; y++) {
            EXPECT_EQ(static_cast<uint32_t>(pixels->getPixel32(0, y)), cases[i].colour) << "value " << cases[i].value;
        }
        // A strip of opacity 0 draws nothing and is hidden; shown again once it has colour.
        EXPECT_EQ(map.vis[i]->visible, (cases[i].colour >> 24) != 0) << "value " << cases[i].value;
    }
}

// Strip x is the column and y is 5 × row + 5, so cell 720 (column 0, row 1) sits at (0, 10).
// idx(3, 2) = 2 × 720 + 3 = 1443.
TEST_F(TwoDArrayTest, NewGameMapHasOneTransparentStripPerStorey) {
    TwoDArray map(720, 4);
    EXPECT_EQ(map.members.size(), 2880u);
    ASSERT_EQ(map.vis.size(), 2880u);
    for (const int32_t cell : {0, 1, 719, 720, 2879}) {
        const auto& sprite = map.vis[static_cast<size_t>(cell)];
        EXPECT_EQ(sprite->x, cell % 720);
        EXPECT_EQ(sprite->y, 5 * (cell / 720) + 5);
        EXPECT_EQ(sprite->get_pixels()->getPixel32(0, 1), 0x00FF0000);
        EXPECT_FALSE(sprite->visible);
    }
    map.members[1] = 0.5;
    map.colourSprites();
    EXPECT_TRUE(map.vis[0]->visible);  // calm: cyan
    EXPECT_TRUE(map.vis[1]->visible);
    EXPECT_EQ(map.idx(3, 2), 1443);
}

TEST_F(TwoDArrayTest, StartsFromTheInitialValue) {
    TwoDArray map(3, 2, 0.25);
    for (const double v : map.members) EXPECT_EQ(v, 0.25);
    // 0.25 × 255 = 63.75 truncates to 0x3F.
    EXPECT_EQ(static_cast<uint32_t>(map.vis[0]->get_pixels()->getPixel32(0, 0)), 0x3FFF0000u);
}

TEST_F(TwoDArrayTest, OutsideTheMapReadsZeroAndTakesNoWrite) {
    TwoDArray map(720, 4);
    const struct {
        int32_t x, y;
    } outside[] = {{-1, 0}, {720, 0}, {0, -1}, {0, 4}, {std::numeric_limits<int32_t>::max(), 3},
                   {std::numeric_limits<int32_t>::min(), 0}};
    for (const auto& p : outside) {
        map.add(p.x, p.y, 1);
        map.set(p.x, p.y, 1);
        EXPECT_EQ(map.get(p.x, p.y), 0);
    }
    for (const double v : map.members) ASSERT_EQ(v, 0);
    map.add(719, 3, 0.5);
    EXPECT_EQ(map.get(719, 3), 0.5);
    // Cell (719, 3) is the last member: 3 × 720 + 719 = 2879.
    EXPECT_EQ(map.members.back(), 0.5);
}

TEST_F(TwoDArrayTest, PixelPositionsRoundToTheNearestColumnAndStayInside) {
    TwoDArray map(720, 4);
    // addAt rounds to the nearest column with halves going up: 10.4 → 10, 10.5 → 11.
    map.addAt(10.4, 1, 1);
    map.addAt(10.5, 1, 2);
    map.addAt(-0.4, 0, 3);    // rounds to column 0
    map.addAt(719.4, 2, 4);   // column 719
    EXPECT_EQ(map.get(10, 1), 1);
    EXPECT_EQ(map.get(11, 1), 2);
    EXPECT_EQ(map.get(0, 0), 3);
    EXPECT_EQ(map.get(719, 2), 4);
    EXPECT_EQ(map.valueAt(10.2, 1), 1);

    // -0.6 rounds to -1 and 719.5 to 720, both outside the grid. Huge values, infinities and NaN
    // are ignored too, for both writes and reads.
    const double nowhere[] = {-0.6, 719.5, 1e300, -1e300, std::nan(""), std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()};
    for (const double x : nowhere) {
        map.addAt(x, 0, 100);
        EXPECT_EQ(map.valueAt(x, 0), 0) << x;
    }
    EXPECT_EQ(map.get(0, 0), 3);
    EXPECT_EQ(map.get(719, 0), 0);
}

TEST_F(TwoDArrayTest, NoCellEverHoldsNaN) {
    TwoDArray map(2, 1);
    const double inf = std::numeric_limits<double>::infinity();
    map.add(0, 0, inf);
    // inf + (−inf) would be NaN, so the add is refused and the cell keeps infinity, which then
    // decays to 0.99.
    map.add(0, 0, -inf);  // would be NaN: refused
    map.add(1, 0, std::nan(""));
    map.set(1, 0, std::nan(""));
    EXPECT_EQ(map.get(0, 0), inf);
    EXPECT_EQ(map.get(1, 0), 0);
    map.reduceAggression();
    EXPECT_EQ(map.get(0, 0), 0.99);
}

}  // namespace
