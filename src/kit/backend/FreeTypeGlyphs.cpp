/*
 * Wraps a FreeType face loaded from memory and turns code points into cached alpha bitmaps and
 * size metrics. FontFace::load copies the font bytes into Impl, which keeps them for as long as
 * the face exists, selects a Unicode charmap and records the family and style names. Sizes are
 * rounded to 26.6 fixed point, which keys both the metrics cache and the glyph cache. glyph loads
 * a glyph, optionally slants and emboldens it, rejects outsized outlines and bitmaps, renders it
 * and copies its coverage into an 8-bit alpha plane. Glyphs that fail are cached too.
 */
#include "kit/backend/FreeTypeGlyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "kit/Error.h"

namespace kit {

namespace {

// One FreeType library for the process; everything runs on the main thread.
FT_Library library() {
    // Initialised on first use; if initialisation throws, the static is left unset and the next
    // call tries again.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) throw Error("Cannot start the font renderer (FreeType)");
        return l;
    }();
    return lib;
}

// Sizes in FreeType's 26.6 fixed point; at least 1/64 pixel.
FT_F26Dot6 toFixed(double size) {
    // Zero, negative and NaN sizes all become 1/64 pixel; 12.3 becomes lround(787.2), that is 787.
    if (!(size > 0)) return 1;
    if (size > 10000) size = 10000;
    return std::max<FT_F26Dot6>(1, static_cast<FT_F26Dot6>(std::lround(size * 64)));
}

// How far from the pen, in 26.6 units, a sane glyph reaches at a size: a few ems, and at
// least a little for tiny sizes.
long glyphLimit(FT_F26Dot6 size) { return std::max<long>(8 * size, 64 * 64); }

}  // namespace

struct FontFace::Impl {
    std::vector<unsigned char> bytes;  // FreeType reads the face from these while it lives
    FT_Face face = nullptr;
    std::string family, style;
    // The size last set on the face, so repeated requests at one size skip FT_Set_Char_Size.
    FT_F26Dot6 currentSize = 0;
    // Glyphs by size and style, then by code point.
    struct Key {
        FT_F26Dot6 size;
        bool bold, italic;
        // Strict ordering by size, then bold, then italic, as std::map requires.
        bool operator<(const Key& o) const {
            if (size != o.size) return size < o.size;
            if (bold != o.bold) return bold < o.bold;
            return italic < o.italic;
        }
    };
    std::map<Key, std::unordered_map<uint32_t, Glyph>> glyphs;
    std::map<FT_F26Dot6, FontMetrics> metrics;

    ~Impl() {
        if (face) FT_Done_Face(face);
    }

    bool setSize(FT_F26Dot6 size) {
        if (size == currentSize) return true;
        // At 72 dpi one point is one pixel, so the size is in pixels.
        if (FT_Set_Char_Size(face, 0, size, 72, 72) != 0) return false;
        currentSize = size;
        return true;
    }
};

FontFace::FontFace() : _impl(std::make_unique<Impl>()) {}
FontFace::~FontFace() = default;

std::shared_ptr<FontFace> FontFace::load(std::span<const unsigned char> bytes, const std::string& origin) {
    if (bytes.empty()) throw Error("Font " + origin + " is empty");
    std::shared_ptr<FontFace> f(new FontFace());
    Impl& d = *f->_impl;
    // FreeType reads a memory face from this buffer in place, so the bytes are copied before the
    // face is opened.
    d.bytes.assign(bytes.begin(), bytes.end());
    const FT_Error err =
        FT_New_Memory_Face(library(), d.bytes.data(), static_cast<FT_Long>(d.bytes.size()), 0, &d.face);
    if (err != 0 || !d.face) {
        // Reset so that ~Impl does not release a face that never opened.
        d.face = nullptr;
        throw Error("Font " + origin + " cannot be read (FreeType error " + std::to_string(err) + ")");
    }
    // A face without outlines is still accepted when it has fixed bitmap sizes.
    if (!FT_IS_SCALABLE(d.face) && d.face->num_fixed_sizes == 0)
        throw Error("Font " + origin + " has neither outlines nor bitmaps");
    // The result is ignored: a face without a Unicode charmap keeps its default one.
    FT_Select_Charmap(d.face, FT_ENCODING_UNICODE);
    d.family = d.face->family_name ? d.face->family_name : "";
    d.style = d.face->style_name ? d.face->style_name : "";
    return f;
}

const std::string& FontFace::familyName() const { return _impl->family; }
const std::string& FontFace::styleName() const { return _impl->style; }
bool FontFace::isBold() const { return (_impl->face->style_flags & FT_STYLE_FLAG_BOLD) != 0; }
bool FontFace::isItalic() const { return (_impl->face->style_flags & FT_STYLE_FLAG_ITALIC) != 0; }

FontMetrics FontFace::metrics(double size) {
    const FT_F26Dot6 key = toFixed(size);
    auto it = _impl->metrics.find(key);
    if (it != _impl->metrics.end()) return it->second;
    FontMetrics m;
    // A size FreeType refuses gives zero ascent and descent, and that result is cached as well.
    if (_impl->setSize(key)) {
        const FT_Size_Metrics& sm = _impl->face->size->metrics;
        m.ascent = sm.ascender / 64.0;
        // FreeType's descender is negative below the baseline; negating it gives a positive depth.
        m.descent = -sm.descender / 64.0;
    }
    _impl->metrics.emplace(key, m);
    return m;
}

bool FontFace::hasGlyph(uint32_t codePoint) const { return FT_Get_Char_Index(_impl->face, codePoint) != 0; }

const Glyph& FontFace::glyph(uint32_t codePoint, double size, bool embolden, bool slant) {
    Impl& d = *_impl;
    const Impl::Key key{toFixed(size), embolden, slant};
    // operator[] creates the set for a new size and style.
    auto& set = d.glyphs[key];
    auto found = set.find(codePoint);
    if (found != set.end()) return found->second;

    // The entry is inserted before loading, so a glyph that fails stays cached with exists unset
    // and is not retried; references into an unordered_map stay valid as it grows.
    Glyph& g = set[codePoint];
    const FT_UInt index = FT_Get_Char_Index(d.face, codePoint);
    // Index 0 means the face has no glyph for the code point.
    if (index == 0 || !d.setSize(key.size)) return g;
    if (FT_Load_Glyph(d.face, index, FT_LOAD_DEFAULT) != 0) return g;
    FT_GlyphSlot slot = d.face->glyph;
    // Slanting applies only to outlines, so bitmap glyphs stay upright, while embolden is asked
    // for either format.
    if (slant && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_GlyphSlot_Oblique(slot);
    if (embolden) FT_GlyphSlot_Embolden(slot);
    // A damaged font can give an outline far beyond its size, which the rasteriser would spend
    // seconds on: such a glyph is treated as missing.
    const long limit = glyphLimit(key.size);
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_BBox box;
        FT_Outline_Get_CBox(&slot->outline, &box);
        // At 12 px (768 in 26.6) the limit is max(6144, 4096) = 6144, which is 96 pixels from the
        // pen.
        if (box.xMin < -limit || box.yMin < -limit || box.xMax > limit || box.yMax > limit) return g;
    }
    // Bitmap glyphs from fixed sizes are used as loaded.
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return g;

    const FT_Bitmap& bm = slot->bitmap;
    // The bitmap may span at most twice the limit on each axis, which is the full width of the
    // allowed box.
    if (static_cast<long>(bm.width) * 64 > 2 * limit || static_cast<long>(bm.rows) * 64 > 2 * limit) return g;
    g.exists = true;
    // The advance comes in 26.6 units and is converted to pixels.
    g.advance = slot->advance.x / 64.0;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    g.alpha.assign(static_cast<std::size_t>(g.width) * g.height, 0);
    for (int y = 0; y < g.height; ++y) {
        const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        for (int x = 0; x < g.width; ++x) {
            uint8_t a = 0;
            if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
                // Mono rows pack eight pixels per byte, most significant bit first.
                a = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            } else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
                // Gray bitmaps with fewer than 256 levels are scaled to 0 to 255: with 4 levels, 3
                // becomes 255. Any other pixel mode stays at 0.
                a = bm.num_grays == 256 ? row[x]
                                        : static_cast<uint8_t>(row[x] * 255 / std::max(1, bm.num_grays - 1));
            }
            g.alpha[static_cast<std::size_t>(y) * g.width + x] = a;
        }
    }
    return g;
}

}  // namespace kit
