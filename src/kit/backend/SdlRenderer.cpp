#include "kit/backend/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

#include "kit/BitmapData.h"
#include "kit/Stage.h"
#include "kit/backend/Platform.h"
#include "kit/backend/TextureCache.h"
#include "kit/internal/Blend.h"
#include "kit/internal/CpuPainter.h"
#include "kit/internal/QuadBuilder.h"
#include "kit/internal/ShapeRasters.h"
#include "kit/internal/TintCache.h"
#include "kit/internal/TurnedLayers.h"

namespace kit {

namespace {

// Vertex colours go to SDL as they are.
static_assert(sizeof(render::Rgba) == sizeof(SDL_Color) && offsetof(render::Rgba, a) == offsetof(SDL_Color, a));

// Screen: result = src * (1 - dst) + dst, on premultiplied colours.
SDL_BlendMode screenMode() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDOPERATION_ADD);
}

bool hasOffsets(const ColorTransform& ct) {
    return ct.redOffset != 0 || ct.greenOffset != 0 || ct.blueOffset != 0 || ct.alphaOffset != 0;
}

SDL_Rect sdlRect(const render::PixelBox& b) { return SDL_Rect{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0}; }

// Whether tile command b can be drawn in one geometry call with tile command a: the same
// picture, blend mode, smoothing and clip, and no colour offsets (which recolour the picture).
// Tints are vertex colours and may differ.
bool joins(const DrawCommand& a, const DrawCommand& b) {
    return a.kind == DrawKind::TILES && b.kind == DrawKind::TILES && a.bitmap == b.bitmap &&
           a.blendMode == b.blendMode && a.smoothing == b.smoothing && a.clip == b.clip &&
           !hasOffsets(a.colorTransform) && !hasOffsets(b.colorTransform);
}

}  // namespace

// Chooses, for each command, how it is drawn (SDL's geometry, the kit's own painter, a clear,
// turned-quad layers, the CPU screen fallback) and hands it to SDL.
struct Renderer::Impl {
    SDL_Renderer* sdl;
    // The pixels a software renderer draws into when no texture is its target (a surface of its
    // own, or else its window's); null where the kit must leave all drawing to SDL.
    SDL_Surface* ownSurface = nullptr;
    bool software = false;
    int nativeScreen = -1;  // unknown until first tried
    int geometryCalls = 0;
    int outW = 0, outH = 0;
    TextureCache textures;
    render::TintCache tints;
    render::QuadBuilder quads;
    render::TurnedLayers turned;
    render::CpuPainter painter;
    // The last layer painted of turned quads, alive until it is drawn.
    std::shared_ptr<BitmapData> turnedLayer;
    SDL_Texture* layer = nullptr;  // the screen fallback's
    int layerW = 0, layerH = 0;

    Impl(SDL_Renderer* r, SDL_Surface* surface) : sdl(r), ownSurface(surface), textures(r) {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(r, &info) == 0) software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }

    ~Impl() {
        if (layer) SDL_DestroyTexture(layer);
    }

    Memory::DerivedGraphics derived() const {
        Memory::DerivedGraphics d;
        d.textures = textures.size();
        d.texturePixels = textures.texturePixels();
        d.opaqueMapBytes = textures.opaqueMapBytes();
        d.recoloured = tints.entries();
        d.recolouredPixels = tints.pixels();
        d.recolouredFound = tints.hits();
        d.recolouredMade = tints.misses();
        return d;
    }

    void dropDerived() {
        tints.clear();
        textures.clear();
        turnedLayer.reset();
        if (layer) SDL_DestroyTexture(layer);
        layer = nullptr;
        layerW = layerH = 0;
    }

    render::PixelBox target() const { return render::PixelBox{0, 0, outW, outH}; }

    bool setClip(const std::optional<Rectangle>& clip) {
        if (!clip) {
            SDL_RenderSetClipRect(sdl, nullptr);
            return true;
        }
        render::PixelBox box;
        if (!render::clipBox(clip, outW, outH, box)) return false;
        const SDL_Rect r = sdlRect(box);
        SDL_RenderSetClipRect(sdl, &r);
        return true;
    }

    // What a command samples: the picture (a shape's raster, or the recoloured part of the
    // picture under colour offsets) with its texture once made, and how its quads are placed
    // and coloured.
    struct Source {
        std::shared_ptr<BitmapData> bmp;
        SDL_Texture* tex = nullptr;
        render::QuadBuilder::Source quads;
        Matrix m;
        ColorTransform ct;
    };

    // judge: find the quads that draw only opaque pixels, which need no blending. False when
    // there is nothing to draw.
    bool source(const DrawCommand& cmd, bool judge, Source& s) {
        s.m = cmd.matrix;
        s.ct = cmd.colorTransform;
        if (cmd.kind == DrawKind::SHAPE) {
            s.bmp = render::rasterShape(cmd, outW, outH, s.m);
            judge = false;
        } else {
            s.bmp = cmd.bitmap;
        }
        if (!s.bmp || s.bmp->get_width() <= 0 || s.bmp->get_height() <= 0) return false;
        if (hasOffsets(s.ct)) {
            int x0 = 0, y0 = 0, x1 = s.bmp->get_width(), y1 = s.bmp->get_height();
            if (cmd.kind == DrawKind::TILES && !render::tileBox(cmd, x1, y1, x0, y0, x1, y1)) return false;
            s.bmp = tints.recoloured(s.bmp, s.ct, x0, y0, x1 - x0, y1 - y0);
            s.quads.ox = x0;
            s.quads.oy = y0;
            s.ct = ColorTransform();
            judge = false;
        }
        if (judge) s.quads.opaque = textures.opaqueMap(s.bmp);
        s.quads.bmp = s.bmp.get();
        return true;
    }

    // The source's texture (premul: colours premultiplied, for multiply and screen), made when
    // first needed: what the kit paints itself needs none (a recoloured copy or the backdrop
    // would otherwise be held twice). False when SDL cannot make one.
    bool sourceTexture(Source& s, bool premul) {
        if (!s.tex) s.tex = textures.texture(s.bmp, premul);
        return s.tex != nullptr;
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
        const render::BuiltQuads built = quads.built();
        const render::Vertex* v = built.vertices.data();
        constexpr int stride = sizeof(render::Vertex);
        SDL_RenderGeometryRaw(sdl, tex, &v->x, stride, reinterpret_cast<const SDL_Color*>(&v->color), stride, &v->u,
                              stride, static_cast<int>(built.vertices.size()), quads.indices() + first * 6,
                              static_cast<int>(count * 6), sizeof(int));
        ++geometryCalls;
    }

    // Draws built quads [first, end) under normal blending, with long runs of opaque ones (and
    // a range opaque throughout) copied without blending; painting order is kept.
    void normalGeometry(SDL_Texture* tex, std::size_t first, std::size_t end) {
        constexpr std::size_t MIN_RUN = 16;  // shorter runs are not worth a call of their own
        std::size_t start = first;           // first quad not drawn yet
        for (std::size_t i = first; i < end;) {
            if (!quads.opaque(i)) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < end && quads.opaque(j)) ++j;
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

    // Paints the listed turned quads into a layer, appends its upright quad, and returns the
    // layer's texture; null when nothing shows.
    SDL_Texture* turnedLayerTexture(const BitmapData& src, bool premul, std::span<const std::size_t> which) {
        render::PixelBox area;
        std::shared_ptr<BitmapData> painted = turned.paint(quads.built(), src, premul, which, target(), area);
        if (!painted) return nullptr;
        turnedLayer = painted;
        quads.appendBox(area.x0, area.y0, area.x1, area.y1);
        SDL_Texture* tex = textures.texture(painted, premul);
        if (tex) SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
        return tex;
    }

    // Draws the built quads in order: runs of commands in one call each, and on the software
    // renderer each command with turned quads (not smoothed) through layers of the kit's (SDL's
    // software triangles sample a texel off wherever a quad is not upright).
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
        for (std::size_t k = 0; k < quads.spans().size(); ++k) {
            const render::QuadBuilder::Span span = quads.spans()[k];
            if (!(software && span.turned && !smoothing)) {
                if (from == to) from = span.first;
                to = span.end;
                continue;
            }
            if (from < to) drawRange(s.tex, from, to);
            from = to = 0;
            turned.group(quads.built(), span.first, span.end, target());
            for (std::size_t c = 0; c < turned.clusters(); ++c) {
                if (SDL_Texture* painted = turnedLayerTexture(*s.bmp, premul, turned.cluster(c)))
                    drawRange(painted, quads.count() - 1, quads.count());
            }
        }
        if (from < to) drawRange(s.tex, from, to);
    }

    // Screen blending on the CPU: the command is drawn alone into a clear layer, and the
    // layer is screened over the target's pixels under it.
    void screenFallback(const DrawCommand& cmd) {
        Source s;
        if (!source(cmd, false, s) || !sourceTexture(s, false)) return;
        quads.begin();
        double bounds[4] = {1e300, 1e300, -1e300, -1e300};
        quads.append(cmd, s.quads, s.m, s.ct, false, bounds);
        if (quads.count() == 0) return;
        const int ax0 = std::max(0, static_cast<int>(std::floor(bounds[0])));
        const int ay0 = std::max(0, static_cast<int>(std::floor(bounds[1])));
        const int ax1 = std::min(outW, static_cast<int>(std::ceil(bounds[2])));
        const int ay1 = std::min(outH, static_cast<int>(std::ceil(bounds[3])));
        SDL_Rect area{ax0, ay0, std::max(0, ax1 - ax0), std::max(0, ay1 - ay0)};
        render::PixelBox clip;
        if (!render::clipBox(cmd.clip, outW, outH, clip)) return;
        const SDL_Rect clipR = sdlRect(clip);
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
        SDL_Texture* patch = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, area.w, area.h);
        if (!patch) return;
        SDL_UpdateTexture(patch, nullptr, dst.data(), area.w * 4);
        SDL_SetTextureBlendMode(patch, SDL_BLENDMODE_NONE);
        SDL_RenderSetClipRect(sdl, nullptr);
        SDL_RenderCopy(sdl, patch, nullptr, &area);
        SDL_RenderFlush(sdl);
        SDL_DestroyTexture(patch);
    }

    bool screenOnCpu(const DrawCommand& cmd) { return cmd.blendMode == BlendMode::SCREEN && !screenNative(); }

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

    // Unsmoothed quads under normal blending on the software renderer are drawn by the kit's
    // painter straight onto the renderer's pixels: several times faster than SDL's general
    // scaled blending, and texel-exact where its triangles are not. False, with nothing drawn,
    // where the kit may not write the target.
    bool paintedOnCpu(const DrawCommand& cmd, const Source& s) {
        if (cmd.smoothing) return false;
        SDL_Surface* surface = cpuTarget();
        if (!surface) return false;
        render::PixelBox clip;
        if (!render::clipBox(cmd.clip, outW, outH, clip)) return true;  // nothing shows
        SDL_RenderFlush(sdl);  // what SDL holds queued lands first
        ++geometryCalls;       // one call's worth of drawing, done here
        const render::Surface pixels{static_cast<uint32_t*>(surface->pixels),
                                     static_cast<std::size_t>(surface->pitch) / 4, surface->w, surface->h};
        painter.paint(quads.built(), *s.bmp, pixels, clip);
        return true;
    }

    // A lone built quad that paints one opaque colour, untinted, over the whole target (a
    // camera's background) is cleared instead: renderers clear far faster than they copy
    // texels, and the pixels are the same. False, with nothing drawn, for any other quad.
    bool clearedTarget(const DrawCommand& cmd, const Source& s) {
        const render::Vertex* v = quads.vertices();
        if (quads.count() != 1 || !quads.opaque(0) || s.bmp->get_width() != 1 || s.bmp->get_height() != 1 ||
            !render::copiedInRows(v)) {
            return false;
        }
        if (!(v[0].x <= 0 && v[0].y <= 0 && v[1].x >= static_cast<float>(outW) && v[3].y >= static_cast<float>(outH)))
            return false;
        if (cmd.clip) {
            render::PixelBox r;
            if (!render::clipBox(cmd.clip, outW, outH, r) || r.x0 > 0 || r.y0 > 0 || r.x1 < outW || r.y1 < outH)
                return false;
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
        if (!source(cmd, normal, s)) return;
        quads.begin();
        quads.append(cmd, s.quads, s.m, s.ct, premul);
        for (std::size_t k = from + 1; k < to; ++k)
            quads.append(list[k], s.quads, list[k].matrix, list[k].colorTransform, premul);
        if (quads.count() == 0) return;
        if (normal && (clearedTarget(cmd, s) || paintedOnCpu(cmd, s))) return;
        if (!sourceTexture(s, premul)) return;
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
        tints.sweep();
        textures.sweep();
    }
};

namespace {

// The renderers made and not yet destroyed (all on the main thread). Never freed: a renderer
// held by another static may be destroyed after this list would be.
std::vector<Renderer*>& alive() {
    static auto* list = new std::vector<Renderer*>;
    return *list;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* surface) : _impl(std::make_unique<Impl>(renderer, surface)) {
    alive().push_back(this);
}

Renderer::~Renderer() { std::erase(alive(), this); }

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

Memory::DerivedGraphics Renderer::derived() const { return _impl->derived(); }

void Renderer::dropDerived() { _impl->dropDerived(); }

Memory::DerivedGraphics backend::derivedGraphics() {
    Memory::DerivedGraphics sum;
    for (const Renderer* r : alive()) {
        const Memory::DerivedGraphics d = r->derived();
        sum.textures += d.textures;
        sum.texturePixels += d.texturePixels;
        sum.opaqueMapBytes += d.opaqueMapBytes;
        sum.recoloured += d.recoloured;
        sum.recolouredPixels += d.recolouredPixels;
        sum.recolouredFound += d.recolouredFound;
        sum.recolouredMade += d.recolouredMade;
    }
    return sum;
}

void backend::dropDerivedGraphics() {
    for (Renderer* r : alive()) r->dropDerived();
}

}  // namespace kit
