#pragma once
// The plugin list: at most one plugin per simple class name, run front to back each step.
#include <cstdint>
#include <memory>
#include <vector>

#include "nyx/plugin/NyxPlugin.h"
#include "nyx/util/NyxReflect.h"

namespace nyx::plugin {
class TimerManager;
class TweenManager;
class PathManager;
}  // namespace nyx::plugin

namespace nyx::system::frontEnds {

class PluginFrontEnd {
public:
    std::vector<std::shared_ptr<plugin::NyxPlugin>> list;

    // Makes the timer, tween and path managers and lists them in that order.
    PluginFrontEnd();
    virtual ~PluginFrontEnd() = default;

    virtual void onResize(int32_t width, int32_t height);
    virtual void onStateSwitch();
    virtual void draw();
    virtual void update();
    // Takes out every instance of the class; true when one was taken out.
    virtual bool removeType(const util::NyxClass* objectClass);
    // Takes out that very plugin; returns it.
    virtual std::shared_ptr<plugin::NyxPlugin> remove(const std::shared_ptr<plugin::NyxPlugin>& plugin);
    // The first listed instance of the class (subclasses included), or null.
    virtual std::shared_ptr<plugin::NyxPlugin> get(const util::NyxClass* objectClass) const;

    // Lists the plugin unless one of the same simple class name is listed; returns it either way.
    template <class T>
    std::shared_ptr<T> add(const std::shared_ptr<T>& plugin) {
        if (!plugin) return plugin;
        if (!addPlugin(plugin)) return plugin;
        return plugin;
    }
    virtual std::shared_ptr<plugin::TimerManager> add_nyx_plugin_TimerManager(
        const std::shared_ptr<plugin::TimerManager>& plugin);
    virtual std::shared_ptr<plugin::TweenManager> add_nyx_plugin_TweenManager(
        const std::shared_ptr<plugin::TweenManager>& plugin);
    virtual std::shared_ptr<plugin::PathManager> add_nyx_plugin_PathManager(
        const std::shared_ptr<plugin::PathManager>& plugin);

private:
    bool addPlugin(const std::shared_ptr<plugin::NyxPlugin>& plugin);
};

}  // namespace nyx::system::frontEnds
