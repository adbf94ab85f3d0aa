/*
 * Defines GraphicAutoAlt's destructor out of line and registers the class by name with a factory
 * taking two ints.
 */
#include "nyx/tile/GraphicAutoAlt.h"

namespace nyx::tile {

GraphicAutoAlt::~GraphicAutoAlt() = default;

void GraphicAutoAlt::registerClass() {
    util::NyxReflect::define<GraphicAutoAlt>("nyx.tile.GraphicAutoAlt").factory<int, int>().done();
}

}  // namespace nyx::tile
