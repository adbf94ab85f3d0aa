#include "kit/backend/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <list>
#include <unordered_map>

#include "kit/BitmapData.h"
#include "kit/DisplayObject.h"
#include "kit/Graphics.h"
#include "kit/internal/BandPool.h"
#include "kit/internal/Blend.h"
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

namespace render {

// A vector run rasterised, reused while the same commands are drawn through the same matrix.
struct RasterCache {
    std::vector<Graphics::Command> commands;
    std::vector<uint64_t> bitmapVersions;  // of bitmap fills, per command
    bool hasBounds = false;
    Rectangle localBounds;
    double a = 0, b = 0, c = 0, d = 0, fx = 0, fy = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::shared_ptr<BitmapData> bitmap;
};

}  // namespace render

// Kept with each Graphics: one raster per run of vector commands between tile commands.
struct RendererMemo {
    std::vector<render::RasterCache> runs;
};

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
    // The pixels a software renderer draws into when no texture is its target (a surface of its
    // own, or else its window's); null where the kit must leave all drawing to SDL.
    SDL_Surface* ownSurface = nullptr;
    bool software = false;
    int nativeScreen = -1;  // unknown until first tried
    int geometryCalls = 0;
    std::unordered_map<const BitmapData*, TexEntry> textures;
    // The quads being built, 4 vertices each. `indices` holds 0 1 2 0 2 3 from every quad's
    // first vertex: written once, only ever grown.
    std::vector<SDL_Vertex> vertices;
    std::size_t vertexCount = 0;
    std::vector<int> indices;
    std::vector<uint8_t> quadOpaque;  // per quad built: draws only opaque pixels
    // The commands of the quads built, in order, and whether each has turned quads.
    struct Span {
        std::size_t first, end;
        bool turned;
    };
    std::vector<Span> spans;
    std::vector<uint32_t> scratch;
    SDL_Texture* layer = nullptr;
    int layerW = 0, layerH = 0;
    int outW = 0, outH = 0;

    Impl(SDL_Renderer* r, SDL_Surface* surface) : sdl(r), ownSurface(surface) {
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

    // The target pixels a clip leaves (edges rounded to the nearest pixel), the whole target
    // without one; false when none are left.
    bool clipPixels(const std::optional<Rectangle>& clip, SDL_Rect& out) const {
        if (!clip) {
            out = SDL_Rect{0, 0, outW, outH};
            return true;
        }
        const int x0 = std::max(0, static_cast<int>(std::lround(clip->x)));
        const int y0 = std::max(0, static_cast<int>(std::lround(clip->y)));
        const int x1 = std::min(outW, static_cast<int>(std::lround(clip->x + clip->width)));
        const int y1 = std::min(outH, static_cast<int>(std::lround(clip->y + clip->height)));
        if (x1 <= x0 || y1 <= y0) return false;
        out = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
        return true;
    }

    bool setClip(const std::optional<Rectangle>& clip) {
        if (!clip) {
            SDL_RenderSetClipRect(sdl, nullptr);
            return true;
        }
        SDL_Rect r;
        if (!clipPixels(clip, r)) return false;
        SDL_RenderSetClipRect(sdl, &r);
        return true;
    }

    // Set by pushQuad when a quad of the command being built is not upright.
    bool turnedQuads = false;
    // The last layer painted by rasterTurned, alive until it is drawn.
    std::shared_ptr<BitmapData> turnedLayer;

    std::size_t quadCount() const { return vertexCount / 4; }

    void beginBuild() {
        vertexCount = 0;
        quadOpaque.clear();
        spans.clear();
    }

    // Room for `more` quads after those built.
    void reserveQuads(std::size_t more) {
        const std::size_t need = vertexCount + more * 4;
        if (vertices.size() < need) vertices.resize(std::max(need, vertices.size() * 2));
        quadOpaque.reserve(need / 4);
        const std::size_t quads = need / 4, have = indices.size() / 6;
        if (have >= quads) return;
        const std::size_t grown = std::max(quads, have * 2);
        indices.resize(grown * 6);
        for (std::size_t q = have; q < grown; ++q) {
            const int base = static_cast<int>(q * 4);
            int* out = indices.data() + q * 6;
            out[0] = base;
            out[1] = base + 1;
            out[2] = base + 2;
            out[3] = base;
            out[4] = base + 2;
            out[5] = base + 3;
        }
    }

    // Appends a quad (room reserved): corners top-left, top-right, bottom-right, bottom-left of
    // the texture rectangle (u0, v0) ... (u1, v1).
    [[gnu::always_inline]] void pushQuad(const Point* corner, double u0, double v0, double u1, double v1, SDL_Color col) {
        SDL_Vertex* out = vertices.data() + vertexCount;
        vertexCount += 4;
        const float fu0 = static_cast<float>(u0), fv0 = static_cast<float>(v0);
        const float fu1 = static_cast<float>(u1), fv1 = static_cast<float>(v1);
        // An upright quad, mirrored or not, is listed top-left, top-right, bottom-right,
        // bottom-left on the screen with its texture coordinates swapped as needed: the
        // software renderer then copies it texel-exactly instead of sampling triangles.
        if (corner[0].y == corner[1].y && corner[1].x == corner[2].x && corner[2].y == corner[3].y &&
            corner[3].x == corner[0].x && corner[0].x != corner[1].x && corner[0].y != corner[3].y) {
            const bool flipX = corner[1].x < corner[0].x, flipY = corner[3].y < corner[0].y;
            const auto left = static_cast<float>(flipX ? corner[1].x : corner[0].x);
            const auto right = static_cast<float>(flipX ? corner[0].x : corner[1].x);
            const auto top = static_cast<float>(flipY ? corner[3].y : corner[0].y);
            const auto bottom = static_cast<float>(flipY ? corner[0].y : corner[3].y);
            const float ul = flipX ? fu1 : fu0, ur = flipX ? fu0 : fu1;
            const float vt = flipY ? fv1 : fv0, vb = flipY ? fv0 : fv1;
            out[0] = SDL_Vertex{{left, top}, col, {ul, vt}};
            out[1] = SDL_Vertex{{right, top}, col, {ur, vt}};
            out[2] = SDL_Vertex{{right, bottom}, col, {ur, vb}};
            out[3] = SDL_Vertex{{left, bottom}, col, {ul, vb}};
            return;
        }
        turnedQuads = true;
        const float us[4] = {fu0, fu1, fu1, fu0}, vs[4] = {fv0, fv0, fv1, fv1};
        for (int k = 0; k < 4; ++k)
            out[k] = SDL_Vertex{{static_cast<float>(corner[k].x), static_cast<float>(corner[k].y)}, col, {us[k], vs[k]}};
    }

    // The vertex colour of a record's multipliers under the command's colour transform.
    static SDL_Color tint(const ColorTransform& ct, bool premul, double r, double g, double b, double a) {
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
    }

    static void extendBounds(double* bounds, const Point* c) {
        for (int k = 0; k < 4; ++k) {
            bounds[0] = std::min(bounds[0], c[k].x);
            bounds[1] = std::min(bounds[1], c[k].y);
            bounds[2] = std::max(bounds[2], c[k].x);
            bounds[3] = std::max(bounds[3], c[k].y);
        }
    }

    // What a command samples: the picture (a shape's raster, or the recoloured part of the
    // picture under colour offsets) with its texture, and how its quads are placed and coloured.
    struct Source {
        std::shared_ptr<BitmapData> bmp;
        SDL_Texture* tex = nullptr;
        TexEntry* entry = nullptr;
        Matrix m;
        ColorTransform ct;
        int ox = 0, oy = 0;  // tile coordinates are on the sheet; a recoloured part starts here
        bool judge = false;  // whether quads may be found opaque at all
    };

    // premul: colours are to be premultiplied (multiply and screen). judge: find the quads that
    // draw only opaque pixels, which need no blending. False when there is nothing to draw.
    bool source(const DrawCommand& cmd, bool premul, bool judge, Source& s) {
        s.m = cmd.matrix;
        s.ct = cmd.colorTransform;
        s.judge = judge;
        if (cmd.kind == DrawKind::SHAPE) {
            s.bmp = rasterShape(cmd, s.m);
            s.judge = false;
        } else {
            s.bmp = cmd.bitmap;
        }
        if (!s.bmp || s.bmp->get_width() <= 0 || s.bmp->get_height() <= 0) return false;
        if (hasOffsets(s.ct)) {
            int x0 = 0, y0 = 0, x1 = s.bmp->get_width(), y1 = s.bmp->get_height();
            if (cmd.kind == DrawKind::TILES && !tileBox(cmd, x1, y1, x0, y0, x1, y1)) return false;
            s.bmp = recoloured(s.bmp, s.ct, x0, y0, x1 - x0, y1 - y0);
            s.ox = x0;
            s.oy = y0;
            s.ct = ColorTransform();
            s.judge = false;
        }
        s.tex = texture(s.bmp, premul);
        if (!s.tex) return false;
        s.entry = &textures[s.bmp.get()];
        return true;
    }

    // Appends the quads of a command sampling s through m and ct, and its span. bounds (when
    // given: min x, min y, max x, max y) grows by their corners.
    void appendQuads(const DrawCommand& cmd, const Source& s, const Matrix& m, const ColorTransform& ct, bool premul,
                     double* bounds) {
        const std::size_t first = quadCount();
        turnedQuads = false;
        const BitmapData& bmp = *s.bmp;
        if (cmd.kind == DrawKind::TILES) {
            appendTiles(cmd, s, m, ct, premul, bounds);
        } else {
            reserveQuads(1);
            const double w = bmp.get_width(), h = bmp.get_height();
            const Point c[4] = {m.transformPoint({0, 0}), m.transformPoint({w, 0}), m.transformPoint({w, h}),
                                m.transformPoint({0, h})};
            const SDL_Color col = tint(ct, premul, 1, 1, 1, 1);
            pushQuad(c, 0, 0, 1, 1, col);
            if (bounds) extendBounds(bounds, c);
            quadOpaque.push_back(s.judge && col.a == 255 &&
                                 opaqueBox(*s.entry, bmp, 0, 0, bmp.get_width(), bmp.get_height()));
        }
        if (quadCount() > first) spans.push_back(Span{first, quadCount(), turnedQuads});
    }

    // The records of a tile command, decoded straight into vertices.
    void appendTiles(const DrawCommand& cmd, const Source& s, const Matrix& m, const ColorTransform& ct, bool premul,
                     double* bounds) {
        const Graphics::Command& gc = cmd.graphics->commands()[cmd.first];
        if (!gc.tiles) return;
        const TileTable& tiles = *gc.tiles;
        const TileRecordLayout layout = Tilesheet::recordLayout(gc.flags);
        const auto size = static_cast<std::size_t>(layout.size);
        const std::size_t n = gc.data.size() / size;
        reserveQuads(n);
        const BitmapData& bmp = *s.bmp;
        const int w = bmp.get_width(), h = bmp.get_height();
        // Smoothed sampling reaches one texel beyond the tile.
        const int reach = cmd.smoothing ? 1 : 0;
        // Neighbouring records mostly share their colour and often their tile: each is worked
        // out again only when it changes.
        double lastR = NAN, lastG = NAN, lastB = NAN, lastA = NAN;
        SDL_Color col{};
        std::size_t lastId = SIZE_MAX;
        bool lastOpaque = false;
        const double* rec = gc.data.data();
        for (std::size_t i = 0; i < n; ++i, rec += size) {
            render::TileQuad q;
            if (!render::decodeTile(rec, layout, tiles, w, h, q, s.ox, s.oy)) continue;
            if (!(q.a > 0)) continue;
            if (!(q.r == lastR && q.g == lastG && q.b == lastB && q.a == lastA)) {
                col = tint(ct, premul, q.r, q.g, q.b, q.a);
                lastR = q.r;
                lastG = q.g;
                lastB = q.b;
                lastA = q.a;
            }
            const Point c[4] = {m.transformPoint(q.corner[0]), m.transformPoint(q.corner[1]),
                                m.transformPoint(q.corner[2]), m.transformPoint(q.corner[3])};
            pushQuad(c, q.u0, q.v0, q.u1, q.v1, col);
            if (bounds) extendBounds(bounds, c);
            bool opaque = false;
            if (s.judge && col.a == 255) {
                const auto id = static_cast<std::size_t>(rec[layout.id]);
                if (id != lastId) {
                    const Rectangle& r = tiles[id].rect;
                    lastOpaque = opaqueBox(*s.entry, bmp, static_cast<int>(std::floor(r.x)) - reach,
                                           static_cast<int>(std::floor(r.y)) - reach,
                                           static_cast<int>(std::ceil(r.x + r.width)) + reach,
                                           static_cast<int>(std::ceil(r.y + r.height)) + reach);
                    lastId = id;
                }
                opaque = lastOpaque;
            }
            quadOpaque.push_back(opaque);
        }
    }

    // The whole number at or below t, within [lo, hi] (a texel at coordinate t, a pixel at a
    // corner); clamped before the conversion, since a far-off or tiny quad may map beyond any
    // int (or to NaN, which gives lo).
    static int floorIn(double t, int lo, int hi) {
        const double f = std::floor(t);
        if (!(f > lo)) return lo;
        return f < hi ? static_cast<int>(f) : hi;
    }

    // The texels [lo, hi] a quad spans between coordinates a and b of a side `size` long:
    // sampling never reaches past them. False when it spans none.
    static bool texelSpan(double a, double b, int size, int& lo, int& hi) {
        lo = std::max(0, static_cast<int>(std::floor(std::min(a, b) + 1e-6)));
        hi = std::min(size - 1, static_cast<int>(std::ceil(std::max(a, b) - 1e-6)) - 1);
        return hi >= lo;
    }

    // Whole pixels [x0, x1) x [y0, y1).
    struct PixelBox {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    // The pixels a built quad's corners span, within `within`.
    PixelBox quadBox(std::size_t quad, const PixelBox& within) const {
        const SDL_Vertex* v = &vertices[quad * 4];
        float qx0 = v[0].position.x, qx1 = qx0, qy0 = v[0].position.y, qy1 = qy0;
        for (int k = 1; k < 4; ++k) {
            qx0 = std::min(qx0, v[k].position.x);
            qx1 = std::max(qx1, v[k].position.x);
            qy0 = std::min(qy0, v[k].position.y);
            qy1 = std::max(qy1, v[k].position.y);
        }
        return PixelBox{floorIn(qx0, within.x0, within.x1), floorIn(qy0, within.y0, within.y1),
                        floorIn(std::ceil(qx1), within.x0, within.x1), floorIn(std::ceil(qy1), within.y0, within.y1)};
    }
    // SDL's software triangles sample a texel off wherever a quad is not upright. Such a
    // command is painted here instead, in order, into layers where every pixel whose centre
    // falls in a quad takes the texel under that centre (as the GPU samples), and each layer is
    // drawn as one upright quad, appended after the built ones, which SDL copies exactly.
    // Quads whose pixel boxes overlap, directly or through others, share a layer covering their
    // boxes; the others get layers of their own. The pixels are the same as through one layer
    // over all of them (a layer is clear wherever its quads do not reach, and no pixel is
    // reached from two layers), while the work follows the quads' area, not the span of the
    // whole command: a batch of turned sprites scattered over the screen no longer paints and
    // blends a screen-sized layer.
    // Work space of turnedClusters and rasterTurned, kept between frames.
    struct TurnedScratch {
        std::vector<PixelBox> boxes;
        std::vector<std::size_t> order, parent, active, clusterOf;
        // The quads of each cluster, cluster after cluster, in painting order within each;
        // cluster k is quads[ends[k - 1] .. ends[k]).
        std::vector<std::size_t> quads, ends;
        std::vector<float> acc;  // a layer's premultiplied r, g, b, a
    } turned;
    // Groups the built quads [first, end) into turned.quads and turned.ends.
    void turnedClusters(std::size_t first, std::size_t end) {
        using Box = PixelBox;
        const std::size_t n = end - first;
        // Plain references: lambdas below use them, which clang before 16 does not allow of a
        // structured binding.
        auto& boxes = turned.boxes;
        auto& order = turned.order;
        auto& parent = turned.parent;
        auto& active = turned.active;
        auto& clusterOf = turned.clusterOf;
        auto& quads = turned.quads;
        auto& ends = turned.ends;
        boxes.resize(n);
        order.clear();
        for (std::size_t i = 0; i < n; ++i) {
            boxes[i] = quadBox(first + i, PixelBox{0, 0, outW, outH});
            if (!boxes[i].empty()) order.push_back(i);  // else it paints nothing
        }
        parent.resize(n);
        for (std::size_t i = 0; i < n; ++i) parent[i] = i;
        const auto root = [&](std::size_t i) {
            while (parent[i] != i) i = parent[i] = parent[parent[i]];
            return i;
        };
        // Sweep from left to right, keeping the boxes that still reach the sweep line.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t l, std::size_t r) { return boxes[l].x0 < boxes[r].x0; });
        active.clear();
        for (const std::size_t i : order) {
            const Box& b = boxes[i];
            active.erase(std::remove_if(active.begin(), active.end(), [&](std::size_t a) { return boxes[a].x1 <= b.x0; }),
                         active.end());
            for (const std::size_t a : active) {
                if (boxes[a].y0 < b.y1 && b.y0 < boxes[a].y1) {
                    const std::size_t ra = root(a), ri = root(i);
                    if (ra != ri) parent[std::max(ra, ri)] = std::min(ra, ri);
                }
            }
            active.push_back(i);
        }
        // Clusters numbered in order of their first quad, then their quads listed cluster by
        // cluster, each in painting order.
        std::sort(order.begin(), order.end());
        clusterOf.assign(n, SIZE_MAX);
        std::size_t clusters = 0;
        for (const std::size_t i : order) {
            std::size_t& c = clusterOf[root(i)];
            if (c == SIZE_MAX) c = clusters++;
        }
        for (const std::size_t i : order) clusterOf[i] = clusterOf[root(i)];
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t l, std::size_t r) { return clusterOf[l] < clusterOf[r]; });
        quads.clear();
        ends.clear();
        for (const std::size_t i : order) {
            if (!quads.empty() && clusterOf[i] != clusterOf[quads.back() - first]) ends.push_back(quads.size());
            quads.push_back(first + i);
        }
        if (!quads.empty()) ends.push_back(quads.size());
    }

    // A built quad mapped back onto its picture, to be sampled pixel by pixel (turned quads,
    // and tinted ones on the CPU).
    struct MappedQuad {
        float cr, cg, cb, ca;  // the vertex colour, straight
        double px0, py0, e1x, e1y, e3x, e3y, det, invDet;
        double ua, ub, va, vb;  // texel coordinates of the corners
        int tuMin, tuMax, tvMin, tvMax;
        const BitmapData* src;

        // False when the quad shows nothing.
        bool prepare(const SDL_Vertex* v, const BitmapData& picture, bool premul) {
            src = &picture;
            // The vertex colour is premultiplied for premultiplied textures.
            ca = v[0].color.a / 255.0f;
            cr = v[0].color.r / 255.0f;
            cg = v[0].color.g / 255.0f;
            cb = v[0].color.b / 255.0f;
            if (premul && ca > 0) {
                cr = std::min(1.0f, cr / ca);
                cg = std::min(1.0f, cg / ca);
                cb = std::min(1.0f, cb / ca);
            }
            if (ca <= 0) return false;
            // The quad is the image of its texture rectangle: corner 0, edge 0-1 along u, 0-3 along v.
            px0 = v[0].position.x;
            py0 = v[0].position.y;
            e1x = v[1].position.x - px0;
            e1y = v[1].position.y - py0;
            e3x = v[3].position.x - px0;
            e3y = v[3].position.y - py0;
            det = e1x * e3y - e1y * e3x;
            if (!(std::abs(det) > 1e-9)) return false;
            invDet = 1 / det;
            const int tw = picture.get_width(), th = picture.get_height();
            ua = v[0].tex_coord.x * static_cast<double>(tw);
            ub = v[1].tex_coord.x * static_cast<double>(tw);
            va = v[0].tex_coord.y * static_cast<double>(th);
            vb = v[3].tex_coord.y * static_cast<double>(th);
            return texelSpan(ua, ub, tw, tuMin, tuMax) && texelSpan(va, vb, th, tvMin, tvMax);
        }

        // paint(x, y, texel) for every pixel of box whose centre falls in the quad, with the
        // texel under that centre (as the GPU samples).
        template <class Paint>
        void pixels(const PixelBox& box, Paint&& paint) const {
            for (int y = box.y0; y < box.y1; ++y) {
                // The row's pixels that can lie in the quad: s and t are linear along the row, so
                // their [0, 1) ranges bound it; widened by two pixels, the exact test below
                // decides each one.
                const double cy = y + 0.5 - py0;
                double from = box.x0, to = box.x1;
                const auto narrow = [&](double at0, double slope) {  // value at x: at0 + slope * x
                    if (slope == 0) return;
                    double a = -at0 / slope, b = (1 - at0) / slope;
                    if (a > b) std::swap(a, b);
                    from = std::max(from, std::floor(a) - 2);
                    to = std::min(to, std::ceil(b) + 2);
                };
                narrow(((0.5 - px0) * e3y - cy * e3x) / det, e3y / det);
                narrow((e1x * cy - e1y * (0.5 - px0)) / det, -e1y / det);
                const int rowFrom = static_cast<int>(from), rowTo = static_cast<int>(std::max(from, to));
                const double cyE3x = cy * e3x, cyE1x = cy * e1x;
                for (int x = rowFrom; x < rowTo; ++x) {
                    const double cx = x + 0.5 - px0;
                    const double s = (cx * e3y - cyE3x) * invDet;
                    const double t = (cyE1x - e1y * cx) * invDet;
                    if (!(s >= 0 && s < 1 && t >= 0 && t < 1)) continue;
                    const int tu = floorIn(ua + s * (ub - ua), tuMin, tuMax);
                    const int tv = floorIn(va + t * (vb - va), tvMin, tvMax);
                    paint(x, y, src->data()[static_cast<std::size_t>(tv) * src->stride() + tu]);
                }
            }
        }

        // The texel's straight alpha under the vertex colour, 0 ... 1.
        float alpha(uint32_t p) const { return ((p >> 24) & 0xFF) / 255.0f * ca; }
        // Composites texel p with straight alpha sa over the premultiplied layer pixel d.
        void over(float* d, uint32_t p, float sa) const {
            const float keep = 1 - sa;
            d[0] = ((p >> 16) & 0xFF) / 255.0f * cr * sa + d[0] * keep;
            d[1] = ((p >> 8) & 0xFF) / 255.0f * cg * sa + d[1] * keep;
            d[2] = (p & 0xFF) / 255.0f * cb * sa + d[2] * keep;
            d[3] = sa + d[3] * keep;
        }
    };

    // A premultiplied layer pixel as a straight 8-bit pixel, each channel rounded half away
    // from zero (as lround, without a library call per channel: the fraction of a value in
    // [0, 255] is exact); d[3] > 0.
    static uint32_t layerPixel(const float* d) {
        const auto byte = [](float f) {
            const float v = std::clamp(f, 0.0f, 1.0f) * 255;
            const auto whole = static_cast<uint32_t>(v);
            return whole + (v - static_cast<float>(whole) >= 0.5f ? 1u : 0u);
        };
        return byte(d[3]) << 24 | byte(d[0] / d[3]) << 16 | byte(d[1] / d[3]) << 8 | byte(d[2] / d[3]);
    }

    // Paints the listed quads into one layer over their pixel boxes and appends the layer's
    // upright quad; the layer's texture, or null when nothing shows.
    SDL_Texture* rasterTurned(const BitmapData& src, bool premul, std::span<const std::size_t> quads) {
        const PixelBox target{0, 0, outW, outH};
        PixelBox area{outW, outH, 0, 0};  // the layer's
        for (const std::size_t q : quads) {
            const PixelBox b = quadBox(q, target);
            area = PixelBox{std::min(area.x0, b.x0), std::min(area.y0, b.y0), std::max(area.x1, b.x1),
                            std::max(area.y1, b.y1)};
        }
        if (area.empty()) return nullptr;
        const int x0 = area.x0, y0 = area.y0, x1 = area.x1, y1 = area.y1;
        const int lw = x1 - x0, lh = y1 - y0;
        std::vector<float>& acc = turned.acc;
        acc.assign(static_cast<std::size_t>(lw) * lh * 4, 0.0f);
        MappedQuad tq;
        for (const std::size_t quad : quads) {
            if (!tq.prepare(&vertices[quad * 4], src, premul)) continue;
            tq.pixels(quadBox(quad, area), [&](int x, int y, uint32_t p) {
                tq.over(&acc[(static_cast<std::size_t>(y - y0) * lw + (x - x0)) * 4], p, tq.alpha(p));
            });
        }
        auto painted = std::make_shared<BitmapData>(lw, lh, true, 0);
        uint32_t* out = painted->writableData();
        for (int y = 0; y < lh; ++y) {
            for (int x = 0; x < lw; ++x) {
                const float* d = &acc[(static_cast<std::size_t>(y) * lw + x) * 4];
                if (d[3] > 0) out[static_cast<std::size_t>(y) * painted->stride() + x] = layerPixel(d);
            }
        }
        turnedLayer = painted;
        const Point corner[4] = {{static_cast<double>(x0), static_cast<double>(y0)},
                                 {static_cast<double>(x1), static_cast<double>(y0)},
                                 {static_cast<double>(x1), static_cast<double>(y1)},
                                 {static_cast<double>(x0), static_cast<double>(y1)}};
        reserveQuads(1);
        pushQuad(corner, 0, 0, 1, 1, SDL_Color{255, 255, 255, 255});
        quadOpaque.push_back(0);
        SDL_Texture* tex = texture(painted, premul);
        if (tex) SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
        return tex;
    }

    // The vector run rasterised at the target's resolution; m becomes the placement of the
    // raster (a whole-pixel translation).
    std::shared_ptr<BitmapData> rasterShape(const DrawCommand& cmd, Matrix& m) {
        const Graphics& g = *cmd.graphics;
        auto& memo = g.rendererMemo();
        if (!memo) memo = std::make_shared<RendererMemo>();
        auto& caches = memo->runs;
        if (caches.size() <= static_cast<std::size_t>(cmd.segment)) caches.resize(cmd.segment + 1);
        render::RasterCache& rc = caches[cmd.segment];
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

    // Draws quads [first, first + count) of the built geometry.
    void geometry(SDL_Texture* tex, std::size_t first, std::size_t count) {
        SDL_RenderGeometry(sdl, tex, vertices.data(), static_cast<int>(vertexCount), indices.data() + first * 6,
                           static_cast<int>(count * 6));
        ++geometryCalls;
    }

    // Draws built quads [first, end) under normal blending, with long runs of opaque ones (and
    // a range opaque throughout) copied without blending; painting order is kept.
    void normalGeometry(SDL_Texture* tex, std::size_t first, std::size_t end) {
        constexpr std::size_t MIN_RUN = 16;  // shorter runs are not worth a call of their own
        std::size_t start = first;           // first quad not drawn yet
        for (std::size_t i = first; i < end;) {
            if (!quadOpaque[i]) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < end && quadOpaque[j]) ++j;
            if (j - i >= MIN_RUN || (i == first && j == end)) {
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
        if (start < end) {
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            geometry(tex, start, end - start);
        }
    }

    // Draws the built quads in order: runs of commands in one call each, and on the software
    // renderer each command with turned quads (not smoothed) through a layer of its own.
    // normal: normal blending (opaque runs copied); else `mode`.
    void drawBuilt(const Source& s, bool premul, bool smoothing, bool normal, SDL_BlendMode mode) {
        SDL_SetTextureScaleMode(s.tex, smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        auto drawRange = [&](SDL_Texture* tex, std::size_t first, std::size_t end) {
            if (normal) {
                normalGeometry(tex, first, end);
            } else {
                SDL_SetTextureBlendMode(tex, mode);
                geometry(tex, first, end - first);
            }
        };
        std::size_t from = 0, to = 0;  // quads waiting for one call
        for (const Span& span : spans) {
            if (!(software && span.turned && !smoothing)) {
                if (from == to) from = span.first;
                to = span.end;
                continue;
            }
            if (from < to) drawRange(s.tex, from, to);
            from = to = 0;
            turnedClusters(span.first, span.end);
            for (std::size_t c = 0, start = 0; c < turned.ends.size(); start = turned.ends[c++]) {
                const std::span<const std::size_t> cluster(turned.quads.data() + start, turned.ends[c] - start);
                if (SDL_Texture* painted = rasterTurned(*s.bmp, premul, cluster))
                    drawRange(painted, quadCount() - 1, quadCount());
            }
        }
        if (from < to) drawRange(s.tex, from, to);
    }

    // Screen blending on the CPU: the command is drawn alone into a clear layer, and the
    // layer is screened over the target's pixels under it.
    void screenFallback(const DrawCommand& cmd) {
        Source s;
        if (!source(cmd, false, false, s)) return;
        beginBuild();
        double bounds[4] = {1e300, 1e300, -1e300, -1e300};
        appendQuads(cmd, s, s.m, s.ct, false, bounds);
        if (vertexCount == 0) return;
        const int ax0 = std::max(0, static_cast<int>(std::floor(bounds[0])));
        const int ay0 = std::max(0, static_cast<int>(std::floor(bounds[1])));
        const int ax1 = std::min(outW, static_cast<int>(std::ceil(bounds[2])));
        const int ay1 = std::min(outH, static_cast<int>(std::ceil(bounds[3])));
        SDL_Rect area{ax0, ay0, std::max(0, ax1 - ax0), std::max(0, ay1 - ay0)};
        SDL_Rect clipR;
        if (!clipPixels(cmd.clip, clipR)) return;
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
        drawBuilt(s, false, cmd.smoothing, false, SDL_BLENDMODE_BLEND);
        SDL_RenderFlush(sdl);
        const int ok = SDL_RenderReadPixels(sdl, &area, SDL_PIXELFORMAT_ARGB8888, src.data(), area.w * 4);
        SDL_SetRenderTarget(sdl, previous);
        if (ok != 0) return;
        for (std::size_t i = 0; i < dst.size(); ++i) dst[i] = screenPremultiplied(dst[i], src[i]);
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

    bool screenOnCpu(const DrawCommand& cmd) { return cmd.blendMode == BlendMode::SCREEN && !screenNative(); }

    // Whether tile command b can be drawn in one geometry call with tile command a: the same
    // picture, blend mode, smoothing and clip, and no colour offsets (which recolour the picture).
    // Tints are vertex colours and may differ.
    static bool joins(const DrawCommand& a, const DrawCommand& b) {
        return a.kind == DrawKind::TILES && b.kind == DrawKind::TILES && a.bitmap == b.bitmap &&
               a.blendMode == b.blendMode && a.smoothing == b.smoothing && a.clip == b.clip &&
               !hasOffsets(a.colorTransform) && !hasOffsets(b.colorTransform);
    }

    // Exactly round(x / 255) for every x up to 255 * 255.
    static uint32_t div255(uint32_t x) { return ((x + 128) * 257) >> 16; }

    // A straight-alpha source pixel over a target pixel that is premultiplied (or opaque),
    // each channel rounded: what the renderer's normal blending computes.
    static uint32_t overTarget(uint32_t dst, uint32_t src) {
        const uint32_t a = src >> 24, keep = 255 - a;
        uint32_t out = div255(a * 255 + (dst >> 24) * keep) << 24;
        for (int shift = 16; shift >= 0; shift -= 8) {
            out |= div255(((src >> shift) & 0xFF) * a + ((dst >> shift) & 0xFF) * keep) << shift;
        }
        return out;
    }

    // A straight-alpha pixel p drawn over target pixel d: copied when opaque, nothing when clear.
    static void put(uint32_t& d, uint32_t p) {
        const uint32_t a = p >> 24;
        if (a == 0xFF) {
            d = p;
        } else if (a) {
            d = overTarget(d, p);
        }
    }

    // The surface the software renderer draws into now, when the kit may write it itself.
    SDL_Surface* cpuTarget() {
        if (!software || SDL_GetRenderTarget(sdl)) return nullptr;
        SDL_Surface* surface = ownSurface;
        if (!surface) {
            SDL_Window* window = SDL_RenderGetWindow(sdl);
            surface = window ? SDL_GetWindowSurface(window) : nullptr;
        }
        if (!surface || surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) return nullptr;
        const Uint32 f = surface->format->format;
        if (f != SDL_PIXELFORMAT_ARGB8888 && f != SDL_PIXELFORMAT_RGB888) return nullptr;
        if (surface->w != outW || surface->h != outH) return nullptr;
        return surface;
    }

    // The rows [from, to) of clip.
    static SDL_Rect bandRows(const SDL_Rect& clip, int from, int to) {
        const int y0 = std::max(clip.y, from), y1 = std::min(clip.y + clip.h, to);
        return SDL_Rect{clip.x, y0, clip.w, std::max(0, y1 - y0)};
    }

    // Copies upright, untinted built quad q of picture bmp onto the target surface within clip;
    // columns is the caller's scratch.
    void copyUpright(const BitmapData& bmp, std::size_t q, const SDL_Rect& clip, SDL_Surface* surface,
                     std::vector<int>& columns) const {
        const double tw = bmp.get_width(), th = bmp.get_height();
        auto* pixels = static_cast<uint32_t*>(surface->pixels);
        const std::size_t pitch = static_cast<std::size_t>(surface->pitch) / 4;
        const double clipTop = clip.y, clipBottom = clip.y + clip.h;
        const SDL_Vertex* v = &vertices[q * 4];
        const double left = v[0].position.x, right = v[1].position.x;
        const double top = v[0].position.y, bottom = v[3].position.y;
        if (!(right > left && bottom > top)) return;
        // Pixels whose centres lie in [left, right) x [top, bottom), within the clip.
        const double fy0 = std::max(std::ceil(top - 0.5), clipTop);
        const double fy1 = std::min(std::ceil(bottom - 0.5), clipBottom);
        if (!(fy1 > fy0)) return;
        const double fx0 = std::max(std::ceil(left - 0.5), static_cast<double>(clip.x));
        const double fx1 = std::min(std::ceil(right - 0.5), static_cast<double>(clip.x + clip.w));
        if (!(fx1 > fx0)) return;
        const int x0 = static_cast<int>(fx0), x1 = static_cast<int>(fx1);
        const int y0 = static_cast<int>(fy0), y1 = static_cast<int>(fy1);
        const double ul = v[0].tex_coord.x * tw, ur = v[1].tex_coord.x * tw;
        const double vt = v[0].tex_coord.y * th, vb = v[3].tex_coord.y * th;
        int uMin, uMax, vMin, vMax;
        if (!texelSpan(ul, ur, bmp.get_width(), uMin, uMax) ||
            !texelSpan(vt, vb, bmp.get_height(), vMin, vMax)) {
            return;
        }
        const double dv = (vb - vt) / (bottom - top);
        const double du = (ur - ul) / (right - left);
        const auto column = [&](int x) { return floorIn(ul + (x + 0.5 - left) * du, uMin, uMax); };
        // One texel a pixel, left to right (most sprites): the columns are a plain run.
        const int first = column(x0);
        const bool run = du == 1 && column(x1 - 1) == first + (x1 - 1 - x0);
        if (!run) {
            columns.clear();
            for (int x = x0; x < x1; ++x) columns.push_back(column(x));
        }
        const int* col = columns.data();
        const bool opaque = quadOpaque[q] != 0;  // every texel it samples: rows are plain copies
        const int n = x1 - x0;
        for (int y = y0; y < y1; ++y) {
            const int tv = floorIn(vt + (y + 0.5 - top) * dv, vMin, vMax);
            const uint32_t* src = bmp.data() + static_cast<std::size_t>(tv) * bmp.stride();
            uint32_t* dst = pixels + static_cast<std::size_t>(y) * pitch + x0;
            if (run) {
                src += first;
                if (opaque) {
                    std::memcpy(dst, src, static_cast<std::size_t>(n) * sizeof(uint32_t));
                } else {
                    for (int i = 0; i < n; ++i) put(dst[i], src[i]);
                }
            } else if (opaque) {
                for (int i = 0; i < n; ++i) dst[i] = src[col[i]];
            } else {
                for (int i = 0; i < n; ++i) put(dst[i], src[col[i]]);
            }
        }
    }

    // Runs rows(from, to, band) for the rows [from, to) of the clip: once over all of them, or,
    // for drawing of several milliseconds on one core, at once on a few threads by bands of rows,
    // each band drawing what reaches its rows, in order. Below that the threads' wake-ups and
    // shared memory traffic cost more CPU than they save in time. The work is judged from the
    // built quads' areas: a pixel sampled one by one costs about four copied in rows.
    template <class Rows>
    void byBands(const SDL_Rect& clip, Rows&& rows) {
        constexpr double SHARED_WORK = 1 << 22;
        double work = 0;
        if (BandPool::machineBands() > 1) {
            const PixelBox within{clip.x, clip.y, clip.x + clip.w, clip.y + clip.h};
            for (std::size_t q = 0, quads = quadCount(); q < quads && work < SHARED_WORK; ++q) {
                const PixelBox b = quadBox(q, within);
                if (b.empty()) continue;
                const SDL_Vertex* v = &vertices[q * 4];
                const double weight = copiedInRows(v) ? 1 : 4;
                work += weight * (b.x1 - b.x0) * (b.y1 - b.y0);
            }
        }
        if (work < SHARED_WORK) {
            rows(clip.y, clip.y + clip.h, 0u);
            return;
        }
        if (!bands) bands = std::make_unique<BandPool>(BandPool::machineBands());
        const unsigned n = bands->bands();
        bands->run([&](unsigned band) {
            rows(clip.y + static_cast<int>(static_cast<long>(clip.h) * band / n),
                 clip.y + static_cast<int>(static_cast<long>(clip.h) * (band + 1) / n), band);
        });
    }

    // Whether a built quad is copied row by row on the CPU: upright and untinted.
    static bool copiedInRows(const SDL_Vertex* v) {
        const SDL_Color& c = v[0].color;
        return (c.r & c.g & c.b & c.a) == 0xFF && upright(v);
    }

    // Unsmoothed quads under normal blending are drawn here on the CPU, straight onto the pixels
    // of the software renderer's target, several times faster than SDL's general scaled
    // blending and texel-exactly where its triangles are not. Each quad in turn, as the GPU
    // does: every pixel whose centre falls in it takes the texel under that centre, under the
    // vertex colour, rounded to bytes, and is blended over the pixel as the renderer blends
    // (straight source over a premultiplied or opaque target, rounded); an opaque result is
    // copied, a clear one leaves the pixel alone. Untinted texels come through unchanged, so
    // untinted quads put their texels straight, and upright ones copy whole rows. False, with
    // nothing drawn, where the kit may not write the target.
    bool paintedOnCpu(const DrawCommand& cmd, const Source& s) {
        if (cmd.smoothing) return false;
        SDL_Surface* surface = cpuTarget();
        if (!surface) return false;
        SDL_Rect clip;
        if (!clipPixels(cmd.clip, clip)) return true;  // nothing shows
        SDL_RenderFlush(sdl);  // what SDL holds queued lands first
        ++geometryCalls;       // one call's worth of drawing, done here
        const BitmapData& src = *s.bmp;
        auto* pixels = static_cast<uint32_t*>(surface->pixels);
        const std::size_t pitch = static_cast<std::size_t>(surface->pitch) / 4;
        const std::size_t quads = quadCount();
        bandColumns.resize(BandPool::machineBands());
        byBands(clip, [&](int from, int to, unsigned band) {
            const SDL_Rect rows = bandRows(clip, from, to);
            const PixelBox within{rows.x, rows.y, rows.x + rows.w, rows.y + rows.h};
            MappedQuad tq;
            for (std::size_t q = 0; q < quads; ++q) {
                const SDL_Vertex* v = &vertices[q * 4];
                if (copiedInRows(v)) {
                    copyUpright(src, q, rows, surface, bandColumns[band]);
                    continue;
                }
                const SDL_Color& c = v[0].color;
                const bool untinted = (c.r & c.g & c.b & c.a) == 0xFF;
                // Each band skips the quads that miss its rows before working out their mapping.
                const PixelBox box = quadBox(q, within);
                if (box.empty() || !tq.prepare(v, src, false)) continue;
                if (untinted) {
                    tq.pixels(box, [&](int x, int y, uint32_t p) { put(pixels[static_cast<std::size_t>(y) * pitch + x], p); });
                    continue;
                }
                // Exactly the bytes of a layer holding the quad alone: each channel of the texel
                // times the vertex colour's, rounded.
                tq.pixels(box, [&](int x, int y, uint32_t p) {
                    const uint32_t a = div255((p >> 24) * c.a);
                    if (!a) return;
                    put(pixels[static_cast<std::size_t>(y) * pitch + x],
                        a << 24 | div255((p >> 16 & 0xFF) * c.r) << 16 | div255((p >> 8 & 0xFF) * c.g) << 8 |
                            div255((p & 0xFF) * c.b));
                });
            }
        });
        return true;
    }

    // Whether a built quad is upright: listed top-left, top-right, bottom-right, bottom-left.
    static bool upright(const SDL_Vertex* v) {
        return v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
               v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x &&
               v[1].position.x > v[0].position.x && v[3].position.y > v[0].position.y;
    }

    std::unique_ptr<BandPool> bands;  // made at the first large copy
    // Per band, the texel column of each pixel column of the quad being copied.
    std::vector<std::vector<int>> bandColumns;

    // A lone built quad that paints one opaque colour, untinted, over the whole target (a
    // camera's background) is cleared instead: renderers clear far faster than they copy
    // texels, and the pixels are the same. False, with nothing drawn, for any other quad.
    bool clearedTarget(const DrawCommand& cmd, const Source& s) {
        const SDL_Vertex* v = vertices.data();
        if (quadCount() != 1 || !quadOpaque[0] || s.bmp->get_width() != 1 || s.bmp->get_height() != 1 ||
            !copiedInRows(v)) {
            return false;
        }
        if (!(v[0].position.x <= 0 && v[0].position.y <= 0 && v[1].position.x >= static_cast<float>(outW) &&
              v[3].position.y >= static_cast<float>(outH))) {
            return false;
        }
        if (cmd.clip) {
            SDL_Rect r;
            if (!clipPixels(cmd.clip, r) || r.x > 0 || r.y > 0 || r.x + r.w < outW || r.y + r.h < outH) return false;
        }
        const uint32_t p = s.bmp->data()[0];
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl, p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF, 0xFF);
        SDL_RenderClear(sdl);
        return true;
    }

    // Draws list[from, to): one command, or tile commands that join the first.
    void run(const DrawList& list, std::size_t from, std::size_t to) {
        const DrawCommand& cmd = list[from];
        if (cmd.kind == DrawKind::BITMAP && !cmd.bitmap) return;
        if (screenOnCpu(cmd)) {
            screenFallback(cmd);
            return;
        }
        if (!setClip(cmd.clip)) return;
        const bool premul = cmd.blendMode == BlendMode::MULTIPLY || cmd.blendMode == BlendMode::SCREEN;
        // Opaque pixels need no blending: a plain copy gives the same and fills much faster.
        const bool normal = cmd.blendMode == BlendMode::NORMAL;
        Source s;
        if (!source(cmd, premul, normal, s)) return;
        beginBuild();
        appendQuads(cmd, s, s.m, s.ct, premul, nullptr);
        for (std::size_t k = from + 1; k < to; ++k) appendQuads(list[k], s, list[k].matrix, list[k].colorTransform, premul, nullptr);
        if (vertexCount == 0) return;
        if (normal && (clearedTarget(cmd, s) || paintedOnCpu(cmd, s))) return;
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        switch (cmd.blendMode) {
            case BlendMode::ADD: mode = SDL_BLENDMODE_ADD; break;
            case BlendMode::MULTIPLY: mode = SDL_BLENDMODE_MUL; break;
            case BlendMode::SCREEN: mode = screenMode(); break;
            default: break;  // other modes draw as normal
        }
        drawBuilt(s, premul, cmd.smoothing, normal, mode);
    }

    void draw(const DrawList& list) {
        geometryCalls = 0;
        if (SDL_GetRendererOutputSize(sdl, &outW, &outH) != 0) return;
        for (std::size_t i = 0; i < list.size();) {
            std::size_t j = i + 1;
            if (!screenOnCpu(list[i])) {
                while (j < list.size() && joins(list[i], list[j])) ++j;
            }
            run(list, i, j);
            i = j;
        }
        SDL_RenderSetClipRect(sdl, nullptr);
        sweep();
    }
};

Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* surface) : _impl(std::make_unique<Impl>(renderer, surface)) {}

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
    t->_renderer = std::make_unique<Renderer>(t->_handles->sdl, t->_handles->surface);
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
        Renderer renderer(sdl, surface);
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
