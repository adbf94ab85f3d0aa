// Quads that are not upright sample, for each covered pixel, the texel whose centre maps to
// the pixel's centre.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "kit/Bitmap.h"
#include "kit/BitmapData.h"
#include "kit/Render.h"
#include "kit/backend/SdlRenderer.h"
#include "kit/Sprite.h"
#include "kit/Stage.h"
#include "kit/Tilesheet.h"
#include "PixelGrid.h"

using namespace kit;

namespace {

constexpr uint32_t RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF, YELLOW = 0xFFFFFF00,
                   BLACK = 0xFF000000;

// A picture whose every texel has its own colour: red x * 16, green y * 16.
std::shared_ptr<BitmapData> numbered(int w, int h) {
    auto b = std::make_shared<BitmapData>(w, h, true, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b->setPixel32(x, y, 0xFF000000u | static_cast<uint32_t>(x * 16) << 16 | static_cast<uint32_t>(y * 16) << 8);
    return b;
}

// The same numbers on every machine, spread evenly over [lo, hi).
struct Numbers {
    uint32_t seed;
    double next(double lo, double hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * (seed >> 8) / double(1 << 24);
    }
};

// The picture turned clockwise by degrees about its top-left corner, then moved, on black.
std::shared_ptr<BitmapData> turned(const std::shared_ptr<BitmapData>& pic, double degrees, double tx, double ty,
                                   int w, int h) {
    Sprite root;
    auto holder = std::make_shared<Sprite>();
    holder->set_rotation(degrees);
    holder->set_x(tx);
    holder->set_y(ty);
    holder->addChild(std::make_shared<Bitmap>(pic));
    root.addChild(holder);
    auto out = std::make_shared<BitmapData>(w, h, true, BLACK);
    renderToBitmap(root, *out);
    return out;
}

TEST(RotatedQuad, ATwoByTwoPictureTurnsByQuarters) {
    auto pic = cornerPicture(2, 2, 0, RED, GREEN, BLUE, YELLOW);
    EXPECT_EQ(pixelsOf(*turned(pic, 90, 2, 0, 2, 2)), (std::vector<uint32_t>{BLUE, RED, YELLOW, GREEN}));
    EXPECT_EQ(pixelsOf(*turned(pic, 180, 2, 2, 2, 2)), (std::vector<uint32_t>{YELLOW, BLUE, GREEN, RED}));
    EXPECT_EQ(pixelsOf(*turned(pic, 270, 0, 2, 2, 2)), (std::vector<uint32_t>{GREEN, YELLOW, RED, BLUE}));
}

// Turned tiles of one batch keep their own tint and paint in order.
TEST(RotatedQuad, TurnedTilesKeepTheirTintAndOrder) {
    auto pic = cornerPicture(2, 2, 0, RED, GREEN, BLUE, YELLOW);
    Tilesheet sheet(pic);
    sheet.addTileRect(Rectangle(0, 0, 2, 2));
    sheet.addTileRect(Rectangle(0, 0, 1, 1));
    auto sprite = std::make_shared<Sprite>();
    // [x, y, tile, rotation, red, green, blue]: the whole picture turned a quarter, tinted
    // magenta; then its red texel turned half a turn about its corner (3, 2), untinted.
    const std::vector<double> data{2, 0, 0, M_PI / 2, 1, 0, 1, 3, 2, 1, M_PI, 1, 1, 1};
    sheet.drawTiles(sprite->get_graphics(), data, false, Tilesheet::TILE_ROTATION | Tilesheet::TILE_RGB);
    auto out = std::make_shared<BitmapData>(3, 2, true, BLACK);
    renderToBitmap(*sprite, *out);
    EXPECT_EQ(pixelsOf(*out), (std::vector<uint32_t>{BLUE, RED, BLACK, RED, BLACK, RED}));
}

// Every pixel whose centre maps well inside a texel shows that texel.
TEST(RotatedQuad, EachPixelShowsTheTexelUnderItsCentre) {
    auto pic = numbered(16, 16);
    struct Case {
        double degrees, tx, ty;
    } cases[] = {{90, 16, 0}, {180, 16, 16}, {270, 0, 16}, {30, 10, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees");
        auto out = turned(pic, c.degrees, c.tx, c.ty, 24, 24);
        const double r = c.degrees * M_PI / 180, cs = std::cos(r), sn = std::sin(r);
        int checked = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                const double px = x + 0.5 - c.tx, py = y + 0.5 - c.ty;
                const double u = cs * px + sn * py, v = -sn * px + cs * py;
                const double fu = u - std::floor(u), fv = v - std::floor(v);
                if (u < 0.1 || v < 0.1 || u > 15.9 || v > 15.9) continue;
                if (fu < 0.1 || fu > 0.9 || fv < 0.1 || fv > 0.9) continue;
                checked++;
                EXPECT_EQ(out->getPixel32(x, y), pic->getPixel32(static_cast<int>(u), static_cast<int>(v)))
                    << x << "," << y << " at texel " << u << "," << v;
            }
        EXPECT_GT(checked, 100);
    }
}

}  // namespace

// Turned tiles of one batch paint the same pixels whether or not the batch also holds a clear
// tile whose box covers them all. Under normal blending the kit paints each tile in turn; under
// other blend modes tiles that overlap, directly or through others, paint through one layer,
// and tiles apart from the others through layers of their own.
TEST(RotatedQuad, ScatteredTurnedTilesPaintAsThroughOneLayer) {
    // Texels (2..3, 0..1) stay clear.
    auto pic = cornerPicture(4, 2, 0, 0xFFFF8000, 0x8000FF80, 0x40FFFFFF, 0xFF2040C0);
    Tilesheet sheet(pic);
    sheet.addTileRect(Rectangle(0, 0, 2, 2));
    sheet.addTileRect(Rectangle(2, 0, 2, 2));
    // [x, y, tile, a, b, c, d, red, green, blue]
    std::vector<double> tiles;
    Numbers numbers{12345u};
    const auto next = [&](double lo, double hi) { return numbers.next(lo, hi); };
    for (int i = 0; i < 40; ++i) {
        const double r = next(0.1, 3), s = next(2, 6);
        tiles.insert(tiles.end(), {next(0, 96), next(0, 64), 0, std::cos(r) * s, std::sin(r) * s,
                                   -std::sin(r) * s, std::cos(r) * s, next(0.5, 1), next(0.5, 1), 1});
    }
    // The clear tile first: turned a little and large enough to cover the whole canvas.
    const double r = 0.2, s = 120;
    std::vector<double> withCover{0, -40, 1, std::cos(r) * s, std::sin(r) * s, -std::sin(r) * s, std::cos(r) * s, 1, 1, 1};
    withCover.insert(withCover.end(), tiles.begin(), tiles.end());
    for (const int blend : {0, Tilesheet::TILE_BLEND_ADD}) {
        SCOPED_TRACE(blend ? "added" : "normal");
        const auto paint = [&](const std::vector<double>& data) {
            auto sprite = std::make_shared<Sprite>();
            sheet.drawTiles(sprite->get_graphics(), data, false, Tilesheet::TILE_TRANS_2x2 | Tilesheet::TILE_RGB | blend);
            auto out = std::make_shared<BitmapData>(96, 64, true, BLACK);
            renderToBitmap(*sprite, *out);
            return pixelsOf(*out);
        };
        const auto scattered = paint(tiles);
        EXPECT_EQ(scattered, paint(withCover));
        int painted = 0;
        for (uint32_t p : scattered) painted += p != BLACK;
        EXPECT_GT(painted, 500);
    }
}

// A tinted, translucent picture paints the same pixels upright and turned a quarter: both are
// coloured and rounded alike.
TEST(RotatedQuad, TintedTilesPaintAlikeUprightAndTurned) {
    auto pic = cornerPicture(2, 2, 0, 0xFFC9A37B, 0x80FF6633, 0xB3336699, 0x4DFFFFFF);
    Tilesheet sheet(pic);
    sheet.addTileRect(Rectangle(0, 0, 2, 2));
    const auto paint = [&](std::vector<double> placement) {
        placement.insert(placement.end(), {0.7, 0.4, 0.9, 0.6});  // red, green, blue, alpha
        auto t = RenderTarget::software(4, 4);
        auto stage = std::make_shared<Stage>(4, 4, 0);
        auto sprite = std::make_shared<Sprite>();
        stage->addChild(sprite);
        sheet.drawTiles(sprite->get_graphics(), placement, false,
                        Tilesheet::TILE_TRANS_2x2 | Tilesheet::TILE_RGB | Tilesheet::TILE_ALPHA);
        t->renderer().renderStage(*stage);
        std::vector<uint32_t> out;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) out.push_back(t->pixel(x, y));
        return out;
    };
    // [x, y, tile, a, b, c, d]: twice the size; turned, texel (u, v) lands at (4 - 2v, 2u).
    const auto upright = paint({0, 0, 0, 2, 0, 0, 2});
    const auto turned = paint({4, 0, 0, 0, 2, -2, 0});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(turned[y * 4 + x], upright[(3 - x) * 4 + y]) << x << "," << y;
    EXPECT_NE(upright[0], BLACK);
}

// Turned, tinted tiles of a batch large enough to be painted by bands of rows on several
// threads paint exactly as the same tiles painted one batch at a time (each too small to be
// shared): every row is painted once, in order.
TEST(RotatedQuad, LargeTurnedBatchesPaintAcrossBandsAsOneAtATime) {
    auto pic = cornerPicture(2, 2, 0, 0xFFC9A37B, 0x80FF6633, 0xB3336699, 0xFF2040C0);
    Tilesheet sheet(pic);
    sheet.addTileRect(Rectangle(0, 0, 2, 2));
    Tilesheet clear(std::make_shared<BitmapData>(1, 1, true, 0));
    clear.addTileRect(Rectangle(0, 0, 1, 1));
    // [x, y, tile, a, b, c, d, red, green, blue, alpha]: 120 tiles of about 300 x 300 pixels.
    std::vector<double> tiles;
    Numbers numbers{777u};
    const auto next = [&](double lo, double hi) { return numbers.next(lo, hi); };
    constexpr int COUNT = 120, FIELDS = 11;
    for (int i = 0; i < COUNT; ++i) {
        const double r = i % 4 == 0 ? 0 : next(0.1, 3), s = next(120, 180);
        tiles.insert(tiles.end(), {next(0, 512), next(0, 512), 0, std::cos(r) * s, std::sin(r) * s, -std::sin(r) * s,
                                   std::cos(r) * s, next(0.3, 1), next(0.3, 1), 1, i % 3 == 0 ? 0.7 : 1.0});
    }
    const int flags = Tilesheet::TILE_TRANS_2x2 | Tilesheet::TILE_RGB | Tilesheet::TILE_ALPHA;
    auto together = std::make_shared<Sprite>();
    sheet.drawTiles(together->get_graphics(), tiles, false, flags);
    // A clear tile of another picture between any two keeps them from joining into one batch.
    auto apart = std::make_shared<Sprite>();
    for (int i = 0; i < COUNT; ++i) {
        sheet.drawTiles(apart->get_graphics(),
                        std::vector<double>(tiles.begin() + i * FIELDS, tiles.begin() + (i + 1) * FIELDS), false, flags);
        clear.drawTiles(apart->get_graphics(), std::vector<double>{0, 0, 0});
    }
    const auto paint = [](Sprite& sprite) {
        auto out = std::make_shared<BitmapData>(512, 512, true, BLACK);
        renderToBitmap(sprite, *out);
        return pixelsOf(*out);
    };
    const auto shared = paint(*together);
    EXPECT_EQ(shared, paint(*apart));
    int painted = 0;
    for (uint32_t p : shared) painted += p != BLACK;
    EXPECT_GT(painted, 100000);
}
