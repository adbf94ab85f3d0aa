#pragma once
// A built quad mapped back onto its picture, sampled pixel by pixel: every pixel whose centre
// falls in the quad takes the texel under that centre, as a GPU samples. Used for turned
// quads, and for tinted ones on the CPU.
#include "kit/internal/KitOnly.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "kit/BitmapData.h"
#include "kit/internal/Quad.h"

namespace kit::render {

struct MappedQuad {
    float cr, cg, cb, ca;  // the vertex colour, straight
    double px0, py0, e1x, e1y, e3x, e3y, det, invDet;
    double ua, ub, va, vb;  // texel coordinates of the corners
    int tuMin, tuMax, tvMin, tvMax;
    const BitmapData* src;

    // False when the quad shows nothing. premul: the vertex colour is premultiplied (as for
    // premultiplied textures).
    bool prepare(const Vertex* v, const BitmapData& picture, bool premul) {
        src = &picture;
        ca = v[0].color.a / 255.0f;
        cr = v[0].color.r / 255.0f;
        cg = v[0].color.g / 255.0f;
        cb = v[0].color.b / 255.0f;
        if (premul && ca > 0) {
            cr = std::min(1.0f, cr / ca);
            cg = std::min(1.0f, cg / ca);
            cb = std::min(1.0f, cb / ca);
        }
        if (ca <= 0) return false;
        // The quad is the image of its texture rectangle: corner 0, edge 0-1 along u, 0-3 along v.
        px0 = v[0].x;
        py0 = v[0].y;
        e1x = v[1].x - px0;
        e1y = v[1].y - py0;
        e3x = v[3].x - px0;
        e3y = v[3].y - py0;
        det = e1x * e3y - e1y * e3x;
        if (!(std::abs(det) > 1e-9)) return false;
        invDet = 1 / det;
        const int tw = picture.get_width(), th = picture.get_height();
        ua = v[0].u * static_cast<double>(tw);
        ub = v[1].u * static_cast<double>(tw);
        va = v[0].v * static_cast<double>(th);
        vb = v[3].v * static_cast<double>(th);
        return texelSpan(ua, ub, tw, tuMin, tuMax) && texelSpan(va, vb, th, tvMin, tvMax);
    }

    // paint(x, y, texel) for every pixel of box whose centre falls in the quad, with the
    // texel under that centre.
    template <class Paint>
    void pixels(const PixelBox& box, Paint&& paint) const {
        for (int y = box.y0; y < box.y1; ++y) {
            // The row's pixels that can lie in the quad: s and t are linear along the row, so
            // their [0, 1) ranges bound it; widened by two pixels, the exact test below
            // decides each one.
            const double cy = y + 0.5 - py0;
            double from = box.x0, to = box.x1;
            const auto narrow = [&](double at0, double slope) {  // value at x: at0 + slope * x
                if (slope == 0) return;
                double a = -at0 / slope, b = (1 - at0) / slope;
                if (a > b) std::swap(a, b);
                from = std::max(from, std::floor(a) - 2);
                to = std::min(to, std::ceil(b) + 2);
            };
            narrow(((0.5 - px0) * e3y - cy * e3x) / det, e3y / det);
            narrow((e1x * cy - e1y * (0.5 - px0)) / det, -e1y / det);
            const int rowFrom = static_cast<int>(from), rowTo = static_cast<int>(std::max(from, to));
            const double cyE3x = cy * e3x, cyE1x = cy * e1x;
            for (int x = rowFrom; x < rowTo; ++x) {
                const double cx = x + 0.5 - px0;
                const double s = (cx * e3y - cyE3x) * invDet;
                const double t = (cyE1x - e1y * cx) * invDet;
                if (!(s >= 0 && s < 1 && t >= 0 && t < 1)) continue;
                const int tu = floorIn(ua + s * (ub - ua), tuMin, tuMax);
                const int tv = floorIn(va + t * (vb - va), tvMin, tvMax);
                paint(x, y, src->data()[static_cast<std::size_t>(tv) * src->stride() + tu]);
            }
        }
    }

    // The texel's straight alpha under the vertex colour, 0 ... 1.
    float alpha(uint32_t p) const { return ((p >> 24) & 0xFF) / 255.0f * ca; }
    // Composites texel p with straight alpha sa over the premultiplied layer pixel d.
    void over(float* d, uint32_t p, float sa) const {
        const float keep = 1 - sa;
        d[0] = ((p >> 16) & 0xFF) / 255.0f * cr * sa + d[0] * keep;
        d[1] = ((p >> 8) & 0xFF) / 255.0f * cg * sa + d[1] * keep;
        d[2] = (p & 0xFF) / 255.0f * cb * sa + d[2] * keep;
        d[3] = sa + d[3] * keep;
    }
};

}  // namespace kit::render
