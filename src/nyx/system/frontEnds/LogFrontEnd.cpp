/*
 * Turns global traces into NORMAL-style log messages while redirection is on, and restores the
 * sink captured at construction when it is off.
 */
#include "nyx/system/frontEnds/LogFrontEnd.h"

#include "nyx/system/debug/LogStyle.h"

namespace nyx::system::frontEnds {

LogFrontEnd::LogFrontEnd() : _standardTraceFunction(debug::traceFunction()) {}

void LogFrontEnd::processTraceData(const std::string& value, const debug::PosInfos& infos) {
    // The message comes first and each custom parameter follows as its own element.
    std::vector<std::string> data{value};
    for (const auto& p : infos.customParams) data.push_back(p);
    advanced(data, debug::LogStyle::NORMAL);
}

bool LogFrontEnd::set_redirectTraces(bool redirect) {
    if (redirect) {
        // The lambda captures this, so the front-end must outlive redirection, or traces will call
        // into a destroyed object.
        debug::traceFunction() = [this](const std::string& v, const debug::PosInfos& i) {
            processTraceData(v, i);
        };
    } else {
        debug::traceFunction() = _standardTraceFunction;
    }
    redirectTraces = redirect;
    return redirect;
}

}  // namespace nyx::system::frontEnds
