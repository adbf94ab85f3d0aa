// Tilemap queries: rays, path finding and its simplifications, cell lists, and a cell
// turned into a sprite.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "nyx/NyxSprite.h"
#include "nyx/tile/NyxTilemap.h"
#include "nyx/tile/TilemapFixture.h"
#include "nyx/util/NyxPoint.h"

namespace {

using nyx::tile::NyxTilemap;
using nyx::util::NyxPoint;
using Points = std::vector<std::pair<double, double>>;

// Turns a point list into (x, y) pairs for comparison. A null entry becomes (-999, -999), so lists
// that the simplifiers blank in place can be matched against expected lists that mark each removed
// point with -999.
Points coords(const NyxTilemap::PointList& list) {
    Points out;
    for (const auto& p : list) out.emplace_back(p ? p->x : -999, p ? p->y : -999);
    return out;
}

// 5 x 4 cells of 16 pixels; a wall in column 2, rows 0-2.
const char* const WALL = "0,0,1,0,0\n0,0,1,0,0\n0,0,1,0,0\n0,0,0,0,0";

class NyxTilemapQueryTest : public nyxtest::TilemapFixture {};

// With 16-pixel cells the wall spans x 32 to 48 and y 0 to 48. Going right along y = 8, the ray
// enters at x = 2 * 16 = 32. Going left along y = 24, it enters at the wall's right side, x = 48.
// Going up along x = 40, it enters at the wall's foot, y = 48. A ray that only ends on the edge at
// x = 32 stays clear. Resolution 2 stops at the same entry point.
TEST_F(NyxTilemapQueryTest, RaysStopWhereTheyEnterASolidCell) {
    auto m = map(WALL);
    struct Case {
        const char* what;
        double x1, y1, x2, y2, resolution;
        bool clear;
        double hx, hy;
    } cases[] = {
        {"length 0", 8, 8, 8, 8, 1, true, 0, 0},
        {"rightwards into the wall", 8, 8, 70, 8, 1, false, 32, 8},
        {"leftwards into the wall", 70, 24, 8, 24, 1, false, 48, 24},
        {"below the wall", 8, 56, 70, 56, 1, true, 0, 0},
        {"ending at the wall's edge", 8, 8, 32, 8, 1, true, 0, 0},
        {"upwards into the wall's foot", 40, 60, 40, 20, 1, false, 40, 48},
        {"finer steps", 8, 10, 70, 10, 2, false, 32, 10},
    };
    for (const auto& c : cases) {
        // Preset to (-1, -1) so a clear ray can be shown to leave it untouched; ray writes the
        // entry point only when it is blocked.
        auto result = std::make_shared<NyxPoint>(-1, -1);
        EXPECT_EQ(m->ray(NyxPoint(c.x1, c.y1), NyxPoint(c.x2, c.y2), result, c.resolution), c.clear) << c.what;
        const auto hit = m->rayHit(NyxPoint(c.x1, c.y1), NyxPoint(c.x2, c.y2), c.resolution);
        EXPECT_EQ(hit == nullptr, c.clear) << c.what;
        if (!c.clear) {
            EXPECT_DOUBLE_EQ(result->x, c.hx) << c.what;
            EXPECT_DOUBLE_EQ(result->y, c.hy) << c.what;
            // ASSERT rather than EXPECT, because hit is dereferenced on the next line.
            ASSERT_NE(hit, nullptr);
            EXPECT_DOUBLE_EQ(hit->x, c.hx) << c.what;
        } else {
            // A clear ray still returns true and leaves the preset value in place.
            EXPECT_DOUBLE_EQ(result->x, -1) << c.what;
        }
    }
}

// Only (1, 1) is solid: a ray through its inside is blocked even where both edge crossings
// land on a corner; one along an edge or through a corner point alone stays clear.
TEST_F(NyxTilemapQueryTest, RaysThroughACornerOfASolidCellAreBlocked) {
    // Cell (1, 1) spans 16 to 32 on both axes. The first diagonal enters at its corner (16, 16),
    // and the reversed one at (32, 32). The other diagonal, x + y = 48, enters at (32, 16). The
    // line x + y = 32 meets the cell only at the single point (16, 16), so it stays clear.
    auto m = map("0,0,0\n0,1,0\n0,0,0");
    struct Case {
        const char* what;
        double x1, y1, x2, y2;
        bool clear;
        double hx, hy;
    } cases[] = {
        {"diagonal through the middle", 0, 0, 40, 40, false, 16, 16},
        {"diagonal back through the middle", 47, 47, 4, 4, false, 32, 32},
        {"other diagonal", 48, 0, 0, 48, false, 32, 16},
        {"along the top edge", 0, 16, 47, 16, true, 0, 0},
        {"along the left edge", 16, 0, 16, 47, true, 0, 0},
        {"touching the corner only", 0, 32, 32, 0, true, 0, 0},
    };
    for (const auto& c : cases) {
        auto result = std::make_shared<NyxPoint>(-1, -1);
        EXPECT_EQ(m->ray(NyxPoint(c.x1, c.y1), NyxPoint(c.x2, c.y2), result), c.clear) << c.what;
        const auto hit = m->rayHit(NyxPoint(c.x1, c.y1), NyxPoint(c.x2, c.y2));
        EXPECT_EQ(hit == nullptr, c.clear) << c.what;
        // Guards the dereference of hit; a wrong null has already been reported by the check
        // above.
        if (!c.clear && hit) {
            EXPECT_NEAR(result->x, c.hx, 1e-9) << c.what;
            EXPECT_NEAR(result->y, c.hy, 1e-9) << c.what;
            EXPECT_NEAR(hit->x, c.hx, 1e-9) << c.what;
            EXPECT_NEAR(hit->y, c.hy, 1e-9) << c.what;
        }
    }
}

// Only (0, 1) is solid: the path from (8, 8) to (8, 40) bends round it through column 1, and
// simplifying keeps both bends (the ends share a column, yet the bends are not in line).
TEST_F(NyxTilemapQueryTest, SimplifiedPathsKeepTheirBendsRoundWalls) {
    // Row 1, column 0 is solid, so the path leaves cell (0, 0) for column 1. It goes down through
    // cells whose centres are at x = 24 and returns to (8, 40) in cell (0, 2).
    auto m = map("0,0,0\n1,0,0\n0,0,0");
    // Both simplification modes must keep the two bends at (24, 8) and (24, 40), because no
    // straight line joins the ends without entering the solid cell.
    for (const bool raySimplify : {false, true}) {
        const auto path = m->findPath(NyxPoint(8, 8), NyxPoint(8, 40), true, raySimplify);
        ASSERT_TRUE(path);
        EXPECT_EQ(coords(*path), (Points{{8, 8}, {24, 8}, {24, 40}, {8, 40}})) << raySimplify;
        // Each pair of consecutive points must be joined by a clear ray, so nothing the simplifier
        // kept cuts through the wall.
        for (size_t i = 0; i + 1 < path->size(); i++)
            EXPECT_TRUE(m->ray(*(*path)[i], *(*path)[i + 1])) << raySimplify << " leg " << i;
    }
}

TEST_F(NyxTilemapQueryTest, PathsGoAroundWallsFromStartToEnd) {
    auto m = map(WALL);
    // Passing false as the third argument keeps every cell-centre step. The exact start and end
    // points replace the centres of their own cells, so the list starts at (5, 5) rather than (8,
    // 8).
    const auto path = m->findPath(NyxPoint(5, 5), NyxPoint(75, 5), false);
    ASSERT_TRUE(path);
    // Down column 1, along the bottom row under the wall, up column 4; exact end points.
    EXPECT_EQ(coords(*path),
              (Points{{5, 5}, {24, 24}, {24, 40}, {24, 56}, {40, 56}, {56, 56}, {72, 40}, {72, 24}, {75, 5}}));

    // With the default arguments the path comes back simplified. It is shorter, yet it still
    // begins and ends at the exact requested points.
    const auto simple = m->findPath(NyxPoint(5, 5), NyxPoint(75, 5));
    ASSERT_TRUE(simple);
    EXPECT_LT(simple->size(), path->size());
    EXPECT_EQ(simple->front()->x, 5);
    EXPECT_EQ(simple->back()->x, 75);
}

TEST_F(NyxTilemapQueryTest, PathEndsOnSolidOrUnreachableCellsGiveNone) {
    // Column 2 and row 2 close off columns 0 and 1 of rows 0 and 1. Column 3 is open but cannot be
    // reached from there.
    auto m = map("0,0,1,0\n0,0,1,0\n1,1,1,0");
    EXPECT_FALSE(m->findPath(NyxPoint(40, 8), NyxPoint(8, 8)));   // start on the wall
    EXPECT_FALSE(m->findPath(NyxPoint(8, 8), NyxPoint(40, 40)));  // end on the wall
    EXPECT_FALSE(m->findPath(NyxPoint(8, 8), NyxPoint(56, 8)));   // walled off
    EXPECT_FALSE(m->findPath(NyxPoint(-4, 8), NyxPoint(8, 8)));   // off the map
    // x = 70 is past the right side of a 4-column map, which is 64 pixels wide.
    EXPECT_FALSE(m->findPath(NyxPoint(8, 8), NyxPoint(70, 8)));
}

TEST_F(NyxTilemapQueryTest, WideDiagonalsDoNotSqueezeBetweenCorners) {
    // Two solid cells touching at a corner separate (0,0) from (1,1) only with wide diagonals.
    auto m = map("0,1,1\n1,0,1\n1,1,1");
    const int32_t start = 0;
    const int32_t end = 4;
    // With the third argument true, no distance array is produced, because the squeeze is refused.
    EXPECT_FALSE(m->computePathDistance(start, end, true));
    const auto narrow = m->computePathDistance(start, end, false);
    ASSERT_TRUE(narrow);
    EXPECT_EQ((*narrow)[4], 1);
    // Solid cells are marked -2 in the distance array, while the diagonal step puts index 4 one
    // step from the start.
    EXPECT_EQ((*narrow)[1], -2);
    EXPECT_FALSE(m->findPath(NyxPoint(8, 8), NyxPoint(24, 24)));
    // The default findPath refuses the squeeze; with false as the fifth argument the same path is
    // found.
    EXPECT_TRUE(m->findPath(NyxPoint(8, 8), NyxPoint(24, 24), true, false, false));
}

TEST_F(NyxTilemapQueryTest, DistancesCountStepsFromTheStart) {
    auto m = map("0,0,0\n0,1,0\n0,0,0");
    const auto d = m->computePathDistance(0, 8, true);
    ASSERT_TRUE(d);
    // Every diagonal here would cut a corner of the solid centre, so distances follow orthogonal
    // steps round the ring. For example, index 8 is reached as 0 → 1 → 2 → 5 → 8, which gives 4.
    // The solid centre holds -2.
    EXPECT_EQ(*d, (std::vector<int32_t>{0, 1, 2, 1, -2, 3, 2, 3, 4}));
}

// simplifyPath nulls the middle points of straight runs instead of erasing them, so the list keeps
// its length. Runs count as straight by direction, not only along axes. In the shallow-slope case,
// (0, 0), (32, 16) and (64, 32) share the slope 1/2, so (32, 16) goes; the turn to (80, 32) keeps
// (64, 32). Two neighbours that share a column or row with each other, but not with the middle
// point, keep the middle.
TEST_F(NyxTilemapQueryTest, SimplifyingDropsStraightRunMiddles) {
    auto m = map(WALL);
    struct Case {
        const char* what;
        Points in, out;
    } cases[] = {
        {"horizontal", {{0, 0}, {16, 0}, {32, 0}, {48, 0}}, {{0, 0}, {-999, -999}, {-999, -999}, {48, 0}}},
        {"vertical", {{0, 0}, {0, 16}, {0, 32}}, {{0, 0}, {-999, -999}, {0, 32}}},
        {"45 degrees", {{0, 0}, {16, 16}, {32, 32}}, {{0, 0}, {-999, -999}, {32, 32}}},
        {"a corner stays", {{0, 0}, {16, 0}, {16, 16}, {16, 32}}, {{0, 0}, {16, 0}, {-999, -999}, {16, 32}}},
        {"neighbours sharing a column", {{0, 0}, {16, 16}, {0, 32}}, {{0, 0}, {16, 16}, {0, 32}}},
        {"neighbours sharing a row", {{0, 0}, {16, 16}, {32, 0}}, {{0, 0}, {16, 16}, {32, 0}}},
        {"a shallow slope", {{0, 0}, {32, 16}, {64, 32}, {80, 32}}, {{0, 0}, {-999, -999}, {64, 32}, {80, 32}}},
    };
    for (const auto& c : cases) {
        NyxTilemap::PointList list;
        for (const auto& [x, y] : c.in) list.push_back(std::make_shared<NyxPoint>(x, y));
        m->simplifyPath(list);
        EXPECT_EQ(coords(list), c.out) << c.what;
    }

    // Ray simplification keeps only the corners a clear line cannot skip.
    NyxTilemap::PointList list;
    // A path round the wall from cell (0, 0) to cell (4, 0), going under it.
    for (const auto& [x, y] : Points{{8, 8}, {24, 24}, {24, 40}, {40, 56}, {56, 40}, {56, 24}, {72, 8}})
        list.push_back(std::make_shared<NyxPoint>(x, y));
    m->raySimplifyPath(list);
    EXPECT_EQ(coords(list).front(), (std::pair<double, double>{8, 8}));
    EXPECT_EQ(coords(list).back(), (std::pair<double, double>{72, 8}));
    // Every point left standing must see the next one left standing. j skips the nulled entries;
    // the last entry was just shown to be non-null, so the scan ends there.
    for (size_t i = 0; i + 1 < list.size(); i++) {
        if (!list[i]) continue;
        size_t j = i + 1;
        while (!list[j]) j++;
        EXPECT_TRUE(m->ray(*list[i], *list[j])) << i << " to " << j;
    }
}

TEST_F(NyxTilemapQueryTest, CellListsInWorldCoordinates) {
    // The value 2 sits at indices 1, 3 and 5, in a 3-column map.
    auto m = map("0,2,0\n2,0,2");
    // The map is moved to (100, 50), so the coordinates below include this offset.
    m->x = 100;
    m->y = 50;
    EXPECT_EQ(*m->getTileInstances(2), (std::vector<int32_t>{1, 3, 5}));
    EXPECT_FALSE(m->getTileInstances(7));
    // With false as the second argument, the top-left corners are returned. For example, index 1
    // is column 1, row 0: (100 + 16, 50) = (116, 50). The default returns the cell centres, 8
    // pixels further on each axis. A value found nowhere gives null from both calls.
    EXPECT_EQ(coords(*m->getTileCoords(2, false)), (Points{{116, 50}, {100, 66}, {132, 66}}));
    EXPECT_EQ(coords(*m->getTileCoords(2)), (Points{{124, 58}, {108, 74}, {140, 74}}));
    EXPECT_FALSE(m->getTileCoords(7));
}

TEST_F(NyxTilemapQueryTest, ACellBecomesASpriteShowingItsTile) {
    auto m = map("0,2,0\n1,0,3");
    m->x = 10;
    // The cell at column 1, row 0 holds 2. The sprite sits at the cell's world position, 10 + 16 =
    // 26, and shows tile 2 of the strip in every pixel.
    const auto sprite = m->tileToNyxSprite(1, 0);
    EXPECT_DOUBLE_EQ(sprite->x, 26);
    EXPECT_DOUBLE_EQ(sprite->y, 0);
    EXPECT_EQ(sprite->frameWidth, 16);
    EXPECT_EQ(sprite->get_pixels()->getPixel32(0, 0), COLORS[2]);
    EXPECT_EQ(sprite->get_pixels()->getPixel32(15, 15), COLORS[2]);
    // With the default third argument, the cell is set to 0 after it is made into a sprite.
    EXPECT_EQ(m->getTile(1, 0), 0);

    // With -1 as the third argument, the cell keeps its value 3.
    const auto kept = m->tileToNyxSprite(2, 1, -1);
    EXPECT_EQ(kept->get_pixels()->getPixel32(8, 8), COLORS[3]);
    EXPECT_EQ(m->getTile(2, 1), 3);

    // A cell holding 0 gives a sprite whose pixel is 0, not tile 0's colour. The third argument 1
    // is written into the cell.
    const auto empty = m->tileToNyxSprite(0, 0, 1);
    EXPECT_EQ(empty->get_pixels()->getPixel32(8, 8), 0u);
    EXPECT_EQ(m->getTile(0, 0), 1);
}

}  // namespace
