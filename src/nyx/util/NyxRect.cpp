/*
 * Rectangle arithmetic on the four public fields. Right and bottom are derived as x + width and y
 * + height. The edge setters rewrite width or height so that the opposite edge stays where it was.
 */
#include "nyx/util/NyxRect.h"

#include <cmath>

#include "kit/Rectangle.h"
#include "nyx/util/NyxMath.h"
#include "nyx/util/NyxPoint.h"
#include "nyx/util/NyxStringUtil.h"

namespace nyx::util {

NyxRect::NyxRect(double X, double Y, double Width, double Height)
    : height(Height), width(Width), y(Y), x(X) {}

namespace {
// Unlike std::min/max, a NaN on either side gives NaN.
double minOf(double a, double b) { return std::isnan(a) || std::isnan(b) ? a + b : (a < b ? a : b); }
double maxOf(double a, double b) { return std::isnan(a) || std::isnan(b) ? a + b : (a > b ? a : b); }
}  // namespace

// All four bounds are worked out before any field is written, because get_right and get_bottom
// read x and width. (0,0,10,10) with (5,5,10,10) gives (0,0,15,15).
NyxRect& NyxRect::union_(const NyxRect& R) {
    const double minX = minOf(x, R.x);
    const double minY = minOf(y, R.y);
    const double maxX = maxOf(get_right(), R.get_right());
    const double maxY = maxOf(get_bottom(), R.get_bottom());
    x = minX;
    y = minY;
    width = maxX - minX;
    height = maxY - minY;
    return *this;
}

bool NyxRect::containsNyxPoint(const NyxPoint& point) const {
    return NyxMath::pointInNyxRect(point.x, point.y, *this);
}

bool NyxRect::overlaps(const NyxRect& R) const {
    // Strict comparisons: (0,0,10,10) and (10,0,5,5) give 10 > 10, which is false, so they do not
    // overlap.
    return R.x + R.width > x && x + width > R.x && R.y + R.height > y && y + height > R.y;
}

kit::Rectangle& NyxRect::copyToFlash(kit::Rectangle& flashRect) const {
    flashRect.x = x;
    flashRect.y = y;
    flashRect.width = width;
    flashRect.height = height;
    return flashRect;
}

NyxRect& NyxRect::copyFromFlash(const kit::Rectangle& flashRect) {
    x = flashRect.x;
    y = flashRect.y;
    width = flashRect.width;
    height = flashRect.height;
    return *this;
}

NyxRect& NyxRect::copyTo(NyxRect& rect) const {
    rect.x = x;
    rect.y = y;
    rect.width = width;
    rect.height = height;
    return rect;
}

NyxRect& NyxRect::copyFrom(const NyxRect& rect) {
    x = rect.x;
    y = rect.y;
    width = rect.width;
    height = rect.height;
    return *this;
}

NyxRect& NyxRect::set(double X, double Y, double Width, double Height) {
    x = X;
    y = Y;
    width = Width;
    height = Height;
    return *this;
}

double NyxRect::set_bottom(double value) {
    height = value - y;
    return value;
}

double NyxRect::get_bottom() const { return y + height; }

double NyxRect::set_top(double value) {
    // Height shrinks by how far the top moves, using the old y, so y must be written after. With y
    // 10 and height 20, set_top(15) gives height 15 and y 15, and the bottom stays at 30.
    height -= value - y;
    y = value;
    return value;
}

double NyxRect::get_top() const { return y; }

double NyxRect::set_right(double value) {
    width = value - x;
    return value;
}

double NyxRect::get_right() const { return x + width; }

double NyxRect::set_left(double value) {
    // Same order as set_top: width is adjusted from the old x before x moves, so the right edge
    // stays fixed.
    width -= value - x;
    x = value;
    return value;
}

double NyxRect::get_left() const { return x; }

void NyxRect::setSize(double Width, double Height) {
    width = Width;
    height = Height;
}

std::string NyxRect::toString() const {
    return NyxStringUtil::getDebugString({{"x", x}, {"y", y}, {"w", width}, {"h", height}});
}

}  // namespace nyx::util
