// The level's wood tile set, the trap door that sits in a floor, and the backdrop.
#include "Draw.h"
#include "Generators.h"
#include "Rng.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr int TILE = 16;
constexpr int UP = 1, RIGHT = 2, DOWN = 4, LEFT = 8;

Rgba shade(Rgba c, int d) {
    auto ch = [d](int v) { return std::uint8_t(std::clamp(v + d, 0, 255)); };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

// Grain streaks: one 16-bit mask per plank row, the same in every frame so that the edge
// columns of all frames agree and the planks run on from tile to tile.
constexpr std::uint16_t GRAIN[4][3] = {
    {0x0000, 0x3C1E, 0x0180},
    {0x0E00, 0x00F3, 0x0000},
    {0x0000, 0x7807, 0x0C00},
    {0x01E0, 0x0000, 0xE01C},
};
constexpr std::uint32_t PLANK[4] = {0x8d5b34, 0x80512d, 0x935f37, 0x7b4c2a};

// Interior wood; plank end seams move about with the frame but never touch the edges, so
// every frame shares the interior's edge rows and columns.
Rgba woodTexel(int x, int y, int frame) {
    const int plank = y / 4, r = y % 4;
    if (r == 3) return rgb(0x4a2c17);
    Rgba c = rgb(PLANK[plank]);
    if (r == 0) c = shade(c, 10);
    if (GRAIN[plank][r] >> (15 - x) & 1) c = shade(c, -16);
    static constexpr int SEAM_BASE[4] = {3, 9, 6, 12};
    // The top plank touches the tile's upper edge, so its seam stays put there.
    const int seam = plank == 0 ? SEAM_BASE[0] : 2 + (SEAM_BASE[plank] + 5 * frame) % 11;  // 2 … 12
    if (x == seam) c = rgb(0x4f2f19);
    if (x == seam + 1) c = shade(c, 14);
    return c;
}

Pixmap woodTile(int sum) {
    Pixmap t(TILE, TILE);
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) t.at(x, y) = woodTexel(x, y, sum);
    const Rgba outline = rgb(0x2a170b), light = rgb(0xc08550), side = rgb(0xab7445), dark = rgb(0x5c371c);
    // Bevels first, outlines over them, on every side whose neighbour is open.
    for (int i = 0; i < TILE; ++i) {
        if (!(sum & UP)) t.at(i, 1) = light;
        if (!(sum & LEFT)) t.at(1, i) = side;
        if (!(sum & DOWN)) t.at(i, TILE - 2) = dark;
        if (!(sum & RIGHT)) t.at(TILE - 2, i) = dark;
    }
    for (int i = 0; i < TILE; ++i) {
        if (!(sum & UP)) t.at(i, 0) = outline;
        if (!(sum & LEFT)) t.at(0, i) = outline;
        if (!(sum & DOWN)) t.at(i, TILE - 1) = outline;
        if (!(sum & RIGHT)) t.at(TILE - 1, i) = outline;
    }
    return t;
}

void blit(Pixmap& dst, const Pixmap& src, int ox, int oy) {
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) dst.at(ox + x, oy + y) = src.at(x, y);
}

Pixmap tileSet() {
    Pixmap sheet(16 * TILE, TILE);
    for (int n = 0; n < 16; ++n) blit(sheet, woodTile(n), n * TILE, 0);
    return sheet;
}

// Two floor tiles' worth of planks with iron straps and a ring pull.
Pixmap trapDoor() {
    Pixmap p(2 * TILE, TILE);
    blit(p, woodTile(RIGHT | LEFT), 0, 0);
    blit(p, woodTile(RIGHT | LEFT), TILE, 0);
    const Rgba outline = rgb(0x2a170b), iron = rgb(0x3a3a40), rivet = rgb(0x8c8c94), gap = rgb(0x1e120a);
    for (int y = 0; y < TILE; ++y) {
        p.at(0, y) = outline;
        p.at(31, y) = outline;
        p.at(15, y) = gap;  // the hatch is two leaves
    }
    for (int y = 2; y < TILE - 2; ++y) {
        for (int x : {4, 5, 26, 27}) p.at(x, y) = iron;
    }
    for (int x : {4, 5, 26, 27})
        for (int y : {3, 12}) p.at(x, y) = (x % 2 == 0) ? rivet : iron;
    // Ring pull on the left leaf's edge.
    const int ring[][2] = {{11, 6}, {12, 6}, {10, 7}, {13, 7}, {10, 8}, {13, 8}, {11, 9}, {12, 9}};
    for (const auto& q : ring) p.at(q[0], q[1]) = rivet;
    p.at(11, 5) = iron;
    p.at(12, 5) = iron;
    return p;
}

double smoothstep(double a, double b, double v) {
    const double t = std::clamp((v - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// A dim interior wall: faint papered upper wall, darker panelling below. The upper part stays
// light where the title's black prompts sit (y 616–733) and the panelling dark under the white
// prompt (y 773–840).
Pixmap background() {
    constexpr int W = 1920, H = 1280;
    Pixmap p(W, H);
    Rng rng(0xBAC6);
    const double upper[3] = {172, 160, 143}, lower[3] = {68, 57, 52};
    for (int y = 0; y < H; ++y) {
        const double t = smoothstep(740, 770, y);
        const double deep = smoothstep(900, 1280, y) * 0.18;  // floor shadow
        for (int x = 0; x < W; ++x) {
            // Wallpaper: soft stripes and a faint diamond lattice.
            const double stripe = 0.03 * std::cos(2 * PI * x / 96.0);
            const double u = std::fmod(x + 48.0 * std::floor(y / 120.0), 96.0) - 48.0;
            const double v = std::fmod(double(y), 120.0) - 60.0;
            const double diamond = std::fabs(std::fabs(u) / 48.0 + std::fabs(v) / 60.0 - 0.7) < 0.03 ? -0.025 : 0.0;
            double paper = 1 + stripe + diamond;
            // Panelling: wide boards with soft bevels.
            const double px = std::fmod(double(x), 240.0);
            double panel = 1.0;
            if (y > 800 && y < 1230) {
                if (px < 6 || px > 234) panel -= 0.05;
                else if (px < 10) panel += 0.04;
                if (std::fabs(y - 805.0) < 4 || std::fabs(y - 1225.0) < 4) panel -= 0.04;
            }
            const double grain = 0.02 * std::sin(2 * PI * (y / 37.0 + 0.3 * std::sin(x / 51.0)));
            const double dx = (x - 960.0) / 960.0, dy = (y - 620.0) / 760.0;
            const double vignette = 1 - 0.22 * std::min(1.0, dx * dx * dx * dx + dy * dy * dy * dy);
            const double noise = rng.range(-2.5, 2.5);
            const double f = (1 - t) * paper + t * (panel + grain);
            std::uint8_t c[3];
            for (int k = 0; k < 3; ++k) {
                const double base = (1 - t) * upper[k] + t * lower[k];
                c[k] = std::uint8_t(std::clamp(base * f * vignette * (1 - deep) + noise, 0.0, 255.0));
            }
            p.at(x, y) = {c[0], c[1], c[2], 255};
        }
    }
    return p;
}

}  // namespace

void makeBuilding(Output& out) {
    out.png("images/woodTileSet.png", tileSet());
    out.png("images/TrapDoorObjThingy.png", trapDoor());
    out.png("images/background.png", background());
}

}  // namespace assetgen
