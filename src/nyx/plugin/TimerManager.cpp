/*
 * Keeps the timers this plugin advances each step: add appends a timer not yet listed, update
 * walks the list by index, and remove or clear take timers out and hand them to NyxTimer::put.
 * Both a state switch and destroy empty the list through clear.
 */
#include "nyx/plugin/TimerManager.h"

#include "nyx/util/NyxArrayUtil.h"
#include "nyx/util/NyxTimer.h"

namespace nyx::plugin {

TimerManager::TimerManager() { set_visible(false); }

void TimerManager::clear() {
    while (!_timers.empty()) {
        auto timer = _timers.back();
        _timers.pop_back();
        util::NyxTimer::put(timer);
    }
}

void TimerManager::remove(const std::shared_ptr<util::NyxTimer>& timer, bool ReturnInPool) {
    util::NyxArrayUtil::fastSplice(_timers, timer);
    if (ReturnInPool) util::NyxTimer::put(timer);
}

void TimerManager::add(const std::shared_ptr<util::NyxTimer>& timer) {
    if (!timer || util::NyxArrayUtil::indexOf(_timers, timer) >= 0) return;
    _timers.push_back(timer);
}

void TimerManager::update() {
    for (size_t i = 0; i < _timers.size(); i++) {
        const auto timer = _timers[i];
        // A timer is advanced only while it is unfinished, unpaused and has a time above zero, so
        // a zero-time timer stays listed but is never updated.
        if (timer && !timer->finished && !timer->paused && timer->time > 0) timer->update();
    }
}

void TimerManager::onStateSwitch() { clear(); }

void TimerManager::destroy() {
    clear();
    _timers = {};
    NyxPlugin::destroy();
}

void TimerManager::registerClass() {
    util::NyxReflect::define<TimerManager, NyxPlugin>("nyx.plugin.TimerManager").factory<>().done();
}

}  // namespace nyx::plugin
