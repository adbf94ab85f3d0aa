/*
 * Draws every value from the one shared state _internalSeed. int_ and float_ step it once each,
 * and the ranged, chance, pick and color draws reach it through float_, so each result depends on
 * every draw made since the last set_globalSeed. Ranged draws first check that excludes leaves
 * some value, then draw again while they hit an excluded one. Results are also kept in the public
 * helper fields.
 */
#include "nyx/util/NyxRandom.h"

#include <cmath>
#include <random>
#include <set>
#include <stdexcept>
#include <string>

#include "nyx/util/NyxArrayUtil.h"
#include "nyx/util/NyxReflect.h"

namespace nyx::util {

namespace {

// Clamps to a byte: -5 becomes 0, 300 becomes 255.
int32_t boundByte(int32_t value) { return value < 0 ? 0 : (value > 255 ? 255 : value); }

int32_t packColor(int32_t alpha, int32_t red, int32_t green, int32_t blue) {
    // An alpha of 0 or 1 is scaled by 255, so 1 gives 255. Larger values are used as the byte
    // itself, so 128 stays 128. The colour channels are cut to their low 8 bits.
    const uint32_t alphaByte = static_cast<uint32_t>(alpha <= 1 ? alpha * 255 : alpha);
    return kit::fromBits(alphaByte << 24 | (static_cast<uint32_t>(red) & 0xFF) << 16 |
                         (static_cast<uint32_t>(green) & 0xFF) << 8 |
                         (static_cast<uint32_t>(blue) & 0xFF));
}

// True when every value from low to high (a span of at most 2^32) is excluded.
bool coversRange(int32_t low, int32_t high, const std::vector<int32_t>& excludes) {
    // Worked out in 64 bits: from -2147483648 to 2147483647 the span is 2^32, which int32 cannot
    // hold.
    const int64_t span = static_cast<int64_t>(high) - low + 1;
    // Fewer entries than values in the span can never cover it.
    if (static_cast<int64_t>(excludes.size()) < span) return false;
    // A set so duplicates and out-of-range entries do not count. Low 1, high 3 and excludes
    // {1,2,2,3,9} give the set {1,2,3}; its size 3 equals the span, so the range is covered.
    std::set<int32_t> inRange;
    for (int32_t value : excludes) {
        if (value >= low && value <= high) inRange.insert(value);
    }
    return static_cast<int64_t>(inRange.size()) == span;
}

// True when every double in [low, high) is excluded; only a short walk, bounded by the list.
bool coversRange(double low, double high, const std::vector<double>& excludes) {
    double value = low;
    // Walks consecutive doubles up from low, and each must be in the list. A list of n entries
    // holds at most n distinct doubles, so n+1 steps decide it; reaching high first means the
    // whole range is covered.
    for (size_t i = 0; i <= excludes.size(); i++) {
        if (!(value < high)) return true;
        if (NyxArrayUtil::indexOf(excludes, value) < 0) return false;
        value = std::nextafter(value, high);
    }
    return false;
}

}  // namespace

int32_t NyxRandom::set_globalSeed(int32_t value) {
    // step(0) is 0, so a seed of 0 would give 0 on every draw.
    if (value < 1) value = 1;
    _globalSeed = value;
    // The running state is reset too, so the sequence starts again from the seed.
    _internalSeed = value;
    return value;
}

int32_t NyxRandom::resetGlobalSeed() {
    static std::mt19937_64 source{std::random_device{}()};
    const double unit = std::uniform_real_distribution<double>(0.0, 1.0)(source);
    return set_globalSeed(kit::toInt(unit * MODULUS));
}

int32_t NyxRandom::int_() {
    _internalSeed = step(_internalSeed);
    return _internalSeed;
}

double NyxRandom::float_() {
    _internalSeed = step(_internalSeed);
    // step returns 0 to 2147483646, so this quotient stays below 1.
    return _internalSeed / 2147483647.0;
}

int32_t NyxRandom::intRanged(int32_t min, int32_t max, const std::vector<int32_t>& excludes) {
    // Equal bounds return at once without a draw, so _internalSeed is left as it was.
    if (min == max) {
        _intHelper = min;
        return min;
    }
    const int32_t low = min < max ? min : max;
    const int32_t high = min < max ? max : min;
    // Kept in double because a full int32 range overflows. For intRanged(1, 6), span is 6, and r =
    // 0.5 gives floor(0.5 * 6 + 1) = 4.
    const double span = static_cast<double>(high) - static_cast<double>(low) + 1.0;
    if (!excludes.empty() && coversRange(low, high, excludes)) {
        throw NyxError("NyxRandom.intRanged: every value from " + std::to_string(low) +
                                 " to " + std::to_string(high) + " is excluded");
    }
    int32_t result;
    while (true) {
        const int32_t seedBefore = _internalSeed;
        const double r = float_();
        // Rounding near the top of a wide span can reach high + 1: keep the draw in bounds.
        const double value = std::floor(r * span + low);
        result = value > high ? high : (value < low ? low : static_cast<int32_t>(value));
        if (excludes.empty() || NyxArrayUtil::indexOf(excludes, result) < 0) break;
        // For example, state 0 steps to 0 and would draw the same excluded value on every pass.
        if (_internalSeed == seedBefore) {
            // A state that steps to itself would repeat this excluded value for ever.
            throw NyxError("NyxRandom.intRanged: the generator is stuck on an excluded value");
        }
    }
    _intHelper = result;
    return result;
}

double NyxRandom::floatRanged(double min, double max, const std::vector<double>& excludes) {
    if (min == max) {
        _floatHelper = min;
        return min;
    }
    const double low = min > max ? max : min;
    const double high = min > max ? min : max;
    if (!excludes.empty() && coversRange(low, high, excludes)) {
        throw NyxError("NyxRandom.floatRanged: every value from " + kit::formatFloat(low) +
                                 " up to " + kit::formatFloat(high) + " is excluded");
    }
    double result;
    while (true) {
        const int32_t seedBefore = _internalSeed;
        const double r = float_();
        const double range = high - low;
        // Beyond the double range the difference overflows: weigh the bounds instead.
        result = std::isfinite(range) ? low + r * range : low * (1 - r) + high * r;
        // Rounding can reach the upper bound, which is never drawn.
        if (result >= high) result = std::nextafter(high, low);
        if (result < low) result = low;
        if (excludes.empty() || NyxArrayUtil::indexOf(excludes, result) < 0) break;
        if (_internalSeed == seedBefore) {
            throw NyxError("NyxRandom.floatRanged: the generator is stuck on an excluded value");
        }
    }
    _floatHelper = result;
    return result;
}

// chance is a percentage. The draw lies in [0, 100), so chance 0 never passes and chance 100
// always does.
bool NyxRandom::chanceRoll(double chance) { return floatRanged(0, 100) < chance; }

int32_t NyxRandom::sign(double chance) { return floatRanged(0, 100) < chance ? 1 : -1; }

// Picks an index with chance in proportion to its weight. For weights {1, 3} the total is 4; a
// draw of 2.5 is not below 1, so it drops to 1.5, and 3 > 1.5 picks index 1.
int32_t NyxRandom::weightedPick(const std::vector<double>& weights) {
    _floatHelper = 0;
    for (double weight : weights) _floatHelper += weight;
    _floatHelper = floatRanged(0, _floatHelper);
    for (size_t i = 0; i < weights.size(); i++) {
        if (weights[i] > _floatHelper) {
            _intHelper = static_cast<int32_t>(i);
            return _intHelper;
        }
        _floatHelper -= weights[i];
    }
    // Reached when nothing is picked. Empty weights give a total of 0, and floatRanged(0, 0)
    // returns at once, so the previous _intHelper comes back.
    return _intHelper;
}

int32_t NyxRandom::color(int32_t min, int32_t max, int32_t alpha, bool grey) {
    min = boundByte(min);
    max = boundByte(max);
    alpha = boundByte(alpha);
    // Bounded first, so a reversed pair such as (300, -5) becomes 0 to 255.
    if (max < min) std::swap(min, max);
    _red = intRanged(min, max);
    // Grey copies the red draw into all three channels, using one draw in place of three.
    if (grey) {
        _green = _red;
        _blue = _red;
    } else {
        _green = intRanged(min, max);
        _blue = intRanged(min, max);
    }
    return packColor(alpha, _red, _green, _blue);
}

int32_t NyxRandom::colorExt(int32_t minRed, int32_t maxRed, int32_t minGreen, int32_t maxGreen,
                            int32_t minBlue, int32_t maxBlue, int32_t minAlpha, int32_t maxAlpha) {
    minRed = boundByte(minRed);
    maxRed = boundByte(maxRed);
    minGreen = boundByte(minGreen);
    maxGreen = boundByte(maxGreen);
    minBlue = boundByte(minBlue);
    maxBlue = boundByte(maxBlue);
    // -1 stands for fully opaque, 255.
    minAlpha = boundByte(minAlpha == -1 ? 255 : minAlpha);
    maxAlpha = boundByte(maxAlpha == -1 ? 255 : maxAlpha);
    _red = intRanged(minRed, maxRed);
    _green = intRanged(minGreen, maxGreen);
    _blue = intRanged(minBlue, maxBlue);
    _alpha = intRanged(minAlpha, maxAlpha);
    return packColor(_alpha, _red, _green, _blue);
}

}  // namespace nyx::util
