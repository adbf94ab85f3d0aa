#include "nyx/input/StageListeners.h"

#include "kit/Lib.h"
#include "kit/Stage.h"

namespace nyx::input {

StageListeners::~StageListeners() {
    auto stage = _stage.lock();
    if (!stage) return;
    for (const auto& [type, id] : _ids) stage->removeEventListener(type, id);
}

void StageListeners::add(const std::string& type, kit::Listener listener) {
    auto stage = kit::Lib::stage();
    if (!stage) return;
    // A device listens on one stage: the one that was there when it was made.
    if (_ids.empty()) _stage = stage;
    if (_stage.lock() != stage) return;
    _ids.emplace_back(type, stage->addEventListener(type, std::move(listener)));
}

}  // namespace nyx::input
