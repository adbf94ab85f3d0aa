#include "nyx/input/mouse/NyxMouse.h"

namespace nyx::input::mouse {

static const bool _reflected =
    util::NyxReflect::define<NyxMouse>("nyx.input.mouse.NyxMouse").factory<>().done();

NyxMouse::NyxMouse(std::shared_ptr<kit::Sprite> CursorContainer)
    : _cursorContainer(std::move(CursorContainer)) {}

void NyxMouse::destroy() {
    NyxPoint::destroy();
    _cursorContainer = nullptr;
}

}  // namespace nyx::input::mouse
