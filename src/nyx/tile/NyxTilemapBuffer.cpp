/*
 * Sizes one camera's window onto a tilemap along each axis: the constructor runs updateColumns
 * then updateRows and marks the window dirty. Each update counts the cells a draw visits from the
 * camera's view size and the scaled tile size, then sets the window's pixel extent to that many
 * scaled tiles. A null camera falls back to NyxG::camera, and with neither the view counts as 0.
 */
#include "nyx/tile/NyxTilemapBuffer.h"

#include <algorithm>
#include <cmath>

#include "kit/Num.h"
#include "nyx/NyxCamera.h"
#include "nyx/NyxG.h"

namespace nyx::tile {

namespace {

// ceil(view / tile) + 1 cells, at most the map's; counted in floating point so a tile size
// of 0 cannot overflow the count.
int32_t cellsInView(double view, double tile, int32_t inTiles) {
    // Example: a 320-wide view over 16-pixel tiles gives ceil(20) + 1 = 21 columns; a tile size of
    // 0 gives infinity or NaN, which fails the comparison, so the map's own count is used.
    const double fit = std::ceil(view / tile) + 1;
    if (!(fit < static_cast<double>(inTiles))) return inTiles;
    return kit::toInt(fit);
}

}  // namespace

NyxTilemapBuffer::NyxTilemapBuffer(double TileWidth, double TileHeight, int32_t WidthInTiles,
                                   int32_t HeightInTiles, const std::shared_ptr<NyxCamera>& Camera,
                                   double ScaleX, double ScaleY) {
    updateColumns(TileWidth, WidthInTiles, ScaleX, Camera);
    updateRows(TileHeight, HeightInTiles, ScaleY, Camera);
    dirty = true;
}

void NyxTilemapBuffer::updateColumns(double TileWidth, int32_t WidthInTiles, double ScaleX,
                                     const std::shared_ptr<NyxCamera>& Camera) {
    // Negative map sizes count as 0, so columns is never negative.
    WidthInTiles = std::max(WidthInTiles, 0);
    const auto& camera = Camera ? Camera : NyxG::camera;
    const double view = camera ? camera->width : 0;
    columns = cellsInView(view, TileWidth * ScaleX, WidthInTiles);
    // Example: a 320-wide view with 16-pixel tiles at scale 2 gives 11 columns and a width of 11 *
    // 16 * 2 = 352.
    width = kit::toInt(columns * TileWidth * ScaleX);
}

void NyxTilemapBuffer::updateRows(double TileHeight, int32_t HeightInTiles, double ScaleY,
                                  const std::shared_ptr<NyxCamera>& Camera) {
    HeightInTiles = std::max(HeightInTiles, 0);
    const auto& camera = Camera ? Camera : NyxG::camera;
    const double view = camera ? camera->height : 0;
    rows = cellsInView(view, TileHeight * ScaleY, HeightInTiles);
    height = kit::toInt(rows * TileHeight * ScaleY);
}

}  // namespace nyx::tile
