/*
 * Exercises NyxVelocity's movement helpers on small NyxObject subclasses with a fixed frame time
 * of 0.016 seconds. Aimable adds the origin and facing fields that the aiming helpers read, and
 * TouchPoint carries only screen coordinates. The camera and mouse in NyxG are global, so tests
 * that replace them restore them before returning. Expected values are worked from the frame time,
 * truncation to ints and the sprites' origin positions.
 */
#include "nyx/util/NyxVelocity.h"

#include <gtest/gtest.h>

#include "nyx/NyxCamera.h"
#include "nyx/NyxG.h"
#include "nyx/NyxObject.h"
#include "nyx/util/NyxPoint.h"

using nyx::NyxObject;
using nyx::util::NyxPoint;
using nyx::util::NyxVelocity;

namespace {

// The parts of a sprite the aiming helpers read.
struct Aimable : NyxObject {
    // The origin is added to the object's position to give the point that aiming measures from;
    // the default is (0, 0).
    std::shared_ptr<NyxPoint> origin = std::make_shared<NyxPoint>();
    // An object that is never given a facing behaves as if it faces right.
    int32_t facing = NyxObject::RIGHT;
    using NyxObject::NyxObject;
};

// NyxG::elapsed is global state, so it is saved in SetUp and restored in TearDown; this keeps the
// frame time at 0.016 in every test here without leaking it into other tests.
class NyxVelocityTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = nyx::NyxG::elapsed;
        nyx::NyxG::elapsed = 0.016;
    }
    void TearDown() override { nyx::NyxG::elapsed = saved; }
    double saved = 0;
};

TEST_F(NyxVelocityTest, ComputeVelocity) {
    struct Case {
        double v, a, d, max, expected;
    };
    // With elapsed 0.016, a drag of 100 takes off 1.6 per call, so 10 gives 8.4 and 1 stops at 0.
    // An acceleration of 50 adds 0.8, and drag is not applied while accelerating.
    const Case cases[] = {
        {10, 0, 100, 0, 8.4},     // drag slows
        {1, 0, 100, 0, 0},        // drag stops, never reverses
        {-1, 0, 100, 0, 0},
        {-10, 0, 100, 0, -8.4},
        {0, 50, 1000, 0, 0.8},    // acceleration wins over drag
        {500, 0, 0, 200, 200},    // limit
        {-500, 0, 0, 200, -200},
        {500, 0, 0, 0, 500},      // a maximum of 0 is no limit
        {7, 0, 0, 10, 7},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(NyxVelocity::computeVelocity(c.v, c.a, c.d, c.max), c.expected, 1e-12)
            << c.v << " " << c.a << " " << c.d << " " << c.max;
    }
}

TEST_F(NyxVelocityTest, VelocityFromAngleTruncates) {
    struct Case {
        int32_t angle, speed;
        double x, y;
    };
    // Angles are in degrees, and each component is truncated toward zero: 45 degrees at 100 gives
    // 70.71, which becomes 70, and 135 degrees gives -70 rather than -71.
    const Case cases[] = {{90, 100, 0, 100}, {180, 100, -100, 0}, {0, 50, 50, 0},
                          {-90, 50, 0, -50}, {45, 100, 70, 70},   {135, 100, -70, 70}};
    for (const auto& c : cases) {
        const auto p = NyxVelocity::velocityFromAngle(c.angle, c.speed);
        EXPECT_EQ(p->x, c.x) << c.angle;
        EXPECT_EQ(p->y, c.y) << c.angle;
    }
}

TEST_F(NyxVelocityTest, VelocityFromFacing) {
    struct Case {
        int32_t facing;
        double x, y;
    };
    // UP gives a negative y because y grows downward; NONE gives the same result as RIGHT.
    const Case cases[] = {{NyxObject::UP, 0, -50}, {NyxObject::DOWN, 0, 50}, {NyxObject::LEFT, -50, 0},
                          {NyxObject::RIGHT, 50, 0}, {NyxObject::NONE, 50, 0}};
    for (const auto& c : cases) {
        auto s = std::make_shared<Aimable>();
        s->facing = c.facing;
        const auto p = NyxVelocity::velocityFromFacing(s, 50);
        EXPECT_EQ(p->x, c.x) << c.facing;
        EXPECT_EQ(p->y, c.y) << c.facing;
    }
    // A null sprite gives a null result instead of a point.
    EXPECT_EQ(NyxVelocity::velocityFromFacing(std::shared_ptr<Aimable>(), 50), nullptr);
}

TEST_F(NyxVelocityTest, MoveTowardsPointWithATimeLimit) {
    auto s = std::make_shared<Aimable>();
    s->acceleration->set(1, 2);
    // 301.9 pixels away: the distance truncates to 301, the speed to 150.
    NyxVelocity::moveTowardsPoint(s, std::make_shared<NyxPoint>(301.9, 0), 60, 2000);
    EXPECT_DOUBLE_EQ(s->velocity->x, 150);
    EXPECT_DOUBLE_EQ(s->velocity->y, 0);
    EXPECT_EQ(s->acceleration->x, 1);  // left alone
    EXPECT_EQ(s->maxVelocity->x, 10000);
}

TEST_F(NyxVelocityTest, MoveTowardsObjectMeasuresFromTheOrigins) {
    // Each reference point is position plus origin: a is at (5, 5) and b at (5, 25), straight
    // below a, so the whole speed of 100 goes to y.
    auto a = std::make_shared<Aimable>(0, 0, 10, 10);
    auto b = std::make_shared<Aimable>(0, 20, 10, 10);
    a->origin->set(5, 5);
    b->origin->set(5, 5);
    NyxVelocity::moveTowardsObject(a, b, 100);
    EXPECT_NEAR(a->velocity->x, 0, 1e-9);
    EXPECT_DOUBLE_EQ(a->velocity->y, 100);
    // The origin shifts the aim: b's reference is now straight right of a's.
    b->origin->set(25, -15);
    NyxVelocity::moveTowardsObject(a, b, 100);
    EXPECT_DOUBLE_EQ(a->velocity->x, 100);
    EXPECT_NEAR(a->velocity->y, 0, 1e-9);
}

TEST_F(NyxVelocityTest, AccelerateTowardsZeroesVelocityAndSetsLimits) {
    auto s = std::make_shared<Aimable>();
    s->velocity->set(9, 9);
    // The target is at angle pi from the reference point (0, 0), so the whole acceleration of 100
    // goes to -x; velocity is zeroed, and the last two arguments become maxVelocity.
    NyxVelocity::accelerateTowardsPoint(s, std::make_shared<NyxPoint>(-10, 0), 100, 30, 40);
    EXPECT_EQ(s->velocity->x, 0);
    EXPECT_EQ(s->velocity->y, 0);
    EXPECT_EQ(s->acceleration->x, -100);
    EXPECT_EQ(s->acceleration->y, 0);  // sin(pi) × 100 truncates to 0
    EXPECT_EQ(s->maxVelocity->x, 30);
    EXPECT_EQ(s->maxVelocity->y, 40);
}

// The parts of a touch the aiming helpers read.
struct TouchPoint {
    // Only the screen coordinates are read, so a touch is aimed at in screen space.
    int32_t screenX = 0;
    int32_t screenY = 0;
};

TEST_F(NyxVelocityTest, MoveTowardsTouchAimsFromTheScreenPosition) {
    const auto savedCamera = nyx::NyxG::camera;
    nyx::NyxG::camera = std::make_shared<nyx::NyxCamera>(0, 0, 100, 100, 1);
    // With the camera scrolled 100 to the right, the sprite at world (100, 0) is drawn at screen
    // (0, 0), so the touch at (30, 40) lies 50 away on a 3-4-5 line and the speed of 50 splits
    // into 30 and 40.
    nyx::NyxG::camera->scroll->set(100, 0);
    auto s = std::make_shared<Aimable>(100, 0, 1, 1);  // on screen at (0, 0)
    auto touch = std::make_shared<TouchPoint>(TouchPoint{30, 40});
    NyxVelocity::moveTowardsTouch(s, touch, 50);
    EXPECT_NEAR(s->velocity->x, 30, 1e-9);
    EXPECT_NEAR(s->velocity->y, 40, 1e-9);
    // The time limit measures from the world reference position (100, 0) to (30, 40):
    // distance 80.6 truncates to 80, over half a second gives 160.
    NyxVelocity::moveTowardsTouch(s, touch, 50, 500);
    // The direction still comes from the screen position (0.6, 0.8); only the speed, 160, comes
    // from the world distance.
    EXPECT_NEAR(s->velocity->x, 160 * 0.6, 1e-9);
    EXPECT_NEAR(s->velocity->y, 160 * 0.8, 1e-9);
    NyxVelocity::accelerateTowardsTouch(s, touch, 100, 7, 8);
    // Acceleration uses the same screen direction: 100 × 0.6 gives 60 and 100 × 0.8 gives 80.
    EXPECT_EQ(s->acceleration->x, 60);
    EXPECT_EQ(s->acceleration->y, 80);
    nyx::NyxG::camera = savedCamera;
}

TEST_F(NyxVelocityTest, NullSourcesAndTargetsDoNothing) {
    auto s = std::make_shared<Aimable>();
    s->velocity->set(3, 4);
    const std::shared_ptr<Aimable> none;
    // Each call is given a null source, target or touch, and none of them may change s's velocity
    // of (3, 4).
    NyxVelocity::moveTowardsPoint(s, nullptr);
    NyxVelocity::moveTowardsPoint(none, std::make_shared<NyxPoint>(1, 1));
    NyxVelocity::moveTowardsObject(s, none);
    NyxVelocity::accelerateTowardsObject(none, s, 1, 1, 1);
    NyxVelocity::accelerateTowardsPoint(s, nullptr, 1, 1, 1);
    NyxVelocity::moveTowardsTouch(s, std::shared_ptr<TouchPoint>());
    const auto savedMouse = nyx::NyxG::mouse;
    nyx::NyxG::mouse = nullptr;
    NyxVelocity::moveTowardsMouse(s);
    NyxVelocity::accelerateTowardsMouse(s, 1, 1, 1);
    nyx::NyxG::mouse = savedMouse;
    EXPECT_EQ(s->velocity->x, 3);
    EXPECT_EQ(s->velocity->y, 4);
}

}  // namespace
