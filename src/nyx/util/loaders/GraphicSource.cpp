/*
 * Each constructor records one kind and one payload. A null pointer argument gives Kind::NONE
 * rather than a kind with an empty payload, while a std::string path is always PATH, even when
 * empty. fromDynamic maps a dynamic value onto these constructors by its runtime type.
 */
#include "nyx/util/loaders/GraphicSource.h"

#include "nyx/util/loaders/CachedGraphics.h"
#include "nyx/util/loaders/TextureRegion.h"

namespace nyx::util::loaders {

GraphicSource::GraphicSource(std::shared_ptr<CachedGraphics> entry)
    : _kind(entry ? Kind::CACHED_GRAPHICS : Kind::NONE), _entry(std::move(entry)) {}

GraphicSource::GraphicSource(const NyxClass* bitmapClass)
    : _kind(bitmapClass ? Kind::BITMAP_CLASS : Kind::NONE), _class(bitmapClass) {}

// The unused int tag sets this private constructor apart from the public template, which forwards
// any BitmapData subclass pointer to it.
GraphicSource::GraphicSource(std::shared_ptr<kit::BitmapData> bitmap, int)
    : _kind(bitmap ? Kind::BITMAP_DATA : Kind::NONE), _bitmap(std::move(bitmap)) {}

GraphicSource::GraphicSource(std::shared_ptr<TextureRegion> region)
    : _kind(region ? Kind::TEXTURE_REGION : Kind::NONE), _region(std::move(region)) {}

GraphicSource::GraphicSource(std::string path) : _kind(Kind::PATH), _path(std::move(path)) {}

GraphicSource::GraphicSource(const char* path) : _kind(path ? Kind::PATH : Kind::NONE), _path(path ? path : "") {}

GraphicSource GraphicSource::fromDynamic(const Dynamic& value) {
    switch (value.type()) {
        case Dynamic::Type::Class:
            return GraphicSource(value.asClass());
        case Dynamic::Type::String:
            return GraphicSource(value.asString());
        case Dynamic::Type::Object: {
            const auto& object = value.asObject();
            // The casts are tried in this order, so an object that is both an entry and a bitmap
            // counts as an entry.
            if (auto entry = std::dynamic_pointer_cast<CachedGraphics>(object)) return GraphicSource(entry);
            if (auto bitmap = std::dynamic_pointer_cast<kit::BitmapData>(object)) return GraphicSource(bitmap);
            if (auto region = std::dynamic_pointer_cast<TextureRegion>(object)) return GraphicSource(region);
            return GraphicSource();
        }
        default:
            return GraphicSource();
    }
}

}  // namespace nyx::util::loaders
