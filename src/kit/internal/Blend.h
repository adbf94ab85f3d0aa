#pragma once
// Pixel arithmetic on straight (not premultiplied) ARGB, shared by the bitmap operations and
// by renderers that draw into a BitmapData.
#include "kit/internal/KitOnly.h"

#include <cstdint>

#include "kit/BlendMode.h"

namespace kit {

// src drawn "over" dst; exact for opaque and fully transparent sources.
uint32_t blendOver(uint32_t dst, uint32_t src);
// src drawn onto dst with a blend mode (LAYER and unknown modes act as NORMAL).
uint32_t blendPixel(uint32_t dst, uint32_t src, BlendMode mode);

// Screen of a backdrop and a source value, both 0 ... 1.
inline double screenChannel(double backdrop, double source) { return backdrop + source - backdrop * source; }
// Screen of two premultiplied pixels, every channel alpha included (the renderer's layers).
uint32_t screenPremultiplied(uint32_t dst, uint32_t src);

}  // namespace kit
