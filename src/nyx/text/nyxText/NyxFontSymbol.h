#pragma once
// One glyph of a loaded bitmap font, and the record of one "char" element read from an
// AngelCode font description.
#include <cstdint>

#include "nyx/util/NyxReflect.h"

namespace nyx::text::nyxText {

class NyxFontSymbol : public util::Reflectable {
public:
    // Pixels from the pen position to the glyph's left edge.
    int32_t xoffset = 0;
    // Pixels from the pen position to the glyph's top edge.
    int32_t yoffset = 0;
    // Pixels the pen moves after the glyph.
    int32_t xadvance = 0;
    // The glyph's rectangle in the font graphic's tile sheet; -1 for a glyph with no pixels.
    int32_t tileID = 0;

    static void registerClass();
};

namespace _NyxBitmapFont {

class HelperSymbol : public util::Reflectable {
public:
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t xoffset = 0;
    int32_t yoffset = 0;
    int32_t xadvance = 0;
    int32_t charCode = 0;

    static void registerClass();
};

}  // namespace _NyxBitmapFont

}  // namespace nyx::text::nyxText
