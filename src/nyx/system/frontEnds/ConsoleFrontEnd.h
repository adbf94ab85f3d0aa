#pragma once
// The console: accepts every call and does nothing in this build.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nyx::system::frontEnds {

class ConsoleFrontEnd {
public:
    virtual ~ConsoleFrontEnd() = default;

    bool autoPause = true;

    virtual void addCommand(const std::vector<std::string>& /*aliases*/,
                            const std::function<void()>& /*processFunction*/,
                            const std::string& /*help*/ = "", const std::string& /*paramHelp*/ = "",
                            int /*numParams*/ = 0, int /*paramCutoff*/ = -1) {}
    virtual void registerObject(const std::string& /*alias*/,
                                const std::shared_ptr<void>& /*object*/) {}
    virtual void registerFunction(const std::string& /*alias*/,
                                  const std::function<void()>& /*function*/) {}
};

}  // namespace nyx::system::frontEnds
