/*
 * Unit tests for animation frames cut from tile sheets: named frame sets, frame defaults, cached
 * bitmaps and their mirrors, and frames added from texture atlas entries that are trimmed or
 * turned. Sheet pictures come from markedBitmap, whose pixel at (x, y) equals marker(x, y), so
 * each check tells which source pixel ended up at a given spot.
 */
#include <gtest/gtest.h>

#include "nyx/loaders/GraphicsFixture.h"
#include "nyx/system/layer/TileSheetData.h"
#include "nyx/system/layer/frames/NyxFrame.h"
#include "nyx/system/layer/frames/NyxSpriteFrames.h"
#include "nyx/util/loaders/TextureAtlasFrame.h"

namespace {

using kit::Rectangle;
using nyx::system::layer::Region;
using nyx::system::layer::TileSheetData;
using nyx::system::layer::frames::NyxFrame;
using nyx::system::layer::frames::NyxSpriteFrames;
using nyx::util::NyxPoint;
using nyx::util::loaders::TextureAtlasFrame;
using nyxtest::markedBitmap;
using nyxtest::marker;

// The entry counts as trimmed whenever its offset is not (0, 0); the source size is the frame's
// full upright size.
std::shared_ptr<TextureAtlasFrame> atlasEntry(const std::string& name, Rectangle frame, double ox, double oy,
                                              double sw, double sh, bool rotated) {
    auto e = std::make_shared<TextureAtlasFrame>();
    e->name = name;
    e->frame = std::make_shared<Rectangle>(frame);
    e->offset = std::make_shared<NyxPoint>(ox, oy);
    e->sourceSize = std::make_shared<NyxPoint>(sw, sh);
    e->rotated = rotated;
    e->trimmed = ox != 0 || oy != 0;
    return e;
}

TEST(NyxSpriteFramesTest, SameNameKeepsBothInOrderAndTheLaterInTheIndex) {
    auto data = std::make_shared<TileSheetData>(markedBitmap(4, 4));
    auto a = std::make_shared<NyxFrame>(data);
    auto b = std::make_shared<NyxFrame>(data);
    a->name = b->name = "same";
    NyxSpriteFrames set("set");
    set.addFrame(a);
    set.addFrame(b);
    ASSERT_EQ(set.frames.size(), 2u);
    EXPECT_EQ(set.frames[0], a);
    // Both frames with the same name stay in the list in order of addition, while the name lookup
    // holds the one added last.
    EXPECT_EQ(set.framesHash.at("same"), b);
    EXPECT_EQ(set.getByIndex(1), b);
    EXPECT_EQ(set.getByIndex(2), nullptr);
    EXPECT_EQ(set.getByIndex(-1), nullptr);
    EXPECT_EQ(set.getByName("other"), nullptr);
    set.destroy();
    EXPECT_EQ(set.getByIndex(0), nullptr);
    EXPECT_EQ(set.getByName("same"), nullptr);
    // After destroy() the set stays empty: lookups give null and addFrame adds nothing, and the
    // frames themselves keep their names.
    set.addFrame(a);
    EXPECT_TRUE(set.frames.empty());
    EXPECT_EQ(a->name, "same") << "the frames belong to the tile sheet";
}

TEST(NyxFrameTest, NewFrameDefaults) {
    NyxFrame f(nullptr);
    EXPECT_EQ(f.tileID, -1);
    EXPECT_FALSE(f.rotated);
    EXPECT_FALSE(f.trimmed);
    EXPECT_EQ(f.additionalAngle, 0);
    ASSERT_NE(f.center, nullptr);
    EXPECT_EQ(f.sourceSize->x, 0);
    EXPECT_EQ(f.frame, nullptr);
    // With no tile sheet data there is no picture to cut, so getBitmap() gives null.
    EXPECT_EQ(f.getBitmap(), nullptr) << "no picture to cut";
}

TEST(NyxFrameTest, SheetFrameBitmapAndMirrors) {
    auto data = std::make_shared<TileSheetData>(markedBitmap(32, 16));
    // The region cuts the 32 by 16 picture into two 16 by 16 frames, so frames[1] is the right
    // half: its pixel (x, y) is source pixel (16 + x, y).
    auto frame = data->getSpriteSheetFrames(Region(0, 0, 16, 16, 0, 0, 32, 16))->frames[1];
    auto plain = frame->getBitmap();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(frame->getBitmap(), plain) << "built once";
    ASSERT_EQ(plain->get_width(), 16);
    auto h = frame->getHReversedBitmap();
    auto v = frame->getVReversedBitmap();
    auto hv = frame->getHVReversedBitmap();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            ASSERT_EQ(plain->getPixel32(x, y), marker(16 + x, y));
            ASSERT_EQ(h->getPixel32(15 - x, y), plain->getPixel32(x, y)) << x << "," << y;
            ASSERT_EQ(v->getPixel32(x, 15 - y), plain->getPixel32(x, y)) << x << "," << y;
            ASSERT_EQ(hv->getPixel32(15 - x, 15 - y), plain->getPixel32(x, y)) << x << "," << y;
        }
    // Disposing drops the cached plain and mirrored pictures; the next request cuts a new one from
    // the sheet.
    frame->destroyBitmapDatas();
    EXPECT_TRUE(plain->isDisposed());
    EXPECT_TRUE(h->isDisposed());
    EXPECT_NE(frame->getBitmap(), plain) << "rebuilt on the next request";
    EXPECT_EQ(frame->getBitmap()->getPixel32(0, 0), marker(16, 0));
}

TEST(NyxFrameTest, TrimmedAtlasFrameSitsAtItsOffset) {
    auto data = std::make_shared<TileSheetData>(markedBitmap(64, 64));
    auto frame = data->addTexturePackerFrame(atlasEntry("t.png", Rectangle(10, 5, 20, 20), 2, 3, 24, 26, false));
    ASSERT_NE(frame, nullptr);
    // The centre is the offset plus half the stored frame: (2 + 10, 3 + 10) = (12, 13).
    EXPECT_EQ(frame->center->x, 12);
    EXPECT_EQ(frame->center->y, 13);
    auto b = frame->getBitmap();
    ASSERT_EQ(b->get_width(), 24);
    ASSERT_EQ(b->get_height(), 26);
    // The 20 by 20 cut is drawn at the offset (2, 3) inside a picture of the source size, 24 by
    // 26.
    EXPECT_EQ(b->getPixel32(2, 3), marker(10, 5));
    EXPECT_EQ(b->getPixel32(21, 22), marker(29, 24));
    // Pixels outside the cut, just left of it or past its far corner, stay fully transparent.
    EXPECT_EQ(b->getPixel32(1, 3), 0u);
    EXPECT_EQ(b->getPixel32(22, 23), 0u);
}

TEST(NyxFrameTest, RotatedAtlasFrameIsTurnedUpright) {
    auto data = std::make_shared<TileSheetData>(markedBitmap(64, 64));
    // Stored turned: 40 wide and 30 high in the picture; the picture itself is 30 x 40.
    auto frame = data->addTexturePackerFrame(atlasEntry("r.png", Rectangle(4, 6, 40, 30), 0, 0, 30, 40, true));
    ASSERT_NE(frame, nullptr);
    // A turned entry gets an extra angle of -90 degrees.
    EXPECT_EQ(frame->additionalAngle, -90);
    auto b = frame->getBitmap();
    ASSERT_EQ(b->get_width(), 30);
    ASSERT_EQ(b->get_height(), 40);
    // Turning back by a quarter turn anticlockwise: stored (sx, sy) goes to (sy, 39 - sx).
    for (int sy = 0; sy < 30; sy += 7)
        for (int sx = 0; sx < 40; sx += 9)
            EXPECT_EQ(b->getPixel32(sy, 39 - sx), marker(4 + sx, 6 + sy)) << sx << "," << sy;
}

TEST(NyxFrameTest, AtlasFrameCentresAndTiles) {
    auto data = std::make_shared<TileSheetData>(markedBitmap(64, 64));
    auto turned = data->addTexturePackerFrame(atlasEntry("a", Rectangle(0, 0, 20, 10), 0, 0, 10, 20, true));
    // Turned, the 20 by 10 stored rectangle is 10 by 20 upright, so the centre is (5, 10), while
    // the sheet's tile centre keeps the stored orientation, (10, 5).
    EXPECT_EQ(turned->center->x, 5);
    EXPECT_EQ(turned->center->y, 10);
    EXPECT_EQ(data->tileSheet->getTileCenter(turned->tileID), kit::Point(10, 5));
    auto plain = data->addTexturePackerFrame(atlasEntry("b", Rectangle(20, 0, 20, 10), 1, 2, 22, 12, false));
    // Offset (1, 2) plus half of 20 by 10 gives (11, 7); half the 22 by 12 source would give 6,
    // not 7, for y.
    EXPECT_EQ(plain->center->x, 11);
    EXPECT_EQ(plain->center->y, 7);
    EXPECT_EQ(plain->tileID, 1);
    // A name already in the sheet returns the existing frame instead of adding one, and a null
    // entry gives null.
    EXPECT_EQ(data->addTexturePackerFrame(atlasEntry("b", Rectangle(0, 0, 1, 1), 0, 0, 1, 1, false)), plain);
    EXPECT_EQ(data->addTexturePackerFrame(nullptr), nullptr);
}

}  // namespace
