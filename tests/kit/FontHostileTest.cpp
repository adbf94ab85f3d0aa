#include <gtest/gtest.h>

#include <cstring>

#include "kit/backend/FreeTypeGlyphs.h"
#include "kit/Resources.h"

namespace {

constexpr const char* FONT_RESOURCE = "KIT_font_nyx_system__NyxAssets_FontDefault";

uint32_t be32(const unsigned char* p) { return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]; }

// The embedded font with the units per em in its 'head' table set to `unitsPerEm`: the
// outlines, drawn in the original units, become that much larger at every size.
std::vector<unsigned char> withUnitsPerEm(uint16_t unitsPerEm) {
    const auto font = kit::Resources::get(FONT_RESOURCE);
    std::vector<unsigned char> bytes(font.begin(), font.end());
    const unsigned tables = uint32_t{bytes.at(4)} << 8 | bytes.at(5);
    for (unsigned i = 0; i < tables; ++i) {
        const unsigned char* record = &bytes.at(12 + 16 * i);
        if (std::memcmp(record, "head", 4) != 0) continue;
        const uint32_t at = be32(record + 8) + 18;
        bytes.at(at) = static_cast<unsigned char>(unitsPerEm >> 8);
        bytes.at(at + 1) = static_cast<unsigned char>(unitsPerEm);
        return bytes;
    }
    ADD_FAILURE() << "no head table";
    return bytes;
}

}  // namespace

// A glyph whose outline reaches far beyond its size is treated as missing instead of being
// rasterised for seconds; sane glyphs of the same font still render.
TEST(FontHostile, AbsurdGlyphsAreRefusedBeforeRendering) {
    ASSERT_TRUE(kit::Resources::exists(FONT_RESOURCE));
    auto sane = kit::FontFace::load(kit::Resources::get(FONT_RESOURCE), "test");
    const kit::Glyph& a = sane->glyph('A', 12);
    EXPECT_TRUE(a.exists);
    EXPECT_GT(a.width, 0);
    EXPECT_LE(a.width, 24);

    auto huge = kit::FontFace::load(withUnitsPerEm(16), "test");
    for (double size : {12.0, 100.0}) {
        SCOPED_TRACE(size);
        const kit::Glyph& g = huge->glyph('A', size);
        EXPECT_FALSE(g.exists);
        EXPECT_TRUE(g.alpha.empty());
        EXPECT_FALSE(huge->glyph('W', size, true, true).exists);
    }
}
