#pragma once
// The stage listeners of an input device. They stay registered for the device's whole life
// (its destroy() keeps them), and are removed when the device itself goes away, so a stage
// that outlives a device never calls into freed memory.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/EventDispatcher.h"

namespace kit {
class Stage;
}

namespace nyx::input {

class StageListeners {
public:
    StageListeners() = default;
    ~StageListeners();
    StageListeners(const StageListeners&) = delete;
    StageListeners& operator=(const StageListeners&) = delete;

    // Listens on the kit's stage; without a stage (no window yet) nothing is registered.
    void add(const std::string& type, kit::Listener listener);

private:
    std::weak_ptr<kit::Stage> _stage;
    std::vector<std::pair<std::string, kit::ListenerId>> _ids;
};

}  // namespace nyx::input
