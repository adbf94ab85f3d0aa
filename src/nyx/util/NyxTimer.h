#pragma once
// Counts game time (NyxG.elapsed) and calls its callback each time its period has elapsed,
// for a number of loops or without end. Registered with the timer manager by run; finished
// timers go back to the pool, destroyed, and may be handed out again at once, so a caller
// keeps no reference to a finished one.
#include <cstdint>
#include <functional>
#include <memory>

#include "nyx/util/NyxPool.h"
#include "nyx/util/NyxReflect.h"

namespace nyx::plugin {
class TimerManager;
}

namespace nyx::util {

class NyxTimer;
using NyxPool_nyx_util_NyxTimer = NyxPool<NyxTimer>;

class NyxTimer : public std::enable_shared_from_this<NyxTimer> {
public:
    using Callback = std::function<void(const std::shared_ptr<NyxTimer>&)>;

    static std::shared_ptr<NyxPool_nyx_util_NyxTimer> pool;
    static std::shared_ptr<plugin::TimerManager> manager;

    double time = 0;
    // 0: without end.
    int32_t loops = 0;
    bool paused = false;
    bool finished = false;
    Dynamic userData;
    bool usePooling = true;
    Callback complete;
    double _timeCounter = 0;
    int32_t _loopsCounter = 0;

    NyxTimer() = default;
    virtual ~NyxTimer() = default;

    virtual double get_progress() const;
    virtual int32_t get_elapsedLoops() const;
    virtual int32_t get_loopsLeft() const;
    virtual double get_elapsedTime() const;
    virtual double get_timeLeft() const;
    // Adds NyxG.elapsed and fires once per whole period it holds; a timer of period 0 never
    // fires. The timer must be held by a shared_ptr.
    virtual void update();
    // Finished; leaves the manager and, with pooling, goes back to the pool.
    virtual void abort();
    // Starts afresh with the same callback and loops; a negative (or NaN) period keeps `time`.
    virtual std::shared_ptr<NyxTimer> reset(double NewTime = -1);
    // Registers and starts from zero; negative periods and loop counts count as positive.
    virtual void run(double Time = 1, Callback OnComplete = nullptr, int32_t Loops = 1);
    // Drops the callback and the user data.
    virtual void destroy();

    static std::shared_ptr<NyxTimer> recycle();
    static void put(const std::shared_ptr<NyxTimer>& timer);
    static std::shared_ptr<NyxTimer> start(double Time = 1, Callback Callback = nullptr,
                                           int32_t Loops = 1);
};

}  // namespace nyx::util
