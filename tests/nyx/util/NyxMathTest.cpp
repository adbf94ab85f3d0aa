/*
 * Checks NyxMath's numeric helpers against exact values, with case tables where edge behaviour is
 * easy to break: rounding that floors after adding a half and clamps to the 32-bit range, bounding
 * that applies min before max, a saturating add and a wrap on magnitudes, parity by truncation,
 * and point-in-rectangle tests that include edges. Each table row reports its inputs when it
 * fails.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "kit/Num.h"
#include "kit/Rectangle.h"
#include "nyx/util/NyxMath.h"
#include "nyx/util/NyxPoint.h"
#include "nyx/util/NyxRect.h"

using nyx::util::NyxMath;

TEST(NyxMath, LimitConstants) {
    uint64_t bits;
    // memcpy reads the raw bits without breaking aliasing rules, and a bit-for-bit check catches a
    // last-bit change that the printed 1.79e+308 would hide.
    std::memcpy(&bits, &NyxMath::MIN_VALUE, sizeof bits);
    EXPECT_EQ(bits, 0x0000000000000001ull);
    std::memcpy(&bits, &NyxMath::MAX_VALUE, sizeof bits);
    EXPECT_EQ(bits, 0x7FEFDCF158ADBB99ull);
    EXPECT_EQ(kit::formatFloat(NyxMath::MAX_VALUE), "1.79e+308");
    EXPECT_LT(NyxMath::MAX_VALUE, std::numeric_limits<double>::max());
    EXPECT_GT(NyxMath::MIN_VALUE, 0);
}

TEST(NyxMath, RoundDecimal) {
    struct Case { double value; int precision; double expected; };
    // Each result is floor(value * 10^precision + 0.5) / 10^precision: 3.14159 at 3 gives 3141.59
    // + 0.5, floored to 3142, so 3.142; -0.0004 gives -0.4 + 0.5, floored to 0.
    const Case cases[] = {
        {1.005, 2, 1},        // 100.49999999999999 + 0.5 floors to 100
        {-1.5, 0, -1},        // halves go toward positive infinity
        {2.5, 0, 3},
        {3.14159, -2, 3},     // a precision below 1 gives the factor 1
        {3.14159, 3, 3.142},
        {1.23456, 3, 1.235},
        {-0.0004, 3, 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(NyxMath::roundDecimal(c.value, c.precision), c.expected)
            << c.value << " @" << c.precision;
    }
}

TEST(NyxMath, RoundDecimalKeepsNaNAndSaturatesHugeValues) {
    EXPECT_TRUE(std::isnan(NyxMath::roundDecimal(std::nan(""), 3)));
    // The scaled value is clamped to the int32 range before dividing back: 1e12 * 1000 becomes
    // 2147483647, so precision 3 gives 2147483.647, and infinity at precision 1 gives 214748364.7;
    // NaN passes through.
    EXPECT_DOUBLE_EQ(NyxMath::roundDecimal(1e300, 0), 2147483647.0);
    EXPECT_DOUBLE_EQ(NyxMath::roundDecimal(-1e300, 0), -2147483648.0);
    EXPECT_DOUBLE_EQ(NyxMath::roundDecimal(1e12, 3), 2147483.647);
    EXPECT_DOUBLE_EQ(NyxMath::roundDecimal(std::numeric_limits<double>::infinity(), 1), 214748364.7);
}

TEST(NyxMath, BoundLerpAndBounds) {
    EXPECT_EQ(NyxMath::bound(5, 0, 10), 5);
    EXPECT_EQ(NyxMath::bound(-1, 0, 10), 0);
    EXPECT_EQ(NyxMath::bound(11, 0, 10), 10);
    EXPECT_EQ(NyxMath::bound(5, 8, 2), 2);  // min is applied first, then max
    EXPECT_EQ(NyxMath::lerp(10, 20, 0.25), 12.5);
    // inBounds excludes both ends, unlike the point-in-rectangle checks below.
    EXPECT_FALSE(NyxMath::inBounds(5, 5, 10));
    EXPECT_FALSE(NyxMath::inBounds(10, 5, 10));
    EXPECT_TRUE(NyxMath::inBounds(5.5, 5, 10));
}

TEST(NyxMath, ParityTruncatesTowardZero) {
    struct Case { double n; bool odd; };
    // Truncating -3.7 gives -3, odd, and -2.5 gives -2, even; NaN is not odd, and since isEven is
    // its negation, NaN counts as even.
    const Case cases[] = {{-3.7, true}, {2.9, false}, {3, true}, {-2.5, false}, {0.9, false},
                          {std::nan(""), false}};
    for (const auto& c : cases) {
        EXPECT_EQ(NyxMath::isOdd(c.n), c.odd) << c.n;
        EXPECT_EQ(NyxMath::isEven(c.n), !c.odd) << c.n;
    }
}

TEST(NyxMath, NumericComparison) {
    EXPECT_EQ(NyxMath::numericComparison(1, 2), -1);
    EXPECT_EQ(NyxMath::numericComparison(2, 1), 1);
    EXPECT_EQ(NyxMath::numericComparison(2, 2), 0);
    // NaN against 2 gives 0, the value for a tie.
    EXPECT_EQ(NyxMath::numericComparison(std::nan(""), 2), 0);
}

TEST(NyxMath, PointInRectanglesIncludesEdges) {
    // Arguments are the point, then the rectangle's x, y, width and height; all four edges count
    // as inside.
    EXPECT_TRUE(NyxMath::pointInCoordinates(10, 10, 0, 0, 10, 10));
    EXPECT_TRUE(NyxMath::pointInCoordinates(0, 0, 0, 0, 10, 10));
    EXPECT_FALSE(NyxMath::pointInCoordinates(10.01, 10, 0, 0, 10, 10));
    nyx::util::NyxRect rect(-5, -5, 10, 10);
    EXPECT_TRUE(NyxMath::pointInNyxRect(5, -5, rect));
    EXPECT_FALSE(NyxMath::pointInNyxRect(5, -5.5, rect));
    kit::Rectangle flash(-5, -5, 10, 10);
    EXPECT_TRUE(NyxMath::pointInRectangle(5, 5, flash));
    EXPECT_FALSE(NyxMath::pointInRectangle(6, 5, flash));
}

TEST(NyxMath, MaxAddTestsMaxFirst) {
    struct Case { int32_t value, amount, max, min, expected; };
    // The sum is tested against max before min, so with min 8 above max 3 the row 5 + 5 gives 3;
    // the sum is formed without wrapping, so INT_MIN - 1 falls below min and gives -5.
    const Case cases[] = {
        {8, 5, 10, 0, 10},
        {1, -5, 10, 0, 0},
        {1, -5, 10, -2, -2},
        {5, 5, 3, 8, 3},
        {4, 3, 10, 0, 7},
        {2147483647, 1, 2147483647, 0, 2147483647},  // no wrap before bounding
        {-2147483647 - 1, -1, 10, -5, -5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NyxMath::maxAdd(c.value, c.amount, c.max, c.min), c.expected)
            << c.value << "+" << c.amount;
    }
}

TEST(NyxMath, WrapValueAddsMagnitudes) {
    struct Case { int32_t value, amount, max, expected; };
    // The magnitudes of value and amount are added and reduced modulo |max|: -10 and 5 give 15,
    // not 355, and 10 modulo -7 gives 3; in the last row two INT_MIN magnitudes sum to 2^32, which
    // needs 64-bit arithmetic.
    const Case cases[] = {
        {-10, 5, 360, 15},
        {350, 20, 360, 10},
        {0, 329, 359, 329},
        {5, 5, -7, 3},
        {5, 5, 0, 0},  // a zero range gives 0
        {-2147483647 - 1, -2147483647 - 1, 1000, static_cast<int32_t>(4294967296LL % 1000)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NyxMath::wrapValue(c.value, c.amount, c.max), c.expected)
            << c.value << "," << c.amount << "," << c.max;
    }
}

TEST(NyxMath, VectorsAndDistances) {
    EXPECT_EQ(NyxMath::dotProduct(1, 2, 3, 4), 11);
    EXPECT_EQ(NyxMath::vectorLength(3, 4), 5);
    EXPECT_EQ(NyxMath::getDistance(nyx::util::NyxPoint(1, 1), nyx::util::NyxPoint(4, 5)), 5);
}

TEST(NyxMath, GetDecimalsCountsTheTextForm) {
    EXPECT_EQ(NyxMath::getDecimals(2.25), 2);
    EXPECT_EQ(NyxMath::getDecimals(3), 0);
    // 1.23456789012 has 11 decimals but counts as 8, so the count comes from a shortened text
    // form, not the exact value.
    EXPECT_EQ(NyxMath::getDecimals(1.23456789012), 8);
    EXPECT_EQ(NyxMath::getDecimals(-0.5), 1);
}

TEST(NyxMath, Equal) {
    // The default tolerance lies between 0.000005, which passes, and 0.0001, which fails; a third
    // argument replaces it.
    EXPECT_TRUE(NyxMath::equal(0.5, 0.500005));
    EXPECT_FALSE(NyxMath::equal(1, 1.0001));
    EXPECT_TRUE(NyxMath::equal(1, 1.0001, 0.001));
}
