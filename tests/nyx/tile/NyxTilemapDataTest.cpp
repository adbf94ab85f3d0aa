// Tilemap data: CSV text and arrays, remapping, random choices, auto-tiling, tile kinds and
// changing single cells.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "nyx/system/layer/frames/NyxSpriteFrames.h"
#include "nyx/tile/GraphicAuto.h"
#include "nyx/tile/GraphicAutoAlt.h"
#include "nyx/tile/NyxTilemap.h"
#include "nyx/util/NyxRandom.h"
#include "nyx/util/NyxReflect.h"
#include "nyx/util/loaders/CachedGraphics.h"
#include "nyx/tile/TilemapFixture.h"

namespace {

using nyx::NyxObject;
using nyx::tile::NyxTilemap;
using V = std::vector<int32_t>;

// Uses the TilemapFixture helpers map(), strip() and data() as they stand.
class NyxTilemapDataTest : public nyxtest::TilemapFixture {};

// row45 repeats "0, " 45 times, so its trailing separator adds a 46th empty field that reads as 0.
TEST_F(NyxTilemapDataTest, CsvTextGivesSizeAndValues) {
    std::string row45;
    for (int i = 0; i < 45; i++) row45 += "0, ";
    struct Case {
        const char* what;
        std::string csv;
        int32_t w, h;
        V values;
    } cases[] = {
        {"two rows and a final newline", "1,1\n1,1\n", 2, 2, {1, 1, 1, 1}},
        {"short and long rows", "1,2,3\n4,5\n6,7,8,9", 3, 3, {1, 2, 3, 4, 5, 0, 6, 7, 8}},
        {"an empty middle row", "1,1\n\n2,2\n3,3", 2, 3, {1, 1, 2, 2, 3, 3}},
        {"number forms", "0x10, 7,7 ,-2,a", 5, 1, {16, 7, 7, -2, 0}},
        {"more number forms", " 0x10,12abc,3.7,0XfF,+4", 5, 1, {0, 12, 3, 255, 4}},
        {"carriage returns and a trailing comma", "1,2,\r\n3,4,5\r\n", 3, 2, {1, 2, 0, 3, 4, 5}},
        {"a single column is no CSV", "5\n6\n", 0, 0, {}},
        {"the game's blank row", row45 + "\n", 46, 1, V(46, 0)},
        {"empty text", "", 0, 0, {}},
    };
    // Per the cases: the first row fixes the width, and later rows are padded with 0 or cut to
    // that width. Empty rows are skipped, and \r is ignored. Fields read a leading integer, so
    // "3.7" gives 3 and "12abc" gives 12. A 0x or 0X prefix reads as hex, and unreadable text
    // gives 0. Text without a comma gives an empty 0 × 0 map.
    for (const auto& c : cases) {
        auto m = map(c.csv);
        EXPECT_EQ(m->widthInTiles, c.w) << c.what;
        EXPECT_EQ(m->heightInTiles, c.h) << c.what;
        EXPECT_EQ(m->totalTiles, c.w * c.h) << c.what;
        EXPECT_EQ(data(m), c.values) << c.what;
        EXPECT_DOUBLE_EQ(m->width, c.w * 16.0) << c.what;
        EXPECT_DOUBLE_EQ(m->height, c.h * 16.0) << c.what;
    }
}

// An array carries no shape, so widthInTiles and heightInTiles must be set before loadMap. The map
// keeps the caller's vector itself: setTile(2, 1) writes element 1 × 3 + 2 = 5 of `array`.
TEST_F(NyxTilemapDataTest, ArraysAreKeptAndOtherDataIsRefused) {
    auto array = std::make_shared<V>(V{0, 1, 2, 3, 0, 1});
    auto m = std::make_shared<NyxTilemap>();
    m->widthInTiles = 3;
    m->heightInTiles = 2;
    m->loadMap(array, strip(), 16, 16);
    EXPECT_EQ(m->getData(), array);
    EXPECT_EQ(m->widthInTiles, 3);
    EXPECT_EQ(m->totalTiles, 6);
    m->setTile(2, 1, 3);
    EXPECT_EQ((*array)[5], 3);

    struct Case {
        nyx::util::Dynamic value;
        const char* kind;
    } cases[] = {{nyx::util::Dynamic(3.5), "Float"}, {nyx::util::Dynamic(), "null"}, {nyx::util::Dynamic(7), "Int"}};
    // Any Dynamic that is not text is refused with a NyxError naming its kind.
    for (const auto& c : cases) {
        try {
            std::make_shared<NyxTilemap>()->loadMap(c.value, strip(), 16, 16);
            ADD_FAILURE() << "no error for " << c.kind;
        } catch (const nyx::util::NyxError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Unexpected MapData format '") + c.kind +
                                                 "' passed into loadMap. Map data must be CSV string or Array<Int>.");
        }
    }
    // Text that arrives as a dynamic value is CSV.
    auto fromDynamic = std::make_shared<NyxTilemap>();
    fromDynamic->loadMap(nyx::util::Dynamic(std::string("1,2\n3,4")), strip(), 16, 16);
    EXPECT_EQ(data(fromDynamic), (V{1, 2, 3, 4}));
}

// Each draw picks floor(draw × choice count). The first 1 remaps to 2 and draws 0.0, giving {7,
// 8}[0] = 7. The 5 draws 0.99 from {9}, giving 9. The last 1 draws 0.5, giving {7, 8}[1] = 8. That
// is three draws, one per random index met.
TEST_F(NyxTilemapDataTest, RemapAndRandomChoicesApplyAtTheNextLoad) {
    auto m = std::make_shared<NyxTilemap>();
    std::vector<double> draws{0.0, 0.99, 0.5};
    size_t next = 0;
    m->setCustomTileMappings(std::make_shared<V>(V{0, 2, 1, 3}), std::make_shared<V>(V{2, 5}),
                             std::make_shared<std::vector<V>>(std::vector<V>{{7, 8}, {9}}),
                             [&] { return draws[next++ % draws.size()]; });
    // 1 -> 2 -> random of {7, 8}; 2 -> 1; 5 stays 5 -> random of {9}; -1 -> 0; 4 stays 4.
    m->loadMap("1,2,5,-1,4,1", strip(), 16, 16);
    EXPECT_EQ(data(m), (V{7, 1, 9, 0, 4, 8}));
    EXPECT_EQ(next, 3u);

    auto withoutChoices = std::make_shared<NyxTilemap>();
    try {
        withoutChoices->setCustomTileMappings(nullptr, std::make_shared<V>(V{1}), nullptr);
        ADD_FAILURE() << "no error";
    } catch (const nyx::util::NyxError& e) {
        EXPECT_STREQ(e.what(),
                     "You must provide valid 'randomChoices' if you wish to randomize tilemap indicies, please read "
                     "documentation of 'setCustomTileMappings' function.");
    }
    EXPECT_NE(withoutChoices->_randomIndices, nullptr);

    // Without a random source the engine's generator is used, one draw per match.
    nyx::util::NyxRandom::set_globalSeed(42);
    const double first = nyx::util::NyxRandom::float_();
    nyx::util::NyxRandom::set_globalSeed(42);
    auto seeded = std::make_shared<NyxTilemap>();
    seeded->setCustomTileMappings(nullptr, std::make_shared<V>(V{1}),
                                  std::make_shared<std::vector<V>>(std::vector<V>{{10, 11, 12, 13}}));
    seeded->loadMap("1,0", strip(), 16, 16);
    EXPECT_EQ(data(seeded)[0], 10 + static_cast<int32_t>(first * 4));
}

// In AUTO mode a solid cell becomes 1 + up × 1 + right × 2 + down × 4 + left × 8, and cells off
// the map count as solid. A lone corner cell gets 1 + 1 + 8 = 10. In the row case, the last cell
// gets 1 + 8 = 9. Cells are tiled in row order, so a negative cell counts as solid only for
// neighbours tiled after it. In ALT mode, a cell whose four sides are all solid takes other values
// when a diagonal is empty, here 3 and 9.
TEST_F(NyxTilemapDataTest, AutoTilingSumsTheSolidNeighbours) {
    struct Case {
        const char* what;
        int32_t mode;
        std::string csv;
        V expected;
    } cases[] = {
        {"a lone cell", NyxTilemap::AUTO, "0,0,0\n0,1,0\n0,0,0", {0, 0, 0, 0, 1, 0, 0, 0, 0}},
        {"a surrounded cell", NyxTilemap::AUTO, "1,1,1\n1,1,1\n1,1,1", {16, 16, 16, 16, 16, 16, 16, 16, 16}},
        {"a lone cell in the top-left corner", NyxTilemap::AUTO, "1,0,0\n0,0,0\n0,0,0", {10, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"a row", NyxTilemap::AUTO, "0,0,0,0\n1,1,1,0\n0,0,0,0", {0, 0, 0, 0, 11, 11, 9, 0, 0, 0, 0, 0}},
        {"a negative cell is tiled, then counts as solid", NyxTilemap::AUTO, "0,0,0\n0,-1,1\n0,0,0",
         {0, 0, 0, 0, 3, 11, 0, 0, 0}},
        {"a negative cell counts as empty before it is tiled", NyxTilemap::AUTO, "0,0,0\n1,-1,0\n0,0,0",
         {0, 0, 0, 9, 9, 0, 0, 0, 0}},
        {"ALT: only the top-left diagonal empty", NyxTilemap::ALT, "0,1,1\n1,1,1\n1,1,1",
         {0, 8, 16, 15, 3, 16, 16, 16, 16}},
        {"ALT: top-left and bottom-right empty", NyxTilemap::ALT, "0,1,1\n1,1,1\n1,1,0",
         {0, 8, 16, 15, 9, 12, 16, 14, 0}},
    };
    for (const auto& c : cases) {
        auto m = map(c.csv, c.mode);
        EXPECT_EQ(data(m), c.expected) << c.what;
        // Auto-tiling sets the starting index to 1, so 0 stays empty.
        EXPECT_EQ(m->_startingIndex, 1) << c.what;
    }
}

// Each setTile retiles the changed cell and its neighbours. The second solid cell turns (1, 1)
// into 1 + 2 = 3 and (2, 1) into 1 + 8 = 9. Clearing (1, 1) drops (2, 1) back to 1.
TEST_F(NyxTilemapDataTest, SettingACellInAutoModeRetilesItsNeighbours) {
    auto m = map("0,0,0,0\n0,0,0,0\n0,0,0,0", NyxTilemap::AUTO);
    EXPECT_TRUE(m->setTile(1, 1, 1));
    EXPECT_EQ(data(m), (V{0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(m->setTile(2, 1, 1));
    EXPECT_EQ(data(m), (V{0, 0, 0, 0, 0, 3, 9, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(m->setTile(1, 1, 0));
    EXPECT_EQ(data(m), (V{0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}));
    // Values 1 to 16 show sheet frames 0 to 15; this strip has 4.
    const auto frames = m->framesData->frames;
    // Index 6 holds value 1, which shows frame 0; index 5 holds 0, which has no frame, hence -1.
    EXPECT_EQ(m->_rectIDs[6], frames[0]->tileID);
    EXPECT_EQ(m->_rectIDs[5], -1);

    // Without updating graphics only the value changes.
    EXPECT_TRUE(m->setTile(0, 0, 1, false));
    EXPECT_EQ(m->getTile(0, 0), 1);
    EXPECT_EQ(m->_rectIDs[0], -1);
}

// Column, row and flat index are checked against 3 × 2 = 6 cells. Refused writes leave the data
// untouched, and reads outside return 0.
TEST_F(NyxTilemapDataTest, PositionsOffTheMapAreRefusedAndReadZero) {
    auto m = map("1,2,3\n4,5,6");
    struct Case {
        int32_t c, r;
    } outside[] = {{3, 0}, {0, 2}, {-1, 1}, {0, -1}, {5, 5}};
    for (const auto& c : outside) {
        EXPECT_FALSE(m->setTile(c.c, c.r, 9)) << c.c << "," << c.r;
        EXPECT_EQ(m->getTile(c.c, c.r), 0) << c.c << "," << c.r;
    }
    EXPECT_FALSE(m->setTileByIndex(6, 9));
    EXPECT_FALSE(m->setTileByIndex(-1, 9));
    EXPECT_EQ(m->getTileByIndex(-1), 0);
    EXPECT_EQ(data(m), (V{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(m->setTile(2, 1, 9));
    EXPECT_EQ(m->getTileByIndex(5), 9);
    EXPECT_EQ(m->_rectIDs[5], -1);  // 9 has no tile kind: drawn as nothing
}

// With draw index 2 and collide index 3, values below 2 are invisible and values from 3 collide on
// all sides. Every kind is immovable and points back to its map. getData(true) gives 1 only for
// colliding cells.
TEST_F(NyxTilemapDataTest, DrawAndCollideIndicesMakeTheTileKinds) {
    auto m = map("0,1,2,3", NyxTilemap::OFF, 2, 3);
    ASSERT_EQ(m->_tileObjects.size(), 4u);
    const bool visible[] = {false, false, true, true};
    const int32_t collisions[] = {NyxObject::NONE, NyxObject::NONE, NyxObject::NONE, NyxObject::ANY};
    for (int v = 0; v < 4; v++) {
        EXPECT_EQ(m->_tileObjects[v]->visible, visible[v]) << v;
        EXPECT_EQ(m->getTileCollisions(v), collisions[v]) << v;
        EXPECT_EQ(m->_tileObjects[v]->index, v);
        EXPECT_TRUE(m->_tileObjects[v]->immovable);
        EXPECT_EQ(m->_tileObjects[v]->tilemap.lock(), m);
    }
    EXPECT_EQ(m->getTileCollisions(4), NyxObject::NONE);
    EXPECT_EQ(*m->getData(true), (V{0, 0, 0, 1}));
    EXPECT_EQ(m->_rectIDs[0], -1);
    EXPECT_EQ(m->_rectIDs[1], -1);
    EXPECT_EQ(m->_rectIDs[2], m->framesData->frames[2]->tileID);

    // The last argument is a range, so kinds 1 and 2 both become UP while 3 keeps ANY.
    m->setTileProperties(1, NyxObject::UP, nullptr, nullptr, 2);
    EXPECT_EQ(m->getTileCollisions(1), NyxObject::UP);
    EXPECT_EQ(m->getTileCollisions(2), NyxObject::UP);
    EXPECT_EQ(m->getTileCollisions(3), NyxObject::ANY);
    m->setTileProperties(3, NyxObject::DOWN, nullptr, nullptr, 5);  // past the last kind: ignored
    EXPECT_EQ(m->getTileCollisions(3), NyxObject::DOWN);
}

// With starting index 2, value v shows frame v - 2, so 2 shows frame 0 and 5 shows frame 3. Values
// below 2 get no frame. There are six kinds, covering 0 through 2 + 4 frames - 1.
TEST_F(NyxTilemapDataTest, StartingIndexShiftsTheFrames) {
    auto m = std::make_shared<NyxTilemap>();
    m->loadMap("0,1,2,3,4,5", strip(), 16, 16, NyxTilemap::OFF, 2);
    EXPECT_EQ(m->_tileObjects.size(), 6u);
    EXPECT_EQ(m->_rectIDs[2], m->framesData->frames[0]->tileID);
    EXPECT_EQ(m->_rectIDs[5], m->framesData->frames[3]->tileID);
    EXPECT_EQ(m->_rectIDs[1], -1);  // below the starting index: no frame
}

// A tile size of 0 takes the size from the built-in strip: a 128-pixel-wide bitmap with 16 frames
// gives 8-pixel tiles. The 17 kinds are the 16 frames plus starting index 1. Loading holds the
// graphics once.
TEST_F(NyxTilemapDataTest, BuiltInStripsGiveSixteenSquareTiles) {
    for (const auto* cls : {nyx::util::NyxReflect::classOf<nyx::tile::GraphicAuto>(),
                            nyx::util::NyxReflect::classOf<nyx::tile::GraphicAutoAlt>()}) {
        ASSERT_NE(cls, nullptr);
        auto m = std::make_shared<NyxTilemap>();
        m->loadMap("1,1\n1,0", cls, 0, 0, NyxTilemap::AUTO);
        EXPECT_EQ(m->_tileWidth, 8);
        EXPECT_EQ(m->_tileHeight, 8);
        EXPECT_EQ(m->cachedGraphics->bitmap->get_width(), 128);
        EXPECT_EQ(m->framesData->frames.size(), 16u);
        EXPECT_EQ(m->_tileObjects.size(), 17u);
        EXPECT_EQ(m->cachedGraphics->useCount, 1);
    }
    EXPECT_EQ(nyx::util::NyxReflect::resolveClass("nyx.tile.GraphicAuto"),
              nyx::util::NyxReflect::classOf<nyx::tile::GraphicAuto>());
    EXPECT_NE(nyx::util::NyxReflect::resolveClass("nyx.tile.GraphicAutoAlt"), nullptr);
}

// The setter stores |-2| = 2, so tiles become 32 wide and 3 columns make 96. Scale 0.5 makes 2
// rows of 8.
TEST_F(NyxTilemapDataTest, ScaleResizesTheMap) {
    auto m = map("1,1,1\n1,1,1");
    EXPECT_DOUBLE_EQ(m->set_scaleX(-2), 2);
    EXPECT_DOUBLE_EQ(m->_scaledTileWidth, 32);
    EXPECT_DOUBLE_EQ(m->width, 96);
    EXPECT_DOUBLE_EQ(m->set_scaleY(0.5), 0.5);
    EXPECT_DOUBLE_EQ(m->height, 16);
}

// destroy clears each kind's callback and its back-link to the map. The test's own reference keeps
// `kind` alive so it can be checked. destroy also releases one use of the graphics, and reads
// afterwards return 0.
TEST_F(NyxTilemapDataTest, DestroyDropsTheDataAndTheKinds) {
    auto m = map("1,2\n3,0");
    auto kind = m->_tileObjects[1];
    kind->callbackFunction = [](const std::shared_ptr<nyx::tile::NyxTile>&, const std::shared_ptr<NyxObject>&) {};
    auto graphics = m->cachedGraphics;
    const int uses = graphics->useCount;
    m->destroy();
    EXPECT_EQ(m->getData(), nullptr);
    EXPECT_TRUE(m->_tileObjects.empty());
    EXPECT_FALSE(kind->callbackFunction);
    EXPECT_EQ(kind->tilemap.lock(), nullptr);
    EXPECT_EQ(graphics->useCount, uses - 1);
    EXPECT_EQ(m->getTile(0, 0), 0);
}

}  // namespace
