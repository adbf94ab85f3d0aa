#include "nyx/input/gamepad/NyxGamepadManager.h"

namespace nyx::input::gamepad {

static const bool _reflected =
    util::NyxReflect::define<NyxGamepadManager>("nyx.input.gamepad.NyxGamepadManager").factory<>().done();

}  // namespace nyx::input::gamepad
