// The drawing surfaces for tools, tests and benchmarks, and drawing into a BitmapData.
#include <SDL.h>

#include <string>
#include <vector>

#include "kit/BitmapData.h"
#include "kit/Error.h"
#include "kit/backend/Platform.h"
#include "kit/backend/SdlRenderer.h"
#include "kit/internal/RenderInternal.h"

namespace kit {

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
