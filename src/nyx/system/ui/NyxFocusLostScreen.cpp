#include "nyx/system/ui/NyxFocusLostScreen.h"

namespace nyx::system::ui {

static const bool _reflected =
    util::NyxReflect::define<NyxFocusLostScreen>("nyx.system.ui.NyxFocusLostScreen").factory<>().done();

NyxFocusLostScreen::NyxFocusLostScreen() { set_visible(false); }

}  // namespace nyx::system::ui
