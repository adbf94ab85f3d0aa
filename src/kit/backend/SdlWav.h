#pragma once
// WAV decoding into the mixer's format: interleaved stereo float samples at 44,100 Hz.
#include "kit/internal/KitOnly.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace kit {

class Wav {
public:
    static constexpr int RATE = 44100;
    static constexpr int CHANNELS = 2;
    // A file may decode to at most MAX_GROWTH bytes of samples per byte it holds (a 4-bit mono
    // clip at 5,512 Hz, the lowest rate in use, grows about that much), unless what it decodes
    // to lasts no more than SHORT_CLIP_SECONDS. More is damage: a small file at a tiny rate
    // would otherwise take hundreds of megabytes.
    static constexpr std::size_t MAX_GROWTH = 128;
    static constexpr int SHORT_CLIP_SECONDS = 10;

    // Decodes a whole WAV file held in memory (any sample format, channel count and rate SDL
    // reads). Raises kit::Error naming the fault for empty, broken or unsupported data.
    static std::vector<float> decode(std::span<const unsigned char> bytes);
    // The same for a file; a missing or unreadable file raises kit::Error too.
    static std::vector<float> decodeFile(const std::string& path);
};

}  // namespace kit
