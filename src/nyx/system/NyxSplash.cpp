#include "nyx/system/NyxSplash.h"

#include "nyx/NyxG.h"

namespace nyx::system {

static const bool _reflected =
    util::NyxReflect::define<NyxSplash, NyxState>("nyx.system.NyxSplash").factory<const util::NyxClass*>().done();

NyxSplash::NyxSplash(const util::NyxClass* NextState) : _nextState(NextState) {}

void NyxSplash::update() {
    NyxState::update();
    if (!_nextState) return;
    auto next = std::dynamic_pointer_cast<NyxState>(_nextState->createInstance());
    _nextState = nullptr;
    if (next) NyxG::switchState(next);
}

void NyxSplash::destroy() {
    _nextState = nullptr;
    NyxState::destroy();
}

}  // namespace nyx::system
