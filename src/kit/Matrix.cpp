/*
 * Affine transform operations: most compute new coefficients into locals and commit them through
 * setTo, and rotate composes through concat, so each new step applies after the existing
 * transform.
 */
#include "kit/Matrix.h"

#include <cmath>

namespace kit {

void Matrix::concat(const Matrix& m) {
    // The new values go into locals first because setTo overwrites fields still needed. For
    // example, this scaling by 2 concatenated with m translating by 5 gives a 2 and tx 5, mapping
    // x 1 to 7.
    const double na = a * m.a + b * m.c;
    const double nb = a * m.b + b * m.d;
    const double nc = c * m.a + d * m.c;
    const double nd = c * m.b + d * m.d;
    const double ntx = tx * m.a + ty * m.c + m.tx;
    const double nty = tx * m.b + ty * m.d + m.ty;
    setTo(na, nb, nc, nd, ntx, nty);
}

void Matrix::createBox(double scaleX, double scaleY, double rotation, double x, double y) {
    const double cs = std::cos(rotation);
    const double sn = std::sin(rotation);
    setTo(cs * scaleX, sn * scaleY, -sn * scaleX, cs * scaleY, x, y);
}

void Matrix::createGradientBox(double width, double height, double rotation, double x, double y) {
    // Gradients span -819.2 ... 819.2 units before this box maps them onto the area.
    const double cs = std::cos(rotation);
    const double sn = std::sin(rotation);
    // Dividing by 1638.4, the full width of the −819.2…819.2 span, maps that span onto width and
    // height; the translation centres it on the box.
    setTo(cs * width / 1638.4, sn * height / 1638.4, -sn * width / 1638.4, cs * height / 1638.4,
          x + width / 2, y + height / 2);
}

bool Matrix::equals(const Matrix& m) const {
    return a == m.a && b == m.b && c == m.c && d == m.d && tx == m.tx && ty == m.ty;
}

void Matrix::invert() {
    const double det = a * d - b * c;
    // A zero determinant would divide by zero below, so the linear part is zeroed instead.
    if (det == 0) {
        setTo(0, 0, 0, 0, -tx, -ty);
        return;
    }
    const double na = d / det;
    const double nb = -b / det;
    const double nc = -c / det;
    const double nd = a / det;
    setTo(na, nb, nc, nd, -(na * tx + nc * ty), -(nb * tx + nd * ty));
}

void Matrix::rotate(double angle) {
    const double cs = std::cos(angle);
    const double sn = std::sin(angle);
    concat(Matrix(cs, sn, -sn, cs, 0, 0));
}

void Matrix::scale(double sx, double sy) {
    a *= sx;
    b *= sy;
    c *= sx;
    d *= sy;
    tx *= sx;
    ty *= sy;
}

void Matrix::setTo(double na, double nb, double nc, double nd, double ntx, double nty) {
    a = na;
    b = nb;
    c = nc;
    d = nd;
    tx = ntx;
    ty = nty;
}

}  // namespace kit
