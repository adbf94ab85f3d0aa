/*
 * Drives the timing shared by all tweens. start resets the clock and picks the start or loop delay
 * by whether any run has finished. update advances the clock by NyxG::elapsed and derives scale.
 * finish counts the run, calls the completion callback and then parks, loops, reverses or drops
 * the tween according to its type. The static manager is the shared registry: factories add tweens
 * to it, and a ONESHOT finish or cancel removes them. Each factory reads the options record,
 * constructs the subclass with the callback and type, applies the delays and then calls the
 * subclass's setup with the duration and ease.
 */
#include "nyx/tweens/NyxTween.h"

#include <algorithm>
#include <cmath>

#include "nyx/NyxG.h"
#include "nyx/NyxObject.h"
#include "nyx/NyxSprite.h"
#include "nyx/plugin/TweenManager.h"
#include "nyx/tweens/misc/AngleTween.h"
#include "nyx/tweens/misc/ColorTween.h"
#include "nyx/tweens/misc/MultiVarTween.h"
#include "nyx/tweens/misc/NumTween.h"
#include "nyx/tweens/misc/VarTween.h"
#include "nyx/tweens/motion/CircularMotion.h"
#include "nyx/tweens/motion/CubicMotion.h"
#include "nyx/tweens/motion/LinearMotion.h"
#include "nyx/tweens/motion/LinearPath.h"
#include "nyx/tweens/motion/QuadMotion.h"
#include "nyx/tweens/motion/QuadPath.h"
#include "nyx/tweens/sound/Fader.h"
#include "nyx/util/NyxPoint.h"

namespace nyx::tweens {

// While this is null, factories return unregistered tweens, and cancel and finish skip removal.
std::shared_ptr<plugin::TweenManager> NyxTween::manager;

namespace {

// max(v, 0) that keeps a NaN.
double notBelowZero(double v) { return v < 0 ? 0 : v; }

}  // namespace

// The delays start as an engaged 0 rather than empty, and userData starts as an empty record.
NyxTween::NyxTween(double Duration, int32_t Type, TweenCallback Complete, EaseFunction Ease)
    : complete(std::move(Complete)),
      duration(Duration),
      ease(std::move(Ease)),
      userData(std::make_shared<DynamicRecord>()),
      startDelay(0),
      loopDelay(0) {
    set_type(Type);
}

int32_t NyxTween::set_type(int32_t value) {
    // For example, 0 becomes 8 (ONESHOT) and 16 becomes 17 (PERSIST | BACKWARD), while LOOPING |
    // BACKWARD = 18 is kept and sets backward.
    if (value == 0) value = ONESHOT;
    else if (value == BACKWARD) value = PERSIST | BACKWARD;
    type = value;
    backward = (type & BACKWARD) != 0;
    return type;
}

double NyxTween::get_percent() const {
    // Measured after the delay in use and clamped at 0 before it: duration 2, delay 0.5 and 1.5
    // seconds give (1.5 - 0.5) / 2 = 0.5, while 0.3 seconds give 0.
    return notBelowZero(_secondsSinceStart - _delayToUse) / duration;
}

double NyxTween::set_percent(double value) {
    // Inverse of get_percent: 0.5 with duration 2 and delay 0.5 sets the clock to 1.5.
    _secondsSinceStart = duration * value + _delayToUse;
    return _secondsSinceStart;
}

double NyxTween::set_startDelay(std::optional<double> value) {
    // Negative and missing values are both stored as non-negative: -2 becomes 2 and an empty value
    // becomes 0.
    const double d = std::abs(value.value_or(0));
    // Only the first run uses the start delay, so only then is the clock shifted: with duration 4,
    // percent 0.25 and the delay raised from 1 to 3, the clock becomes 0.25 × 4 + 2 = 3.
    if (executions == 0) {
        const double p = get_percent();
        _secondsSinceStart = p * duration + notBelowZero(d - startDelay.value_or(0));
        _delayToUse = d;
    }
    startDelay = d;
    return d;
}

double NyxTween::set_loopDelay(std::optional<double> value) {
    const double d = std::abs(value.value_or(0));
    // The loop delay governs runs after the first, so the clock is re-timed only once a run has
    // finished; a lowered delay adds nothing because the difference is clamped at 0.
    if (executions > 0) {
        const double p = get_percent();
        _secondsSinceStart = p * duration + notBelowZero(d - loopDelay.value_or(0));
        _delayToUse = d;
    }
    loopDelay = d;
    return d;
}

void NyxTween::setDelays(std::optional<double> StartDelay, std::optional<double> LoopDelay) {
    // Empty arguments become 0 here, so after this call both delays are engaged.
    set_startDelay(StartDelay.value_or(0));
    set_loopDelay(LoopDelay.value_or(0));
}

std::shared_ptr<NyxTween> NyxTween::start() {
    _secondsSinceStart = 0;
    // _delayToUse holds this run's delay for get_percent, set_percent and wrapTime.
    _delayToUse = (executions > 0 ? loopDelay : startDelay).value_or(0);
    // A NaN duration counts as non-zero.
    active = !(duration == 0);
    // shared_from_this needs the tween to be owned by a shared_ptr, which the factories'
    // make_shared provides.
    return shared_from_this();
}

void NyxTween::update() {
    _secondsSinceStart += NyxG::elapsed;
    const double delay = (executions > 0 ? loopDelay : startDelay).value_or(0);
    // For example, 0.25 s into a 1 s run with no delay, quadIn gives 0.0625, and backward turns
    // that into 0.9375.
    scale = notBelowZero(_secondsSinceStart - delay) / duration;
    if (ease) scale = ease(scale);
    if (backward) scale = 1 - scale;
    // Past the end, the exact endpoint replaces the eased value, which back or elastic eases may
    // overshoot; update only raises finished and leaves the end-of-run steps to finish().
    if (_secondsSinceStart >= delay + duration) {
        scale = backward ? 0 : 1;
        finished = true;
    }
}

void NyxTween::wrapTime() {
    // Keeps only the overshoot past a whole run: duration 1, delay 0.5 and 1.7 seconds give
    // fmod(1.2, 1) + 0.5 = 0.7, so scale becomes 0.2.
    _secondsSinceStart = std::fmod(_secondsSinceStart - _delayToUse, duration) + _delayToUse;
    scale = notBelowZero(_secondsSinceStart - _delayToUse) / duration;
    // Easing is applied only strictly between 0 and 1, so an exact wrap to 0 stays 0.
    if (ease && scale > 0 && scale < 1) scale = ease(scale);
}

void NyxTween::finish() {
    // The manager may drop its last reference to this tween below.
    const auto self = shared_from_this();
    // Counted before the callback, so the callback sees this run included and the start() below
    // picks the loop delay.
    executions++;
    if (complete) {
        // Calls a local copy, so the callback may reassign or clear complete, for example through
        // destroy(), without destroying the function being run.
        const TweenCallback callback = complete;
        callback(self);
    }
    // BACKWARD is masked out, so the direction bit never changes the case; a type mixing other
    // bits, such as PERSIST | LOOPING = 3, matches no case and only clears finished.
    switch (type & ~BACKWARD) {
        case PERSIST:
            // Parks the clock at startDelay + duration and deactivates the tween without asking
            // the manager to remove it.
            _secondsSinceStart = startDelay.value_or(0) + duration;
            active = false;
            break;
        case LOOPING:
            wrapTime();
            // start() then resets the clock to 0, so only the wrapped scale carries over until the
            // next update.
            start();
            break;
        case PINGPONG:
            wrapTime();
            backward = !backward;
            // Mirrors the carried-over scale to match the new direction; for example 0.2 becomes
            // 0.8.
            if (backward) scale = 1 - scale;
            start();
            break;
        case ONESHOT:
            _secondsSinceStart = startDelay.value_or(0) + duration;
            active = false;
            if (manager) manager->remove(self, true);
            break;
        default: break;
    }
    // Cleared last, so all end-of-run work, including the callback, runs while finished still
    // reads true.
    finished = false;
}

void NyxTween::cancel() {
    active = false;
    // Removed without the second argument that finish passes for ONESHOT.
    if (manager) manager->remove(shared_from_this());
}

void NyxTween::destroy() {
    complete = nullptr;
    ease = nullptr;
    userData = util::Dynamic();
}

util::Dynamic NyxTween::completeValue(const TweenCallback& callback) {
    if (!callback) return util::Dynamic();
    return util::DynamicFunction([callback](const util::DynamicArray& args) {
        // A call without arguments passes a null tween to the callback; the function value always
        // returns null.
        callback(args.empty() ? nullptr : args[0].as<NyxTween>());
        return util::Dynamic();
    });
}

namespace {

// The options a factory reads; null options mean a one-shot tween.
struct Options {
    int32_t type;
    TweenCallback complete;
    std::optional<double> startDelay;
    std::optional<double> loopDelay;
    EaseFunction ease;
};

std::optional<double> nullableNumber(const util::Dynamic& v) {
    if (v.isNull()) return std::nullopt;
    // A non-numeric value becomes NaN through toNumber rather than empty.
    return toNumber(v, 0);
}

Options readOptions(const TweenOptions& options) {
    // Both delays stay empty here, and setDelays later turns them into 0.
    if (!options) return Options{NyxTween::ONESHOT, nullptr, std::nullopt, std::nullopt, nullptr};
    Options o;
    // The type read here passes through set_type in the constructor, so 0 or BACKWARD alone are
    // normalised there.
    o.type = options->get("type").asInt();
    const util::Dynamic complete = options->get("complete");
    if (!complete.isNull()) {
        util::DynamicFunction f = complete.asFunction();
        // The function value gets the tween as its only argument, and its result is discarded.
        o.complete = [f](const std::shared_ptr<NyxTween>& tween) { f({util::Dynamic(tween)}); };
    }
    o.startDelay = nullableNumber(options->get("startDelay"));
    o.loopDelay = nullableNumber(options->get("loopDelay"));
    o.ease = NyxEase::fromValue(options->get("ease"));
    return o;
}

template <class T>
std::shared_ptr<T> make(const Options& o) {
    // Only the callback and type go to the constructor; the duration and ease reach the tween
    // later through its setup call.
    return std::make_shared<T>(o.complete, o.type);
}

template <class T>
std::shared_ptr<T> registered(const std::shared_ptr<T>& tween) {
    if (NyxTween::manager) NyxTween::manager->add(tween);
    return tween;
}

}  // namespace

std::shared_ptr<misc::VarTween> NyxTween::singleVar(const util::Dynamic& object,
                                                    const std::string& property, double to,
                                                    double Duration, TweenOptions options) {
    const Options o = readOptions(options);
    auto t = make<misc::VarTween>(o);
    t->setDelays(o.startDelay, o.loopDelay);
    t->tween(object, property, to, Duration, o.ease);
    return registered(t);
}

std::shared_ptr<misc::MultiVarTween> NyxTween::multiVar(const util::Dynamic& object,
                                                        const util::Dynamic& values, double Duration,
                                                        TweenOptions options) {
    const Options o = readOptions(options);
    auto t = make<misc::MultiVarTween>(o);
    t->setDelays(o.startDelay, o.loopDelay);
    t->tween(object, values, Duration, o.ease);
    return registered(t);
}

std::shared_ptr<misc::NumTween> NyxTween::num(double fromValue, double toValue, double Duration,
                                              TweenOptions options) {
    const Options o = readOptions(options);
    auto t = make<misc::NumTween>(o);
    t->setDelays(o.startDelay, o.loopDelay);
    t->tween(fromValue, toValue, Duration, o.ease);
    return registered(t);
}

std::shared_ptr<misc::AngleTween> NyxTween::angle(const std::shared_ptr<NyxSprite>& sprite,
                                                  double fromAngle, double toAngle, double Duration,
                                                  TweenOptions options) {
    const Options o = readOptions(options);
    auto t = make<misc::AngleTween>(o);
    t->setDelays(o.startDelay, o.loopDelay);
    t->tween(fromAngle, toAngle, Duration, o.ease, sprite);
    return registered(t);
}

std::shared_ptr<misc::ColorTween> NyxTween::color(const std::shared_ptr<NyxSprite>& sprite,
                                                  double Duration, int32_t fromColor, int32_t toColor,
                                                  std::optional<double> fromAlpha,
                                                  std::optional<double> toAlpha, TweenOptions options) {
    const Options o = readOptions(options);
    auto t = make<misc::ColorTween>(o);
    t->setDelays(o.startDelay, o.loopDelay);
    t->tween(Duration, fromColor, toColor, fromAlpha.value_or(1), toAlpha.value_or(1), o.ease, sprite);
    return registered(t);
}

std::shared_ptr<sound::Fader> NyxTween::fader(double volume, double Duration, TweenOptions options) {
    const Options o = readOptions(options);
    auto t = make<sound::Fader>(o);
    t->setDelays(o.startDelay, o.loopDelay);
    t->fadeTo(volume, Duration, o.ease);
    return registered(t);
}

std::shared_ptr<motion::LinearMotion> NyxTween::linearMotion(const std::shared_ptr<NyxObject>& object,
                                                             double fromX, double fromY, double toX,
                                                             double toY, double durationOrSpeed,
                                                             bool useDuration, TweenOptions options) {
    const Options o = readOptions(options);
    auto t = make<motion::LinearMotion>(o);
    // The object is attached before the delays and the motion, the same order pathTween uses.
    t->setObject(object);
    t->setDelays(o.startDelay, o.loopDelay);
    t->setMotion(fromX, fromY, toX, toY, durationOrSpeed, useDuration, o.ease);
    return registered(t);
}

std::shared_ptr<motion::QuadMotion> NyxTween::quadMotion(const std::shared_ptr<NyxObject>& object,
                                                         double fromX, double fromY, double controlX,
                                                         double controlY, double toX, double toY,
                                                         double durationOrSpeed, bool useDuration,
                                                         TweenOptions options) {
    const Options o = readOptions(options);
    auto t = make<motion::QuadMotion>(o);
    t->setObject(object);
    t->setDelays(o.startDelay, o.loopDelay);
    t->setMotion(fromX, fromY, controlX, controlY, toX, toY, durationOrSpeed, useDuration, o.ease);
    return registered(t);
}

std::shared_ptr<motion::CubicMotion> NyxTween::cubicMotion(const std::shared_ptr<NyxObject>& object,
                                                           double fromX, double fromY, double aX,
                                                           double aY, double bX, double bY, double toX,
                                                           double toY, double Duration,
                                                           TweenOptions options) {
    const Options o = readOptions(options);
    auto t = make<motion::CubicMotion>(o);
    t->setObject(object);
    t->setDelays(o.startDelay, o.loopDelay);
    t->setMotion(fromX, fromY, aX, aY, bX, bY, toX, toY, Duration, o.ease);
    return registered(t);
}

std::shared_ptr<motion::CircularMotion> NyxTween::circularMotion(
    const std::shared_ptr<NyxObject>& object, double centerX, double centerY, double radius,
    double Angle, bool clockwise, double durationOrSpeed, bool useDuration, TweenOptions options) {
    const Options o = readOptions(options);
    auto t = make<motion::CircularMotion>(o);
    t->setObject(object);
    t->setDelays(o.startDelay, o.loopDelay);
    t->setMotion(centerX, centerY, radius, Angle, clockwise, durationOrSpeed, useDuration, o.ease);
    return registered(t);
}

namespace {
// The two path tweens are set up alike: points, object, delays, then the motion.
template <class Path>
std::shared_ptr<Path> pathTween(const std::shared_ptr<NyxObject>& object,
                                const std::vector<std::shared_ptr<util::NyxPoint>>& points, double durationOrSpeed,
                                bool useDuration, const TweenOptions& options) {
    const Options o = readOptions(options);
    auto t = make<Path>(o);
    // A null point is added as (0, 0); points are added in order, before the object, delays and
    // motion are set.
    for (const auto& p : points) t->addPoint(p ? p->x : 0, p ? p->y : 0);
    t->setObject(object);
    t->setDelays(o.startDelay, o.loopDelay);
    t->setMotion(durationOrSpeed, useDuration, o.ease);
    return registered(t);
}
}  // namespace

std::shared_ptr<motion::LinearPath> NyxTween::linearPath(
    const std::shared_ptr<NyxObject>& object, const std::vector<std::shared_ptr<util::NyxPoint>>& points,
    double durationOrSpeed, bool useDuration, TweenOptions options) {
    return pathTween<motion::LinearPath>(object, points, durationOrSpeed, useDuration, options);
}

std::shared_ptr<motion::QuadPath> NyxTween::quadPath(
    const std::shared_ptr<NyxObject>& object, const std::vector<std::shared_ptr<util::NyxPoint>>& points,
    double durationOrSpeed, bool useDuration, TweenOptions options) {
    return pathTween<motion::QuadPath>(object, points, durationOrSpeed, useDuration, options);
}

std::shared_ptr<NyxTween> NyxTween::tween(const util::Dynamic& object, const util::Dynamic& values,
                                          double Duration, TweenOptions options) {
    // Null options become a record naming only ONESHOT, so readOptions sees a record rather than
    // null.
    if (!options) options = DynamicRecord::make({{"type", ONESHOT}});
    std::vector<std::string> names;
    if (values.type() == util::Dynamic::Type::Object) {
        // Only a DynamicRecord supplies names; any other values object, or a non-object, leaves
        // the list empty and goes to multiVar.
        if (auto record = std::dynamic_pointer_cast<DynamicRecord>(values.asObject())) {
            names = record->fields();
        }
    }
    if (names.size() == 1) {
        // The single field's value is the target: values {x: 10} become singleVar(object, "x", 10,
        // ...); a null value targets 0 and a non-number targets NaN.
        return singleVar(object, names[0], toNumber(readProperty(values, names[0]), 0), Duration,
                         options);
    }
    return multiVar(object, values, Duration, options);
}

void NyxTween::registerClass() {
    // Scripts reach type and percent through their setters, so a written type is normalised and a
    // written percent moves the clock; the other entries are plain fields.
    util::NyxReflect::define<NyxTween>("nyx.tweens.NyxTween")
        .field("active", &NyxTween::active)
        .field("duration", &NyxTween::duration)
        .field("userData", &NyxTween::userData)
        .property("type", &NyxTween::type, &NyxTween::set_type)
        .field("finished", &NyxTween::finished)
        .field("scale", &NyxTween::scale)
        .field("backward", &NyxTween::backward)
        .field("executions", &NyxTween::executions)
        .property("percent", &NyxTween::get_percent, &NyxTween::set_percent)
        .method("start", &NyxTween::start)
        .method("cancel", &NyxTween::cancel)
        .done();
}

}  // namespace nyx::tweens
