/*
 * Keeps pictures in a key-ordered map of CachedGraphics entries and builds new entries from a
 * GraphicSource. addWithSpaces does the main work. It picks a key (given, derived from the source,
 * or made unique), returns any entry already under that key, and otherwise loads the pixels, may
 * re-lay them into spaced frames, and stores a new entry. _spacedFrom records the bitmap each
 * spaced entry came from, and every path that stores or drops a key updates it along with _cache.
 * clearCache and remove leave alone entries whose bitmap the kit's asset cache holds.
 */
#include "nyx/system/frontEnds/BitmapFrontEnd.h"

#include <vector>

#include "kit/Assets.h"
#include "kit/Num.h"
#include "nyx/system/NyxAssets.h"
#include "nyx/system/layer/TileSheetData.h"
#include "nyx/util/loaders/CachedGraphics.h"
#include "nyx/util/loaders/TextureRegion.h"

namespace nyx::system::frontEnds {

using util::loaders::CachedGraphics;
using util::loaders::GraphicSource;

namespace {
const std::string DEFAULT_BASE = "pixels";
}

BitmapFrontEnd::BitmapFrontEnd() { clearCache(); }

bool BitmapFrontEnd::inKitAssets(const std::shared_ptr<kit::BitmapData>& bitmap) const {
    return bitmap && kit::Assets::cache.hasBitmapData(bitmap);
}

void BitmapFrontEnd::clearCache() {
    // Collect first: destroying an entry must not disturb the walk.
    std::vector<std::shared_ptr<CachedGraphics>> dropped;
    for (auto it = _cache.begin(); it != _cache.end();) {
        const auto& entry = it->second;
        // Null entries are kept too, so they stay in the map and still count as free keys for
        // checkCache.
        if (entry && !entry->persist && !inKitAssets(entry->bitmap)) {
            dropped.push_back(entry);
            // The _spacedFrom record goes with its key, so a later entry stored under that key is
            // never matched to the old source bitmap.
            _spacedFrom.erase(it->first);
            it = _cache.erase(it);
        } else {
            ++it;
        }
    }
    // Destroyed only after both maps are updated, so no dropped entry can still be found by key.
    for (auto& entry : dropped) entry->destroy();
}

void BitmapFrontEnd::remove(const std::optional<std::string>& key) {
    // An absent key does nothing; an unknown key does nothing either.
    if (!key) return;
    auto it = _cache.find(*key);
    if (it == _cache.end()) return;
    auto entry = it->second;
    if (entry && inKitAssets(entry->bitmap)) return;
    _cache.erase(it);
    _spacedFrom.erase(*key);
    // The entry is destroyed after it leaves both maps. A null entry is only erased.
    if (entry) entry->destroy();
}

std::string BitmapFrontEnd::getUniqueKey(const std::optional<std::string>& base) const {
    const std::string& b = base ? *base : DEFAULT_BASE;
    // Example: with "pixels" and "pixels0" both taken, the loop returns "pixels1". A key mapped to
    // null counts as free.
    if (!checkCache(b)) return b;
    for (int64_t i = 0;; ++i) {
        std::string candidate = b + std::to_string(i);
        if (!checkCache(candidate)) return candidate;
    }
}

std::optional<std::string> BitmapFrontEnd::getCacheKeyFor(const std::shared_ptr<kit::BitmapData>& bitmap) const {
    if (!bitmap) return std::nullopt;
    // The map iterates in key order, so when several entries hold the same bitmap, the smallest
    // key by string comparison wins.
    for (const auto& [key, entry] : _cache)
        if (entry && entry->bitmap == bitmap) return key;
    return std::nullopt;
}

std::shared_ptr<CachedGraphics> BitmapFrontEnd::get(const std::string& key) const {
    auto it = _cache.find(key);
    return it == _cache.end() ? nullptr : it->second;
}

bool BitmapFrontEnd::checkCache(const std::string& key) const {
    auto it = _cache.find(key);
    // A key that is present but mapped to null reads as free, and add or create will overwrite it.
    return it != _cache.end() && it->second != nullptr;
}

std::shared_ptr<CachedGraphics> BitmapFrontEnd::add(const GraphicSource& graphic, bool unique,
                                                    const std::optional<std::string>& key) {
    // Frame sizes of 0 mean the picture is not framed, so the spacing of 1 is never used.
    return addWithSpaces(graphic, 0, 0, 1, 1, unique, key);
}

std::shared_ptr<CachedGraphics> BitmapFrontEnd::addWithSpaces(const GraphicSource& graphic, int32_t frameWidth,
                                                              int32_t frameHeight, int32_t spacingX,
                                                              int32_t spacingY, bool unique,
                                                              const std::optional<std::string>& Key) {
    using Kind = GraphicSource::Kind;
    const Kind kind = graphic.get_kind();
    if (kind == Kind::NONE) return nullptr;
    const bool framed = frameWidth > 0 || frameHeight > 0;
    // A cached entry comes back as itself unless a unique copy or a framed re-layout asks for a
    // new one.
    if (kind == Kind::CACHED_GRAPHICS && !unique && !framed) return graphic.get_cachedGraphics();

    // Example: frames of 16 x 32 with spacing 1 and 1 give "FrameSize:16_32_Spacing:1_1", which is
    // appended to the base key.
    const std::string suffix = framed ? "FrameSize:" + std::to_string(frameWidth) + "_" +
                                            std::to_string(frameHeight) + "_Spacing:" +
                                            std::to_string(spacingX) + "_" + std::to_string(spacingY)
                                      : "";
    std::string key;
    if (Key) {
        // A given key is used as is, with no suffix and no uniqueness, so an existing entry under
        // it is returned below even for a unique request.
        key = *Key;
    } else {
        std::optional<std::string> base;
        switch (kind) {
            case Kind::BITMAP_CLASS: base = graphic.get_bitmapClass()->get_name(); break;
            case Kind::BITMAP_DATA:
                // A unique bitmap request leaves base empty. It becomes "pixels" plus the suffix
                // and is then made unique below.
                if (!unique) {
                    // The first key, suffix included, that is free or already holds this very
                    // bitmap (or a spaced copy of it): two bitmaps never share an entry.
                    const auto& bitmap = graphic.get_bitmapData();
                    const std::string root = getCacheKeyFor(bitmap).value_or(DEFAULT_BASE);
                    std::string candidate = root;
                    for (int64_t i = 0;; ++i) {
                        const auto held = get(candidate + suffix);
                        if (!held || held->bitmap == bitmap) break;
                        auto made = _spacedFrom.find(candidate + suffix);
                        if (made != _spacedFrom.end() && made->second.lock() == bitmap) break;
                        // Example: bitmap B is not cached yet, and "pixels" holds bitmap A with no
                        // record that it was spaced from B. The loop moves on to "pixels0" and
                        // stops there if that key is free or holds B.
                        candidate = root + std::to_string(i);
                    }
                    base = candidate;
                }
                break;
            case Kind::TEXTURE_REGION: {
                const auto& data = graphic.get_textureRegion()->data;
                // A region without data falls back to "pixels".
                if (data) base = data->key;
                break;
            }
            case Kind::CACHED_GRAPHICS: base = graphic.get_cachedGraphics()->key; break;
            case Kind::PATH: base = graphic.get_path(); break;
            case Kind::NONE: break;
        }
        key = (base ? *base : DEFAULT_BASE) + suffix;
        // Digits go after the whole suffixed key. For example, a taken "hero" gives "hero0".
        if (unique) key = getUniqueKey(key);
    }

    // Only an explicit or shared key can hit here, because getUniqueKey already skipped taken
    // keys.
    if (checkCache(key)) return get(key);

    std::shared_ptr<kit::BitmapData> pixels;
    switch (kind) {
        case Kind::BITMAP_CLASS:
            // The class is instantiated with two zero arguments. The cast gives null when the
            // instance is not a BitmapData, and that null is caught below.
            pixels = std::dynamic_pointer_cast<kit::BitmapData>(
                graphic.get_bitmapClass()->createInstance({util::Dynamic(0), util::Dynamic(0)}));
            break;
        case Kind::BITMAP_DATA: pixels = graphic.get_bitmapData(); break;
        case Kind::TEXTURE_REGION: {
            const auto& data = graphic.get_textureRegion()->data;
            if (data) pixels = data->bitmap;
            break;
        }
        case Kind::CACHED_GRAPHICS: pixels = graphic.get_cachedGraphics()->bitmap; break;
        case Kind::PATH: pixels = NyxAssets::getBitmapData(graphic.get_path()); break;
        case Kind::NONE: break;
    }
    // A class that makes no bitmap or a path that names no picture: nothing to store.
    if (!pixels) return nullptr;

    if (framed) {
        const int32_t w = pixels->get_width(), h = pixels->get_height();
        // Whole frames only. Example: w = 100 and frameWidth = 32 give 3 columns at x 0, 33 and 66
        // with spacingX 1, and the canvas is 103 wide, so its last 5 columns stay empty.
        const int32_t columns = frameWidth == 0 ? 1 : w / frameWidth;
        const int32_t rows = frameHeight == 0 ? 1 : h / frameHeight;
        // A zero frame size means one frame spanning the whole picture on that axis. It is set
        // after columns and rows are counted from the original zero.
        if (frameWidth == 0) frameWidth = w;
        if (frameHeight == 0) frameHeight = h;
        // Sizes in 64 bits: the kit refuses what does not fit instead of wrapping.
        const int64_t spacedW = int64_t{w} + int64_t{columns} * spacingX;
        const int64_t spacedH = int64_t{h} + int64_t{rows} * spacingY;
        auto spaced = std::make_shared<kit::BitmapData>(kit::toInt(static_cast<double>(spacedW)),
                                                        kit::toInt(static_cast<double>(spacedH)), true, 0);
        spaced->lock();
        kit::Rectangle from;
        kit::Point to;
        for (int32_t i = 0; i < columns; ++i) {
            for (int32_t j = 0; j < rows; ++j) {
                from.setTo(static_cast<double>(i) * frameWidth, static_cast<double>(j) * frameHeight, frameWidth,
                           frameHeight);
                to.setTo(static_cast<double>(i) * (frameWidth + spacingX),
                         static_cast<double>(j) * (frameHeight + spacingY));
                spaced->copyPixels(pixels, from, to, nullptr, nullptr, true);
            }
        }
        spaced->unlock();
        pixels = spaced;
    }
    // A unique entry stores a clone, not the source's bitmap object; for a framed picture the
    // clone is taken of the spaced copy.
    if (unique) pixels = pixels->clone();

    auto entry = std::make_shared<CachedGraphics>(key, pixels);
    if (!unique && kind == Kind::BITMAP_CLASS) entry->assetsClass = graphic.get_bitmapClass();
    if (!unique && kind == Kind::PATH) entry->assetsKey = graphic.get_path();
    // This overwrites any entry under the key, including a null one that checkCache reported as
    // free.
    _cache[key] = entry;
    _spacedFrom.erase(key);
    // Held weakly, so the record does not keep the source bitmap alive; once that bitmap is gone
    // the record can no longer match.
    if (framed && kind == Kind::BITMAP_DATA) _spacedFrom[key] = graphic.get_bitmapData();
    return entry;
}

std::shared_ptr<CachedGraphics> BitmapFrontEnd::create(int32_t width, int32_t height, int32_t color, bool unique,
                                                       const std::optional<std::string>& Key) {
    std::string key;
    if (Key) {
        key = *Key;
    } else {
        // Example: 16, 16 and colour -1 give "16x16:-1".
        key = std::to_string(width) + "x" + std::to_string(height) + ":" + std::to_string(color);
        // Only a taken key is renamed, so a taken "16x16:-1" becomes "16x16:-10".
        if (unique && checkCache(key)) key = getUniqueKey(key);
    }
    // An existing entry under the key is returned as it is, even when its size or colour differs
    // from the request.
    if (!checkCache(key)) {
        // The cast keeps the bits, so a colour of -1 becomes fill 0xFFFFFFFF.
        auto bitmap = std::make_shared<kit::BitmapData>(width, height, true, static_cast<uint32_t>(color));
        _cache[key] = std::make_shared<CachedGraphics>(key, bitmap);
        _spacedFrom.erase(key);
    }
    return get(key);
}

void BitmapFrontEnd::dumpCache() {
    for (auto& [key, entry] : _cache)
        if (entry && entry->get_canBeDumped()) entry->dump();
}

void BitmapFrontEnd::onContext() {
    for (auto& [key, entry] : _cache)
        if (entry && entry->isDumped) entry->onContext();
}

std::shared_ptr<CachedGraphics> BitmapFrontEnd::get_whitePixel() {
    if (!_whitePixel) {
        auto bitmap = std::make_shared<kit::BitmapData>(2, 2, true, 0xFFFFFFFF);
        _whitePixel = std::make_shared<CachedGraphics>("whitePixel", bitmap, true);
        // The tile covers only the top-left pixel of the 2 x 2 picture.
        _whitePixel->get_tilesheet()->tileSheet->addTileRectID(std::make_shared<kit::Rectangle>(0, 0, 1, 1),
                                                               std::make_shared<kit::Point>(0, 0));
    }
    return _whitePixel;
}

}  // namespace nyx::system::frontEnds
