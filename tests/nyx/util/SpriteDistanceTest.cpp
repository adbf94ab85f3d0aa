/*
 * Checks that NyxMath's distance helpers and NyxAngle's angle helpers measure from a sprite's
 * origin position, meaning its position plus its origin, and shows how they round. Distances are
 * truncated to ints. The within tests are strict unless equality is asked for. Touches are
 * measured at their screen coordinates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "nyx/NyxSprite.h"
#include "nyx/input/touch/NyxTouch.h"
#include "nyx/util/NyxAngle.h"
#include "nyx/util/NyxMath.h"
#include "nyx/util/NyxPoint.h"

using nyx::NyxSprite;
using nyx::util::NyxAngle;
using nyx::util::NyxMath;
using nyx::util::NyxPoint;

namespace {
// A sprite whose origin position is (ox, oy): placed at (ox - 2, oy - 3) with origin (2, 3).
std::shared_ptr<NyxSprite> spriteWithOriginAt(double ox, double oy) {
    // The origin (2, 3) is set first, then the position is offset by it, so position plus origin
    // lands exactly on (ox, oy).
    auto s = std::make_shared<NyxSprite>();
    s->origin->set(2, 3);
    s->set_x(ox - 2);
    s->set_y(oy - 3);
    return s;
}
}  // namespace

TEST(SpriteDistance, MeasuredBetweenOriginPositionsAndTruncated) {
    auto a = spriteWithOriginAt(10, 10);
    auto b = spriteWithOriginAt(13, 14);  // 5 apart
    auto c = spriteWithOriginAt(11.9, 11.9);  // about 2.687 apart
    // Truncation: (10, 10) to (11.9, 11.9) is about 2.687, which gives 2, and to (10, 17.9) is
    // 7.9, which gives 7.
    EXPECT_EQ(NyxMath::distanceBetween(*a, *b), 5);
    EXPECT_EQ(NyxMath::distanceBetween(*a, *c), 2);
    EXPECT_EQ(NyxMath::distanceToPoint(*a, NyxPoint(10, 17.9)), 7);
}

TEST(SpriteDistance, WithinIsStrictUnlessEqualIsIncluded) {
    auto a = spriteWithOriginAt(10, 10);
    auto b = spriteWithOriginAt(13, 14);
    struct Case { double distance; bool includeEqual; bool expected; };
    // The distance is exactly 5, so 5 counts only with includeEqual, 5.01 always counts and 4.99
    // never does.
    const Case cases[] = {{5, false, false}, {5, true, true}, {5.01, false, true}, {4.99, true, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(NyxMath::isDistanceWithin(*a, *b, c.distance, c.includeEqual), c.expected)
            << c.distance << " " << c.includeEqual;
        EXPECT_EQ(NyxMath::isDistanceToPointWithin(*a, NyxPoint(13, 14), c.distance, c.includeEqual), c.expected);
    }
}

TEST(SpriteAngle, AtanFromTheOriginPosition) {
    auto a = spriteWithOriginAt(0, 0);
    auto below = spriteWithOriginAt(0, 5);
    // The flag asks for degrees; without it the result is atan2(dy, dx) in radians. Because y
    // grows downward, (1, -1) gives -45.
    EXPECT_DOUBLE_EQ(NyxAngle::angleBetween(*a, *below, true), 90);
    EXPECT_DOUBLE_EQ(NyxAngle::angleBetween(*a, *below), std::atan2(5, 0));
    EXPECT_DOUBLE_EQ(NyxAngle::angleBetweenPoint(*a, NyxPoint(-1, 0), true), 180);
    EXPECT_DOUBLE_EQ(NyxAngle::angleBetweenPoint(*a, NyxPoint(1, -1), true), -45);
}

TEST(SpriteDistance, TouchesAreMeasuredAtTheirScreenPosition) {
    auto a = spriteWithOriginAt(10, 10);
    nyx::input::touch::NyxTouch touch;
    touch.screenX = 13;
    touch.screenY = 14;
    // The touch's screen position (13, 14) is 5 from the origin position (10, 10).
    EXPECT_EQ(NyxMath::distanceToTouch(*a, touch), 5);
    EXPECT_FALSE(NyxMath::isDistanceToTouchWithin(*a, touch, 5));
    EXPECT_TRUE(NyxMath::isDistanceToTouchWithin(*a, touch, 5, true));
    // A null sprite gives an angle of 0.
    EXPECT_EQ(NyxAngle::angleBetweenTouch(nullptr, touch), 0);
}
