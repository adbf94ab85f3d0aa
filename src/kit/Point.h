#pragma once
// A 2-D point (or vector) with floating-point coordinates.
namespace kit {

class Point {
public:
    double x = 0;
    double y = 0;

    Point() = default;
    Point(double X, double Y) : x(X), y(Y) {}

    // Distance from (0, 0).
    double get_length() const;

    Point add(const Point& v) const { return {x + v.x, y + v.y}; }
    Point subtract(const Point& v) const { return {x - v.x, y - v.y}; }
    Point clone() const { return *this; }
    void copyFrom(const Point& p) { x = p.x; y = p.y; }
    bool equals(const Point& p) const { return x == p.x && y == p.y; }
    // Scales the point so its length becomes thickness; a zero point stays zero.
    void normalize(double thickness);
    void offset(double dx, double dy) { x += dx; y += dy; }
    void setTo(double xa, double ya) { x = xa; y = ya; }

    static double distance(const Point& a, const Point& b);
    // f = 1 gives a, f = 0 gives b.
    static Point interpolate(const Point& a, const Point& b, double f);
    static Point polar(double len, double angle);

    bool operator==(const Point& p) const { return equals(p); }
};

}  // namespace kit
