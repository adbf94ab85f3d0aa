#include "nyx/input/keyboard/NyxKeyboard.h"

namespace nyx::input::keyboard {

static const bool _reflected =
    util::NyxReflect::define<NyxKeyboard>("nyx.input.keyboard.NyxKeyboard").factory<>().done();

}  // namespace nyx::input::keyboard
