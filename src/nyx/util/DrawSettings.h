#pragma once
// How NyxSpriteUtil rasterises a shape into a sprite's pixels. Every field may be absent;
// the drawing writes the default of smoothing (false) back into the record.
#include <optional>

#include "kit/BlendMode.h"
#include "kit/ColorTransform.h"
#include "kit/Matrix.h"
#include "kit/Rectangle.h"

namespace nyx::util {

struct DrawSettings {
    std::optional<kit::Matrix> matrix;
    std::optional<kit::ColorTransform> colorTransform;
    std::optional<kit::BlendMode> blendMode;
    // Limits the pixels written.
    std::optional<kit::Rectangle> clipRect;
    std::optional<bool> smoothing;
};

}  // namespace nyx::util
