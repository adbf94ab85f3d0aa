/*
 * Checks kit's number helpers: double-to-int conversion, wrapping 32-bit arithmetic and float
 * formatting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kit/Num.h"

// NaN gives 0, out-of-range values clamp to the int32 limits, and 2147483647.5 truncates to the
// maximum without overflowing.
TEST(Num, ToIntTruncatesTowardZeroAndSaturates) {
    struct Case { double in; int32_t out; };
    const Case cases[] = {
        {1.9, 1}, {-1.9, -1}, {0.0, 0}, {-0.5, 0},
        {std::nan(""), 0},
        {1e300, std::numeric_limits<int32_t>::max()},
        {-1e300, std::numeric_limits<int32_t>::min()},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<int32_t>::max()},
        {2147483647.5, std::numeric_limits<int32_t>::max()},
    };
    for (const auto& c : cases) EXPECT_EQ(kit::toInt(c.in), c.out) << c.in;
}

TEST(Num, WrappingArithmetic) {
    EXPECT_EQ(kit::wrapAdd(std::numeric_limits<int32_t>::max(), 1), std::numeric_limits<int32_t>::min());
    // wrapMul must equal the unsigned product, which wraps modulo 2^32, read back as a signed
    // value by fromBits.
    EXPECT_EQ(kit::wrapMul(48271, 2147483647), kit::fromBits(48271u * 2147483647u));
    EXPECT_EQ(kit::fromBits(0xFFFF0000u), -65536);
}

TEST(Num, FormatFloatAsTenSignificantDigits) {
    EXPECT_EQ(kit::formatFloat(16), "16");
    EXPECT_EQ(kit::formatFloat(0.1 + 0.2), "0.3");
    EXPECT_EQ(kit::formatFloat(-1.5), "-1.5");
    EXPECT_EQ(kit::formatFloat(1e21), "1e+21");
}
