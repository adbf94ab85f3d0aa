#pragma once
// Synthesised input for tests and tools: each call queues the SDL event a real device would
// produce, so the kit's own translation (Lib::runFrame, Input::pumpEvents) handles it.
// Game pads are SDL virtual joysticks, which work without any hardware.
#include <cstdint>
#include <string>

namespace kit {

class InputInjector {
public:
    static constexpr int MOD_SHIFT = 1;
    static constexpr int MOD_CTRL = 2;
    static constexpr int MOD_ALT = 4;
    static constexpr int MOD_CAPS = 8;

    static constexpr int BUTTON_LEFT = 1;
    static constexpr int BUTTON_MIDDLE = 2;
    static constexpr int BUTTON_RIGHT = 3;
    static constexpr int BUTTON_X1 = 4;

    enum class Finger { DOWN, MOVE, UP };
    enum class Window { FOCUS_GAINED, FOCUS_LOST, ENTER, LEAVE, MOVED, CLOSE };

    // Starts (and stops) SDL's event and game-pad subsystems when no window is open.
    static bool start();
    static void stop();
    // Drops every queued event.
    static void flush();

    // A key by SDL's key name ("A", "Space", "Left", "Keypad 0", "F1", ";", ...); false when
    // the name is unknown.
    static bool key(bool down, const std::string& name, int modifiers = 0, bool repeat = false);
    // A key by SDL's raw key and scan codes (layouts whose keys have no Latin names).
    static bool rawKey(bool down, std::int32_t sdlKey, int sdlScancode, int modifiers = 0, bool repeat = false);
    // Coordinates are window pixels.
    static bool mouseButton(bool down, int button, int x, int y);
    static bool mouseMove(int x, int y);
    static bool mouseWheel(int steps, bool flipped = false);
    // x and y are fractions (0…1) of the window.
    static bool finger(Finger phase, std::int64_t fingerId, float x, float y);
    static bool window(Window event);

    // Virtual game pads; the result is the SDL device index, or -1.
    static int attachPad(bool gameController, int axes, int buttons, int hats);
    static bool detachPad(int deviceIndex);
    // Raw joystick values: an axis −32768…32767, a button, a hat as x and y in −1, 0, 1.
    static bool padAxis(int deviceIndex, int axis, int value);
    static bool padButton(int deviceIndex, int button, bool down);
    static bool padHat(int deviceIndex, int hat, int x, int y);
    // Virtual pads have no balls; this queues the ball event of an opened pad directly.
    static bool padBall(int deviceIndex, int ball, int xrel, int yrel);
    // SDL's number of connected joysticks.
    static int numPads();
};

}  // namespace kit
