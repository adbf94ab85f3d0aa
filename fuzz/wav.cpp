// WAV sounds: decoding gives whole stereo frames or the kit's error, within bounded memory:
// a file yields samples in proportion to its size.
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
        // No more samples than the file's size allows, or than a short clip holds.
        const std::size_t shortClip = std::size_t{kit::Wav::SHORT_CLIP_SECONDS} * kit::Wav::RATE * kit::Wav::CHANNELS;
        if (samples.size() > shortClip && samples.size() * sizeof(float) > size * kit::Wav::MAX_GROWTH) std::abort();
    } catch (const kit::Error&) {
    }
    return 0;
}
