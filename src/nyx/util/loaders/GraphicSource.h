#pragma once
// A picture source as the graphics cache and the loaders take it: a cache entry, a bitmap
// class (a registered class value whose instances are kit bitmaps), a kit bitmap, a texture
// region or an asset path, tested in that order; or nothing.
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>

#include "kit/BitmapData.h"
#include "nyx/util/NyxReflect.h"

namespace nyx::util::loaders {

class CachedGraphics;
class TextureRegion;

class GraphicSource {
public:
    enum class Kind { NONE, CACHED_GRAPHICS, BITMAP_CLASS, BITMAP_DATA, TEXTURE_REGION, PATH };

    GraphicSource() = default;
    GraphicSource(std::nullptr_t) {}
    GraphicSource(std::shared_ptr<CachedGraphics> entry);
    GraphicSource(const NyxClass* bitmapClass);
    template <class T, std::enable_if_t<std::is_base_of_v<kit::BitmapData, T>, int> = 0>
    GraphicSource(const std::shared_ptr<T>& bitmap)
        : GraphicSource(std::static_pointer_cast<kit::BitmapData>(bitmap), 0) {}
    GraphicSource(std::shared_ptr<TextureRegion> region);
    GraphicSource(std::string path);
    GraphicSource(const char* path);

    // From a dynamic value: a class value, an entry or region object, or text. Anything else
    // (numbers, other objects) is no source.
    static GraphicSource fromDynamic(const Dynamic& value);

    Kind get_kind() const { return _kind; }
    bool isNull() const { return _kind == Kind::NONE; }
    const std::shared_ptr<CachedGraphics>& get_cachedGraphics() const { return _entry; }
    const NyxClass* get_bitmapClass() const { return _class; }
    const std::shared_ptr<kit::BitmapData>& get_bitmapData() const { return _bitmap; }
    const std::shared_ptr<TextureRegion>& get_textureRegion() const { return _region; }
    const std::string& get_path() const { return _path; }

private:
    GraphicSource(std::shared_ptr<kit::BitmapData> bitmap, int);

    Kind _kind = Kind::NONE;
    std::shared_ptr<CachedGraphics> _entry;
    const NyxClass* _class = nullptr;
    std::shared_ptr<kit::BitmapData> _bitmap;
    std::shared_ptr<TextureRegion> _region;
    std::string _path;
};

}  // namespace nyx::util::loaders
