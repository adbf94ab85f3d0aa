#pragma once
// Minimal path manager: the plugin that runs the paths once per step; holds an empty list
// until the paths arrive.
#include <memory>
#include <vector>

#include "nyx/plugin/NyxPlugin.h"

namespace nyx::plugin {

class PathManager : public NyxPlugin {
public:
    PathManager() = default;
    ~PathManager() override = default;

    void update() override {}
    void onStateSwitch() override { clear(); }
    virtual void clear() {}
};

}  // namespace nyx::plugin
