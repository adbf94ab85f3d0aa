/*
 * Implements Rectangle containment, equality, growth, intersection and union, each computed from
 * the edges x, y, x + width and y + height.
 */
#include "kit/Rectangle.h"

#include <algorithm>

namespace kit {

// The test is half-open. For (0, 0, 10, 10), the point (0, 0) is inside but (10, 5) is not.
bool Rectangle::contains(double px, double py) const {
    return px >= x && py >= y && px < x + width && py < y + height;
}

bool Rectangle::containsRect(const Rectangle& r) const {
    // An empty rectangle counts as inside only when strictly within the edges.
    if (r.width <= 0 || r.height <= 0)
        return r.x > x && r.y > y && r.get_right() < get_right() && r.get_bottom() < get_bottom();
    // A non-empty rectangle may share edges, so (0, 0, 10, 10) contains itself.
    return r.x >= x && r.y >= y && r.get_right() <= get_right() && r.get_bottom() <= get_bottom();
}

bool Rectangle::equals(const Rectangle& r) const {
    return x == r.x && y == r.y && width == r.width && height == r.height;
}

// Each side moves outward, so width grows by twice dx and height by twice dy. Negative values
// shrink the rectangle instead.
void Rectangle::inflate(double dx, double dy) {
    x -= dx;
    width += dx * 2;
    y -= dy;
    height += dy * 2;
}

// Touching edges give no overlap. For (0, 0, 10, 10) and (10, 0, 5, 5), x1 and x0 are both 10, so
// the result is empty.
Rectangle Rectangle::intersection(const Rectangle& r) const {
    const double x0 = std::max(x, r.x);
    const double x1 = std::min(get_right(), r.get_right());
    if (x1 <= x0) return {};
    const double y0 = std::max(y, r.y);
    const double y1 = std::min(get_bottom(), r.get_bottom());
    if (y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Rectangle::intersects(const Rectangle& r) const { return !intersection(r).isEmpty(); }

// An empty side returns the other side unchanged. This means an empty (0, 0, 0, 0) never stretches
// the union toward the origin.
Rectangle Rectangle::union_(const Rectangle& r) const {
    if (isEmpty()) return r;
    if (r.isEmpty()) return *this;
    const double x0 = std::min(x, r.x);
    const double y0 = std::min(y, r.y);
    const double x1 = std::max(get_right(), r.get_right());
    const double y1 = std::max(get_bottom(), r.get_bottom());
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace kit
