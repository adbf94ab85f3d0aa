#pragma once
// A clean engine with one 100 x 100 camera and the built-in font registered; helpers that read
// a text sprite's bitmap as a grid of what is on each pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/BitmapData.h"
#include "nyx/sprite/SpriteFixture.h"
#include "nyx/system/NyxAssets.h"
#include "nyx/text/NyxText.h"

namespace nyxtest {

// Whether a pixel is opaque and of that colour, within the rounding of blending a colour over
// itself.
inline bool opaque(uint32_t p, uint32_t rgb) {
    if ((p >> 24) != 0xFF) return false;
    for (const int shift : {16, 8, 0}) {
        const int a = static_cast<int>((p >> shift) & 0xFF), b = static_cast<int>((rgb >> shift) & 0xFF);
        if (a - b > 3 || b - a > 3) return false;
    }
    return true;
}

// The bitmap as rows of characters: '.' transparent, '#' opaque white, 'r' opaque red,
// '?' anything else.
inline std::vector<std::string> picture(const kit::BitmapData& b) {
    std::vector<std::string> rows;
    for (int y = 0; y < b.get_height(); ++y) {
        std::string row;
        for (int x = 0; x < b.get_width(); ++x) {
            const uint32_t p = b.getPixel32(x, y);
            if ((p >> 24) == 0) row += '.';
            else if (opaque(p, 0xFFFFFF)) row += '#';
            else if (opaque(p, 0xFF0000)) row += 'r';
            else row += '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// Every pixel with some alpha.
inline std::vector<std::pair<int, int>> inked(const kit::BitmapData& b) {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < b.get_height(); ++y)
        for (int x = 0; x < b.get_width(); ++x)
            if ((b.getPixel32(x, y) >> 24) != 0) out.emplace_back(x, y);
    return out;
}

// Left-most column with some alpha, or -1.
inline int inkLeft(const kit::BitmapData& b) {
    int left = -1;
    for (const auto& [x, y] : inked(b))
        if (left < 0 || x < left) left = x;
    return left;
}

class TextFixture : public SpriteFixture {
protected:
    void SetUp() override {
        SpriteFixture::SetUp();
        nyx::system::NyxAssets::init();
    }

    // A rendered text, white, in the built-in font at size 8.
    static std::shared_ptr<nyx::text::NyxText> text(const std::string& s, int width = 60, double size = 8) {
        auto t = std::make_shared<nyx::text::NyxText>(0, 0, width, s, size);
        t->calcFrame();
        return t;
    }
};

}  // namespace nyxtest
