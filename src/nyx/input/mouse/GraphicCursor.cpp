/*
 * Holds the out-of-line destructor and registers the cursor for reflection with a factory taking
 * two ints.
 */
#include "nyx/input/mouse/GraphicCursor.h"

namespace nyx::input::mouse {

GraphicCursor::~GraphicCursor() = default;

void GraphicCursor::registerClass() {
    util::NyxReflect::define<GraphicCursor>("nyx.input.mouse._NyxMouse.GraphicCursor").factory<int, int>().done();
}

}  // namespace nyx::input::mouse
