/*
 * Turns a display-object subtree into a flat list of draw commands and hands that list to the
 * backend to paint into a bitmap. walk descends depth-first, combining each object's matrix,
 * colour transform, alpha, blend mode and scroll-rect clip with its parent's state. Each object
 * contributes its own content through collectContent before its children are visited, so the list
 * comes out in painting order. addGraphics splits one Graphics' commands into vector runs and tile
 * batches. renderToBitmap limits the clip to the target, collects the commands, applies the
 * caller's blend mode and smoothing, then draws.
 */
#include "kit/Render.h"

#include <algorithm>
#include <cmath>

#include "kit/BitmapData.h"
#include "kit/DisplayObjectContainer.h"
#include "kit/Error.h"
#include "kit/Graphics.h"
#include "kit/backend/Platform.h"
#include "kit/Tilesheet.h"

namespace kit {

namespace {

using Op = Graphics::Command::Op;

// Fill, line-style and tile commands draw nothing as vector output. A run made only of them gets
// no SHAPE command.
bool drawsSomething(Op op) {
    return op != Op::BEGIN_FILL && op != Op::BEGIN_BITMAP_FILL && op != Op::END_FILL && op != Op::LINE_STYLE &&
           op != Op::TILES;
}

// The first flag set among add, multiply and screen wins. With none set, the inherited mode stays.
BlendMode tileBlend(int flags, BlendMode inherited) {
    if (flags & Tilesheet::TILE_BLEND_ADD) return BlendMode::ADD;
    if (flags & Tilesheet::TILE_BLEND_MULTIPLY) return BlendMode::MULTIPLY;
    if (flags & Tilesheet::TILE_BLEND_SCREEN) return BlendMode::SCREEN;
    return inherited;
}

}  // namespace

void RenderCollector::addGraphics(const Graphics& g, const DisplayObject* source, const RenderState& state) {
    const auto& cmds = g.commands();
    int segment = 0;
    std::size_t runStart = 0;
    // Emits commands [runStart, end) as one SHAPE command only if one of them draws. segment
    // counts only emitted runs, so the runs of a Graphics are numbered 0, 1, 2 in order.
    auto flushRun = [&](std::size_t end) {
        bool draws = false;
        for (std::size_t i = runStart; i < end && !draws; ++i) draws = drawsSomething(cmds[i].op);
        if (draws) {
            DrawCommand c;
            c.kind = DrawKind::SHAPE;
            c.source = source;
            c.matrix = state.matrix;
            c.colorTransform = state.colorTransform;
            c.blendMode = state.blendMode;
            c.clip = state.clip;
            c.graphics = &g;
            c.first = runStart;
            c.last = end;
            c.segment = segment++;
            add(std::move(c));
        }
    };
    // Each TILES command ends the current run. For example, the ops fill, TILES, line give SHAPE
    // [0, 1), TILES [1, 2) and SHAPE [2, 3).
    for (std::size_t i = 0; i < cmds.size(); ++i) {
        if (cmds[i].op != Op::TILES) continue;
        flushRun(i);
        runStart = i + 1;
        // A tile command with no data adds nothing but still splits the vector runs around it.
        if (cmds[i].data.empty()) continue;
        DrawCommand c;
        c.kind = DrawKind::TILES;
        c.source = source;
        c.matrix = state.matrix;
        c.colorTransform = state.colorTransform;
        c.blendMode = tileBlend(cmds[i].flags, state.blendMode);
        c.clip = state.clip;
        c.smoothing = cmds[i].smooth;
        c.bitmap = cmds[i].bitmap;
        c.graphics = &g;
        c.first = i;
        c.last = i + 1;
        add(std::move(c));
    }
    flushRun(cmds.size());
}

void RenderCollector::walk(const DisplayObject& obj, const RenderState& parent, bool asRoot) {
    if (!asRoot && !obj.get_visible()) return;
    RenderState s;
    // The root keeps the caller's state as given. A scroll rect only shifts the content so that
    // the rect's top-left corner lands at the origin.
    if (asRoot) {
        s = parent;
        if (const auto& sr = obj.get_scrollRect()) {
            Matrix shift(1, 0, 0, 1, -sr->x, -sr->y);
            shift.concat(parent.matrix);
            s.matrix = shift;
        }
    } else {
        s.matrix = obj.fullMatrix();
        s.matrix.concat(parent.matrix);
        // Alpha is folded into alphaMultiplier, so the draw commands carry it only through the
        // colour transform.
        ColorTransform local = obj.get_transform().get_colorTransform();
        local.alphaMultiplier *= obj.get_alpha();
        s.colorTransform = parent.colorTransform;
        s.colorTransform.concat(local);
        // A non-NORMAL blend mode on the object replaces the inherited one; NORMAL passes the
        // parent's mode down.
        s.blendMode = obj.get_blendMode() != BlendMode::NORMAL ? obj.get_blendMode() : parent.blendMode;
        s.clip = parent.clip;
    }
    // Nothing of a fully transparent subtree shows.
    if (s.colorTransform.alphaMultiplier <= 0 && s.colorTransform.alphaOffset <= 0) return;
    // The scroll rect, mapped to target pixels, narrows any inherited clip. An empty result skips
    // the object and its whole subtree.
    if (const auto& sr = obj.get_scrollRect()) {
        Rectangle r = transformRect(s.matrix, *sr);
        if (s.clip) r = r.intersection(*s.clip);
        if (r.isEmpty()) return;
        s.clip = r;
    }
    // Own content is collected before the children, so children paint over it.
    obj.collectContent(*this, s);
    if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(&obj)) {
        for (const auto& child : c->children()) walk(*child, s);
    }
}

// Starts the walk as root, so the source's own transform, alpha and visibility are left out and
// only the given matrix and colour transform apply.
DrawList collectDrawCommands(const DisplayObject& source, const Matrix& matrix, const ColorTransform& colorTransform,
                             const std::optional<Rectangle>& clip) {
    DrawList list;
    RenderCollector collector(list);
    RenderState root;
    root.matrix = matrix;
    root.colorTransform = colorTransform;
    root.clip = clip;
    collector.walk(source, root, true);
    return list;
}

void renderToBitmap(const DisplayObject& source, BitmapData& target, const Matrix* matrix,
                    const ColorTransform* colorTransform, BlendMode blendMode, const Rectangle* clipRect,
                    bool smoothing) {
    const int w = target.get_width(), h = target.get_height();
    // A target with no pixels has nothing to draw into.
    if (w <= 0 || h <= 0) return;
    std::optional<Rectangle> clip;
    if (clipRect) {
        // The clip is limited to the target's pixel area. A clip lying wholly outside that area
        // ends the call before any walk.
        clip = clipRect->intersection(Rectangle(0, 0, w, h));
        if (clip->isEmpty()) return;
    }
    DrawList list = collectDrawCommands(source, matrix ? *matrix : Matrix(),
                                        colorTransform ? *colorTransform : ColorTransform(), clip);
    if (list.empty()) return;
    for (DrawCommand& c : list) {
        // The caller's blend mode fills in only for commands that got no mode of their own from
        // the tree.
        if (c.blendMode == BlendMode::NORMAL) c.blendMode = blendMode;
        // Smoothing can only be added here. A bitmap command already marked smooth stays smooth.
        if (c.kind == DrawKind::BITMAP) c.smoothing = c.smoothing || smoothing;
    }

    backend::drawToBitmap(list, target);
}

}  // namespace kit
