#include "kit/Timer.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "kit/Event.h"
#include "kit/Lib.h"

namespace kit {

namespace {

// The running timers; a timer leaves when it stops or is destroyed.
std::vector<Timer*>& runningTimers() {
    // Never destroyed: a timer held by a static object may stop after the statics here are gone.
    static auto* timers = new std::vector<Timer*>();
    return *timers;
}

bool isRunning(const Timer* timer) {
    const auto& timers = runningTimers();
    return std::find(timers.begin(), timers.end(), timer) != timers.end();
}

}  // namespace

Timer::Timer(double delay, int repeatCount) : _delay(delay), _repeatCount(std::max(repeatCount, 0)) { start(); }

Timer::~Timer() { stop(); }

void Timer::start() {
    _next = Lib::getTimer() + _delay;
    if (_running) return;
    _running = true;
    runningTimers().push_back(this);
}

void Timer::stop() {
    _running = false;
    std::erase(runningTimers(), this);
}

void Timer::tick(double now) {
    // Keep the beat; after a stall of more than one delay, count from now.
    _next = (now - _next < _delay) ? _next + _delay : now + _delay;
    ++_currentCount;
    bool last = _repeatCount > 0 && _currentCount >= _repeatCount;
    if (last) stop();
    // A handler may drop the last holder of this timer: keep it alive until the end.
    auto self = weak_from_this().lock();
    if (run) {
        auto handler = run;  // the handler may replace itself
        handler();
    }
    Event e(TIMER);
    dispatchEvent(e);
    if (last) {
        Event done(TIMER_COMPLETE);
        dispatchEvent(done);
    }
}

void Timer::dispatchDue() {
    double now = Lib::getTimer();
    // Timers started by a handler wait for the next pass.
    std::vector<Timer*> due;
    for (Timer* t : runningTimers())
        if (now >= t->_next) due.push_back(t);
    for (Timer* t : due) {
        // A handler may have stopped or destroyed a later one.
        if (isRunning(t) && now >= t->_next) t->tick(now);
    }
}

}  // namespace kit
