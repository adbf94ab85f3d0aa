/*
 * Holds the replaceable trace sink and its default printer; trace looks the sink up on every call,
 * so a replacement takes effect at once.
 */
#include "nyx/system/debug/Trace.h"

#include <cstdio>

namespace nyx::system::debug {

TraceFunction& traceFunction() {
    static TraceFunction fn = standardTrace;
    return fn;
}

void standardTrace(const std::string& value, const PosInfos& infos) {
    std::string msg = value;
    for (const auto& p : infos.customParams) msg += "," + p;
    std::printf("%s:%d: %s\n", infos.fileName.c_str(), infos.lineNumber, msg.c_str());
    std::fflush(stdout);
}

void trace(const std::string& value, const PosInfos& infos) {
    // An empty sink, such as one assigned nullptr, makes trace do nothing instead of throwing
    // std::bad_function_call.
    if (traceFunction()) traceFunction()(value, infos);
}

}  // namespace nyx::system::debug
