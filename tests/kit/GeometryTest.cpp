/*
 * Checks kit's value types (rectangles, points, affine matrices, colour transforms and blend-mode
 * names) by comparing their results with numbers worked out by hand. Each test builds values,
 * calls one operation and compares exactly, except where rotation leaves rounding error and a
 * tolerance of 1e-12 is used. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "kit/BlendMode.h"
#include "kit/ColorTransform.h"
#include "kit/Matrix.h"
#include "kit/Point.h"
#include "kit/Rectangle.h"

using kit::BlendMode;
using kit::ColorTransform;
using kit::Matrix;
using kit::Point;
using kit::Rectangle;

// The constructor takes x, y, width, height, so right is 10 + 30 = 40 and bottom is 20 + 40 = 60.
TEST(Rectangle, EdgesFollowPositionAndSize) {
    Rectangle r(10, 20, 30, 40);
    EXPECT_EQ(r.get_right(), 40);
    EXPECT_EQ(r.get_bottom(), 60);
    r.set_left(15);  // keeps the right edge
    EXPECT_EQ(r, Rectangle(15, 20, 25, 40));
    // Only the height changes: 100 - 20 = 80, with y kept at 20.
    r.set_bottom(100);
    EXPECT_EQ(r, Rectangle(15, 20, 25, 80));
    // Each side moves out by the given amount, so x 15 - 5 = 10, width 25 + 2 * 5 = 35, y 20 - 1 =
    // 19, height 80 + 2 = 82.
    r.inflate(5, 1);
    EXPECT_EQ(r, Rectangle(10, 19, 35, 82));
}

TEST(Rectangle, IntersectionAndIntersects) {
    // A missing overlap, including edges that only touch, compares equal to the all-zero rectangle
    // rather than to a zero-size rectangle at the meeting point.
    struct Case { Rectangle a, b, expected; };
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},        // inside
        {{0, 0, 10, 10}, {10, 0, 5, 5}, {0, 0, 0, 0}},       // touching edge only
        {{0, 0, 10, 10}, {20, 20, 5, 5}, {0, 0, 0, 0}},      // apart
        {{0, 0, 10, 10}, {-5, 2, 30, 1}, {0, 2, 10, 1}},     // crossing
        {{0, 0, 10, 10}, {0.5, 0.5, 0.25, 0.25}, {0.5, 0.5, 0.25, 0.25}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.intersection(c.b), c.expected) << c.b.x << "," << c.b.y;
        // Intersection must not depend on which rectangle is asked.
        EXPECT_EQ(c.b.intersection(c.a), c.expected);
        // intersects agrees with a non-empty intersection, so touching edges do not count as
        // intersecting.
        EXPECT_EQ(c.a.intersects(c.b), !c.expected.isEmpty());
    }
}

TEST(Rectangle, UnionIgnoresEmptySides) {
    // The union spans x 0..6 and y -1..2, giving (0, -1, 6, 3).
    EXPECT_EQ(Rectangle(0, 0, 2, 2).union_(Rectangle(5, -1, 1, 1)), Rectangle(0, -1, 6, 3));
    EXPECT_EQ(Rectangle(0, 0, 0, 0).union_(Rectangle(5, 5, 1, 1)), Rectangle(5, 5, 1, 1));
    // A zero width makes the argument empty, so its height of 4 does not stretch the result.
    EXPECT_EQ(Rectangle(3, 3, 1, 1).union_(Rectangle(9, 9, 0, 4)), Rectangle(3, 3, 1, 1));
}

// Points are tested against half-open ranges: left <= x < right and top <= y < bottom.
TEST(Rectangle, ContainmentExcludesRightAndBottomEdges) {
    const Rectangle r(0, 0, 10, 10);
    EXPECT_TRUE(r.contains(0, 0));
    EXPECT_TRUE(r.contains(9.99, 9.99));
    EXPECT_FALSE(r.contains(10, 5));
    EXPECT_FALSE(r.containsPoint(Point(5, 10)));
    EXPECT_TRUE(r.containsRect(Rectangle(0, 0, 10, 10)));
    // This one reaches x = 11, past the right edge, while a rectangle always contains itself.
    EXPECT_FALSE(r.containsRect(Rectangle(1, 1, 10, 1)));
    EXPECT_TRUE(Rectangle(0, 0, -1, 5).isEmpty());
}

TEST(Point, LengthDistanceNormalizeInterpolate) {
    Point p(3, 4);
    EXPECT_EQ(p.get_length(), 5);
    EXPECT_EQ(Point::distance(Point(1, 1), Point(4, 5)), 5);
    // The point is scaled to length 10: (3, 4) doubles to (6, 8).
    p.normalize(10);
    EXPECT_DOUBLE_EQ(p.x, 6);
    EXPECT_DOUBLE_EQ(p.y, 8);
    Point zero;
    // A zero-length point has no direction and stays at the origin.
    zero.normalize(1);
    EXPECT_EQ(zero, Point(0, 0));
    // The fraction weighs the first point: 0.25 * (10, 0) + 0.75 * (0, 10) = (2.5, 7.5).
    EXPECT_EQ(Point::interpolate(Point(10, 0), Point(0, 10), 0.25), Point(2.5, 7.5));
}

// Each call is applied after the ones before it, so the translate by -1, -2 happens first.
TEST(Matrix, TransformsComposeInCallOrder) {
    Matrix m;
    m.translate(-1, -2);
    m.scale(2, 3);
    m.translate(10, 20);
    // (x - 1) * 2 + 10, (y - 2) * 3 + 20
    EXPECT_EQ(m.transformPoint(Point(1, 2)), Point(10, 20));
    EXPECT_EQ(m.transformPoint(Point(2, 4)), Point(12, 26));
    // The delta transform drops the translation: (2 * 2, 4 * 3) = (4, 12).
    EXPECT_EQ(m.deltaTransformPoint(Point(2, 4)), Point(4, 12));

    Matrix a(2, 0, 0, 2, 1, 1), b(1, 0, 0, 1, 5, 0);
    // a maps x to 2x + 1; adding b's shift of 5 gives 2x + 6, while y stays 2y + 1.
    a.concat(b);  // a first, then b
    EXPECT_EQ(a, Matrix(2, 0, 0, 2, 6, 1));
}

TEST(Matrix, RotateAndCreateBox) {
    Matrix m;
    // A positive quarter turn takes the x axis onto the y axis: (1, 0) goes to (0, 1).
    m.rotate(std::numbers::pi / 2);
    const Point p = m.transformPoint(Point(1, 0));
    EXPECT_NEAR(p.x, 0, 1e-12);
    EXPECT_NEAR(p.y, 1, 1e-12);

    Matrix box;
    // createBox(scaleX, scaleY, angle, tx, ty) must equal rotating, then scaling, then
    // translating, in that call order; the terms are compared with a tolerance because the sine
    // and cosine of pi/2 are inexact.
    box.createBox(2, 3, std::numbers::pi / 2, 7, 8);
    Matrix manual;
    manual.rotate(std::numbers::pi / 2);
    manual.scale(2, 3);
    manual.translate(7, 8);
    for (double v : {box.a - manual.a, box.b - manual.b, box.c - manual.c, box.d - manual.d,
                     box.tx - manual.tx, box.ty - manual.ty})
        EXPECT_NEAR(v, 0, 1e-12);
}

TEST(Matrix, InvertUndoesTheTransform) {
    // Determinant 2 * 3 - 1 * (-1) = 7, so an inverse exists and a round trip returns the point.
    Matrix m(2, 1, -1, 3, 5, -7);
    Matrix inv = m;
    inv.invert();
    const Point p = inv.transformPoint(m.transformPoint(Point(3.5, -2)));
    EXPECT_NEAR(p.x, 3.5, 1e-12);
    EXPECT_NEAR(p.y, -2, 1e-12);

    Matrix singular(1, 2, 2, 4, 3, 4);  // no inverse: stays finite
    singular.invert();
    // The determinant 1 * 4 - 2 * 2 is zero; the result zeroes the linear part and negates the
    // translation instead of producing infinities.
    EXPECT_EQ(singular, Matrix(0, 0, 0, 0, -3, -4));
}

TEST(ColorTransform, AppliesMultipliersAndOffsetsClamped) {
    // Arguments are the red, green, blue and alpha multipliers, then the red, green, blue and
    // alpha offsets.
    const ColorTransform ct(0.5, 1, 2, 1, 0, -16, 10, 0);
    // red 0x80 * 0.5, green 0x10 - 16, blue 0xA0 * 2 + 10 clamps, alpha kept
    EXPECT_EQ(ct.transformPixel(0xC0801040), 0xC040008Au);
    // Red 0x20 * 0.5 = 0x10, green 0 - 16 clamps to 0, blue 0xA0 * 2 + 10 = 330 clamps to 0xFF,
    // alpha 0x7F is kept.
    EXPECT_EQ(ct.transformPixel(0x7F2000A0), 0x7F1000FFu);
    EXPECT_TRUE(ColorTransform().isIdentity());
    EXPECT_FALSE(ct.isIdentity());
}

TEST(ColorTransform, ColorPropertySetsOffsetsAndClearsRgbMultipliers) {
    ColorTransform ct(0.5, 0.5, 0.5, 0.25);
    // Setting the colour puts its channels into the RGB offsets and zeroes the RGB multipliers,
    // but leaves the alpha multiplier of 0.25.
    ct.set_color(0x123456);
    EXPECT_EQ(ct.get_color(), 0x123456u);
    EXPECT_EQ(ct, ColorTransform(0, 0, 0, 0.25, 0x12, 0x34, 0x56, 0));
    // Alpha 255 * 0.25 = 63.75 comes out as 0x3F, so the fraction is dropped rather than rounded
    // up.
    EXPECT_EQ(ct.transformPixel(0xFFFFFFFF), 0x3F123456u);
}

TEST(ColorTransform, ConcatAppliesTheSecondFirst) {
    ColorTransform outer(2, 1, 1, 1, 10, 0, 0, 0);
    const ColorTransform inner(0.5, 1, 1, 1, 4, 0, 0, 0);
    const uint32_t px = 0xFF400000;
    const uint32_t twoSteps = outer.transformPixel(inner.transformPixel(px));
    // The combined transform applies inner first: multiplier 2 * 0.5 = 1, offset 2 * 4 + 10 = 18.
    // For red 0x40, the two steps give (64 * 0.5 + 4) * 2 + 10 = 82, and one step gives 64 + 18 =
    // 82.
    outer.concat(inner);
    EXPECT_EQ(outer, ColorTransform(1, 1, 1, 1, 18, 0, 0, 0));
    EXPECT_EQ(outer.transformPixel(px), twoSteps);
}

TEST(BlendMode, NamesRoundTrip) {
    // Every enum value from 0 through LAYER must map to a name that maps back to it.
    for (int i = 0; i <= static_cast<int>(BlendMode::LAYER); ++i) {
        const auto mode = static_cast<BlendMode>(i);
        EXPECT_EQ(kit::blendModeFromName(kit::blendModeName(mode)), mode);
    }
    EXPECT_EQ(kit::blendModeName(BlendMode::HARDLIGHT), "hardlight");
    EXPECT_EQ(kit::blendModeFromName("screen"), BlendMode::SCREEN);
    // Names are matched case-sensitively; an unknown name gives an empty optional.
    EXPECT_FALSE(kit::blendModeFromName("Screen").has_value());
}

TEST(ColorTransform, BlockTransformMatchesThePixelTransform) {
    // The cases cover fractional offsets, a negative multiplier and offsets far outside 0..255,
    // where the block path could round or clamp differently.
    const ColorTransform cases[] = {
        ColorTransform(1, 1, 1, 1, 40, -20, 255, 0),
        ColorTransform(0.5, 1.5, 0.25, 0.75, 0.5, -0.5, 3, 10),
        ColorTransform(0, 0, 0, 1, 255, 128, 0, -300),
        ColorTransform(-1, 2, 1, 1, 255, 0, 0, 0),
    };
    std::vector<uint32_t> in;
    // 256 pixels, one per alpha value, with the other channels varied so that each channel sees
    // many inputs.
    for (uint32_t v = 0; v < 256; ++v) in.push_back(v << 24 | (255 - v) << 16 | (v * 7 & 0xFF) << 8 | (v ^ 0x5A));
    for (const ColorTransform& ct : cases) {
        // A 16 x 16 block read from a wider source into a wider target: strides are kept.
        std::vector<uint32_t> src(20 * 16, 0xDEADBEEF), dst(18 * 16, 0x12345678);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) src[y * 20 + x] = in[y * 16 + x];
        // Arguments are source, source stride, target, target stride, then width and height, with
        // strides counted in pixels.
        ct.transformPixels(src.data(), 20, dst.data(), 18, 16, 16);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(dst[y * 18 + x], ct.transformPixel(in[y * 16 + x])) << ct.redOffset << " " << x << "," << y;
            EXPECT_EQ(dst[y * 18 + 16], 0x12345678u);  // past the block: untouched
        }
    }
}
