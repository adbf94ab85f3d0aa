#pragma once
// A picture cut into numbered tiles, drawn in batches through Graphics.drawTiles.
// Tiles are numbered 0, 1, 2 ... in the order of addTileRect calls.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "kit/Point.h"
#include "kit/Rectangle.h"

namespace kit {

class BitmapData;
class Graphics;

// One tile: its rectangle in the picture and the point of it placed at a record's x, y.
struct TileEntry {
    Rectangle rect;
    Point center;
};
using TileTable = std::vector<TileEntry>;

// Where the values of a tile record sit for a set of drawTiles flags: the record's size and the
// offset of each value (-1 when the flags leave it out). trans is the first of a, b, c, d and rgb
// the first of red, green, blue.
struct TileRecordLayout {
    int size = 3;
    int x = 0, y = 1, id = 2;
    int scale = -1, rotation = -1, trans = -1, rgb = -1, alpha = -1;
};

class Tilesheet {
public:
    // Flags of drawTiles. A record is x, y, tile id, then [scale] [rotation (radians, clockwise
    // on the screen)], or with TILE_TRANS_2x2 the matrix values a, b, c, d instead of both;
    // then [red, green, blue] with TILE_RGB; then [alpha] with TILE_ALPHA.
    static constexpr int TILE_SCALE = 0x0001;
    static constexpr int TILE_ROTATION = 0x0002;
    static constexpr int TILE_RGB = 0x0004;
    static constexpr int TILE_ALPHA = 0x0008;
    static constexpr int TILE_TRANS_2x2 = 0x0010;
    static constexpr int TILE_BLEND_NORMAL = 0x00000000;
    static constexpr int TILE_BLEND_ADD = 0x00010000;
    static constexpr int TILE_BLEND_MULTIPLY = 0x00020000;
    static constexpr int TILE_BLEND_SCREEN = 0x00040000;
    static constexpr int TILE_BLEND_MASK = 0x000F0000;

    using TileRecordLayout = kit::TileRecordLayout;

    // The layout of a record for a set of flags, and its number of values.
    static constexpr TileRecordLayout recordLayout(int flags) {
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
    static int recordSize(int flags);

    explicit Tilesheet(std::shared_ptr<BitmapData> image);
    virtual ~Tilesheet() = default;
    Tilesheet(const Tilesheet&) = delete;
    Tilesheet& operator=(const Tilesheet&) = delete;

    // The rectangle's point centerPoint (null: its top-left corner) lands on a record's x, y.
    // Returns the new tile's index.
    virtual int addTileRect(const Rectangle& rectangle, const Point* centerPoint = nullptr);
    // Nothing for an index the sheet lacks.
    virtual std::optional<Rectangle> getTileRect(int index) const;
    virtual std::optional<Point> getTileCenter(int index) const;
    // left, top, right, bottom of the tile as fractions of the picture's size (x, y, width and
    // height of the result hold them in that order).
    virtual std::optional<Rectangle> getTileUVs(int index) const;
    // Appends one tile-drawing command to graphics; count is the number of values of tileData
    // to use (-1: all). The records are copied, so tileData may change afterwards.
    virtual void drawTiles(Graphics& graphics, std::span<const double> tileData, bool smooth = false,
                           int flags = 0, int count = -1);
    // The same, handing the records' storage over instead of copying it (see Graphics::drawTiles):
    // tileData comes back empty, with storage to reuse.
    void drawTiles(Graphics& graphics, std::vector<double>&& tileData, bool smooth = false, int flags = 0,
                   int count = -1);

    int get_numTiles() const { return static_cast<int>(_tiles->size()); }
    const std::shared_ptr<BitmapData>& get_bitmapData() const { return _bitmap; }
    // A snapshot of the tiles; later additions do not change a snapshot already taken.
    std::shared_ptr<const TileTable> tiles() const { return _tiles; }

private:
    std::shared_ptr<BitmapData> _bitmap;
    std::shared_ptr<TileTable> _tiles;
};

}  // namespace kit
