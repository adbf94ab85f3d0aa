/*
 * Exercises the motion tweens that NyxTween's factories build around a NyxObject: straight lines,
 * quadratic and cubic curves, and circles. Each test creates a motion through the ManagersTest
 * fixture, advances every tween with step(), and checks the motion's own point, the object's
 * position, the measured distance and the duration. A final flag of false makes the number before
 * it a speed, so the duration becomes the measured length divided by it. numericArc gives an
 * independent reference for the quadratic arc length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "TweenTestSupport.h"
#include "nyx/NyxObject.h"
#include "nyx/tweens/motion/CircularMotion.h"
#include "nyx/tweens/motion/CubicMotion.h"
#include "nyx/tweens/motion/LinearMotion.h"
#include "nyx/tweens/motion/QuadMotion.h"

using namespace nyx;
using nyx::tweens::DynamicRecord;
using nyx::tweens::NyxTween;

namespace {

// Empty fixture so the motion tests share the manager setup and the step() helper of ManagersTest.
class MotionTest : public nyxtest::ManagersTest {};

// Arc length of (0, 0) -> (50, 100) -> (100, 0), summed over fine chords.
double numericArc() {
    // The sum starts from the curve's start point, the origin, and each chord runs from the
    // previous sample to the next; 200000 chords bring the total within 1e-6 of the closed form
    // checked below.
    double length = 0, px = 0, py = 0;
    const int n = 200000;
    for (int i = 1; i <= n; i++) {
        // Quadratic Bezier at parameter s with u = 1 - s: the start term u² times (0, 0) drops
        // out, leaving 2us times the control point plus s² times the end.
        const double s = static_cast<double>(i) / n, u = 1 - s;
        const double x = 2 * 50 * u * s + 100 * s * s;
        const double y = 2 * 100 * u * s;
        length += std::hypot(x - px, y - py);
        px = x;
        py = y;
    }
    return length;
}

// 30-40-50 triangle: the line is 50 long, so a speed of 10 gives 5 s; building the motion also
// marks the object immovable.
TEST_F(MotionTest, LinearMotionBySpeedMeasuresItsLine) {
    auto object = std::make_shared<NyxObject>();
    auto m = NyxTween::linearMotion(object, 0, 0, 30, 40, 10, false);
    EXPECT_DOUBLE_EQ(m->get_distance(), 50);
    EXPECT_DOUBLE_EQ(m->duration, 5);
    EXPECT_TRUE(object->immovable);
}

// The object starts at (5, 5), so reading (0, 0) after the first step shows it was put on the
// start point; it trails the motion point by a step, skips (30, 60) and jumps to the end when the
// one-shot tween finishes and leaves the list.
TEST_F(MotionTest, TheObjectTrailsByOneStepAndLandsOnTheEnd) {
    auto object = std::make_shared<NyxObject>(5, 5);
    auto m = NyxTween::linearMotion(object, 0, 0, 40, 80, 1);
    const double xs[] = {0, 10, 20, 40};
    const double ys[] = {0, 20, 40, 80};
    for (int i = 0; i < 4; i++) {
        step();
        EXPECT_DOUBLE_EQ(object->x, xs[i]) << "step " << i + 1;
        EXPECT_DOUBLE_EQ(object->y, ys[i]) << "step " << i + 1;
    }
    EXPECT_DOUBLE_EQ(m->x, 40);
    EXPECT_TRUE(tweens().list.empty());
}

// Reaches the end at half the run.
double earlyEnd(double t) { return t >= 0.5 ? 1 : t; }

// Both tweens wait 2 s (eight steps) and use an ease that reaches 1 halfway through the run; the
// linear motion completes as soon as its point is at the end, 0.5 s into the run, while the
// quadratic one completes only when its full second has passed.
TEST_F(MotionTest, LinearMotionEndsWhenItsPointReachesTheEndEarly) {
    int linearEnd = 0, quadEnd = 0, stepNo = 0;
    // Builds the options for one tween; the complete callback captures end and stepNo by
    // reference, so it stores the step number on which that tween finished.
    auto options = [&](int& end) {
        return DynamicRecord::make({{"startDelay", 2.0},
                                    {"ease", tweens::NyxEase::value(earlyEnd)},
                                    {"complete", NyxTween::completeValue([&](const std::shared_ptr<NyxTween>&) { end = stepNo; })}});
    };
    NyxTween::linearMotion(std::make_shared<NyxObject>(), 0, 0, 10, 0, 1, true, options(linearEnd));
    NyxTween::quadMotion(std::make_shared<NyxObject>(), 0, 0, 5, 5, 10, 0, 1, true, options(quadEnd));
    for (stepNo = 1; stepNo <= 14; stepNo++) step();
    EXPECT_EQ(linearEnd, 10);  // 2.5 s
    EXPECT_EQ(quadEnd, 12);    // 3 s
}

// Speed 100 over an arc of about 147.894 gives a duration of about 1.47894 s.
TEST_F(MotionTest, QuadMotionMeasuresItsArcInClosedForm) {
    auto m = NyxTween::quadMotion(std::make_shared<NyxObject>(), 0, 0, 50, 100, 100, 0, 100, false);
    EXPECT_NEAR(m->get_distance(), 147.894, 0.001);
    EXPECT_NEAR(m->get_distance(), numericArc(), 1e-6);
    EXPECT_NEAR(m->duration, 1.47894, 0.00001);
}

// After two 0.25-s steps of a 1-s run the parameter is 0.5, where the curve is at 2·0.5·0.5·(50,
// 100) + 0.25·(100, 0) = (50, 50); the distance then read lies below the full arc and above 50.
TEST_F(MotionTest, QuadDistanceReadAfterMovingMeasuresFromThePointReached) {
    auto m = NyxTween::quadMotion(std::make_shared<NyxObject>(), 0, 0, 50, 100, 100, 0, 1);
    step(2);
    EXPECT_DOUBLE_EQ(m->x, 50);
    EXPECT_DOUBLE_EQ(m->y, 50);
    EXPECT_LT(m->get_distance(), numericArc());
    EXPECT_GT(m->get_distance(), 50);
}

// (0, 0) to (60, 80) is 100 long, so speed 50 gives 2 s.
TEST_F(MotionTest, StraightQuadCurveMeasuresItsLine) {
    // Control point midway: the closed form would divide by zero.
    auto m = NyxTween::quadMotion(std::make_shared<NyxObject>(), 0, 0, 30, 40, 60, 80, 50, false);
    EXPECT_DOUBLE_EQ(m->get_distance(), 100);
    EXPECT_DOUBLE_EQ(m->duration, 2);
}

// Control points on the line (0, 0) - (100, 0): the length is the distance travelled, the
// straight length unless the point overshoots the end and comes back.
TEST_F(MotionTest, QuadCurvesInLineMeasureTheDistanceTravelled) {
    // Only the control x changes; every case starts at (0, 0) and ends at (100, 0).
    struct Case {
        double controlX, length;
    } cases[] = {{0, 100}, {70, 100}, {100, 100}, {30, 100}, {150, 125}, {-50, 125}};
    // For control 150 the curve x = 300s - 200s² peaks at 112.5 when s = 0.75 and comes back,
    // travelling 112.5 + 12.5 = 125; control -50 first dips to -12.5 at s = 0.25, giving the same
    // 125.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "control x " << c.controlX);
        auto object = std::make_shared<NyxObject>();
        auto m = NyxTween::quadMotion(object, 0, 0, c.controlX, 0, 100, 0, 50, false);
        EXPECT_NEAR(m->get_distance(), c.length, 1e-9);
        // Speed 50 gives 2 s for a length of 100 and 2.5 s for 125.
        EXPECT_NEAR(m->duration, c.length / 50, 1e-9);
        step();
        EXPECT_TRUE(std::isfinite(object->x));
        EXPECT_DOUBLE_EQ(object->y, 0);
        // Thirteen steps in all cover 3.25 s, past both durations, so each object has landed on
        // the end.
        step(12);
        EXPECT_DOUBLE_EQ(object->x, 100);
    }
    // Vertical, and with the points reversed.
    EXPECT_NEAR(NyxTween::quadMotion(std::make_shared<NyxObject>(), 5, 0, 5, 0, 5, 40, 1)->get_distance(), 40, 1e-9);
    EXPECT_NEAR(NyxTween::quadMotion(std::make_shared<NyxObject>(), 100, 0, 100, 0, 0, 0, 1)->get_distance(), 100,
                1e-9);
}

// The motion points are checked against each curve at a parameter equal to the elapsed fraction of
// the run; the cubic runs through (0, 0), (0, 100), (100, 100), (100, 0), giving for example x =
// 3·0.75·0.0625·100 + 0.015625·100 = 15.625 at s = 0.25.
TEST_F(MotionTest, QuadAndCubicMotionsFollowTheirCurves) {
    auto quad = NyxTween::quadMotion(std::make_shared<NyxObject>(), 0, 0, 50, 100, 100, 0, 1);
    auto cubic = NyxTween::cubicMotion(std::make_shared<NyxObject>(), 0, 0, 0, 100, 100, 100, 100, 0, 1);
    struct Point {
        double qx, qy, cx, cy;
    };
    // s = 0.25, 0.5, 0.75, 1
    const Point expected[] = {{0.25 * 0.75 * 100 + 6.25, 37.5, 15.625, 56.25},
                              {50, 50, 50, 75},
                              {2 * 50 * 0.25 * 0.75 + 56.25, 37.5, 84.375, 56.25},
                              {100, 0, 100, 0}};
    for (const auto& e : expected) {
        step();
        EXPECT_DOUBLE_EQ(quad->x, e.qx);
        EXPECT_DOUBLE_EQ(quad->y, e.qy);
        EXPECT_DOUBLE_EQ(cubic->x, e.cx);
        EXPECT_DOUBLE_EQ(cubic->y, e.cy);
    }
}

// Given 90, the stored angle is -π/2, which puts the start point at (100, 90), ten less than the
// centre in y; a clockwise quarter turn in one 0.25-s step then reaches (110, 100).
TEST_F(MotionTest, CircularMotionStartsAboveTheCentreAndTurnsClockwise) {
    auto object = std::make_shared<NyxObject>();
    auto m = NyxTween::circularMotion(object, 100, 100, 10, 90, true, 1);
    EXPECT_DOUBLE_EQ(m->angle, -std::numbers::pi / 2);
    step();
    // Placed on the start point first, never at the origin.
    EXPECT_NEAR(object->x, 100, 1e-9);
    EXPECT_NEAR(object->y, 90, 1e-9);
    EXPECT_NEAR(m->x, 110, 1e-9);  // a quarter turn clockwise: to the right
    EXPECT_NEAR(m->y, 100, 1e-9);
    // Three more steps finish the 1-s turn; the object, one step behind, is back on the start
    // point.
    step(3);
    EXPECT_NEAR(object->x, 100, 1e-9);
    EXPECT_NEAR(object->y, 90, 1e-9);

    // Turning the other way from the same relative start, (0, -10), the quarter turn reaches (-10,
    // 0).
    auto anti = NyxTween::circularMotion(std::make_shared<NyxObject>(), 0, 0, 10, 90, false, 1);
    step();
    EXPECT_NEAR(anti->x, -10, 1e-9);
}

// A radius of 10 gives a circumference of 20π, so a speed of 20π takes exactly 1 s.
TEST_F(MotionTest, CircularMotionBySpeedRunsOneCircumference) {
    auto m = NyxTween::circularMotion(std::make_shared<NyxObject>(), 0, 0, 10, 0, true,
                                      20 * std::numbers::pi, false);
    EXPECT_DOUBLE_EQ(m->get_circumference(), 20 * std::numbers::pi);
    EXPECT_DOUBLE_EQ(m->duration, 1);
}

// Once destroyed, the motion no longer writes to the object: a restart and another step leave its
// x where it was, and immovable stays set.
TEST_F(MotionTest, DestroyForgetsTheObjectWhereItIs) {
    auto object = std::make_shared<NyxObject>();
    auto m = NyxTween::linearMotion(object, 0, 0, 100, 0, 1, true,
                                    DynamicRecord::make({{"type", NyxTween::PERSIST}}));
    step(2);
    m->destroy();
    const double x = object->x;
    m->start();
    step();
    EXPECT_DOUBLE_EQ(object->x, x);
    EXPECT_TRUE(object->immovable);
}

}  // namespace
