#pragma once
// The quads the renderer builds, as plain data: four vertices each (laid out as SDL's vertex,
// so the SDL backend hands them over as they are), the pixels they span, and how a pixel
// finds its texel. Shared by the quad builder, the kit's own painter and the SDL adapter.
#include "kit/internal/KitOnly.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "kit/Rectangle.h"

namespace kit::render {

// A vertex colour, 0 ... 255 a channel.
struct Rgba {
    uint8_t r, g, b, a;
};

// A quad corner on the target with its colour and texture coordinates (0 ... 1).
struct Vertex {
    float x, y;
    Rgba color;
    float u, v;
};

// Whether a colour leaves texels as they are.
inline bool untinted(const Rgba& c) { return (c.r & c.g & c.b & c.a) == 0xFF; }

// Whole pixels [x0, x1) x [y0, y1).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// The target pixels a clip leaves on a w x h target (edges rounded to the nearest pixel), the
// whole target without one; false when none are left.
inline bool clipBox(const std::optional<Rectangle>& clip, int w, int h, PixelBox& out) {
    if (!clip) {
        out = PixelBox{0, 0, w, h};
        return true;
    }
    out = PixelBox{std::max(0, static_cast<int>(std::lround(clip->x))), std::max(0, static_cast<int>(std::lround(clip->y))),
                   std::min(w, static_cast<int>(std::lround(clip->x + clip->width))),
                   std::min(h, static_cast<int>(std::lround(clip->y + clip->height)))};
    return !out.empty();
}

// The whole number at or below t, within [lo, hi] (a texel at coordinate t, a pixel at a
// corner); clamped before the conversion, since a far-off or tiny quad may map beyond any
// int (or to NaN, which gives lo).
inline int floorIn(double t, int lo, int hi) {
    const double f = std::floor(t);
    if (!(f > lo)) return lo;
    return f < hi ? static_cast<int>(f) : hi;
}

// The texels [lo, hi] a quad spans between coordinates a and b of a side `size` long:
// sampling never reaches past them. False when it spans none.
inline bool texelSpan(double a, double b, int size, int& lo, int& hi) {
    lo = std::max(0, static_cast<int>(std::floor(std::min(a, b) + 1e-6)));
    hi = std::min(size - 1, static_cast<int>(std::ceil(std::max(a, b) - 1e-6)) - 1);
    return hi >= lo;
}

// Whether a quad is upright: listed top-left, top-right, bottom-right, bottom-left.
inline bool upright(const Vertex* v) {
    return v[0].y == v[1].y && v[1].x == v[2].x && v[2].y == v[3].y && v[3].x == v[0].x && v[1].x > v[0].x &&
           v[3].y > v[0].y;
}

// Whether a quad is copied row by row on the CPU: upright and untinted.
inline bool copiedInRows(const Vertex* v) { return untinted(v[0].color) && upright(v); }

// The pixels a quad's corners span, within `within`.
inline PixelBox quadBox(const Vertex* v, const PixelBox& within) {
    float qx0 = v[0].x, qx1 = qx0, qy0 = v[0].y, qy1 = qy0;
    for (int k = 1; k < 4; ++k) {
        qx0 = std::min(qx0, v[k].x);
        qx1 = std::max(qx1, v[k].x);
        qy0 = std::min(qy0, v[k].y);
        qy1 = std::max(qy1, v[k].y);
    }
    return PixelBox{floorIn(qx0, within.x0, within.x1), floorIn(qy0, within.y0, within.y1),
                    floorIn(std::ceil(qx1), within.x0, within.x1), floorIn(std::ceil(qy1), within.y0, within.y1)};
}

// Quads built for one picture: 4 vertices each, and per quad whether it draws only opaque
// pixels (so needs no blending).
struct BuiltQuads {
    std::span<const Vertex> vertices;
    std::span<const uint8_t> opaque;
    std::size_t count() const { return vertices.size() / 4; }
    const Vertex* quad(std::size_t q) const { return vertices.data() + q * 4; }
};

// A straight 32-bit ARGB (or premultiplied) picture of the caller's, `pitch` pixels a row.
struct Surface {
    uint32_t* pixels = nullptr;
    std::size_t pitch = 0;
    int width = 0, height = 0;
    uint32_t& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * pitch + x]; }
};

}  // namespace kit::render
