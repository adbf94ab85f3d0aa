// Tilemap collision: the cells under an object, tile callbacks and filters, the separation
// through NyxG.collide, overlaps by group and at a position, point tests, bounds and follow.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "nyx/NyxG.h"
#include "nyx/NyxObject.h"
#include "nyx/group/NyxGroup.h"
#include "nyx/tile/NyxTile.h"
#include "nyx/tile/NyxTilemap.h"
#include "nyx/util/NyxPoint.h"
#include "nyx/util/NyxRect.h"
#include "nyx/util/NyxReflect.h"
#include "nyx/tile/TilemapFixture.h"

namespace {

using nyx::NyxObject;
using nyx::tile::NyxTile;
using nyx::tile::NyxTilemap;
using Obj = std::shared_ptr<NyxObject>;

// A distinct NyxObject subclass, so that the class filter in the tile-callback test can tell a
// Runner apart from a plain box built by box().
class Runner : public NyxObject {
public:
    using NyxObject::NyxObject;
};
// Registers Runner with NyxReflect during static initialisation, before any test calls
// classOf<Runner>(); the stored bool is never read.
const bool _runnerRegistered = nyx::util::NyxReflect::define<Runner, NyxObject>("nyxtest.TileRunner").done();

// Sets the last position equal to the current one, so the box reads as not having moved since the
// last frame; tests that need motion set last again afterwards.
Obj box(double x, double y, double w, double h) {
    auto o = std::make_shared<NyxObject>(x, y, w, h);
    o->last->set(x, y);
    return o;
}

// A 4 x 3 map of 16-pixel tiles: a solid 2 x 2 block at columns 1-2, rows 0-1, and a floor.
const char* const BLOCK = "0,1,1,0\n0,1,1,0\n1,1,1,1";

// Holds the cells recorded by recordCells(); tests clear it between calls.
class NyxTilemapCollisionTest : public nyxtest::TilemapFixture {
protected:
    // Every cell the callback was given, as "column,row", with the argument order.
    std::vector<std::string> seen;
    // The callback records each cell and returns `answer`, which the test uses as the overall
    // result: with false, all four cells are still visited but overlapsWithCallback returns false.
    // Column and row are worked out as x / 16 and y / 16, so this only holds for a map at the
    // origin.
    nyx::ProcessCallback recordCells(bool answer = true) {
        return [this, answer](const Obj& a, const Obj& b) {
            // A tile in the first argument means the map passed itself first; "o:" means the
            // object came first.
            const bool tileFirst = std::dynamic_pointer_cast<NyxTile>(a) != nullptr;
            const auto& tile = tileFirst ? a : b;
            seen.push_back(std::string(tileFirst ? "t:" : "o:") + std::to_string(static_cast<int>(tile->x / 16)) +
                           "," + std::to_string(static_cast<int>(tile->y / 16)));
            return answer;
        };
    }
};

// The block spans x 16..48 and y 0..32, and the floor spans y 32..48 across x 0..64. Sharing an
// edge is not an overlap: x 6 + width 10 ends at 16, but x 7 reaches 17. In the same way, y 22 +
// 10 stops at the floor's top, 32. A box at x 60..70, y 36..40 crosses column 3 of the floor,
// which ends at 64.
TEST_F(NyxTilemapCollisionTest, ObjectsOverlapSolidCellsOnlyWithArea) {
    auto m = map(BLOCK);
    struct Case {
        const char* what;
        double x, y, w, h;
        bool overlap;
    } cases[] = {
        {"inside an empty cell", 2, 2, 10, 10, false},
        {"touching the block's left edge", 6, 2, 10, 10, false},
        {"one pixel into the block", 7, 2, 10, 10, true},
        {"standing on the floor", 0, 22, 8, 10, false},
        {"one pixel into the floor", 0, 23, 8, 10, true},
        {"reaching past the left edge", -8, 4, 10, 4, false},
        {"reaching past the right edge", 60, 36, 10, 4, true},
        {"far away", 300, 300, 10, 10, false},
    };
    // Called without a callback, overlapsWithCallback and overlaps must agree in every case.
    for (const auto& c : cases) {
        EXPECT_EQ(m->overlapsWithCallback(box(c.x, c.y, c.w, c.h)), c.overlap) << c.what;
        EXPECT_EQ(m->overlaps(box(c.x, c.y, c.w, c.h)), c.overlap) << c.what;
    }
}

// The box covers x 20..36 and y 8..24, which is columns 1-2 and rows 0-1. It stops above the floor
// at y 32, so only the four block cells are met, row by row and left to right.
TEST_F(NyxTilemapCollisionTest, CallbackMeetsEachSolidCellInRowOrderWithTheRightArgumentOrder) {
    auto m = map(BLOCK);
    auto o = box(20, 8, 16, 16);  // over the four block cells
    EXPECT_TRUE(m->overlapsWithCallback(o, recordCells()));
    EXPECT_EQ(seen, (std::vector<std::string>{"t:1,0", "t:2,0", "t:1,1", "t:2,1"}));

    seen.clear();
    // A third argument of true swaps the argument order, so the object comes first.
    EXPECT_TRUE(m->overlapsWithCallback(o, recordCells(), true));
    EXPECT_EQ(seen, (std::vector<std::string>{"o:1,0", "o:2,0", "o:1,1", "o:2,1"}));

    seen.clear();
    EXPECT_FALSE(m->overlapsWithCallback(o, recordCells(false)));
    EXPECT_EQ(seen.size(), 4u);
}

// Value 2 is passable but has a tile callback. Value 3 collides from any side, but its callback is
// filtered to the Runner class. The box at (20, 4, 8, 8) lies only over column 1, row 0, which is
// mapIndex 1.
TEST_F(NyxTilemapCollisionTest, TileCallbacksRunForPassableCellsAndHonourTheirFilter) {
    auto m = map("0,2,0\n0,0,0\n3,3,3");
    int passable = 0;
    m->setTileProperties(2, NyxObject::NONE, [&](const std::shared_ptr<NyxTile>& tile, const Obj&) {
        passable++;
        EXPECT_EQ(tile->mapIndex, 1);
    });
    std::vector<Obj> filtered;
    m->setTileProperties(3, NyxObject::ANY,
                         [&](const std::shared_ptr<NyxTile>&, const Obj& o) { filtered.push_back(o); },
                         nyx::util::NyxReflect::classOf<Runner>());

    // Each call runs the passable cell's tile callback once but reports no overlap.
    EXPECT_FALSE(m->overlapsWithCallback(box(20, 4, 8, 8)));
    EXPECT_EQ(passable, 1);
    EXPECT_FALSE(m->overlapsWithCallback(box(20, 4, 8, 8), recordCells()));
    EXPECT_EQ(passable, 2);
    EXPECT_TRUE(seen.empty());  // a passable cell never reaches the separation

    // Both boxes lie over column 0, row 2, which holds value 3. Both overlap it, but only the
    // Runner passes the filter on value 3's callback.
    auto plain = box(4, 36, 8, 8);
    auto runner = std::make_shared<Runner>(4, 36, 8, 8);
    runner->last->set(4, 36);
    EXPECT_TRUE(m->overlapsWithCallback(plain));
    EXPECT_TRUE(m->overlapsWithCallback(runner));
    EXPECT_EQ(filtered, (std::vector<Obj>{runner}));
    // The shared kind object for value 3 holds mapIndex 6, which is row 2 × width 3 + column 0,
    // the cell both boxes were tested against.
    EXPECT_EQ(m->_tileObjects[3]->mapIndex, 6);
}

// The map moves from (0, 0) to (5, -3). Each tile handed to the callback sits at its cell position
// plus the map's offset: column 1 at 5 + 16 = 21 and row 1 at -3 + 16 = 13. Its last position is
// one map-motion behind.
TEST_F(NyxTilemapCollisionTest, TilesOfAMovedMapCarryItsMotion) {
    auto m = map(BLOCK);
    m->last->set(0, 0);
    m->x = 5;
    m->y = -3;
    // Every solid cell in the visited window reaches the callback, which judges the overlap.
    std::vector<std::string> cells;
    m->overlapsWithCallback(box(25, 1, 4, 4), [&](const Obj& tile, const Obj&) {
        cells.push_back(std::to_string(static_cast<int>(tile->x)) + "," + std::to_string(static_cast<int>(tile->y)));
        EXPECT_DOUBLE_EQ(tile->x - tile->last->x, 5);
        EXPECT_DOUBLE_EQ(tile->y - tile->last->y, -3);
        EXPECT_DOUBLE_EQ(tile->width, 16);
        return true;
    });
    EXPECT_EQ(cells, (std::vector<std::string>{"21,-3", "37,-3", "21,13", "37,13"}));

    // Placed elsewhere for the test, the tiles carry the difference to the map's last position.
    cells.clear();
    // The fourth argument places the map at (2, 0) for this call only. With the map's last
    // position at (0, 0), each tile's x - last.x is 2.
    m->overlapsWithCallback(box(25, 1, 4, 4), [&](const Obj& tile, const Obj&) {
        cells.push_back(std::to_string(static_cast<int>(tile->x - tile->last->x)));
        return false;
    }, false, std::make_shared<nyx::util::NyxPoint>(2, 0));
    EXPECT_EQ(cells, (std::vector<std::string>{"2", "2", "2", "2"}));
}

// Both movers arrive 3 pixels deep and are expected to end up back at their last positions. The
// faller's bottom goes from 35 back to 32, on the floor top; the walker's right edge goes from 19
// back to 16, on the block's left edge. Each loses its velocity on that axis and gains the
// matching touching flag.
TEST_F(NyxTilemapCollisionTest, CollideStopsAFallerOnTheFloorAndAWalkerAtTheWall) {
    // Sets the world bounds and worldDivisions, which NyxG::collide uses for this collision pass.
    nyx::NyxG::worldBounds->set(-10, -10, 200, 200);
    nyx::NyxG::worldDivisions = 6;
    auto m = map(BLOCK);
    m->last->set(0, 0);
    // Came down 3 pixels into the floor in the first column.
    auto faller = box(2, 25, 10, 10);
    faller->last->set(2, 22);
    faller->velocity->set(0, 180);
    // Walked 3 pixels into the block from the left.
    auto walker = box(9, 4, 10, 8);
    walker->last->set(6, 4);
    walker->velocity->set(180, 0);

    auto figures = std::make_shared<nyx::group::NyxGroup>();
    figures->add(faller);
    figures->add(walker);
    EXPECT_TRUE(nyx::NyxG::collide(m, figures));
    EXPECT_DOUBLE_EQ(faller->y, 22);
    EXPECT_DOUBLE_EQ(faller->velocity->y, 0);
    EXPECT_TRUE(faller->isTouching(NyxObject::FLOOR));
    EXPECT_DOUBLE_EQ(walker->x, 6);
    EXPECT_DOUBLE_EQ(walker->velocity->x, 0);
    EXPECT_TRUE(walker->isTouching(NyxObject::RIGHT));

    // The map second: the same separation.
    faller->y = 25;
    faller->last->set(2, 22);
    // Clears the flags so that the FLOOR check below reflects only the second collide.
    faller->touching = NyxObject::NONE;
    EXPECT_TRUE(nyx::NyxG::collide(faller, m));
    EXPECT_DOUBLE_EQ(faller->y, 22);
    EXPECT_TRUE(faller->isTouching(NyxObject::FLOOR));
    // The map's tiles are immovable, so the whole correction falls on the faller and the map stays
    // at x 0.
    EXPECT_DOUBLE_EQ(m->x, 0);
}

// miss lies over the empty column 0, while hit, nested one group deeper, lies over block column 1.
// overlaps recurses into nested groups and skips members with exists == false. A bare NyxBasic
// never overlaps.
TEST_F(NyxTilemapCollisionTest, OverlapsVisitsGroupsAndOverlapsAtMovesTheMap) {
    auto m = map(BLOCK);
    auto miss = box(2, 2, 8, 8);
    auto hit = box(20, 2, 8, 8);
    auto inner = std::make_shared<nyx::group::NyxGroup>();
    inner->add(hit);
    auto outer = std::make_shared<nyx::group::NyxGroup>();
    outer->add(miss);
    outer->add(inner);
    EXPECT_TRUE(m->overlaps(outer));
    hit->exists = false;
    EXPECT_FALSE(m->overlaps(outer));
    EXPECT_FALSE(m->overlaps(std::make_shared<nyx::NyxBasic>()));

    // The map placed 16 pixels further left puts the block under `miss`.
    EXPECT_FALSE(m->overlapsAt(0, 0, miss));
    // At x -16, column 1 spans 0..32 and covers miss at 2..10. The map's own x is only borrowed
    // and is restored afterwards.
    EXPECT_TRUE(m->overlapsAt(-16, 0, miss));
    EXPECT_DOUBLE_EQ(m->x, 0);
    // Through the object's own test: the object moved to (20, 2) meets the block.
    EXPECT_TRUE(miss->overlapsAt(20, 2, m));
    EXPECT_TRUE(box(20, 2, 8, 8)->overlaps(m));
}

// With the map at x 10, a world point is tested at (px - 10, py). For example, (58, 40) becomes
// (48, 40), which is column 3, row 2 of the floor. Points at x 74 and above, or left of the map,
// or at y -1, fall outside the 64 × 48 map and read as empty.
TEST_F(NyxTilemapCollisionTest, PointsTestTheCellUnderThem) {
    auto m = map(BLOCK);
    m->x = 10;
    struct Case {
        double px, py;
        bool solid;
    } world[] = {{12, 2, false}, {30, 2, true}, {58, 40, true}, {74, 36, false},
                 {75, 20, false}, {80, 40, false}, {5, 40, false}, {30, -1, false}};
    for (const auto& c : world) {
        EXPECT_EQ(m->overlapsPoint(std::make_shared<nyx::util::NyxPoint>(c.px, c.py)), c.solid)
            << c.px << "," << c.py;
    }
    // With the screen-space flag and a camera, the point is compared with the map as that camera
    // sees it, scroll included. The two probes differ only in x.
    camera->scroll->set(20, 10);
    auto point = std::make_shared<nyx::util::NyxPoint>(10, 10);
    EXPECT_FALSE(m->overlapsPoint(point, true, camera));
    point->set(30, 10);  // minus the scroll (10, 0), against the map's screen position (-10, -10)
    EXPECT_TRUE(m->overlapsPoint(point, true, camera));
    EXPECT_DOUBLE_EQ(point->x, 30);  // the caller's point is left alone
    EXPECT_DOUBLE_EQ(point->y, 10);
}

// A 10 × 10 map of 16-pixel tiles is 160 pixels square. follow(camera, 1) insets the camera bounds
// by one tile on each side, 16 + 128 + 16, and sets the world bounds' width to 128 as well.
TEST_F(NyxTilemapCollisionTest, BoundsAndFollow) {
    auto m = std::make_shared<NyxTilemap>();
    std::string csv;
    for (int r = 0; r < 10; r++) csv += "0,0,0,0,0,0,0,0,0,0\n";
    m->loadMap(csv, strip(), 16, 16);
    const auto bounds = m->getBounds();
    EXPECT_DOUBLE_EQ(bounds->width, 160);
    EXPECT_DOUBLE_EQ(bounds->height, 160);
    m->follow(camera, 1);
    EXPECT_DOUBLE_EQ(camera->bounds->x, 16);
    EXPECT_DOUBLE_EQ(camera->bounds->y, 16);
    EXPECT_DOUBLE_EQ(camera->bounds->width, 128);
    EXPECT_DOUBLE_EQ(camera->bounds->height, 128);
    EXPECT_DOUBLE_EQ(nyx::NyxG::worldBounds->width, 128);
}

}  // namespace
