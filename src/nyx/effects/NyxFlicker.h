#pragma once
// Makes an object blink by inverting its `visible` flag at a fixed interval, driven by a pooled
// timer, then leaves it visible or hidden as asked. At most one flicker runs per object.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "nyx/util/NyxPool.h"
#include "nyx/util/NyxReflect.h"

namespace nyx {
class NyxObject;
}
namespace nyx::util {
class NyxTimer;
}

namespace nyx::effects {

class NyxFlicker;
using NyxPool_nyx_effects_NyxFlicker = util::NyxPool<NyxFlicker>;

class NyxFlicker : public util::Reflectable, public std::enable_shared_from_this<NyxFlicker> {
public:
    static void registerClass();
    using Callback = std::function<void(NyxFlicker&)>;

    static std::shared_ptr<NyxPool_nyx_effects_NyxFlicker> _pool;
    // Keyed by object identity; holds the running flickers.
    static std::map<std::shared_ptr<NyxObject>, std::shared_ptr<NyxFlicker>> _boundObjects;

    std::shared_ptr<NyxObject> object;
    bool endVisibility = false;
    std::shared_ptr<util::NyxTimer> timer;
    Callback completionCallback;
    Callback progressCallback;
    double duration = 0;
    double interval = 0;

    NyxFlicker() = default;
    ~NyxFlicker() override = default;

    // Defaults: 1 s, 0.04 s, end visible, force restart. An interval of 0 or less toggles
    // once per step. Without force restart a running flicker goes on unchanged. Returns the
    // flicker bound to the object.
    static std::shared_ptr<NyxFlicker> flicker(const std::shared_ptr<NyxObject>& Object,
                                               std::optional<double> Duration = std::nullopt,
                                               std::optional<double> Interval = std::nullopt,
                                               std::optional<bool> EndVisibility = std::nullopt,
                                               std::optional<bool> ForceRestart = std::nullopt,
                                               const Callback& CompletionCallback = nullptr,
                                               const Callback& ProgressCallback = nullptr);
    static bool isFlickering(const std::shared_ptr<NyxObject>& Object);
    // Makes the object visible, whatever the end visibility; no completion callback.
    static void stopFlickering(const std::shared_ptr<NyxObject>& Object);
    static std::shared_ptr<NyxFlicker> recycle(const std::shared_ptr<NyxObject>& Object, double Duration,
                                               double Interval, bool EndVisibility,
                                               const Callback& CompletionCallback,
                                               const Callback& ProgressCallback);
    static void put(const std::shared_ptr<NyxFlicker>& flicker);

    virtual void destroy();
    // The timer's callback: one toggle per elapsed interval.
    virtual void flickerProgress(const std::shared_ptr<util::NyxTimer>& Timer);
    // Unbinds the object and pools the flicker.
    virtual void release();
    virtual void stop();
    virtual void start();
    virtual void reset(const std::shared_ptr<NyxObject>& Object, double Duration, double Interval,
                       bool EndVisibility, const Callback& CompletionCallback,
                       const Callback& ProgressCallback);

private:
    // Whether `timer` still runs for this flicker: a state switch pools every timer, and the
    // pool may hand this one to another owner.
    bool ownsTimer() const;
    // Counts the releases: a callback that stops or restarts this flicker releases it, and the
    // flicker must not then be released a second time.
    uint32_t _releases = 0;
    // Put in the userData of the timers this flicker runs. The timer holds this mark, not the
    // flicker (which holds the timer), so no reference cycle outlives a dropped manager.
    const util::Dynamic _timerMark{std::make_shared<util::Reflectable>()};
};

}  // namespace nyx::effects
