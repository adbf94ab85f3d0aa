#include "game/MenuState.h"

#include "nyx/util/NyxReflect.h"

namespace game {

void MenuState::registerClass() {
    nyx::util::NyxReflect::define<MenuState, nyx::NyxState>("MenuState").factory<>().done();
}

}  // namespace game
