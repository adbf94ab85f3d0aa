// WAV sounds: decoding gives whole stereo frames or the kit's error, within bounded memory.
#include <cmath>
#include <cstdlib>

#include "FuzzSupport.h"
#include "kit/Error.h"
#include "kit/backend/SdlWav.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::silenceMessages();
    try {
        const auto samples = kit::Wav::decode(std::span<const unsigned char>(data, size));
        if (samples.size() % kit::Wav::CHANNELS != 0) std::abort();
    } catch (const kit::Error&) {
    }
    return 0;
}
