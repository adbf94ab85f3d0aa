#pragma once
// One game pad, by the kit's device number: button records made on first use, the latest
// axis values, hat and ball positions, and a dead zone. Hat and ball are filtered when their
// events arrive; axes are stored raw and filtered when read through getAxis.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "nyx/input/gamepad/NyxGamepadButton.h"
#include "nyx/interfaces/INyxDestroyable.h"
#include "nyx/util/NyxPoint.h"

namespace nyx::input::gamepad {

class NyxGamepad : public interfaces::INyxDestroyable {
public:
    static constexpr int32_t JUST_RELEASED = -1;
    static constexpr int32_t RELEASED = 0;
    static constexpr int32_t PRESSED = 1;
    static constexpr int32_t JUST_PRESSED = 2;

    // Six zeros at first, then the list of the latest axis event.
    std::vector<double> axis;
    std::shared_ptr<util::NyxPoint> ball;
    std::shared_ptr<util::NyxPoint> hat;
    double deadZone = 0.15;
    // Ascending button numbers: the first record is the lowest number.
    std::map<int32_t, std::shared_ptr<NyxGamepadButton>> buttons;
    int32_t id;

    // A GlobalDeadZone other than 0 replaces the default dead zone.
    explicit NyxGamepad(int32_t ID, double GlobalDeadZone = 0);
    ~NyxGamepad() override = default;

    // From the hat: right x > 0, left x < 0, down y > 0, up y < 0.
    virtual bool get_dpadRight() const;
    virtual bool get_dpadLeft() const;
    virtual bool get_dpadDown() const;
    virtual bool get_dpadUp() const;
    // A button held, or any raw axis, ball or hat value other than 0 (NaN included).
    virtual bool anyInput() const;
    virtual bool anyButton() const;
    // 0 out of range or within the dead zone (a value equal to it included).
    virtual double getAxis(int32_t AxisID) const;
    // The id of the first record in that state, or -1.
    virtual int32_t firstJustReleasedButtonID() const;
    virtual int32_t firstJustPressedButtonID() const;
    virtual int32_t firstPressedButtonID() const;
    // False for a button without a record.
    virtual bool justReleased(int32_t ButtonID) const;
    virtual bool justPressed(int32_t ButtonID) const;
    virtual bool pressed(int32_t ButtonID) const;
    // The exact state: PRESSED does not match JUST_PRESSED here.
    virtual bool checkStatus(int32_t ButtonID, int32_t Status) const;
    void destroy() override;
    // Clears states and values; keeps the records and the axis count.
    virtual void reset();
    // Ages the "just" states once per step.
    virtual void update();
    // The record of that number, made on first use.
    virtual std::shared_ptr<NyxGamepadButton> getButton(int32_t ButtonID);

private:
    std::shared_ptr<NyxGamepadButton> findButton(int32_t ButtonID) const;
    int32_t firstButtonID(bool (*test)(int32_t)) const;
};

}  // namespace nyx::input::gamepad
