#pragma once

#include <string>
#include <vector>

namespace assetgen {

constexpr int SAMPLE_RATE = 44100;

// Writes mono 16-bit PCM; samples are in [-1, 1] and clipped beyond.
void writeWav(const std::vector<double>& samples, const std::string& path);

}  // namespace assetgen
