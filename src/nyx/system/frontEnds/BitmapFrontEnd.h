#pragma once
// The graphics cache (NyxG.bitmap): every picture the engine draws, held once under a string
// key and shared by all its users.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "kit/BitmapData.h"
#include "nyx/util/loaders/GraphicSource.h"

namespace nyx::util::loaders {
class CachedGraphics;
}

namespace nyx::system::frontEnds {

class BitmapFrontEnd {
public:
    // Built on first read; never in the map, never cleared.
    std::shared_ptr<util::loaders::CachedGraphics> _whitePixel;
    std::map<std::string, std::shared_ptr<util::loaders::CachedGraphics>> _cache;

    BitmapFrontEnd();
    virtual ~BitmapFrontEnd() = default;

    // Whether the kit's asset cache holds that very bitmap.
    virtual bool inKitAssets(const std::shared_ptr<kit::BitmapData>& bitmap) const;
    // Destroys every entry that is neither persistent nor held by the kit's asset cache.
    virtual void clearCache();
    // Destroys the entry unless the kit's asset cache holds its bitmap; persistence is not looked at.
    virtual void remove(const std::optional<std::string>& key);
    // base when free, else the first free of base + "0", base + "1", ...
    virtual std::string getUniqueKey(const std::optional<std::string>& base = std::nullopt) const;
    // The key of the first entry holding that very bitmap.
    virtual std::optional<std::string> getCacheKeyFor(const std::shared_ptr<kit::BitmapData>& bitmap) const;
    virtual std::shared_ptr<util::loaders::CachedGraphics> get(const std::string& key) const;
    // The picture under a key; with frame sizes it is re-laid with spacingX empty columns after
    // every frame and spacingY empty rows below. Null for no source, or one that gives no pixels.
    virtual std::shared_ptr<util::loaders::CachedGraphics> addWithSpaces(
        const util::loaders::GraphicSource& graphic, int32_t frameWidth, int32_t frameHeight,
        int32_t spacingX = 1, int32_t spacingY = 1, bool unique = false,
        const std::optional<std::string>& key = std::nullopt);
    virtual std::shared_ptr<util::loaders::CachedGraphics> add(
        const util::loaders::GraphicSource& graphic, bool unique = false,
        const std::optional<std::string>& key = std::nullopt);
    // A solid picture under width + "x" + height + ":" + color (signed decimal).
    virtual std::shared_ptr<util::loaders::CachedGraphics> create(
        int32_t width, int32_t height, int32_t color, bool unique = false,
        const std::optional<std::string>& key = std::nullopt);
    virtual bool checkCache(const std::string& key) const;
    // Releases the pixel memory of every reloadable entry.
    virtual void dumpCache();
    // Reloads the pixels of every dumped entry.
    virtual void onContext();
    // A 2 x 2 opaque white picture with one tile (0, 0, 1, 1) anchored at (0, 0): tile id 0.
    virtual std::shared_ptr<util::loaders::CachedGraphics> get_whitePixel();

private:
    // The bitmap each spaced copy of a bitmap source was made from, so a later request finds
    // its own copy and never another bitmap's.
    std::map<std::string, std::weak_ptr<kit::BitmapData>> _spacedFrom;
};

}  // namespace nyx::system::frontEnds
