#include "nyx/plugin/NyxPlugin.h"

namespace nyx::plugin {

static const bool _reflected =
    util::NyxReflect::define<NyxPlugin, NyxBasic>("nyx.plugin.NyxPlugin").factory<>().done();

}  // namespace nyx::plugin
