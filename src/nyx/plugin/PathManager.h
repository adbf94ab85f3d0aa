#pragma once
// The plugin that steers every registered path once per step, after the timers and tweens;
// at a state switch every path goes back to the pool. Never drawn.
#include <memory>
#include <vector>

#include "nyx/plugin/NyxPlugin.h"

namespace nyx::util {
class NyxPath;
}

namespace nyx::plugin {

class PathManager : public NyxPlugin {
public:
    static void registerClass();
    std::vector<std::shared_ptr<util::NyxPath>> _paths;

    PathManager();
    ~PathManager() override = default;

    // Pools every path, last first, without callbacks and leaving velocities alone.
    virtual void clear();
    virtual void remove(const std::shared_ptr<util::NyxPath>& path, bool ReturnInPool = true);
    virtual void add(const std::shared_ptr<util::NyxPath>& path);

    // Updates every path that is not paused.
    void update() override;
    void onStateSwitch() override;
    void destroy() override;
};

}  // namespace nyx::plugin
