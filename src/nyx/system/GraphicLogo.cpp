#include "nyx/system/GraphicLogo.h"

namespace nyx::system {

GraphicLogo::~GraphicLogo() = default;

static const bool _reflected =
    util::NyxReflect::define<GraphicLogo>("nyx.system.GraphicLogo").factory<int, int>().done();

}  // namespace nyx::system
