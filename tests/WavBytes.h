#pragma once
// WAV files built byte by byte in tests: plain PCM, and IMA ADPCM, whose few bits a sample let a
// small file stand for a long clip.
#include <cstdint>
#include <algorithm>
#include <vector>

namespace wavbytes {

using Bytes = std::vector<unsigned char>;

inline void put(Bytes& b, std::uint32_t v, int size) {
    for (int i = 0; i < size; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
inline void tag(Bytes& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(t[i]));
}

// A PCM file whose data chunk declares `declared` bytes and holds `data`.
inline Bytes pcm(int channels, std::uint32_t rate, int bits, const Bytes& data, std::uint32_t declared) {
    Bytes b;
    tag(b, "RIFF");
    put(b, static_cast<std::uint32_t>(std::min<std::uint64_t>(36 + std::uint64_t{declared}, 0xFFFFFFFFu)), 4);
    tag(b, "WAVE");
    tag(b, "fmt ");
    put(b, 16, 4);
    put(b, 1, 2);
    put(b, channels, 2);
    put(b, rate, 4);
    put(b, rate * channels * bits / 8, 4);
    put(b, channels * bits / 8, 2);
    put(b, bits, 2);
    tag(b, "data");
    put(b, declared, 4);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}
inline Bytes pcm(int channels, std::uint32_t rate, int bits, const Bytes& data) {
    return pcm(channels, rate, bits, data, static_cast<std::uint32_t>(data.size()));
}

// IMA ADPCM (4 bits a sample), mono: `blocks` blocks of 256 bytes, 505 samples each, of silence.
inline Bytes imaAdpcm(std::uint32_t rate, int blocks) {
    constexpr int blockAlign = 256, samplesPerBlock = 505;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(blocks * blockAlign);
    Bytes b;
    tag(b, "RIFF");
    put(b, 4 + 28 + 12 + 8 + dataBytes, 4);
    tag(b, "WAVE");
    tag(b, "fmt ");
    put(b, 20, 4);
    put(b, 0x11, 2);
    put(b, 1, 2);
    put(b, rate, 4);
    put(b, rate * blockAlign / samplesPerBlock, 4);
    put(b, blockAlign, 2);
    put(b, 4, 2);
    put(b, 2, 2);
    put(b, samplesPerBlock, 2);
    tag(b, "fact");
    put(b, 4, 4);
    put(b, static_cast<std::uint32_t>(blocks * samplesPerBlock), 4);
    tag(b, "data");
    put(b, dataBytes, 4);
    b.resize(b.size() + dataBytes, 0);
    return b;
}

}  // namespace wavbytes
