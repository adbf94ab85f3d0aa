// Input replay text: any text loads (bad lines skipped) and what it keeps saves and loads
// back to the same text, except the lines of three characters or fewer, which reading always
// skips: an empty record below frame 10 ("7km") carries no input.
#include <cstdlib>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "nyx/system/replay/NyxReplay.h"

namespace {
std::string withoutShortLines(const std::string& text) {
    std::istringstream in(text);
    std::string line, out;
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
        const auto back = again.save();
        if (!back || withoutShortLines(*back) != withoutShortLines(*text)) std::abort();
    }
    replay.destroy();
    return 0;
}
