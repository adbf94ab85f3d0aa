#pragma once
// Easing functions: a run's plain progress t (0 at the start, 1 at the end) to an eased
// progress. No clamping and no special cases at 0 or 1. The constants are ordinary statics
// read at every call, so changing one changes later results.
#include <functional>
#include <numbers>
#include <string>

#include "nyx/util/NyxReflect.h"

namespace nyx::tweens {

using EaseFunction = std::function<double(double)>;

class NyxEase : public util::Reflectable {
public:
    static void registerClass();
    inline static double PI2 = std::numbers::pi / 2;
    inline static double EL = 2 * std::numbers::pi / 0.45;
    inline static double B1 = 1 / 2.75;
    inline static double B2 = 2 / 2.75;
    inline static double B3 = 1.5 / 2.75;
    inline static double B4 = 2.5 / 2.75;
    inline static double B5 = 2.25 / 2.75;
    inline static double B6 = 2.625 / 2.75;
    inline static double ELASTIC_AMPLITUDE = 1;
    inline static double ELASTIC_PERIOD = 0.4;

    static double quadIn(double t);
    static double quadOut(double t);
    static double quadInOut(double t);
    static double cubeIn(double t);
    static double cubeOut(double t);
    static double cubeInOut(double t);
    static double quartIn(double t);
    static double quartOut(double t);
    static double quartInOut(double t);
    static double quintIn(double t);
    static double quintOut(double t);
    static double quintInOut(double t);
    static double sineIn(double t);
    static double sineOut(double t);
    static double sineInOut(double t);
    static double bounceIn(double t);
    static double bounceOut(double t);
    static double bounceInOut(double t);
    static double circIn(double t);
    static double circOut(double t);
    static double circInOut(double t);
    static double expoIn(double t);
    static double expoOut(double t);
    static double expoInOut(double t);
    static double backIn(double t);
    static double backOut(double t);
    static double backInOut(double t);
    static double elasticIn(double t);
    static double elasticOut(double t);
    static double elasticInOut(double t);

    // An easing function as a function value (for the "ease" key of tween options).
    static util::Dynamic value(const EaseFunction& ease);
    // The easing function held by a function value; null stays null, a null result counts as 0.
    static EaseFunction fromValue(const util::Dynamic& value);
};

}  // namespace nyx::tweens
