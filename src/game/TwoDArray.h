#pragma once
// The aggression map: one column per logical pixel column, one row per storey. Figures add
// their activity, the crowd reads it, and it decays every step.
#include <cstdint>
#include <memory>
#include <vector>

namespace nyx {
class NyxSprite;
}

namespace game {

class TwoDArray {
public:
    // One 1 x 3 debug sprite per cell, in cell order.
    std::vector<std::shared_ptr<nyx::NyxSprite>> vis;
    // The cell values, row by row.
    std::vector<double> members;
    int32_t height = 0;
    int32_t width = 0;

    TwoDArray(int32_t Width, int32_t Height, double InitialValue = 0);
    virtual ~TwoDArray() = default;

    // Per-step decay: above 1 becomes 0.99, above 0.01 loses 0.01, the rest (NaN too) 0.
    virtual void reduceAggression();
    // Recolours every debug sprite: cyan for a calm cell, red as opaque as its value.
    virtual void colourSprites();
    virtual void initSprites();
    // No range check; use get/set/add for positions that may lie outside.
    virtual int32_t idx(int32_t x, int32_t y) const { return x + y * width; }

    // Whether (x, y) is a cell of the map.
    bool contains(int32_t x, int32_t y) const { return x >= 0 && x < width && y >= 0 && y < height; }
    // The cell's value; 0 outside the map.
    double get(int32_t x, int32_t y) const;
    // Writes outside the map, and NaN values, are skipped.
    void set(int32_t x, int32_t y, double value);
    // Adds to the cell; skipped outside the map, and when the sum would not be a number.
    void add(int32_t x, int32_t y, double value);

    // The column of a pixel position: nearest(x); false when x is not finite or lies outside.
    bool columnOf(double x, int32_t& column) const;
    // The same operations addressed by a pixel position, rounded to the nearest column.
    double valueAt(double x, int32_t row) const;
    void addAt(double x, int32_t row, double value);

    // The debug colour of a value (ARGB).
    static int32_t debugColour(double value);
};

}  // namespace game
