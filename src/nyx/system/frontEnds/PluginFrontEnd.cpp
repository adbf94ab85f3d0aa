/*
 * Keeps the engine's plugins in one ordered list and drives them. The constructor lists the three
 * managers and stores them in their classes' static manager fields. add refuses a second plugin
 * with the same simple name. The hooks call each plugin that exists, with update also needing
 * active and draw also needing visible. get and removeType match by class, and remove matches by
 * pointer.
 */
#include "nyx/system/frontEnds/PluginFrontEnd.h"

#include "nyx/plugin/PathManager.h"
#include "nyx/plugin/TimerManager.h"
#include "nyx/plugin/TweenManager.h"
#include "nyx/system/frontEnds/SimpleClassName.h"
#include "nyx/tweens/NyxTween.h"
#include "nyx/util/NyxPath.h"
#include "nyx/util/NyxTimer.h"

namespace nyx::system::frontEnds {

PluginFrontEnd::PluginFrontEnd() {
    // add returns its argument even when it refuses it, so the static fields get these objects
    // either way.
    util::NyxTimer::manager = add_nyx_plugin_TimerManager(std::make_shared<plugin::TimerManager>());
    tweens::NyxTween::manager = add_nyx_plugin_TweenManager(std::make_shared<plugin::TweenManager>());
    util::NyxPath::manager = add_nyx_plugin_PathManager(std::make_shared<plugin::PathManager>());
}

bool PluginFrontEnd::addPlugin(const std::shared_ptr<plugin::NyxPlugin>& plugin) {
    // Only non-null plugins arrive, filtered by add. Example: a second TimerManager matches the
    // listed one's name and is refused.
    const std::string name = simpleClassName(*plugin);
    for (const auto& p : list) {
        if (p && simpleClassName(*p) == name) return false;
    }
    list.push_back(plugin);
    return true;
}

std::shared_ptr<plugin::TimerManager> PluginFrontEnd::add_nyx_plugin_TimerManager(
    const std::shared_ptr<plugin::TimerManager>& plugin) {
    return add(plugin);
}
std::shared_ptr<plugin::TweenManager> PluginFrontEnd::add_nyx_plugin_TweenManager(
    const std::shared_ptr<plugin::TweenManager>& plugin) {
    return add(plugin);
}
std::shared_ptr<plugin::PathManager> PluginFrontEnd::add_nyx_plugin_PathManager(
    const std::shared_ptr<plugin::PathManager>& plugin) {
    return add(plugin);
}

std::shared_ptr<plugin::NyxPlugin> PluginFrontEnd::get(const util::NyxClass* objectClass) const {
    // A null class finds nothing; otherwise the first match in list order wins.
    if (!objectClass) return nullptr;
    for (const auto& p : list) {
        if (p && objectClass->isInstance(p.get())) return p;
    }
    return nullptr;
}

std::shared_ptr<plugin::NyxPlugin> PluginFrontEnd::remove(
    const std::shared_ptr<plugin::NyxPlugin>& plugin) {
    // Walks from the back and stops at the first hit, so only the last listed copy of the pointer
    // goes; an unlisted plugin is still returned.
    for (auto i = list.size(); i-- > 0;) {
        if (list[i] == plugin) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    return plugin;
}

bool PluginFrontEnd::removeType(const util::NyxClass* objectClass) {
    if (!objectClass) return false;
    bool removed = false;
    // Walking backward, each erase shifts only entries already checked, so no match is skipped.
    for (auto i = list.size(); i-- > 0;) {
        if (list[i] && objectClass->isInstance(list[i].get())) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        }
    }
    return removed;
}

// The hooks walk by index and re-read the size: a plugin may change the list meanwhile.
void PluginFrontEnd::update() {
    for (size_t i = 0; i < list.size(); i++) {
        // The copy keeps the plugin alive if its hook removes it from the list.
        auto p = list[i];
        if (p && p->exists && p->active) p->update();
    }
}

void PluginFrontEnd::draw() {
    for (size_t i = 0; i < list.size(); i++) {
        auto p = list[i];
        if (p && p->exists && p->visible) p->draw();
    }
}

void PluginFrontEnd::onStateSwitch() {
    for (size_t i = 0; i < list.size(); i++) {
        auto p = list[i];
        if (p && p->exists) p->onStateSwitch();
    }
}

void PluginFrontEnd::onResize(int32_t width, int32_t height) {
    for (size_t i = 0; i < list.size(); i++) {
        auto p = list[i];
        if (p && p->exists) p->onResize(width, height);
    }
}

}  // namespace nyx::system::frontEnds
