#pragma once
// A colour and the two colours 120 and 240 degrees of hue away.
#include <cstdint>

namespace nyx::util {

struct ColorTriad {
    int32_t color1 = 0;
    int32_t color2 = 0;
    int32_t color3 = 0;
};

}  // namespace nyx::util
