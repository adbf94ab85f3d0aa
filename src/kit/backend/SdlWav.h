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

    // Decodes a whole WAV file held in memory (any sample format, channel count and rate SDL
    // reads). Raises kit::Error naming the fault for empty, broken or unsupported data.
    static std::vector<float> decode(std::span<const unsigned char> bytes);
    // The same for a file; a missing or unreadable file raises kit::Error too.
    static std::vector<float> decodeFile(const std::string& path);
};

}  // namespace kit
