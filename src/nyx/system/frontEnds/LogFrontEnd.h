#pragma once
// The log: accepts every call and shows nothing; can reroute global trace output.
#include <memory>
#include <string>
#include <vector>

#include "nyx/system/debug/Trace.h"

namespace nyx::system::debug {
class LogStyle;
}

namespace nyx::system::frontEnds {

class LogFrontEnd {
public:
    LogFrontEnd();
    virtual ~LogFrontEnd() = default;

    bool redirectTraces = false;

    virtual void processTraceData(const std::string& value, const debug::PosInfos& infos);
    virtual bool set_redirectTraces(bool redirect);
    virtual void clear() {}
    virtual void advanced(const std::vector<std::string>& /*data*/,
                          const std::shared_ptr<debug::LogStyle>& /*style*/ = nullptr,
                          bool /*fireOnce*/ = false) {}
    virtual void notice(const std::string& /*data*/) {}
    virtual void error(const std::string& /*data*/) {}
    virtual void warn(const std::string& /*data*/) {}
    virtual void add(const std::string& /*data*/) {}

private:
    debug::TraceFunction _standardTraceFunction;
};

}  // namespace nyx::system::frontEnds
