// Shapes drawn into a sprite's pixels, fills, alpha masks, placement, flicker and fades.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "kit/BitmapData.h"
#include "kit/Matrix.h"
#include "kit/Rectangle.h"
#include "nyx/NyxG.h"
#include "nyx/NyxObject.h"
#include "nyx/NyxSprite.h"
#include "nyx/plugin/TweenManager.h"
#include "nyx/system/layer/TileSheetData.h"
#include "nyx/system/layer/frames/NyxFrame.h"
#include "nyx/tweens/NyxTween.h"
#include "nyx/tweens/misc/ColorTween.h"
#include "nyx/util/NyxPoint.h"
#include "nyx/util/NyxSpriteUtil.h"
#include "nyx/util/loaders/CachedGraphics.h"

using nyx::NyxG;
using nyx::NyxObject;
using nyx::NyxSprite;
using nyx::util::DrawSettings;
using nyx::util::FillSettings;
using nyx::util::NyxPoint;
using nyx::util::NyxSpriteUtil;
using nyx::util::StrokeSettings;

namespace nyxtest {
namespace {

// Screen size 720 x 405 feeds the screenWrap and screenCenter expectations below; staticInit runs
// in both SetUp and TearDown so globals a test changes, such as NyxG::elapsed, start fresh for the
// next test.
class NyxSpriteUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        NyxG::staticInit();
        NyxG::width = 720;
        NyxG::height = 405;
    }
    void TearDown() override { NyxG::staticInit(); }

    // A sprite with its own transparent picture of the size.
    static std::shared_ptr<NyxSprite> blank(int w = 10, int h = 10, uint32_t argb = 0) {
        // Every helper below reads pixels from get_pixels(), so this sprite needs a picture of its
        // own before drawing.
        auto s = std::make_shared<NyxSprite>();
        s->makeGraphic(w, h, kit::fromBits(argb), true);
        return s;
    }
    // Reads the full 32-bit ARGB value, so 0 means a fully transparent black pixel that was never
    // drawn on.
    static uint32_t at(const std::shared_ptr<NyxSprite>& s, int x, int y) { return s->get_pixels()->getPixel32(x, y); }
    // Keeps only the top byte; for example, 0x80FF0000 gives 128.
    static int alphaAt(const std::shared_ptr<NyxSprite>& s, int x, int y) { return static_cast<int>(at(s, x, y) >> 24); }
    // Turns hex ARGB literals into the int32_t colour values that the drawing calls take,
    // including values above 0x7FFFFFFF.
    static int32_t argb(uint32_t v) { return kit::fromBits(v); }
};

TEST_F(NyxSpriteUtilTest, RectangleOpacityComesFromTheAlphaByte) {
    struct Case {
        uint32_t color;
        int alphaInside;
    };
    // The colour's alpha byte alone sets the coverage inside the rectangle: 0x00 gives 0, 0xFF
    // gives 255 and 0x80 gives 128, with a tolerance of 1 for rounding.
    for (const Case& c : {Case{0x00FF0000u, 0}, Case{0xFFFF0000u, 255}, Case{0x80FF0000u, 128}}) {
        auto s = blank();
        EXPECT_EQ(NyxSpriteUtil::drawRect(s, 2, 2, 4, 4, argb(c.color)), s);
        EXPECT_NEAR(alphaAt(s, 3, 3), c.alphaInside, 1) << std::hex << c.color;
        if (c.alphaInside == 255) {
            EXPECT_EQ(at(s, 3, 3), 0xFFFF0000u);
        }
        // (8, 8) lies past the 2..6 rectangle and (1, 3) is just left of it, so both stay
        // untouched.
        EXPECT_EQ(at(s, 8, 8), 0u);
        EXPECT_EQ(at(s, 1, 3), 0u);
    }
}

// 0xFF0000 has an alpha byte of 0, so a 2-pixel outline in that colour leaves the left edge at (5,
// 10) transparent.
TEST_F(NyxSpriteUtilTest, OutlineColourWithoutAlphaByteIsInvisible) {
    auto noAlpha = std::make_shared<StrokeSettings>();
    noAlpha->thickness = 2;
    noAlpha->color = 0xFF0000;
    auto s = blank(20, 20);
    NyxSpriteUtil::drawRect(s, 5, 5, 10, 10, 0, noAlpha);
    EXPECT_EQ(alphaAt(s, 5, 10), 0);

    auto noColor = std::make_shared<StrokeSettings>();
    noColor->thickness = 2;
    auto t = blank(20, 20);
    NyxSpriteUtil::drawRect(t, 5, 5, 10, 10, 0, noColor);
    // An outline whose colour is left unset draws opaque black.
    EXPECT_EQ(at(t, 5, 10), 0xFF000000u);
    EXPECT_EQ(at(t, 10, 10), 0u);  // the fill has alpha 0
}

// setLineStyle writes the defaults pixelHinting false and miterLimit 3 only where they are
// missing, keeps values already given, and leaves thickness unset.
TEST_F(NyxSpriteUtilTest, LineStyleDefaultsAreWrittenIntoTheRecords) {
    auto line = std::make_shared<StrokeSettings>();
    NyxSpriteUtil::setLineStyle(line);
    EXPECT_EQ(line->pixelHinting, false);
    EXPECT_EQ(line->miterLimit, 3);
    EXPECT_FALSE(line->thickness.has_value());
    auto given = std::make_shared<StrokeSettings>();
    given->pixelHinting = true;
    given->miterLimit = 7;
    NyxSpriteUtil::setLineStyle(given);
    EXPECT_EQ(given->pixelHinting, true);
    EXPECT_EQ(given->miterLimit, 7);

    // updateSpriteGraphic fills the default smoothing of false into the draw settings it is given.
    auto draw = std::make_shared<DrawSettings>();
    NyxSpriteUtil::updateSpriteGraphic(blank(), draw);
    EXPECT_EQ(draw->smoothing, false);
}

// Builds the cached frame bitmap and clears dirty first, so the test can show that a line with no
// style changes no pixels but still drops frame->_bitmapData and marks the sprite dirty.
TEST_F(NyxSpriteUtilTest, LineWithoutStyleDrawsNothingButMarksThePicture) {
    auto s = blank();
    auto frame = s->frame;
    ASSERT_NE(frame, nullptr);
    frame->getBitmap();
    ASSERT_NE(frame->_bitmapData, nullptr);
    s->calcFrame(true);
    ASSERT_FALSE(s->dirty);
    NyxSpriteUtil::drawLine(s, 0, 0, 9, 9);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(at(s, i, i), 0u);
    EXPECT_TRUE(s->dirty);
    EXPECT_EQ(frame->_bitmapData, nullptr);
}

TEST_F(NyxSpriteUtilTest, LineWithStyleDrawsFromStartToEnd) {
    auto line = std::make_shared<StrokeSettings>();
    line->thickness = 1;
    line->color = argb(0xFF00FF00u);
    auto s = blank();
    // A y of 5.5 puts the middle of a 1-pixel line on row 5, so row 5 is fully coloured and row 2
    // is not.
    NyxSpriteUtil::drawLine(s, 0, 5.5, 10, 5.5, line);
    EXPECT_EQ(at(s, 2, 5), 0xFF00FF00u);
    EXPECT_EQ(at(s, 8, 5), 0xFF00FF00u);
    EXPECT_EQ(at(s, 5, 2), 0u);
}

// With no arguments the circle is centred on one 32 x 20 frame, not on the whole 64 x 20 sheet,
// and the sprite's world position of (100, 50) does not shift it.
TEST_F(NyxSpriteUtilTest, CircleDefaultsCentreOnOneFrame) {
    // A 64 x 20 picture cut into two 32 x 20 frames, standing somewhere in the world.
    auto s = std::make_shared<NyxSprite>(100, 50);
    auto sheet = std::make_shared<kit::BitmapData>(64, 20, true, 0);
    s->loadGraphic(sheet, true, false, 32, 20);
    ASSERT_EQ(s->frameWidth, 32);
    ASSERT_EQ(s->frameHeight, 20);
    NyxSpriteUtil::drawCircle(s);
    // Centre (16, 10), radius 10: x 6 ... 26, y 0 ... 20 (edge pixels are partly covered).
    for (auto [x, y] : {std::pair{16, 10}, {8, 10}, {24, 10}, {16, 2}, {16, 18}})
        EXPECT_EQ(at(s, x, y), 0xFFFFFFFFu) << x << "," << y;
    // (48, 10) lies in the second frame, so nothing is drawn there; the other points lie just
    // outside the circle or in the frame corners.
    for (auto [x, y] : {std::pair{4, 10}, {28, 10}, {1, 1}, {30, 18}, {48, 10}})
        EXPECT_EQ(alphaAt(s, x, y), 0) << x << "," << y;
}

// Centre (-1, -1) takes the default centre (10, 10) of the 20 x 20 picture; radii 0 and 0.5 take
// the default radius and reach (15, 10), while radii 1 and 3 do not reach it.
TEST_F(NyxSpriteUtilTest, RadiusBelowOneTakesTheDefault) {
    struct Case {
        double radius;
        bool reaches;
    };
    for (const Case& c : {Case{0.5, true}, Case{1, false}, Case{0, true}, Case{3, false}}) {
        auto s = blank(20, 20);
        NyxSpriteUtil::drawCircle(s, -1, -1, c.radius, argb(0xFFFFFFFFu));
        // (9, 9) lies beside the centre, so it is at least partly covered at every radius.
        EXPECT_GT(alphaAt(s, 9, 9), 0) << c.radius;
        EXPECT_EQ(at(s, 15, 10) == 0xFFFFFFFFu, c.reaches) << c.radius;
        EXPECT_EQ(alphaAt(s, 15, 10) == 0, !c.reaches) << c.radius;
    }
}

// Each case lists points that must be fully blue and points that must stay untouched: the ellipse
// spans x 2..18 and y 6..14, and the rounded corners leave (2, 2) empty.
TEST_F(NyxSpriteUtilTest, ShapesCoverTheirArea) {
    struct Case {
        const char* name;
        std::function<void(const std::shared_ptr<NyxSprite>&)> draw;
        std::vector<std::pair<int, int>> inside, outside;
    };
    const int32_t blue = argb(0xFF0000FFu);
    const std::vector<Case> cases = {
        {"ellipse", [&](const auto& s) { NyxSpriteUtil::drawEllipse(s, 2, 6, 16, 8, blue); },
         {{10, 10}, {3, 10}, {16, 10}}, {{10, 4}, {10, 15}, {2, 6}}},
        {"roundRect", [&](const auto& s) { NyxSpriteUtil::drawRoundRect(s, 2, 2, 16, 16, 8, 8, blue); },
         {{10, 10}, {2, 10}, {10, 2}}, {{2, 2}, {17, 17}, {19, 10}}},
        // Apex (10, 2), base from (2, 18) to (18, 18).
        {"triangle", [&](const auto& s) { NyxSpriteUtil::drawTriangle(s, 2, 2, 16, blue); },
         {{10, 4}, {10, 16}, {4, 17}, {15, 17}}, {{4, 4}, {15, 4}, {10, 19}, {1, 17}}},
    };
    for (const Case& c : cases) {
        auto s = blank(20, 20);
        c.draw(s);
        for (auto [x, y] : c.inside) EXPECT_EQ(at(s, x, y), 0xFF0000FFu) << c.name << " " << x << "," << y;
        for (auto [x, y] : c.outside) EXPECT_EQ(alphaAt(s, x, y), 0) << c.name << " " << x << "," << y;
    }
}

// drawPolygon takes its first point out of the caller's vector: the size drops from 4 to 3 and the
// old second point becomes the first, yet the 2..12 by 2..8 rectangle is still filled.
TEST_F(NyxSpriteUtilTest, PolygonTakesTheFirstPointFromTheList) {
    std::vector<std::shared_ptr<NyxPoint>> points = {std::make_shared<NyxPoint>(2, 2), std::make_shared<NyxPoint>(12, 2),
                                                     std::make_shared<NyxPoint>(12, 8), std::make_shared<NyxPoint>(2, 8)};
    auto second = points[1];
    auto s = blank(16, 12);
    NyxSpriteUtil::drawPolygon(s, points, argb(0xFFFF0000u));
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0], second);
    EXPECT_EQ(at(s, 7, 5), 0xFFFF0000u);
    EXPECT_EQ(at(s, 3, 3), 0xFFFF0000u);
    EXPECT_EQ(alphaAt(s, 14, 5), 0);
    EXPECT_EQ(alphaAt(s, 7, 10), 0);
}

// An empty point list returns the sprite without marking it dirty or touching any pixel.
TEST_F(NyxSpriteUtilTest, PolygonWithoutPointsDrawsNothing) {
    std::vector<std::shared_ptr<NyxPoint>> none;
    auto s = blank();
    s->calcFrame(true);
    EXPECT_EQ(NyxSpriteUtil::drawPolygon(s, none, argb(0xFFFF0000u)), s);
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(s->dirty);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) ASSERT_EQ(at(s, x, y), 0u);
}

// Only hasFill set to true makes the fill colour (green) replace the given red; false and an unset
// value both keep red.
TEST_F(NyxSpriteUtilTest, FillSettingsReplaceTheColourOnlyWhenTheyHaveAFill) {
    struct Case {
        std::optional<bool> hasFill;
        uint32_t expected;
    };
    for (const Case& c : {Case{true, 0xFF00FF00u}, Case{false, 0xFFFF0000u}, Case{std::nullopt, 0xFFFF0000u}}) {
        auto fill = std::make_shared<FillSettings>();
        fill->hasFill = c.hasFill;
        fill->color = argb(0xFF00FF00u);
        auto s = blank();
        NyxSpriteUtil::drawRect(s, 0, 0, 10, 10, argb(0xFFFF0000u), nullptr, fill);
        EXPECT_EQ(at(s, 5, 5), c.expected);
    }
}

// The matrix moves the 0..4 rectangle right by 5, to x 5..9, and the clip keeps only rows 0..4, so
// (1, 1) and (6, 7) stay empty.
TEST_F(NyxSpriteUtilTest, DrawSettingsMoveAndClipTheShape) {
    auto draw = std::make_shared<DrawSettings>();
    draw->matrix = kit::Matrix(1, 0, 0, 1, 5, 0);
    draw->clipRect = kit::Rectangle(0, 0, 10, 5);
    auto s = blank(20, 10);
    NyxSpriteUtil::drawRect(s, 0, 0, 4, 10, argb(0xFFFF0000u), nullptr, nullptr, draw);
    EXPECT_EQ(alphaAt(s, 1, 1), 0);
    EXPECT_EQ(at(s, 6, 1), 0xFFFF0000u);
    EXPECT_EQ(alphaAt(s, 6, 7), 0);  // clipped
}

// `other` loads the same cached graphics, so both rectangles show in its pixels: drawing writes
// into the shared bitmap, and the second rectangle does not wipe the first.
TEST_F(NyxSpriteUtilTest, ShapesAddUpOnTheSharedPicture) {
    auto s = blank(10, 10);
    auto other = std::make_shared<NyxSprite>();
    other->loadGraphic(s->cachedGraphics);
    NyxSpriteUtil::drawRect(s, 0, 0, 3, 3, argb(0xFFFF0000u));
    NyxSpriteUtil::drawRect(s, 6, 6, 3, 3, argb(0xFF0000FFu));
    EXPECT_EQ(other->get_pixels()->getPixel32(1, 1), 0xFFFF0000u);
    EXPECT_EQ(other->get_pixels()->getPixel32(7, 7), 0xFF0000FFu);
}

// fill sets every pixel to exactly the given ARGB value, alpha 0x80 included, and marks the sprite
// dirty.
TEST_F(NyxSpriteUtilTest, FillPaintsTheWholePicture) {
    auto s = blank(6, 4);
    s->calcFrame(true);
    EXPECT_EQ(NyxSpriteUtil::fill(s, argb(0x8011AA22u)), s);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(at(s, x, y), 0x8011AA22u);
    EXPECT_TRUE(s->dirty);
}

// When framePixels is the same bitmap as the pixels, fill still paints but leaves dirty false.
TEST_F(NyxSpriteUtilTest, FillOfPixelsThatAreTheFramePixelsLeavesDirtyAlone) {
    auto s = blank(6, 4);
    s->calcFrame(true);
    s->framePixels = s->get_pixels();
    s->dirty = false;
    NyxSpriteUtil::fill(s, argb(0xFF000000u));
    EXPECT_FALSE(s->dirty);
    EXPECT_EQ(at(s, 5, 3), 0xFF000000u);
}

// Each output pixel keeps the source colour and takes the mask's alpha: 0x40 at (0, 0), 0 where
// the mask is empty, and 0xFF at (1, 1).
TEST_F(NyxSpriteUtilTest, AlphaMaskTakesTheMasksAlpha) {
    auto source = std::make_shared<kit::BitmapData>(2, 2, true, 0xFFFF0000u);
    auto mask = std::make_shared<kit::BitmapData>(2, 2, true, 0);
    mask->setPixel32(0, 0, 0x40FFFFFFu);
    mask->setPixel32(1, 1, 0xFF000000u);
    auto output = std::make_shared<NyxSprite>();
    EXPECT_EQ(NyxSpriteUtil::alphaMask(output, source, mask), output);
    auto pixels = output->get_pixels();
    ASSERT_NE(pixels, nullptr);
    // The output gets a new bitmap, and the source keeps its own pixels unchanged.
    EXPECT_NE(pixels, source);
    EXPECT_EQ(pixels->getPixel32(0, 0), 0x40FF0000u);
    EXPECT_EQ(pixels->getPixel32(1, 0) >> 24, 0u);
    EXPECT_EQ(pixels->getPixel32(1, 1), 0xFFFF0000u);
    EXPECT_EQ(source->getPixel32(0, 0), 0xFFFF0000u);  // the source is copied
}

TEST_F(NyxSpriteUtilTest, AlphaMaskOfUnusableSourceLeavesOutputAlone) {
    auto output = blank(3, 3, 0xFF123456u);
    auto before = output->get_pixels();
    auto bitmap = std::make_shared<kit::BitmapData>(2, 2, true, 0xFFFF0000u);
    auto entry = std::make_shared<nyx::util::loaders::CachedGraphics>("entry", bitmap);
    // A CachedGraphics source, a null mask and a null source each make alphaMask return null, and
    // the output's picture stays the same.
    EXPECT_EQ(NyxSpriteUtil::alphaMask(output, entry, bitmap), nullptr);
    EXPECT_EQ(NyxSpriteUtil::alphaMask(output, bitmap, nullptr), nullptr);
    EXPECT_EQ(NyxSpriteUtil::alphaMask(output, nullptr, bitmap), nullptr);
    EXPECT_EQ(output->get_pixels(), before);
}

// The sprite's picture is 4 x 4 but its hit box is 2 x 2: only the 2 x 2 area takes the mask alpha
// 0x40, so (2, 2) stays opaque and the sprite's own pixels are left alone.
TEST_F(NyxSpriteUtilTest, AlphaMaskOfSpritesCoversTheHitBox) {
    auto sprite = blank(4, 4, 0xFFFF0000u);
    sprite->set_width(2);
    sprite->set_height(2);
    auto mask = blank(4, 4, 0x40000000u);
    auto output = std::make_shared<NyxSprite>();
    EXPECT_EQ(NyxSpriteUtil::alphaMaskNyxSprite(sprite, mask, output), output);
    auto pixels = output->get_pixels();
    ASSERT_NE(pixels, nullptr);
    EXPECT_NE(pixels, sprite->get_pixels());
    EXPECT_EQ(pixels->getPixel32(1, 1), 0x40FF0000u);
    EXPECT_EQ(pixels->getPixel32(2, 2), 0xFFFF0000u);
    EXPECT_EQ(at(sprite, 1, 1), 0xFFFF0000u);
}

// Wrapping uses the 16 x 8 frame, not the 2 x 2 hit box: x -16 is fully off the left and jumps to
// 720, while -15.9 still shows and stays put; y -8 jumps to 405; a position at 720 or 405 goes to
// 0; a disabled edge leaves the position unchanged.
TEST_F(NyxSpriteUtilTest, ScreenWrapUsesTheFrameSize) {
    struct Case {
        double x, y;
        bool left, right, top, bottom;
        double ex, ey;
    };
    const double W = 720, H = 405;
    for (const Case& c : {Case{-16, 10, true, true, true, true, W, 10}, Case{-15.9, 10, true, true, true, true, -15.9, 10},
                          Case{W, 10, true, true, true, true, 0, 10}, Case{W - 0.1, 10, true, true, true, true, W - 0.1, 10},
                          Case{-16, 10, false, true, true, true, -16, 10}, Case{W, 10, true, false, true, true, W, 10},
                          Case{10, -8, true, true, true, true, 10, H}, Case{10, -7.5, true, true, true, true, 10, -7.5},
                          Case{10, H, true, true, true, true, 10, 0}, Case{10, H, true, true, true, false, 10, H},
                          Case{-20, H + 3, true, true, true, true, W, 0}}) {
        auto s = blank(16, 8);
        s->set_width(2);  // the hit box does not count
        s->set_height(2);
        s->x = c.x;
        s->y = c.y;
        EXPECT_EQ(NyxSpriteUtil::screenWrap(s, c.left, c.right, c.top, c.bottom), s);
        EXPECT_EQ(s->x, c.ex) << c.x << "," << c.y;
        EXPECT_EQ(s->y, c.ey) << c.x << "," << c.y;
    }
}

// Centring uses the 20 x 10 hit box: x = (720 - 20) / 2 = 350 and y = (405 - 10) / 2 = 197.5; with
// only the y flag set, x stays at 1.
TEST_F(NyxSpriteUtilTest, ScreenCenterUsesTheHitBox) {
    auto o = std::make_shared<NyxObject>(1, 2, 20, 10);
    EXPECT_EQ(NyxSpriteUtil::screenCenter(o), o);
    EXPECT_EQ(o->x, 350);
    EXPECT_EQ(o->y, 197.5);
    auto only = std::make_shared<NyxObject>(1, 2, 20, 10);
    NyxSpriteUtil::screenCenter(only, false, true);
    EXPECT_EQ(only->x, 1);
    EXPECT_EQ(only->y, 197.5);
}

// With no steps given, every object lands on (10, 20); with steps of 15 and -4 the third object
// lands on (40, 12).
TEST_F(NyxSpriteUtilTest, SpacePlacesObjectsAtEqualSteps) {
    std::vector<std::shared_ptr<NyxObject>> objects;
    for (int i = 0; i < 3; ++i) objects.push_back(std::make_shared<NyxObject>(99, 99));
    NyxSpriteUtil::space(objects, 10, 20);
    for (const auto& o : objects) {
        EXPECT_EQ(o->x, 10);
        EXPECT_EQ(o->y, 20);
    }
    NyxSpriteUtil::space(objects, 10, 20, 15, -4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(objects[static_cast<std::size_t>(i)]->x, 10 + 15 * i);
        EXPECT_EQ(objects[static_cast<std::size_t>(i)]->y, 20 - 4 * i);
    }
}

// The defaults must reach the running flicker (duration 1, interval 0.04, end visible), which is
// found in NyxFlicker::_boundObjects by object; stopping it removes the entry and leaves the
// object visible.
TEST_F(NyxSpriteUtilTest, FlickerForwardsWithItsDefaults) {
    auto o = std::make_shared<NyxObject>();
    EXPECT_FALSE(NyxSpriteUtil::isFlickering(o));
    EXPECT_EQ(NyxSpriteUtil::flicker(o), o);
    ASSERT_TRUE(NyxSpriteUtil::isFlickering(o));
    const auto& running = nyx::effects::NyxFlicker::_boundObjects.at(o);
    EXPECT_EQ(running->duration, 1);
    EXPECT_EQ(running->interval, 0.04);
    EXPECT_TRUE(running->endVisibility);
    EXPECT_EQ(NyxSpriteUtil::stopFlickering(o), o);
    EXPECT_FALSE(NyxSpriteUtil::isFlickering(o));
    EXPECT_TRUE(o->visible);
}

// The colour tween a fade started: the last one of the tween manager.
std::shared_ptr<nyx::tweens::misc::ColorTween> lastColorTween() {
    const auto& list = nyx::tweens::NyxTween::manager->list;
    // Returns null if no tween is queued or if the last tween is not a ColorTween.
    if (list.empty()) return nullptr;
    return std::dynamic_pointer_cast<nyx::tweens::misc::ColorTween>(list.back());
}

// From alpha 0.8 the tween runs over a range of -0.8; fading to black also gives each colour
// channel a range of minus its share, for example red 0x33 gives -51 / 255 = -0.2, and without
// black the colour ranges are 0.
TEST_F(NyxSpriteUtilTest, FadeOutTweensAlphaToZeroAndOptionallyToBlack) {
    for (bool black : {true, false}) {
        auto s = blank();
        s->set_color(0x336699);
        s->set_alpha(0.8);
        EXPECT_EQ(NyxSpriteUtil::fadeOut(s, 2, black), s);
        auto tween = lastColorTween();
        ASSERT_NE(tween, nullptr);
        EXPECT_EQ(tween->sprite, s);
        EXPECT_EQ(tween->duration, 2);
        EXPECT_DOUBLE_EQ(tween->_startA, 0.8);
        EXPECT_DOUBLE_EQ(tween->_rangeA, -0.8);
        EXPECT_DOUBLE_EQ(tween->_rangeR, black ? -0x33 / 255.0 : 0);
        EXPECT_DOUBLE_EQ(tween->_rangeB, black ? -0x99 / 255.0 : 0);
    }
}

// With the forcing flag set, alpha drops to 0 at once and the tween runs from 0 over a range of 1;
// ten updates of 0.016 s each add up to 0.16 s, past the 0.1 s duration, so the callback runs
// exactly once and alpha ends at 1.
TEST_F(NyxSpriteUtilTest, FadeInCanStartFromTransparentAndCallsBack) {
    auto s = blank();
    s->set_alpha(0.5);
    int calls = 0;
    NyxSpriteUtil::fadeIn(s, 0.1, true, [&] { ++calls; });
    EXPECT_EQ(s->alpha, 0);
    auto tween = lastColorTween();
    ASSERT_NE(tween, nullptr);
    EXPECT_DOUBLE_EQ(tween->_startA, 0);
    EXPECT_DOUBLE_EQ(tween->_rangeA, 1);
    EXPECT_DOUBLE_EQ(tween->_rangeR, 0);
    NyxG::elapsed = 0.016;
    for (int i = 0; i < 10; ++i) nyx::tweens::NyxTween::manager->update();
    EXPECT_EQ(calls, 1);
    EXPECT_DOUBLE_EQ(s->alpha, 1);

    auto kept = blank();
    kept->set_alpha(0.5);
    // Without the flag, the sprite keeps its current alpha of 0.5 and the tween starts from there.
    NyxSpriteUtil::fadeIn(kept, 1);
    EXPECT_EQ(kept->alpha, 0.5);
    EXPECT_DOUBLE_EQ(lastColorTween()->_startA, 0.5);
}

}  // namespace
}  // namespace nyxtest
