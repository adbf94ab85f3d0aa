#pragma once
// Quads that are not upright, painted into layers that a renderer then copies as upright
// quads (where its own triangles would sample a texel off). Every pixel whose centre falls in a
// quad takes the texel under that centre, composited in order within the layer. Quads whose
// pixel boxes overlap, directly or through others, share a layer covering their boxes; the
// others get layers of their own. The pixels are the same as through one layer over all of
// them (a layer is clear wherever its quads do not reach, and no pixel is reached from two
// layers), while the work follows the quads' area, not the span of the whole command.
#include "kit/internal/KitOnly.h"

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "kit/BitmapData.h"
#include "kit/internal/Quad.h"

namespace kit::render {

class TurnedLayers {
public:
    // Groups quads [first, end) into clusters of overlapping pixel boxes within target.
    void group(const BuiltQuads& quads, std::size_t first, std::size_t end, const PixelBox& target);
    std::size_t clusters() const { return _ends.size(); }
    // The quads of cluster k, in painting order.
    std::span<const std::size_t> cluster(std::size_t k) const {
        const std::size_t start = k ? _ends[k - 1] : 0;
        return {_quads.data() + start, _ends[k] - start};
    }
    // Paints the listed quads of picture src into one layer over their pixel boxes within
    // target; null when nothing shows, else the layer (straight ARGB), placed at `area`.
    // premul: the vertex colours are premultiplied.
    std::shared_ptr<BitmapData> paint(const BuiltQuads& quads, const BitmapData& src, bool premul,
                                      std::span<const std::size_t> which, const PixelBox& target, PixelBox& area);

private:
    // Work space, kept between frames.
    std::vector<PixelBox> _boxes;
    std::vector<std::size_t> _order, _parent, _active, _clusterOf;
    // The quads of each cluster, cluster after cluster; cluster k is _quads[_ends[k - 1] .. _ends[k]).
    std::vector<std::size_t> _quads, _ends;
    std::vector<float> _acc;  // a layer's premultiplied r, g, b, a
};

}  // namespace kit::render
