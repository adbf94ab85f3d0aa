/*
 * Holds a grid of aggression values beside one 1×3 debug strip per cell, placed at (x, 5y+5).
 * reduceAggression decays the values, and colourSprites repaints the strips, pairing vis[i] with
 * members[i] in the order initSprites filled them. Reads and writes outside the grid are ignored,
 * and NaN is never stored.
 */
#include "game/TwoDArray.h"

#include <algorithm>
#include <cmath>

#include "kit/Num.h"
#include "nyx/NyxSprite.h"

namespace game {

namespace {
const int32_t CALM_COLOUR = kit::fromBits(0xFF00FFFFu);
constexpr int32_t SPRITE_WIDTH = 1;
constexpr int32_t SPRITE_HEIGHT = 3;

// A strip of no opacity paints nothing: hidden, it costs no draw (2 880 of them per match).
void paint(nyx::NyxSprite& sprite, int32_t colour) {
    sprite.makeGraphic(SPRITE_WIDTH, SPRITE_HEIGHT, colour);
    // The top byte is the alpha, so a cell that starts at zero paints alpha 0 and its strip starts
    // hidden.
    sprite.visible = (static_cast<uint32_t>(colour) >> 24) != 0;
}
}  // namespace

TwoDArray::TwoDArray(int32_t Width, int32_t Height, double InitialValue)
    : height(std::max(Height, 0)), width(std::max(Width, 0)) {
    members.assign(static_cast<size_t>(width) * static_cast<size_t>(height),
                   std::isnan(InitialValue) ? 0.0 : InitialValue);
    initSprites();
}

void TwoDArray::reduceAggression() {
    for (double& v : members) {
        // Any value above 1 drops to 0.99 and then loses 0.01 per call: 0.5 becomes 0.49, and
        // 0.005 or any negative becomes 0.
        if (v > 1) v = 0.99;
        else if (v > 0.01) v -= 0.01;
        else v = 0;
    }
}

int32_t TwoDArray::debugColour(double value) {
    // NaN and negative values show as fully transparent; infinity as opaque.
    const double opacity = std::clamp(std::isnan(value) ? 0.0 : value, 0.0, 1.0);
    const auto alpha = static_cast<uint32_t>(kit::toInt(opacity * 255));
    return kit::fromBits((alpha << 24) | 0xFF0000u);
}

void TwoDArray::initSprites() {
    vis.clear();
    vis.reserve(members.size());
    for (int32_t y = 0; y < height; y++) {
        for (int32_t x = 0; x < width; x++) {
            auto sprite = std::make_shared<nyx::NyxSprite>(x, 5 * y + 5);
            paint(*sprite, debugColour(members[static_cast<size_t>(idx(x, y))]));
            vis.push_back(sprite);
        }
    }
}

void TwoDArray::colourSprites() {
    // Bounded by both sizes, so neither vector is read past its end.
    const size_t n = std::min(vis.size(), members.size());
    for (size_t i = 0; i < n; i++) {
        const double v = members[i];
        // Values at or under 0.0001, negatives included, take the calm colour rather than
        // debugColour.
        if (vis[i]) paint(*vis[i], v <= 0.0001 ? CALM_COLOUR : debugColour(v));
    }
}

double TwoDArray::get(int32_t x, int32_t y) const {
    return contains(x, y) ? members[static_cast<size_t>(idx(x, y))] : 0.0;
}

void TwoDArray::set(int32_t x, int32_t y, double value) {
    if (!contains(x, y) || std::isnan(value)) return;
    members[static_cast<size_t>(idx(x, y))] = value;
}

void TwoDArray::add(int32_t x, int32_t y, double value) {
    if (!contains(x, y)) return;
    double& cell = members[static_cast<size_t>(idx(x, y))];
    const double sum = cell + value;
    // An undefined sum, such as infinity plus minus infinity, leaves the cell as it was.
    if (!std::isnan(sum)) cell = sum;
}

bool TwoDArray::columnOf(double x, int32_t& column) const {
    // Rounds half up: 2.5 gives column 3, -0.4 gives 0, and -0.6 is rejected.
    const double rounded = std::floor(x + 0.5);
    if (!std::isfinite(rounded) || rounded < 0 || rounded >= width) return false;
    column = kit::toInt(rounded);
    return true;
}

double TwoDArray::valueAt(double x, int32_t row) const {
    int32_t column = 0;
    return columnOf(x, column) ? get(column, row) : 0.0;
}

void TwoDArray::addAt(double x, int32_t row, double value) {
    int32_t column = 0;
    if (columnOf(x, column)) add(column, row, value);
}

}  // namespace game
