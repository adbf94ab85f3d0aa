#pragma once
// The engine's one seeded generator. Every draw of chance in the engine steps the shared
// state _internalSeed; code that repeats the step in place uses NyxRandom::step.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "kit/Num.h"

namespace nyx::util {

class NyxRandom {
public:
    static constexpr int32_t MULTIPLIER = 48271;
    static constexpr int32_t MODULUS = 2147483647;

    // The generator's current state; every draw replaces it.
    inline static int32_t _internalSeed = 1;
    // Scratch values, observable: weightedPick returns _intHelper unchanged when it picks nothing.
    inline static int32_t _intHelper = 0;
    inline static int32_t _intHelper2 = 0;
    inline static int32_t _intHelper3 = 0;
    inline static double _floatHelper = 0;
    inline static int32_t _red = 0;
    inline static int32_t _green = 0;
    inline static int32_t _blue = 0;
    inline static int32_t _alpha = 0;

    // One step of the generator: the product wraps to 32 bits before the remainder.
    static int32_t step(int32_t seed) {
        int32_t product = kit::wrapMul(seed, MULTIPLIER);
        return (product % MODULUS) & 0x7FFFFFFF;
    }

    static int32_t get_globalSeed() { return _globalSeed; }
    // Values below 1 become 1; restarts the sequence from the seed.
    static int32_t set_globalSeed(int32_t value);
    // Reseeds from the platform's random source.
    static int32_t resetGlobalSeed();

    // Next raw value, 0 to 2147483646 ("int" is a C++ keyword).
    static int32_t int_();
    static int32_t generate() { return int_(); }
    // Next value in [0, 1) ("float" is a C++ keyword).
    static double float_();

    // Both bounds included; values in excludes are drawn again. Raises a text error when excludes leaves no value to draw.
    static int32_t intRanged(int32_t min = 0, int32_t max = 2147483647,
                             const std::vector<int32_t>& excludes = {});
    // From the lower bound up to, not including, the upper.
    static double floatRanged(double min = 0, double max = 1,
                              const std::vector<double>& excludes = {});
    static bool chanceRoll(double chance = 50);
    static int32_t sign(double chance = 50);
    static int32_t weightedPick(const std::vector<double>& weights);
    static int32_t color(int32_t min = 0, int32_t max = 255, int32_t alpha = 255, bool grey = false);
    static int32_t colorExt(int32_t minRed = 0, int32_t maxRed = 255, int32_t minGreen = 0,
                            int32_t maxGreen = 255, int32_t minBlue = 0, int32_t maxBlue = 255,
                            int32_t minAlpha = -1, int32_t maxAlpha = -1);

    // A random element between start and end; the empty value (null) for an empty array,
    // with no draw, and for an index past the end.
    template <class T>
    static T getObject(const std::vector<T>& objects, int32_t start = 0, int32_t end = 0);
    // times swaps of two random elements, in place; an empty array is left alone, with no draw.
    template <class T>
    static std::vector<T>& shuffleArray(std::vector<T>& objects, int32_t times);

private:
    inline static int32_t _globalSeed = 1;
};

template <class T>
T NyxRandom::getObject(const std::vector<T>& objects, int32_t start, int32_t end) {
    if (objects.empty()) return T{};
    const int32_t last = static_cast<int32_t>(objects.size()) - 1;
    if (start < 0) start = 0;
    if (end < start) std::swap(start, end);
    if (end <= 0 || end > last) end = last;
    const int32_t index = intRanged(start, end);
    if (index < 0 || index > last) return T{};
    return objects[static_cast<size_t>(index)];
}

template <class T>
std::vector<T>& NyxRandom::shuffleArray(std::vector<T>& objects, int32_t times) {
    if (objects.empty()) return objects;
    const int32_t last = static_cast<int32_t>(objects.size()) - 1;
    for (int32_t i = 0; i < times; i++) {
        _intHelper2 = intRanged(0, last);
        _intHelper3 = intRanged(0, last);
        std::swap(objects[static_cast<size_t>(_intHelper2)], objects[static_cast<size_t>(_intHelper3)]);
    }
    return objects;
}

}  // namespace nyx::util
