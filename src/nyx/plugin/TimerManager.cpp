#include "nyx/plugin/TimerManager.h"

namespace nyx::plugin {

static const bool _reflected =
    util::NyxReflect::define<TimerManager, NyxPlugin>("nyx.plugin.TimerManager").factory<>().done();

}  // namespace nyx::plugin
