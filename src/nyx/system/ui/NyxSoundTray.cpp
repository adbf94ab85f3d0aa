#include "nyx/system/ui/NyxSoundTray.h"

namespace nyx::system::ui {

static const bool _reflected =
    util::NyxReflect::define<NyxSoundTray>("nyx.system.ui.NyxSoundTray").factory<>().done();

NyxSoundTray::NyxSoundTray() { set_visible(false); }

}  // namespace nyx::system::ui
