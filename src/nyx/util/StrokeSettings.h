#pragma once
// The outline of a shape drawn by NyxSpriteUtil. Every field may be absent; the drawing
// writes the defaults of pixelHinting (false) and miterLimit (3) back into the record.
#include <cstdint>
#include <optional>
#include <string>

namespace nyx::util {

struct StrokeSettings {
    // Line width; absent draws no line.
    std::optional<double> thickness;
    // ARGB; absent is black at full opacity.
    std::optional<int32_t> color;
    std::optional<bool> pixelHinting;
    // The kit's line scale mode, cap and joint styles, passed on as they are.
    std::optional<std::string> scaleMode;
    std::optional<std::string> capsStyle;
    std::optional<std::string> jointStyle;
    std::optional<double> miterLimit;
};

}  // namespace nyx::util
