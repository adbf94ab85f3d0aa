/*
 * addPoint copies each point and keeps a running total of the path length, recording that total
 * for each point. setMotion first has updatePath turn those lengths into fractions of the whole
 * path, then sets the duration and speed from the total. start picks the first segment from the
 * direction. Each update scans from the current segment to the one containing the eased scale and
 * interpolates inside it. The points must be in place before setMotion; points added afterwards
 * are not covered by the fractions until the path is measured again.
 */
#include "nyx/tweens/motion/LinearPath.h"

#include <cmath>

namespace nyx::tweens::motion {

namespace {

// A missing entry (points added after the last measurement) reads as 0.
double entry(const std::vector<double>& v, int64_t i) {
    return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : 0;
}

}  // namespace

LinearPath::LinearPath(TweenCallback Complete, int32_t Type) : Motion(0, std::move(Complete), Type) {}

void LinearPath::updatePath() {
    if (points.size() < 2) throw util::NyxError("A LinearPath must have at least 2 points to operate.");
    // Equal sizes are taken to mean the fractions already match the lengths, so the path is not
    // measured again.
    if (_pointD.size() == _pointT.size()) return;
    _pointT.resize(points.size());
    // Fractions of the total length: points at lengths 0, 30 and 100 give 0, 0.3 and 1.
    for (size_t i = 0; i < points.size(); i++) _pointT[i] = entry(_pointD, static_cast<int64_t>(i)) / distance;
}

std::shared_ptr<util::NyxPoint> LinearPath::getPoint(int32_t index) {
    if (points.empty()) throw util::NyxError("No points have been added to the path yet.");
    // The remainder keeps the sign of index, so -1 with 3 points gives -1 and a null result, while
    // 4 gives point 1.
    const int64_t r = static_cast<int64_t>(index) % static_cast<int64_t>(points.size());
    if (r < 0) return nullptr;
    return points[static_cast<size_t>(r)];
}

std::shared_ptr<LinearPath> LinearPath::addPoint(double X, double Y) {
    if (_last) {
        // The first point only sets _last; each later point adds its straight distance from the
        // previous point to the running total.
        distance += std::sqrt((Y - _last->y) * (Y - _last->y) + (X - _last->x) * (X - _last->x));
        const size_t i = points.size();
        // _pointD begins with one 0 entry for the first point, and growing it keeps entry i in
        // step with point i.
        if (_pointD.size() <= i) _pointD.resize(i + 1, 0);
        _pointD[i] = distance;
    }
    _last = std::make_shared<util::NyxPoint>(X, Y);
    points.push_back(_last);
    return std::static_pointer_cast<LinearPath>(shared_from_this());
}

std::shared_ptr<LinearPath> LinearPath::setMotion(double durationOrSpeed, bool useDuration,
                                                  EaseFunction easeFunction) {
    updatePath();
    if (useDuration) {
        duration = durationOrSpeed;
        // Both forms keep _speed and duration consistent: 100 pixels in 4 seconds gives 25 per
        // second.
        _speed = distance / durationOrSpeed;
    } else {
        _speed = durationOrSpeed;
        duration = distance / durationOrSpeed;
    }
    ease = std::move(easeFunction);
    start();
    return std::static_pointer_cast<LinearPath>(shared_from_this());
}

std::shared_ptr<NyxTween> LinearPath::start() {
    // Going backward, the scan starts from the last point and works down.
    _index = backward ? static_cast<int32_t>(points.size()) - 1 : 0;
    return NyxTween::start();
}

void LinearPath::update() {
    Motion::update();
    if (_destroyed) return;
    const int64_t n = static_cast<int64_t>(points.size());
    // Without a segment to travel there is nothing to place.
    if (n < 2) return;
    double t;
    if (!backward) {
        while (_index < n - 2 && entry(_pointT, _index + 1) < scale) _index++;
        // The clamps keep both ends of the segment inside the points, even when the list has
        // changed since start.
        if (_index < 0) _index = 0;
        if (_index > n - 2) _index = static_cast<int32_t>(n - 2);
        const double a = entry(_pointT, _index);
        const double b = entry(_pointT, _index + 1);
        t = (scale - a) / (b - a);
        _prevPoint = points[static_cast<size_t>(_index)];
        _nextPoint = points[static_cast<size_t>(_index + 1)];
    } else {
        while (_index > 1 && entry(_pointT, _index - 1) > scale) _index--;
        if (_index < 1) _index = 1;
        if (_index > n - 1) _index = static_cast<int32_t>(n - 1);
        const double a = entry(_pointT, _index);
        const double b = entry(_pointT, _index - 1);
        t = (scale - a) / (b - a);
        _prevPoint = points[static_cast<size_t>(_index)];
        _nextPoint = points[static_cast<size_t>(_index - 1)];
    }
    x = (_nextPoint->x - _prevPoint->x) * t + _prevPoint->x;
    y = (_nextPoint->y - _prevPoint->y) * t + _prevPoint->y;
    // Places the object at once, because Motion::update placed it at the point from the previous
    // step.
    postUpdate();
}

void LinearPath::destroy() {
    Motion::destroy();
    _destroyed = true;
    points.clear();
    _pointD.clear();
    _pointT.clear();
    _last = nullptr;
    _prevPoint = nullptr;
    _nextPoint = nullptr;
}

void LinearPath::registerClass() {
    util::NyxReflect::define<LinearPath, Motion>("nyx.tweens.motion.LinearPath")
        .field("distance", &LinearPath::distance)
        .done();
}

}  // namespace nyx::tweens::motion
