#pragma once
// Channels of a colour: bytes, and alpha as a fraction rounded to 4 decimals.
#include <cstdint>

namespace nyx::util {

struct ColorARGB {
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    double alpha = 0;
};

}  // namespace nyx::util
