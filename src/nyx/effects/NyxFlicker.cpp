/*
 * Makes an object blink by toggling its visibility on a pooled timer, with at most one flicker per
 * object in a static map. flicker stops any flicker already running for the object, takes a
 * flicker from the pool, binds it to the object and starts a timer. The timer calls
 * flickerProgress once per interval, for duration / interval ticks. The last tick sets the end
 * visibility, runs the completion callback and releases the flicker to the pool and out of the
 * map.
 */
#include "nyx/effects/NyxFlicker.h"

#include "kit/Num.h"
#include "nyx/NyxG.h"
#include "nyx/NyxObject.h"
#include "nyx/util/NyxTimer.h"

namespace nyx::effects {

std::shared_ptr<NyxPool_nyx_effects_NyxFlicker> NyxFlicker::_pool =
    std::make_shared<NyxPool_nyx_effects_NyxFlicker>();
std::map<std::shared_ptr<NyxObject>, std::shared_ptr<NyxFlicker>> NyxFlicker::_boundObjects;

namespace {

std::shared_ptr<NyxFlicker> boundTo(const std::shared_ptr<NyxObject>& Object) {
    auto it = NyxFlicker::_boundObjects.find(Object);
    return it == NyxFlicker::_boundObjects.end() ? nullptr : it->second;
}

}  // namespace

std::shared_ptr<NyxFlicker> NyxFlicker::flicker(const std::shared_ptr<NyxObject>& Object,
                                                std::optional<double> Duration,
                                                std::optional<double> Interval,
                                                std::optional<bool> EndVisibility,
                                                std::optional<bool> ForceRestart,
                                                const Callback& CompletionCallback,
                                                const Callback& ProgressCallback) {
    if (!Object) return nullptr;
    if (auto running = boundTo(Object)) {
        // A flicker whose timer was pooled by a state switch no longer runs: replace it.
        if (!ForceRestart.value_or(true) && running->ownsTimer()) return running;
        running->stop();
    }
    double interval = Interval.value_or(0.04);
    // An interval of 0 or less falls back to one frame's elapsed time.
    if (interval <= 0) interval = NyxG::elapsed;
    auto f = recycle(Object, Duration.value_or(1), interval, EndVisibility.value_or(true),
                     CompletionCallback, ProgressCallback);
    // Bound before start, and after any old flicker's release has removed its own entry.
    _boundObjects[Object] = f;
    f->start();
    return f;
}

bool NyxFlicker::isFlickering(const std::shared_ptr<NyxObject>& Object) {
    auto f = boundTo(Object);
    return f && f->ownsTimer();
}

void NyxFlicker::stopFlickering(const std::shared_ptr<NyxObject>& Object) {
    if (auto f = boundTo(Object)) f->stop();
}

std::shared_ptr<NyxFlicker> NyxFlicker::recycle(const std::shared_ptr<NyxObject>& Object,
                                                double Duration, double Interval, bool EndVisibility,
                                                const Callback& CompletionCallback,
                                                const Callback& ProgressCallback) {
    auto f = _pool->get();
    f->reset(Object, Duration, Interval, EndVisibility, CompletionCallback, ProgressCallback);
    return f;
}

void NyxFlicker::put(const std::shared_ptr<NyxFlicker>& flicker) { _pool->put(flicker); }

void NyxFlicker::destroy() {
    object = nullptr;
    timer = nullptr;
    completionCallback = nullptr;
    progressCallback = nullptr;
}

bool NyxFlicker::ownsTimer() const {
    return timer && !timer->finished && timer->userData == _timerMark;
}

void NyxFlicker::flickerProgress(const std::shared_ptr<util::NyxTimer>& Timer) {
    // Holds a strong reference so that callbacks releasing the flicker cannot end its life during
    // this call.
    const auto self = shared_from_this();
    if (object) object->set_visible(!object->visible);
    if (progressCallback) {
        // Calls a copy, so a callback that resets or destroys the flicker does not destroy the
        // function that is running.
        const Callback callback = progressCallback;
        callback(*this);
    }
    // True only on the timer's last tick; with the defaults of 1 s and 0.04 s, that is the 25th.
    if (Timer->loops > 0 && Timer->_loopsCounter == Timer->loops) {
        if (object) object->set_visible(endVisibility);
        const uint32_t releases = _releases;
        if (completionCallback) {
            const Callback callback = completionCallback;
            callback(*this);
        }
        // A callback that restarted or stopped the flicker has released it already; the pool
        // may even have handed it out again for the restart.
        if (_releases == releases) release();
    }
}

void NyxFlicker::release() {
    const auto self = shared_from_this();
    _releases++;
    if (object) {
        auto it = _boundObjects.find(object);
        // Erases only its own entry, so releasing an older flicker never unbinds a newer one on
        // the same object.
        if (it != _boundObjects.end() && it->second == self) _boundObjects.erase(it);
    }
    put(self);
}

void NyxFlicker::stop() {
    const auto self = shared_from_this();
    if (ownsTimer()) timer->abort();
    // A stopped flicker always leaves the object visible, whatever endVisibility says.
    if (object) object->set_visible(true);
    release();
}

void NyxFlicker::start() {
    timer = util::NyxTimer::recycle();
    // Marks the timer as this flicker's, so a stale reference never aborts another owner's.
    timer->userData = _timerMark;
    // Weak, so the timer's callback holds no ownership of the flicker and does nothing once the
    // flicker is gone.
    std::weak_ptr<NyxFlicker> weak = weak_from_this();
    timer->run(interval, [weak](const std::shared_ptr<util::NyxTimer>& t) {
        if (auto self = weak.lock()) self->flickerProgress(t);
    }, kit::toInt(duration / interval));
}

void NyxFlicker::reset(const std::shared_ptr<NyxObject>& Object, double Duration, double Interval,
                       bool EndVisibility, const Callback& CompletionCallback,
                       const Callback& ProgressCallback) {
    // Leaves timer and the release count as they are; start replaces the timer.
    object = Object;
    duration = Duration;
    interval = Interval;
    endVisibility = EndVisibility;
    completionCallback = CompletionCallback;
    progressCallback = ProgressCallback;
}

void NyxFlicker::registerClass() {
    util::NyxReflect::define<NyxFlicker>("nyx.effects.NyxFlicker").done();
}

}  // namespace nyx::effects
