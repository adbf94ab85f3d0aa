#pragma once
// One SDL texture per BitmapData (straight, and premultiplied for multiply and screen), made
// on demand and refreshed only when the bitmap's version changed; freed once no one holds the
// bitmap. Each entry also keeps the map of the bitmap's opaque pixels, which may be asked for
// without a texture.
#include "kit/internal/KitOnly.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "kit/BitmapData.h"
#include "kit/internal/QuadBuilder.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace kit {

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* sdl) : _sdl(sdl) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of a bitmap, made or refreshed when its pixels changed; null when SDL cannot
    // make one.
    SDL_Texture* texture(const std::shared_ptr<BitmapData>& bmp, bool premultiplied);
    // The map of the bitmap's opaque pixels. Asking for it makes no texture: pictures the kit
    // paints itself need none.
    render::OpaqueMap* opaqueMap(const std::shared_ptr<BitmapData>& bmp);
    // Frees the textures of bitmaps no one holds any more.
    void sweep();
    // Frees every texture, and the upload buffer.
    void clear();
    std::size_t size() const { return _entries.size(); }
    // Pixels of the textures made (straight and premultiplied ones each count).
    std::size_t texturePixels() const;
    std::size_t opaqueMapBytes() const;

private:
    struct Entry {
        std::weak_ptr<BitmapData> owner;
        SDL_Texture* straight = nullptr;
        uint64_t straightVersion = 0;
        SDL_Texture* premul = nullptr;
        uint64_t premulVersion = 0;
        int w = 0, h = 0;
        render::OpaqueMap opaque;
    };
    static void destroy(Entry& e);
    // The bitmap's entry, emptied when it held another bitmap or another size.
    Entry& entry(const std::shared_ptr<BitmapData>& bmp);

    SDL_Renderer* _sdl;
    std::unordered_map<const BitmapData*, Entry> _entries;
    std::vector<uint32_t> _scratch;
};

}  // namespace kit
