// BitmapData::draw takes a picture through the kit's own pixel loop, and a display object
// through the renderer. A Bitmap showing the same picture must come out the same both ways:
// exactly where the source is opaque or clear, within two levels a channel where it is
// translucent (the renderer blends in 8 bits).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "PixelGrid.h"
#include "kit/Bitmap.h"
#include "kit/BitmapData.h"
#include "kit/ColorTransform.h"
#include "kit/Matrix.h"

namespace {

using kit::BitmapData;
using kit::BlendMode;

// A 3 x 2 picture with opaque, translucent and clear pixels.
std::shared_ptr<BitmapData> picture() {
    auto b = std::make_shared<BitmapData>(3, 2, true, 0);
    const uint32_t px[] = {0xFFFF0000, 0xFF00FF00, 0x800000FF, 0x00000000, 0xFFFFFFFF, 0xFF102030};
    for (int i = 0; i < 6; ++i) b->setPixel32(i % 3, i / 3, px[i]);
    return b;
}

struct Case {
    std::string name;
    kit::Matrix matrix;
    bool transparentTarget;
    uint32_t background;
    BlendMode mode;
    bool halfAlpha;
};

TEST(DrawPaths, PictureAndDisplayObjectOfItGiveTheSamePixels) {
    const Case cases[] = {
        {"in place", kit::Matrix(), true, 0, BlendMode::NORMAL, false},
        {"moved", kit::Matrix(1, 0, 0, 1, 2, 1), true, 0, BlendMode::NORMAL, false},
        {"doubled", kit::Matrix(2, 0, 0, 2, 0, 0), true, 0, BlendMode::NORMAL, false},
        {"mirrored", kit::Matrix(-1, 0, 0, 1, 4, 0), true, 0, BlendMode::NORMAL, false},
        {"over opaque grey", kit::Matrix(1, 0, 0, 1, 1, 1), false, 0xFF808080, BlendMode::NORMAL, false},
        {"half alpha over grey", kit::Matrix(), false, 0xFF808080, BlendMode::NORMAL, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pic = picture();
        const kit::ColorTransform half(1, 1, 1, 0.5);
        const kit::ColorTransform* ct = c.halfAlpha ? &half : nullptr;
        BitmapData direct(6, 4, c.transparentTarget, c.background);
        direct.draw(pic, &c.matrix, ct, c.mode);
        BitmapData viaObject(6, 4, c.transparentTarget, c.background);
        viaObject.draw(std::make_shared<kit::Bitmap>(pic), &c.matrix, ct, c.mode);
        const auto got = pixelsOf(viaObject), want = pixelsOf(direct);
        ASSERT_EQ(got.size(), want.size());
        int differing = 0;
        for (std::size_t i = 0; i < got.size(); ++i) {
            if (got[i] == want[i]) continue;
            for (int shift = 0; shift < 32; shift += 8) {
                const int a = static_cast<int>(got[i] >> shift & 0xFF), b = static_cast<int>(want[i] >> shift & 0xFF);
                EXPECT_LE(std::abs(a - b), 2) << "pixel " << i << std::hex << ": " << got[i] << " vs " << want[i];
            }
            ++differing;
        }
        // Only translucent pixels may differ: the one of the picture (four when doubled), or
        // the five drawn ones under half alpha.
        EXPECT_LE(differing, c.halfAlpha ? 5 : c.matrix.a == 2 ? 4 : 1);
    }
}

}  // namespace
