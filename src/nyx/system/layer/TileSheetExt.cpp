/*
 * Keeps a kit tile sheet and a key index side by side. addTileRectID turns a rectangle and
 * optional point into a text key with getKey. It returns the id already stored under that key, or
 * it registers the geometry with the kit sheet and records the key at position id in tileOrder.
 * Because ids come from numTiles and each new key adds one kit tile, ids match kit tile indices
 * while tiles are added only this way. rebuildFromOld replays another sheet's keys in order so
 * that its ids carry over unchanged.
 */
#include "nyx/system/layer/TileSheetExt.h"

#include "kit/Num.h"

namespace nyx::system::layer {

TileSheetExt::TileSheetExt(std::shared_ptr<kit::BitmapData> bitmap) : kit::Tilesheet(std::move(bitmap)) {}

std::shared_ptr<kit::BitmapData> TileSheetExt::get_kitBitmap() const {
    return _destroyed ? nullptr : get_bitmapData();
}

void TileSheetExt::destroy() {
    _destroyed = true;
    // Each record's destroy() is called before the map is cleared; the kit tiles already added to
    // the sheet are not touched here.
    tileOrder.clear();
    for (auto& [key, record] : tileIDs)
        if (record) record->destroy();
    tileIDs.clear();
}

std::string TileSheetExt::getKey(const kit::Rectangle& rect, const kit::Point* point) const {
    std::string key = kit::formatFloat(rect.x) + "_" + kit::formatFloat(rect.y) + "_" +
                      kit::formatFloat(rect.width) + "_" + kit::formatFloat(rect.height) + "_";
    // Without a point the key ends in "_", so the same rectangle with and without a point gives
    // two different keys and two tiles.
    if (point) key += kit::formatFloat(point->x) + "_" + kit::formatFloat(point->y);
    return key;
}

int32_t TileSheetExt::addTileRectID(const std::shared_ptr<kit::Rectangle>& rect,
                                    const std::shared_ptr<kit::Point>& point) {
    if (_destroyed || !rect) return -1;
    const std::string key = getKey(*rect, point.get());
    // Duplicate geometry returns the existing id and adds no kit tile.
    if (auto it = tileIDs.find(key); it != tileIDs.end()) return it->second->id;
    addTileRect(*rect, point.get());
    // numTiles is read before the increment, so the first tile gets 0, the second 1, and so on.
    const int32_t id = numTiles++;
    tileOrder.push_back(key);
    tileIDs[key] = std::make_shared<RectPointTileID>(id, rect, point);
    return id;
}

void TileSheetExt::rebuildFromOld(const std::shared_ptr<TileSheetExt>& old) {
    if (!old || old.get() == this) return;
    // Walks tileOrder rather than the map, whose order is unspecified, so that key k becomes the
    // k-th tile added to this sheet.
    for (const std::string& key : old->tileOrder) {
        auto it = old->tileIDs.find(key);
        // Keep the indices aligned even for a record that went missing.
        if (it == old->tileIDs.end() || !it->second || !it->second->rect) {
            addTileRect(kit::Rectangle());
            continue;
        }
        addTileRect(*it->second->rect, it->second->point.get());
    }
    // The records move over unchanged, so their ids still match the indices just re-added. old's
    // containers are cleared after the move so that old->destroy() finds no records to destroy.
    tileIDs = std::move(old->tileIDs);
    tileOrder = std::move(old->tileOrder);
    numTiles = old->numTiles;
    old->tileIDs.clear();
    old->tileOrder.clear();
    old->destroy();
}

}  // namespace nyx::system::layer
