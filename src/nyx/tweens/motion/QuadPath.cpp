/*
 * Moves a point along a chain of quadratic Bezier segments, giving each segment a share of the
 * time in proportion to its length. addPoint appends points and marks the measurement stale.
 * setMotion calls updatePath, which checks the point count and, when stale, measures each segment
 * and builds the cumulative fractions in _curveT; setMotion then derives duration and speed. start
 * picks the first or last segment by direction, and each update moves _index to the segment whose
 * fraction range holds scale before evaluating that segment.
 */
#include "nyx/tweens/motion/QuadPath.h"

#include "nyx/tweens/motion/QuadMotion.h"

namespace nyx::tweens::motion {

util::NyxPoint QuadPath::_Point;
util::NyxPoint QuadPath::_Point2;

namespace {

// Reads v[i], or 0 when i is outside the vector.
double entry(const std::vector<double>& v, int64_t i) {
    return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : 0;
}

}  // namespace

QuadPath::QuadPath(TweenCallback Complete, int32_t Type) : Motion(0, std::move(Complete), Type) {}

double QuadPath::getCurveLength(const util::NyxPoint& start, const util::NyxPoint& control,
                                const util::NyxPoint& end) {
    return QuadMotion::curveLength(start.x, start.y, control.x, control.y, end.x, end.y, _Point, _Point2);
}

void QuadPath::updatePath() {
    const size_t n = _points.size();
    // For example, 5 points make 2 segments, while 4 points throw. The count is checked even when
    // the measurement is current.
    if (n < 3 || (n - 1) % 2 != 0) {
        throw util::NyxError(
            "A QuadPath must have at least 3 points to operate and number of points must be a odd.");
    }
    if (!_updateCurve) return;
    _distance = 0;
    _updateCurve = false;
    // Segment k uses points 2k, 2k+1 and 2k+2, so neighbouring segments share an end point.
    _numSegs = static_cast<int32_t>((n - 1) / 2);
    const auto segs = static_cast<size_t>(_numSegs);
    _curveD.resize(segs);
    for (size_t k = 0; k < segs; k++) {
        _curveD[k] = getCurveLength(*_points[2 * k], *_points[2 * k + 1], *_points[2 * k + 2]);
        _distance += _curveD[k];
    }
    // Example: segment lengths 30 and 10 give _distance 40 and fractions 0.75 and 1; after the
    // leading 0 is inserted, _curveT is [0, 0.75, 1].
    _curveT.assign(segs, 0);
    double sum = 0;
    for (size_t k = 0; k < segs; k++) {
        sum += _curveD[k];
        // A path of length 0 gives each segment an equal share of the time.
        _curveT[k] = _distance > 0 ? sum / _distance : static_cast<double>(k + 1) / static_cast<double>(segs);
    }
    // Forced to exactly 1 so rounding in the sum cannot leave the path's end unreachable.
    _curveT[segs - 1] = 1;
    // The leading 0 gives _curveT _numSegs + 1 entries, so entries k and k+1 bound segment k.
    _curveT.insert(_curveT.begin(), 0);
}

std::shared_ptr<util::NyxPoint> QuadPath::getPoint(int32_t index) {
    if (_points.empty()) throw util::NyxError("No points have been added to the path yet.");
    // Indexes past the end wrap around: index 7 with 5 points reads point 2. A negative index
    // leaves a negative remainder and returns nullptr.
    const int64_t r = static_cast<int64_t>(index) % static_cast<int64_t>(_points.size());
    if (r < 0) return nullptr;
    return _points[static_cast<size_t>(r)];
}

std::shared_ptr<QuadPath> QuadPath::addPoint(double X, double Y) {
    // The next updatePath must remeasure.
    _updateCurve = true;
    _points.push_back(std::make_shared<util::NyxPoint>(X, Y));
    return std::static_pointer_cast<QuadPath>(shared_from_this());
}

std::shared_ptr<QuadPath> QuadPath::setMotion(double durationOrSpeed, bool useDuration,
                                              EaseFunction easeFunction) {
    // Throws on a bad point count before duration, speed or ease change.
    updatePath();
    if (useDuration) {
        duration = durationOrSpeed;
        // Example: a path 40 long over a duration of 2 gives a speed of 20.
        _speed = _distance / durationOrSpeed;
    } else {
        _speed = durationOrSpeed;
        duration = _distance / durationOrSpeed;
    }
    ease = std::move(easeFunction);
    start();
    return std::static_pointer_cast<QuadPath>(shared_from_this());
}

std::shared_ptr<NyxTween> QuadPath::start() {
    // A backward run begins on the last segment.
    _index = backward ? _numSegs - 1 : 0;
    return NyxTween::start();
}

void QuadPath::update() {
    Motion::update();
    // Unmeasured or changed since the measurement: no segment can be read safely.
    if (!_destroyed && _numSegs > 0 && _points.size() >= static_cast<size_t>(_numSegs) * 2 + 1) {
        double t;
        // Clamped so the table reads and the point indexes below stay within the measured
        // segments.
        if (_index < 0) _index = 0;
        if (_index > _numSegs - 1) _index = _numSegs - 1;
        // Forward, _index only advances. With _curveT [0, 0.75, 1] and scale 0.8, it moves to
        // segment 1, and t = (0.8 - 0.75) / 0.25 = 0.2.
        if (!backward) {
            while (_index < _numSegs - 1 && entry(_curveT, _index + 1) < scale) _index++;
            const double a = entry(_curveT, _index);
            const double b = entry(_curveT, _index + 1);
            t = b > a ? (scale - a) / (b - a) : 1;  // a segment of length 0 is passed at once
            _a = _points[static_cast<size_t>(2 * _index)];
            _b = _points[static_cast<size_t>(2 * _index + 1)];
            _c = _points[static_cast<size_t>(2 * _index + 2)];
        } else {
            while (_index > 0 && entry(_curveT, _index) > scale) _index--;
            const double a = entry(_curveT, _index);
            const double b = entry(_curveT, _index + 1);
            // Backward, t is 0 at the segment's upper fraction and 1 at its lower one, and the
            // points are swapped to match. With [0.75, 1] and scale 0.9, t = 0.4.
            t = b > a ? (scale - b) / (a - b) : 1;
            _a = _points[static_cast<size_t>(2 * _index + 2)];
            _b = _points[static_cast<size_t>(2 * _index + 1)];
            _c = _points[static_cast<size_t>(2 * _index)];
        }
        const double u = 1 - t;
        // The same Bezier weights as QuadMotion::update, with _a as the start, _b as the control
        // and _c as the end.
        x = 2 * _b->x * u * t + _a->x * u * u + _c->x * t * t;
        y = 2 * _b->y * u * t + _a->y * u * u + _c->y * t * t;
    }
    // Runs every step, including steps where the guard above skipped the curve.
    postUpdate();
}

void QuadPath::destroy() {
    Motion::destroy();
    // Makes later update calls skip the curve, since the points and tables are emptied below.
    _destroyed = true;
    _points.clear();
    _a = _b = _c = nullptr;
    _curveD.clear();
    _curveT.clear();
}

void QuadPath::registerClass() {
    // Registers the class with no members of its own.
    util::NyxReflect::define<QuadPath, Motion>("nyx.tweens.motion.QuadPath").done();
}

}  // namespace nyx::tweens::motion
