#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace assetgen_test {

// The folder the build generated, and a path inside it ("images/heart.png").
std::string assetPath(const std::string& rel);

struct Image {
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    int colorType = 0;  // libpng's PNG_COLOR_TYPE_*
    std::vector<std::uint8_t> rgba;  // straight RGBA, row by row

    const std::uint8_t* px(int x, int y) const { return &rgba[(std::size_t(y) * width + x) * 4]; }
    std::uint8_t alpha(int x, int y) const { return px(x, y)[3]; }
    // Rec. 601 luma of a pixel, 0 … 255.
    double luma(int x, int y) const { return 0.299 * px(x, y)[0] + 0.587 * px(x, y)[1] + 0.114 * px(x, y)[2]; }
};

// Decodes a PNG without conversions beyond expanding to RGBA; nullopt when it cannot be read.
std::optional<Image> readPng(const std::string& path);

struct Wav {
    int format = 0;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::vector<std::int16_t> samples;  // interleaved
};

// Reads a RIFF WAVE file's fmt and data chunks; nullopt when the file is not one.
std::optional<Wav> readWav(const std::string& path);

std::vector<char> readBytes(const std::string& path);

}  // namespace assetgen_test
