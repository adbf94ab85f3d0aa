#pragma once
// Base of every tween: keeps the time of a run, applies the start and loop delays, turns the
// elapsed time into the progress `scale` (eased, optionally reversed) and decides what the end
// of a run does. Subclasses apply `scale` after the base update. The static factories build,
// start and register a tween in one call.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "nyx/interfaces/INyxDestroyable.h"
#include "nyx/tweens/DynamicRecord.h"
#include "nyx/tweens/NyxEase.h"
#include "nyx/util/NyxReflect.h"

namespace nyx {
class NyxObject;
class NyxSprite;
}  // namespace nyx
namespace nyx::util {
class NyxPoint;
}
namespace nyx::plugin {
class TweenManager;
}

namespace nyx::tweens {

namespace misc {
class VarTween;
class MultiVarTween;
class NumTween;
class AngleTween;
class ColorTween;
}  // namespace misc
namespace sound {
class Fader;
}
namespace motion {
class LinearMotion;
class QuadMotion;
class CubicMotion;
class CircularMotion;
class LinearPath;
class QuadPath;
}  // namespace motion

class NyxTween;
// Called at the end of every run with the tween that ended it.
using TweenCallback = std::function<void(const std::shared_ptr<NyxTween>&)>;
// The tween options and values objects.
using TweenOptions = std::shared_ptr<DynamicRecord>;

class NyxTween : public nyx::interfaces::INyxDestroyable,
                 public util::Reflectable,
                 public std::enable_shared_from_this<NyxTween> {
public:
    static void registerClass();
    static constexpr int32_t PERSIST = 1;
    static constexpr int32_t LOOPING = 2;
    static constexpr int32_t PINGPONG = 4;
    static constexpr int32_t ONESHOT = 8;
    static constexpr int32_t BACKWARD = 16;

    static std::shared_ptr<plugin::TweenManager> manager;

    bool active = false;
    TweenCallback complete;
    double duration = 0;
    EaseFunction ease;
    util::Dynamic userData;
    int32_t type = 0;
    bool finished = false;
    double scale = 0;
    bool backward = false;
    int32_t executions = 0;
    std::optional<double> startDelay;
    std::optional<double> loopDelay;
    double _secondsSinceStart = 0;
    double _delayToUse = 0;

    explicit NyxTween(double duration, int32_t type = 0, TweenCallback complete = nullptr,
                      EaseFunction ease = nullptr);
    ~NyxTween() override = default;

    // 0 becomes ONESHOT, BACKWARD alone becomes PERSIST | BACKWARD.
    virtual int32_t set_type(int32_t value);
    virtual double set_percent(double value);
    virtual double get_percent() const;
    // Delays are stored as absolute values; a change re-times the run it governs.
    virtual double set_loopDelay(std::optional<double> value);
    virtual double set_startDelay(std::optional<double> value);
    virtual void setDelays(std::optional<double> StartDelay = std::nullopt,
                           std::optional<double> LoopDelay = std::nullopt);
    virtual void finish();
    // Inactive and unlisted, not destroyed.
    virtual void cancel();
    virtual std::shared_ptr<NyxTween> start();
    virtual void update();
    // Drops the callbacks and the user data.
    void destroy() override;

    // A completion callback as a function value (for the "complete" key of tween options).
    static util::Dynamic completeValue(const TweenCallback& callback);

    // Factories: build the tween from the options ("type", "complete", "startDelay",
    // "loopDelay", "ease"; null options mean a one-shot tween), start it, register it.
    static std::shared_ptr<misc::VarTween> singleVar(const util::Dynamic& object,
                                                     const std::string& property, double to,
                                                     double duration, TweenOptions options = nullptr);
    static std::shared_ptr<misc::MultiVarTween> multiVar(const util::Dynamic& object,
                                                         const util::Dynamic& values,
                                                         double duration,
                                                         TweenOptions options = nullptr);
    static std::shared_ptr<misc::NumTween> num(double fromValue, double toValue, double duration,
                                               TweenOptions options = nullptr);
    static std::shared_ptr<misc::AngleTween> angle(const std::shared_ptr<NyxSprite>& sprite,
                                                   double fromAngle, double toAngle, double duration,
                                                   TweenOptions options = nullptr);
    // Alphas default to 1.
    static std::shared_ptr<misc::ColorTween> color(const std::shared_ptr<NyxSprite>& sprite,
                                                   double duration, int32_t fromColor,
                                                   int32_t toColor,
                                                   std::optional<double> fromAlpha = std::nullopt,
                                                   std::optional<double> toAlpha = std::nullopt,
                                                   TweenOptions options = nullptr);
    static std::shared_ptr<sound::Fader> fader(double volume, double duration,
                                               TweenOptions options = nullptr);
    static std::shared_ptr<motion::LinearMotion> linearMotion(
        const std::shared_ptr<NyxObject>& object, double fromX, double fromY, double toX, double toY,
        double durationOrSpeed, bool useDuration = true, TweenOptions options = nullptr);
    static std::shared_ptr<motion::QuadMotion> quadMotion(
        const std::shared_ptr<NyxObject>& object, double fromX, double fromY, double controlX,
        double controlY, double toX, double toY, double durationOrSpeed, bool useDuration = true,
        TweenOptions options = nullptr);
    static std::shared_ptr<motion::CubicMotion> cubicMotion(
        const std::shared_ptr<NyxObject>& object, double fromX, double fromY, double aX, double aY,
        double bX, double bY, double toX, double toY, double duration, TweenOptions options = nullptr);
    static std::shared_ptr<motion::CircularMotion> circularMotion(
        const std::shared_ptr<NyxObject>& object, double centerX, double centerY, double radius,
        double angle, bool clockwise, double durationOrSpeed, bool useDuration = true,
        TweenOptions options = nullptr);
    static std::shared_ptr<motion::LinearPath> linearPath(
        const std::shared_ptr<NyxObject>& object,
        const std::vector<std::shared_ptr<util::NyxPoint>>& points, double durationOrSpeed,
        bool useDuration = true, TweenOptions options = nullptr);
    static std::shared_ptr<motion::QuadPath> quadPath(
        const std::shared_ptr<NyxObject>& object,
        const std::vector<std::shared_ptr<util::NyxPoint>>& points, double durationOrSpeed,
        bool useDuration = true, TweenOptions options = nullptr);
    // One field in the values object: singleVar on it; none or several: multiVar.
    static std::shared_ptr<NyxTween> tween(const util::Dynamic& object, const util::Dynamic& values,
                                           double duration, TweenOptions options = nullptr);

private:
    // The scale of the time past the end of a run, kept by loops and ping-pongs.
    void wrapTime();
};

}  // namespace nyx::tweens
