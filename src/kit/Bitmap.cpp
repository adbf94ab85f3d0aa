/*
 * Draws a shared BitmapData as one BITMAP draw command, with optional snapping of its translation
 * to whole pixels. Bounds and hit tests use the rectangle from (0, 0) to the bitmap's width and
 * height in local space.
 */
#include "kit/Bitmap.h"

#include <cmath>

#include "kit/BitmapData.h"
#include "kit/Render.h"

namespace kit {

Bitmap::Bitmap(std::shared_ptr<BitmapData> bitmapData, const std::string& pixelSnapping, bool smoothing)
    : _bitmapData(std::move(bitmapData)), _pixelSnapping(pixelSnapping), _smoothing(smoothing) {}

void Bitmap::collectContent(RenderCollector& out, const RenderState& state) const {
    // A missing or empty bitmap adds no command.
    if (!_bitmapData || _bitmapData->get_width() <= 0 || _bitmapData->get_height() <= 0) return;
    DrawCommand cmd;
    cmd.kind = DrawKind::BITMAP;
    cmd.source = this;
    cmd.matrix = state.matrix;
    // Unturned, unscaled bitmaps land on whole pixels unless snapping is off.
    const Matrix& m = cmd.matrix;
    // Only the translation is rounded, and only with no skew or rotation (b and c zero). ALWAYS
    // snaps at any scale; otherwise only a scale of exactly ±1 does: a = 1 and tx = 10.4 give tx
    // 10, while a = 2 keeps 10.4. Any mode string other than the three constants follows the AUTO
    // rule.
    if (_pixelSnapping != PixelSnapping::NEVER && m.b == 0 && m.c == 0 &&
        (_pixelSnapping == PixelSnapping::ALWAYS || (std::fabs(m.a) == 1 && std::fabs(m.d) == 1))) {
        cmd.matrix.tx = std::round(m.tx);
        cmd.matrix.ty = std::round(m.ty);
    }
    cmd.colorTransform = state.colorTransform;
    cmd.blendMode = state.blendMode;
    cmd.clip = state.clip;
    cmd.smoothing = _smoothing;
    cmd.bitmap = _bitmapData;
    out.add(std::move(cmd));
}

bool Bitmap::contentBounds(Rectangle& out) const {
    if (!_bitmapData) return false;
    out = Rectangle(0, 0, _bitmapData->get_width(), _bitmapData->get_height());
    return true;
}

bool Bitmap::hitTestContent(double localX, double localY) const {
    if (!_bitmapData) return false;
    // Half-open ranges: x equal to the width is outside.
    return localX >= 0 && localY >= 0 && localX < _bitmapData->get_width() && localY < _bitmapData->get_height();
}

}  // namespace kit
