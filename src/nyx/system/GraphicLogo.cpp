/*
 * Defines the logo bitmap's destructor and registers the class by name with a two-int factory.
 */
#include "nyx/system/GraphicLogo.h"

namespace nyx::system {

GraphicLogo::~GraphicLogo() = default;

void GraphicLogo::registerClass() {
    util::NyxReflect::define<GraphicLogo>("nyx.system.GraphicLogo").factory<int, int>().done();
}

}  // namespace nyx::system
