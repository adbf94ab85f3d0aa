/*
 * Renders Shape and Sprite drawings into new bitmaps through renderToBitmap and checks single
 * pixels, bounds, sizes and hit tests against geometry placed by hand. The local render helper
 * makes a w x h bitmap filled with a background colour (opaque black by default) and draws the
 * object into it, optionally through a matrix. Graphics records drawing commands that the renderer
 * replays, so the tests also check command order around tiles, that clear empties the command list
 * and raises the version, and that bounds follow what was recorded.
 */
#include <gtest/gtest.h>

#include <memory>

#include "kit/BitmapData.h"
#include "kit/Error.h"
#include "kit/Render.h"
#include "kit/Shape.h"
#include "kit/Sprite.h"

using namespace kit;

namespace {

// Opaque black is the default background, so any pixel left untouched reads as this value.
constexpr uint32_t BLACK = 0xFF000000;

std::shared_ptr<BitmapData> render(const DisplayObject& obj, int w, int h, uint32_t background = BLACK,
                                   const Matrix* m = nullptr) {
    // The bitmap is filled with the background before drawing; m, when given, is passed on to
    // renderToBitmap.
    auto target = std::make_shared<BitmapData>(w, h, true, background);
    renderToBitmap(obj, *target, m);
    return target;
}

}  // namespace

// drawRect(2, 1, 3, 2) covers pixels x 2..4 and y 1..2 exactly, with no partly covered pixels
// along its edges.
TEST(Graphics, RectFillHasExactInteriorAndEdges) {
    Shape s;
    s.get_graphics().beginFill(0x336699, 1);
    s.get_graphics().drawRect(2, 1, 3, 2);
    s.get_graphics().endFill();
    auto out = render(s, 8, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
            EXPECT_EQ(out->getPixel32(x, y), inside ? 0xFF336699u : BLACK) << x << "," << y;
        }
}

TEST(Graphics, FillAlphaOverBackground) {
    struct Case {
        uint32_t color;
        double alpha;
        uint32_t background, expected;
    } cases[] = {
        {0xFFFFFF, 0, 0xFF204060, 0xFF204060},   // alpha 0 paints nothing
        {0x000000, 0.5, 0xFFFFFFFF, 0xFF808080},  // half black over white
        {0xFF0000, 1, 0xFF00FF00, 0xFFFF0000},
    };
    // No endFill is called here, and the fill is still expected to paint.
    for (const Case& c : cases) {
        Shape s;
        s.get_graphics().beginFill(c.color, c.alpha);
        s.get_graphics().drawRect(0, 0, 4, 4);
        auto out = render(s, 4, 4, c.background);
        const uint32_t p = out->getPixel32(1, 1);
        // The background is opaque, so the result's alpha must be exactly the expected one.
        EXPECT_EQ(p >> 24, c.expected >> 24);
        // Partial opacity goes through 8-bit blending: within 2 of the exact value.
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(static_cast<int>(p >> shift & 0xFF), static_cast<int>(c.expected >> shift & 0xFF), 2)
                << std::hex << c.color << " alpha " << c.alpha;
    }
}

TEST(Graphics, ShapesFillTheirInteriors) {
    Shape s;
    auto& g = s.get_graphics();
    g.beginFill(0xFF0000);
    g.drawCircle(10, 10, 6);
    g.beginFill(0x00FF00);  // a new fill ends the previous one
    g.drawEllipse(20, 4, 16, 8);
    g.beginFill(0x0000FF);
    // drawRoundRect takes x, y, width, height and the corner ellipse size, so the corner pixel at
    // (2, 20) lies outside the rounding.
    g.drawRoundRect(2, 20, 20, 10, 10);
    g.beginFill(0xFFFF00);
    g.moveTo(30, 20);
    g.lineTo(38, 20);
    g.lineTo(30, 30);  // closed by the fill
    g.endFill();
    auto out = render(s, 40, 32);
    EXPECT_EQ(out->getPixel32(10, 10), 0xFFFF0000u);
    EXPECT_EQ(out->getPixel32(10, 5), 0xFFFF0000u);
    // (4, 4) lies about 8.5 from the centre (10, 10), beyond the radius of 6.
    EXPECT_EQ(out->getPixel32(4, 4), BLACK);  // outside the circle, inside its box
    // drawEllipse takes its bounding box as x, y, width, height, so this ellipse is centred at
    // (28, 8).
    EXPECT_EQ(out->getPixel32(28, 8), 0xFF00FF00u);
    EXPECT_EQ(out->getPixel32(20, 4), BLACK);  // corner of the ellipse's box
    EXPECT_EQ(out->getPixel32(12, 25), 0xFF0000FFu);
    EXPECT_EQ(out->getPixel32(2, 20), BLACK);  // the rounded corner
    EXPECT_EQ(out->getPixel32(31, 21), 0xFFFFFF00u);
    EXPECT_EQ(out->getPixel32(37, 29), BLACK);  // beyond the diagonal
}

TEST(Graphics, CurveToBendsTowardsTheControlPoint) {
    Shape s;
    auto& g = s.get_graphics();
    g.beginFill(0xFFFFFF);
    g.moveTo(0, 20);
    // Halfway along, the quadratic curve is at 0.25 * 20 + 0.5 * 0 + 0.25 * 20 = 10; at x = 2 (t =
    // 0.1) it is at y = 16.4, so (2, 12) lies above it.
    g.curveTo(10, 0, 20, 20);
    g.endFill();
    auto out = render(s, 20, 20);
    EXPECT_EQ(out->getPixel32(10, 15), 0xFFFFFFFFu);  // under the curve's top (y = 10)
    EXPECT_EQ(out->getPixel32(10, 8), BLACK);         // above it
    EXPECT_EQ(out->getPixel32(2, 12), BLACK);
}

TEST(Graphics, EvenOddFillCutsHoles) {
    Shape s;
    auto& g = s.get_graphics();
    g.beginFill(0xFFFFFF);
    g.drawRect(0, 0, 10, 10);
    // A second rectangle inside the first, within the same fill, is subtracted under the even-odd
    // rule.
    g.drawRect(3, 3, 4, 4);
    g.endFill();
    auto out = render(s, 10, 10);
    EXPECT_EQ(out->getPixel32(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(out->getPixel32(5, 5), BLACK);
}

TEST(Graphics, LinesDrawOverTheirFill) {
    Shape s;
    auto& g = s.get_graphics();
    g.lineStyle(2, 0xFF0000, 1);
    g.beginFill(0x0000FF);
    g.drawRect(4, 4, 10, 10);
    g.endFill();
    auto out = render(s, 20, 20);
    EXPECT_EQ(out->getPixel32(9, 9), 0xFF0000FFu);  // fill inside
    // The 2-pixel line is centred on the edge at x = 4, covering x 3 and 4, and is painted after
    // the fill, so it wins at x = 4.
    EXPECT_EQ(out->getPixel32(4, 9), 0xFFFF0000u);  // the line straddles the edge
    EXPECT_EQ(out->getPixel32(3, 9), 0xFFFF0000u);
    // x = 1 is more than half the line width from the edge.
    EXPECT_EQ(out->getPixel32(1, 9), BLACK);
}

TEST(Graphics, NoLineStyleDrawsNoLine) {
    Shape s;
    auto& g = s.get_graphics();
    g.lineStyle(2, 0xFF0000);
    g.lineStyle();  // off again
    g.moveTo(0, 5);
    g.lineTo(10, 5);
    auto out = render(s, 10, 10);
    EXPECT_EQ(out->getPixel32(5, 5), BLACK);
}

TEST(Graphics, ClearForgetsEverything) {
    Shape s;
    auto& g = s.get_graphics();
    g.beginFill(0xFFFFFF);
    g.drawRect(0, 0, 4, 4);
    const uint64_t v = g.version();
    g.clear();
    // clear raises the version even though the commands are discarded.
    EXPECT_GT(g.version(), v);
    EXPECT_TRUE(g.commands().empty());
    Rectangle r;
    // getBounds returns false when nothing is recorded.
    EXPECT_FALSE(g.getBounds(r));
    EXPECT_EQ(render(s, 4, 4)->getPixel32(1, 1), BLACK);
}

TEST(Graphics, BoundsCoverFillsLinesAndTiles) {
    Graphics g;
    Rectangle r;
    EXPECT_FALSE(g.getBounds(r));
    g.beginFill(0);
    g.drawRect(10, 20, 30, 40);
    ASSERT_TRUE(g.getBounds(r));
    EXPECT_EQ(r, Rectangle(10, 20, 30, 40));
    g.lineStyle(4, 0);
    g.moveTo(0, 0);
    g.lineTo(5, 0);
    ASSERT_TRUE(g.getBounds(r));
    // A line of width 4 from (0, 0) to (5, 0) adds 2 on every side, and joined with the rectangle
    // 10..40 by 20..60 this gives x -2..40 and y -2..60.
    EXPECT_EQ(r, Rectangle(-2, -2, 42, 62));  // half the line width around the line

    Graphics t;
    auto pic = std::make_shared<BitmapData>(8, 8, true, 0xFFFFFFFF);
    Tilesheet sheet(pic);
    const Point centre(4, 4);
    // The tile's centre point (4, 4) is the point placed at the tile's position.
    sheet.addTileRect(Rectangle(0, 0, 8, 8), &centre);
    // With TILE_SCALE each tile reads x, y, tile id, scale: at scale 2 the centre lies 8 in, so
    // the 16 x 16 tile starts at (100 - 8, 50 - 8).
    sheet.drawTiles(t, std::vector<double>{100, 50, 0, 2}, false, Tilesheet::TILE_SCALE);
    ASSERT_TRUE(t.getBounds(r));
    EXPECT_EQ(r, Rectangle(92, 42, 16, 16));
}

TEST(Graphics, WidthAndHeightComeFromTheBounds) {
    auto s = std::make_shared<Sprite>();
    s->get_graphics().beginFill(0xFFFFFF);
    s->get_graphics().drawRect(0, 0, 20, 10);
    // With scale 1, width and height are the drawn bounds.
    EXPECT_DOUBLE_EQ(s->get_width(), 20);
    EXPECT_DOUBLE_EQ(s->get_height(), 10);
    s->set_scaleX(2);
    EXPECT_DOUBLE_EQ(s->get_width(), 40);
    // Setting a size changes the scale: 10 / 20 = 0.5, then 30 / 10 = 3.
    s->set_width(10);
    EXPECT_DOUBLE_EQ(s->get_scaleX(), 0.5);
    s->set_height(30);
    EXPECT_DOUBLE_EQ(s->get_scaleY(), 3);
    s->set_rotation(90);
    // After a quarter turn the scaled height 10 * 3 lies across and the scaled width 20 * 0.5
    // stands up.
    EXPECT_DOUBLE_EQ(s->get_width(), 30);  // turned: the height lies across
    EXPECT_DOUBLE_EQ(s->get_height(), 10);
}

TEST(Graphics, HitTestFollowsTheShape) {
    Graphics g;
    g.beginFill(0);
    g.drawCircle(10, 10, 5);
    g.endFill();
    EXPECT_TRUE(g.hitTest(10, 10));
    // (6, 6) is about 5.7 from the centre, beyond the radius of 5.
    EXPECT_FALSE(g.hitTest(6, 6));  // inside the box, outside the circle
    EXPECT_FALSE(g.hitTest(20, 20));
}

TEST(Graphics, DrawTrianglesFillsEachTriangle) {
    Shape s;
    auto& g = s.get_graphics();
    g.beginFill(0x00FF00);
    // Six x, y pairs make two triangles that split the 10 x 10 square along the diagonal from (10,
    // 0) to (0, 10).
    const double v[] = {0, 0, 10, 0, 0, 10, 10, 0, 10, 10, 0, 10};
    g.drawTriangles(v);
    g.endFill();
    auto out = render(s, 10, 10);
    EXPECT_EQ(out->getPixel32(2, 2), 0xFF00FF00u);
    EXPECT_EQ(out->getPixel32(8, 8), 0xFF00FF00u);
    // Index 9 names a vertex past the six given, so drawTriangles throws.
    const int bad[] = {0, 1, 9};
    EXPECT_THROW(g.drawTriangles(v, bad), Error);
}

TEST(Graphics, BitmapFillRepeatsThePicture) {
    auto pic = std::make_shared<BitmapData>(2, 1, true, 0xFFFF0000);
    pic->setPixel32(1, 0, 0xFF0000FF);
    Shape s;
    s.get_graphics().beginBitmapFill(pic);
    s.get_graphics().drawRect(0, 0, 6, 2);
    s.get_graphics().endFill();
    auto out = render(s, 6, 2);
    // The 2 x 1 picture repeats across the 6-pixel rectangle and down into row 1: even columns
    // red, odd columns blue.
    for (int x = 0; x < 6; ++x) EXPECT_EQ(out->getPixel32(x, 1), x % 2 ? 0xFF0000FFu : 0xFFFF0000u) << x;
}

TEST(Graphics, ScaledShapesAreRasterisedAtTheTargetResolution) {
    // A 1 x 1 square scaled 8 times fills 8 x 8 pixels with sharp edges.
    Shape s;
    s.get_graphics().beginFill(0xFFFFFF);
    s.get_graphics().drawRect(0, 0, 1, 1);
    // Scaled by 8 and moved by 1, the square covers pixels 1..8 on both axes.
    const Matrix m(8, 0, 0, 8, 1, 1);
    auto out = render(s, 10, 10, BLACK, &m);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 1 && x < 9 && y >= 1 && y < 9;
            EXPECT_EQ(out->getPixel32(x, y), inside ? 0xFFFFFFFFu : BLACK) << x << "," << y;
        }
}

TEST(Graphics, CommandsReplayInOrderAroundTiles) {
    // A background fill, tiles over it, then a fill over the tiles: the camera's pattern.
    auto pic = std::make_shared<BitmapData>(1, 1, true, 0xFFFF0000);
    Tilesheet sheet(pic);
    sheet.addTileRect(Rectangle(0, 0, 1, 1));
    Shape s;
    auto& g = s.get_graphics();
    g.beginFill(0x0000FF);
    g.drawRect(0, 0, 3, 1);
    g.endFill();
    // Without flags each tile reads x, y, tile id: two copies of tile 0 at (0, 0) and (1, 0).
    sheet.drawTiles(g, std::vector<double>{0, 0, 0, 1, 0, 0});
    g.beginFill(0x00FF00);
    g.drawRect(1, 0, 1, 1);
    g.endFill();
    auto out = render(s, 3, 1);
    // Pixel 0 shows the tile over the first fill, pixel 1 the later fill over a tile, pixel 2 only
    // the first fill.
    EXPECT_EQ(out->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(out->getPixel32(1, 0), 0xFF00FF00u);
    EXPECT_EQ(out->getPixel32(2, 0), 0xFF0000FFu);
}
