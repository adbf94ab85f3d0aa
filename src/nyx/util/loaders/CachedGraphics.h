#pragma once
// Minimal graphics cache entry: a key, a use count and the persistence flags.
#include <cstdint>
#include <memory>
#include <string>

namespace kit {
class BitmapData;
}

namespace nyx::util::loaders {

class CachedGraphics {
public:
    std::string key;
    std::shared_ptr<kit::BitmapData> bitmap;
    bool persist = false;
    bool destroyOnNoUse = true;
    int32_t useCount = 0;

    explicit CachedGraphics(std::string Key = "", std::shared_ptr<kit::BitmapData> Bitmap = nullptr,
                            bool Persist = false)
        : key(std::move(Key)), bitmap(std::move(Bitmap)), persist(Persist) {}
    virtual ~CachedGraphics() = default;

    virtual int32_t set_useCount(int32_t Value) { return useCount = Value; }
    virtual void destroy() { bitmap = nullptr; }
};

}  // namespace nyx::util::loaders
