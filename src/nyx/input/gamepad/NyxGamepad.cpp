/*
 * Holds one pad's state as the manager's event handlers write it, and answers queries about that
 * state. Button states run on a four-step scale from JUST_RELEASED through RELEASED and PRESSED to
 * JUST_PRESSED, and the comparisons rely on that order: any state above RELEASED counts as held.
 * The manager sets states when events arrive, and update() must run once per step to turn the
 * "just" states into steady ones. destroy() also drops the records and the hat and ball points, so
 * the null checks elsewhere then report no input.
 */
#include "nyx/input/gamepad/NyxGamepad.h"

#include <cmath>

namespace nyx::input::gamepad {

NyxGamepad::NyxGamepad(int32_t ID, double GlobalDeadZone)
    : axis(6, 0.0), ball(std::make_shared<util::NyxPoint>()), hat(std::make_shared<util::NyxPoint>()), id(ID) {
    // A 0 here leaves the 0.15 default in place, so a manager whose global dead zone is 0 still
    // makes new pads with 0.15.
    if (GlobalDeadZone != 0) deadZone = GlobalDeadZone;
}

bool NyxGamepad::get_dpadRight() const { return hat && hat->x > 0; }
bool NyxGamepad::get_dpadLeft() const { return hat && hat->x < 0; }
bool NyxGamepad::get_dpadDown() const { return hat && hat->y > 0; }
bool NyxGamepad::get_dpadUp() const { return hat && hat->y < 0; }

std::shared_ptr<NyxGamepadButton> NyxGamepad::findButton(int32_t ButtonID) const {
    const auto found = buttons.find(ButtonID);
    return found == buttons.end() ? nullptr : found->second;
}

std::shared_ptr<NyxGamepadButton> NyxGamepad::getButton(int32_t ButtonID) {
    // operator[] inserts an empty handle for a new number, which the next line fills, so every
    // lookup through here can grow the map. The queries use findButton so that they add no
    // records.
    auto& button = buttons[ButtonID];
    if (!button) button = std::make_shared<NyxGamepadButton>(ButtonID);
    return button;
}

bool NyxGamepad::anyButton() const {
    for (const auto& [number, button] : buttons) {
        if (button && button->current > RELEASED) return true;
    }
    return false;
}

bool NyxGamepad::anyInput() const {
    if (anyButton()) return true;
    for (double value : axis) {
        if (value != 0) return true;
    }
    if (ball && (ball->x != 0 || ball->y != 0)) return true;
    return hat && (hat->x != 0 || hat->y != 0);
}

double NyxGamepad::getAxis(int32_t AxisID) const {
    if (AxisID < 0 || static_cast<size_t>(AxisID) >= axis.size()) return 0;
    const double value = axis[static_cast<size_t>(AxisID)];
    // The comparison is strict: with a dead zone of 0.15, a reading of 0.15 returns 0 and a
    // reading of 0.16 returns 0.16.
    return std::fabs(value) > deadZone ? value : 0;
}

int32_t NyxGamepad::firstButtonID(bool (*test)(int32_t)) const {
    for (const auto& [number, button] : buttons) {
        if (button && test(button->current)) return button->id;
    }
    return -1;
}

int32_t NyxGamepad::firstJustReleasedButtonID() const {
    return firstButtonID([](int32_t state) { return state == JUST_RELEASED; });
}

int32_t NyxGamepad::firstJustPressedButtonID() const {
    return firstButtonID([](int32_t state) { return state == JUST_PRESSED; });
}

int32_t NyxGamepad::firstPressedButtonID() const {
    return firstButtonID([](int32_t state) { return state > RELEASED; });
}

bool NyxGamepad::justReleased(int32_t ButtonID) const {
    const auto button = findButton(ButtonID);
    return button && button->current == JUST_RELEASED;
}

bool NyxGamepad::justPressed(int32_t ButtonID) const {
    const auto button = findButton(ButtonID);
    return button && button->current == JUST_PRESSED;
}

bool NyxGamepad::pressed(int32_t ButtonID) const {
    const auto button = findButton(ButtonID);
    return button && button->current > RELEASED;
}

bool NyxGamepad::checkStatus(int32_t ButtonID, int32_t Status) const {
    const auto button = findButton(ButtonID);
    return button && button->current == Status;
}

void NyxGamepad::update() {
    for (const auto& [number, button] : buttons) {
        if (!button) continue;
        // Trace: a press sets current to JUST_PRESSED while last is RELEASED. The first update
        // only copies current into last, so the state stays visible for that step. The second
        // update finds both at JUST_PRESSED and moves current to PRESSED.
        if (button->last == JUST_RELEASED && button->current == JUST_RELEASED) {
            button->current = RELEASED;
        } else if (button->last == JUST_PRESSED && button->current == JUST_PRESSED) {
            button->current = PRESSED;
        }
        button->last = button->current;
    }
}

void NyxGamepad::reset() {
    for (const auto& [number, button] : buttons) {
        if (button) button->reset();
    }
    for (double& value : axis) value = 0;
    if (hat) hat->set(0, 0);
    if (ball) ball->set(0, 0);
}

void NyxGamepad::destroy() {
    buttons.clear();
    axis.clear();
    hat = nullptr;
    ball = nullptr;
}

}  // namespace nyx::input::gamepad
