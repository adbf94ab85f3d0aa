/*
 * Builds matrices from an object's x, y, scale, rotation and scroll rectangle and chains them up
 * the parent links. These chains convert points and bounds between spaces. Bounds come from the
 * virtual _boundsThrough, which containers extend over their children. Shape hit tests walk down
 * the children through inverted matrices. Stage changes dispatch events, and Transform reads and
 * writes the owner's fields as a matrix and folds alpha into the concatenated colour transform.
 */
#include "kit/DisplayObject.h"

#include <algorithm>
#include <cmath>

#include "kit/DisplayObjectContainer.h"
#include "kit/Stage.h"

namespace kit {

namespace {

// Sine and cosine of degrees, exact at multiples of 90 so turned pictures stay on whole pixels.
void sinCosDegrees(double degrees, double& s, double& c) {
    // fmod keeps the sign, so -90 gives -90. That is shifted to 270 and caught by the exact case.
    double r = std::fmod(degrees, 360.0);
    if (r < 0) r += 360.0;
    if (r == 0) { s = 0; c = 1; return; }
    if (r == 90) { s = 1; c = 0; return; }
    if (r == 180) { s = 0; c = -1; return; }
    if (r == 270) { s = -1; c = 0; return; }
    // Other angles use the unreduced degrees. Sine and cosine repeat every 360 degrees, so only
    // rounding differs.
    const double rad = degrees * M_PI / 180.0;
    s = std::sin(rad);
    c = std::cos(rad);
}

}  // namespace

Rectangle transformRect(const Matrix& m, const Rectangle& r) {
    // All four corners are needed, because under rotation any corner can be the extreme. Example:
    // a 10 x 10 square turned 45 degrees gives a box about 14.1 wide.
    const Point p[4] = {m.transformPoint({r.x, r.y}), m.transformPoint({r.x + r.width, r.y}),
                        m.transformPoint({r.x, r.y + r.height}),
                        m.transformPoint({r.x + r.width, r.y + r.height})};
    double x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Point& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return Rectangle(x0, y0, x1 - x0, y1 - y0);
}

DisplayObject::DisplayObject() : _transform(this) {}

DisplayObject::~DisplayObject() = default;

void DisplayObject::set_rotation(double degrees) {
    // Non-finite input is ignored. Example: 270 is above 180 and is stored as -90, while -190
    // becomes 170.
    if (!std::isfinite(degrees)) return;
    double r = std::fmod(degrees, 360.0);
    if (r > 180) r -= 360;
    else if (r < -180) r += 360;
    _rotation = r;
}

Matrix DisplayObject::getLocalMatrix() const {
    double s, c;
    sinCosDegrees(_rotation, s, c);
    // The columns (a, b) and (c, d) are the x and y axes rotated and scaled by scaleX and scaleY.
    // The translation x, y is applied last.
    return Matrix(_scaleX * c, _scaleX * s, -_scaleY * s, _scaleY * c, _x, _y);
}

DisplayObject* DisplayObject::get_root() {
    DisplayObject* o = this;
    while (o->_parent) o = o->_parent;
    return o;
}

Matrix DisplayObject::fullMatrix() const {
    if (!_scrollRect) return getLocalMatrix();
    // The shift runs first and moves content point (x, y) of the scroll rectangle to the object's
    // origin.
    Matrix m(1, 0, 0, 1, -_scrollRect->x, -_scrollRect->y);
    m.concat(getLocalMatrix());
    return m;
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = fullMatrix();
    // Each parent's matrix is applied after the child's, so the result maps own space to the
    // root's space.
    for (const DisplayObject* p = _parent; p; p = p->_parent) m.concat(p->fullMatrix());
    return m;
}

bool DisplayObject::_boundsThrough(const Matrix& m, Rectangle& out) const {
    if (_scrollRect) {
        // The scroll rectangle stands in for the bounds, whatever the content or children hold.
        out = transformRect(m, *_scrollRect);
        return true;
    }
    Rectangle r;
    if (!contentBounds(r)) return false;
    out = transformRect(m, r);
    return true;
}

Rectangle DisplayObject::getBounds(const DisplayObject* targetCoordinateSpace) const {
    Matrix m = concatenatedMatrix();
    if (targetCoordinateSpace) {
        Matrix inv = targetCoordinateSpace->concatenatedMatrix();
        inv.invert();
        m.concat(inv);
    } else {
        // With no target, the concatenated matrix is dropped and the bounds come out in the
        // object's own space.
        m.identity();
    }
    Rectangle r;
    if (!_boundsThrough(m, r)) {
        // Nothing drawn: a zero-sized box at the object's origin.
        const Point o = m.transformPoint({0, 0});
        return Rectangle(o.x, o.y, 0, 0);
    }
    return r;
}

double DisplayObject::get_width() const {
    Rectangle r;
    // fullMatrix maps into the parent's space, so the width includes scale, rotation and scroll.
    return _boundsThrough(fullMatrix(), r) ? r.width : 0;
}

double DisplayObject::get_height() const {
    Rectangle r;
    return _boundsThrough(fullMatrix(), r) ? r.height : 0;
}

void DisplayObject::set_width(double v) {
    Rectangle r;
    // Measured through the identity matrix, that is unscaled own-space bounds, and rotation is not
    // considered. Example: content 50 wide with set_width(100) sets scaleX to 2.
    if (!_boundsThrough(Matrix(), r) || r.width == 0 || !std::isfinite(v)) return;
    _scaleX = v / r.width;
}

void DisplayObject::set_height(double v) {
    Rectangle r;
    if (!_boundsThrough(Matrix(), r) || r.height == 0 || !std::isfinite(v)) return;
    _scaleY = v / r.height;
}

Point DisplayObject::localToGlobal(const Point& p) const { return concatenatedMatrix().transformPoint(p); }

Point DisplayObject::globalToLocal(const Point& p) const {
    Matrix m = concatenatedMatrix();
    m.invert();
    return m.transformPoint(p);
}

double DisplayObject::get_mouseX() const {
    const Stage* s = _stage;
    // Off the stage the answer is 0.
    return s ? globalToLocal({s->pointerX(), s->pointerY()}).x : 0;
}

double DisplayObject::get_mouseY() const {
    const Stage* s = _stage;
    return s ? globalToLocal({s->pointerX(), s->pointerY()}).y : 0;
}

namespace {

// Whether obj or a visible descendant draws over the point given in obj's own space.
bool shapeHit(const DisplayObject& obj, const Point& local) {
    if (const auto& sr = obj.get_scrollRect()) {
        // Points outside the scroll rectangle miss both the object and all its children.
        if (!sr->contains(local.x, local.y)) return false;
    }
    if (obj.hitTestContent(local.x, local.y)) return true;
    if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(&obj)) {
        for (const auto& child : c->children()) {
            if (!child->get_visible()) continue;
            // The child's inverted fullMatrix carries the point from this space into the child's
            // space.
            Matrix inv = child->fullMatrix();
            inv.invert();
            if (shapeHit(*child, inv.transformPoint(local))) return true;
        }
    }
    return false;
}

}  // namespace

bool DisplayObject::hitTestPoint(double x, double y, bool shapeFlag) const {
    // The box is axis-aligned in the root's space, so a rotated object also hits in its empty
    // corners.
    if (!shapeFlag) {
        Rectangle r;
        Matrix m = concatenatedMatrix();
        if (!_boundsThrough(m, r)) return false;
        return r.contains(x, y);
    }
    // x and y are root-space coordinates and are converted to own space before the walk.
    return shapeHit(*this, globalToLocal({x, y}));
}

bool DisplayObject::hitTestShapeLocal(double x, double y) const { return shapeHit(*this, {x, y}); }

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    Rectangle a, b;
    // Both boxes are in root space, and an object with nothing to bound never hits.
    if (!_boundsThrough(concatenatedMatrix(), a) || !other._boundsThrough(other.concatenatedMatrix(), b))
        return false;
    return a.intersects(b);
}

EventDispatcher* DisplayObject::eventParent() const { return _parent; }

void DisplayObject::_setStage(Stage* stage) {
    if (_stage == stage) return;
    // Keep the object alive while its listeners run.
    auto self = weak_from_this().lock();
    // "removedFromStage" is sent while the old stage is still set, and "addedToStage" after the
    // new one is set. Listeners therefore see the stage in question.
    if (_stage) {
        Event e(Event::REMOVED_FROM_STAGE);
        dispatchEvent(e);
    }
    _stage = stage;
    if (_stage) {
        Event e(Event::ADDED_TO_STAGE);
        dispatchEvent(e);
    }
}

Matrix Transform::get_matrix() const { return _owner->getLocalMatrix(); }

void Transform::set_matrix(const Matrix& m) {
    _owner->set_x(m.tx);
    _owner->set_y(m.ty);
    // Each scale is the length of one axis column, and a negative determinant (a mirror) goes into
    // the sign of scaleY. Rotation is the angle of the x axis, and skew is not kept. Example: (0,
    // 1, -1, 0, 0, 0) gives scales 1 and 1 and rotation 90.
    const double sx = std::sqrt(m.a * m.a + m.b * m.b);
    const double sy = std::sqrt(m.c * m.c + m.d * m.d);
    const double det = m.a * m.d - m.b * m.c;
    _owner->set_scaleX(sx);
    _owner->set_scaleY(det < 0 ? -sy : sy);
    // A zero-length x axis has no angle, so rotation becomes 0.
    _owner->set_rotation(sx == 0 ? 0 : std::atan2(m.b, m.a) * 180.0 / M_PI);
}

Matrix Transform::get_concatenatedMatrix() const { return _owner->concatenatedMatrix(); }

ColorTransform Transform::get_concatenatedColorTransform() const {
    ColorTransform ct = _colorTransform;
    // The own alpha is folded into the own multiplier. Each parent's transform, with its alpha
    // folded in the same way, is then concatenated so the child's part applies first and the
    // parent's after.
    ct.alphaMultiplier *= _owner->get_alpha();
    for (const DisplayObject* p = _owner->get_parent(); p; p = p->get_parent()) {
        ColorTransform parent = p->get_transform().get_colorTransform();
        parent.alphaMultiplier *= p->get_alpha();
        parent.concat(ct);
        ct = parent;
    }
    return ct;
}

}  // namespace kit
