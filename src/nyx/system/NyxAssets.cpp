/*
 * Implements the built-in assets: init registers the embedded font with the kit, drawLogo fills
 * five coloured polygons from a fixed point table, and getBitmapData defers to the kit's asset
 * library. EmbeddedBitmapData fetches a named resource and decodes it as PNG over the bitmap its
 * base constructor made. Font and picture bytes both come from the kit's resource table by name.
 */
#include "nyx/system/NyxAssets.h"

#include <iostream>
#include <utility>
#include <vector>

#include "kit/Assets.h"
#include "kit/Font.h"
#include "kit/Graphics.h"
#include "kit/Resources.h"

namespace nyx::system {

std::string NyxAssets::FONT_DEFAULT = "Atari Small";
std::string NyxAssets::FONT_DEBUGGER = "Arial";

void NyxAssets::init() { kit::Font::registerFont(FontDefault::resourceName); }

namespace {
struct LogoPiece {
    uint32_t color;
    std::vector<std::pair<double, double>> points;
};

// Built once, on the first call, as a function-local static; each piece's last point repeats its
// first, which closes the outline.
const std::vector<LogoPiece>& logoPieces() {
    static const std::vector<LogoPiece> pieces = {
        {0x00B922, {{50, 13}, {51, 13}, {87, 50}, {87, 51}, {51, 87}, {50, 87}, {13, 51}, {13, 50}, {50, 13}}},
        {0xFFC132, {{0, 0}, {25, 0}, {50, 13}, {13, 50}, {0, 25}, {0, 0}}},
        {0xF5274E, {{100, 0}, {75, 0}, {51, 13}, {87, 50}, {100, 25}, {100, 0}}},
        {0x3641FF, {{0, 100}, {25, 100}, {50, 87}, {13, 51}, {0, 75}, {0, 100}}},
        {0x04CDFB, {{100, 100}, {75, 100}, {51, 87}, {87, 51}, {100, 75}, {100, 100}}},
    };
    return pieces;
}
}  // namespace

void NyxAssets::drawLogo(kit::Graphics& graphics) {
    for (const LogoPiece& piece : logoPieces()) {
        graphics.beginFill(piece.color);
        graphics.moveTo(piece.points[0].first, piece.points[0].second);
        // Every point after the first becomes a line segment; endFill then fills the closed shape
        // in the piece's colour.
        for (size_t i = 1; i < piece.points.size(); ++i) graphics.lineTo(piece.points[i].first, piece.points[i].second);
        graphics.endFill();
    }
}

std::shared_ptr<kit::BitmapData> NyxAssets::getBitmapData(const std::string& id) {
    return kit::Assets::getBitmapData(id, false);
}

EmbeddedBitmapData::~EmbeddedBitmapData() = default;

std::span<const unsigned char> FontDefault::get_bytes() { return kit::Resources::get(resourceName); }

EmbeddedBitmapData::EmbeddedBitmapData(const std::string& resourceName, int width, int height, bool transparent,
                                       uint32_t fillColor)
    : kit::BitmapData(width, height, transparent, fillColor) {
    const auto bytes = kit::Resources::get(resourceName);
    std::string error;
    // An empty span means the name is not registered; in either failure the blank bitmap from the
    // base constructor is kept and the problem is only logged.
    if (bytes.empty()) {
        std::cerr << "Embedded picture \"" << resourceName << "\" is not registered\n";
    } else if (!loadPNG(bytes, &error)) {
        std::cerr << "Embedded picture \"" << resourceName << "\" cannot be decoded: " << error << "\n";
    }
}

}  // namespace nyx::system
