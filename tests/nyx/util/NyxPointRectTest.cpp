/*
 * Tests NyxPoint and NyxRect as value types and their conversion to and from kit::Point and
 * kit::Rectangle. RecordingPoint overrides the virtual setters to log each write, showing that
 * every copy and set path calls set_x before set_y, so a subclass sees every change in that order.
 * Containment includes edges while overlap is strict, and the edge setters move one edge and keep
 * the opposite one, even past it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kit/Point.h"
#include "kit/Rectangle.h"
#include "nyx/util/NyxPoint.h"
#include "nyx/util/NyxRect.h"

using nyx::util::NyxPoint;
using nyx::util::NyxRect;

namespace {

// Records every write through the virtual setters, as the mouse and touch classes would see them.
class RecordingPoint : public NyxPoint {
public:
    std::vector<std::string> writes;
    // Logs the value truncated to int, then delegates so the base class still stores it.
    double set_x(double X) override {
        writes.push_back("x=" + std::to_string(static_cast<int>(X)));
        return NyxPoint::set_x(X);
    }
    double set_y(double Y) override {
        writes.push_back("y=" + std::to_string(static_cast<int>(Y)));
        return NyxPoint::set_y(Y);
    }
};

}  // namespace

TEST(NyxPoint, StartsAtOriginAndSetWithoutArgumentsResets) {
    NyxPoint p;
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    p.set(3, 4);
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, 4);
    // set() with no arguments resets to the origin and returns the same point, so calls can be
    // chained.
    EXPECT_EQ(&p.set(), &p);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
}

TEST(NyxPoint, WritesGoThroughVirtualSettersXFirst) {
    RecordingPoint p;
    NyxPoint source(5, 6);
    p.copyFrom(source);
    p.set(1, 2);
    kit::Point flash(7, 8);
    p.copyFromFlash(flash);
    auto target = std::make_shared<RecordingPoint>();
    NyxPoint(9, 10).copyTo(target);
    // copyFrom, set and copyFromFlash each write x then y through the setters; copyTo calls the
    // target's setters, so target logs the source's values.
    EXPECT_EQ(p.writes, (std::vector<std::string>{"x=5", "y=6", "x=1", "y=2", "x=7", "y=8"}));
    EXPECT_EQ(target->writes, (std::vector<std::string>{"x=9", "y=10"}));
}

TEST(NyxPoint, CopyToWithoutTargetMakesANewEqualPoint) {
    NyxPoint source(1.5, -2.5);
    // With no target copyTo allocates a new point; given one, it returns that same pointer.
    auto copy = source.copyTo();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->x, 1.5);
    EXPECT_EQ(copy->y, -2.5);
    auto given = std::make_shared<NyxPoint>();
    EXPECT_EQ(source.copyTo(given), given);
}

TEST(NyxPoint, CopiesToAndFromTheKitPoint) {
    NyxPoint p(3, 4);
    kit::Point flash;
    EXPECT_EQ(&p.copyToFlash(flash), &flash);
    EXPECT_EQ(flash.x, 3);
    EXPECT_EQ(flash.y, 4);
    NyxPoint q;
    q.copyFromFlash(kit::Point(-1, 2));
    EXPECT_EQ(q.x, -1);
    EXPECT_EQ(q.y, 2);
}

TEST(NyxPoint, DistanceAndContainmentIncludeEdges) {
    // (3, 4) lies 5 from the origin; all three containment checks must agree that any edge is
    // inside and a point just past it is not.
    EXPECT_EQ(NyxPoint(0, 0).distanceTo(NyxPoint(3, 4)), 5);
    NyxRect rect(0, 0, 10, 10);
    struct Case { double x, y; bool inside; };
    const Case cases[] = {
        {0, 0, true}, {10, 10, true}, {10, 5, true}, {5, 0, true},
        {10.001, 5, false}, {-0.001, 5, false}, {5, 10.5, false},
    };
    for (const auto& c : cases) {
        NyxPoint p(c.x, c.y);
        EXPECT_EQ(p.inNyxRect(rect), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(p.inCoords(0, 0, 10, 10), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(rect.containsNyxPoint(p), c.inside) << c.x << "," << c.y;
    }
}

TEST(NyxPoint, DestroyKeepsTheValues) {
    NyxPoint p(1, 2);
    p.destroy();
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.y, 2);
}

TEST(NyxPoint, ToStringListsXThenY) {
    EXPECT_EQ(NyxPoint(1, 2).toString(), "(x: 1 | y: 2)");
    // Values show at most three decimals, so 0.12345 becomes 0.123, while -3 prints with no
    // fractional part.
    EXPECT_EQ(NyxPoint(0.12345, -3).toString(), "(x: 0.123 | y: -3)");
}

TEST(NyxRect, OverlapIsStrictSoSharedEdgesDoNotOverlap) {
    NyxRect a(0, 0, 10, 10);
    struct Case { NyxRect r; bool overlaps; };
    // Overlap needs a shared area, so rectangles that only touch do not overlap, while the 9.5 row
    // shares a 0.5 x 0.5 square; each row is checked both ways.
    const Case cases[] = {
        {NyxRect(10, 0, 5, 5), false},   // touches the right edge
        {NyxRect(0, 10, 5, 5), false},   // touches the bottom edge
        {NyxRect(-5, 0, 5, 5), false},   // touches the left edge
        {NyxRect(9.5, 9.5, 5, 5), true},
        {NyxRect(2, 2, 1, 1), true},     // inside
        {NyxRect(-5, -5, 30, 30), true}, // around
        {NyxRect(20, 20, 1, 1), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(a.overlaps(c.r), c.overlaps) << c.r.toString();
        EXPECT_EQ(c.r.overlaps(a), c.overlaps) << c.r.toString();
    }
}

TEST(NyxRect, EdgeSettersKeepTheOppositeEdge) {
    NyxRect r(10, 20, 30, 40);
    EXPECT_EQ(r.get_left(), 10);
    EXPECT_EQ(r.get_right(), 40);
    EXPECT_EQ(r.get_top(), 20);
    EXPECT_EQ(r.get_bottom(), 60);

    // Right is x + width, 10 + 30 = 40; left 15 shrinks width to 25 so right stays 40, and
    // set_right(50) later gives width 50 - 15 = 35.
    EXPECT_EQ(r.set_left(15), 15);
    EXPECT_EQ(r.x, 15);
    EXPECT_EQ(r.width, 25);
    EXPECT_EQ(r.get_right(), 40);

    EXPECT_EQ(r.set_top(30), 30);
    EXPECT_EQ(r.y, 30);
    EXPECT_EQ(r.height, 30);
    EXPECT_EQ(r.get_bottom(), 60);

    EXPECT_EQ(r.set_right(50), 50);
    EXPECT_EQ(r.x, 15);
    EXPECT_EQ(r.width, 35);
    EXPECT_EQ(r.set_bottom(70), 70);
    EXPECT_EQ(r.y, 30);
    EXPECT_EQ(r.height, 40);
}

TEST(NyxRect, CrossedEdgesLeaveANegativeSize) {
    NyxRect r(0, 0, 10, 10);
    // Nothing clamps: left 15 past right 10 leaves width 10 - 15 = -5, right -3 leaves -3 - 0, and
    // top 12 leaves 10 - 12.
    r.set_left(15);
    EXPECT_EQ(r.width, -5);
    NyxRect s(0, 0, 10, 10);
    s.set_right(-3);
    EXPECT_EQ(s.width, -3);
    NyxRect t(0, 0, 10, 10);
    t.set_top(12);
    EXPECT_EQ(t.height, -2);
}

TEST(NyxRect, UnionGrowsToHoldBoth) {
    NyxRect r(0, 0, 10, 10);
    // The union takes the smallest left and top and the largest right and bottom: rights 10 and 25
    // give width 25; for inner, left -4 and right 3 give width 7, top -6 and bottom 3 give height
    // 9.
    EXPECT_EQ(&r.union_(NyxRect(20, 5, 5, 10)), &r);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.width, 25);
    EXPECT_EQ(r.height, 15);

    NyxRect inner(2, 2, 1, 1);
    inner.union_(NyxRect(-4, -6, 2, 2));
    EXPECT_EQ(inner.x, -4);
    EXPECT_EQ(inner.y, -6);
    EXPECT_EQ(inner.width, 7);
    EXPECT_EQ(inner.height, 9);
}

TEST(NyxRect, UnionWithANaNCoordinateIsNaN) {
    // A NaN x spoils x and width, while the y axis is worked out apart and keeps 0 and 10.
    NyxRect r(std::nan(""), 0, 10, 10);
    r.union_(NyxRect(0, 0, 5, 5));
    EXPECT_TRUE(std::isnan(r.x));
    EXPECT_TRUE(std::isnan(r.width));
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.height, 10);
}

TEST(NyxRect, SetCopyAndKitRectangle) {
    NyxRect r;
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.height, 0);
    EXPECT_EQ(&r.set(1, 2, 3, 4), &r);
    NyxRect copy;
    EXPECT_EQ(&r.copyTo(copy), &copy);
    EXPECT_EQ(copy.toString(), "(x: 1 | y: 2 | w: 3 | h: 4)");
    NyxRect from;
    from.copyFrom(r);
    EXPECT_EQ(from.toString(), r.toString());
    from.setSize(7, 8);
    EXPECT_EQ(from.width, 7);
    EXPECT_EQ(from.height, 8);

    kit::Rectangle flash;
    r.copyToFlash(flash);
    EXPECT_EQ(flash.x, 1);
    EXPECT_EQ(flash.y, 2);
    EXPECT_EQ(flash.width, 3);
    EXPECT_EQ(flash.height, 4);
    NyxRect back;
    back.copyFromFlash(kit::Rectangle(5, 6, 7, 8));
    EXPECT_EQ(back.toString(), "(x: 5 | y: 6 | w: 7 | h: 8)");
    r.set();
    EXPECT_EQ(r.toString(), "(x: 0 | y: 0 | w: 0 | h: 0)");
}
