#pragma once
// Cuts a sheet of equal frames into frame rectangles.
#include <cstdint>
#include <vector>

#include "kit/Rectangle.h"

namespace animation {

class SpriteSheetHandler {
public:
    SpriteSheetHandler() = delete;

    // Count frames from (startColumn, startRow), continuing on the next rows from column 0 while
    // the rows stay below lastRow. The sheet width must be a whole number of frames, else the
    // text error "Invalid Cast" is raised before any rectangle is made.
    static std::vector<kit::Rectangle> getSpriteArray(int32_t sheetWidth, int32_t sheetHeight, int32_t frameWidth,
                                                      int32_t frameHeight, int32_t startColumn, int32_t startRow,
                                                      int32_t count, double lastRow);
};

}  // namespace animation
