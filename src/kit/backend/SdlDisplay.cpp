#include "kit/backend/SdlDisplay.h"

#include <SDL_syswm.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace kit {

namespace {

// Set once no display could be reached: a fatal error then has nowhere to be shown.
bool displayUnreachable = false;

}  // namespace

bool hasDisplay() {
    if (displayUnreachable) return false;
    const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : std::getenv("SDL_VIDEODRIVER");
    if (!driver) return true;
    return std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

namespace {

#if defined(KIT_X11) && defined(SDL_VIDEO_DRIVER_X11)
// A window destroyed by another program makes the X server refuse every later request naming
// it; Xlib's default handler of X errors then ends the process. The kit's handler takes errors
// about its window as the window being closed and passes any other on.
struct XWatch {
    Window window = 0;
    XErrorHandler previous = nullptr;
    bool installed = false;
    bool gone = false;
    void (*onGone)() = nullptr;
};

XWatch& xWatch() {
    static XWatch w;
    return w;
}

int onXError(Display* display, XErrorEvent* error) {
    XWatch& w = xWatch();
    if (w.window && error->resourceid == w.window &&
        (error->error_code == BadWindow || error->error_code == BadDrawable)) {
        w.gone = true;
    }
    // Once the window is gone, every request still naming it fails in turn.
    if (w.gone) {
        if (w.onGone) w.onGone();
        return 0;
    }
    return w.previous ? w.previous(display, error) : 0;
}
#endif

// Installed before SDL's video starts: SDL's own handler passes errors on to the one it found,
// and puts that one back only as it closes its connections, whose last errors (a wake-up sent
// to the gone window) must still be heard.
void hearXErrors(void (*onWindowGone)()) {
#if defined(KIT_X11) && defined(SDL_VIDEO_DRIVER_X11)
    XWatch& w = xWatch();
    if (onWindowGone) w.onGone = onWindowGone;
    if (w.installed) return;
    w.previous = XSetErrorHandler(onXError);
    w.installed = true;
#else
    (void)onWindowGone;
#endif
}

}  // namespace

void watchWindow(SDL_Window* window) {
#if defined(KIT_X11) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    xWatch().window = info.info.x11.window;
    xWatch().gone = false;
#else
    (void)window;
#endif
}

void unwatchWindow() {
#if defined(KIT_X11) && defined(SDL_VIDEO_DRIVER_X11)
    XWatch& w = xWatch();
    w.window = 0;
    w.gone = false;
    if (w.installed && !SDL_WasInit(SDL_INIT_VIDEO)) {
        XSetErrorHandler(w.previous);
        w.installed = false;
    }
#endif
}

std::string startVideo(void (*onWindowGone)()) {
    hearXErrors(onWindowGone);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        displayUnreachable = !SDL_GetHint(SDL_HINT_VIDEODRIVER);
        std::string why = SDL_GetError();
        unwatchWindow();
        return why;
    }
    if (SDL_GetHint(SDL_HINT_VIDEODRIVER) || hasDisplay()) return "";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    unwatchWindow();
    displayUnreachable = true;
    const char* display = std::getenv("DISPLAY");
    return display && *display ? std::string("the display \"") + display + "\" cannot be reached"
                               : std::string("no display is set (DISPLAY is not set)");
}

bool windowGone() {
#if defined(KIT_X11) && defined(SDL_VIDEO_DRIVER_X11)
    return xWatch().gone;
#else
    return false;
#endif
}

SDL_Renderer* softwareRenderer(SDL_Window* window) {
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// An X server without DRI (through which Mesa reaches a GPU) or NVIDIA's GLX can only have
// OpenGL carried out on the CPU; Xvfb is one. Loading OpenGL just to learn that costs a
// quarter of a second at start.
GpuSign displayGpu(SDL_Window* window) {
#if defined(KIT_X11) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display) {
        return GpuSign::UNKNOWN;
    }
    int opcode = 0, event = 0, error = 0;
    for (const char* ext : {"DRI3", "DRI2", "NV-GLX"}) {
        if (XQueryExtension(info.info.x11.display, ext, &opcode, &event, &error)) return GpuSign::PRESENT;
    }
    return GpuSign::NONE;
#else
    (void)window;
    return GpuSign::UNKNOWN;
#endif
}

bool openGlOnCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) {
        return false;
    }
    if (!SDL_GL_GetCurrentContext()) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return false;
    const std::string n(reinterpret_cast<const char*>(name));
    for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
        if (n.find(cpu) != std::string::npos) return true;
    }
    return false;
}

}  // namespace kit
