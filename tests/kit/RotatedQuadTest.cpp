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
#include "kit/Sprite.h"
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
// tile whose box covers them all: tiles that overlap, directly or through others, paint through
// one layer, and tiles apart from the others through layers of their own.
TEST(RotatedQuad, ScatteredTurnedTilesPaintAsThroughOneLayer) {
    // Texels (2..3, 0..1) stay clear.
    auto pic = cornerPicture(4, 2, 0, 0xFFFF8000, 0x8000FF80, 0x40FFFFFF, 0xFF2040C0);
    Tilesheet sheet(pic);
    sheet.addTileRect(Rectangle(0, 0, 2, 2));
    sheet.addTileRect(Rectangle(2, 0, 2, 2));
    // [x, y, tile, a, b, c, d, red, green, blue]
    std::vector<double> tiles;
    uint32_t seed = 12345;
    const auto next = [&](double lo, double hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * (seed >> 8) / double(1 << 24);
    };
    for (int i = 0; i < 40; ++i) {
        const double r = next(0.1, 3), s = next(2, 6);
        tiles.insert(tiles.end(), {next(0, 96), next(0, 64), 0, std::cos(r) * s, std::sin(r) * s,
                                   -std::sin(r) * s, std::cos(r) * s, next(0.5, 1), next(0.5, 1), 1});
    }
    // The clear tile first: turned a little and large enough to cover the whole canvas.
    const double r = 0.2, s = 120;
    std::vector<double> withCover{0, -40, 1, std::cos(r) * s, std::sin(r) * s, -std::sin(r) * s, std::cos(r) * s, 1, 1, 1};
    withCover.insert(withCover.end(), tiles.begin(), tiles.end());
    const auto paint = [&](const std::vector<double>& data) {
        auto sprite = std::make_shared<Sprite>();
        sheet.drawTiles(sprite->get_graphics(), data, false, Tilesheet::TILE_TRANS_2x2 | Tilesheet::TILE_RGB);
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
