#pragma once
// Reads one game pad straight from the kit's joystick events (the engine's pad manager is not
// used): the buttons held since the last read, the first axis and the last button released.
#include <cstdint>
#include <map>
#include <optional>

#include "nyx/input/StageListeners.h"

namespace kit {
class Event;
}

namespace utils {

class GamepadUtil {
public:
    // The joystick device number this reader listens to.
    int32_t device = 0;
    // Axis 0 of the device's latest axis event.
    double axis = 0;
    // The last released button; -1 once read.
    int32_t lastbuttonUp = 0;
    // Buttons counted as pressed, each mapped to itself.
    std::map<int32_t, int32_t> pressedbuttons;

    // Listens on the kit's stage for "buttonDown", "buttonUp" and "axisMove".
    explicit GamepadUtil(int32_t Device);
    virtual ~GamepadUtil() = default;
    GamepadUtil(const GamepadUtil&) = delete;
    GamepadUtil& operator=(const GamepadUtil&) = delete;

    virtual double getAxis();
    // Returns the last released button and forgets it.
    virtual int32_t getLastbuttonUp();
    virtual int32_t getControllerId();
    virtual const std::map<int32_t, int32_t>& getPressedbuttons();
    // Forgets the pressed buttons after a read, except the run buttons, which stay (both of
    // them) while either is held.
    virtual void clear();
    virtual void axis_Move(kit::Event& event);
    // Any release of the device empties the map.
    virtual void button_Up(kit::Event& event);
    virtual void button_Down(kit::Event& event);
    // Stops listening; the stage may outlive the reader. Safe to call more than once.
    virtual void destroy();

private:
    // Removes the stage listeners when reset or destroyed.
    std::optional<nyx::input::StageListeners> _listeners;
};

}  // namespace utils
