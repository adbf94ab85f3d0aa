#pragma once
// The watch list: accepts every call and does nothing in this build.
#include <memory>
#include <string>

namespace nyx::system::frontEnds {

class WatchFrontEnd {
public:
    virtual ~WatchFrontEnd() = default;
    virtual void removeMouse() {}
    virtual void addMouse() {}
    virtual void removeQuick(const std::string& /*name*/) {}
    virtual void addQuick(const std::string& /*name*/, const std::string& /*value*/) {}
    virtual void remove(const std::shared_ptr<void>& /*object*/, const std::string& /*field*/) {}
    virtual void add(const std::shared_ptr<void>& /*object*/, const std::string& /*field*/,
                     const std::string& /*displayName*/ = "") {}
};

}  // namespace nyx::system::frontEnds
