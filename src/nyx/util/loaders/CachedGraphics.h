#pragma once
// One entry of the graphics cache: a bitmap under a key, its use count, persistence, how to
// reload its pixels, and the tile sheet built over it on first use.
#include <cstdint>
#include <memory>
#include <string>

#include "kit/BitmapData.h"
#include "nyx/util/NyxReflect.h"

namespace nyx::system::layer {
class TileSheetData;
}

namespace nyx::util::loaders {

class TexturePackerData;
class TextureRegion;

class CachedGraphics : public util::Reflectable, public std::enable_shared_from_this<CachedGraphics> {
public:
    std::shared_ptr<system::layer::TileSheetData> _tilesheet;
    // Objects showing the picture; write through set_useCount.
    int32_t useCount = 0;
    // The bitmap's pixel memory is released.
    bool isDumped = false;
    // Write through set_destroyOnNoUse.
    bool destroyOnNoUse = false;
    // Survives clearCache and is never removed by its use count.
    bool persist = false;
    std::shared_ptr<TexturePackerData> data;
    // The bitmap class whose new instance re-creates the pixels, or null.
    const NyxClass* assetsClass = nullptr;
    // The asset path the pixels can be reloaded from; empty for none.
    std::string assetsKey;
    // Owned: destroy disposes it.
    std::shared_ptr<kit::BitmapData> bitmap;
    // Empty once destroyed.
    std::string key;

    explicit CachedGraphics(std::string key = "", std::shared_ptr<kit::BitmapData> bitmap = nullptr,
                            bool persist = false);
    ~CachedGraphics() override = default;

    // True on a non-persistent entry with use count 0 removes it from the cache at once.
    virtual bool set_destroyOnNoUse(bool value);
    // Falling to 0 or below removes the entry from the cache when destroyOnNoUse is set and
    // it is not persistent.
    virtual int32_t set_useCount(int32_t value);
    virtual bool get_canBeDumped() const;
    // A new bitmap from assetsClass, else from assetsKey; null when neither gives one.
    virtual std::shared_ptr<kit::BitmapData> getBitmapFromSystem();
    // Built on first read; null once the entry is destroyed.
    virtual std::shared_ptr<system::layer::TileSheetData> get_tilesheet();
    virtual void destroy();
    // A region over the whole bitmap, or over the named frame of the tile sheet.
    virtual std::shared_ptr<TextureRegion> getRegionForFrame(const std::string& frameName);
    // Reloads dumped pixels and releases them again.
    virtual void onContext();
    virtual void undump();
    virtual void dump();
};

}  // namespace nyx::util::loaders
