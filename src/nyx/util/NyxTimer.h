#pragma once
// Minimal timer statics: the one timer manager.
#include <memory>

namespace nyx::plugin {
class TimerManager;
}

namespace nyx::util {

class NyxTimer {
public:
    static std::shared_ptr<plugin::TimerManager> manager;
    virtual ~NyxTimer() = default;
};

}  // namespace nyx::util
