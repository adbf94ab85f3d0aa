/*
 * Writes mono 16-bit PCM WAV files at SAMPLE_RATE. put32 and put16 emit little-endian integers,
 * and writeWav writes the 44-byte header followed by one clipped, rounded sample per frame.
 */
#include "Wav.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace assetgen {

namespace {
void put32(std::ofstream& f, std::uint32_t v) {
    const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    f.write(b, 4);
}
void put16(std::ofstream& f, std::uint16_t v) {
    const char b[2] = {char(v), char(v >> 8)};
    f.write(b, 2);
}
}  // namespace

void writeWav(const std::vector<double>& samples, const std::string& path) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) throw std::runtime_error("cannot write " + path);
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size counts everything after its own 8 bytes: 36 more header bytes plus the sample
    // data.
    put32(f, 36 + dataBytes);
    f.write("WAVE", 4);
    f.write("fmt ", 4);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, 1);  // mono
    put32(f, SAMPLE_RATE);
    put32(f, SAMPLE_RATE * 2);
    put16(f, 2);
    put16(f, 16);
    f.write("data", 4);
    put32(f, dataBytes);
    for (double s : samples) {
        const double c = std::fmax(-1.0, std::fmin(1.0, s));
        // For example, 0.5 becomes lround(16383.5) = 16384, and -1 becomes -32767, which is
        // written as the bit pattern 0x8001.
        put16(f, std::uint16_t(std::int16_t(std::lround(c * 32767.0))));
    }
    // Stream error flags stay set, so this one check also catches a header or sample write that
    // failed earlier.
    if (!f) throw std::runtime_error("cannot finish " + path);
}

}  // namespace assetgen
