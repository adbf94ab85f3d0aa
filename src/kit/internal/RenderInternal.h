#pragma once
// Shared by Graphics, the draw-list walk and the backends; not part of the kit's interface.
#include "kit/internal/KitOnly.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <memory>
#include <vector>

#include "kit/Graphics.h"
#include "kit/Matrix.h"
#include "kit/Point.h"
#include "kit/Rectangle.h"
#include "kit/Tilesheet.h"

namespace kit::render {

// One decoded tile record.
struct TileQuad {
    Point corner[4];  // top-left, top-right, bottom-right, bottom-left of the tile, placed
    double u0, v0, u1, v1;
    double r = 1, g = 1, b = 1, a = 1;
};

// Decodes the tile record at rec; false when its tile id is not on the sheet. The texture
// coordinates are for a sheetW x sheetH picture whose top-left is at (originX, originY) of the
// sheet. Inline: the renderer decodes every record of every frame straight into its vertices.
[[gnu::always_inline]] inline bool decodeTile(const double* rec, const TileRecordLayout& layout, const TileTable& tiles,
                                              int sheetW, int sheetH, TileQuad& out, int originX = 0, int originY = 0) {
    const double idValue = rec[layout.id];
    if (!(idValue >= 0) || idValue >= static_cast<double>(tiles.size())) return false;
    const TileEntry& tile = tiles[static_cast<std::size_t>(idValue)];
    double a = 1, b = 0, c = 0, d = 1;
    if (layout.trans >= 0) {
        a = rec[layout.trans];
        b = rec[layout.trans + 1];
        c = rec[layout.trans + 2];
        d = rec[layout.trans + 3];
    } else {
        const double s = layout.scale >= 0 ? rec[layout.scale] : 1;
        a = d = s;
        if (layout.rotation >= 0) {
            const double cs = std::cos(rec[layout.rotation]), sn = std::sin(rec[layout.rotation]);
            a = s * cs;
            b = s * sn;
            c = -s * sn;
            d = s * cs;
        }
    }
    const double x = rec[layout.x], y = rec[layout.y];
    const double l = -tile.center.x, t = -tile.center.y;
    const double r = tile.rect.width - tile.center.x, btm = tile.rect.height - tile.center.y;
    out.corner[0] = {x + a * l + c * t, y + b * l + d * t};
    out.corner[1] = {x + a * r + c * t, y + b * r + d * t};
    out.corner[2] = {x + a * r + c * btm, y + b * r + d * btm};
    out.corner[3] = {x + a * l + c * btm, y + b * l + d * btm};
    const double w = sheetW > 0 ? sheetW : 1, h = sheetH > 0 ? sheetH : 1;
    const double tx = tile.rect.x - originX, ty = tile.rect.y - originY;
    out.u0 = tx / w;
    out.v0 = ty / h;
    out.u1 = (tx + tile.rect.width) / w;
    out.v1 = (ty + tile.rect.height) / h;
    if (layout.rgb >= 0) {
        out.r = rec[layout.rgb];
        out.g = rec[layout.rgb + 1];
        out.b = rec[layout.rgb + 2];
    } else {
        out.r = out.g = out.b = 1;
    }
    out.a = layout.alpha >= 0 ? rec[layout.alpha] : 1;
    return true;
}

// Record i of a tile command.
inline bool decodeTile(const Graphics::Command& cmd, const TileRecordLayout& layout, std::size_t i, int sheetW,
                       int sheetH, TileQuad& out, int originX = 0, int originY = 0) {
    if (!cmd.tiles) return false;
    return decodeTile(cmd.data.data() + i * static_cast<std::size_t>(layout.size), layout, *cmd.tiles, sheetW, sheetH,
                      out, originX, originY);
}

// Pieces of a path: MOVE (x, y), LINE (x, y), CURVE (cubic: c1, c2, end), CLOSE.
struct PathOp {
    enum Kind : uint8_t { MOVE, LINE, CURVE, CLOSE } kind;
    double p[6];
};
using Path = std::vector<PathOp>;

struct FillStyle {
    bool bitmapFill = false;
    uint32_t color = 0;
    double alpha = 1;
    std::shared_ptr<BitmapData> bitmap;
    Matrix matrix;
    bool repeat = true;
    bool smooth = false;
};

struct LineStyle {
    double thickness = 0;
    uint32_t color = 0;
    double alpha = 1;
    std::string caps, joints;
    double miterLimit = 3;
};

class PathSink {
public:
    virtual ~PathSink() = default;
    virtual void fill(const Path& path, const FillStyle& style, bool nonZero) = 0;
    virtual void stroke(const Path& path, const LineStyle& style) = 0;
};

// Replays the vector commands of g up to `last` (exclusive); only shapes of commands from
// `first` on reach the sink (earlier ones only set the styles). Tile commands are skipped.
void replayVector(const Graphics& g, std::size_t first, std::size_t last, PathSink& sink);

// Bounds of the vector commands [first, last); false when there are none.
bool vectorBounds(const Graphics& g, Rectangle& out, std::size_t first = 0, std::size_t last = SIZE_MAX);
// Whether a fill or line of g covers the point.
bool vectorHit(const Graphics& g, double x, double y);

// Rasterises the vector commands [first, last) of g through m, keeping the part that falls
// inside the pixel box (x0, y0) ... (x1, y1). Straight ARGB; nullptr when nothing is inside.
std::shared_ptr<BitmapData> rasterize(const Graphics& g, std::size_t first, std::size_t last, const Matrix& m,
                                      int x0, int y0, int x1, int y1);

// Premultiplies / un-premultiplies one ARGB pixel.
inline uint32_t premultiply(uint32_t p) {
    const uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    const uint32_t r = ((p >> 16 & 0xFF) * a + 127) / 255;
    const uint32_t g = ((p >> 8 & 0xFF) * a + 127) / 255;
    const uint32_t b = ((p & 0xFF) * a + 127) / 255;
    return a << 24 | r << 16 | g << 8 | b;
}
inline uint32_t unpremultiply(uint32_t p) {
    const uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    auto ch = [a](uint32_t c) {
        const uint32_t v = (c * 255 + a / 2) / a;
        return v > 255 ? 255u : v;
    };
    return a << 24 | ch(p >> 16 & 0xFF) << 16 | ch(p >> 8 & 0xFF) << 8 | ch(p & 0xFF);
}

}  // namespace kit::render
