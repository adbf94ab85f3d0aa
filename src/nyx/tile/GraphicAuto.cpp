#include "nyx/tile/GraphicAuto.h"

namespace nyx::tile {

GraphicAuto::~GraphicAuto() = default;

static const bool _reflected = util::NyxReflect::define<GraphicAuto>("nyx.tile.GraphicAuto").factory<int, int>().done();

}  // namespace nyx::tile
