/*
 * Applies eight per-channel factors as value * multiplier + offset, converted by toInt and clamped
 * to 0..255. transformPixel does one pixel, and transformPixels does a block through lookup tables
 * with the same results. concat folds two transforms into one, and get_color and set_color treat
 * the RGB offsets as a tint colour.
 */
#include "kit/ColorTransform.h"

#include <algorithm>

#include "kit/Num.h"

namespace kit {

ColorTransform::ColorTransform(double rm, double gm, double bm, double am, double ro, double go,
                               double bo, double ao)
    : redMultiplier(rm), greenMultiplier(gm), blueMultiplier(bm), alphaMultiplier(am),
      redOffset(ro), greenOffset(go), blueOffset(bo), alphaOffset(ao) {}

uint32_t ColorTransform::get_color() const {
    // Each offset is converted by toInt and only its low 8 bits are kept for its channel.
    return (static_cast<uint32_t>(toInt(redOffset)) & 0xFF) << 16 |
           (static_cast<uint32_t>(toInt(greenOffset)) & 0xFF) << 8 |
           (static_cast<uint32_t>(toInt(blueOffset)) & 0xFF);
}

void ColorTransform::set_color(uint32_t rgb) {
    redOffset = (rgb >> 16) & 0xFF;
    greenOffset = (rgb >> 8) & 0xFF;
    blueOffset = rgb & 0xFF;
    // Zero multipliers make every pixel's RGB equal the offsets, giving a flat tint. Alpha's
    // multiplier and offset are left as they were.
    redMultiplier = greenMultiplier = blueMultiplier = 0;
}

void ColorTransform::concat(const ColorTransform& s) {
    // The offsets must change before the multipliers, because they use the old ones. Applying s
    // first gives v*s.m + s.o; this applied after gives (v*s.m + s.o)*m + o, that is v*(s.m*m) +
    // (s.o*m + o).
    redOffset += s.redOffset * redMultiplier;
    greenOffset += s.greenOffset * greenMultiplier;
    blueOffset += s.blueOffset * blueMultiplier;
    alphaOffset += s.alphaOffset * alphaMultiplier;
    redMultiplier *= s.redMultiplier;
    greenMultiplier *= s.greenMultiplier;
    blueMultiplier *= s.blueMultiplier;
    alphaMultiplier *= s.alphaMultiplier;
}

bool ColorTransform::equals(const ColorTransform& o) const {
    // Plain floating-point comparison, so values that differ only by rounding count as different.
    return redMultiplier == o.redMultiplier && greenMultiplier == o.greenMultiplier &&
           blueMultiplier == o.blueMultiplier && alphaMultiplier == o.alphaMultiplier &&
           redOffset == o.redOffset && greenOffset == o.greenOffset && blueOffset == o.blueOffset &&
           alphaOffset == o.alphaOffset;
}

bool ColorTransform::isIdentity() const { return equals(ColorTransform()); }

namespace {
uint32_t channel(uint32_t v, double mul, double off) {
    // Example: v = 200 with multiplier 1.5 and offset 0 gives 300, clamped to 255.
    return static_cast<uint32_t>(std::clamp(toInt(v * mul + off), 0, 255));
}
}  // namespace

uint32_t ColorTransform::transformPixel(uint32_t argb) const {
    return channel(argb >> 24, alphaMultiplier, alphaOffset) << 24 |
           channel((argb >> 16) & 0xFF, redMultiplier, redOffset) << 16 |
           channel((argb >> 8) & 0xFF, greenMultiplier, greenOffset) << 8 |
           channel(argb & 0xFF, blueMultiplier, blueOffset);
}

void ColorTransform::transformPixels(const uint32_t* src, std::size_t srcStride, uint32_t* dst,
                                     std::size_t dstStride, int w, int h) const {
    // An empty or negative block does nothing.
    if (w <= 0 || h <= 0) return;
    // Each channel has only 256 values: a table is far cheaper than the arithmetic per pixel.
    uint32_t a[256], r[256], g[256], b[256];
    // Each table entry is already shifted into its channel's place, so a pixel becomes four
    // lookups OR-ed together.
    for (uint32_t v = 0; v < 256; ++v) {
        a[v] = channel(v, alphaMultiplier, alphaOffset) << 24;
        r[v] = channel(v, redMultiplier, redOffset) << 16;
        g[v] = channel(v, greenMultiplier, greenOffset) << 8;
        b[v] = channel(v, blueMultiplier, blueOffset);
    }
    for (int y = 0; y < h; ++y) {
        // Strides are in pixels and may exceed w. Each pixel is read before its output is written,
        // so src and dst may be the same buffer with equal strides.
        const uint32_t* in = src + static_cast<std::size_t>(y) * srcStride;
        uint32_t* out = dst + static_cast<std::size_t>(y) * dstStride;
        for (int x = 0; x < w; ++x) {
            const uint32_t p = in[x];
            out[x] = a[p >> 24] | r[(p >> 16) & 0xFF] | g[(p >> 8) & 0xFF] | b[p & 0xFF];
        }
    }
}

}  // namespace kit
