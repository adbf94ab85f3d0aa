/*
 * Implements the Point operations that need math: length, scaling to a given length, distance,
 * interpolation and conversion from polar form.
 */
#include "kit/Point.h"

#include <cmath>

namespace kit {

double Point::get_length() const { return std::sqrt(x * x + y * y); }

// For (3, 4) the length is 5, so with thickness 10, f is 2 and the result is (6, 8). The zero
// check avoids dividing by a zero length.
void Point::normalize(double thickness) {
    if (x == 0 && y == 0) return;
    const double f = thickness / get_length();
    x *= f;
    y *= f;
}

double Point::distance(const Point& a, const Point& b) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

Point Point::interpolate(const Point& a, const Point& b, double f) {
    return {b.x + f * (a.x - b.x), b.y + f * (a.y - b.y)};
}

// The angle is in radians, as std::cos and std::sin take it.
Point Point::polar(double len, double angle) { return {len * std::cos(angle), len * std::sin(angle)}; }

}  // namespace kit
