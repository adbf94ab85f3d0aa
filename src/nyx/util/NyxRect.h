#pragma once
// An axis-aligned rectangle with double coordinates; the four fields are written directly.
#include <string>

namespace kit {
class Rectangle;
}

namespace nyx::util {

class NyxPoint;

class NyxRect {
public:
    double height = 0;
    double width = 0;
    double y = 0;
    double x = 0;

    explicit NyxRect(double X = 0, double Y = 0, double Width = 0, double Height = 0);
    virtual ~NyxRect() = default;

    // Grows this rectangle to hold R too ("union" is a C++ keyword).
    virtual NyxRect& union_(const NyxRect& R);
    // Edges included.
    virtual bool containsNyxPoint(const NyxPoint& point) const;
    // Strict: rectangles that only share an edge do not overlap.
    virtual bool overlaps(const NyxRect& R) const;
    virtual kit::Rectangle& copyToFlash(kit::Rectangle& flashRect) const;
    virtual NyxRect& copyFromFlash(const kit::Rectangle& flashRect);
    virtual NyxRect& copyTo(NyxRect& rect) const;
    virtual NyxRect& copyFrom(const NyxRect& rect);
    virtual NyxRect& set(double X = 0, double Y = 0, double Width = 0, double Height = 0);
    // Moving an edge keeps the opposite edge in place; a crossed edge leaves a negative size.
    virtual double set_bottom(double value);
    virtual double get_bottom() const;
    virtual double set_top(double value);
    virtual double get_top() const;
    virtual double set_right(double value);
    virtual double get_right() const;
    virtual double set_left(double value);
    virtual double get_left() const;
    virtual void setSize(double Width, double Height);

    virtual std::string toString() const;
};

}  // namespace nyx::util
