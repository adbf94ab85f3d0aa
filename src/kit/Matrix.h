#pragma once
// A 2-D affine transform: (x, y) -> (a x + c y + tx, b x + d y + ty).
#include "kit/Point.h"

namespace kit {

class Matrix {
public:
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Matrix() = default;
    Matrix(double A, double B, double C, double D, double TX, double TY)
        : a(A), b(B), c(C), d(D), tx(TX), ty(TY) {}

    Matrix clone() const { return *this; }
    void copyFrom(const Matrix& m) { *this = m; }
    // After concat, this applies itself first and then m.
    void concat(const Matrix& m);
    // Rotation, then scale, then translation.
    void createBox(double scaleX, double scaleY, double rotation = 0, double tx = 0, double ty = 0);
    void createGradientBox(double width, double height, double rotation = 0, double tx = 0,
                           double ty = 0);
    Point deltaTransformPoint(const Point& p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    bool equals(const Matrix& m) const;
    void identity() { *this = Matrix(); }
    // A singular matrix keeps no inverse: its linear part becomes 0 and the translation is negated.
    void invert();
    // Rotation by angle radians, applied after the current transform.
    void rotate(double angle);
    void scale(double sx, double sy);
    void setTo(double a, double b, double c, double d, double tx, double ty);
    Point transformPoint(const Point& p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    void translate(double dx, double dy) { tx += dx; ty += dy; }

    bool operator==(const Matrix& m) const { return equals(m); }
};

}  // namespace kit
