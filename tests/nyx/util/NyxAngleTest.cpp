/*
 * Checks NyxAngle's conversion factors and helpers against fixed points. getAngle measures
 * clockwise from up, where (0, -1) is 0 and (1, 0) is 90. rotatePoint turns a point about a pivot,
 * also clockwise from up, with small errors that each case's tolerance allows for. The remaining
 * tests cover wrapping and limiting, polar and cartesian forms, and the regenerated sin/cos
 * tables.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "nyx/util/NyxAngle.h"
#include "nyx/util/NyxPoint.h"

using nyx::util::NyxAngle;
using nyx::util::NyxPoint;

TEST(NyxAngle, Factors) {
    EXPECT_DOUBLE_EQ(NyxAngle::TO_DEG, 57.29577951308232);
    EXPECT_DOUBLE_EQ(NyxAngle::TO_RAD, 0.017453292519943295);
    EXPECT_DOUBLE_EQ(NyxAngle::asDegrees(std::numbers::pi), 180);
    EXPECT_DOUBLE_EQ(NyxAngle::asRadians(90), std::numbers::pi / 2);
}

TEST(NyxAngle, GetAngleIsPiecewiseLinear) {
    struct Case { double x, y, degrees; };
    // Between 90 at (1, 0) and 135 at (1, 1), the point (3, 1) lands at 112.5, whereas atan2 would
    // give about 108.4. The origin itself gives 0.
    const Case cases[] = {
        {0, -1, 0}, {1, 0, 90}, {0, 1, 180}, {-1, 0, -90},
        {1, 1, 135}, {-1, 1, -135}, {3, 1, 112.5}, {0, 0, 0},
        {1, -1, 45}, {-1, -1, -45},
    };
    const NyxPoint origin;
    for (const auto& c : cases) {
        EXPECT_NEAR(NyxAngle::getAngle(origin, NyxPoint(c.x, c.y)), c.degrees, 1e-9)
            << c.x << "," << c.y;
    }
    // From (5, 5) to (6, 5) gives the same 90 as from the origin to (1, 0), so only the difference
    // between the two points counts.
    EXPECT_NEAR(NyxAngle::getAngle(NyxPoint(5, 5), NyxPoint(6, 5)), 90, 1e-9);
}

TEST(NyxAngle, RotatePointApproximatesAClockwiseTurnFromUp) {
    struct Case { double angle, x, y, tolerance; };
    // Rotating (0, 10) about the origin at angle 0 gives y close to -10, and each result falls
    // just short of radius 10. At 45 degrees the error reaches about 0.007, hence the 1e-4
    // tolerance.
    const Case cases[] = {
        {0, 0, -9.9999999, 1e-6},
        {90, 9.9999999, 0, 1e-6},
        {180, 0, 9.9999999, 1e-6},
        {30, 4.9999999734, -8.6666666029, 1e-6},
        {45, 7.0781, -7.0781, 1e-4},
        {360, 0, -9.9999999, 1e-6},
        {720, 0, -9.9999999, 1e-6},
    };
    for (const auto& c : cases) {
        auto p = NyxAngle::rotatePoint(0, 10, 0, 0, c.angle);
        ASSERT_NE(p, nullptr);
        EXPECT_NEAR(p->x, c.x, c.tolerance) << c.angle;
        EXPECT_NEAR(p->y, c.y, c.tolerance) << c.angle;
    }
}

TEST(NyxAngle, RotatePointMirrorsOffTheVerticalAndReusesThePoint) {
    auto target = std::make_shared<NyxPoint>();
    // With a target given, the result is written into it and the same pointer is returned. (10, 0)
    // at angle 0 stays at (10, 0), while (0, 10) goes to (0, -10).
    auto result = NyxAngle::rotatePoint(10, 0, 0, 0, 0, target);
    EXPECT_EQ(result, target);
    EXPECT_NEAR(target->x, 10, 1e-6);
    EXPECT_NEAR(target->y, 0, 1e-6);
    // The offset from pivot (5, 5) is (0, 10); turned 90 degrees it lands at the pivot plus (10,
    // 0).
    auto pivoted = NyxAngle::rotatePoint(5, 15, 5, 5, 90);
    EXPECT_NEAR(pivoted->x, 5 + 9.9999999, 1e-6);
    EXPECT_NEAR(pivoted->y, 5, 1e-6);
}

TEST(NyxAngle, RotatePointEndsForEnormousAngles) {
    // A huge finite angle still gives a finite result, and infinity gives NaN; both calls must
    // return.
    auto huge = NyxAngle::rotatePoint(0, 10, 0, 0, 1e300);
    EXPECT_TRUE(std::isfinite(huge->x));
    auto infinite = NyxAngle::rotatePoint(0, 10, 0, 0, INFINITY);
    EXPECT_TRUE(std::isnan(infinite->x));
}

TEST(NyxAngle, WrapAngleAndAngleLimit) {
    // Results are compared as whole numbers: -179.9 comes back as -179, and 180 is kept as 180.
    EXPECT_EQ(NyxAngle::wrapAngle(190.5), -180);
    EXPECT_EQ(NyxAngle::wrapAngle(-200), 180);
    EXPECT_EQ(NyxAngle::wrapAngle(-179.9), -179);
    EXPECT_EQ(NyxAngle::wrapAngle(180), 180);
    // angleLimit clamps into [min, max]: 50 becomes 40 and -50 becomes -10.
    EXPECT_EQ(NyxAngle::angleLimit(50, -10, 40), 40);
    EXPECT_EQ(NyxAngle::angleLimit(-50, -10, 40), -10);
    EXPECT_EQ(NyxAngle::angleLimit(5, -10, 40), 5);
}

TEST(NyxAngle, PolarAndCartesian) {
    // The polar form packs radius into x and degrees into y. Here (0, -5) is -90, so it does not
    // share getAngle's zero direction, where (0, -1) is 0.
    auto polar = NyxAngle::getPolarCoords(0, -5);
    EXPECT_DOUBLE_EQ(polar->x, 5);
    EXPECT_DOUBLE_EQ(polar->y, -90);
    auto cart = NyxAngle::getCartesianCoords(2, 90);
    EXPECT_NEAR(cart->x, 0, 1e-12);
    EXPECT_NEAR(cart->y, 2, 1e-12);
    auto given = std::make_shared<NyxPoint>();
    EXPECT_EQ(NyxAngle::getCartesianCoords(1, 0, given), given);
    EXPECT_DOUBLE_EQ(given->x, 1);
}

TEST(NyxAngle, SinCosGeneratorTables) {
    // Each call rebuilds both tables at the given length: 4 gives four entries each, and 0 empties
    // them.
    NyxAngle::sinCosGenerator(4);
    const double cosExpected[] = {0.2146, -0.7032, -1.1872, -0.9389};
    const double sinExpected[] = {1.1685, 0.6163, -0.3161, -1.0536};
    ASSERT_EQ(NyxAngle::cosTable.size(), 4u);
    ASSERT_EQ(NyxAngle::sinTable.size(), 4u);
    for (int i = 0; i < 4; i++) {
        EXPECT_NEAR(NyxAngle::cosTable[i], cosExpected[i], 1e-4) << i;
        EXPECT_NEAR(NyxAngle::sinTable[i], sinExpected[i], 1e-4) << i;
    }
    NyxAngle::sinCosGenerator(0);
    EXPECT_TRUE(NyxAngle::cosTable.empty());
    EXPECT_TRUE(NyxAngle::sinTable.empty());
}
