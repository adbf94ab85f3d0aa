/*
 * Defines GraphicAuto's destructor out of line and registers the class by name with a factory
 * taking two ints.
 */
#include "nyx/tile/GraphicAuto.h"

namespace nyx::tile {

GraphicAuto::~GraphicAuto() = default;

void GraphicAuto::registerClass() {
    util::NyxReflect::define<GraphicAuto>("nyx.tile.GraphicAuto").factory<int, int>().done();
}

}  // namespace nyx::tile
