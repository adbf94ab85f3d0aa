/*
 * Moves a NyxObject along a list of NyxPoint nodes by setting its velocity each frame, using
 * pooled, reusable path instances. start takes a path from the pool, and run stores the object,
 * nodes, speed and mode. restart then registers the path with the PathManager and chooses the
 * first target node and the step direction. Each update calls advancePath once the frame's step
 * would pass the target, then aims the velocity at the next node. When advancePath marks the path
 * finished, update calls abort, which stops the object and removes the path from the manager.
 */
#include "nyx/util/NyxPath.h"

#include <algorithm>
#include <cmath>

#include "nyx/NyxG.h"
#include "nyx/NyxObject.h"
#include "nyx/plugin/PathManager.h"
#include "nyx/util/NyxAngle.h"

namespace nyx::util {

// One scratch point is shared by every path, and referencePoint overwrites it, so it holds this
// path's value only until another path runs.
std::shared_ptr<NyxPoint> NyxPath::_point = std::make_shared<NyxPoint>();
std::shared_ptr<NyxPool_nyx_util_NyxPath> NyxPath::pool = std::make_shared<NyxPool_nyx_util_NyxPath>();
// While this is null, restart and abort skip registering and removing the path.
std::shared_ptr<plugin::PathManager> NyxPath::manager;

namespace {
int32_t count(const std::shared_ptr<NyxPointArray>& nodes) {
    return nodes ? static_cast<int32_t>(nodes->size()) : 0;
}
}  // namespace

bool NyxPath::hasNode(int32_t index) const { return index >= 0 && index < count(nodes); }

std::shared_ptr<NyxPoint> NyxPath::tail() {
    return count(nodes) > 0 ? nodes->back() : nullptr;
}

std::shared_ptr<NyxPoint> NyxPath::head() {
    return count(nodes) > 0 ? nodes->front() : nullptr;
}

// An index past the end removes the last node instead: removeAt(10) on three nodes removes index
// 2.
std::shared_ptr<NyxPoint> NyxPath::removeAt(int32_t Index) {
    const int32_t n = count(nodes);
    if (n == 0 || Index < 0) return nullptr;
    if (Index >= n) Index = n - 1;
    auto node = (*nodes)[static_cast<size_t>(Index)];
    nodes->erase(nodes->begin() + Index);
    return node;
}

// Matches by pointer identity, not by coordinates, and removes only the first match.
std::shared_ptr<NyxPoint> NyxPath::remove(const std::shared_ptr<NyxPoint>& Node) {
    if (!nodes) return nullptr;
    for (auto it = nodes->begin(); it != nodes->end(); ++it) {
        if (*it == Node) {
            auto node = *it;
            nodes->erase(it);
            return node;
        }
    }
    return nullptr;
}

// With AsReference the caller's point itself is stored, so later edits to that point move the
// node; otherwise only its coordinates are copied. A negative index adds nothing, and an index
// past the end appends.
std::shared_ptr<NyxPath> NyxPath::addPointAt(const std::shared_ptr<NyxPoint>& Node, int32_t Index,
                                             bool AsReference) {
    if (!Node) return shared_from_this();
    if (AsReference) {
        if (Index < 0) return shared_from_this();
        if (!nodes) nodes = std::make_shared<NyxPointArray>();
        const auto at = std::min(static_cast<size_t>(Index), nodes->size());
        nodes->insert(nodes->begin() + static_cast<std::ptrdiff_t>(at), Node);
        return shared_from_this();
    }
    return addAt(Node->x, Node->y, Index);
}

std::shared_ptr<NyxPath> NyxPath::addPoint(const std::shared_ptr<NyxPoint>& Node, bool AsReference) {
    if (!Node) return shared_from_this();
    if (AsReference) {
        if (!nodes) nodes = std::make_shared<NyxPointArray>();
        nodes->push_back(Node);
        return shared_from_this();
    }
    return add(Node->x, Node->y);
}

std::shared_ptr<NyxPath> NyxPath::addAt(double X, double Y, int32_t Index) {
    if (Index < 0) return shared_from_this();
    if (!nodes) nodes = std::make_shared<NyxPointArray>();
    const auto at = std::min(static_cast<size_t>(Index), nodes->size());
    nodes->insert(nodes->begin() + static_cast<std::ptrdiff_t>(at), std::make_shared<NyxPoint>(X, Y));
    return shared_from_this();
}

std::shared_ptr<NyxPath> NyxPath::add(double X, double Y) {
    if (!nodes) nodes = std::make_shared<NyxPointArray>();
    nodes->push_back(std::make_shared<NyxPoint>(X, Y));
    return shared_from_this();
}

void NyxPath::destroy() {
    nodes = nullptr;
    object = nullptr;
    onComplete = nullptr;
}

void NyxPath::abort() {
    // Holding self keeps the path alive while the manager removes it, in case that removal drops
    // the last other reference.
    const auto self = shared_from_this();
    finished = true;
    if (object) {
        object->velocity->set_x(0);
        object->velocity->set_y(0);
    }
    if (manager) manager->remove(self, usePooling);
}

// Requires a non-null object; with autoCenter the point is the object's centre rather than its x
// and y.
void NyxPath::referencePoint() {
    _point->x = object->x;
    _point->y = object->y;
    if (autoCenter) {
        _point->x += object->width * 0.5;
        _point->y += object->height * 0.5;
    }
}

// The first matching mode bit, in the order below, decides what happens at the ends. With YOYO and
// four nodes the index runs 0, 1, 2, 3; then 4 becomes 2 with the step reversed, and later -1
// becomes 1, so neither end is visited twice in a row.
std::shared_ptr<NyxPoint> NyxPath::advancePath(bool Snap) {
    const auto self = shared_from_this();
    if (Snap && hasNode(_nodeIndex) && object) {
        const auto& node = (*nodes)[static_cast<size_t>(_nodeIndex)];
        if ((_mode & VERTICAL_ONLY) == 0) {
            object->set_x(autoCenter ? node->x - object->width * 0.5 : node->x);
        }
        if ((_mode & HORIZONTAL_ONLY) == 0) {
            object->set_y(autoCenter ? node->y - object->height * 0.5 : node->y);
        }
    }
    _nodeIndex += _inc;
    const int32_t n = count(nodes);
    bool callComplete = false;
    if ((_mode & BACKWARD) != 0) {
        if (_nodeIndex < 0) {
            _nodeIndex = 0;
            finished = true;
            callComplete = true;
        }
    } else if ((_mode & LOOP_FORWARD) != 0) {
        if (_nodeIndex >= n) {
            _nodeIndex = 0;
            callComplete = true;
        }
    } else if ((_mode & LOOP_BACKWARD) != 0) {
        if (_nodeIndex < 0) {
            _nodeIndex = std::max(n - 1, 0);
            callComplete = true;
        }
    } else if ((_mode & YOYO) != 0) {
        if (_inc > 0 && _nodeIndex >= n) {
            _nodeIndex = std::max(n - 2, 0);
            _inc = -_inc;
            callComplete = true;
        } else if (_inc <= 0 && _nodeIndex < 0) {
            _nodeIndex = n < 2 ? std::max(n - 1, 0) : 1;
            _inc = -_inc;
            callComplete = true;
        }
    } else {
        if (_nodeIndex >= n) {
            _nodeIndex = n - 1;
            finished = true;
            callComplete = true;
        }
    }
    if (callComplete && onComplete) {
        // The callback is copied so it stays alive even if it clears or replaces onComplete, for
        // example through destroy.
        const Callback callback = onComplete;
        callback(self);
    }
    return hasNode(_nodeIndex) ? (*nodes)[static_cast<size_t>(_nodeIndex)] : nullptr;
}

void NyxPath::update() {
    // Nothing to steer: no object, or a target index outside the nodes.
    if (!object || !hasNode(_nodeIndex)) return;
    const auto self = shared_from_this();
    referencePoint();
    auto node = (*nodes)[static_cast<size_t>(_nodeIndex)];
    const double dx = node->x - _point->x;
    const double dy = node->y - _point->y;
    // Example: a speed of 100 and an elapsed time of 0.016 give a step of 1.6, so the node counts
    // as reached once less than 1.6 remains. In the single-axis modes only that axis is measured.
    const double stepDistance = NyxG::elapsed * speed;
    bool reached;
    if ((_mode & HORIZONTAL_ONLY) != 0) reached = stepDistance > std::abs(dx);
    else if ((_mode & VERTICAL_ONLY) != 0) reached = stepDistance > std::abs(dy);
    else reached = stepDistance > std::sqrt(dx * dx + dy * dy);
    if (reached) node = advancePath();
    if (speed == 0) return;
    // The callback may have aborted the path (dropping its object) or restarted it.
    if (!object) return;
    if (node) {
        referencePoint();
        const auto& velocity = object->velocity;
        // Axis-aligned moves set one velocity component directly. The angle is 90 toward larger x,
        // -90 toward smaller x, 180 toward larger y and 0 toward smaller y, so a node to the right
        // gives an x velocity of speed and an angle of 90.
        if ((_mode & HORIZONTAL_ONLY) != 0 || node->y == _point->y) {
            velocity->set_x(node->x > _point->x ? speed : -speed);
            angle = velocity->x < 0 ? -90 : 90;
            if ((_mode & HORIZONTAL_ONLY) == 0) velocity->set_y(0);
        } else if ((_mode & VERTICAL_ONLY) != 0 || node->x == _point->x) {
            velocity->set_y(node->y > _point->y ? speed : -speed);
            angle = velocity->y < 0 ? 0 : 180;
            if ((_mode & VERTICAL_ONLY) == 0) velocity->set_x(0);
        } else {
            angle = NyxAngle::getAngle(*_point, *node);
            NyxAngle::rotatePoint(0, speed, 0, 0, angle, velocity);
        }
    }
    // Angular velocity and acceleration are zeroed so the object's own rotation does not move it
    // off the angle set here.
    if (_autoRotate) {
        object->angularVelocity = 0;
        object->angularAcceleration = 0;
        object->set_angle(angle);
    }
    // abort runs after the velocity has been set, so a finished path still leaves the object
    // stopped.
    if (finished) abort();
}

// The index is clamped to the nodes and then advanced once, so with a forward step and enough
// nodes setNode(2) targets node 3.
void NyxPath::setNode(int32_t NodeIndex) {
    const int32_t n = count(nodes);
    if (NodeIndex > n - 1) NodeIndex = n - 1;
    if (NodeIndex < 0) NodeIndex = 0;
    _nodeIndex = NodeIndex;
    advancePath();
}

std::shared_ptr<NyxPath> NyxPath::restart() {
    const auto self = shared_from_this();
    if (manager) manager->add(self);
    finished = false;
    paused = false;
    if (count(nodes) == 0) paused = true;
    // The axis flags are stripped, so BACKWARD combined with HORIZONTAL_ONLY still starts at the
    // last node.
    const int32_t direction = _mode & ~(HORIZONTAL_ONLY | VERTICAL_ONLY);
    if (direction == BACKWARD || direction == LOOP_BACKWARD) {
        _nodeIndex = count(nodes) - 1;
        _inc = -1;
    } else {
        _nodeIndex = 0;
        _inc = 1;
    }
    if (object) object->set_immovable(true);
    return self;
}

std::shared_ptr<NyxPath> NyxPath::run(const std::shared_ptr<NyxObject>& Object,
                                      const std::shared_ptr<NyxPointArray>& Nodes, double Speed,
                                      int32_t Mode, bool AutoRotate, bool UsePooling) {
    object = Object;
    nodes = Nodes;
    speed = std::abs(Speed);
    _mode = Mode;
    _autoRotate = AutoRotate;
    usePooling = UsePooling;
    return restart();
}

std::shared_ptr<NyxPath> NyxPath::reset() {
    autoCenter = true;
    return shared_from_this();
}

// reset itself restores only autoCenter, so other fields keep their last values until run and
// restart set them.
std::shared_ptr<NyxPath> NyxPath::recycle() { return pool->get()->reset(); }

void NyxPath::put(const std::shared_ptr<NyxPath>& path) { pool->put(path); }

std::shared_ptr<NyxPath> NyxPath::start(const std::shared_ptr<NyxObject>& Object,
                                        const std::shared_ptr<NyxPointArray>& Nodes, double Speed,
                                        int32_t Mode, bool AutoRotate, bool UsePooling) {
    return recycle()->run(Object, Nodes, Speed, Mode, AutoRotate, UsePooling);
}

}  // namespace nyx::util
