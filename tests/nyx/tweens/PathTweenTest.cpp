/*
 * Tests the path tweens that move a NyxObject through a list of points: LinearPath along straight
 * segments and QuadPath along chained quadratic curves, three points making one segment and five
 * making two. Each factory measures the path once, keeping running lengths and their fractions of
 * the total; the tests check those tables, the positions reached each step at constant speed
 * forward and backward, the copying of points, getPoint's wrapping, the errors for too few points,
 * and straight or zero-length segments that must not produce NaN. points builds the point lists,
 * and errorOf captures the message of a thrown NyxError.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "nyx/NyxObject.h"
#include "nyx/tweens/motion/LinearPath.h"
#include "nyx/tweens/motion/QuadPath.h"
#include "nyx/util/NyxPoint.h"

using namespace nyx;
using nyx::tweens::DynamicRecord;
using nyx::tweens::NyxTween;
using nyx::tweens::motion::LinearPath;
using nyx::tweens::motion::QuadPath;
using nyx::util::NyxPoint;

namespace {

class PathTweenTest : public nyxtest::ManagersTest {};

// Makes a fresh shared NyxPoint for each pair, so the path's own copies can be told apart from
// these.
std::vector<std::shared_ptr<NyxPoint>> points(std::initializer_list<std::pair<double, double>> xy) {
    std::vector<std::shared_ptr<NyxPoint>> v;
    for (const auto& [x, y] : xy) v.push_back(std::make_shared<NyxPoint>(x, y));
    return v;
}

// Returns the message of a NyxError thrown by f, or an empty string if f returns normally; other
// exceptions are not caught here.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const util::NyxError& e) {
        return e.what();
    }
    return "";
}

// Segments of 50 (a 30-40-50 triangle) and 60 give 110 in all; _pointD holds the running totals
// and _pointT each total over 110, and speed 55 gives 2 s.
TEST_F(PathTweenTest, LinearPathMeasuresItsSegments) {
    auto p = NyxTween::linearPath(std::make_shared<NyxObject>(), points({{0, 0}, {30, 40}, {30, 100}}), 55, false);
    EXPECT_DOUBLE_EQ(p->distance, 110);
    EXPECT_EQ(p->_pointD, (std::vector<double>{0, 50, 110}));
    ASSERT_EQ(p->_pointT.size(), 3u);
    EXPECT_DOUBLE_EQ(p->_pointT[1], 50.0 / 110);
    EXPECT_DOUBLE_EQ(p->_pointT[2], 1);
    EXPECT_DOUBLE_EQ(p->duration, 2);
    EXPECT_DOUBLE_EQ(p->_speed, 55);
}

// Unlike the motions, the object is put on the new point in the same step: after 0.5 s of a 1-s
// run the point is 55 along, 5 past (30, 40) on the second segment, so at (30, 45) with index 1.
TEST_F(PathTweenTest, LinearPathPlacesTheObjectOnTheNewPointEveryStep) {
    auto object = std::make_shared<NyxObject>();
    NyxG::elapsed = 0.5;
    auto p = NyxTween::linearPath(object, points({{0, 0}, {30, 40}, {30, 100}}), 1);
    step();
    EXPECT_EQ(p->_index, 1);
    EXPECT_DOUBLE_EQ(p->x, 30);
    EXPECT_DOUBLE_EQ(p->y, 45);
    EXPECT_DOUBLE_EQ(object->x, 30);
    EXPECT_DOUBLE_EQ(object->y, 45);
    step();
    EXPECT_DOUBLE_EQ(object->x, 30);
    EXPECT_DOUBLE_EQ(object->y, 100);
}

// Backward, the index starts on the last point. After 0.8 s the scale is 1 - 0.8 = 0.2, which is
// 22 of the 110, or 0.44 of the first segment: (13.2, 17.6).
TEST_F(PathTweenTest, BackwardLinearPathRunsFromTheLastPoint) {
    auto object = std::make_shared<NyxObject>();
    NyxG::elapsed = 0.8;
    auto p = NyxTween::linearPath(object, points({{0, 0}, {30, 40}, {30, 100}}), 1, true,
                                  DynamicRecord::make({{"type", NyxTween::ONESHOT | NyxTween::BACKWARD}}));
    EXPECT_EQ(p->_index, 2);
    step();
    EXPECT_NEAR(p->scale, 0.2, 1e-12);
    EXPECT_EQ(p->_index, 1);
    EXPECT_NEAR(object->x, 13.2, 1e-9);
    EXPECT_NEAR(object->y, 17.6, 1e-9);
}

// The path holds its own point objects, so later edits to the given points do not move it.
TEST_F(PathTweenTest, PathsCopyTheirPoints) {
    auto given = points({{0, 0}, {10, 0}});
    auto p = NyxTween::linearPath(std::make_shared<NyxObject>(), given, 1);
    EXPECT_NE(p->points[0], given[0]);
    given[1]->x = 99;
    EXPECT_DOUBLE_EQ(p->points[1]->x, 10);
}

// An index past the end wraps, 4 becoming 1 with three points; a negative one gives null; an empty
// path of either kind throws.
TEST_F(PathTweenTest, GetPointWrapsTheIndex) {
    auto p = std::make_shared<LinearPath>();
    EXPECT_EQ(errorOf([&] { p->getPoint(0); }), "No points have been added to the path yet.");
    // addPoint returns the path, so the calls chain.
    p->addPoint(0, 0)->addPoint(1, 1)->addPoint(2, 2);
    EXPECT_DOUBLE_EQ(p->getPoint(4)->x, 1);
    EXPECT_DOUBLE_EQ(p->getPoint()->x, 0);
    EXPECT_EQ(p->getPoint(-1), nullptr);
    auto q = std::make_shared<QuadPath>();
    EXPECT_EQ(errorOf([&] { q->getPoint(0); }), "No points have been added to the path yet.");
}

// Each failing factory throws before the tween is listed, so the list stays empty.
TEST_F(PathTweenTest, TooFewPointsRaiseFromTheFactory) {
    EXPECT_EQ(errorOf([] { NyxTween::linearPath(std::make_shared<NyxObject>(), points({{0, 0}}), 1); }),
              "A LinearPath must have at least 2 points to operate.");
    const std::string quadError =
        "A QuadPath must have at least 3 points to operate and number of points must be a odd.";
    EXPECT_EQ(errorOf([] { NyxTween::quadPath(std::make_shared<NyxObject>(), points({{0, 0}, {1, 1}}), 1); }),
              quadError);
    EXPECT_EQ(errorOf([] {
                  NyxTween::quadPath(std::make_shared<NyxObject>(), points({{0, 0}, {1, 1}, {2, 2}, {3, 3}}), 1);
              }),
              quadError);
    EXPECT_TRUE(tweens().list.empty());
}

// A single segment matches the arc of the same curve measured by QuadMotion, about 147.894, with
// _curveT running from 0 to 1.
TEST_F(PathTweenTest, QuadPathMeasuresEachSegment) {
    auto one = NyxTween::quadPath(std::make_shared<NyxObject>(), points({{0, 0}, {50, 100}, {100, 0}}), 1);
    EXPECT_EQ(one->_numSegs, 1);
    EXPECT_NEAR(one->_distance, 147.894, 0.001);
    EXPECT_EQ(one->_curveT, (std::vector<double>{0, 1}));

    // The second segment mirrors the first, so the total doubles and the boundary falls at exactly
    // half.
    auto two = NyxTween::quadPath(std::make_shared<NyxObject>(),
                                  points({{0, 0}, {50, 100}, {100, 0}, {150, -100}, {200, 0}}), 2);
    EXPECT_EQ(two->_numSegs, 2);
    EXPECT_NEAR(two->_distance, 2 * one->_distance, 1e-9);
    ASSERT_EQ(two->_curveT.size(), 3u);
    EXPECT_NEAR(two->_curveT[1], 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(two->_curveT[2], 1);
}

// Segments whose points are in line measure their straight length; a path of length 0 stays
// where it is rather than turning to NaN.
TEST_F(PathTweenTest, QuadPathOfStraightSegmentsStaysFinite) {
    auto object = std::make_shared<NyxObject>();
    // Both segments measure 100: the first has its control on its start, and the second gives x =
    // 100 + 140s - 40s², which only increases; 200 at speed 50 is 4 s, sixteen steps.
    auto path = NyxTween::quadPath(object, points({{0, 0}, {0, 0}, {100, 0}, {170, 0}, {200, 0}}), 50, false);
    EXPECT_NEAR(path->_distance, 200, 1e-9);
    EXPECT_NEAR(path->duration, 4, 1e-9);
    ASSERT_EQ(path->_curveT.size(), 3u);
    EXPECT_NEAR(path->_curveT[1], 0.5, 1e-12);
    for (int i = 0; i < 16; i++) {
        step();
        ASSERT_TRUE(std::isfinite(object->x)) << i;
        EXPECT_DOUBLE_EQ(object->y, 0);
    }
    EXPECT_DOUBLE_EQ(object->x, 200);

    auto still = std::make_shared<NyxObject>();
    // With every point equal the total is 0, so the fractions are split evenly, 0, 0.5, 1, instead
    // of dividing by zero, and the object stays on (5, 7).
    auto none = NyxTween::quadPath(still, points({{5, 7}, {5, 7}, {5, 7}, {5, 7}, {5, 7}}), 1);
    EXPECT_EQ(none->_distance, 0);
    EXPECT_EQ(none->_curveT, (std::vector<double>{0, 0.5, 1}));
    for (int i = 0; i < 4; i++) {
        step();
        EXPECT_DOUBLE_EQ(still->x, 5) << i;
        EXPECT_DOUBLE_EQ(still->y, 7) << i;
    }
}

// The two segments are equal, so in a 2-s run each takes 1 s; 0.5 s is half of the first by
// length, whose midpoint by symmetry is (50, 50), and 1.5 s is half of the second, (150, -50).
TEST_F(PathTweenTest, QuadPathTravelsItsSegmentsAtConstantSpeed) {
    auto object = std::make_shared<NyxObject>();
    NyxTween::quadPath(object, points({{0, 0}, {50, 100}, {100, 0}, {150, -100}, {200, 0}}), 2);
    step(2);  // half of the first segment
    EXPECT_DOUBLE_EQ(object->x, 50);
    EXPECT_DOUBLE_EQ(object->y, 50);
    step(4);  // half of the second
    EXPECT_NEAR(object->x, 150, 1e-9);
    EXPECT_NEAR(object->y, -50, 1e-9);
    step(2);
    EXPECT_DOUBLE_EQ(object->x, 200);
    EXPECT_DOUBLE_EQ(object->y, 0);
}

// Backward starts on the last segment, index 1: 0.5 s reaches its middle, and the full 2 s brings
// the object to the first point with index 0.
TEST_F(PathTweenTest, BackwardQuadPathStartsOnTheLastSegment) {
    auto object = std::make_shared<NyxObject>();
    auto p = NyxTween::quadPath(object, points({{0, 0}, {50, 100}, {100, 0}, {150, -100}, {200, 0}}), 2, true,
                                DynamicRecord::make({{"type", NyxTween::PERSIST | NyxTween::BACKWARD}}));
    EXPECT_EQ(p->_index, 1);
    step(2);
    EXPECT_NEAR(object->x, 150, 1e-9);
    EXPECT_NEAR(object->y, -50, 1e-9);
    step(6);
    EXPECT_DOUBLE_EQ(object->x, 0);
    EXPECT_DOUBLE_EQ(object->y, 0);
    EXPECT_EQ(p->_index, 0);
}

// The path is 40 long with a 1-s run, so after 0.5 s it is 20 along: 10 on the first segment,
// nothing on the repeated point, and 10 up the last, giving (10, 10).
TEST_F(PathTweenTest, ZeroLengthSegmentIsPassedOver) {
    auto object = std::make_shared<NyxObject>();
    NyxTween::linearPath(object, points({{0, 0}, {10, 0}, {10, 0}, {10, 30}}), 1);
    step(2);
    EXPECT_DOUBLE_EQ(object->x, 10);
    EXPECT_DOUBLE_EQ(object->y, 10);
}

}  // namespace
