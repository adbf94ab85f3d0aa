#pragma once
// The kit's own painter: draws built quads of one picture under normal blending straight onto
// a 32-bit ARGB surface (straight or premultiplied), as a GPU does. Plain pixel code: it knows
// no renderer.
#include "kit/internal/KitOnly.h"

#include <cstdint>
#include <vector>

#include "kit/BitmapData.h"
#include "kit/internal/BandScheduler.h"
#include "kit/internal/Quad.h"

namespace kit::render {

// Exactly round(x / 255) for every x up to 255 * 255.
inline uint32_t div255(uint32_t x) { return ((x + 128) * 257) >> 16; }

// A straight-alpha source pixel over a target pixel that is premultiplied (or opaque), each
// channel rounded: what a renderer's normal blending computes.
inline uint32_t overTarget(uint32_t dst, uint32_t src) {
    const uint32_t a = src >> 24, keep = 255 - a;
    uint32_t out = div255(a * 255 + (dst >> 24) * keep) << 24;
    for (int shift = 16; shift >= 0; shift -= 8) {
        out |= div255(((src >> shift) & 0xFF) * a + ((dst >> shift) & 0xFF) * keep) << shift;
    }
    return out;
}

class CpuPainter {
public:
    // bands: how many bands of rows a large paint is shared in.
    explicit CpuPainter(unsigned bands = BandPool::machineBands());

    // Draws the quads, in order, onto the pixels of `clip` (within the target). Each pixel
    // whose centre falls in a quad takes the texel under that centre, times the vertex colour,
    // each channel rounded; an opaque result is copied, a clear one leaves the pixel alone, a
    // translucent one is blended over it (overTarget). Upright untinted quads are copied row
    // by row, plain copies where quads.opaque says all their texels are opaque. Work of
    // BandScheduler::SHARED_WORK or more (a sampled pixel counts four copied ones) is shared
    // by bands of rows, each drawing the quads that reach its rows, in order.
    void paint(const BuiltQuads& quads, const BitmapData& picture, const Surface& target, const PixelBox& clip);

private:
    BandScheduler _bands;
    // Per band, the texel column of each pixel column of the quad being copied.
    std::vector<std::vector<int>> _columns;
};

}  // namespace kit::render
