#include "nyx/input/mouse/GraphicCursor.h"

namespace nyx::input::mouse {

GraphicCursor::~GraphicCursor() = default;

static const bool _reflected =
    util::NyxReflect::define<GraphicCursor>("nyx.input.mouse._NyxMouse.GraphicCursor").factory<int, int>().done();

}  // namespace nyx::input::mouse
