#include "kit/Lib.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "kit/AtomicFile.h"
#include "kit/Error.h"
#include "kit/Event.h"
#include "kit/Input.h"
#include "kit/Mouse.h"
#include "kit/backend/ErrorPage.h"
#include "kit/backend/SdlDisplay.h"
#include "kit/backend/SdlRenderer.h"
#include "kit/SharedObject.h"
#include "kit/SoundMixer.h"
#include "kit/Sprite.h"
#include "kit/Stage.h"
#include "kit/Timer.h"

namespace kit {

namespace {

struct Package {
    std::string company, file, packageName, version;
};

struct State {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<Renderer> renderer;
    std::shared_ptr<Stage> stage;
    std::shared_ptr<Sprite> current;
    std::unique_ptr<Input> input;
    bool exitRequested = false;
    double lastFrame = 0;
    bool framed = false;
};

Package& package() {
    static Package p;
    return p;
}

State& state() {
    static State s;
    return s;
}

const auto clockStart = std::chrono::steady_clock::now();

int realTimer() {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - clockStart);
    return static_cast<int>(ms.count());
}

std::function<int()>& timerSource() {
    static std::function<int()> source;
    return source;
}

std::function<bool(const std::string&)>& urlOpener() {
    static std::function<bool(const std::string&)> opener;
    return opener;
}

bool isFullScreen(const std::string& displayState) {
    return displayState == StageDisplayState::FULL_SCREEN ||
           displayState == StageDisplayState::FULL_SCREEN_INTERACTIVE;
}

}  // namespace

void Lib::setPackage(const std::string& company, const std::string& file, const std::string& packageName,
                     const std::string& version) {
    package() = Package{company, file, packageName, version};
    SharedObject::setPackage(company, file);
}

const std::string& Lib::get_company() { return package().company; }
const std::string& Lib::get_file() { return package().file; }
const std::string& Lib::get_packageName() { return package().packageName; }
const std::string& Lib::get_version() { return package().version; }

void Lib::create(const std::function<void()>& onReady, int width, int height, double frameRate,
                 std::uint32_t background, int flags, const std::string& title) {
    State& s = state();
    if (s.window) throw Error("Lib.create: the window exists already");
    if (width <= 0 || height <= 0) throw Error("Lib.create: the window size must be positive");
    // A window destroyed by another program ends the loop as a close request does.
    const std::string noWindow = startVideo([] { state().exitRequested = true; });
    if (!noWindow.empty()) throw Error("cannot open a window: " + noWindow);
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        unwatchWindow();
        throw Error("Lib.create: SDL could not start: " + why);
    }
    // Pads SDL does not know yet may be described in a mapping file beside the program.
    SDL_RWops* mappings = SDL_RWFromFile("gamecontrollerdb.txt", "rb");
    if (mappings) SDL_GameControllerAddMappingsFromRW(mappings, 1);

    // A 2-D stage needs no depth or stencil buffer; without them GPU-less drivers fill faster.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    // Naming a render driver in the environment turns SDL's batching off unless asked for.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_BATCHING, "1", SDL_HINT_DEFAULT);
    Uint32 windowFlags = SDL_WINDOW_SHOWN;
    if (flags & FULLSCREEN) windowFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (flags & BORDERLESS) windowFlags |= SDL_WINDOW_BORDERLESS;
    if (flags & RESIZABLE) windowFlags |= SDL_WINDOW_RESIZABLE;
    s.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                windowFlags);
    if (!s.window) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
        unwatchWindow();
        throw Error("cannot open a window: " + why);
    }
    Uint32 rendererFlags = (flags & HARDWARE) ? SDL_RENDERER_ACCELERATED : 0;
    if (flags & VSYNC) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
    // The headless drivers have no screen to show a GPU's work on; unless a renderer is asked
    // for by name, the software one draws there (and starts in a fraction of the time).
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (!hasDisplay() && !named) rendererFlags = SDL_RENDERER_SOFTWARE;
    // OpenGL on the CPU runs a shader for every pixel of every picture, 1920 x 1080 of
    // background alone each frame; SDL's software renderer copies and blends the same pixels
    // straight into the window's memory at a third of the cost or less. Unless a renderer was
    // named, it draws wherever there is no GPU.
    if (!named && displayGpu(s.window) == GpuSign::NONE) rendererFlags = SDL_RENDERER_SOFTWARE;
    if (named && std::strcmp(named, "software") == 0) rendererFlags = SDL_RENDERER_SOFTWARE;
    if (rendererFlags == SDL_RENDERER_SOFTWARE) {
        s.sdlRenderer = softwareRenderer(s.window);
    } else {
        s.sdlRenderer = SDL_CreateRenderer(s.window, -1, rendererFlags);
        // Where the display server could not tell, OpenGL names its own renderer.
        if (s.sdlRenderer && !named && openGlOnCpu(s.sdlRenderer)) {
            SDL_DestroyRenderer(s.sdlRenderer);
            s.sdlRenderer = nullptr;
        }
    }
    // Without a GPU (or on the headless drivers) SDL's software renderer draws.
    if (!s.sdlRenderer) s.sdlRenderer = softwareRenderer(s.window);
    if (!s.sdlRenderer) {
        std::string why = SDL_GetError();
        shutdown();
        throw Error("Lib.create: no renderer for the window: " + why);
    }
    s.renderer = std::make_unique<Renderer>(s.sdlRenderer);
    // Only now: choosing the renderer may have replaced the first window.
    watchWindow(s.window);

    int w = width, h = height;
    SDL_GetRendererOutputSize(s.sdlRenderer, &w, &h);
    s.stage = std::make_shared<Stage>(w, h, background & 0xFFFFFF);
    s.stage->set_frameRate(frameRate);
    if (flags & FULLSCREEN) s.stage->set_displayState(StageDisplayState::FULL_SCREEN_INTERACTIVE);
    s.stage->onDisplayStateChange = [](const std::string& v) { applyDisplayState(v); };
    s.current = std::make_shared<Sprite>();
    s.stage->addChild(s.current);

    s.input = std::make_unique<Input>();
    s.input->set_stage(s.stage);
    s.input->set_hitTest([](double x, double y) {
        Input::Hit hit;
        State& st = state();
        if (!st.stage) return hit;
        st.stage->setPointer(x, y);
        auto target = st.stage->hitTest(x, y);
        if (!target || target.get() == st.stage.get()) return hit;
        Point local = target->globalToLocal(Point(x, y));
        hit.target = target;
        hit.localX = local.x;
        hit.localY = local.y;
        return hit;
    });
    syncStageSize(false);
    SDL_ShowCursor(Mouse::get_visible() ? SDL_ENABLE : SDL_DISABLE);

    s.exitRequested = false;
    s.framed = false;
    if (onReady) onReady();
}

bool Lib::isCreated() { return state().window != nullptr; }

void Lib::shutdown() {
    State& s = state();
    s.input.reset();
    s.current.reset();
    s.stage.reset();
    s.renderer.reset();
    if (s.sdlRenderer) SDL_DestroyRenderer(s.sdlRenderer);
    s.sdlRenderer = nullptr;
    if (s.window) {
        SDL_DestroyWindow(s.window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
        unwatchWindow();
    }
    s.window = nullptr;
    s.framed = false;
}

void Lib::syncStageSize(bool dispatchResize) {
    State& s = state();
    if (!s.window || !s.stage) return;
    int windowW = 0, windowH = 0, w = 0, h = 0;
    SDL_GetWindowSize(s.window, &windowW, &windowH);
    if (!s.sdlRenderer || SDL_GetRendererOutputSize(s.sdlRenderer, &w, &h) != 0) {
        w = windowW;
        h = windowH;
    }
    if (s.input) s.input->set_viewport(windowW, windowH, w, h);
    if (w == s.stage->get_stageWidth() && h == s.stage->get_stageHeight()) return;
    s.stage->setStageSize(w, h);
    if (dispatchResize) {
        Event e(Event::RESIZE);
        s.stage->dispatchEvent(e);
    }
}

void Lib::handleEvent(const SDL_Event& event) {
    State& s = state();
    switch (event.type) {
        case SDL_QUIT:
            s.exitRequested = true;
            return;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED) {
                syncStageSize(true);
                return;
            }
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                s.exitRequested = true;
                return;
            }
            break;
        default:
            break;
    }
    if (s.input) s.input->handle(event);
}

void Lib::broadcastEnterFrame() {
    State& s = state();
    if (!s.stage) return;
    // Everyone listening when the frame begins hears it, even if the list changes meanwhile.
    std::vector<std::shared_ptr<DisplayObject>> listeners;
    std::vector<std::shared_ptr<DisplayObject>> pending{s.stage};
    while (!pending.empty()) {
        auto obj = std::move(pending.back());
        pending.pop_back();
        if (obj->hasEventListener(Event::ENTER_FRAME)) listeners.push_back(obj);
        if (auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(obj)) {
            const auto& children = container->children();
            pending.insert(pending.end(), children.rbegin(), children.rend());
        }
    }
    for (const auto& obj : listeners) {
        Event e(Event::ENTER_FRAME);
        obj->dispatchEvent(e);
    }
}

void Lib::render() {
    State& s = state();
    if (!s.renderer || !s.stage) return;
    s.renderer->renderStage(*s.stage);
    SDL_RenderPresent(s.sdlRenderer);
}

bool Lib::runFrame() {
    State& s = state();
    std::vector<SDL_Event> queue;
    SDL_Event event;
    while (SDL_PollEvent(&event)) queue.push_back(event);
    for (const SDL_Event& e : queue) {
        handleEvent(e);
        if (!s.stage) return false;  // a handler shut the kit down
    }
    if (!s.stage) return false;
    // Sound ends and timer ticks reach their listeners on this thread, every pass.
    SoundMixer::dispatchCompleted();
    Timer::dispatchDue();
    if (!s.stage) return false;

    double now = getTimer();
    double rate = s.stage->get_frameRate();
    double interval = rate > 0 ? 1000.0 / rate : 0.0;
    // The beat is fractional (16.67 ms at 60 fps); a hair of tolerance keeps rounding from skipping a frame.
    if (s.framed && now - s.lastFrame + 1e-6 < interval) return false;
    // Keep the beat of the frame rate; after a stall start a fresh beat instead of catching up.
    s.lastFrame = (s.framed && now - s.lastFrame < 2 * interval) ? s.lastFrame + interval : now;
    s.framed = true;
    broadcastEnterFrame();
    if (!s.stage) return false;
    render();
    return true;
}

void Lib::run() {
    State& s = state();
    while (s.stage && !s.exitRequested) {
        runFrame();
        if (!s.stage || s.exitRequested) break;
        // Sleep until the next frame is due or an event arrives.
        double rate = s.stage->get_frameRate();
        double interval = rate > 0 ? 1000.0 / rate : 0.0;
        double wait = s.lastFrame + interval - getTimer();
        if (wait >= 1) SDL_WaitEventTimeout(nullptr, static_cast<int>(wait));
    }
}

void Lib::exit() { state().exitRequested = true; }

bool Lib::get_exitRequested() { return state().exitRequested; }

std::shared_ptr<Sprite> Lib::current() { return state().current; }
std::shared_ptr<Stage> Lib::stage() { return state().stage; }
SDL_Window* Lib::window() { return state().window; }
SDL_Renderer* Lib::renderer() { return state().sdlRenderer; }
Input* Lib::input() { return state().input.get(); }

int Lib::getTimer() {
    const auto& source = timerSource();
    return source ? source() : realTimer();
}

void Lib::setTimerSource(std::function<int()> source) { timerSource() = std::move(source); }

void Lib::resetTimerSource() { timerSource() = nullptr; }

std::string Lib::sanitizeURL(const std::string& url) {
    std::size_t colon = url.find("://");
    if (colon == std::string::npos) return "";
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https") return "";
    std::string rest = url.substr(colon + 3);
    if (rest.empty() || rest[0] == '/' || rest[0] == '?' || rest[0] == '#') return "";  // no host
    static const char* allowed =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~:/?#[]@!$&'()*+,;=%";
    std::string out = scheme + "://";
    for (unsigned char c : rest) {
        if (c < 0x20 || c == 0x7F) return "";  // control characters have no place in an address
        if (c < 0x80 && std::strchr(allowed, c)) {
            out += static_cast<char>(c);
        } else {
            static const char* hex = "0123456789ABCDEF";
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

bool Lib::getURL(const URLRequest& request, const std::string& /*target*/) {
    std::string url = sanitizeURL(request.url);
    if (url.empty()) {
        std::fprintf(stderr, "Lib.getURL: refused \"%s\": only http and https addresses open\n",
                     request.url.c_str());
        return false;
    }
    const auto& opener = urlOpener();
    if (opener) return opener(url);
    // SDL starts the browser directly, without a shell.
    return SDL_OpenURL(url.c_str()) == 0;
}

void Lib::setURLOpener(std::function<bool(const std::string&)> opener) { urlOpener() = std::move(opener); }

void Lib::applyDisplayState(const std::string& displayState) {
    State& s = state();
    if (!s.window) return;
    Uint32 mode = isFullScreen(displayState) ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    if ((SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == mode) return;
    SDL_SetWindowFullscreen(s.window, mode);
    // Some drivers change the size without telling; the stage follows the window either way.
    syncStageSize(true);
}

void Lib::fatal(const std::string& message) {
    std::fprintf(stderr, "Error: %s\n", message.c_str());
    std::fflush(stderr);
    if (!hasDisplay() || windowGone()) return;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Error", message.c_str(), state().window) == 0) return;
    // No message box on this system (an X server without core fonts, Xvfb among them): the
    // program's own window shows the same.
    try {
        const State& s = state();
        showErrorPage("Error", message, s.window, s.sdlRenderer, s.renderer.get());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "The error could not be shown in a window: %s\n", e.what());
    }
}

int Lib::runMain(const std::function<void()>& start) {
    // A file-size limit then fails the write, which reports it, instead of killing the process.
    ignoreFileSizeLimitSignal();
    try {
        if (start) start();
        if (isCreated()) run();
        shutdown();
        return 0;
    } catch (const std::exception& e) {
        fatal(e.what());
    } catch (...) {
        fatal("unknown error");
    }
    shutdown();
    return 1;
}

}  // namespace kit
