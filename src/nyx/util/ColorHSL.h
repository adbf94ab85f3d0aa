#pragma once
// Hue (whole degrees), saturation and lightness; value always equals lightness.
#include <cstdint>

namespace nyx::util {

struct ColorHSL {
    double hue = 0;
    double saturation = 0;
    double lightness = 0;
    double value = 0;
};

}  // namespace nyx::util
