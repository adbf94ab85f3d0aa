#include "kit/backend/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <unordered_map>

#include "kit/BitmapData.h"
#include "kit/DisplayObject.h"
#include "kit/Graphics.h"
#include "kit/internal/RenderInternal.h"
#include "kit/Stage.h"
#include "kit/Error.h"
#include "kit/backend/Platform.h"

namespace kit {

namespace {

Uint8 channel(double v) {
    if (!(v > 0)) return 0;
    if (v >= 1) return 255;
    return static_cast<Uint8>(v * 255 + 0.5);
}

// Screen: result = src * (1 - dst) + dst, on premultiplied colours.
SDL_BlendMode screenMode() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDOPERATION_ADD);
}

bool hasOffsets(const ColorTransform& ct) {
    return ct.redOffset != 0 || ct.greenOffset != 0 || ct.blueOffset != 0 || ct.alphaOffset != 0;
}

}  // namespace

struct Renderer::Impl {
    struct TexEntry {
        std::weak_ptr<BitmapData> owner;
        SDL_Texture* straight = nullptr;
        uint64_t straightVersion = 0;
        SDL_Texture* premul = nullptr;
        uint64_t premulVersion = 0;
        int w = 0, h = 0;
        // Summed counts of non-opaque pixels, (w + 1) x (h + 1), for the version opaqueVersion.
        std::vector<uint32_t> holes;
        uint64_t opaqueVersion = UINT64_MAX;
    };

    SDL_Renderer* sdl;
    bool software = false;
    int nativeScreen = -1;  // unknown until first tried
    int geometryCalls = 0;
    std::unordered_map<const BitmapData*, TexEntry> textures;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<uint8_t> quadOpaque;  // per quad of the last build that asked for it
    std::vector<uint32_t> scratch;
    SDL_Texture* layer = nullptr;
    int layerW = 0, layerH = 0;
    int outW = 0, outH = 0;

    explicit Impl(SDL_Renderer* r) : sdl(r) {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(r, &info) == 0) software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }

    ~Impl() {
        for (auto& [k, e] : textures) destroyEntry(e);
        if (layer) SDL_DestroyTexture(layer);
    }

    static void destroyEntry(TexEntry& e) {
        if (e.straight) SDL_DestroyTexture(e.straight);
        if (e.premul) SDL_DestroyTexture(e.premul);
        e.straight = e.premul = nullptr;
    }

    // The texture of a bitmap, made or refreshed when its pixels changed.
    SDL_Texture* texture(const std::shared_ptr<BitmapData>& bmp, bool premultiplied) {
        const BitmapData* key = bmp.get();
        TexEntry& e = textures[key];
        const int w = bmp->get_width(), h = bmp->get_height();
        if (e.owner.lock() != bmp || e.w != w || e.h != h) {
            destroyEntry(e);
            e.owner = bmp;
            e.w = w;
            e.h = h;
            e.holes.clear();
            e.opaqueVersion = UINT64_MAX;
        }
        SDL_Texture*& tex = premultiplied ? e.premul : e.straight;
        uint64_t& ver = premultiplied ? e.premulVersion : e.straightVersion;
        if (!tex) {
            tex = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
            if (!tex) return nullptr;
            ver = bmp->version() + 1;  // force the upload below
        }
        if (ver != bmp->version()) {
            if (premultiplied) {
                scratch.resize(static_cast<std::size_t>(w) * h);
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        scratch[static_cast<std::size_t>(y) * w + x] =
                            render::premultiply(bmp->data()[static_cast<std::size_t>(y) * bmp->stride() + x]);
                SDL_UpdateTexture(tex, nullptr, scratch.data(), w * 4);
            } else {
                SDL_UpdateTexture(tex, nullptr, bmp->data(), bmp->stride() * 4);
            }
            ver = bmp->version();
        }
        return tex;
    }

    // Whether every pixel of the box (x0, y0) ... (x1, y1) of the entry's bitmap is opaque.
    static bool opaqueBox(TexEntry& e, const BitmapData& bmp, int x0, int y0, int x1, int y1) {
        if (!bmp.get_transparent()) return true;
        const int w = e.w, h = e.h;
        const std::size_t row = static_cast<std::size_t>(w) + 1;
        if (e.opaqueVersion != bmp.version()) {
            e.holes.assign(row * (static_cast<std::size_t>(h) + 1), 0);
            for (int y = 0; y < h; ++y) {
                const uint32_t* src = bmp.data() + static_cast<std::size_t>(y) * bmp.stride();
                const uint32_t* above = e.holes.data() + static_cast<std::size_t>(y) * row;
                uint32_t* out = e.holes.data() + static_cast<std::size_t>(y + 1) * row;
                uint32_t run = 0;
                for (int x = 0; x < w; ++x) {
                    run += src[x] < 0xFF000000u;
                    out[x + 1] = above[x + 1] + run;
                }
            }
            e.opaqueVersion = bmp.version();
        }
        const std::size_t l = static_cast<std::size_t>(std::clamp(x0, 0, w));
        const std::size_t r = static_cast<std::size_t>(std::clamp(x1, 0, w));
        const std::size_t t = static_cast<std::size_t>(std::clamp(y0, 0, h)) * row;
        const std::size_t b = static_cast<std::size_t>(std::clamp(y1, 0, h)) * row;
        const uint32_t* sum = e.holes.data();
        return sum[b + r] - sum[t + r] - sum[b + l] + sum[t + l] == 0;
    }

    void sweep() {
        for (auto it = tints.begin(); it != tints.end();) {
            auto next = std::next(it);
            if (it->src.expired()) dropTint(it);
            it = next;
        }
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->second.owner.expired()) {
                destroyEntry(it->second);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Recoloured copies of the parts of pictures drawn with colour offsets (which vertex colours
    // cannot carry), kept while their source is unchanged; least recently used go first.
    struct TintKey {
        const BitmapData* src = nullptr;
        uint64_t version = 0;
        int x = 0, y = 0, w = 0, h = 0;
        double ct[8] = {};
        bool operator==(const TintKey& o) const {
            return src == o.src && version == o.version && x == o.x && y == o.y && w == o.w && h == o.h &&
                   std::equal(ct, ct + 8, o.ct);
        }
    };
    struct TintHash {
        std::size_t operator()(const TintKey& k) const {
            std::size_t hsh = std::hash<const void*>()(k.src) ^ std::hash<uint64_t>()(k.version) * 31;
            for (int v : {k.x, k.y, k.w, k.h}) hsh = hsh * 1000003u ^ std::hash<int>()(v);
            for (double d : k.ct) hsh = hsh * 1000003u ^ std::hash<double>()(d);
            return hsh;
        }
    };
    struct TintEntry {
        TintKey key;
        std::weak_ptr<BitmapData> src;
        std::shared_ptr<BitmapData> out;
    };
    static constexpr std::size_t TINT_PIXEL_BUDGET = std::size_t{8} << 20;
    std::list<TintEntry> tints;  // most recently used first
    std::unordered_map<TintKey, std::list<TintEntry>::iterator, TintHash> tintIndex;
    std::size_t tintPixels = 0;

    void dropTint(std::list<TintEntry>::iterator it) {
        tintPixels -= static_cast<std::size_t>(it->key.w) * it->key.h;
        tintIndex.erase(it->key);
        tints.erase(it);
    }

    // The box (x, y, w, h) of bmp with the whole colour transform applied.
    std::shared_ptr<BitmapData> recoloured(const std::shared_ptr<BitmapData>& bmp, const ColorTransform& ct, int x,
                                           int y, int w, int h) {
        TintKey key;
        key.src = bmp.get();
        key.version = bmp->version();
        key.x = x;
        key.y = y;
        key.w = w;
        key.h = h;
        const double parts[8] = {ct.redMultiplier, ct.greenMultiplier, ct.blueMultiplier, ct.alphaMultiplier,
                                 ct.redOffset,     ct.greenOffset,     ct.blueOffset,     ct.alphaOffset};
        for (int k = 0; k < 8; ++k) key.ct[k] = parts[k] + 0.0;  // -0 and 0 hash alike
        auto found = tintIndex.find(key);
        if (found != tintIndex.end()) {
            if (found->second->src.lock() == bmp) {
                tints.splice(tints.begin(), tints, found->second);
                return found->second->out;
            }
            dropTint(found->second);  // an older picture at the same address
        }
        auto out = std::make_shared<BitmapData>(w, h, true, 0);
        ct.transformPixels(bmp->data() + static_cast<std::size_t>(y) * bmp->stride() + x, bmp->stride(),
                           out->writableData(), out->stride(), w, h);
        const std::size_t size = static_cast<std::size_t>(w) * h;
        while (!tints.empty() && tintPixels + size > TINT_PIXEL_BUDGET) dropTint(std::prev(tints.end()));
        tints.push_front(TintEntry{key, bmp, out});
        tintIndex[key] = tints.begin();
        tintPixels += size;
        return out;
    }

    // The box of the sheet that a tile command samples: its tiles, and for smoothed drawing
    // the texel around them. False when it samples nothing.
    static bool tileBox(const DrawCommand& cmd, int sheetW, int sheetH, int& x0, int& y0, int& x1, int& y1) {
        const Graphics::Command& gc = cmd.graphics->commands()[cmd.first];
        const TileRecordLayout layout = Tilesheet::recordLayout(gc.flags);
        const std::size_t n = gc.data.size() / static_cast<std::size_t>(layout.size);
        if (!gc.tiles) return false;
        const int reach = cmd.smoothing ? 1 : 0;
        double l = 1e300, t = 1e300, r = -1e300, b = -1e300;
        for (std::size_t i = 0; i < n; ++i) {
            const double id = gc.data[i * static_cast<std::size_t>(layout.size) + static_cast<std::size_t>(layout.id)];
            if (!(id >= 0) || id >= static_cast<double>(gc.tiles->size())) continue;
            const Rectangle& rect = (*gc.tiles)[static_cast<std::size_t>(id)].rect;
            l = std::min(l, rect.x);
            t = std::min(t, rect.y);
            r = std::max(r, rect.x + rect.width);
            b = std::max(b, rect.y + rect.height);
        }
        if (!(l <= r && t <= b)) return false;
        x0 = static_cast<int>(std::clamp(std::floor(l) - reach, 0.0, static_cast<double>(sheetW)));
        y0 = static_cast<int>(std::clamp(std::floor(t) - reach, 0.0, static_cast<double>(sheetH)));
        x1 = static_cast<int>(std::clamp(std::ceil(r) + reach, 0.0, static_cast<double>(sheetW)));
        y1 = static_cast<int>(std::clamp(std::ceil(b) + reach, 0.0, static_cast<double>(sheetH)));
        return x1 > x0 && y1 > y0;
    }

    bool setClip(const std::optional<Rectangle>& clip) {
        if (!clip) {
            SDL_RenderSetClipRect(sdl, nullptr);
            return true;
        }
        const int x0 = std::max(0, static_cast<int>(std::lround(clip->x)));
        const int y0 = std::max(0, static_cast<int>(std::lround(clip->y)));
        const int x1 = std::min(outW, static_cast<int>(std::lround(clip->x + clip->width)));
        const int y1 = std::min(outH, static_cast<int>(std::lround(clip->y + clip->height)));
        if (x1 <= x0 || y1 <= y0) return false;
        SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
        SDL_RenderSetClipRect(sdl, &r);
        return true;
    }

    // Set by pushQuad when a quad of the command being built is not upright.
    bool turnedQuads = false;
    // The layer of the last command drawn through rasterTurned, alive until it is drawn.
    std::shared_ptr<BitmapData> turnedLayer;

    void pushQuad(const Point* corner, double u0, double v0, double u1, double v1, SDL_Color col) {
        const int base = static_cast<int>(vertices.size());
        float us[4] = {static_cast<float>(u0), static_cast<float>(u1), static_cast<float>(u1), static_cast<float>(u0)};
        float vs[4] = {static_cast<float>(v0), static_cast<float>(v0), static_cast<float>(v1), static_cast<float>(v1)};
        Point pos[4] = {corner[0], corner[1], corner[2], corner[3]};
        // An upright quad, mirrored or not, is listed top-left, top-right, bottom-right,
        // bottom-left on the screen with its texture coordinates swapped as needed: the
        // software renderer then copies it texel-exactly instead of sampling triangles.
        if (corner[0].y == corner[1].y && corner[1].x == corner[2].x && corner[2].y == corner[3].y &&
            corner[3].x == corner[0].x && corner[0].x != corner[1].x && corner[0].y != corner[3].y) {
            const double x0 = std::min(corner[0].x, corner[1].x), y0 = std::min(corner[0].y, corner[3].y);
            const int slotOf[4] = {0, 1, 3, 2};  // screen slot (left/right + 2 * top/bottom) to list order
            float su[4], sv[4];
            for (int k = 0; k < 4; ++k) {
                const int slot = (corner[k].x == x0 ? 0 : 1) + (corner[k].y == y0 ? 0 : 2);
                const int at = slotOf[slot];
                su[at] = us[k];
                sv[at] = vs[k];
                pos[at] = corner[k];
            }
            std::copy(su, su + 4, us);
            std::copy(sv, sv + 4, vs);
        } else {
            turnedQuads = true;
        }
        for (int k = 0; k < 4; ++k) {
            vertices.push_back(
                SDL_Vertex{{static_cast<float>(pos[k].x), static_cast<float>(pos[k].y)}, col, {us[k], vs[k]}});
        }
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }

    // Builds the geometry of one command into vertices/indices; returns the texture to use.
    // premul: colours are to be premultiplied (multiply and screen). opaque (when given): also
    // marks in quadOpaque which quads draw only opaque pixels, which need no blending.
    SDL_Texture* build(const DrawCommand& cmd, bool premul, SDL_Rect* area, bool* opaque = nullptr) {
        bool solid = opaque != nullptr;
        quadOpaque.clear();
        vertices.clear();
        indices.clear();
        turnedQuads = false;
        std::shared_ptr<BitmapData> bmp;
        Matrix m = cmd.matrix;
        ColorTransform ct = cmd.colorTransform;
        if (cmd.kind == DrawKind::SHAPE) {
            bmp = rasterShape(cmd, m);
        } else {
            bmp = cmd.bitmap;
        }
        if (!bmp || bmp->get_width() <= 0 || bmp->get_height() <= 0) return nullptr;
        // Tile coordinates are on the sheet; a recoloured part of it starts at (ox, oy).
        int ox = 0, oy = 0;
        if (hasOffsets(ct)) {
            int x0 = 0, y0 = 0, x1 = bmp->get_width(), y1 = bmp->get_height();
            if (cmd.kind == DrawKind::TILES && !tileBox(cmd, x1, y1, x0, y0, x1, y1)) return nullptr;
            bmp = recoloured(bmp, ct, x0, y0, x1 - x0, y1 - y0);
            ox = x0;
            oy = y0;
            ct = ColorTransform();
            solid = false;
        }
        if (cmd.kind == DrawKind::SHAPE) solid = false;
        const bool judge = solid;  // whether quads may be found opaque at all
        SDL_Texture* tex = texture(bmp, premul);
        if (!tex) return nullptr;
        TexEntry& entry = textures[bmp.get()];
        auto color = [&](double r, double g, double b, double a) {
            a *= ct.alphaMultiplier;
            r *= ct.redMultiplier;
            g *= ct.greenMultiplier;
            b *= ct.blueMultiplier;
            if (premul) {
                const double ca = std::clamp(a, 0.0, 1.0);
                r = std::clamp(r, 0.0, 1.0) * ca;
                g = std::clamp(g, 0.0, 1.0) * ca;
                b = std::clamp(b, 0.0, 1.0) * ca;
            }
            return SDL_Color{channel(r), channel(g), channel(b), channel(a)};
        };
        double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
        auto extend = [&](const Point* c) {
            for (int k = 0; k < 4; ++k) {
                minX = std::min(minX, c[k].x);
                minY = std::min(minY, c[k].y);
                maxX = std::max(maxX, c[k].x);
                maxY = std::max(maxY, c[k].y);
            }
        };
        if (cmd.kind == DrawKind::TILES) {
            const Graphics::Command& gc = cmd.graphics->commands()[cmd.first];
            const TileRecordLayout layout = Tilesheet::recordLayout(gc.flags);
            const std::size_t n = gc.data.size() / static_cast<std::size_t>(layout.size);
            vertices.reserve(n * 4);
            indices.reserve(n * 6);
            // Smoothed sampling reaches one texel beyond the tile.
            const int reach = cmd.smoothing ? 1 : 0;
            for (std::size_t i = 0; i < n; ++i) {
                render::TileQuad q;
                if (!render::decodeTile(gc, layout, i, bmp->get_width(), bmp->get_height(), q, ox, oy)) continue;
                if (!(q.a > 0)) continue;
                Point c[4];
                for (int k = 0; k < 4; ++k) c[k] = m.transformPoint(q.corner[k]);
                const SDL_Color col = color(q.r, q.g, q.b, q.a);
                pushQuad(c, q.u0, q.v0, q.u1, q.v1, col);
                if (area) extend(c);
                if (opaque) {
                    const std::size_t id = static_cast<std::size_t>(gc.data[i * static_cast<std::size_t>(layout.size) + 2]);
                    const Rectangle& r = (*gc.tiles)[id].rect;
                    const bool o = judge && col.a == 255 &&
                                   opaqueBox(entry, *bmp, static_cast<int>(std::floor(r.x)) - reach,
                                             static_cast<int>(std::floor(r.y)) - reach,
                                             static_cast<int>(std::ceil(r.x + r.width)) + reach,
                                             static_cast<int>(std::ceil(r.y + r.height)) + reach);
                    quadOpaque.push_back(o);
                    solid = solid && o;
                }
            }
        } else {
            const double w = bmp->get_width(), h = bmp->get_height();
            Point c[4] = {m.transformPoint({0, 0}), m.transformPoint({w, 0}), m.transformPoint({w, h}),
                          m.transformPoint({0, h})};
            const SDL_Color col = color(1, 1, 1, 1);
            pushQuad(c, 0, 0, 1, 1, col);
            if (area) extend(c);
            solid = solid && col.a == 255 && opaqueBox(entry, *bmp, 0, 0, bmp->get_width(), bmp->get_height());
            if (opaque) quadOpaque.push_back(solid);
        }
        if (software && turnedQuads && !cmd.smoothing && !vertices.empty()) {
            tex = rasterTurned(*bmp, premul);
            solid = false;
            quadOpaque.clear();
        }
        if (vertices.empty() || !tex) return nullptr;
        if (opaque) *opaque = solid;
        if (area) {
            const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
            const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
            const int x1 = std::min(outW, static_cast<int>(std::ceil(maxX)));
            const int y1 = std::min(outH, static_cast<int>(std::ceil(maxY)));
            *area = SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        }
        SDL_SetTextureScaleMode(tex, cmd.smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        return tex;
    }

    // SDL's software triangles sample a texel off wherever a quad is not upright. Such a
    // command is painted here instead, in order, into a layer where every pixel whose centre
    // falls in a quad takes the texel under that centre (as the GPU samples), and the built
    // geometry becomes one upright quad of the layer, which SDL copies exactly.
    SDL_Texture* rasterTurned(const BitmapData& src, bool premul) {
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        for (const SDL_Vertex& v : vertices) {
            minX = std::min(minX, v.position.x);
            minY = std::min(minY, v.position.y);
            maxX = std::max(maxX, v.position.x);
            maxY = std::max(maxY, v.position.y);
        }
        const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
        const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
        const int x1 = std::min(outW, static_cast<int>(std::ceil(maxX)));
        const int y1 = std::min(outH, static_cast<int>(std::ceil(maxY)));
        if (x1 <= x0 || y1 <= y0) {
            vertices.clear();
            indices.clear();
            return nullptr;
        }
        const int lw = x1 - x0, lh = y1 - y0;
        const int tw = src.get_width(), th = src.get_height();
        std::vector<float> acc(static_cast<std::size_t>(lw) * lh * 4, 0.0f);  // premultiplied r, g, b, a
        for (std::size_t q = 0; q + 4 <= vertices.size(); q += 4) {
            const SDL_Vertex* v = &vertices[q];
            // The vertex colour, straight (it is premultiplied for premultiplied textures).
            const float ca = v[0].color.a / 255.0f;
            float cr = v[0].color.r / 255.0f, cg = v[0].color.g / 255.0f, cb = v[0].color.b / 255.0f;
            if (premul && ca > 0) {
                cr = std::min(1.0f, cr / ca);
                cg = std::min(1.0f, cg / ca);
                cb = std::min(1.0f, cb / ca);
            }
            if (ca <= 0) continue;
            // The quad is the image of its texture rectangle: corner 0, edge 0-1 along u, 0-3 along v.
            const double px0 = v[0].position.x, py0 = v[0].position.y;
            const double e1x = v[1].position.x - px0, e1y = v[1].position.y - py0;
            const double e3x = v[3].position.x - px0, e3y = v[3].position.y - py0;
            const double det = e1x * e3y - e1y * e3x;
            if (!(std::abs(det) > 1e-9)) continue;
            const double ua = v[0].tex_coord.x * static_cast<double>(tw), ub = v[1].tex_coord.x * static_cast<double>(tw);
            const double va = v[0].tex_coord.y * static_cast<double>(th), vb = v[3].tex_coord.y * static_cast<double>(th);
            // The tile's texels: sampling never reaches past them.
            const int tuMin = std::max(0, static_cast<int>(std::floor(std::min(ua, ub) + 1e-6)));
            const int tuMax = std::min(tw - 1, static_cast<int>(std::ceil(std::max(ua, ub) - 1e-6)) - 1);
            const int tvMin = std::max(0, static_cast<int>(std::floor(std::min(va, vb) + 1e-6)));
            const int tvMax = std::min(th - 1, static_cast<int>(std::ceil(std::max(va, vb) - 1e-6)) - 1);
            if (tuMax < tuMin || tvMax < tvMin) continue;
            float qx0 = v[0].position.x, qx1 = qx0, qy0 = v[0].position.y, qy1 = qy0;
            for (int k = 1; k < 4; ++k) {
                qx0 = std::min(qx0, v[k].position.x);
                qx1 = std::max(qx1, v[k].position.x);
                qy0 = std::min(qy0, v[k].position.y);
                qy1 = std::max(qy1, v[k].position.y);
            }
            const int sx0 = std::max(x0, static_cast<int>(std::floor(qx0))), sx1 = std::min(x1, static_cast<int>(std::ceil(qx1)));
            const int sy0 = std::max(y0, static_cast<int>(std::floor(qy0))), sy1 = std::min(y1, static_cast<int>(std::ceil(qy1)));
            for (int y = sy0; y < sy1; ++y) {
                for (int x = sx0; x < sx1; ++x) {
                    const double cx = x + 0.5 - px0, cy = y + 0.5 - py0;
                    const double s = (cx * e3y - cy * e3x) / det;
                    const double t = (e1x * cy - e1y * cx) / det;
                    if (!(s >= 0 && s < 1 && t >= 0 && t < 1)) continue;
                    const int tu = std::clamp(static_cast<int>(std::floor(ua + s * (ub - ua))), tuMin, tuMax);
                    const int tv = std::clamp(static_cast<int>(std::floor(va + t * (vb - va))), tvMin, tvMax);
                    const uint32_t p = src.data()[static_cast<std::size_t>(tv) * src.stride() + tu];
                    const float sa = ((p >> 24) & 0xFF) / 255.0f * ca;
                    float* d = &acc[(static_cast<std::size_t>(y - y0) * lw + (x - x0)) * 4];
                    const float keep = 1 - sa;
                    d[0] = ((p >> 16) & 0xFF) / 255.0f * cr * sa + d[0] * keep;
                    d[1] = ((p >> 8) & 0xFF) / 255.0f * cg * sa + d[1] * keep;
                    d[2] = (p & 0xFF) / 255.0f * cb * sa + d[2] * keep;
                    d[3] = sa + d[3] * keep;
                }
            }
        }
        auto layer = std::make_shared<BitmapData>(lw, lh, true, 0);
        uint32_t* out = layer->writableData();
        for (int y = 0; y < lh; ++y) {
            for (int x = 0; x < lw; ++x) {
                const float* d = &acc[(static_cast<std::size_t>(y) * lw + x) * 4];
                if (!(d[3] > 0)) continue;
                const auto byte = [](float f) { return static_cast<uint32_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255)); };
                out[static_cast<std::size_t>(y) * layer->stride() + x] =
                    byte(d[3]) << 24 | byte(d[0] / d[3]) << 16 | byte(d[1] / d[3]) << 8 | byte(d[2] / d[3]);
            }
        }
        turnedLayer = layer;
        vertices.clear();
        indices.clear();
        const Point corner[4] = {{static_cast<double>(x0), static_cast<double>(y0)},
                                 {static_cast<double>(x1), static_cast<double>(y0)},
                                 {static_cast<double>(x1), static_cast<double>(y1)},
                                 {static_cast<double>(x0), static_cast<double>(y1)}};
        pushQuad(corner, 0, 0, 1, 1, SDL_Color{255, 255, 255, 255});
        return texture(layer, premul);
    }

    // The vector run rasterised at the target's resolution; m becomes the placement of the
    // raster (a whole-pixel translation).
    std::shared_ptr<BitmapData> rasterShape(const DrawCommand& cmd, Matrix& m) {
        const Graphics& g = *cmd.graphics;
        auto& caches = g.rasterCache();
        if (caches.size() <= static_cast<std::size_t>(cmd.segment)) caches.resize(cmd.segment + 1);
        Graphics::RasterCache& rc = caches[cmd.segment];
        const auto& cmds = g.commands();

        bool same = rc.commands.size() == cmd.last - cmd.first && rc.bitmapVersions.size() == rc.commands.size();
        for (std::size_t i = 0; same && i < rc.commands.size(); ++i) {
            const auto& c = cmds[cmd.first + i];
            same = c.sameAs(rc.commands[i]) && (!c.bitmap || c.bitmap->version() == rc.bitmapVersions[i]);
        }
        if (!same) {
            rc.commands.assign(cmds.begin() + static_cast<std::ptrdiff_t>(cmd.first),
                               cmds.begin() + static_cast<std::ptrdiff_t>(cmd.last));
            rc.bitmapVersions.clear();
            for (const auto& c : rc.commands) rc.bitmapVersions.push_back(c.bitmap ? c.bitmap->version() : 0);
            rc.hasBounds = render::vectorBounds(g, rc.localBounds, cmd.first, cmd.last);
            rc.bitmap.reset();
        }
        if (!rc.hasBounds) return nullptr;

        // Whole-pixel moves reuse the raster.
        const double ix = std::floor(cmd.matrix.tx), iy = std::floor(cmd.matrix.ty);
        const double fx = cmd.matrix.tx - ix, fy = cmd.matrix.ty - iy;
        Rectangle box = transformRect(cmd.matrix, rc.localBounds);
        box.inflate(1, 1);
        Rectangle view(0, 0, outW, outH);
        if (cmd.clip) view = view.intersection(*cmd.clip);
        box = box.intersection(view);
        if (box.isEmpty()) return nullptr;
        const int x0 = static_cast<int>(std::floor(box.x)) - static_cast<int>(ix);
        const int y0 = static_cast<int>(std::floor(box.y)) - static_cast<int>(iy);
        const int x1 = static_cast<int>(std::ceil(box.x + box.width)) - static_cast<int>(ix);
        const int y1 = static_cast<int>(std::ceil(box.y + box.height)) - static_cast<int>(iy);
        const Matrix& cm = cmd.matrix;
        if (!rc.bitmap || rc.a != cm.a || rc.b != cm.b || rc.c != cm.c || rc.d != cm.d || rc.fx != fx ||
            rc.fy != fy || rc.x0 != x0 || rc.y0 != y0 || rc.x1 != x1 || rc.y1 != y1) {
            Matrix local(cm.a, cm.b, cm.c, cm.d, fx, fy);
            rc.bitmap = render::rasterize(g, cmd.first, cmd.last, local, x0, y0, x1, y1);
            rc.a = cm.a;
            rc.b = cm.b;
            rc.c = cm.c;
            rc.d = cm.d;
            rc.fx = fx;
            rc.fy = fy;
            rc.x0 = x0;
            rc.y0 = y0;
            rc.x1 = x1;
            rc.y1 = y1;
        }
        m = Matrix(1, 0, 0, 1, ix + x0, iy + y0);
        return rc.bitmap;
    }

    bool screenNative() {
        if (nativeScreen < 0) {
            // The software renderer accepts no custom modes; others say so when asked.
            SDL_Texture* t = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
            nativeScreen = t && SDL_SetTextureBlendMode(t, screenMode()) == 0 ? 1 : 0;
            if (t) SDL_DestroyTexture(t);
        }
        return nativeScreen == 1;
    }

    // Draws quads [first, first + count) of the built geometry (count 0: all).
    void geometry(SDL_Texture* tex, std::size_t first = 0, std::size_t count = 0) {
        if (count == 0) count = indices.size() / 6 - first;
        SDL_RenderGeometry(sdl, tex, vertices.data(), static_cast<int>(vertices.size()), indices.data() + first * 6,
                           static_cast<int>(count * 6));
        ++geometryCalls;
    }

    // Draws the built quads under normal blending, with long runs of opaque ones (and a batch
    // that is opaque throughout) copied without blending; painting order is kept.
    void normalGeometry(SDL_Texture* tex) {
        constexpr std::size_t MIN_RUN = 16;  // shorter runs are not worth a call of their own
        const std::size_t n = indices.size() / 6;
        if (quadOpaque.size() != n) {
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            geometry(tex);
            return;
        }
        std::size_t start = 0;  // first quad not drawn yet
        for (std::size_t i = 0; i < n;) {
            if (!quadOpaque[i]) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < n && quadOpaque[j]) ++j;
            if (j - i >= MIN_RUN || (i == 0 && j == n)) {
                if (i > start) {
                    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
                    geometry(tex, start, i - start);
                }
                SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
                geometry(tex, i, j - i);
                start = j;
            }
            i = j;
        }
        if (start < n) {
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            geometry(tex, start, n - start);
        }
    }

    // Screen blending on the CPU: the command is drawn alone into a clear layer, and the
    // layer is screened over the target's pixels under it.
    void screenFallback(const DrawCommand& cmd) {
        SDL_Rect area;
        SDL_Texture* tex = build(cmd, false, &area);
        if (!tex) return;
        SDL_Rect clipR{0, 0, outW, outH};
        if (cmd.clip) {
            SDL_Rect c{static_cast<int>(std::lround(cmd.clip->x)), static_cast<int>(std::lround(cmd.clip->y)),
                       static_cast<int>(std::lround(cmd.clip->x + cmd.clip->width)) -
                           static_cast<int>(std::lround(cmd.clip->x)),
                       static_cast<int>(std::lround(cmd.clip->y + cmd.clip->height)) -
                           static_cast<int>(std::lround(cmd.clip->y))};
            if (!SDL_IntersectRect(&clipR, &c, &clipR)) return;
        }
        if (!SDL_IntersectRect(&area, &clipR, &area)) return;
        SDL_Texture* previous = SDL_GetRenderTarget(sdl);
        if (!layer || layerW < outW || layerH < outH) {
            if (layer) SDL_DestroyTexture(layer);
            layer = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, outW, outH);
            layerW = outW;
            layerH = outH;
            if (!layer) return;
        }
        std::vector<uint32_t> dst(static_cast<std::size_t>(area.w) * area.h);
        std::vector<uint32_t> src(dst.size());
        SDL_RenderFlush(sdl);
        if (SDL_RenderReadPixels(sdl, &area, SDL_PIXELFORMAT_ARGB8888, dst.data(), area.w * 4) != 0) return;
        SDL_SetRenderTarget(sdl, layer);
        SDL_RenderSetClipRect(sdl, &area);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
        SDL_RenderFillRect(sdl, &area);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        geometry(tex);
        SDL_RenderFlush(sdl);
        const int ok = SDL_RenderReadPixels(sdl, &area, SDL_PIXELFORMAT_ARGB8888, src.data(), area.w * 4);
        SDL_SetRenderTarget(sdl, previous);
        if (ok != 0) return;
        for (std::size_t i = 0; i < dst.size(); ++i) {
            const uint32_t s = src[i], d = dst[i];
            uint32_t out = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const uint32_t a = s >> shift & 0xFF, b = d >> shift & 0xFF;
                out |= (a + b - (a * b + 127) / 255) << shift;
            }
            dst[i] = out;
        }
        SDL_Texture* patch =
            SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, area.w, area.h);
        if (!patch) return;
        SDL_UpdateTexture(patch, nullptr, dst.data(), area.w * 4);
        SDL_SetTextureBlendMode(patch, SDL_BLENDMODE_NONE);
        SDL_RenderSetClipRect(sdl, nullptr);
        SDL_RenderCopy(sdl, patch, nullptr, &area);
        SDL_RenderFlush(sdl);
        SDL_DestroyTexture(patch);
    }

    void run(const DrawCommand& cmd) {
        if (cmd.kind == DrawKind::BITMAP && !cmd.bitmap) return;
        if (cmd.blendMode == BlendMode::SCREEN && !screenNative()) {
            screenFallback(cmd);
            return;
        }
        if (!setClip(cmd.clip)) return;
        const bool premul = cmd.blendMode == BlendMode::MULTIPLY || cmd.blendMode == BlendMode::SCREEN;
        bool opaque = false;
        const bool normal = cmd.blendMode == BlendMode::NORMAL;
        SDL_Texture* tex = build(cmd, premul, nullptr, normal ? &opaque : nullptr);
        if (!tex) return;
        if (normal) {
            // Opaque pixels need no blending: a plain copy gives the same and fills much faster.
            normalGeometry(tex);
            return;
        }
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        switch (cmd.blendMode) {
            case BlendMode::ADD: mode = SDL_BLENDMODE_ADD; break;
            case BlendMode::MULTIPLY: mode = SDL_BLENDMODE_MUL; break;
            case BlendMode::SCREEN: mode = screenMode(); break;
            default: break;  // other modes draw as normal
        }
        SDL_SetTextureBlendMode(tex, mode);
        geometry(tex);
    }

    void draw(const DrawList& list) {
        geometryCalls = 0;
        if (SDL_GetRendererOutputSize(sdl, &outW, &outH) != 0) return;
        for (const DrawCommand& c : list) run(c);
        SDL_RenderSetClipRect(sdl, nullptr);
        sweep();
    }
};

Renderer::Renderer(SDL_Renderer* renderer) : _impl(std::make_unique<Impl>(renderer)) {}

Renderer::~Renderer() = default;

void Renderer::renderStage(const Stage& stage, const Matrix* rootMatrix) {
    const uint32_t c = stage.get_color();
    SDL_SetRenderDrawBlendMode(_impl->sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_impl->sdl, c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF, 255);
    SDL_RenderSetClipRect(_impl->sdl, nullptr);
    SDL_RenderClear(_impl->sdl);
    draw(collectDrawCommands(stage, rootMatrix ? *rootMatrix : Matrix()));
}

void Renderer::draw(const DrawList& commands) { _impl->draw(commands); }

bool Renderer::hasNativeScreenBlend() const { return _impl->screenNative(); }

bool Renderer::isSoftware() const { return _impl->software; }

int Renderer::lastGeometryCalls() const { return _impl->geometryCalls; }

std::size_t Renderer::cachedTextures() const { return _impl->textures.size(); }

struct RenderTarget::Handles {
    SDL_Surface* surface = nullptr;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    bool video = false;
    ~Handles() {
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
        if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

std::unique_ptr<RenderTarget> RenderTarget::software(int width, int height, std::string* error) {
    std::unique_ptr<RenderTarget> t(new RenderTarget());
    t->_handles = std::make_unique<Handles>();
    t->_handles->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (t->_handles->surface) t->_handles->sdl = SDL_CreateSoftwareRenderer(t->_handles->surface);
    if (!t->_handles->sdl) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    t->_renderer = std::make_unique<Renderer>(t->_handles->sdl);
    return t;
}

std::unique_ptr<RenderTarget> RenderTarget::window(int width, int height, const std::string& driver,
                                                   std::string* error) {
    std::unique_ptr<RenderTarget> t(new RenderTarget());
    t->_handles = std::make_unique<Handles>();
    Handles& h = *t->_handles;
    auto fail = [&]() -> std::unique_ptr<RenderTarget> {
        if (error) *error = SDL_GetError();
        return nullptr;
    };
    // A display server that has just started may need a moment.
    for (int tries = 0; tries < 10 && !h.video; ++tries) {
        h.video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (!h.video) SDL_Delay(100);
    }
    if (!h.video) return fail();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver.c_str());
    // Drawing in 2-D needs no depth or stencil buffer; without one, Mesa's software
    // rasteriser can take its fast path for unblended pixels.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    h.window = SDL_CreateWindow("kit", 0, 0, width, height,
                                SDL_WINDOW_HIDDEN | (driver == "opengl" ? SDL_WINDOW_OPENGL : 0));
    if (h.window) h.sdl = SDL_CreateRenderer(h.window, -1, SDL_RENDERER_ACCELERATED);
    SDL_GL_ResetAttributes();
    if (!h.window) return fail();
    SDL_RendererInfo info{};
    if (!h.sdl || SDL_GetRendererInfo(h.sdl, &info) != 0) return fail();
    if (driver != info.name) {
        if (error) *error = std::string("the renderer is ") + info.name;
        return nullptr;
    }
    t->_renderer = std::make_unique<Renderer>(h.sdl);
    return t;
}

RenderTarget::~RenderTarget() {
    _renderer.reset();
    _handles.reset();
}

uint32_t RenderTarget::pixel(int x, int y) {
    uint32_t px = 0;
    SDL_Rect one{x, y, 1, 1};
    SDL_RenderReadPixels(_handles->sdl, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
    return px;
}

void backend::drawToBitmap(const DrawList& list, BitmapData& target) {
    const int w = target.get_width(), h = target.get_height();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) throw Error(std::string("Cannot make a drawing surface: ") + SDL_GetError());
    // The surface holds premultiplied colours while drawn: SDL's blending of straight
    // sources over premultiplied pixels is the exact "over" operation, also on transparent ones.
    std::vector<uint32_t> before(static_cast<std::size_t>(w) * h);
    const uint32_t* src = target.data();
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(surface->pixels) +
                                                static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = render::premultiply(src[static_cast<std::size_t>(y) * target.stride() + x]);
            before[static_cast<std::size_t>(y) * w + x] = p;
            row[x] = p;
        }
    }
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    if (!sdl) {
        std::string msg = SDL_GetError();
        SDL_FreeSurface(surface);
        throw Error("Cannot make a software renderer: " + msg);
    }
    {
        Renderer renderer(sdl);
        renderer.draw(list);
    }
    SDL_RenderFlush(sdl);
    SDL_DestroyRenderer(sdl);

    // Only changed pixels are written back, so untouched ones keep their exact values.
    const bool opaque = !target.get_transparent();
    uint32_t* dst = nullptr;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<unsigned char*>(surface->pixels) +
                                                            static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x];
            const uint32_t old = before[static_cast<std::size_t>(y) * w + x];
            if (p == old) continue;
            // Drawing over a pixel never makes it more transparent; this undoes the 8-bit
            // approximations of SDL's blitters (an opaque pixel stays opaque).
            if ((p >> 24) < (old >> 24)) p = (p & 0xFFFFFF) | (old & 0xFF000000);
            if (!dst) dst = target.writableData();
            uint32_t v = render::unpremultiply(p);
            if (opaque) v |= 0xFF000000u;
            dst[static_cast<std::size_t>(y) * target.stride() + x] = v;
        }
    }
    SDL_FreeSurface(surface);
}

}  // namespace kit
