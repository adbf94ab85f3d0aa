#pragma once
// The plugin that updates every registered tween once per step and drops them all at a
// state switch. Never drawn.
#include <memory>
#include <vector>

#include "nyx/plugin/NyxPlugin.h"

namespace nyx::tweens {
class NyxTween;
}

namespace nyx::plugin {

class TweenManager : public NyxPlugin {
public:
    static void registerClass();
    // Each tween at most once; removal moves the last tween into the gap.
    std::vector<std::shared_ptr<tweens::NyxTween>> list;

    TweenManager();
    ~TweenManager() override = default;

    // Removes every tween (destroying each when asked) and starts a new empty list.
    virtual void clear(bool destroy = false);
    // Destroys the tween first when asked; it becomes inactive either way.
    virtual std::shared_ptr<tweens::NyxTween> remove(const std::shared_ptr<tweens::NyxTween>& tween,
                                                     bool destroy = false);
    // A tween already listed is returned unchanged (not started).
    virtual std::shared_ptr<tweens::NyxTween> add(const std::shared_ptr<tweens::NyxTween>& tween,
                                                  bool start = false);

    // Updates the active tweens, then finishes those that reached their end, in list order.
    void update() override;
    void onStateSwitch() override;
};

}  // namespace nyx::plugin
