#pragma once
// A colour and two related colours with their hues.
#include <cstdint>

namespace nyx::util {

struct ColorHarmony {
    int32_t color1 = 0;
    int32_t color2 = 0;
    int32_t color3 = 0;
    int32_t hue1 = 0;
    int32_t hue2 = 0;
    int32_t hue3 = 0;
};

}  // namespace nyx::util
