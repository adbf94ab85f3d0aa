#include "animation/SpriteSheetHandler.h"

#include <cmath>

#include "nyx/util/NyxReflect.h"

namespace animation {

std::vector<kit::Rectangle> SpriteSheetHandler::getSpriteArray(int32_t sheetWidth, int32_t sheetHeight,
                                                               int32_t frameWidth, int32_t frameHeight,
                                                               int32_t startColumn, int32_t startRow, int32_t count,
                                                               double lastRow) {
    const double rows = std::floor(static_cast<double>(sheetHeight) / frameHeight + 0.5);
    const double columns = static_cast<double>(sheetWidth) / frameWidth;
    // A sheet that is not a whole number of frames wide (a zero frame width included).
    if (!std::isfinite(columns) || columns != std::floor(columns)) throw nyx::util::NyxError("Invalid Cast");
    const double perRow = count < columns ? count : columns;
    std::vector<kit::Rectangle> out;
    // A zero frame height gives no rows to cut (and no bound on the loop).
    if (!std::isfinite(rows)) return out;
    // In doubles: the product may not fit an Int.
    const double total = rows * perRow;
    if (!(total > 0)) return out;
    const double fw = frameWidth, fh = frameHeight;
    double col = startColumn, row = startRow;
    for (double i = 0;;) {
        i += 1;
        if (col >= count && row >= lastRow) break;
        if (col < perRow) {
            out.emplace_back(col * fw, row * fh, fw, fh);
        } else {
            row += 1;
            out.emplace_back(0, row * fh, fw, fh);
            col = 0;
        }
        col += 1;
        if (i >= total) break;
    }
    return out;
}

}  // namespace animation
