#include "kit/Tilesheet.h"

#include <cmath>

#include "kit/BitmapData.h"
#include "kit/Graphics.h"
#include "kit/internal/RenderInternal.h"

namespace kit {

TileRecordLayout Tilesheet::recordLayout(int flags) {
    TileRecordLayout layout;
    int n = 3;
    if (flags & TILE_TRANS_2x2) {
        layout.trans = n;
        n += 4;
    } else {
        if (flags & TILE_SCALE) layout.scale = n++;
        if (flags & TILE_ROTATION) layout.rotation = n++;
    }
    if (flags & TILE_RGB) {
        layout.rgb = n;
        n += 3;
    }
    if (flags & TILE_ALPHA) layout.alpha = n++;
    layout.size = n;
    return layout;
}

int Tilesheet::recordSize(int flags) { return recordLayout(flags).size; }

Tilesheet::Tilesheet(std::shared_ptr<BitmapData> image)
    : _bitmap(std::move(image)), _tiles(std::make_shared<TileTable>()) {}

int Tilesheet::addTileRect(const Rectangle& rectangle, const Point* centerPoint) {
    // Graphics commands keep snapshots of the table: copy it before changing a shared one.
    if (_tiles.use_count() > 1) _tiles = std::make_shared<TileTable>(*_tiles);
    _tiles->push_back({rectangle, centerPoint ? *centerPoint : Point(0, 0)});
    return static_cast<int>(_tiles->size()) - 1;
}

std::optional<Rectangle> Tilesheet::getTileRect(int index) const {
    if (index < 0 || index >= get_numTiles()) return std::nullopt;
    return (*_tiles)[static_cast<std::size_t>(index)].rect;
}

std::optional<Point> Tilesheet::getTileCenter(int index) const {
    if (index < 0 || index >= get_numTiles()) return std::nullopt;
    return (*_tiles)[static_cast<std::size_t>(index)].center;
}

std::optional<Rectangle> Tilesheet::getTileUVs(int index) const {
    if (index < 0 || index >= get_numTiles() || !_bitmap) return std::nullopt;
    const double w = _bitmap->get_width(), h = _bitmap->get_height();
    if (w <= 0 || h <= 0) return std::nullopt;
    const Rectangle& r = (*_tiles)[static_cast<std::size_t>(index)].rect;
    return Rectangle(r.x / w, r.y / h, (r.x + r.width) / w, (r.y + r.height) / h);
}

void Tilesheet::drawTiles(Graphics& graphics, std::span<const double> tileData, bool smooth, int flags, int count) {
    graphics.drawTiles(*this, tileData, smooth, flags, count);
}

namespace render {

bool decodeTile(const Graphics::Command& cmd, const TileRecordLayout& layout, std::size_t i, int sheetW, int sheetH,
                TileQuad& out, int originX, int originY) {
    const double* rec = cmd.data.data() + i * static_cast<std::size_t>(layout.size);
    const double idValue = rec[layout.id];
    if (!(idValue >= 0) || !cmd.tiles || idValue >= static_cast<double>(cmd.tiles->size())) return false;
    const TileEntry& tile = (*cmd.tiles)[static_cast<std::size_t>(idValue)];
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

}  // namespace render

}  // namespace kit
