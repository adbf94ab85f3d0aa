#pragma once
// Reading a bitmap's pixels as one list, row by row, for exact comparisons in tests.
#include <cstdint>
#include <vector>

#include "kit/BitmapData.h"

inline std::vector<uint32_t> pixelsOf(const kit::BitmapData& b) {
    std::vector<uint32_t> out;
    for (int y = 0; y < b.get_height(); ++y)
        for (int x = 0; x < b.get_width(); ++x) out.push_back(b.getPixel32(x, y));
    return out;
}
