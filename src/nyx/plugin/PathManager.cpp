/*
 * Holds paths for per-step updating as an invisible plugin. add keeps each path at most once,
 * update advances the unpaused paths, and clear, run on every state switch and on destroy, hands
 * each path back to NyxPath's pool.
 */
#include "nyx/plugin/PathManager.h"

#include "nyx/util/NyxArrayUtil.h"
#include "nyx/util/NyxPath.h"

namespace nyx::plugin {

PathManager::PathManager() { set_visible(false); }

void PathManager::clear() {
    while (!_paths.empty()) {
        auto path = _paths.back();
        _paths.pop_back();
        util::NyxPath::put(path);
    }
}

void PathManager::remove(const std::shared_ptr<util::NyxPath>& path, bool ReturnInPool) {
    util::NyxArrayUtil::fastSplice(_paths, path);
    // The path is removed from the list in every case and goes back to the pool only when
    // ReturnInPool is set.
    if (ReturnInPool) util::NyxPath::put(path);
}

void PathManager::add(const std::shared_ptr<util::NyxPath>& path) {
    if (!path || util::NyxArrayUtil::indexOf(_paths, path) >= 0) return;
    _paths.push_back(path);
}

void PathManager::update() {
    // The size is read again on each pass, so a path added during an update is still reached in
    // the same loop.
    for (size_t i = 0; i < _paths.size(); i++) {
        const auto path = _paths[i];
        if (path && !path->paused) path->update();
    }
}

void PathManager::onStateSwitch() { clear(); }

void PathManager::destroy() {
    clear();
    _paths = {};
    NyxPlugin::destroy();
}

void PathManager::registerClass() {
    util::NyxReflect::define<PathManager, NyxPlugin>("nyx.plugin.PathManager").factory<>().done();
}

}  // namespace nyx::plugin
