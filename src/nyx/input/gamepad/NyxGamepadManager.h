#pragma once
// The game-pad device (NyxG::gamepads): one NyxGamepad per device number heard from, made on
// its first joystick event and kept until destroy(). Pads and buttons are visited in
// ascending numbers, which decides "first".
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "nyx/input/StageListeners.h"
#include "nyx/input/gamepad/NyxGamepad.h"
#include "nyx/interfaces/INyxInput.h"
#include "nyx/util/NyxReflect.h"

namespace kit {
class JoystickEvent;
}

namespace nyx::input::gamepad {

class NyxGamepadManager : public interfaces::INyxInput, public util::Reflectable {
public:
    static void registerClass();
    using Gamepads = std::vector<std::shared_ptr<NyxGamepad>>;

    std::map<int32_t, std::shared_ptr<NyxGamepad>> _gamepads;
    // Property: read directly, write through set_globalDeadZone.
    double globalDeadZone = 0;
    // The pad made most recently, and the first one made.
    std::shared_ptr<NyxGamepad> lastActive;
    std::shared_ptr<NyxGamepad> firstActive;

    // Listens to the stage's "axisMove", "ballMove", "buttonDown", "buttonUp" and "hatMove".
    NyxGamepadManager();
    ~NyxGamepadManager() override = default;

    // Stores the value and gives it to every existing pad (0 included).
    virtual double set_globalDeadZone(double Value);
    // Every pad ever heard from.
    virtual int32_t get_numActiveGamepads() const;
    void onFocusLost() override;
    void onFocus() override;
    void update() override;
    virtual void handleHatMove(kit::JoystickEvent& FlashEvent);
    virtual void handleBallMove(kit::JoystickEvent& FlashEvent);
    virtual void handleAxisMove(kit::JoystickEvent& FlashEvent);
    virtual void handleButtonUp(kit::JoystickEvent& FlashEvent);
    virtual void handleButtonDown(kit::JoystickEvent& FlashEvent);
    void reset() override;
    // Destroys and forgets every pad; the stage listeners stay.
    void destroy() override;
    virtual bool anyJustReleased(int32_t ButtonID) const;
    virtual bool anyJustPressed(int32_t ButtonID) const;
    virtual bool anyPressed(int32_t ButtonID) const;
    virtual bool anyInput() const;
    virtual bool anyButton() const;
    // The first pad with any input, or null; its id, or -1.
    virtual std::shared_ptr<NyxGamepad> getFirstActiveGamepad() const;
    virtual int32_t getFirstActiveGamepadID() const;
    // Appends the pads with any input (or their ids) to the given list, or to a new one.
    virtual Gamepads getActiveGamepads(Gamepads* GamepadArray = nullptr) const;
    virtual std::vector<int32_t> getActiveGamepadIDs(std::vector<int32_t>* IDsArray = nullptr) const;
    // The pad of that device, made (with globalDeadZone) on first use.
    virtual std::shared_ptr<NyxGamepad> getByID(int32_t GamepadID);

private:
    StageListeners _listeners;
};

}  // namespace nyx::input::gamepad
