#pragma once
// The plugin that advances every registered timer once per step; at a state switch every
// timer goes back to the pool without its callback being called. Never drawn.
#include <memory>
#include <vector>

#include "nyx/plugin/NyxPlugin.h"

namespace nyx::util {
class NyxTimer;
}

namespace nyx::plugin {

class TimerManager : public NyxPlugin {
public:
    static void registerClass();
    // In registration order until a removal moves the last timer into the gap.
    std::vector<std::shared_ptr<util::NyxTimer>> _timers;

    TimerManager();
    ~TimerManager() override = default;

    // Pools every timer, last first.
    virtual void clear();
    virtual void remove(const std::shared_ptr<util::NyxTimer>& timer, bool ReturnInPool = true);
    // A timer already listed is not added twice.
    virtual void add(const std::shared_ptr<util::NyxTimer>& timer);

    // Timers registered during the pass are reached by the same pass.
    void update() override;
    void onStateSwitch() override;
    void destroy() override;
};

}  // namespace nyx::plugin
