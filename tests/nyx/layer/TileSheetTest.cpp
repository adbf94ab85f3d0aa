/*
 * Checks tile geometry and the registries built on it. Region turns start, tile size, spacing and
 * area into column, row and tile counts. TileSheetExt gives each rectangle-plus-point one ID under
 * a text key, in registration order, and can take over another sheet's IDs. TileSheetData cuts
 * regions into named frame sets that share frames by key, keeps every tile ID across a bitmap
 * reload, and returns nothing once destroyed. The helpers wrap values in shared pointers because
 * the registries take them that way.
 */
#include <gtest/gtest.h>

#include "kit/BitmapData.h"
#include "nyx/system/layer/Region.h"
#include "nyx/system/layer/TileSheetData.h"
#include "nyx/system/layer/TileSheetExt.h"
#include "nyx/system/layer/frames/NyxFrame.h"
#include "nyx/system/layer/frames/NyxSpriteFrames.h"

namespace {

using kit::Point;
using kit::Rectangle;
using nyx::system::layer::Region;
using nyx::system::layer::TileSheetData;
using nyx::system::layer::TileSheetExt;

std::shared_ptr<Rectangle> rect(double x, double y, double w, double h) {
    return std::make_shared<Rectangle>(x, y, w, h);
}
std::shared_ptr<Point> point(double x, double y) { return std::make_shared<Point>(x, y); }

// A registry over a w by h bitmap filled with 0, so tests depend only on geometry and not on pixel
// content.
std::shared_ptr<TileSheetData> sheetOf(int w, int h) {
    return std::make_shared<TileSheetData>(std::make_shared<kit::BitmapData>(w, h, true, 0));
}

// Region's arguments are startX, startY, tileWidth, tileHeight, spacingX, spacingY, width, height,
// as the clone test reads them back.
TEST(RegionTest, CountsColumnsRowsAndTiles) {
    struct Case {
        Region region;
        int cols, rows;
    };
    // The counts follow (size + spacing) / (tile + spacing), rounded down: 100 / 16 gives 6, and
    // (100 + 1) / (16 + 1) gives 5. A tile size of 0 makes the whole area one column or row. A
    // tile larger than the area gives 0. A step of tile plus spacing equal to 0 also gives 0.
    const Case cases[] = {
        {Region(0, 0, 16, 16, 0, 0, 100, 100), 6, 6},
        {Region(0, 0, 16, 16, 1, 1, 100, 100), 5, 5},  // 101 / 17 = 5.94
        {Region(0, 0, 16, 16, 0, 0, 64, 32), 4, 2},
        {Region(0, 0, 0, 0, 0, 0, 64, 32), 1, 1},
        {Region(0, 0, 0, 8, 0, 2, 40, 28), 1, 3},      // 30 / 10
        {Region(0, 0, 7, 7, 0, 0, 6, 6), 0, 0},
        {Region(0, 0, 4, 4, -4, -4, 8, 8), 0, 0},      // no step between tiles
    };
    for (const Case& c : cases) {
        // On failure the message shows the size and the tile size that produced the count.
        EXPECT_EQ(c.region.get_numCols(), c.cols) << c.region.width << "/" << c.region.tileWidth;
        EXPECT_EQ(c.region.get_numRows(), c.rows) << c.region.height << "/" << c.region.tileHeight;
        EXPECT_EQ(c.region.get_numTiles(), c.cols * c.rows);
    }
}

// The clone must carry all eight fields into a separate object, so that later edits do not reach
// the original.
TEST(RegionTest, CloneIsIndependent) {
    Region r(1, 2, 3, 4, 5, 6, 70, 80);
    auto copy = r.clone();
    EXPECT_EQ(copy->startX, 1);
    EXPECT_EQ(copy->startY, 2);
    EXPECT_EQ(copy->tileWidth, 3);
    EXPECT_EQ(copy->tileHeight, 4);
    EXPECT_EQ(copy->spacingX, 5);
    EXPECT_EQ(copy->spacingY, 6);
    EXPECT_EQ(copy->width, 70);
    EXPECT_EQ(copy->height, 80);
    EXPECT_EQ(copy->get_numTiles(), r.get_numTiles());
    // Writing to the copy must leave the source's width at 70.
    copy->width = 1;
    EXPECT_EQ(r.width, 70);
}

// A key is x_y_w_h_ followed by the point's x_y, or by nothing when there is no point, so the
// trailing underscore remains. Numbers use their shortest form: 0.5, -1, and 1e+11 for a hundred
// billion.
TEST(TileSheetExtTest, KeysWriteNumbersShortest) {
    // The key is built from the arguments alone, so a 1 by 1 bitmap is enough.
    TileSheetExt sheet(std::make_shared<kit::BitmapData>(1, 1));
    const Point centre(8, 8), half(0.5, 2.25);
    EXPECT_EQ(sheet.getKey(Rectangle(32, 0, 16, 16), &centre), "32_0_16_16_8_8");
    EXPECT_EQ(sheet.getKey(Rectangle(32, 0, 16, 16)), "32_0_16_16_");
    EXPECT_EQ(sheet.getKey(Rectangle(0.5, -1, 1e11, 3), &half), "0.5_-1_1e+11_3_0.5_2.25");
}

// IDs count up from 0 in the order keys first appear. A repeated key returns its existing ID and
// adds no kit tile. Dropping the point makes a different key, and a null rectangle is refused with
// -1.
TEST(TileSheetExtTest, RegistersEachGeometryOnce) {
    TileSheetExt sheet(std::make_shared<kit::BitmapData>(64, 64));
    EXPECT_EQ(sheet.addTileRectID(rect(32, 0, 16, 16), point(8, 8)), 0);
    EXPECT_EQ(sheet.addTileRectID(rect(32, 0, 16, 16), point(8, 8)), 0);
    EXPECT_EQ(sheet.get_numTiles(), 1) << "one kit tile for one geometry";
    EXPECT_EQ(sheet.addTileRectID(rect(32, 0, 16, 16)), 1) << "no point is another key";
    EXPECT_EQ(sheet.addTileRectID(rect(0, 0, 8, 8), point(0, 0)), 2);
    EXPECT_EQ(sheet.numTiles, 3);
    EXPECT_EQ(sheet.get_numTiles(), 3);
    // tileOrder lists the keys by ID, so its position i holds the key of ID i.
    EXPECT_EQ(sheet.tileOrder, (std::vector<std::string>{"32_0_16_16_8_8", "32_0_16_16_", "0_0_8_8_0_0"}));
    EXPECT_EQ(sheet.getTileRect(2), Rectangle(0, 0, 8, 8));
    EXPECT_EQ(sheet.getTileCenter(0), Point(8, 8));
    EXPECT_EQ(sheet.addTileRectID(nullptr), -1);
}

// rebuildFromOld replays the old sheet's tiles in ID order. Each ID therefore keeps its rectangle
// and centre, and the new sheet continues numbering after them. The old sheet ends destroyed,
// loses its kit bitmap and refuses further tiles with -1.
TEST(TileSheetExtTest, RebuildKeepsIdsAndDestroysTheOld) {
    auto old = std::make_shared<TileSheetExt>(std::make_shared<kit::BitmapData>(8, 8));
    old->addTileRectID(rect(0, 0, 4, 4), point(2, 2));
    old->addTileRectID(rect(4, 0, 4, 4));
    old->addTileRectID(rect(4, 4, 4, 4), point(1, 1));
    auto fresh = std::make_shared<TileSheetExt>(std::make_shared<kit::BitmapData>(8, 8));
    fresh->rebuildFromOld(old);
    EXPECT_EQ(fresh->numTiles, 3);
    EXPECT_EQ(fresh->get_numTiles(), 3);
    for (int id = 0; id < 3; ++id) EXPECT_EQ(fresh->getTileRect(id), old->getTileRect(id)) << id;
    EXPECT_EQ(fresh->getTileCenter(2), Point(1, 1));
    // The key already taken over (4,0,4,4 with no point) returns its old ID 1, and a new geometry
    // takes the next free ID, 3.
    EXPECT_EQ(fresh->addTileRectID(rect(4, 0, 4, 4)), 1);
    EXPECT_EQ(fresh->addTileRectID(rect(0, 4, 4, 4)), 3);
    EXPECT_TRUE(old->get_destroyed());
    EXPECT_EQ(old->get_kitBitmap(), nullptr);
    EXPECT_EQ(old->addTileRectID(rect(0, 0, 1, 1)), -1);
}

// A 64 by 32 area in 16 by 16 tiles is 4 columns by 2 rows. Frame i sits at column i % 4 and row i
// / 4, so frame 5 is at (16,16). The set name lists
// tileW_tileH_startX_startY_width_height_spacingX_spacingY_centreX_centreY. The default centre is
// half a tile, (8,8).
TEST(TileSheetDataTest, GridOf64x32In16x16FramesIsRowMajor) {
    auto data = sheetOf(64, 32);
    auto set = data->getSpriteSheetFrames(Region(0, 0, 16, 16, 0, 0, 64, 32));
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->name, "16_16_0_0_64_32_0_0_8_8");
    ASSERT_EQ(set->frames.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        const auto& f = set->frames[static_cast<size_t>(i)];
        SCOPED_TRACE(i);
        EXPECT_EQ(f->tileID, i);
        EXPECT_EQ(*f->frame, Rectangle(16 * (i % 4), 16 * (i / 4), 16, 16));
        EXPECT_EQ(f->center->x, 8);
        EXPECT_EQ(f->center->y, 8);
        EXPECT_EQ(f->sourceSize->x, 16);
        EXPECT_EQ(f->offset->x, 0);
        EXPECT_FALSE(f->rotated);
        EXPECT_EQ(data->tileSheet->getTileCenter(i), Point(8, 8));
    }
    // A frame's name is its tile key with the centre, so frame 5's name ends in 8_8.
    EXPECT_EQ(set->frames[5]->name, "16_16_16_16_8_8");
    EXPECT_EQ(data->frameNames.size(), 8u);
    EXPECT_EQ(data->getFrame("48_0_16_16_8_8"), set->frames[3]);
    // Only the key with the centre was registered, so the name without a point finds nothing.
    EXPECT_EQ(data->getFrame("48_0_16_16_"), nullptr);
    EXPECT_TRUE(data->containsFrame("0_16_16_16_8_8"));
    EXPECT_TRUE(data->containsSpriteSheetFrames(16, 16, 0, 0, 64, 32, 0, 0, 8, 8));
}

// Sets are looked up by their name. The same region, or one given a point equal to the default
// centre, therefore returns the very same set object.
TEST(TileSheetDataTest, FrameSetsAreSharedByGeometry) {
    auto data = sheetOf(64, 32);
    auto set = data->getSpriteSheetFrames(Region(0, 0, 16, 16, 0, 0, 64, 32));
    EXPECT_EQ(data->getSpriteSheetFrames(Region(0, 0, 16, 16, 0, 0, 64, 32)), set);
    // A point equal to the default centre makes the same key.
    EXPECT_EQ(data->getSpriteSheetFrames(Region(0, 0, 16, 16, 0, 0, 64, 32), point(8, 8)), set);
    // Another area shares the frames whose rectangles coincide.
    auto right = data->getSpriteSheetFrames(Region(32, 0, 16, 16, 0, 0, 32, 32));
    ASSERT_NE(right, set);
    // The right half, 32 wide from x = 32, is 2 by 2 frames. Its frame 0 at (32,0) is the whole
    // set's frame 2, and its frame 3 at (48,16) is frame 7 (column 3, row 1). Because the frames
    // are reused, the tile count stays 8.
    ASSERT_EQ(right->frames.size(), 4u);
    EXPECT_EQ(right->frames[0], set->frames[2]);
    EXPECT_EQ(right->frames[3], set->frames[7]);
    EXPECT_EQ(data->tileSheet->numTiles, 8);
    // Spacing moves the frames.
    auto spaced = data->getSpriteSheetFrames(Region(0, 0, 15, 15, 1, 1, 64, 32));
    EXPECT_EQ(spaced->name, "15_15_0_0_64_32_1_1_7.5_7.5");
    EXPECT_EQ(*spaced->frames[1]->frame, Rectangle(16, 0, 15, 15));
}

// A tile size of 0 yields a single frame covering the whole area, with its centre in the middle:
// (32,16).
TEST(TileSheetDataTest, WholeAreaIsOneFrameWithoutTileSize) {
    auto data = sheetOf(64, 32);
    auto set = data->getSpriteSheetFrames(Region(0, 0, 0, 0, 0, 0, 64, 32));
    ASSERT_EQ(set->frames.size(), 1u);
    EXPECT_EQ(*set->frames[0]->frame, Rectangle(0, 0, 64, 32));
    EXPECT_EQ(set->frames[0]->center->x, 32);
    EXPECT_EQ(set->frames[0]->center->y, 16);
}

// The point passed in becomes the registered tile centre and appears in the set name. Each frame's
// own centre stays at the middle of the frame, (4,4).
TEST(TileSheetDataTest, TopLeftAnchorKeepsTheFrameCentreInTheMiddle) {
    auto data = sheetOf(16, 8);
    auto set = data->getSpriteSheetFrames(Region(0, 0, 8, 8, 0, 0, 16, 8), point(0, 0));
    ASSERT_EQ(set->frames.size(), 2u);
    EXPECT_EQ(set->name, "8_8_0_0_16_8_0_0_0_0");
    EXPECT_EQ(set->frames[1]->center->x, 4);
    EXPECT_EQ(set->frames[1]->center->y, 4);
    // The same point object is registered for every tile of the set, so the two shared pointers
    // compare equal.
    EXPECT_EQ(data->tileSheet->getTileCenter(1), Point(0, 0));
    // The registered point is the one passed in, shared by the set.
    EXPECT_EQ(data->tileSheet->tileIDs.at("8_0_8_8_0_0")->point,
              data->tileSheet->tileIDs.at("0_0_8_8_0_0")->point);
}

// onContext swaps in the new bitmap and builds a fresh tile sheet from the old one, then destroys
// the old sheet. 32 by 16 in 8-pixel tiles gives IDs 0 to 7, and every frame's ID must still name
// its rectangle.
TEST(TileSheetDataTest, OnContextKeepsEveryTileId) {
    auto data = sheetOf(32, 16);
    auto set = data->getSpriteSheetFrames(Region(0, 0, 8, 8, 0, 0, 32, 16));
    auto oldSheet = data->tileSheet;
    auto reloaded = std::make_shared<kit::BitmapData>(32, 16, true, 0xFF00FF00);
    data->onContext(reloaded);
    EXPECT_EQ(data->bitmap, reloaded);
    ASSERT_NE(data->tileSheet, oldSheet);
    EXPECT_TRUE(oldSheet->get_destroyed());
    EXPECT_EQ(data->tileSheet->get_kitBitmap(), reloaded);
    for (const auto& f : set->frames) EXPECT_EQ(data->tileSheet->getTileRect(f->tileID), *f->frame) << f->name;
    // (8,8) is column 1, row 1, so it is already ID 5. An unseen geometry gets ID 8, the next free
    // one.
    EXPECT_EQ(data->addTileRect(rect(8, 8, 8, 8), point(4, 4)), 5);
    EXPECT_EQ(data->addTileRect(rect(1, 1, 2, 2), point(1, 1)), 8);
}

// destroy empties every set already handed out and clears each frame's rectangle and bitmap. After
// that, every query answers with null, false or -1, onContext no longer takes a bitmap, and a
// second destroy is allowed.
TEST(TileSheetDataTest, DestroyedRegistryAnswersWithNothing) {
    auto data = sheetOf(32, 16);
    auto set = data->getSpriteSheetFrames(Region(0, 0, 8, 8, 0, 0, 32, 16));
    auto frame = set->frames[0];
    data->destroy();
    EXPECT_TRUE(set->frames.empty()) << "handed-out sets are emptied";
    EXPECT_EQ(frame->frame, nullptr);
    EXPECT_EQ(frame->getBitmap(), nullptr);
    EXPECT_EQ(data->getFrame("0_0_8_8_4_4"), nullptr);
    EXPECT_FALSE(data->containsFrame("0_0_8_8_4_4"));
    EXPECT_EQ(data->getSpriteSheetFrames(Region(0, 0, 8, 8, 0, 0, 32, 16)), nullptr);
    EXPECT_EQ(data->addSpriteSheetFrame(rect(0, 0, 1, 1), point(0, 0)), nullptr);
    EXPECT_EQ(data->addTileRect(rect(0, 0, 1, 1)), -1);
    EXPECT_EQ(data->getTexturePackerFrames(nullptr), nullptr);
    data->onContext(std::make_shared<kit::BitmapData>(1, 1));
    EXPECT_EQ(data->bitmap, nullptr);
    data->destroy();
}

}  // namespace
