// TrueType and OpenType fonts: loading, metrics and glyphs at a few sizes and styles, each in
// bounded time.
#include <cstdlib>

#include "FuzzSupport.h"
#include "kit/Error.h"
#include "kit/backend/FreeTypeGlyphs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::silenceMessages();
    std::shared_ptr<kit::FontFace> face;
    try {
        // A font the kit refuses ends the input here; the checks below run only on a loaded face.
        face = kit::FontFace::load(std::span<const unsigned char>(data, size), "fuzz");
    } catch (const kit::Error&) {
        return 0;
    }
    (void)face->familyName();
    (void)face->isBold();
    for (double px : {12.0, 40.0}) {
        (void)face->metrics(px);
        // Latin, Latin-1 and CJK code points; characters the face lacks are skipped, so glyph is
        // asked only for what hasGlyph reports.
        for (uint32_t c : {uint32_t{'A'}, uint32_t{'g'}, uint32_t{'@'}, uint32_t{0xE9}, uint32_t{0x4E2D}}) {
            if (!face->hasGlyph(c)) continue;
            // Styles 0 to 3 cover both flags on and off: bit 0 is the first flag, bit 1 the
            // second.
            for (int style = 0; style < 4; ++style) {
                const kit::Glyph& g = face->glyph(c, px, style & 1, style & 2);
                // The alpha mask must hold exactly one byte per pixel; the product is taken in
                // size_t so large sizes cannot overflow.
                if (g.alpha.size() != static_cast<size_t>(g.width) * static_cast<size_t>(g.height)) std::abort();
            }
        }
    }
    return 0;
}
