/*
 * Tests a tile sheet that cuts rectangles out of one bitmap and draws flat arrays of tile records
 * into a sprite's graphics. Each test builds a sheet from a tiny bitmap, registers tile
 * rectangles, passes a record array and a flag set to drawTiles, renders the sprite onto a fresh
 * bitmap and compares exact pixels. The flags decide how many numbers each record holds and where
 * each value sits, so every record literal below must match recordSize for the flags it is drawn
 * with. Drawing takes both the records and the current tiles at the time of the call, not at
 * render time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "kit/BitmapData.h"
#include "kit/Render.h"
#include "kit/Sprite.h"
#include "kit/Tilesheet.h"

using namespace kit;

namespace {

// Colours are 32-bit with alpha in the top byte, as the alpha tests below read it with >> 24, so
// each of these constants is fully opaque.
constexpr uint32_t RED = 0xFFFF0000, BLUE = 0xFF0000FF, BLACK = 0xFF000000, WHITE = 0xFFFFFFFF;

// A picture of the given pixels, one row.
std::shared_ptr<BitmapData> row(std::initializer_list<uint32_t> pixels) {
    // The bitmap is as wide as the list and one pixel high, filled with 0 so any pixel left unset
    // is fully clear; the loop below sets every one.
    auto b = std::make_shared<BitmapData>(static_cast<int>(pixels.size()), 1, true, 0);
    int x = 0;
    // Pixels go left to right in list order, so row({RED, BLUE}) puts RED at x 0 and BLUE at x 1.
    for (uint32_t p : pixels) b->setPixel32(x++, 0, p);
    return b;
}

// Draws the records into a new bitmap of w x h filled with background.
std::shared_ptr<BitmapData> drawn(Tilesheet& sheet, const std::vector<double>& data, int flags, int w, int h,
                                  uint32_t background = BLACK, bool smooth = false) {
    auto sprite = std::make_shared<Sprite>();
    // This only records the tiles into the sprite's graphics; nothing reaches a bitmap until
    // renderToBitmap, and the background shows wherever no tile lands.
    sheet.drawTiles(sprite->get_graphics(), data, smooth, flags);
    auto target = std::make_shared<BitmapData>(w, h, true, background);
    renderToBitmap(*sprite, *target);
    return target;
}

// Flattens row by row from the top, so a pixel's index is y * width + x; a 4 x 2 picture gives its
// top row as the first four entries.
std::vector<uint32_t> pixelsOf(const BitmapData& b) {
    std::vector<uint32_t> out;
    for (int y = 0; y < b.get_height(); ++y)
        for (int x = 0; x < b.get_width(); ++x) out.push_back(b.getPixel32(x, y));
    return out;
}

}  // namespace

TEST(Tilesheet, NumbersTilesInCallOrder) {
    Tilesheet sheet(row({RED, BLUE}));
    const Point centre(0.5, 0.5);
    // Ids are handed out from 0 in the order rectangles are added, and the centre point is
    // optional.
    EXPECT_EQ(sheet.addTileRect(Rectangle(0, 0, 1, 1)), 0);
    EXPECT_EQ(sheet.addTileRect(Rectangle(1, 0, 1, 1), &centre), 1);
    // The same rectangle again is a new tile: the sheet does not look for duplicates.
    EXPECT_EQ(sheet.addTileRect(Rectangle(0, 0, 1, 1)), 2);
    EXPECT_EQ(sheet.get_numTiles(), 3);
    EXPECT_EQ(*sheet.getTileRect(1), Rectangle(1, 0, 1, 1));
    EXPECT_EQ(*sheet.getTileCenter(1), Point(0.5, 0.5));
    EXPECT_EQ(*sheet.getTileCenter(0), Point(0, 0));  // no centre: the top-left corner
    // UVs are the rectangle as fractions of the 2 x 1 source: left 1 / 2 = 0.5, top 0, right (1 +
    // 1) / 2 = 1, bottom 1, so the last two values are far edges, not a size.
    EXPECT_EQ(*sheet.getTileUVs(1), Rectangle(0.5, 0, 1, 1));
    // An id equal to the count, a negative one or one far out of range gives an empty optional
    // instead of failing.
    EXPECT_FALSE(sheet.getTileRect(3).has_value());
    EXPECT_FALSE(sheet.getTileCenter(-1).has_value());
    EXPECT_FALSE(sheet.getTileUVs(7).has_value());
}

TEST(Tilesheet, RecordSizesFollowTheFlags) {
    struct Case {
        int flags;
        int size;
    } cases[] = {
        {0, 3},
        {Tilesheet::TILE_SCALE, 4},
        {Tilesheet::TILE_ROTATION, 4},
        {Tilesheet::TILE_SCALE | Tilesheet::TILE_ROTATION, 5},
        {Tilesheet::TILE_TRANS_2x2, 7},
        {Tilesheet::TILE_TRANS_2x2 | Tilesheet::TILE_ALPHA, 8},  // the engine's plain batch (24)
        {Tilesheet::TILE_TRANS_2x2 | Tilesheet::TILE_RGB | Tilesheet::TILE_ALPHA, 11},  // tinted (28)
        {Tilesheet::TILE_TRANS_2x2 | Tilesheet::TILE_SCALE | Tilesheet::TILE_ROTATION, 7},
        {Tilesheet::TILE_RGB | Tilesheet::TILE_BLEND_SCREEN, 6},
    };
    // Each record starts with x, y and id (3 values); scale and rotation add one each, a 2x2
    // matrix adds four and makes scale and rotation add nothing, RGB adds three, alpha one, and
    // blend flags none. Worked: 2x2 + RGB + alpha = 3 + 4 + 3 + 1 = 11.
    for (const Case& c : cases) EXPECT_EQ(Tilesheet::recordSize(c.flags), c.size) << "flags " << c.flags;
}

TEST(Tilesheet, RecordLayoutNamesEachValuesOffset) {
    using L = TileRecordLayout;
    // Compares every offset field, so a layout that gives a place to a value the flags do not ask
    // for, or leaves one out, fails.
    auto same = [](const L& a, const L& b) {
        return a.size == b.size && a.x == b.x && a.y == b.y && a.id == b.id && a.scale == b.scale &&
               a.rotation == b.rotation && a.trans == b.trans && a.rgb == b.rgb && a.alpha == b.alpha;
    };
    struct Case {
        int flags;
        // The first case expects L{} for flags 0, so the defaults of L have to describe the bare
        // three-value record.
        L layout;
    } cases[] = {
        {0, L{}},
        {Tilesheet::TILE_SCALE | Tilesheet::TILE_ROTATION, L{.size = 5, .scale = 3, .rotation = 4}},
        {Tilesheet::TILE_ROTATION | Tilesheet::TILE_ALPHA, L{.size = 5, .rotation = 3, .alpha = 4}},
        // a 2x2 matrix takes the place of scale and rotation
        {Tilesheet::TILE_TRANS_2x2 | Tilesheet::TILE_SCALE | Tilesheet::TILE_ALPHA, L{.size = 8, .trans = 3, .alpha = 7}},
        {Tilesheet::TILE_TRANS_2x2 | Tilesheet::TILE_RGB | Tilesheet::TILE_ALPHA,
         L{.size = 11, .trans = 3, .rgb = 7, .alpha = 10}},
        {Tilesheet::TILE_SCALE | Tilesheet::TILE_RGB | Tilesheet::TILE_BLEND_ADD, L{.size = 7, .scale = 3, .rgb = 4}},
    };
    for (const Case& c : cases) {
        // Optional values follow the id in the order scale, rotation or matrix, RGB, alpha, each
        // straight after the last one present; rotation with alpha puts alpha at 4, matrix with
        // alpha puts it at 3 + 4 = 7.
        const L got = Tilesheet::recordLayout(c.flags);
        EXPECT_TRUE(same(got, c.layout)) << "flags " << c.flags;
        EXPECT_EQ(got.size, Tilesheet::recordSize(c.flags));
        EXPECT_EQ(got.x, 0);
        EXPECT_EQ(got.y, 1);
        EXPECT_EQ(got.id, 2);
    }
}

TEST(Tilesheet, TwoByOnePictureMirroredAboutItsCentre) {
    Tilesheet sheet(row({RED, BLUE}));
    const Point centre(1, 0.5);
    // With the centre at the tile's middle, a record at (1, 0.5) places the 2 x 1 tile exactly
    // over the 2 x 1 target.
    sheet.addTileRect(Rectangle(0, 0, 2, 1), &centre);
    const int flags = Tilesheet::TILE_TRANS_2x2 | Tilesheet::TILE_ALPHA;
    // Each record is x, y, id, four matrix values and alpha; the identity keeps the order, while a
    // first matrix value of -1 flips x about the centre and swaps the two pixels.
    EXPECT_EQ(pixelsOf(*drawn(sheet, {1, 0.5, 0, 1, 0, 0, 1, 1}, flags, 2, 1)), (std::vector<uint32_t>{RED, BLUE}));
    EXPECT_EQ(pixelsOf(*drawn(sheet, {1, 0.5, 0, -1, 0, 0, 1, 1}, flags, 2, 1)),
              (std::vector<uint32_t>{BLUE, RED}));
}

TEST(Tilesheet, CentrePointLandsOnTheRecordPosition) {
    // The engine's record for a sprite at (10, 20) with a 16 x 16 frame centred at (8, 8).
    auto pic = std::make_shared<BitmapData>(16, 16, true, RED);
    Tilesheet sheet(pic);
    const Point centre(8, 8);
    sheet.addTileRect(Rectangle(0, 0, 16, 16), &centre);
    // The centre is subtracted from the position to get the top-left corner: (18 - 8, 28 - 8) =
    // (10, 20), so the 16 x 16 tile covers x 10 ... 25 and y 20 ... 35, and the probes below check
    // both sides of each edge.
    auto out = drawn(sheet, {18, 28, 0, 1, 0, 0, 1, 1}, 16 | 8, 40, 50);
    EXPECT_EQ(out->getPixel32(10, 20), RED);
    EXPECT_EQ(out->getPixel32(25, 35), RED);
    EXPECT_EQ(out->getPixel32(9, 20), BLACK);
    EXPECT_EQ(out->getPixel32(10, 19), BLACK);
    EXPECT_EQ(out->getPixel32(26, 35), BLACK);
    EXPECT_EQ(out->getPixel32(25, 36), BLACK);
}

TEST(Tilesheet, ScaleTwoWithoutSmoothingReplicatesPixels) {
    Tilesheet sheet(row({RED, BLUE}));
    sheet.addTileRect(Rectangle(0, 0, 2, 1));
    // Without smoothing, scale 2 turns each source pixel into a 2 x 2 block: RED fills x 0 ... 1
    // on both rows and BLUE fills x 2 ... 3.
    const auto viaScale = drawn(sheet, {0, 0, 0, 2}, Tilesheet::TILE_SCALE, 4, 2);
    const std::vector<uint32_t> expected{RED, RED, BLUE, BLUE, RED, RED, BLUE, BLUE};
    EXPECT_EQ(pixelsOf(*viaScale), expected);
    // The matrix (2, 0, 0, 2) must give the same picture as the single scale value 2.
    const auto via2x2 = drawn(sheet, {0, 0, 0, 2, 0, 0, 2}, Tilesheet::TILE_TRANS_2x2, 4, 2);
    EXPECT_EQ(pixelsOf(*via2x2), expected);
}

TEST(Tilesheet, RotationTurnsClockwiseInRadians) {
    // A quarter turn sends the tile's x axis down the screen: the 4 x 2 tile covers x 0 ... 2,
    // y 0 ... 4 of the target with its first column at the top. (Turned tiles are sampled by
    // triangles, so only pixels well inside each texel are compared.)
    auto pic = std::make_shared<BitmapData>(4, 2, true, BLUE);
    pic->fillRect(Rectangle(0, 0, 1, 2), RED);
    Tilesheet sheet(pic);
    sheet.addTileRect(Rectangle(0, 0, 4, 2));
    // The angle is a full turn plus a quarter, so it has to act as a plain quarter turn; with no
    // centre the tile pivots on its top-left corner at (2, 0), and its y axis then points left,
    // toward x 0.
    auto out = drawn(sheet, {2, 0, 0, 2 * M_PI + M_PI / 2}, Tilesheet::TILE_ROTATION, 4, 6);
    EXPECT_EQ(out->getPixel32(0, 0), RED);
    EXPECT_EQ(out->getPixel32(1, 0), RED);
    EXPECT_EQ(out->getPixel32(0, 2), BLUE);
    EXPECT_EQ(out->getPixel32(1, 2), BLUE);
    // Column 3 and row 5 lie outside the turned tile's x 0 ... 2 and y 0 ... 4, so they keep the
    // background.
    for (int y = 0; y < 6; ++y) EXPECT_EQ(out->getPixel32(3, y), BLACK) << y;
    for (int x = 0; x < 4; ++x) EXPECT_EQ(out->getPixel32(x, 5), BLACK) << x;
}

TEST(Tilesheet, TintMultipliesChannels) {
    Tilesheet sheet(row({WHITE}));
    sheet.addTileRect(Rectangle(0, 0, 1, 1));
    const int flags = Tilesheet::TILE_TRANS_2x2 | Tilesheet::TILE_RGB | Tilesheet::TILE_ALPHA;
    struct Case {
        double r, g, b;
        uint32_t expected;
    } cases[] = {
        {1, 0, 0, 0xFFFF0000},
        {0, 1, 1, 0xFF00FFFF},
        {1, 1, 1, WHITE},
        {0, 0, 0, BLACK},
    };
    for (const Case& c : cases) {
        // Eleven values: x, y, id, the identity matrix, r, g, b and alpha 1. Each channel of the
        // white pixel is multiplied by its factor, and the opaque result fully hides the
        // 0xFF123456 background.
        auto out = drawn(sheet, {0, 0, 0, 1, 0, 0, 1, c.r, c.g, c.b, 1}, flags, 1, 1, 0xFF123456);
        EXPECT_EQ(out->getPixel32(0, 0), c.expected) << c.r << " " << c.g << " " << c.b;
    }
}

TEST(Tilesheet, AlphaBlendsOverWhatIsThere) {
    Tilesheet sheet(row({WHITE}));
    sheet.addTileRect(Rectangle(0, 0, 1, 1));
    const int flags = Tilesheet::TILE_TRANS_2x2 | Tilesheet::TILE_ALPHA;
    // Alpha 0 draws nothing, 1 covers; half way lands half way (rounding of the 8-bit path).
    EXPECT_EQ(drawn(sheet, {0, 0, 0, 1, 0, 0, 1, 0}, flags, 1, 1)->getPixel32(0, 0), BLACK);
    EXPECT_EQ(drawn(sheet, {0, 0, 0, 1, 0, 0, 1, 1}, flags, 1, 1)->getPixel32(0, 0), WHITE);
    // Over opaque black, white at half alpha gives a grey near 255 / 2 = 128 with equal channels,
    // and the result stays fully opaque.
    const uint32_t half = drawn(sheet, {0, 0, 0, 1, 0, 0, 1, 0.5}, flags, 1, 1)->getPixel32(0, 0);
    EXPECT_EQ(half >> 24, 0xFFu);
    EXPECT_NEAR(static_cast<int>(half & 0xFF), 128, 1);
    EXPECT_EQ(half >> 16 & 0xFF, half & 0xFF);
    // On a transparent bitmap the colour stays straight: white at half opacity.
    const uint32_t onClear = drawn(sheet, {0, 0, 0, 1, 0, 0, 1, 0.5}, flags, 1, 1, 0)->getPixel32(0, 0);
    EXPECT_NEAR(static_cast<int>(onClear >> 24), 128, 1);
    EXPECT_EQ(onClear & 0xFFFFFF, 0xFFFFFFu);
}

TEST(Tilesheet, EachBlendMode) {
    struct Case {
        const char* name;
        int blend;
        uint32_t tile, background, expected;
    } cases[] = {
        {"normal", Tilesheet::TILE_BLEND_NORMAL, 0xFF808080, 0xFF404040, 0xFF808080},
        {"add", Tilesheet::TILE_BLEND_ADD, 0xFF404040, 0xFF202020, 0xFF606060},
        {"add saturates", Tilesheet::TILE_BLEND_ADD, 0xFFC0C0C0, 0xFF808080, 0xFFFFFFFF},
        {"multiply", Tilesheet::TILE_BLEND_MULTIPLY, 0xFF808080, 0xFFFF8040, 0xFF804020},
        {"multiply white", Tilesheet::TILE_BLEND_MULTIPLY, 0xFFFFFFFF, 0xFF123456, 0xFF123456},
        {"screen", Tilesheet::TILE_BLEND_SCREEN, 0xFF808080, 0xFF404040, 0xFFA0A0A0},
        {"screen black", Tilesheet::TILE_BLEND_SCREEN, 0xFF000000, 0xFF123456, 0xFF123456},
    };
    // The tile covers the whole 1 x 1 target, so each expected value is the per-channel blend of
    // tile and background. Worked: add 0x40 + 0x20 = 0x60; 0xC0 + 0x80 = 0x140 clamps to 0xFF;
    // multiply 0x80 x 0x40 / 0xFF is about 0x20; screen of 0x80 and 0x40 is 0xFF - 0x7F x 0xBF /
    // 0xFF, about 0xA0.
    for (const Case& c : cases) {
        Tilesheet sheet(row({c.tile}));
        sheet.addTileRect(Rectangle(0, 0, 1, 1));
        auto out = drawn(sheet, {0, 0, 0, 1, 0, 0, 1, 1}, 16 | 8 | c.blend, 1, 1, c.background);
        EXPECT_EQ(out->getPixel32(0, 0), c.expected) << c.name;
    }
}

TEST(Tilesheet, TransparentPixelsLeaveMultiplyAndScreenAlone) {
    // A clear pixel of the picture must not change what lies under it, whatever the mode.
    for (int blend : {Tilesheet::TILE_BLEND_ADD, Tilesheet::TILE_BLEND_MULTIPLY, Tilesheet::TILE_BLEND_SCREEN}) {
        // 0x00FFFFFF is white with zero alpha: the colour is there but must have no effect in any
        // of the three modes.
        Tilesheet sheet(row({0x00FFFFFF}));
        sheet.addTileRect(Rectangle(0, 0, 1, 1));
        auto out = drawn(sheet, {0, 0, 0, 1, 0, 0, 1, 1}, 16 | 8 | blend, 1, 1, 0xFF604020);
        EXPECT_EQ(out->getPixel32(0, 0), 0xFF604020u) << blend;
    }
}

TEST(Tilesheet, RecordsDrawInOrderAndUnknownIdsAreSkipped) {
    Tilesheet sheet(row({RED, BLUE}));
    sheet.addTileRect(Rectangle(0, 0, 1, 1));
    sheet.addTileRect(Rectangle(1, 0, 1, 1));
    // Red at 0, then blue over it, then a record of a tile the sheet lacks, then red at 1.
    auto out = drawn(sheet, {0, 0, 0, 0, 0, 1, 0, 0, 7, 1, 0, 0, -1}, 0, 2, 1);
    EXPECT_EQ(pixelsOf(*out), (std::vector<uint32_t>{BLUE, RED}));
}

TEST(Tilesheet, CountLimitsTheValuesUsed) {
    Tilesheet sheet(row({RED}));
    sheet.addTileRect(Rectangle(0, 0, 1, 1));
    auto sprite = std::make_shared<Sprite>();
    const std::vector<double> data{0, 0, 0, 1, 0, 0, 2, 0, 0};
    // The last argument caps the values read at 6, which is two three-value records, so the third
    // record at x 2 is never drawn.
    sheet.drawTiles(sprite->get_graphics(), data, false, 0, 6);
    auto target = std::make_shared<BitmapData>(3, 1, true, BLACK);
    renderToBitmap(*sprite, *target);
    EXPECT_EQ(pixelsOf(*target), (std::vector<uint32_t>{RED, RED, BLACK}));
}

TEST(Tilesheet, RecordsAreCopiedWhenDrawn) {
    Tilesheet sheet(row({RED}));
    sheet.addTileRect(Rectangle(0, 0, 1, 1));
    auto sprite = std::make_shared<Sprite>();
    std::vector<double> data{1, 0, 0};
    // The drawing keeps its own copy of the values, so the change below does not move the tile
    // from x 1.
    sheet.drawTiles(sprite->get_graphics(), data);
    data[0] = 0;  // the engine reuses its array every frame
    auto target = std::make_shared<BitmapData>(2, 1, true, BLACK);
    renderToBitmap(*sprite, *target);
    EXPECT_EQ(pixelsOf(*target), (std::vector<uint32_t>{BLACK, RED}));
}

TEST(Tilesheet, TilesAddedAfterADrawDoNotChangeIt) {
    Tilesheet sheet(row({RED, BLUE}));
    sheet.addTileRect(Rectangle(0, 0, 1, 1));
    auto sprite = std::make_shared<Sprite>();
    // Records are matched against the tiles that exist at this call; adding id 1 afterwards leaves
    // the sprite empty, so the pixel stays the background.
    sheet.drawTiles(sprite->get_graphics(), std::vector<double>{0, 0, 1});  // id 1 not there yet
    sheet.addTileRect(Rectangle(1, 0, 1, 1));
    auto target = std::make_shared<BitmapData>(1, 1, true, BLACK);
    renderToBitmap(*sprite, *target);
    EXPECT_EQ(target->getPixel32(0, 0), BLACK);
}

TEST(Tilesheet, SmoothingFiltersScaledTiles) {
    Tilesheet sheet(row({BLACK, WHITE}));
    sheet.addTileRect(Rectangle(0, 0, 2, 1));
    // Scale 4 stretches the 2 x 1 tile over the whole 8 x 4 target, and the two draws differ only
    // in the smooth argument.
    const auto sharp = drawn(sheet, {0, 0, 0, 4}, Tilesheet::TILE_SCALE, 8, 4, BLACK, false);
    const auto smooth = drawn(sheet, {0, 0, 0, 4}, Tilesheet::TILE_SCALE, 8, 4, BLACK, true);
    // Without smoothing only the two source colours appear.
    for (uint32_t p : pixelsOf(*sharp)) EXPECT_TRUE(p == BLACK || p == WHITE);
    EXPECT_EQ(sharp->getPixel32(0, 0), BLACK);
    EXPECT_EQ(sharp->getPixel32(7, 0), WHITE);
    // The row is a ramp from dark to light, not darker to the right.
    int last = -1;
    for (int x = 0; x < 8; ++x) {
        // Blue channel of row 1; with filtering each step to the right may only hold or rise from
        // black toward white.
        const int v = static_cast<int>(smooth->getPixel32(x, 1) & 0xFF);
        EXPECT_GE(v, last);
        last = v;
    }
}
