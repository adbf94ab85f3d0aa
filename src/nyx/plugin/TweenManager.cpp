#include "nyx/plugin/TweenManager.h"

namespace nyx::plugin {

static const bool _reflected =
    util::NyxReflect::define<TweenManager, NyxPlugin>("nyx.plugin.TweenManager").factory<>().done();

}  // namespace nyx::plugin
