// Input replay text: any text loads (bad lines skipped) and what it keeps saves and loads
// back to the same records, except the lines of three characters or fewer, which reading always
// skips: an empty record below frame 10 ("7km") carries no input. A text left with no record
// saves as nothing, seed included.
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "nyx/system/replay/NyxReplay.h"

namespace {
// The record lines that reading keeps (the first line is the seed).
std::string recordsOf(const std::optional<std::string>& text) {
    if (!text) return {};
    std::istringstream in(*text);
    std::string line, out;
    std::getline(in, line);
    while (std::getline(in, line)) {
        if (line.size() > 3) out += line + "\n";
    }
    return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::silenceMessages();
    nyx::system::replay::NyxReplay replay;
    replay.load(fuzz::text(data, size));
    if (const auto text = replay.save()) {
        nyx::system::replay::NyxReplay again;
        again.load(*text);
        if (recordsOf(again.save()) != recordsOf(text)) std::abort();
    }
    replay.destroy();
    return 0;
}
