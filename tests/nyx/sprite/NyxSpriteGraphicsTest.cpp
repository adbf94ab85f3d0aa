// The sprite's pictures and frames: loaders, baked rotations, atlases, frame bookkeeping and
// the pixel operations on the cached bitmap.
#include <gtest/gtest.h>

#include <cmath>

#include "SpriteFixture.h"
#include "nyx/GraphicDefault.h"
#include "nyx/animation/NyxAnimationController.h"
#include "nyx/system/layer/Region.h"
#include "nyx/system/layer/TileSheetData.h"
#include "nyx/system/layer/frames/NyxFrame.h"
#include "nyx/system/layer/frames/NyxSpriteFrames.h"
#include "nyx/util/NyxPoint.h"
#include "nyx/util/loaders/CachedGraphics.h"
#include "nyx/util/loaders/TexturePackerData.h"
#include "nyx/util/loaders/TextureRegion.h"

using nyx::NyxG;
using nyx::NyxObject;
using nyx::NyxSprite;
using nyx::util::loaders::CachedGraphics;
using nyx::util::loaders::TexturePackerData;
using nyx::util::loaders::TextureRegion;

namespace nyxtest {
namespace {

// Uses SpriteFixture as it stands, adding nothing of its own.
class NyxSpriteGraphicsTest : public SpriteFixture {};

TEST_F(NyxSpriteGraphicsTest, NewSpriteHasItsDefaults) {
    NyxSprite s(3, 4);
    EXPECT_EQ(s.x, 3);
    EXPECT_EQ(s.y, 4);
    EXPECT_TRUE(s.dirty);
    EXPECT_EQ(s.facing, NyxObject::RIGHT);
    EXPECT_EQ(s.color, 0xFFFFFF);
    EXPECT_EQ(s.alpha, 1);
    EXPECT_EQ(s._facingMult, 1);
    EXPECT_EQ(s._cosAngle, 1);
    EXPECT_EQ(s._sinAngle, 0);
    EXPECT_EQ(s.scale->x, 1);
    EXPECT_EQ(s.scale->y, 1);
    EXPECT_EQ(s.origin->x, 0);
    EXPECT_EQ(s.offset->x, 0);
    EXPECT_EQ(s.cachedGraphics, nullptr);
    EXPECT_EQ(s.frame, nullptr);
    EXPECT_EQ(s._colorTransform, nullptr);
    ASSERT_NE(s.animation, nullptr);
    // A new sprite owns an animation controller that points back at it.
    EXPECT_EQ(s.animation->_sprite, &s);
}

TEST_F(NyxSpriteGraphicsTest, LoadGraphicSizesTheFrames) {
    struct Case {
        int w, h;
        bool animated;
        int width, height;
        int frames, fw, fh;
    };
    // When animated with no size given, frames are squares as long as the picture's shorter side,
    // so 96 × 32 and 32 × 96 both give three 32 × 32 frames. An explicit width of 128 is kept even
    // though no frame fits. In every case the origin is half the frame and the region covers the
    // whole picture.
    const Case cases[] = {
        {96, 32, true, 0, 0, 3, 32, 32},    // square frames as high as the picture
        {96, 32, false, 0, 0, 1, 96, 32},   // one frame of the whole picture
        {64, 32, false, 16, 16, 8, 16, 16}, // a sheet cut by the given size
        {32, 96, true, 0, 0, 3, 32, 32},    // a tall strip: square frames, one below the other
        {96, 32, false, 128, 0, 0, 128, 32} // an explicit size wider than the picture stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " animated " << c.animated << " " << c.width);
        auto s = marked(c.w, c.h, c.animated, c.width, c.height);
        EXPECT_EQ(s->frames, c.frames);
        EXPECT_EQ(s->frameWidth, c.fw);
        EXPECT_EQ(s->frameHeight, c.fh);
        EXPECT_EQ(s->width, c.fw);
        EXPECT_EQ(s->height, c.fh);
        EXPECT_EQ(s->origin->x, c.fw * 0.5);
        EXPECT_EQ(s->origin->y, c.fh * 0.5);
        EXPECT_EQ(s->bakedRotationAngle, 0);
        EXPECT_EQ(s->region->width, c.w);
        EXPECT_EQ(s->region->height, c.h);
    }
}

TEST_F(NyxSpriteGraphicsTest, SheetOf64x32CutInto16x16IsRowMajor) {
    auto s = marked(64, 32, false, 16, 16);
    ASSERT_EQ(s->frames, 8);
    const auto& list = s->framesData->frames;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        // Frames run row by row: tile i starts at ((i mod 4) × 16, (i div 4) × 16), so tile 6 is
        // at (32, 16).
        EXPECT_EQ(list[static_cast<size_t>(i)]->tileID, i);
        EXPECT_EQ(list[static_cast<size_t>(i)]->frame->x, (i % 4) * 16);
        EXPECT_EQ(list[static_cast<size_t>(i)]->frame->y, (i / 4) * 16);
    }
    EXPECT_EQ(s->frame, list[0]);
    // The frame's own bitmap holds the pixels of its rectangle.
    auto bmp = list[6]->getBitmap();
    // Pixel (3, 5) of tile 6 is picture pixel (32 + 3, 16 + 5).
    EXPECT_EQ(bmp->getPixel32(3, 5), marker(32 + 3, 16 + 5));
}

TEST_F(NyxSpriteGraphicsTest, LoadingAgainDropsTheAnimationsAndShowsFrame0) {
    auto s = marked(64, 16, false, 16, 16);
    s->animation->add("walk", {1, 2, 3}, 10);
    s->animation->play("walk");
    // Animation frame indices refer to the frame list: the first entry of "walk", index 1, is
    // shown.
    EXPECT_EQ(s->frame, s->framesData->frames[1]);
    // Loading replaces the frames, so old animations, which refer to indices, are dropped. The
    // 32-wide picture with 16-wide frames gives 2 frames.
    s->loadGraphic(markedBitmap(32, 16, 1), false, false, 16, 16);
    EXPECT_EQ(s->animation->get("walk"), nullptr);
    EXPECT_EQ(s->animation->_curAnim, nullptr);
    EXPECT_EQ(s->frames, 2);
    EXPECT_EQ(s->frame, s->framesData->frames[0]);
}

TEST_F(NyxSpriteGraphicsTest, TextureRegionSetsTheFrameSize) {
    auto entry = NyxG::bitmap->add(markedBitmap(64, 64), false, "atlas-picture");
    // With a tile size: frames of the tile size inside the region.
    auto tiled = std::make_shared<TextureRegion>(entry, 16, 0, 8, 4, 0, 0, 32, 16);
    NyxSprite a;
    a.loadGraphic(tiled);
    EXPECT_EQ(a.frameWidth, 8);
    EXPECT_EQ(a.frameHeight, 4);
    EXPECT_EQ(a.frames, 16);
    EXPECT_EQ(a.frame->frame->x, 16);
    EXPECT_NE(a.region, tiled->region);
    // Without one: the region itself is the frame.
    auto whole = std::make_shared<TextureRegion>(entry, 16, 8, 0, 0, 0, 0, 24, 12);
    NyxSprite b;
    b.loadGraphic(whole);
    EXPECT_EQ(b.frameWidth, 24);
    EXPECT_EQ(b.frameHeight, 12);
    EXPECT_EQ(b.region->tileWidth, 24);
    EXPECT_EQ(b.region->tileHeight, 12);
    EXPECT_EQ(b.frames, 1);
    // The single frame starts at (16, 8) of the cached picture.
    EXPECT_EQ(b.getNyxFrameBitmapData()->getPixel32(0, 0), marker(16, 8));
}

TEST_F(NyxSpriteGraphicsTest, MakeGraphicSharesEqualPicturesUnlessUnique) {
    NyxSprite a, b, c;
    a.makeGraphic(10, 5, kit::fromBits(0xFF00FF00u));
    b.makeGraphic(10, 5, kit::fromBits(0xFF00FF00u));
    c.makeGraphic(10, 5, kit::fromBits(0xFF00FF00u), true);
    // The key is the size and the colour in decimal. Equal keys share one entry, counted once per
    // user; `true` asks for an entry of its own.
    EXPECT_EQ(a.cachedGraphics->key, "10x5:" + std::to_string(kit::fromBits(0xFF00FF00u)));
    EXPECT_EQ(a.cachedGraphics, b.cachedGraphics);
    EXPECT_EQ(a.cachedGraphics->useCount, 2);
    EXPECT_NE(c.cachedGraphics, a.cachedGraphics);
    EXPECT_EQ(a.frameWidth, 10);
    EXPECT_EQ(a.frameHeight, 5);
    EXPECT_EQ(a.frames, 1);
    EXPECT_EQ(a.get_pixels()->getPixel32(9, 4), 0xFF00FF00u);
}

TEST_F(NyxSpriteGraphicsTest, SetPixelsWithANewBitmapMakesAnEntryThatLeavesWithItsUser) {
    auto bitmap = markedBitmap(12, 6);
    {
        auto s = std::make_shared<NyxSprite>();
        s->makeGraphic(4, 4);
        // A baked angle set before `set_pixels` survives it.
        s->bakedRotationAngle = 5;
        EXPECT_EQ(s->set_pixels(bitmap), bitmap);
        // An uncached bitmap gets a new entry under "pixels" that is marked to be destroyed once
        // nothing uses it.
        EXPECT_EQ(s->cachedGraphics->key, "pixels");
        EXPECT_TRUE(s->cachedGraphics->destroyOnNoUse);
        EXPECT_EQ(s->get_pixels(), bitmap);
        EXPECT_EQ(s->frameWidth, 12);
        EXPECT_EQ(s->frameHeight, 6);
        EXPECT_EQ(s->frames, 1);
        EXPECT_EQ(s->bakedRotationAngle, 5);
        EXPECT_TRUE(NyxG::bitmap->checkCache("pixels"));
        // Destroying the only user removes the entry from the cache.
        s->destroy();
    }
    EXPECT_FALSE(NyxG::bitmap->checkCache("pixels"));
}

TEST_F(NyxSpriteGraphicsTest, SetPixelsWithACachedBitmapMakesNoNewEntry) {
    auto entry = NyxG::bitmap->add(markedBitmap(8, 8), false, "known");
    const auto count = NyxG::bitmap->_cache.size();
    NyxSprite s;
    // The bitmap is found in an existing entry, so no entry is added and that entry's destroy flag
    // is left unset.
    s.set_pixels(entry->bitmap);
    EXPECT_EQ(s.cachedGraphics, entry);
    EXPECT_EQ(NyxG::bitmap->_cache.size(), count);
    EXPECT_FALSE(entry->destroyOnNoUse);
}

TEST_F(NyxSpriteGraphicsTest, CalcFrameLoadsTheDefaultPictureAndForceMakesFramePixels) {
    NyxSprite s;
    // A plain calcFrame loads the 16 × 16 default picture, but leaves `framePixels` unmade and
    // `dirty` set.
    s.calcFrame();
    ASSERT_NE(s.cachedGraphics, nullptr);
    EXPECT_EQ(s.cachedGraphics->key, "nyx._NyxSprite.GraphicDefault");
    EXPECT_EQ(s.frameWidth, 16);
    EXPECT_EQ(s.frameHeight, 16);
    EXPECT_TRUE(s.dirty);
    EXPECT_EQ(s.framePixels, nullptr);
    // Forcing builds `framePixels` as a copy of the frame and clears `dirty`.
    s.calcFrame(true);
    EXPECT_FALSE(s.dirty);
    ASSERT_NE(s.framePixels, nullptr);
    EXPECT_EQ(s.framePixels->get_width(), 16);
    EXPECT_EQ(s.framePixels->get_height(), 16);
    EXPECT_EQ(s.framePixels->getPixel32(7, 9), s.get_pixels()->getPixel32(7, 9));
}

TEST_F(NyxSpriteGraphicsTest, FramePixelsCarryTheTint) {
    auto s = marked(4, 4);
    // The white picture replaces the marked one, so the tint is the only colour change.
    s->makeGraphic(4, 4, kit::fromBits(0xFFFFFFFFu));
    s->set_color(0x00FF00);
    s->set_alpha(0.5);
    // drawFrame bakes the tint and the alpha into `framePixels`.
    s->drawFrame();
    // Red and blue vanish, green stays, alpha halves (rounded by the kit).
    const uint32_t p = s->framePixels->getPixel32(1, 1);
    EXPECT_EQ(p & 0x00FFFFFFu, 0x0000FF00u);
    EXPECT_NEAR(static_cast<double>(p >> 24), 127.5, 1);
}

TEST_F(NyxSpriteGraphicsTest, SetFrameNullFallsBackToTheFirstFrame) {
    auto s = marked(32, 16, false, 16, 16);
    s->set_frame(s->framesData->frames[1]);
    s->dirty = false;
    // A null frame falls back to frame 0 and marks the sprite dirty.
    EXPECT_EQ(s->set_frame(nullptr), s->framesData->frames[0]);
    EXPECT_TRUE(s->dirty);

    NyxSprite empty;
    // With no frames loaded, a null frame stays null.
    EXPECT_EQ(empty.set_frame(nullptr), nullptr);
    EXPECT_EQ(empty.frame, nullptr);
}

TEST_F(NyxSpriteGraphicsTest, SetFrameTakesTheSourceSize) {
    auto s = marked(32, 16, false, 16, 16);
    auto other = marked(20, 10);
    // A frame borrowed from another sprite sets this sprite's frame size and `_flashRect` to that
    // frame's 20 × 10.
    s->set_frame(other->frame);
    EXPECT_EQ(s->frameWidth, 20);
    EXPECT_EQ(s->frameHeight, 10);
    EXPECT_EQ(s->_flashRect->width, 20);
    EXPECT_EQ(s->_flashRect->height, 10);
}

TEST_F(NyxSpriteGraphicsTest, FrameBitmapIsMirroredOnlyWhenFacingLeftWithAReversedPicture) {
    struct Case {
        bool reverse;
        int facing;
        uint32_t leftPixel;
    };
    const Case cases[] = {
        {false, NyxObject::RIGHT, marker(0, 0)},
        {false, NyxObject::LEFT, marker(0, 0)},
        {true, NyxObject::RIGHT, marker(0, 0)},
        {true, NyxObject::LEFT, marker(15, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "reverse " << c.reverse << " facing " << c.facing);
        auto s = marked(16, 16, false, 0, 0, c.reverse);
        // `flipped` holds the picture width, 16, when a reversed copy exists, and 0 when it does
        // not.
        EXPECT_EQ(s->flipped, c.reverse ? 16 : 0);
        s->set_facing(c.facing);
        // Only facing left with the reversed copy shows column 15 at the left.
        EXPECT_EQ(s->getNyxFrameBitmapData()->getPixel32(0, 0), c.leftPixel);
    }
}

TEST_F(NyxSpriteGraphicsTest, ReplaceColorReportsChangedPixelsInRowOrder) {
    auto bitmap = std::make_shared<kit::BitmapData>(3, 2, true, 0xFF000000u);
    bitmap->setPixel32(2, 0, 0xFF112233u);
    bitmap->setPixel32(0, 1, 0xFF112233u);
    bitmap->setPixel32(1, 1, 0xFF112233u);
    NyxSprite s;
    s.loadGraphic(bitmap);
    s.calcFrame(true);
    ASSERT_FALSE(s.dirty);

    // With no matching pixel the result is an empty list rather than none, and `dirty` stays
    // clear.
    const auto none = s.replaceColor(kit::fromBits(0xFFABCDEFu), 0, true);
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());
    EXPECT_FALSE(s.dirty);

    // Matches are listed row by row, left to right: (2, 0), then (0, 1) and (1, 1).
    const auto changed = s.replaceColor(kit::fromBits(0xFF112233u), kit::fromBits(0xFF0000FFu), true);
    ASSERT_TRUE(changed.has_value());
    ASSERT_EQ(changed->size(), 3u);
    EXPECT_EQ((*changed)[0]->x, 2);
    EXPECT_EQ((*changed)[0]->y, 0);
    EXPECT_EQ((*changed)[1]->x, 0);
    EXPECT_EQ((*changed)[1]->y, 1);
    EXPECT_EQ((*changed)[2]->x, 1);
    EXPECT_EQ((*changed)[2]->y, 1);
    EXPECT_TRUE(s.dirty);
    // The change is written into the loaded bitmap itself.
    EXPECT_EQ(bitmap->getPixel32(1, 1), 0xFF0000FFu);
    // The frame's bitmap is made again from the changed pixels.
    EXPECT_EQ(s.getNyxFrameBitmapData()->getPixel32(1, 1), 0xFF0000FFu);
    // Without the last argument, no list is returned.
    EXPECT_FALSE(s.replaceColor(0, 1).has_value());
}

TEST_F(NyxSpriteGraphicsTest, ReplaceColorScansTheRegionItIsGiven) {
    auto entry = NyxG::bitmap->add(std::make_shared<kit::BitmapData>(16, 8, true, 0xFF808080u), false, "grey");
    NyxSprite s;
    // The right half of the picture, from x 8 on.
    s.loadGraphic(std::make_shared<TextureRegion>(entry, 8, 0, 0, 0, 0, 0, 8, 8));
    const auto changed = s.replaceColor(kit::fromBits(0xFF808080u), kit::fromBits(0xFFFF0000u), true);
    ASSERT_TRUE(changed.has_value());
    // All 8 × 8 = 64 pixels of the region change; column 7, left of it, keeps its grey.
    EXPECT_EQ(changed->size(), 64u);
    EXPECT_EQ(entry->bitmap->getPixel32(7, 3), 0xFF808080u);
    EXPECT_EQ(entry->bitmap->getPixel32(8, 3), 0xFFFF0000u);
    EXPECT_EQ(entry->bitmap->getPixel32(15, 7), 0xFFFF0000u);
}

TEST_F(NyxSpriteGraphicsTest, RotatedSheetLayout) {
    struct Case {
        int rotations;
        bool autoBuffer;
        int rows, columns, sheet, cell, frames;
        double baked, hitW, offset;
    };
    // The sheet is columns × cell plus one gap pixel between columns: 4 × 20 + 3 = 83, or with
    // autoBuffer 4 × 30 + 3 = 123. The baked step is 360 / rotations, for example 22.5 or 36. The
    // hit box stays the picture's 20, centred with offset (30 − 20) / 2 = 5. Ten rotations lay out
    // 3 rows of 4, so 12 frames.
    const Case cases[] = {
        {16, false, 4, 4, 83, 20, 16, 22.5, 20, 0},
        {16, true, 4, 4, 123, 30, 16, 22.5, 20, 5},
        {10, false, 3, 4, 0, 20, 12, 36, 20, 0},
        {0, false, 1, 1, 20, 20, 1, 360, 20, 0},  // fewer than one counts as one
        {-4, false, 1, 1, 20, 20, 1, 360, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rotations << " rotations, autoBuffer " << c.autoBuffer);
        // The cache is cleared because a second load under the same key reuses the first sheet.
        NyxG::bitmap->clearCache();
        auto sprite = std::make_shared<NyxSprite>();
        NyxSprite& s = *sprite;
        EXPECT_EQ(s.loadRotatedGraphic(markedBitmap(20, 20), c.rotations, -1, false, c.autoBuffer, "ball"), sprite);
        const int sheetW = c.columns * c.cell + c.columns - 1;
        const int sheetH = c.rows * c.cell + c.rows - 1;
        if (c.sheet) {
            EXPECT_EQ(sheetW, c.sheet);
        }
        EXPECT_EQ(s.get_pixels()->get_width(), sheetW);
        EXPECT_EQ(s.get_pixels()->get_height(), sheetH);
        EXPECT_EQ(s.frameWidth, c.cell);
        EXPECT_EQ(s.frameHeight, c.cell);
        EXPECT_EQ(s.frames, c.frames);
        EXPECT_EQ(s.bakedRotationAngle, c.baked);
        EXPECT_EQ(s.width, c.hitW);
        EXPECT_EQ(s.height, c.hitW);
        EXPECT_EQ(s.offset->x, c.offset);
        EXPECT_EQ(s.offset->y, c.offset);
        const auto& list = s.framesData->frames;
        if (list.size() > 1) {
            // Adjacent cells sit one cell plus one gap pixel apart.
            EXPECT_EQ(list[1]->frame->x - list[0]->frame->x, c.cell + 1);
        }
        ASSERT_NE(s.animation->_prerotated, nullptr);
        EXPECT_EQ(s.animation->_prerotated->baked, c.baked);
        // The key is the name, the frame (−1 here), the sheet size without gaps, and the rotation
        // count raised to at least 1.
        const std::string key = "ball:-1:" + std::to_string(c.columns * c.cell) + "x" +
                                std::to_string(c.rows * c.cell) + ":" + std::to_string(std::max(c.rotations, 1));
        EXPECT_EQ(s.cachedGraphics->key, key);
    }
}

TEST_F(NyxSpriteGraphicsTest, RotatedSheetCellsHoldTheTurnedPicture) {
    // Left half red, right half blue.
    auto picture = std::make_shared<kit::BitmapData>(20, 20, true, 0xFF0000FFu);
    picture->fillRect(kit::Rectangle(0, 0, 10, 20), 0xFFFF0000u);
    NyxSprite s;
    s.loadRotatedGraphic(picture, 16, -1, false, false, "halves");
    const auto sheet = s.get_pixels();
    // Cell 0 upright.
    EXPECT_EQ(sheet->getPixel32(3, 10), 0xFFFF0000u);
    EXPECT_EQ(sheet->getPixel32(16, 10), 0xFF0000FFu);
    // Cell 4 (row 1, column 0) turned 90 degrees clockwise: the left half is on top.
    EXPECT_EQ(sheet->getPixel32(10, 21 + 3), 0xFFFF0000u);
    EXPECT_EQ(sheet->getPixel32(10, 21 + 16), 0xFF0000FFu);
    // Cell 8 (row 2, column 0) turned 180 degrees: the left half is on the right.
    EXPECT_EQ(sheet->getPixel32(3, 42 + 10), 0xFF0000FFu);
    EXPECT_EQ(sheet->getPixel32(16, 42 + 10), 0xFFFF0000u);
}

TEST_F(NyxSpriteGraphicsTest, RotatedSheetFromOneFrameOfAStrip) {
    NyxSprite s;
    // With square 32 × 32 frames, frame 2 of the 96-wide strip is x 64 to 95. It alone is baked
    // once.
    s.loadRotatedGraphic(markedBitmap(96, 32), 1, 2, false, false, "strip");
    const auto sheet = s.get_pixels();
    ASSERT_EQ(sheet->get_width(), 32);
    EXPECT_EQ(sheet->getPixel32(0, 0), marker(64, 0));
    EXPECT_EQ(sheet->getPixel32(31, 31), marker(95, 31));
    EXPECT_EQ(s.cachedGraphics->key, "strip:2:32x32:1");
}

TEST_F(NyxSpriteGraphicsTest, SecondRotatedLoadReusesTheSheet) {
    auto picture = markedBitmap(20, 20);
    NyxSprite a;
    a.loadRotatedGraphic(picture, 16, -1, false, false, "ball");
    // The pixel is written to the shared sheet so that the second sprite can be seen reading the
    // same one.
    a.get_pixels()->setPixel32(0, 0, 0xFF123456u);
    NyxSprite b;
    b.loadRotatedGraphic(picture, 16, -1, false, false, "ball");
    EXPECT_EQ(b.cachedGraphics, a.cachedGraphics);
    EXPECT_EQ(b.get_pixels()->getPixel32(0, 0), 0xFF123456u);
    EXPECT_EQ(a.cachedGraphics->useCount, 2);
}

TEST_F(NyxSpriteGraphicsTest, RotatedLoadOfABitmapWithoutKeyGivesNull) {
    NyxSprite s;
    EXPECT_EQ(s.loadRotatedGraphic(markedBitmap(20, 20), 16), nullptr);
    // The width and height were set before the key was looked for.
    EXPECT_EQ(s.width, 80);
    EXPECT_EQ(s.height, 80);
}

TEST_F(NyxSpriteGraphicsTest, RotatedLoadOfAClassKeysByItsName) {
    auto sprite = std::make_shared<NyxSprite>();
    NyxSprite& s = *sprite;
    ASSERT_EQ(s.loadRotatedGraphic(nyx::util::NyxReflect::classOf<nyx::GraphicDefault>(), 4), sprite);
    // The 16 × 16 default picture with 4 rotations lays out 2 × 2 cells, which makes the key's 32
    // × 32.
    EXPECT_EQ(s.cachedGraphics->key, "nyx._NyxSprite.GraphicDefault:-1:32x32:4");
    EXPECT_EQ(s.frames, 4);
}

// Four atlas frames: three 8 × 8 along the top row, and a 12 × 6 frame at (0, 8).
const char* ATLAS = R"({"frames": [
  {"filename": "run10.png", "frame": {"x": 0, "y": 0, "w": 8, "h": 8}, "sourceSize": {"w": 8, "h": 8}},
  {"filename": "run2.png", "frame": {"x": 8, "y": 0, "w": 8, "h": 8}, "sourceSize": {"w": 8, "h": 8}},
  {"filename": "run1.png", "frame": {"x": 16, "y": 0, "w": 8, "h": 8}, "sourceSize": {"w": 8, "h": 8}},
  {"filename": "big.png", "frame": {"x": 0, "y": 8, "w": 12, "h": 6}, "sourceSize": {"w": 12, "h": 6}}
]})";

// The atlas is attached as the entry's data on a 32 × 16 marked picture, so frames read marked
// pixels.
std::shared_ptr<CachedGraphics> atlasEntry() {
    auto data = std::make_shared<TexturePackerData>("", "");
    data->parseText(ATLAS);
    auto entry = NyxG::bitmap->add(markedBitmap(32, 16), false, "atlas");
    entry->data = data;
    return entry;
}

TEST_F(NyxSpriteGraphicsTest, LoadGraphicFromTextureShowsTheNamedFrame) {
    auto sprite = std::make_shared<NyxSprite>();
    NyxSprite& s = *sprite;
    // Every atlas frame is loaded; the named one is shown and sets the frame and hit box to 12 ×
    // 6, with the origin at half of that.
    ASSERT_EQ(s.loadGraphicFromTexture(atlasEntry(), false, false, std::string("big.png")), sprite);
    EXPECT_EQ(s.frames, 4);
    EXPECT_EQ(s.frame->name, "big.png");
    EXPECT_EQ(s.frameWidth, 12);
    EXPECT_EQ(s.frameHeight, 6);
    EXPECT_EQ(s.width, 12);
    EXPECT_EQ(s.height, 6);
    EXPECT_EQ(s.origin->x, 6);
    EXPECT_EQ(s.origin->y, 3);
    EXPECT_EQ(s.bakedRotationAngle, 0);
    EXPECT_EQ(s.getNyxFrameBitmapData()->getPixel32(0, 0), marker(0, 8));
}

TEST_F(NyxSpriteGraphicsTest, LoadGraphicFromTextureRefusesWhatIsNoAtlas) {
    NyxSprite s;
    s.makeGraphic(4, 4);
    const auto before = s.cachedGraphics;
    // Empty texture data is refused before the picture changes.
    EXPECT_EQ(s.loadGraphicFromTexture(NyxSprite::TextureData{}), nullptr);
    EXPECT_EQ(s.cachedGraphics, before);
    // An entry without a description is taken, then refused.
    auto plain = NyxG::bitmap->add(markedBitmap(4, 4), false, "plain");
    // A cached entry without atlas data becomes the picture and then is refused: the sprite keeps
    // it but the call returns null.
    EXPECT_EQ(s.loadGraphicFromTexture(plain), nullptr);
    EXPECT_EQ(s.cachedGraphics, plain);
    EXPECT_EQ(s.loadRotatedGraphicFromTexture(NyxSprite::TextureData{}, "x"), nullptr);
}

TEST_F(NyxSpriteGraphicsTest, LoadRotatedGraphicFromTextureOnlySelectsTheFrame) {
    auto sprite = std::make_shared<NyxSprite>();
    NyxSprite& s = *sprite;
    // No sheet is baked: the angle stays 0, the four atlas frames remain, and the named frame and
    // antialiasing are set.
    ASSERT_EQ(s.loadRotatedGraphicFromTexture(atlasEntry(), "run2.png", 16, true), sprite);
    EXPECT_EQ(s.frame->name, "run2.png");
    EXPECT_TRUE(s.antialiasing);
    EXPECT_EQ(s.bakedRotationAngle, 0);
    EXPECT_EQ(s.frames, 4);
}

TEST_F(NyxSpriteGraphicsTest, CloneSharesThePictureButNotTheLook) {
    auto s = marked(64, 16, false, 16, 16);
    s->animation->add("walk", {1, 2, 3}, 10);
    s->set_color(0xFF0000);
    s->set_alpha(0.5);
    s->scale->set(2, 2);
    const int uses = s->cachedGraphics->useCount;
    // The clone takes one more use of the same picture and copies the animations as new objects.
    // Colour, alpha and scale start from the defaults, and the region is its own.
    auto c = s->clone();
    EXPECT_EQ(c->cachedGraphics, s->cachedGraphics);
    EXPECT_EQ(s->cachedGraphics->useCount, uses + 1);
    EXPECT_EQ(c->frameWidth, 16);
    EXPECT_EQ(c->frameHeight, 16);
    EXPECT_EQ(c->frames, 4);
    ASSERT_NE(c->animation->get("walk"), nullptr);
    EXPECT_NE(c->animation->get("walk"), s->animation->get("walk"));
    EXPECT_EQ(c->color, 0xFFFFFF);
    EXPECT_EQ(c->alpha, 1);
    EXPECT_EQ(c->scale->x, 1);
    EXPECT_NE(c->region, s->region);
}

// The hit box is centred on the other sprite's before the frames are rebuilt, and rebuilding
// them sets the size back to one cell: the offset stays, the size is the cell's.
TEST_F(NyxSpriteGraphicsTest, LoadFromASpriteWithBakedRotations) {
    // The source bakes 16 rotations with autoBuffer into 30-pixel cells for a 20 × 20 picture.
    NyxSprite t;
    auto shared = std::make_shared<NyxSprite>();
    shared->loadRotatedGraphic(markedBitmap(20, 20), 16, -1, false, true, "ball");
    t.loadGraphicFromSprite(shared);
    EXPECT_EQ(t.bakedRotationAngle, 22.5);
    EXPECT_EQ(t.frameWidth, 30);
    EXPECT_EQ(t.width, 30);
    EXPECT_EQ(t.offset->x, 5);
    EXPECT_EQ(t.offset->y, 5);
    EXPECT_EQ(t.frames, 16);
    ASSERT_NE(t.animation->_prerotated, nullptr);
}

TEST_F(NyxSpriteGraphicsTest, DestroyReleasesThePicture) {
    auto s = marked(8, 8);
    s->calcFrame(true);
    auto entry = s->cachedGraphics;
    auto pixels = s->framePixels;
    const int uses = entry->useCount;
    s->set_blend(kit::BlendMode::ADD);
    // Destroying gives back one use of the picture, disposes `framePixels`, and clears the frame,
    // the animation and the blend with its flag.
    s->destroy();
    EXPECT_EQ(entry->useCount, uses - 1);
    EXPECT_EQ(s->cachedGraphics, nullptr);
    EXPECT_EQ(s->animation, nullptr);
    EXPECT_EQ(s->framePixels, nullptr);
    EXPECT_TRUE(pixels->isDisposed());
    EXPECT_EQ(s->frame, nullptr);
    EXPECT_FALSE(s->blend.has_value());
    EXPECT_EQ(s->_blendInt, 0);
}

TEST_F(NyxSpriteGraphicsTest, UpdateMovesThenAnimates) {
    auto s = marked(64, 16, false, 16, 16);
    s->velocity->set(100, 0);
    s->animation->add("walk", {0, 1, 2, 3}, 60);
    s->animation->play("walk", true);
    // Moving 100 × 0.02 = 2 pixels. At 60 frames per second, 0.02 s is 1.2 frames, so the forced
    // play advances from frame 0 to frame 1.
    NyxG::elapsed = 0.02;
    s->update();
    EXPECT_NEAR(s->x, 2, 1e-9);
    EXPECT_EQ(s->frame, s->framesData->frames[1]);
}

TEST_F(NyxSpriteGraphicsTest, PropertiesByNameGoThroughTheSetters) {
    auto s = marked(8, 8);
    // Setting by name goes through the setters: the colour sets the tint, and alpha 2.0 is clamped
    // to 1.
    nyx::util::NyxReflect::setProperty(s, "color", 0x00FF00);
    nyx::util::NyxReflect::setProperty(s, "alpha", 2.0);
    EXPECT_TRUE(s->isColored);
    EXPECT_EQ(s->_green, 1);
    EXPECT_EQ(s->alpha, 1);
    // The reflected class name uses dots between the namespace and the class.
    EXPECT_EQ(nyx::util::NyxReflect::getClassName(s.get()), "nyx.NyxSprite");
}

}  // namespace
}  // namespace nyxtest
