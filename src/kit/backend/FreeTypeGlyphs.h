#pragma once
// Glyphs and metrics of one font file, read with FreeType (kept out of this header): each
// glyph is rendered once per size and style into an 8-bit coverage bitmap and kept.
// Inside the kit only; fonts are reached through kit::Font.
#include "kit/internal/KitOnly.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kit {

struct Glyph {
    // False when the font has no glyph for the character (nothing is drawn, the pen stays).
    bool exists = false;
    // The coverage bitmap, width x height bytes, 0 (none) ... 255 (full).
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
    // Offset of the bitmap from the pen: left to the right, top upwards from the baseline.
    int left = 0, top = 0;
    // Pixels the pen moves after the glyph.
    double advance = 0;
};

// Line metrics of a font at a size, in pixels.
struct FontMetrics {
    double ascent = 0;
    double descent = 0;
};

class FontFace {
public:
    // Reads a TrueType or OpenType font from its bytes (copied). Raises kit::Error with a message
    // naming `origin` when the bytes are no font FreeType can read.
    static std::shared_ptr<FontFace> load(std::span<const unsigned char> bytes, const std::string& origin);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // The names as the font file gives them.
    const std::string& familyName() const;
    const std::string& styleName() const;
    bool isBold() const;
    bool isItalic() const;

    FontMetrics metrics(double size);
    // The glyph of a Unicode code point at `size` pixels per em; `embolden` and `slant` make
    // bold and italic from a face that has neither.
    const Glyph& glyph(uint32_t codePoint, double size, bool embolden = false, bool slant = false);
    bool hasGlyph(uint32_t codePoint) const;

private:
    FontFace();
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace kit
