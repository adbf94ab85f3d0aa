#pragma once
// The program's global trace output: by default "file:line: message" on standard output.
// The log front-end can swap the function to reroute it.
#include <functional>
#include <string>
#include <vector>

namespace nyx::system::debug {

// Where a trace call was made, with optional extra values.
struct PosInfos {
    std::string fileName;
    int lineNumber = 0;
    std::vector<std::string> customParams;
};

using TraceFunction = std::function<void(const std::string& value, const PosInfos& infos)>;

// The function every trace goes through; replaceable.
TraceFunction& traceFunction();
// The default: "%s:%d: %s\n" on standard output.
void standardTrace(const std::string& value, const PosInfos& infos);
void trace(const std::string& value, const PosInfos& infos = {});

}  // namespace nyx::system::debug
