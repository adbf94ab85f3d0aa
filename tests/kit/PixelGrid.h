#pragma once
// Small pictures for drawing tests, and a bitmap's pixels read as one list, row by row, for
// exact comparisons.
#include <cstdint>
#include <memory>
#include <vector>

#include "kit/BitmapData.h"

inline std::vector<uint32_t> pixelsOf(const kit::BitmapData& b) {
    std::vector<uint32_t> out;
    for (int y = 0; y < b.get_height(); ++y)
        for (int x = 0; x < b.get_width(); ++x) out.push_back(b.getPixel32(x, y));
    return out;
}

// A w x h picture of `fill` whose top-left 2 x 2 texels are, row by row, tl, tr, bl, br.
inline std::shared_ptr<kit::BitmapData> cornerPicture(int w, int h, uint32_t fill, uint32_t tl, uint32_t tr,
                                                      uint32_t bl, uint32_t br) {
    auto pic = std::make_shared<kit::BitmapData>(w, h, true, fill);
    pic->setPixel32(0, 0, tl);
    pic->setPixel32(1, 0, tr);
    pic->setPixel32(0, 1, bl);
    pic->setPixel32(1, 1, br);
    return pic;
}
