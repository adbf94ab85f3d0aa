#pragma once
// Hue (whole degrees), brightness, saturation and alpha, each rounded to 4 decimals.
#include <cstdint>

namespace nyx::util {

struct ColorHSBA {
    int32_t hue = 0;
    double brightness = 0;
    double saturation = 0;
    double alpha = 0;
};

}  // namespace nyx::util
