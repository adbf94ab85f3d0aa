/*
 * Implements the timer bodies. run registers the timer with the shared manager and resets its
 * period, loop count, callback, flags and counters. update advances the timer by NyxG::elapsed and
 * fires the callback once for each whole period. abort marks the timer finished and asks the
 * manager to remove it, passing usePooling. start takes a timer from the shared pool and runs it,
 * put hands one back, and reset runs the timer again with its current callback and loop count.
 */
#include "nyx/util/NyxTimer.h"

#include <cmath>

#include "kit/Num.h"
#include "nyx/NyxG.h"
#include "nyx/plugin/TimerManager.h"

namespace nyx::util {

std::shared_ptr<NyxPool_nyx_util_NyxTimer> NyxTimer::pool = std::make_shared<NyxPool_nyx_util_NyxTimer>();
std::shared_ptr<plugin::TimerManager> NyxTimer::manager;

// A period of 0 reports 0 rather than dividing by zero; 0.25 into a period of 1 gives 0.25.
double NyxTimer::get_progress() const { return time > 0 ? _timeCounter / time : 0; }
int32_t NyxTimer::get_elapsedLoops() const { return _loopsCounter; }
int32_t NyxTimer::get_loopsLeft() const { return loops - _loopsCounter; }
double NyxTimer::get_elapsedTime() const { return _timeCounter; }
double NyxTimer::get_timeLeft() const { return time - _timeCounter; }

void NyxTimer::update() {
    // Aborting pools the timer; the pool may be its only other holder.
    const auto self = shared_from_this();
    // Time builds up even while the timer is paused; only the firing below is held back.
    _timeCounter += NyxG::elapsed;
    // A long frame catches up: with time 0.5 and a step of 1.2, the loop fires twice and keeps
    // 0.2. paused and finished are checked again on each pass, so a callback that pauses or aborts
    // stops further firings.
    while (time > 0 && time <= _timeCounter && !paused && !finished) {
        _timeCounter -= time;
        _loopsCounter++;
        if (complete) {
            // A copy: the callback may replace or drop `complete` while it runs.
            const Callback callback = complete;
            callback(self);
        }
        // A loop count of 0 never ends the timer here.
        if (loops > 0 && _loopsCounter >= loops) abort();
    }
}

void NyxTimer::abort() {
    finished = true;
    if (manager) manager->remove(shared_from_this(), usePooling);
}

std::shared_ptr<NyxTimer> NyxTimer::reset(double NewTime) {
    if (!(NewTime >= 0)) NewTime = time;
    run(NewTime, complete, loops);
    return shared_from_this();
}

void NyxTimer::run(double Time, Callback OnComplete, int32_t Loops) {
    if (manager) manager->add(shared_from_this());
    paused = false;
    finished = false;
    time = std::abs(Time);
    // Negating as a double keeps -2147483648 from overflowing int32 before it is converted back.
    if (Loops < 0) Loops = kit::toInt(-static_cast<double>(Loops));
    loops = Loops;
    complete = std::move(OnComplete);
    _timeCounter = 0;
    _loopsCounter = 0;
}

void NyxTimer::destroy() {
    complete = nullptr;
    userData = Dynamic();
}

std::shared_ptr<NyxTimer> NyxTimer::recycle() { return pool->get(); }

void NyxTimer::put(const std::shared_ptr<NyxTimer>& timer) { pool->put(timer); }

// run overwrites the period, loops, callback, flags and counters of whatever timer the pool
// returns.
std::shared_ptr<NyxTimer> NyxTimer::start(double Time, Callback Callback, int32_t Loops) {
    auto timer = recycle();
    timer->run(Time, std::move(Callback), Loops);
    return timer;
}

}  // namespace nyx::util
