#pragma once
// The engine's kit tile sheet: registers each distinct (rectangle, centre point) once under a
// text key and hands out consecutive tile ids from 0, equal to the kit's tile indices.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "kit/BitmapData.h"
#include "kit/Tilesheet.h"
#include "nyx/system/layer/RectPointTileID.h"

namespace nyx::system::layer {

class TileSheetExt : public kit::Tilesheet {
public:
    // Kit tile drawings since the last reset; the frame loop resets it, cameras count up.
    static inline int32_t _DRAWCALLS = 0;

    // Tile keys by tile id.
    std::vector<std::string> tileOrder;
    std::unordered_map<std::string, std::shared_ptr<RectPointTileID>> tileIDs;
    int32_t numTiles = 0;

    explicit TileSheetExt(std::shared_ptr<kit::BitmapData> bitmap);
    ~TileSheetExt() override = default;

    // The bitmap the sheet was made over; null once destroyed.
    virtual std::shared_ptr<kit::BitmapData> get_kitBitmap() const;
    // Drops the records; afterwards the sheet answers every lookup with nothing.
    virtual void destroy();
    // The tile id of the geometry, registering it when new; -1 on a destroyed sheet or
    // without a rectangle. The rectangle and point are kept, not copied.
    virtual int32_t addTileRectID(const std::shared_ptr<kit::Rectangle>& rect,
                                  const std::shared_ptr<kit::Point>& point = nullptr);
    // "x_y_w_h_" and, with a point, "px_py".
    virtual std::string getKey(const kit::Rectangle& rect, const kit::Point* point = nullptr) const;
    // Registers old's tiles on this sheet in old's order, takes over its records and
    // destroys old.
    virtual void rebuildFromOld(const std::shared_ptr<TileSheetExt>& old);

    bool get_destroyed() const { return _destroyed; }

private:
    bool _destroyed = false;
};

}  // namespace nyx::system::layer
