#pragma once
// The engine's global state: the running game, sizes, time, world bounds, frame rates and
// one instance of each front-end. Static members only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kit {
class Stage;
}

namespace nyx {

class NyxBasic;
class NyxObject;
class NyxSprite;
class NyxState;
class NyxGame;
class NyxCamera;

namespace interfaces {
class INyxDestroyable;
}
namespace util {
class NyxRect;
class NyxSave;
}  // namespace util
namespace input {
class NyxSwipe;
namespace keyboard {
class NyxKeyboard;
}
namespace mouse {
class NyxMouse;
}
namespace touch {
class NyxTouchManager;
}
namespace gamepad {
class NyxGamepadManager;
}
}  // namespace input
namespace system {
class NyxVersion;
namespace scaleModes {
class BaseScaleMode;
}
namespace frontEnds {
class InputFrontEnd;
class ConsoleFrontEnd;
class LogFrontEnd;
class WatchFrontEnd;
class DebuggerFrontEnd;
class VCRFrontEnd;
class BitmapFrontEnd;
class CameraFrontEnd;
class PluginFrontEnd;
class SoundFrontEnd;
}  // namespace frontEnds
}  // namespace system

// Callbacks of the overlap tests: notify gets each accepted pair, process decides whether a
// pair counts (and may separate it).
using NotifyCallback =
    std::function<void(const std::shared_ptr<NyxObject>&, const std::shared_ptr<NyxObject>&)>;
using ProcessCallback =
    std::function<bool(const std::shared_ptr<NyxObject>&, const std::shared_ptr<NyxObject>&)>;

class NyxG {
public:
    NyxG() = delete;

    static bool autoPause;
    static bool fixedTimestep;
    static double timeScale;
    static int32_t worldDivisions;
    static std::shared_ptr<NyxCamera> camera;
    static std::shared_ptr<system::NyxVersion> VERSION;
    static std::shared_ptr<NyxGame> game;
    static int32_t drawFramerate;
    static double elapsed;
    static int32_t width;
    static int32_t height;
    static bool fullscreen;
    static std::shared_ptr<util::NyxRect> worldBounds;
    static std::shared_ptr<util::NyxSave> save;
    static std::shared_ptr<input::mouse::NyxMouse> mouse;
    static std::shared_ptr<input::touch::NyxTouchManager> touches;
    static std::vector<std::shared_ptr<input::NyxSwipe>> swipes;
    static std::shared_ptr<input::keyboard::NyxKeyboard> keys;
    static std::shared_ptr<input::gamepad::NyxGamepadManager> gamepads;
    static std::shared_ptr<system::frontEnds::InputFrontEnd> inputs;
    static std::shared_ptr<system::frontEnds::ConsoleFrontEnd> console;
    static std::shared_ptr<system::frontEnds::LogFrontEnd> log;
    static std::shared_ptr<system::frontEnds::WatchFrontEnd> watch;
    static std::shared_ptr<system::frontEnds::DebuggerFrontEnd> debugger;
    static std::shared_ptr<system::frontEnds::VCRFrontEnd> vcr;
    static std::shared_ptr<system::frontEnds::BitmapFrontEnd> bitmap;
    static std::shared_ptr<system::frontEnds::CameraFrontEnd> cameras;
    static std::shared_ptr<system::frontEnds::PluginFrontEnd> plugins;
    static std::shared_ptr<system::frontEnds::SoundFrontEnd> sound;
    static std::shared_ptr<system::scaleModes::BaseScaleMode> _scaleMode;

    // The static initialiser: makes the time settings, version, world bounds, save slot,
    // swipe list, the front-ends and the scale mode anew. Runs once before main; tests may
    // run it again for a clean engine.
    static void staticInit();

    static void init(const std::shared_ptr<NyxGame>& game, int32_t width, int32_t height,
                     double zoom);
    static void reset();
    static void resizeGame(int32_t width, int32_t height);
    static void resetGame();
    static void switchState(const std::shared_ptr<NyxState>& state);
    static void resetState();

    static bool overlap(const std::shared_ptr<NyxBasic>& objectOrGroup1 = nullptr,
                        const std::shared_ptr<NyxBasic>& objectOrGroup2 = nullptr,
                        const NotifyCallback& notifyCallback = nullptr,
                        const ProcessCallback& processCallback = nullptr);
    static bool collide(const std::shared_ptr<NyxBasic>& objectOrGroup1 = nullptr,
                        const std::shared_ptr<NyxBasic>& objectOrGroup2 = nullptr,
                        const NotifyCallback& notifyCallback = nullptr);
    static bool pixelPerfectOverlap(const std::shared_ptr<NyxSprite>& sprite1,
                                    const std::shared_ptr<NyxSprite>& sprite2,
                                    int32_t alphaTolerance = 255,
                                    const std::shared_ptr<NyxCamera>& camera = nullptr);

    // Destroys the object when there is one; always returns null so the caller can clear
    // its reference in the same statement.
    template <class T>
    static std::shared_ptr<T> safeDestroy(const std::shared_ptr<T>& object) {
        if (object) object->destroy();
        return nullptr;
    }

    static void openURL(const std::string& url, const std::string& target = "_blank");

    static int32_t get_updateFramerate();
    static int32_t set_updateFramerate(int32_t framerate);
    static int32_t set_drawFramerate(int32_t framerate);
    static bool set_fullscreen(bool value);
    static std::shared_ptr<system::scaleModes::BaseScaleMode> set_scaleMode(
        const std::shared_ptr<system::scaleModes::BaseScaleMode>& value);
    static std::shared_ptr<system::scaleModes::BaseScaleMode> get_scaleMode() { return _scaleMode; }
    static kit::Stage* get_stage();
    static std::shared_ptr<NyxState> get_state();
};

}  // namespace nyx
