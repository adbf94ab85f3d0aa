/*
 * Computes how many tiles of a given size and spacing fit in a region, per axis and in total.
 */
#include "nyx/system/layer/Region.h"

#include "kit/Num.h"

namespace nyx::system::layer {

Region::Region(int32_t StartX, int32_t StartY, int32_t TileWidth, int32_t TileHeight,
               int32_t SpacingX, int32_t SpacingY, int32_t Width, int32_t Height)
    : startX(StartX),
      startY(StartY),
      width(Width),
      height(Height),
      tileWidth(TileWidth),
      tileHeight(TileHeight),
      spacingX(SpacingX),
      spacingY(SpacingY) {}

// The arguments follow the constructor's order, with tile size before area size, not the field
// order.
std::shared_ptr<Region> Region::clone() const {
    return std::make_shared<Region>(startX, startY, tileWidth, tileHeight, spacingX, spacingY, width,
                                    height);
}

namespace {
// A spacing of minus the tile size leaves no step between tiles: no tile fits.
int32_t count(int32_t size, int32_t tile, int32_t spacing) {
    if (tile == 0) return 1;
    // The sum is taken in 64 bits so this test cannot overflow; a zero step would divide by zero.
    if (static_cast<int64_t>(tile) + spacing == 0) return 0;
    // Example: width 100, tile 16 and spacing 2 give 102 / 18 = 5.67, so 5 columns.
    return kit::toInt((static_cast<double>(size) + spacing) / (static_cast<double>(tile) + spacing));
}
}  // namespace

int32_t Region::get_numCols() const { return count(width, tileWidth, spacingX); }
int32_t Region::get_numRows() const { return count(height, tileHeight, spacingY); }
int32_t Region::get_numTiles() const { return kit::wrapMul(get_numRows(), get_numCols()); }

}  // namespace nyx::system::layer
