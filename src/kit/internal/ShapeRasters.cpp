/*
 * Rasterises one run of a Graphics' vector commands and keeps the raster in the Graphics' memo,
 * one slot per run. The run is first compared with the cached commands and bitmap-fill versions; a
 * change recomputes the bounds and drops the raster. The transformed bounds are then clipped to
 * the target, and the translation is split into whole and fractional pixels. A new raster is drawn
 * only when the linear part, the fraction or the pixel box moved.
 */
#include "kit/internal/ShapeRasters.h"

#include <cmath>
#include <vector>

#include "kit/DisplayObject.h"
#include "kit/Graphics.h"
#include "kit/internal/RenderInternal.h"

namespace kit {

namespace render {

// A vector run rasterised, reused while the same commands are drawn through the same matrix.
struct RasterCache {
    std::vector<Graphics::Command> commands;
    std::vector<uint64_t> bitmapVersions;  // of bitmap fills, per command
    bool hasBounds = false;
    Rectangle localBounds;
    double a = 0, b = 0, c = 0, d = 0, fx = 0, fy = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::shared_ptr<BitmapData> bitmap;
};

}  // namespace render

// Kept with each Graphics: one raster per run of vector commands between tile commands.
struct RendererMemo {
    std::vector<render::RasterCache> runs;
};

std::shared_ptr<BitmapData> render::rasterShape(const DrawCommand& cmd, int outW, int outH, Matrix& m) {
    const Graphics& g = *cmd.graphics;
    auto& memo = g.rendererMemo();
    if (!memo) memo = std::make_shared<RendererMemo>();
    auto& caches = memo->runs;
    // Slots are made on demand. A new slot holds no commands, so it matches only an empty run,
    // which has no bounds and yields null.
    if (caches.size() <= static_cast<std::size_t>(cmd.segment)) caches.resize(cmd.segment + 1);
    RasterCache& rc = caches[cmd.segment];
    const auto& cmds = g.commands();

    bool same = rc.commands.size() == cmd.last - cmd.first && rc.bitmapVersions.size() == rc.commands.size();
    for (std::size_t i = 0; same && i < rc.commands.size(); ++i) {
        const auto& c = cmds[cmd.first + i];
        // A bitmap fill whose picture changed since it was cached counts as a different command
        // even when sameAs holds.
        same = c.sameAs(rc.commands[i]) && (!c.bitmap || c.bitmap->version() == rc.bitmapVersions[i]);
    }
    if (!same) {
        rc.commands.assign(cmds.begin() + static_cast<std::ptrdiff_t>(cmd.first),
                           cmds.begin() + static_cast<std::ptrdiff_t>(cmd.last));
        rc.bitmapVersions.clear();
        for (const auto& c : rc.commands) rc.bitmapVersions.push_back(c.bitmap ? c.bitmap->version() : 0);
        rc.hasBounds = vectorBounds(g, rc.localBounds, cmd.first, cmd.last);
        rc.bitmap.reset();
    }
    if (!rc.hasBounds) return nullptr;

    // Whole-pixel moves reuse the raster.
    const double ix = std::floor(cmd.matrix.tx), iy = std::floor(cmd.matrix.ty);
    // Example: tx = 10.25 gives ix = 10, fx = 0.25; tx = -3.5 gives ix = -4, fx = 0.5, so the
    // fraction lies in [0, 1).
    const double fx = cmd.matrix.tx - ix, fy = cmd.matrix.ty - iy;
    Rectangle box = transformRect(cmd.matrix, rc.localBounds);
    box.inflate(1, 1);
    Rectangle view(0, 0, outW, outH);
    if (cmd.clip) view = view.intersection(*cmd.clip);
    box = box.intersection(view);
    if (box.isEmpty()) return nullptr;
    // The box is made relative to the whole-pixel translation. Bounds spanning x 12.3 .. 40.7 with
    // ix = 10 give x0 = 2, x1 = 31, the same box after any whole-pixel move the view does not
    // clip.
    const int x0 = static_cast<int>(std::floor(box.x)) - static_cast<int>(ix);
    const int y0 = static_cast<int>(std::floor(box.y)) - static_cast<int>(iy);
    const int x1 = static_cast<int>(std::ceil(box.x + box.width)) - static_cast<int>(ix);
    const int y1 = static_cast<int>(std::ceil(box.y + box.height)) - static_cast<int>(iy);
    const Matrix& cm = cmd.matrix;
    if (!rc.bitmap || rc.a != cm.a || rc.b != cm.b || rc.c != cm.c || rc.d != cm.d || rc.fx != fx || rc.fy != fy ||
        rc.x0 != x0 || rc.y0 != y0 || rc.x1 != x1 || rc.y1 != y1) {
        Matrix local(cm.a, cm.b, cm.c, cm.d, fx, fy);
        rc.bitmap = rasterize(g, cmd.first, cmd.last, local, x0, y0, x1, y1);
        rc.a = cm.a;
        rc.b = cm.b;
        rc.c = cm.c;
        rc.d = cm.d;
        rc.fx = fx;
        rc.fy = fy;
        rc.x0 = x0;
        rc.y0 = y0;
        rc.x1 = x1;
        rc.y1 = y1;
    }
    m = Matrix(1, 0, 0, 1, ix + x0, iy + y0);
    return rc.bitmap;
}

}  // namespace kit
