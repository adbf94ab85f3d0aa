#pragma once
// Number conversions shared by the kit, the engine and the game.
// Float to Int always goes through toInt: C++ leaves out-of-range and NaN conversions
// undefined, the engine expects truncation toward zero.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace kit {

// Truncates toward zero; NaN gives 0; values beyond the 32-bit range saturate.
inline int32_t toInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// 32-bit two's-complement arithmetic that wraps instead of overflowing.
inline int32_t wrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t wrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t wrapMul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
inline int32_t wrapNeg(int32_t a) { return static_cast<int32_t>(0u - static_cast<uint32_t>(a)); }
// A 32-bit pattern (a colour, say) read as a signed Int.
inline int32_t fromBits(uint32_t v) { return static_cast<int32_t>(v); }

// A number as text, as "%.10g" writes it: at most ten significant digits, no trailing zeros.
std::string formatFloat(double v);

}  // namespace kit
