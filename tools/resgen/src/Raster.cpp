/*
 * Rasterises polygons by supersampling and blends colours with straight alpha. coverage tests 16
 * points per pixel with the even-odd test in inside, and over uses the resulting fraction as extra
 * opacity when blending a colour onto a pixel.
 */
#include <algorithm>
#include <cmath>

#include "Resgen.h"

namespace resgen {

namespace {
bool inside(const Polygon& polygon, double px, double py) {
    bool in = false;
    const auto& p = polygon.points;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        const double xi = p[i].first, yi = p[i].second, xj = p[j].first, yj = p[j].second;
        // An edge flips the state when it crosses the horizontal line through the point to its
        // right. The inequality test excludes horizontal edges, so yj - yi is never zero in the
        // division.
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}
}  // namespace

double coverage(const Polygon& polygon, int x, int y, double scale) {
    if (polygon.points.size() < 3) return 0;
    int hits = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
            if (inside(polygon, (x + (sx + 0.5) / 4) / scale, (y + (sy + 0.5) / 4) / scale)) ++hits;
    return hits / 16.0;
}

uint32_t over(uint32_t dst, uint32_t src, double opacity) {
    const double sa = ((src >> 24) & 0xFF) / 255.0 * opacity;
    const double da = ((dst >> 24) & 0xFF) / 255.0;
    const double oa = sa + da * (1 - sa);
    // Both colours fully transparent: the result is transparent black.
    if (oa <= 0) return 0;
    uint32_t out = static_cast<uint32_t>(std::lround(oa * 255)) << 24;
    for (int shift : {16, 8, 0}) {
        const double s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        // The colours are weighted by their alpha contributions, then divided by oa to return to
        // straight alpha. For example, opaque src at opacity 0.5 over an empty pixel gives alpha
        // lround(127.5) = 128 and src's colour unchanged.
        const double c = (s * sa + d * da * (1 - sa)) / oa;
        out |= static_cast<uint32_t>(std::clamp<long>(std::lround(c), 0, 255)) << shift;
    }
    return out;
}

}  // namespace resgen
