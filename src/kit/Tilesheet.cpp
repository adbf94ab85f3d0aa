/*
 * Cuts a picture into numbered tiles held in a table shared by pointer. Graphics commands may keep
 * snapshots of the table through tiles(), so addTileRect copies the table before changing it
 * whenever another holder exists. Index lookups give nothing outside 0 … numTiles − 1, and drawing
 * passes the sheet itself to Graphics.drawTiles.
 */
#include "kit/Tilesheet.h"

#include <cmath>

#include "kit/BitmapData.h"
#include "kit/Graphics.h"
#include "kit/internal/RenderInternal.h"

namespace kit {

int Tilesheet::recordSize(int flags) { return recordLayout(flags).size; }

Tilesheet::Tilesheet(std::shared_ptr<BitmapData> image)
    : _bitmap(std::move(image)), _tiles(std::make_shared<TileTable>()) {}

int Tilesheet::addTileRect(const Rectangle& rectangle, const Point* centerPoint) {
    // Graphics commands keep snapshots of the table: copy it before changing a shared one.
    if (_tiles.use_count() > 1) _tiles = std::make_shared<TileTable>(*_tiles);
    // The new tile's index is the table size minus one, matching the 0-based numbering.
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
    // A picture without size gives no UVs instead of dividing by zero.
    if (w <= 0 || h <= 0) return std::nullopt;
    const Rectangle& r = (*_tiles)[static_cast<std::size_t>(index)].rect;
    // The result holds edges, not a size: a 256 × 128 picture and a 32 × 32 tile at 64, 32 give
    // 0.25, 0.25, 0.375, 0.5.
    return Rectangle(r.x / w, r.y / h, (r.x + r.width) / w, (r.y + r.height) / h);
}

void Tilesheet::drawTiles(Graphics& graphics, std::span<const double> tileData, bool smooth, int flags, int count) {
    graphics.drawTiles(*this, tileData, smooth, flags, count);
}

void Tilesheet::drawTiles(Graphics& graphics, std::vector<double>&& tileData, bool smooth, int flags, int count) {
    graphics.drawTiles(*this, std::move(tileData), smooth, flags, count);
}

}  // namespace kit
