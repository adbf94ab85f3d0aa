/*
 * Registers NyxPlugin for reflection as a NyxBasic with a default factory.
 */
#include "nyx/plugin/NyxPlugin.h"

namespace nyx::plugin {

void NyxPlugin::registerClass() {
    util::NyxReflect::define<NyxPlugin, NyxBasic>("nyx.plugin.NyxPlugin").factory<>().done();
}

}  // namespace nyx::plugin
