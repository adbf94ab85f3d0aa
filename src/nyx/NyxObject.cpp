/*
 * Gives a game object a box with position, size, motion, health and collision. update() saves the
 * previous position, integrates velocity, and rolls this frame's contact flags into last frame's.
 * The overlap tests first replace a sprite group with its inner group, then test each member of a
 * group, let a tilemap run its own test, and otherwise compare boxes in world or screen space.
 * separate() runs a horizontal and then a vertical pass through separateAxis(). Each pass uses the
 * swept box of this step to push the objects apart, set their touching flags and exchange their
 * speeds. registerClass() exposes properties, fields and methods to reflection by name.
 */
#include "nyx/NyxObject.h"

#include <cmath>

#include "nyx/NyxCamera.h"
#include "nyx/NyxG.h"
#include "nyx/group/NyxTypedGroup.h"
#include "nyx/system/frontEnds/CameraFrontEnd.h"
#include "nyx/tile/NyxTilemap.h"
#include "nyx/util/NyxPoint.h"
#include "nyx/util/NyxRect.h"
#include "nyx/util/NyxStringUtil.h"
#include "nyx/util/NyxVelocity.h"
#include "nyx/util/loaders/CachedGraphics.h"

namespace nyx {

using nyx::system::NyxCollisionType;
using nyx::util::NyxPoint;

// These are scratch rectangles for the swept hulls, shared by every separation call and fully
// rewritten by each one.
nyx::util::NyxRect NyxObject::_firstSeparateNyxRect;
nyx::util::NyxRect NyxObject::_secondSeparateNyxRect;

NyxObject::NyxObject(double X, double Y, double Width, double Height) {
    set_x(X);
    set_y(Y);
    set_width(Width);
    set_height(Height);
    initVars();
}

NyxObject::~NyxObject() = default;

void NyxObject::initVars() {
    collisionType = NyxCollisionType::OBJECT;
    // last starts at the current position, so the first separation sees no movement.
    last.reset(x, y);
    scrollFactor.reset(1, 1);
    _point.reset();
    initMotionVars();
}

void NyxObject::initMotionVars() {
    velocity.reset();
    acceleration.reset();
    drag.reset();
    // The default cap of 10000 on each axis limits speed, while zero drag and acceleration keep a
    // new object still.
    maxVelocity.reset(10000, 10000);
}

bool NyxObject::set_forceComplexRender(bool value) { return forceComplexRender = value; }
bool NyxObject::set_immovable(bool value) { return immovable = value; }
bool NyxObject::set_moves(bool value) { return moves = value; }
double NyxObject::set_angle(double value) { return angle = value; }
double NyxObject::get_height() const { return height; }
double NyxObject::get_width() const { return width; }
double NyxObject::set_height(double value) { return height = value; }
double NyxObject::set_width(double value) { return width = value; }
double NyxObject::set_y(double value) { return y = value; }
double NyxObject::set_x(double value) { return x = value; }

// An object is solid when any direction allows collisions; set_solid switches all directions on or
// off together.
bool NyxObject::get_solid() const { return (allowCollisions & ANY) > NONE; }

bool NyxObject::set_solid(bool solid) {
    allowCollisions = solid ? ANY : NONE;
    return solid;
}

std::shared_ptr<nyx::util::loaders::CachedGraphics> NyxObject::set_cachedGraphics(
    const std::shared_ptr<nyx::util::loaders::CachedGraphics>& value) {
    // Hold the old entry until its count is lowered: the count's setter may release it.
    const auto old = cachedGraphics;
    // Setting the same entry again changes no count.
    if (value && value != old) value->set_useCount(value->useCount + 1);
    if (old && old != value) old->set_useCount(old->useCount - 1);
    cachedGraphics = value;
    return value;
}

void NyxObject::setSize(double Width, double Height) {
    set_width(Width);
    set_height(Height);
}

void NyxObject::setPosition(double X, double Y) {
    set_x(X);
    set_y(Y);
}

void NyxObject::hurt(double damage) {
    health -= damage;
    // Health reaching exactly zero also kills: health 1 hurt by 1 dies.
    if (health <= 0) kill();
}

bool NyxObject::isTouching(int32_t direction) const { return (touching & direction) > NONE; }

// This is true only in the first frame of a contact, because update() moves touching into
// wasTouching and then clears touching.
bool NyxObject::justTouched(int32_t direction) const {
    return (touching & direction) > NONE && (wasTouching & direction) <= NONE;
}

void NyxObject::reset(double X, double Y) {
    revive();
    touching = NONE;
    wasTouching = NONE;
    setPosition(X, Y);
    // last is moved to the new position too, so the next separation does not read the jump as
    // movement.
    last->set_x(x);
    last->set_y(y);
    velocity->set(0, 0);
}

std::shared_ptr<NyxPoint> NyxObject::getMidpoint(std::shared_ptr<NyxPoint> point) {
    if (!point) point = std::make_shared<NyxPoint>();
    // The midpoint is the box centre: x 10 and width 20 give 20. A new point is made when none is
    // passed.
    point->set(x + get_width() * 0.5, y + get_height() * 0.5);
    return point;
}

std::shared_ptr<NyxPoint> NyxObject::getScreenXY(std::shared_ptr<NyxPoint> point,
                                                 const std::shared_ptr<NyxCamera>& camera) {
    if (!point) point = std::make_shared<NyxPoint>();
    const auto& cam = camera ? camera : NyxG::camera;
    // Without any camera the world position is the screen position.
    const double scrollX = cam ? cam->scroll->x : 0;
    const double scrollY = cam ? cam->scroll->y : 0;
    // Only the scroll times the scroll factor is subtracted. Scroll 100, factor 0.5 and x 300 give
    // a screen x of 250.
    point->set_x(x - scrollX * scrollFactor->x);
    point->set_y(y - scrollY * scrollFactor->y);
    return point;
}

bool NyxObject::isOnScreen(const std::shared_ptr<NyxCamera>& camera) {
    const auto& cam = camera ? camera : NyxG::camera;
    // With no camera at all, nothing counts as on screen.
    if (!cam) return false;
    getScreenXY(_point, cam);
    // Any part of the box inside the camera's width and height counts. The edges are strict, so a
    // box ending exactly at 0 is off screen.
    return _point->x + get_width() > 0 && _point->x < cam->width && _point->y + get_height() > 0 &&
           _point->y < cam->height;
}

bool NyxObject::inWorldBounds() const {
    const auto& b = NyxG::worldBounds;
    if (!b) return false;
    // The tests are strict, so a box that only touches the bounds' edge is outside; with no bounds
    // set, the answer is false.
    return x + get_width() > b->x && x < b->get_right() && y + get_height() > b->y && y < b->get_bottom();
}

bool NyxObject::overlapsPoint(const std::shared_ptr<NyxPoint>& point, bool inScreenSpace,
                              const std::shared_ptr<NyxCamera>& camera) {
    if (!point) return false;
    if (!inScreenSpace) {
        // A point lying exactly on the box's edge does not count.
        return point->x > x && point->x < x + get_width() && point->y > y && point->y < y + get_height();
    }
    const auto& cam = camera ? camera : NyxG::camera;
    const double scrollX = cam ? cam->scroll->x : 0;
    const double scrollY = cam ? cam->scroll->y : 0;
    // The point has the camera's full scroll removed, while the box uses scrollFactor through
    // getScreenXY().
    const double X = point->x - scrollX;
    const double Y = point->y - scrollY;
    getScreenXY(_point, cam);
    return X > _point->x && X < _point->x + get_width() && Y > _point->y && Y < _point->y + get_height();
}

namespace {

// A sprite group stands for the group held in its member named "group".
std::shared_ptr<NyxBasic> resolveSpriteGroup(const std::shared_ptr<NyxBasic>& target) {
    if (target && target->collisionType == NyxCollisionType::SPRITEGROUP) {
        // The inner group is read by name through reflection.
        return nyx::util::NyxReflect::getProperty(target, "group").as<NyxBasic>();
    }
    return target;
}

std::shared_ptr<NyxObject> asObject(const std::shared_ptr<NyxBasic>& target) {
    auto object = std::dynamic_pointer_cast<NyxObject>(target);
    // Any target that is not of the expected type throws rather than being ignored.
    if (!object) throw nyx::util::NyxError("Invalid Cast");
    return object;
}

std::shared_ptr<nyx::tile::NyxTilemap> asTilemap(const std::shared_ptr<NyxBasic>& target) {
    auto map = std::dynamic_pointer_cast<nyx::tile::NyxTilemap>(target);
    if (!map) throw nyx::util::NyxError("Invalid Cast");
    return map;
}

// Visits the existing members of a group by index, re-reading its length; true at the
// first member the test accepts.
template <class Test>
bool anyMember(const std::shared_ptr<NyxBasic>& target, const Test& test) {
    auto group = std::dynamic_pointer_cast<nyx::group::NyxTypedGroup<NyxBasic>>(target);
    if (!group) throw nyx::util::NyxError("Invalid Cast");
    for (int32_t i = 0; i < group->length; i++) {
        const auto& members = group->get_members();
        // An index beyond the list's current size is skipped rather than read.
        if (!members || static_cast<size_t>(i) >= members->size()) continue;
        const std::shared_ptr<NyxBasic> basic = (*members)[static_cast<size_t>(i)];
        if (basic && basic->exists && test(basic)) return true;
    }
    return false;
}

bool boxesOverlap(double ax, double ay, double aw, double ah, double bx, double by, double bw, double bh) {
    // Boxes that only share an edge do not overlap: a at 0 with width 10 and b at 10 fail 10 < 10.
    return bx + bw > ax && bx < ax + aw && by + bh > ay && by < ay + ah;
}

}  // namespace

bool NyxObject::overlapsOnScreen(const std::shared_ptr<NyxObject>& object,
                                 const std::shared_ptr<NyxCamera>& camera) {
    const auto& cam = camera ? camera : NyxG::camera;
    // object must be non-null. Its screen position goes into a new point, and this object's own
    // goes into _point.
    const auto other = object->getScreenXY(nullptr, cam);
    getScreenXY(_point, cam);
    return boxesOverlap(_point->x, _point->y, get_width(), get_height(), other->x, other->y,
                        object->get_width(), object->get_height());
}

bool NyxObject::overlaps(const std::shared_ptr<NyxBasic>& objectOrGroup, bool inScreenSpace,
                         const std::shared_ptr<NyxCamera>& camera) {
    const auto target = resolveSpriteGroup(objectOrGroup);
    if (!target) return false;
    // Groups are checked before tilemaps, and tilemaps before plain objects. A group returns true
    // at the first member that overlaps.
    if (target->collisionType == NyxCollisionType::GROUP) {
        return anyMember(target, [&](const std::shared_ptr<NyxBasic>& m) {
            return overlaps(m, inScreenSpace, camera);
        });
    }
    if (target->collisionType == NyxCollisionType::TILEMAP) {
        // A tilemap runs the test from its own side, with this object passed in.
        return asTilemap(target)->overlaps(std::static_pointer_cast<NyxObject>(shared_from_this()),
                                           inScreenSpace, camera);
    }
    const auto object = asObject(target);
    if (!inScreenSpace) {
        return boxesOverlap(x, y, get_width(), get_height(), object->x, object->y, object->get_width(),
                            object->get_height());
    }
    return overlapsOnScreen(object, camera);
}

bool NyxObject::overlapsAt(double X, double Y, const std::shared_ptr<NyxBasic>& objectOrGroup,
                           bool inScreenSpace, const std::shared_ptr<NyxCamera>& camera) {
    const auto target = resolveSpriteGroup(objectOrGroup);
    if (!target) return false;
    if (target->collisionType == NyxCollisionType::GROUP) {
        return anyMember(target, [&](const std::shared_ptr<NyxBasic>& m) {
            return overlapsAt(X, Y, m, inScreenSpace, camera);
        });
    }
    if (target->collisionType == NyxCollisionType::TILEMAP) {
        const auto map = asTilemap(target);
        // Instead of moving this object to X and Y, the map is shifted by the opposite offset. For
        // this at x 50 and X 60, the map is tested at map->x - 10.
        return map->overlapsAt(map->x - (X - x), map->y - (Y - y),
                               std::static_pointer_cast<NyxObject>(shared_from_this()), inScreenSpace,
                               camera);
    }
    const auto object = asObject(target);
    if (!inScreenSpace) {
        return boxesOverlap(X, Y, get_width(), get_height(), object->x, object->y, object->get_width(),
                            object->get_height());
    }
    // In screen space this object is taken at its current position.
    return overlapsOnScreen(object, camera);
}

void NyxObject::update() {
    // The position is saved before moving, so the separation passes can see this step's movement.
    last.set(x, y);
    if (moves) updateMotion();
    wasTouching = touching;
    // touching is cleared after the copy, so collisions later in the frame set it afresh.
    touching = NONE;
}

namespace {

// v + 0.0 gives v back bit for bit: everything but -0.0 (which becomes +0.0) and NaN.
bool unchangedByZeroStep(double v) { return v != 0 ? !std::isnan(v) : !std::signbit(v); }

// A speed that a step with neither acceleration nor a negative drag leaves at +0.0.
bool staysAtRest(double speed, double accel, double drag, double dt) {
    return speed == 0 && !std::signbit(speed) && accel == 0 && !(drag * dt < 0);
}

}  // namespace

bool NyxObject::isAtRest(double dt) const {
    // The step would write every value back unchanged (a zero move, speeds staying +0.0).
    return std::isfinite(dt) && velocity.holdsOwn() &&
           staysAtRest(angularVelocity, angularAcceleration, angularDrag, dt) &&
           staysAtRest(velocity->x, acceleration->x, drag->x, dt) &&
           staysAtRest(velocity->y, acceleration->y, drag->y, dt) && unchangedByZeroStep(x) &&
           unchangedByZeroStep(y) && unchangedByZeroStep(angle);
}

void NyxObject::updateMotion() {
    using nyx::util::NyxVelocity;
    const double dt = NyxG::elapsed;
    // The whole step is skipped when it would leave every value as it is.
    if (isAtRest(dt)) return;

    // Half the change in speed is applied before the move and half after, so the move uses the
    // average of the old and new speeds. Old 0 and new 10 with dt 0.1 give a turn of 0.5.
    double delta =
        (NyxVelocity::computeVelocity(angularVelocity, angularAcceleration, angularDrag, maxAngular) -
         angularVelocity) *
        0.5;
    angularVelocity += delta;
    set_angle(angle + angularVelocity * dt);
    angularVelocity += delta;

    // The same half-and-half update applies on x: a speed rising from 0 to 10 over 0.1 s moves
    // 0.5, not 0 or 1.
    delta = (NyxVelocity::computeVelocity(velocity->x, acceleration->x, drag->x, maxVelocity->x) -
             velocity->x) *
            0.5;
    velocity.setX(velocity->x + delta);
    double move = velocity->x * dt;
    velocity.setX(velocity->x + delta);
    set_x(x + move);

    delta = (NyxVelocity::computeVelocity(velocity->y, acceleration->y, drag->y, maxVelocity->y) -
             velocity->y) *
            0.5;
    velocity.setY(velocity->y + delta);
    move = velocity->y * dt;
    velocity.setY(velocity->y + delta);
    set_y(y + move);
}

void NyxObject::draw() {
    // The camera list is taken from the front-end on the first draw, unless one was already
    // assigned.
    if (!cameras && NyxG::cameras) cameras = NyxG::cameras->list;
}

void NyxObject::destroy() {
    NyxBasic::destroy();
    velocity = nullptr;
    acceleration = nullptr;
    drag = nullptr;
    maxVelocity = nullptr;
    last = nullptr;
    cameras = nullptr;
    _point = nullptr;
    scrollFactor = nullptr;
    framesData = nullptr;
    // The setter is used rather than plain null so that the entry's use count drops.
    set_cachedGraphics(nullptr);
    region = nullptr;
}

std::string NyxObject::toString() const {
    using nyx::util::LabelValuePair;
    return nyx::util::NyxStringUtil::getDebugString({
        LabelValuePair("x", x),
        LabelValuePair("y", y),
        LabelValuePair("w", get_width()),
        LabelValuePair("h", get_height()),
        LabelValuePair("visible", visible),
        LabelValuePair("velocity", velocity.handle()),
    });
}

// --- Separation ---

namespace {

// One axis of separation: the horizontal pass, or the vertical one with the same steps.
struct Axis {
    // This flag chooses the axis: true for x and width, false for y and height.
    bool horizontal;
    double pos(const NyxObject& o) const { return horizontal ? o.x : o.y; }
    double lastPos(const NyxObject& o) const { return horizontal ? o.last->x : o.last->y; }
    double size(const NyxObject& o) const { return horizontal ? o.get_width() : o.get_height(); }
    double speed(const NyxObject& o) const { return horizontal ? o.velocity->x : o.velocity->y; }
    void setPos(NyxObject& o, double v) const { horizontal ? o.set_x(v) : o.set_y(v); }
    void setSpeed(NyxObject& o, double v) const {
        horizontal ? o.velocity->set_x(v) : o.velocity->set_y(v);
    }
    // The directions of the leading and trailing sides on this axis.
    int32_t forward() const { return horizontal ? NyxObject::RIGHT : NyxObject::DOWN; }
    int32_t backward() const { return horizontal ? NyxObject::LEFT : NyxObject::UP; }
    // The swept hull of this step; across the axis the hull keeps the other pass's position.
    void hull(const NyxObject& o, double d, nyx::util::NyxRect& r) const {
        // On x at 100, width 20, moved +10, the hull starts at 90 with width 30. Moved -10, it
        // starts at 100, still width 30, covering both the old and the new box.
        const double along = pos(o) - (d > 0 ? d : 0);
        const double extent = size(o) + std::abs(d);
        if (horizontal) {
            r.x = along;
            // The X pass runs first, so across the axis it uses last frame's y. The Y pass uses
            // the x the X pass has already corrected.
            r.y = o.last->y;
            r.width = extent;
            r.height = o.get_height();
        } else {
            r.x = o.x;
            r.y = along;
            r.width = o.get_width();
            r.height = extent;
        }
    }
};

bool separateAxis(const Axis& axis, const std::shared_ptr<NyxObject>& Object1,
                  const std::shared_ptr<NyxObject>& Object2, const ProcessCallback& self) {
    // A null object or two immovable objects mean there is nothing to separate.
    if (!Object1 || !Object2) return false;
    const bool immovable1 = Object1->immovable;
    const bool immovable2 = Object2->immovable;
    if (immovable1 && immovable2) return false;

    // A tilemap hands each overlapping tile back to this pass.
    if (Object1->collisionType == NyxCollisionType::TILEMAP) {
        // The pass hands itself to the tilemap as the callback, so each tile goes through this
        // same axis. The flag differs by which argument was the tilemap.
        return asTilemap(Object1)->overlapsWithCallback(Object2, self, false, nullptr);
    }
    if (Object2->collisionType == NyxCollisionType::TILEMAP) {
        return asTilemap(Object2)->overlapsWithCallback(Object1, self, true, nullptr);
    }

    NyxObject& a = *Object1;
    NyxObject& b = *Object2;
    const double dA = axis.pos(a) - axis.lastPos(a);
    const double dB = axis.pos(b) - axis.lastPos(b);
    // Equal moves on this axis mean no relative motion, so even overlapping objects stay where
    // they are.
    if (dA == dB) return false;

    auto& hull1 = NyxObject::_firstSeparateNyxRect;
    auto& hull2 = NyxObject::_secondSeparateNyxRect;
    axis.hull(a, dA, hull1);
    axis.hull(b, dB, hull2);
    if (!(hull1.x + hull1.width > hull2.x && hull2.x + hull2.width > hull1.x &&
          hull1.y + hull1.height > hull2.y && hull2.y + hull2.height > hull1.y)) {
        return false;
    }

    // An overlap bigger than both moves plus the bias was already there before this step and is
    // left alone.
    const double maxOverlap = std::abs(dA) + std::abs(dB) + NyxObject::SEPARATE_BIAS;
    double overlap = 0;
    // Here a moves forward relative to b, and the overlap is a's leading edge past b's near edge:
    // a at 95 with width 10 and b at 100 give 5. Both facing sides must allow collisions.
    if (dA > dB) {
        overlap = axis.pos(a) + axis.size(a) - axis.pos(b);
        if (overlap > maxOverlap) return false;
        if (!(a.allowCollisions & axis.forward()) || !(b.allowCollisions & axis.backward())) return false;
        a.touching |= axis.forward();
        b.touching |= axis.backward();
    } else {
        // Here the overlap comes out negative: b at 90 with width 20 and a at 105 give -5.
        // Subtracting it below pushes a forward.
        overlap = axis.pos(a) - axis.size(b) - axis.pos(b);
        if (-overlap > maxOverlap) return false;
        if (!(a.allowCollisions & axis.backward()) || !(b.allowCollisions & axis.forward())) return false;
        a.touching |= axis.backward();
        b.touching |= axis.forward();
    }
    // Edge to edge: touching, nothing to move.
    if (overlap == 0) return false;

    const double v1 = axis.speed(a);
    const double v2 = axis.speed(b);
    if (!immovable1 && !immovable2) {
        // Two movable objects each take half of the overlap, in opposite directions.
        overlap *= 0.5;
        axis.setPos(a, axis.pos(a) - overlap);
        axis.setPos(b, axis.pos(b) + overlap);
        // The exchange divides by the masses: without positive masses the velocities stay.
        if (!(a.mass > 0) || !(b.mass > 0)) return true;
        const double sign1 = v1 > 0 ? 1 : -1;
        const double sign2 = v2 > 0 ? 1 : -1;
        // Each object takes the other's speed, scaled by the root of the mass ratio and keeping
        // the other's sign. Elasticity 0 leaves both at the average; elasticity 1 gives a full
        // swap. With equal masses, v1 3 and v2 -1, elasticity 0 gives both 1.
        const double new1 = std::sqrt((v2 * v2 * b.mass) / a.mass) * sign2;
        const double new2 = std::sqrt((v1 * v1 * a.mass) / b.mass) * sign1;
        const double average = (new1 + new2) * 0.5;
        axis.setSpeed(a, average + (new1 - average) * a.elasticity);
        axis.setSpeed(b, average + (new2 - average) * b.elasticity);
        return true;
    }
    if (!immovable1) {
        // Only a moves; it takes the whole overlap. Its speed becomes v2 - v1 * elasticity: v1 5
        // against a still b with elasticity 0 gives 0.
        axis.setPos(a, axis.pos(a) - overlap);
        axis.setSpeed(a, v2 - v1 * a.elasticity);
        // A rider that came down onto a moving platform is carried sideways with it.
        if (!axis.horizontal && a.collisonXDrag && b.active && b.moves && dA > dB) {
            // dA > dB means the rider came down relative to the platform; it gains the platform's
            // horizontal move for this step.
            a.set_x(a.x + b.x - b.last->x);
        }
        return true;
    }
    // This mirrors the case above for a movable b against an immovable a.
    axis.setPos(b, axis.pos(b) + overlap);
    axis.setSpeed(b, v1 - v2 * b.elasticity);
    if (!axis.horizontal && b.collisonXDrag && a.active && a.moves && dA < dB) {
        b.set_x(b.x + a.x - a.last->x);
    }
    return true;
}

}  // namespace

bool NyxObject::separate(const std::shared_ptr<NyxObject>& Object1, const std::shared_ptr<NyxObject>& Object2) {
    const bool separatedX = separateX(Object1, Object2);
    // Both passes always run, even when the first already separated, and the result is true if
    // either pass moved something.
    const bool separatedY = separateY(Object1, Object2);
    return separatedX || separatedY;
}

bool NyxObject::separateX(const std::shared_ptr<NyxObject>& Object1, const std::shared_ptr<NyxObject>& Object2) {
    // Each pass passes itself as the process callback, so tilemap tiles go through the same axis.
    return separateAxis(Axis{true}, Object1, Object2, &NyxObject::separateX);
}

bool NyxObject::separateY(const std::shared_ptr<NyxObject>& Object1, const std::shared_ptr<NyxObject>& Object2) {
    return separateAxis(Axis{false}, Object1, Object2, &NyxObject::separateY);
}

void NyxObject::registerClass() {
    // Width and height go through their getters and setters, while health, mass and the others are
    // exposed as plain fields.
    nyx::util::NyxReflect::define<NyxObject, NyxBasic>("nyx.NyxObject")
        .factory<double, double, double, double>()
        .property("x", &NyxObject::x, &NyxObject::set_x)
        .property("y", &NyxObject::y, &NyxObject::set_y)
        .property("width", &NyxObject::get_width, &NyxObject::set_width)
        .property("height", &NyxObject::get_height, &NyxObject::set_height)
        .property("angle", &NyxObject::angle, &NyxObject::set_angle)
        .property("immovable", &NyxObject::immovable, &NyxObject::set_immovable)
        .property("moves", &NyxObject::moves, &NyxObject::set_moves)
        .property("solid", &NyxObject::get_solid, &NyxObject::set_solid)
        .field("health", &NyxObject::health)
        .field("mass", &NyxObject::mass)
        .field("elasticity", &NyxObject::elasticity)
        .field("allowCollisions", &NyxObject::allowCollisions)
        .field("angularVelocity", &NyxObject::angularVelocity)
        .method("hurt", &NyxObject::hurt)
        .method("reset", &NyxObject::reset)
        .done();
}

}  // namespace nyx
