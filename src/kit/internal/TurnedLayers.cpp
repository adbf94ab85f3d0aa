/*
 * Splits a run of quads into clusters whose pixel boxes overlap directly or through others, and
 * paints a list of quads into one layer. group sorts the quads by left edge and sweeps them
 * against those still reaching the sweep line. It joins overlapping ones in a union-find whose
 * root is always the smallest index, then lists each cluster's quads in painting order. paint
 * accumulates quads in premultiplied floats and converts the result to straight 8-bit ARGB. Both
 * reuse their member vectors between calls.
 */
#include "kit/internal/TurnedLayers.h"

#include <algorithm>
#include <cstdint>

#include "kit/internal/MappedQuad.h"

namespace kit::render {

namespace {

// A premultiplied layer pixel as a straight 8-bit pixel, each channel rounded half away from
// zero (as lround, without a library call per channel: the fraction of a value in [0, 255] is
// exact); d[3] > 0.
uint32_t layerPixel(const float* d) {
    // Example: 0.5 gives v = 127.5, whole 127, fraction 0.5, so 128.
    const auto byte = [](float f) {
        const float v = std::clamp(f, 0.0f, 1.0f) * 255;
        const auto whole = static_cast<uint32_t>(v);
        return whole + (v - static_cast<float>(whole) >= 0.5f ? 1u : 0u);
    };
    return byte(d[3]) << 24 | byte(d[0] / d[3]) << 16 | byte(d[1] / d[3]) << 8 | byte(d[2] / d[3]);
}

}  // namespace

void TurnedLayers::group(const BuiltQuads& built, std::size_t first, std::size_t end, const PixelBox& target) {
    const std::size_t n = end - first;
    _boxes.resize(n);
    _order.clear();
    for (std::size_t i = 0; i < n; ++i) {
        _boxes[i] = quadBox(built.quad(first + i), target);
        // Empty boxes stay out of _order, and so out of every cluster and of _quads.
        if (!_boxes[i].empty()) _order.push_back(i);  // else it paints nothing
    }
    _parent.resize(n);
    for (std::size_t i = 0; i < n; ++i) _parent[i] = i;
    const auto root = [this](std::size_t i) {
        while (_parent[i] != i) i = _parent[i] = _parent[_parent[i]];
        return i;
    };
    // Sweep from left to right, keeping the boxes that still reach the sweep line.
    std::stable_sort(_order.begin(), _order.end(),
                     [this](std::size_t l, std::size_t r) { return _boxes[l].x0 < _boxes[r].x0; });
    _active.clear();
    for (const std::size_t i : _order) {
        const PixelBox& b = _boxes[i];
        // Boxes come in order of left edge, so one that ends at or before this left edge can meet
        // neither this box nor any later one.
        _active.erase(std::remove_if(_active.begin(), _active.end(),
                                     [&](std::size_t a) { return _boxes[a].x1 <= b.x0; }),
                      _active.end());
        for (const std::size_t a : _active) {
            // Overlap in x is implied by the box still being active; only y is tested.
            if (_boxes[a].y0 < b.y1 && b.y0 < _boxes[a].y1) {
                const std::size_t ra = root(a), ri = root(i);
                if (ra != ri) _parent[std::max(ra, ri)] = std::min(ra, ri);
            }
        }
        _active.push_back(i);
    }
    // Clusters numbered in order of their first quad, then their quads listed cluster by
    // cluster, each in painting order.
    std::sort(_order.begin(), _order.end());
    _clusterOf.assign(n, SIZE_MAX);
    std::size_t clusters = 0;
    for (const std::size_t i : _order) {
        std::size_t& c = _clusterOf[root(i)];
        // Clusters are numbered through the root's entry. Because a root is its cluster's smallest
        // index, clusters come out in order of their first quad.
        if (c == SIZE_MAX) c = clusters++;
    }
    for (const std::size_t i : _order) _clusterOf[i] = _clusterOf[root(i)];
    std::stable_sort(_order.begin(), _order.end(),
                     [this](std::size_t l, std::size_t r) { return _clusterOf[l] < _clusterOf[r]; });
    _quads.clear();
    _ends.clear();
    for (const std::size_t i : _order) {
        // Example: quads 0 and 2 overlap and 1 stands alone, giving _quads = first + 0, first + 2,
        // first + 1 and _ends = 2, 3.
        if (!_quads.empty() && _clusterOf[i] != _clusterOf[_quads.back() - first]) _ends.push_back(_quads.size());
        _quads.push_back(first + i);
    }
    if (!_quads.empty()) _ends.push_back(_quads.size());
}

std::shared_ptr<BitmapData> TurnedLayers::paint(const BuiltQuads& built, const BitmapData& src, bool premul,
                                                std::span<const std::size_t> which, const PixelBox& target,
                                                PixelBox& area) {
    // An inverted box, so the first quad's box replaces it through min and max.
    area = PixelBox{target.x1, target.y1, target.x0, target.y0};
    for (const std::size_t q : which) {
        const PixelBox b = quadBox(built.quad(q), target);
        area = PixelBox{std::min(area.x0, b.x0), std::min(area.y0, b.y0), std::max(area.x1, b.x1),
                        std::max(area.y1, b.y1)};
    }
    if (area.empty()) return nullptr;
    const int x0 = area.x0, y0 = area.y0;
    const int lw = area.x1 - x0, lh = area.y1 - y0;
    _acc.assign(static_cast<std::size_t>(lw) * lh * 4, 0.0f);
    MappedQuad tq;
    for (const std::size_t quad : which) {
        if (!tq.prepare(built.quad(quad), src, premul)) continue;
        tq.pixels(quadBox(built.quad(quad), area), [&](int x, int y, uint32_t p) {
            // Composited in the order of which, so later quads cover earlier ones.
            tq.over(&_acc[(static_cast<std::size_t>(y - y0) * lw + (x - x0)) * 4], p, tq.alpha(p));
        });
    }
    auto painted = std::make_shared<BitmapData>(lw, lh, true, 0);
    uint32_t* out = painted->writableData();
    for (int y = 0; y < lh; ++y) {
        for (int x = 0; x < lw; ++x) {
            const float* d = &_acc[(static_cast<std::size_t>(y) * lw + x) * 4];
            // Pixels no quad reached keep alpha 0 and stay as the bitmap was made, filled with 0.
            if (d[3] > 0) out[static_cast<std::size_t>(y) * painted->stride() + x] = layerPixel(d);
        }
    }
    return painted;
}

}  // namespace kit::render
