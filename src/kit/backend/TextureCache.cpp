/*
 * Keeps, for each bitmap keyed by its address, up to two static ARGB8888 SDL textures and the
 * bitmap's opaque-pixel map. texture() goes through entry() first, which resets the entry when the
 * address now holds another bitmap or the size changed. It then makes the texture on first use and
 * uploads only when the stored version differs from the bitmap's. Premultiplied uploads reuse one
 * scratch buffer owned by the cache. sweep() drops entries whose bitmap is gone, and clear() and
 * the destructor free everything.
 */
#include "kit/backend/TextureCache.h"

#include <SDL.h>

#include "kit/internal/RenderInternal.h"

namespace kit {

TextureCache::~TextureCache() { clear(); }

void TextureCache::clear() {
    for (auto& [k, e] : _entries) destroy(e);
    _entries.clear();
    // Swapping with an empty vector releases the buffer's capacity, which clear() would keep.
    std::vector<uint32_t>().swap(_scratch);
}

void TextureCache::destroy(Entry& e) {
    if (e.straight) SDL_DestroyTexture(e.straight);
    if (e.premul) SDL_DestroyTexture(e.premul);
    e.straight = e.premul = nullptr;
}

TextureCache::Entry& TextureCache::entry(const std::shared_ptr<BitmapData>& bmp) {
    // Keyed by raw address, so a new bitmap at a freed bitmap's address is caught by the owner
    // check below. A freshly made entry's empty owner always fails that check.
    Entry& e = _entries[bmp.get()];
    const int w = bmp->get_width(), h = bmp->get_height();
    if (e.owner.lock() != bmp || e.w != w || e.h != h) {
        destroy(e);
        e.owner = bmp;
        e.w = w;
        e.h = h;
        e.opaque.clear();
    }
    return e;
}

render::OpaqueMap* TextureCache::opaqueMap(const std::shared_ptr<BitmapData>& bmp) { return &entry(bmp).opaque; }

std::size_t TextureCache::texturePixels() const {
    std::size_t sum = 0;
    for (const auto& [k, e] : _entries)
        sum += static_cast<std::size_t>(e.w) * e.h * ((e.straight ? 1 : 0) + (e.premul ? 1 : 0));
    return sum;
}

std::size_t TextureCache::opaqueMapBytes() const {
    std::size_t sum = 0;
    for (const auto& [k, e] : _entries) sum += e.opaque.bytes();
    return sum;
}

SDL_Texture* TextureCache::texture(const std::shared_ptr<BitmapData>& bmp, bool premultiplied) {
    Entry& e = entry(bmp);
    const int w = e.w, h = e.h;
    SDL_Texture*& tex = premultiplied ? e.premul : e.straight;
    uint64_t& ver = premultiplied ? e.premulVersion : e.straightVersion;
    if (!tex) {
        tex = SDL_CreateTexture(_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        // On failure the entry keeps no texture, so the next call tries to make it again.
        if (!tex) return nullptr;
        ver = bmp->version() + 1;  // force the upload below
    }
    if (ver != bmp->version()) {
        if (premultiplied) {
            // Rows here are packed at width w, unlike the bitmap's stride, hence a pitch of w * 4
            // bytes.
            _scratch.resize(static_cast<std::size_t>(w) * h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    _scratch[static_cast<std::size_t>(y) * w + x] =
                        render::premultiply(bmp->data()[static_cast<std::size_t>(y) * bmp->stride() + x]);
            SDL_UpdateTexture(tex, nullptr, _scratch.data(), w * 4);
        } else {
            SDL_UpdateTexture(tex, nullptr, bmp->data(), bmp->stride() * 4);
        }
        ver = bmp->version();
    }
    return tex;
}

void TextureCache::sweep() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        // Entries hold only weak owners, so this is true once every shared_ptr to the bitmap is
        // gone.
        if (it->second.owner.expired()) {
            destroy(it->second);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace kit
