#include "nyx/plugin/PathManager.h"

namespace nyx::plugin {

static const bool _reflected =
    util::NyxReflect::define<PathManager, NyxPlugin>("nyx.plugin.PathManager").factory<>().done();

}  // namespace nyx::plugin
