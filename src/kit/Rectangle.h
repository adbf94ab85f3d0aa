#pragma once
// An axis-aligned rectangle with floating-point position and size.
#include "kit/Point.h"

namespace kit {

class Rectangle {
public:
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    Rectangle() = default;
    Rectangle(double X, double Y, double Width, double Height)
        : x(X), y(Y), width(Width), height(Height) {}

    double get_left() const { return x; }
    // Moving the left or top edge keeps the opposite edge in place.
    void set_left(double v) { width -= v - x; x = v; }
    double get_top() const { return y; }
    void set_top(double v) { height -= v - y; y = v; }
    double get_right() const { return x + width; }
    void set_right(double v) { width = v - x; }
    double get_bottom() const { return y + height; }
    void set_bottom(double v) { height = v - y; }
    Point get_topLeft() const { return {x, y}; }
    void set_topLeft(const Point& p) { x = p.x; y = p.y; }
    Point get_bottomRight() const { return {x + width, y + height}; }
    void set_bottomRight(const Point& p) { width = p.x - x; height = p.y - y; }
    Point get_size() const { return {width, height}; }
    void set_size(const Point& p) { width = p.x; height = p.y; }

    Rectangle clone() const { return *this; }
    void copyFrom(const Rectangle& r) { *this = r; }
    // Right and bottom edges are outside.
    bool contains(double px, double py) const;
    bool containsPoint(const Point& p) const { return contains(p.x, p.y); }
    bool containsRect(const Rectangle& r) const;
    bool equals(const Rectangle& r) const;
    void inflate(double dx, double dy);
    void inflatePoint(const Point& p) { inflate(p.x, p.y); }
    // The common area; an empty rectangle (0, 0, 0, 0) when there is none.
    Rectangle intersection(const Rectangle& r) const;
    bool intersects(const Rectangle& r) const;
    bool isEmpty() const { return width <= 0 || height <= 0; }
    void offset(double dx, double dy) { x += dx; y += dy; }
    void offsetPoint(const Point& p) { offset(p.x, p.y); }
    void setEmpty() { x = y = width = height = 0; }
    void setTo(double xa, double ya, double w, double h) { x = xa; y = ya; width = w; height = h; }
    // The smallest rectangle holding both ("union" is a C++ keyword); an empty side is ignored.
    Rectangle union_(const Rectangle& r) const;

    bool operator==(const Rectangle& r) const { return equals(r); }
};

}  // namespace kit
