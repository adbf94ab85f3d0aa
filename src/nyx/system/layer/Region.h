#pragma once
// A rectangular area of a picture cut into equal tiles with optional spacing.
#include <cstdint>
#include <memory>

namespace nyx::system::layer {

class Region {
public:
    int32_t startX = 0;
    int32_t startY = 0;
    int32_t width = 0;
    int32_t height = 0;
    // 0: one tile spans the whole area in that direction.
    int32_t tileWidth = 0;
    int32_t tileHeight = 0;
    int32_t spacingX = 0;
    int32_t spacingY = 0;

    explicit Region(int32_t startX = 0, int32_t startY = 0, int32_t tileWidth = 0,
                    int32_t tileHeight = 0, int32_t spacingX = 0, int32_t spacingY = 0,
                    int32_t width = 0, int32_t height = 0);
    virtual ~Region() = default;

    virtual std::shared_ptr<Region> clone() const;
    // (width + spacingX) / (tileWidth + spacingX), truncated; 1 when tileWidth is 0.
    virtual int32_t get_numCols() const;
    virtual int32_t get_numRows() const;
    virtual int32_t get_numTiles() const;
};

}  // namespace nyx::system::layer
