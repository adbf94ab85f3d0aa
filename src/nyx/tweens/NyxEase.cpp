/*
 * Implements the easing formulas as static functions of t, some of which read the mutable statics
 * of NyxEase on each call. value and fromValue convert between an EaseFunction and a dynamic
 * function value. registerClass publishes each formula as a static method of the reflected class
 * under its own name.
 */
#include "nyx/tweens/NyxEase.h"

#include <cmath>

namespace nyx::tweens {

namespace {

constexpr double PI = std::numbers::pi;
// BOUNCE_K is 2.75 squared, so the first arc reaches exactly 1 at x = B1 = 1 / 2.75.
constexpr double BOUNCE_K = 7.5625;
constexpr double BACK_S = 1.70158;
// BACK_S1 is BACK_S + 1, which makes backIn(1) = 2.70158 - 1.70158 = 1.
constexpr double BACK_S1 = 2.70158;

// Four parabolic arcs, picked by comparing x with B1, B2 and B4; for example x = 0.5 falls in the
// second arc: 7.5625 × (0.5 - 0.5455)² + 0.75 = 0.765625.
double bounce(double x) {
    if (x < NyxEase::B1) return BOUNCE_K * x * x;
    if (x < NyxEase::B2) return BOUNCE_K * (x - NyxEase::B3) * (x - NyxEase::B3) + 0.75;
    if (x < NyxEase::B4) return BOUNCE_K * (x - NyxEase::B5) * (x - NyxEase::B5) + 0.9375;
    return BOUNCE_K * (x - NyxEase::B6) * (x - NyxEase::B6) + 0.984375;
}

// With the default amplitude 1 and period 0.4, asin(1) = π/2 and the shift is 0.4 / (2π) × π/2 =
// 0.1; an amplitude below 1 puts the asin argument above 1, which yields NaN.
double elasticShift() {
    return NyxEase::ELASTIC_PERIOD / (2 * PI) * std::asin(1 / NyxEase::ELASTIC_AMPLITUDE);
}

}  // namespace

double NyxEase::quadIn(double t) { return t * t; }
double NyxEase::quadOut(double t) { return -t * (t - 2); }
double NyxEase::quadInOut(double t) { return t <= 0.5 ? t * t * 2 : 1 - (t - 1) * (t - 1) * 2; }
double NyxEase::cubeIn(double t) { return t * t * t; }
double NyxEase::cubeOut(double t) { return 1 + (t - 1) * (t - 1) * (t - 1); }
double NyxEase::cubeInOut(double t) {
    return t <= 0.5 ? t * t * t * 4 : 1 + (t - 1) * (t - 1) * (t - 1) * 4;
}
double NyxEase::quartIn(double t) { return t * t * t * t; }
double NyxEase::quartOut(double t) {
    const double u = t - 1;
    return 1 - u * u * u * u;
}
double NyxEase::quartInOut(double t) {
    if (t <= 0.5) return t * t * t * t * 8;
    const double u = t * 2 - 2;
    return (1 - u * u * u * u) / 2 + 0.5;
}
double NyxEase::quintIn(double t) { return t * t * t * t * t; }
double NyxEase::quintOut(double t) {
    const double u = t - 1;
    return u * u * u * u * u + 1;
}
double NyxEase::quintInOut(double t) {
    const double c = t * 2;
    if (c < 1) return c * c * c * c * c / 2;
    const double d = c - 2;
    return (d * d * d * d * d + 2) / 2;
}
double NyxEase::sineIn(double t) { return 1 - std::cos(PI2 * t); }
double NyxEase::sineOut(double t) { return std::sin(PI2 * t); }
double NyxEase::sineInOut(double t) { return -std::cos(PI * t) / 2 + 0.5; }
// Mirrors bounceOut in time and value; since bounce(1) = 1, bounceIn(0) = 0.
double NyxEase::bounceIn(double t) { return 1 - bounce(1 - t); }
double NyxEase::bounceOut(double t) { return bounce(t); }
double NyxEase::bounceInOut(double t) {
    if (t < 0.5) return (1 - bounce(1 - t * 2)) / 2;
    return bounce(t * 2 - 1) / 2 + 0.5;
}
double NyxEase::circIn(double t) { return -(std::sqrt(1 - t * t) - 1); }
double NyxEase::circOut(double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }
double NyxEase::circInOut(double t) {
    if (t <= 0.5) return (std::sqrt(1 - t * t * 4) - 1) / -2;
    const double u = t * 2 - 2;
    return (std::sqrt(1 - u * u) + 1) / 2;
}
// expoIn(0) is 2^-10 ≈ 0.00098 rather than 0, and in the same way expoOut(1) is 1 - 2^-10.
double NyxEase::expoIn(double t) { return std::pow(2, 10 * (t - 1)); }
double NyxEase::expoOut(double t) { return -std::pow(2, -10 * t) + 1; }
double NyxEase::expoInOut(double t) {
    if (t < 0.5) return std::pow(2, 10 * (t * 2 - 1)) / 2;
    return (-std::pow(2, -10 * (t * 2 - 1)) + 2) / 2;
}
// Dips below 0 before rising: backIn(0.5) = 0.25 × (1.35079 - 1.70158) ≈ -0.0877.
double NyxEase::backIn(double t) { return t * t * (BACK_S1 * t - BACK_S); }
double NyxEase::backOut(double t) {
    const double u = t - 1;
    return 1 - u * u * (-BACK_S1 * u - BACK_S);
}
double NyxEase::backInOut(double t) {
    const double c = t * 2;
    if (c < 1) return c * c * (BACK_S1 * c - BACK_S) / 2;
    const double d = c - 2;
    return (1 - d * d * (-BACK_S1 * d - BACK_S)) / 2 + 0.5;
}
double NyxEase::elasticIn(double t) {
    const double u = t - 1;
    return -(ELASTIC_AMPLITUDE * std::pow(2, 10 * u) *
             std::sin((u - elasticShift()) * (2 * PI) / ELASTIC_PERIOD));
}
double NyxEase::elasticOut(double t) {
    // At t = 0 with the defaults this gives sin(-0.1 × 2π / 0.4) + 1 = sin(-π/2) + 1 = 0.
    return ELASTIC_AMPLITUDE * std::pow(2, -10 * t) *
               std::sin((t - elasticShift()) * (2 * PI) / ELASTIC_PERIOD) +
           1;
}
// Uses a fixed quarter-period shift and does not read ELASTIC_AMPLITUDE.
double NyxEase::elasticInOut(double t) {
    const double u = t - 0.5;
    const double w = std::sin((u - ELASTIC_PERIOD / 4) * (2 * PI) / ELASTIC_PERIOD);
    if (t < 0.5) return -0.5 * std::pow(2, 10 * u) * w;
    return std::pow(2, -10 * u) * w * 0.5 + 1;
}

util::Dynamic NyxEase::value(const EaseFunction& ease) {
    // An empty EaseFunction becomes null, which fromValue turns back into an empty one.
    if (!ease) return util::Dynamic();
    return util::DynamicFunction([ease](const util::DynamicArray& args) {
        // A call without arguments eases 0.
        return util::Dynamic(ease(args.empty() ? 0.0 : args[0].asFloat()));
    });
}

EaseFunction NyxEase::fromValue(const util::Dynamic& value) {
    if (value.isNull()) return nullptr;
    util::DynamicFunction f = value.asFunction();
    // The lambda captures the function value by value and calls it on every ease, with t as the
    // only argument.
    return [f](double t) {
        const util::Dynamic r = f({util::Dynamic(t)});
        return r.isNull() ? 0.0 : r.asFloat();
    };
}

namespace {

// Each function by its name on the class, as a function value; a null argument counts as 0.
util::DynamicFunction byName(double (*fn)(double)) {
    return [fn](const util::DynamicArray& args) {
        return util::Dynamic(fn(args.empty() ? 0.0 : args[0].asFloat()));
    };
}

}  // namespace

void NyxEase::registerClass() {
    // The builder collects the static methods, and done() completes the definition after the loop.
    auto b = util::NyxReflect::define<NyxEase>("nyx.tweens.NyxEase");
    const std::pair<const char*, double (*)(double)> functions[] = {
        {"quadIn", &NyxEase::quadIn},       {"quadOut", &NyxEase::quadOut},
        {"quadInOut", &NyxEase::quadInOut}, {"cubeIn", &NyxEase::cubeIn},
        {"cubeOut", &NyxEase::cubeOut},     {"cubeInOut", &NyxEase::cubeInOut},
        {"quartIn", &NyxEase::quartIn},     {"quartOut", &NyxEase::quartOut},
        {"quartInOut", &NyxEase::quartInOut}, {"quintIn", &NyxEase::quintIn},
        {"quintOut", &NyxEase::quintOut},   {"quintInOut", &NyxEase::quintInOut},
        {"sineIn", &NyxEase::sineIn},       {"sineOut", &NyxEase::sineOut},
        {"sineInOut", &NyxEase::sineInOut}, {"bounceIn", &NyxEase::bounceIn},
        {"bounceOut", &NyxEase::bounceOut}, {"bounceInOut", &NyxEase::bounceInOut},
        {"circIn", &NyxEase::circIn},       {"circOut", &NyxEase::circOut},
        {"circInOut", &NyxEase::circInOut}, {"expoIn", &NyxEase::expoIn},
        {"expoOut", &NyxEase::expoOut},     {"expoInOut", &NyxEase::expoInOut},
        {"backIn", &NyxEase::backIn},       {"backOut", &NyxEase::backOut},
        {"backInOut", &NyxEase::backInOut}, {"elasticIn", &NyxEase::elasticIn},
        {"elasticOut", &NyxEase::elasticOut}, {"elasticInOut", &NyxEase::elasticInOut},
    };
    // Each entry becomes a static method that converts its first argument with asFloat and wraps
    // the double result in a Dynamic.
    for (const auto& [name, fn] : functions) b.staticMethod(name, byName(fn));
    b.done();
}

}  // namespace nyx::tweens
