/*
 * Holds the tweens this plugin drives: add lists a tween once and may start it, update steps each
 * active tween and then calls finish on those that ended, remove makes a tween inactive and
 * unlists it, and clear removes them all from a snapshot. A state switch clears with destroy set,
 * so each tween is destroyed too.
 */
#include "nyx/plugin/TweenManager.h"

#include <optional>

#include "nyx/tweens/NyxTween.h"
#include "nyx/util/NyxArrayUtil.h"

namespace nyx::plugin {

TweenManager::TweenManager() { set_visible(false); }

void TweenManager::clear(bool destroy) {
    // Work on a copy: removing reorders the list.
    const auto tweens = list;
    for (const auto& t : tweens) remove(t, destroy);
    list = {};
}

std::shared_ptr<tweens::NyxTween> TweenManager::remove(const std::shared_ptr<tweens::NyxTween>& tween,
                                                       bool destroy) {
    if (!tween) return nullptr;
    if (destroy) tween->destroy();
    tween->active = false;
    util::NyxArrayUtil::fastSplice(list, tween);
    return tween;
}

std::shared_ptr<tweens::NyxTween> TweenManager::add(const std::shared_ptr<tweens::NyxTween>& tween,
                                                    bool start) {
    if (!tween) return nullptr;
    if (util::NyxArrayUtil::indexOf(list, tween) >= 0) return tween;
    list.push_back(tween);
    if (start) tween->start();
    return tween;
}

void TweenManager::update() {
    // Made only in a step in which some tween finished.
    std::optional<std::vector<std::shared_ptr<tweens::NyxTween>>> finished;
    // The size is read on every pass, so a tween added during the walk is met in the same step.
    for (size_t i = 0; i < list.size(); i++) {
        const auto tween = list[i];
        if (!tween || !tween->active) continue;
        tween->update();
        if (tween->finished) {
            if (!finished) finished.emplace();
            finished->push_back(tween);
        }
    }
    if (!finished) return;
    // finish runs only after the walk has ended, so list changes made while finishing do not
    // disturb it.
    for (const auto& tween : *finished) tween->finish();
}

void TweenManager::onStateSwitch() { clear(true); }

void TweenManager::registerClass() {
    util::NyxReflect::define<TweenManager, NyxPlugin>("nyx.plugin.TweenManager").factory<>().done();
}

}  // namespace nyx::plugin
