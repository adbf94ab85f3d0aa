#pragma once
// Minimal tween manager: the plugin that runs the tweens once per step; holds an empty list
// until the tweens arrive.
#include <memory>
#include <vector>

#include "nyx/plugin/NyxPlugin.h"

namespace nyx::plugin {

class TweenManager : public NyxPlugin {
public:
    TweenManager() = default;
    ~TweenManager() override = default;

    void update() override {}
    void onStateSwitch() override { clear(); }
    virtual void clear() {}
};

}  // namespace nyx::plugin
