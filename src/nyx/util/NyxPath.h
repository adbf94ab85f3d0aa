#pragma once
// Minimal path statics: the one path manager.
#include <memory>

namespace nyx::plugin {
class PathManager;
}

namespace nyx::util {

class NyxPath {
public:
    static std::shared_ptr<plugin::PathManager> manager;
    virtual ~NyxPath() = default;
};

}  // namespace nyx::util
