#pragma once
// A repeating timer on the main thread, running from construction: every delay ms of
// Lib::getTimer() it calls `run` and sends "timer"; after repeatCount ticks (0: without end)
// it stops and sends "timerComplete". Ticks are delivered by dispatchDue, which Lib::runFrame
// calls once a pass. A timer ticks while someone holds it and until stop().
#include <functional>

#include "kit/EventDispatcher.h"

namespace kit {

class Timer : public EventDispatcher {
public:
    static constexpr const char* TIMER = "timer";
    static constexpr const char* TIMER_COMPLETE = "timerComplete";

    explicit Timer(double delay, int repeatCount = 0);
    ~Timer() override;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Called at each tick, before the "timer" event; may be replaced at any time.
    std::function<void()> run;

    // Runs again, the next tick a full delay from now; the count carries on.
    void start();
    void stop();

    double get_delay() const { return _delay; }
    int get_repeatCount() const { return _repeatCount; }
    int get_currentCount() const { return _currentCount; }
    bool get_running() const { return _running; }

    // Ticks every running timer whose time has come, at most once each: after a stall the
    // beat starts afresh rather than firing a burst.
    static void dispatchDue();

private:
    void tick(double now);

    double _delay;
    int _repeatCount;
    int _currentCount = 0;
    bool _running = false;
    double _next = 0;
};

}  // namespace kit
