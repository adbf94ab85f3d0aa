#include "nyx/input/touch/NyxTouchManager.h"

namespace nyx::input::touch {

static const bool _reflected =
    util::NyxReflect::define<NyxTouchManager>("nyx.input.touch.NyxTouchManager").factory<>().done();

}  // namespace nyx::input::touch
