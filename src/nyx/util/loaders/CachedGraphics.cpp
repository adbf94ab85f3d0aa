/*
 * Implements a cache entry. The two setters remove the entry from the global bitmap cache by its
 * key once it is unused and allowed to go. The tile sheet is built over the bitmap on first read.
 * dump and undump release pixel memory and reload it from assetsClass or assetsKey. destroy
 * disposes the bitmap and clears the key, which switches off both removal paths.
 */
#include "nyx/util/loaders/CachedGraphics.h"

#include "kit/Num.h"
#include "nyx/NyxG.h"
#include "nyx/system/NyxAssets.h"
#include "nyx/system/frontEnds/BitmapFrontEnd.h"
#include "nyx/system/layer/TileSheetData.h"
#include "nyx/system/layer/frames/NyxFrame.h"
#include "nyx/util/loaders/TexturePackerData.h"
#include "nyx/util/loaders/TextureRegion.h"

namespace nyx::util::loaders {

CachedGraphics::CachedGraphics(std::string Key, std::shared_ptr<kit::BitmapData> Bitmap, bool Persist)
    : persist(Persist), bitmap(std::move(Bitmap)), key(std::move(Key)) {}

bool CachedGraphics::set_destroyOnNoUse(bool value) {
    // Removal comes before the field is written, so it fires on the very call that turns the flag
    // on while the count is already 0.
    if (value && useCount == 0 && !key.empty() && !persist && NyxG::bitmap) NyxG::bitmap->remove(key);
    destroyOnNoUse = value;
    return value;
}

int32_t CachedGraphics::set_useCount(int32_t value) {
    // A count going from 1 to 0 with destroyOnNoUse set removes the key, and the new count is
    // still stored afterwards.
    if (value <= 0 && destroyOnNoUse && !persist && !key.empty() && NyxG::bitmap) NyxG::bitmap->remove(key);
    useCount = value;
    return value;
}

bool CachedGraphics::get_canBeDumped() const { return assetsClass != nullptr || !assetsKey.empty(); }

std::shared_ptr<kit::BitmapData> CachedGraphics::getBitmapFromSystem() {
    if (assetsClass) return std::dynamic_pointer_cast<kit::BitmapData>(assetsClass->createInstance());
    if (!assetsKey.empty()) return system::NyxAssets::getBitmapData(assetsKey);
    return nullptr;
}

std::shared_ptr<system::layer::TileSheetData> CachedGraphics::get_tilesheet() {
    if (!_tilesheet) {
        // A dumped entry first swaps in a freshly loaded bitmap, which is dumped again, so the
        // sheet is cut from the current bitmap object.
        if (isDumped) onContext();
        // A destroyed entry has no picture to cut.
        if (!bitmap) return nullptr;
        _tilesheet = std::make_shared<system::layer::TileSheetData>(bitmap);
    }
    return _tilesheet;
}

void CachedGraphics::destroy() {
    if (bitmap) bitmap->dispose();
    bitmap = nullptr;
    data = NyxG::safeDestroy(data);
    _tilesheet = NyxG::safeDestroy(_tilesheet);
    key.clear();
    assetsKey.clear();
    assetsClass = nullptr;
}

std::shared_ptr<TextureRegion> CachedGraphics::getRegionForFrame(const std::string& frameName) {
    auto region = std::make_shared<TextureRegion>(weak_from_this().lock());
    auto sheet = get_tilesheet();
    if (!sheet) return region;
    // Without that frame, the region keeps the whole-bitmap bounds its constructor gave it.
    if (auto frame = sheet->getFrame(frameName); frame && frame->frame) {
        region->region->startX = kit::toInt(frame->frame->x);
        region->region->startY = kit::toInt(frame->frame->y);
        region->region->width = kit::toInt(frame->frame->width);
        region->region->height = kit::toInt(frame->frame->height);
    }
    return region;
}

void CachedGraphics::dump() {
    if (!get_canBeDumped() || !bitmap) return;
    bitmap->dumpBits();
    isDumped = true;
}

void CachedGraphics::undump() {
    if (!isDumped) return;
    if (auto fresh = getBitmapFromSystem()) {
        bitmap = fresh;
        // An existing tile sheet is pointed at the new bitmap. When no fresh bitmap comes, the old
        // one stays, but isDumped is still cleared.
        if (_tilesheet) _tilesheet->onContext(bitmap);
    }
    isDumped = false;
}

void CachedGraphics::onContext() {
    if (!isDumped) return;
    undump();
    dump();
}

}  // namespace nyx::util::loaders
