#pragma once
// The generator of the engine's embedded pictures and sounds. Everything is computed from
// fixed numbers, so every run gives the same bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace resgen {

using Bytes = std::vector<unsigned char>;

// The file names it makes, in resources/.
std::vector<std::string> fileNames();
// The bytes of one file; empty for a name it does not make.
Bytes generate(const std::string& fileName);

// Straight ARGB pixels, row by row.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    Picture(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
    uint32_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Palette indices, row by row, with an RGBA palette (index 0 is usually transparent).
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;
    std::vector<uint32_t> palette;  // ARGB
    IndexedPicture(int w, int h) : width(w), height(h), indices(static_cast<size_t>(w) * h, 0) {}
    uint8_t& at(int x, int y) { return indices[static_cast<size_t>(y) * width + x]; }
};

struct Polygon {
    std::vector<std::pair<double, double>> points;
};

// Fraction of the pixel (x, y) that the polygon covers, sampled on a 4 x 4 grid (even-odd rule).
double coverage(const Polygon& polygon, int x, int y, double scale = 1);
// Straight-alpha "over" of an ARGB colour with extra opacity onto a pixel.
uint32_t over(uint32_t dst, uint32_t src, double opacity);

Bytes encodePng(const Picture& picture);
Bytes encodeIndexedPng(const IndexedPicture& picture);
// 16-bit PCM, 2 channels, 44100 Hz; samples interleaved left, right.
Bytes encodeWav(const std::vector<int16_t>& samples);

Bytes logoPng();
Bytes defaultPng();
Bytes cursorPng();
Bytes buttonPng();
Bytes autoTilesPng(bool alt);
Bytes beepWav();
Bytes jingleWav();

}  // namespace resgen
