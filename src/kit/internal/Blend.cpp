/*
 * Implements the blends on straight ARGB. blendOver composites in integers with rounding.
 * blendPixel sends NORMAL and LAYER to it, handles ALPHA and ERASE by scaling only the backdrop's
 * alpha, and computes the other modes in doubles with the separable compositing formula, using
 * mix() for the per-channel blend.
 */
#include "kit/internal/Blend.h"

#include <algorithm>
#include <cmath>

namespace kit {

uint32_t blendOver(uint32_t dst, uint32_t src) {
    const uint32_t sa = src >> 24;
    if (sa == 255) return src;
    if (sa == 0) return dst;
    const uint32_t da = dst >> 24;
    // Weights scaled by 255 * 255, so the result is exact when one side dominates.
    const uint32_t ws = sa * 255;
    const uint32_t wd = da * (255 - sa);
    const uint32_t wa = ws + wd;
    uint32_t out = ((wa + 127) / 255) << 24;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const uint32_t s = (src >> shift) & 0xFF;
        const uint32_t d = (dst >> shift) & 0xFF;
        // A weighted average of the two channels, rounded; wa is never zero here because sa is
        // above zero.
        out |= ((s * ws + d * wd + wa / 2) / wa) << shift;
    }
    return out;
}

namespace {

double mix(BlendMode mode, double cb, double cs) {
    switch (mode) {
        case BlendMode::ADD: return std::min(1.0, cb + cs);
        case BlendMode::MULTIPLY: return cb * cs;
        case BlendMode::SCREEN: return screenChannel(cb, cs);
        case BlendMode::DARKEN: return std::min(cb, cs);
        case BlendMode::LIGHTEN: return std::max(cb, cs);
        case BlendMode::DIFFERENCE: return std::abs(cb - cs);
        case BlendMode::SUBTRACT: return std::max(0.0, cb - cs);
        // INVERT ignores the source colour; the source alpha still weighs the result below.
        case BlendMode::INVERT: return 1 - cb;
        case BlendMode::HARDLIGHT:
            return cs <= 0.5 ? cb * 2 * cs : cb + (2 * cs - 1) - cb * (2 * cs - 1);
        case BlendMode::OVERLAY:
            return cb <= 0.5 ? cs * 2 * cb : cs + (2 * cb - 1) - cs * (2 * cb - 1);
        default: return cs;
    }
}

// Clamps to 0 ... 1 first, so out-of-range results still fit in one byte.
uint32_t toByte(double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

}  // namespace

uint32_t screenPremultiplied(uint32_t dst, uint32_t src) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= toByte(screenChannel((dst >> shift & 0xFF) / 255.0, (src >> shift & 0xFF) / 255.0)) << shift;
    return out;
}

uint32_t blendPixel(uint32_t dst, uint32_t src, BlendMode mode) {
    const uint32_t sa = src >> 24;
    const uint32_t da = dst >> 24;
    switch (mode) {
        case BlendMode::NORMAL:
        case BlendMode::LAYER: return blendOver(dst, src);
        // Keeps the backdrop's colour and multiplies its alpha by the source's: 255 and 128 give
        // (32640 + 127) / 255 = 128.
        case BlendMode::ALPHA: return (dst & 0xFFFFFF) | ((da * sa + 127) / 255) << 24;
        // Removes the source's alpha from the backdrop: an opaque source makes the pixel fully
        // transparent.
        case BlendMode::ERASE: return (dst & 0xFFFFFF) | ((da * (255 - sa) + 127) / 255) << 24;
        default: break;
    }
    if (sa == 0) return dst;
    // Separable blend: where the backdrop is transparent the source shows as it is.
    const double as = sa / 255.0;
    const double ab = da / 255.0;
    // Union of the two coverages, above zero here because as is.
    const double ao = as + ab - as * ab;
    uint32_t out = toByte(ao) << 24;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const double cs = ((src >> shift) & 0xFF) / 255.0;
        const double cb = ((dst >> shift) & 0xFF) / 255.0;
        // co is premultiplied by ao: the source alone where the backdrop is missing, the backdrop
        // alone where the source is missing, and the mix where both are present. Dividing by ao
        // turns it back into straight colour.
        const double co = cs * as * (1 - ab) + cb * ab * (1 - as) + as * ab * mix(mode, cb, cs);
        out |= toByte(co / ao) << shift;
    }
    return out;
}

}  // namespace kit
