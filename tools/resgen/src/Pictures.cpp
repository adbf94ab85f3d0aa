#include <cmath>

#include "Resgen.h"

namespace resgen {

namespace {

struct Piece {
    uint32_t color;
    Polygon polygon;
};

// The logo design on a 100 x 100 grid: a green centre and four coloured corner pieces.
const std::vector<Piece>& logo() {
    static const std::vector<Piece> pieces = {
        {0xFF00B922, {{{50, 13}, {51, 13}, {87, 50}, {87, 51}, {51, 87}, {50, 87}, {13, 51}, {13, 50}}}},
        {0xFFFFC132, {{{0, 0}, {25, 0}, {50, 13}, {13, 50}, {0, 25}}}},
        {0xFFF5274E, {{{100, 0}, {75, 0}, {51, 13}, {87, 50}, {100, 25}}}},
        {0xFF3641FF, {{{0, 100}, {25, 100}, {50, 87}, {13, 51}, {0, 75}}}},
        {0xFF04CDFB, {{{100, 100}, {75, 100}, {51, 87}, {87, 51}, {100, 75}}}},
    };
    return pieces;
}

Picture drawLogo(int size, uint32_t backdrop) {
    Picture p(size, size, backdrop);
    const double scale = size / 100.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            for (const Piece& piece : logo()) {
                const double c = coverage(piece.polygon, x, y, scale);
                if (c > 0) p.at(x, y) = over(p.at(x, y), piece.color, c);
            }
    return p;
}

uint32_t shade(uint32_t argb, double f) {
    uint32_t out = argb & 0xFF000000u;
    for (int shift : {16, 8, 0})
        out |= static_cast<uint32_t>(std::lround(((argb >> shift) & 0xFF) * f)) << shift;
    return out;
}

}  // namespace

Bytes logoPng() { return encodePng(drawLogo(100, 0)); }

// The small logo on a dark, nearly opaque square.
Bytes defaultPng() { return encodePng(drawLogo(16, 0xE6202428)); }

// A white arrow with a black outline; its tip is the top-left pixel.
Bytes cursorPng() {
    const Polygon arrow{{{0, 0}, {0, 21}, {5, 16}, {9, 25}, {12, 24}, {8, 15}, {15, 15}}};
    const int w = 24, h = 32;
    std::vector<bool> mask(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) mask[static_cast<size_t>(y) * w + x] = coverage(arrow, x, y) >= 0.5;
    mask[0] = true;
    auto in = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && mask[static_cast<size_t>(y) * w + x]; };
    Picture p(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!in(x, y)) continue;
            const bool edge = !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1);
            p.at(x, y) = edge ? 0xFF000000 : 0xFFFFFFFF;
        }
    return encodePng(p);
}

// Three 80 x 20 frames from top to bottom: normal, highlight, pressed. Black outline with
// cut corners; the raised frames have a light top and left edge and a dark bottom and right
// edge, the pressed one a dark top and left edge only.
Bytes buttonPng() {
    const uint32_t faces[3] = {0xFFC0C0C0, 0xFFD3D3D3, 0xFFA1A1A1};
    Picture p(80, 60, 0);
    for (int f = 0; f < 3; ++f) {
        const uint32_t face = faces[f];
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 80; ++x) {
                const bool xEdge = x == 0 || x == 79, yEdge = y == 0 || y == 19;
                uint32_t c;
                if (xEdge && yEdge) c = 0;
                else if (xEdge || yEdge) c = 0xFF000000;
                else if (f < 2 && (y == 1 || x == 1)) c = 0xFFFFFFFF;
                else if (f < 2 && (y == 18 || x == 78)) c = shade(face, 0.6);
                else if (f == 2 && (y == 1 || x == 1)) c = shade(face, 0.6);
                else c = face;
                p.at(x, 20 * f + y) = c;
            }
    }
    return encodePng(p);
}

// 16 tiles of 8 x 8: tile n shows the shape for the neighbour sum n (1 up, 2 right, 4 down,
// 8 left solid). Sides without a solid neighbour carry the outline; a corner between two open
// sides is cut. In the alternative strip, tiles 1, 2, 4 and 8 are the inner corners
// (bottom-left, top-left, top-right, bottom-right) of a fully surrounded cell.
Bytes autoTilesPng(bool alt) {
    enum : uint8_t { CLEAR = 0, OUTLINE = 1, FILL = 2, SPOT = 3 };
    IndexedPicture p(128, 8);
    p.palette = alt ? std::vector<uint32_t>{0x00000000, 0xFF1E3B1A, 0xFF4F8A3C, 0xFF79B85A}
                    : std::vector<uint32_t>{0x00000000, 0xFF202838, 0xFF5A6E8C, 0xFF8DA2C0};
    // Unused entries keep the file an 8-bit palette picture.
    p.palette.resize(32, 0xFF000000);
    for (int n = 0; n < 16; ++n) {
        const bool innerCorner = alt && (n == 1 || n == 2 || n == 4 || n == 8);
        const bool up = innerCorner || (n & 1), right = innerCorner || (n & 2);
        const bool down = innerCorner || (n & 4), left = innerCorner || (n & 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool top = y == 0 && !up, bottom = y == 7 && !down;
                const bool l = x == 0 && !left, r = x == 7 && !right;
                uint8_t c = FILL;
                if ((top || bottom) && (l || r)) c = CLEAR;
                else if (top || bottom || l || r) c = OUTLINE;
                else if ((x + y) % 4 == 1 && (x * 3 + y) % 5 == 2) c = SPOT;
                p.at(8 * n + x, y) = c;
            }
        if (innerCorner) {
            const int cx = (n == 1 || n == 2) ? 0 : 7;
            const int cy = (n == 2 || n == 4) ? 0 : 7;
            const int dx = cx == 0 ? 1 : -1, dy = cy == 0 ? 1 : -1;
            p.at(8 * n + cx, cy) = CLEAR;
            p.at(8 * n + cx + dx, cy) = OUTLINE;
            p.at(8 * n + cx, cy + dy) = OUTLINE;
            p.at(8 * n + cx + dx, cy + dy) = OUTLINE;
        }
    }
    return encodeIndexedPng(p);
}

}  // namespace resgen
