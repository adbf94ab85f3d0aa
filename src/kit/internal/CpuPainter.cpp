#include "kit/internal/CpuPainter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "kit/internal/MappedQuad.h"

namespace kit::render {

namespace {

// A straight-alpha pixel p drawn over target pixel d: copied when opaque, nothing when clear.
inline void put(uint32_t& d, uint32_t p) {
    const uint32_t a = p >> 24;
    if (a == 0xFF) {
        d = p;
    } else if (a) {
        d = overTarget(d, p);
    }
}

// Copies upright, untinted quad q of picture bmp onto the target within clip; columns is the
// caller's scratch. Inlined into the bands' loop: most quads miss a band's rows, and a call
// for each cost a few per cent of a frame.
[[gnu::always_inline]] inline void copyUpright(const BuiltQuads& quads, std::size_t q, const BitmapData& bmp,
                                               const PixelBox& clip, const Surface& target, std::vector<int>& columns) {
    const double tw = bmp.get_width(), th = bmp.get_height();
    const Vertex* v = quads.quad(q);
    const double left = v[0].x, right = v[1].x;
    const double top = v[0].y, bottom = v[3].y;
    if (!(right > left && bottom > top)) return;
    // Pixels whose centres lie in [left, right) x [top, bottom), within the clip.
    const double fy0 = std::max(std::ceil(top - 0.5), static_cast<double>(clip.y0));
    const double fy1 = std::min(std::ceil(bottom - 0.5), static_cast<double>(clip.y1));
    if (!(fy1 > fy0)) return;
    const double fx0 = std::max(std::ceil(left - 0.5), static_cast<double>(clip.x0));
    const double fx1 = std::min(std::ceil(right - 0.5), static_cast<double>(clip.x1));
    if (!(fx1 > fx0)) return;
    const int x0 = static_cast<int>(fx0), x1 = static_cast<int>(fx1);
    const int y0 = static_cast<int>(fy0), y1 = static_cast<int>(fy1);
    const double ul = v[0].u * tw, ur = v[1].u * tw;
    const double vt = v[0].v * th, vb = v[3].v * th;
    int uMin, uMax, vMin, vMax;
    if (!texelSpan(ul, ur, bmp.get_width(), uMin, uMax) || !texelSpan(vt, vb, bmp.get_height(), vMin, vMax)) return;
    const double dv = (vb - vt) / (bottom - top);
    const double du = (ur - ul) / (right - left);
    const auto column = [&](int x) { return floorIn(ul + (x + 0.5 - left) * du, uMin, uMax); };
    // One texel a pixel, left to right (most sprites): the columns are a plain run.
    const int first = column(x0);
    const bool run = du == 1 && column(x1 - 1) == first + (x1 - 1 - x0);
    if (!run) {
        columns.clear();
        for (int x = x0; x < x1; ++x) columns.push_back(column(x));
    }
    const int* col = columns.data();
    const bool opaque = quads.opaque[q] != 0;  // every texel it samples: rows are plain copies
    const int n = x1 - x0;
    for (int y = y0; y < y1; ++y) {
        const int tv = floorIn(vt + (y + 0.5 - top) * dv, vMin, vMax);
        const uint32_t* src = bmp.data() + static_cast<std::size_t>(tv) * bmp.stride();
        uint32_t* dst = &target.at(x0, y);
        if (run) {
            src += first;
            if (opaque) {
                std::memcpy(dst, src, static_cast<std::size_t>(n) * sizeof(uint32_t));
            } else {
                for (int i = 0; i < n; ++i) put(dst[i], src[i]);
            }
        } else if (opaque) {
            for (int i = 0; i < n; ++i) dst[i] = src[col[i]];
        } else {
            for (int i = 0; i < n; ++i) put(dst[i], src[col[i]]);
        }
    }
}

}  // namespace

CpuPainter::CpuPainter(unsigned bands) : _bands(bands), _columns(_bands.bands()) {}

void CpuPainter::paint(const BuiltQuads& built, const BitmapData& picture, const Surface& surface,
                       const PixelBox& clip) {
    // Copies the bands' loop keeps in registers.
    const BuiltQuads quads = built;
    const Surface target = surface;
    const PixelBox area{std::max(clip.x0, 0), std::max(clip.y0, 0), std::min(clip.x1, target.width),
                        std::min(clip.y1, target.height)};
    if (area.empty()) return;
    const std::size_t count = quads.count();
    // The work is judged from the quads' areas: a pixel sampled one by one costs about four
    // copied in rows.
    double work = 0;
    if (_bands.bands() > 1) {
        for (std::size_t q = 0; q < count && work < BandScheduler::SHARED_WORK; ++q) {
            const PixelBox b = quadBox(quads.quad(q), area);
            if (b.empty()) continue;
            const double weight = copiedInRows(quads.quad(q)) ? 1 : 4;
            work += weight * (b.x1 - b.x0) * (b.y1 - b.y0);
        }
    }
    _bands.run(area.y0, area.y1, work, [&](int from, int to, unsigned band) {
        const PixelBox rows{area.x0, std::max(area.y0, from), area.x1, std::min(area.y1, to)};
        if (rows.empty()) return;
        MappedQuad tq;
        for (std::size_t q = 0; q < count; ++q) {
            const Vertex* v = quads.quad(q);
            if (copiedInRows(v)) {
                copyUpright(quads, q, picture, rows, target, _columns[band]);
                continue;
            }
            const Rgba c = v[0].color;
            // Each band skips the quads that miss its rows before working out their mapping.
            const PixelBox box = quadBox(v, rows);
            if (box.empty() || !tq.prepare(v, picture, false)) continue;
            if (untinted(c)) {
                tq.pixels(box, [&](int x, int y, uint32_t p) { put(target.at(x, y), p); });
                continue;
            }
            // Exactly the bytes of a layer holding the quad alone: each channel of the texel
            // times the vertex colour's, rounded.
            tq.pixels(box, [&](int x, int y, uint32_t p) {
                const uint32_t a = div255((p >> 24) * c.a);
                if (!a) return;
                put(target.at(x, y), a << 24 | div255((p >> 16 & 0xFF) * c.r) << 16 |
                                         div255((p >> 8 & 0xFF) * c.g) << 8 | div255((p & 0xFF) * c.b));
            });
        }
    });
}

}  // namespace kit::render
