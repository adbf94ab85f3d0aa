#pragma once
// The program's window and its loop: package identity, window and stage creation, the frame
// loop (input dispatch, enter-frame, rendering), the millisecond timer, opening web pages and
// reporting fatal errors.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "kit/URLRequest.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace kit {

class Input;
class Sprite;
class Stage;

class Lib {
public:
    // Window flags of create().
    static constexpr int FULLSCREEN = 0x1;
    static constexpr int BORDERLESS = 0x2;
    static constexpr int RESIZABLE = 0x4;
    static constexpr int HARDWARE = 0x8;
    static constexpr int VSYNC = 0x10;
    static constexpr int HW_AA = 0x20;
    static constexpr int HW_AA_HIRES = 0x60;
    static constexpr int ALLOW_SHADERS = 0x80;
    static constexpr int REQUIRE_SHADERS = 0x100;
    static constexpr int DEPTH_BUFFER = 0x200;
    static constexpr int STENCIL_BUFFER = 0x400;

    // The program's identity; saved data goes to the per-user folder of (company, file).
    static void setPackage(const std::string& company, const std::string& file, const std::string& packageName,
                           const std::string& version);
    static const std::string& get_company();
    static const std::string& get_file();
    static const std::string& get_packageName();
    static const std::string& get_version();

    // Opens the window and its stage (with the root clip as its child), then calls onReady.
    // background is 0xRRGGBB. Raises kit::Error when a window exists already or SDL fails;
    // "cannot open a window: ..." when no display answers and no headless video driver
    // (SDL_VIDEODRIVER=offscreen or dummy) is named.
    static void create(const std::function<void()>& onReady, int width, int height, double frameRate = 60,
                       std::uint32_t background = 0xFFFFFF, int flags = 0, const std::string& title = "");
    // Whether create() has made the window (and shutdown() has not closed it).
    static bool isCreated();
    // Closes the window and drops the stage; create() may then be called again.
    static void shutdown();

    // Runs frames until exit() or the window is closed (or destroyed by another program).
    static void run();
    // One pass of the loop: dispatches the queued SDL events in arrival order, then, when the
    // stage's frame interval has passed on getTimer(), sends "enterFrame" to every listening
    // display object and renders the stage. True when a frame was rendered.
    static bool runFrame();
    // Ends run() after the current pass.
    static void exit();
    static bool get_exitRequested();

    // The root clip (a child of the stage) and the stage; null before create().
    static std::shared_ptr<Sprite> current();
    static std::shared_ptr<Stage> stage();
    static SDL_Window* window();
    static SDL_Renderer* renderer();
    // The translation of SDL input into kit events (present after create()).
    static Input* input();

    // Milliseconds since the kit started, never decreasing.
    static int getTimer();
    // Replaces the clock of getTimer() (tests); resetTimerSource() restores the real one.
    static void setTimerSource(std::function<int()> source);
    static void resetTimerSource();

    // Opens an http or https address in the system's browser; any other scheme, or an
    // address with control characters, is refused (false). Characters that may not appear in
    // an address are percent-encoded first. target is accepted and not used.
    static bool getURL(const URLRequest& request, const std::string& target = "_blank");
    // The address getURL would open, or "" when it refuses it.
    static std::string sanitizeURL(const std::string& url);
    // Replaces what opens addresses (tests); an empty function restores SDL's opener.
    static void setURLOpener(std::function<bool(const std::string&)> opener);

    // Switches the window for a stage display state ("normal", "fullScreen", ...).
    static void applyDisplayState(const std::string& displayState);

    // Reports a fatal error: always a line on standard error and, when there is a display, a
    // message box captioned "Error"; where the system has none, the same caption and message
    // in the program's own window (opened for it if need be), until it is closed or a key
    // pressed.
    static void fatal(const std::string& message);
    // The program's entry: runs start, then the loop while a window is open. An exception
    // escaping either is reported through fatal() and gives 1; otherwise 0.
    static int runMain(const std::function<void()>& start);

private:
    static void handleEvent(const SDL_Event& event);
    static void syncStageSize(bool dispatchResize);
    static void broadcastEnterFrame();
    static void render();
};

}  // namespace kit
