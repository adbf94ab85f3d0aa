#pragma once
// Minimal timer manager: the plugin that runs the timers once per step; holds an empty list
// until the timers arrive.
#include <memory>
#include <vector>

#include "nyx/plugin/NyxPlugin.h"

namespace nyx::plugin {

class TimerManager : public NyxPlugin {
public:
    TimerManager() = default;
    ~TimerManager() override = default;

    void update() override {}
    void onStateSwitch() override { clear(); }
    virtual void clear() {}
};

}  // namespace nyx::plugin
