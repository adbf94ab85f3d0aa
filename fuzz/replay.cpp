// Input replay text: any text loads (bad lines skipped) and what it keeps saves and loads
// back to the same records, so saving again gives the same text. A text left with no record
// saves as nothing, seed included.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "nyx/system/replay/NyxReplay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::silenceMessages();
    nyx::system::replay::NyxReplay replay;
    replay.load(fuzz::text(data, size));
    if (const auto text = replay.save()) {
        nyx::system::replay::NyxReplay again;
        again.load(*text);
        if (again.save() != text) std::abort();
    }
    replay.destroy();
    return 0;
}
