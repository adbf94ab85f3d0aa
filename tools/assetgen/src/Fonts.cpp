/*
 * Loads two bold typefaces from a directory through one FreeType library instance and wraps each
 * FreeType face in a cairo font face that owns it through attached user data. The destructor drops
 * both cairo faces, resets cairo's static caches and only then shuts FreeType down, because cached
 * scaled fonts would otherwise keep faces alive past the library. use sets a face, a size and
 * fixed unhinted grey rendering options on a context, and textWidth and fitSize build on it to
 * shrink text to a width.
 */
#include "Fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

namespace assetgen {

namespace {
// Only the key's address identifies the user-data slot, so one key serves every face.
const cairo_user_data_key_t FACE_KEY{};

// Called by cairo with the stored FT_Face once the last reference to the cairo face is gone.
void doneFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }
}  // namespace

Fonts::Fonts(const std::string& dir) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) throw std::runtime_error("FreeType cannot start");
    _library = lib;
    try {
        _sans = load(dir + "/DejaVuSans-Bold.ttf");
        _serif = load(dir + "/DejaVuSerif-Bold.ttf");
    } catch (...) {
        // A constructor that throws never reaches the destructor, so a sans face that did load is
        // released here before FreeType stops.
        if (_sans) cairo_font_face_destroy(_sans);
        cairo_debug_reset_static_data();
        FT_Done_FreeType(lib);
        throw;
    }
}

Fonts::~Fonts() {
    cairo_font_face_destroy(_sans);
    cairo_font_face_destroy(_serif);
    // Cairo keeps scaled fonts cached; drop them so the FreeType faces close before the library.
    cairo_debug_reset_static_data();
    FT_Done_FreeType(static_cast<FT_Library>(_library));
}

cairo_font_face_t* Fonts::load(const std::string& path) {
    FT_Face face = nullptr;
    if (FT_New_Face(static_cast<FT_Library>(_library), path.c_str(), 0, &face) != 0) {
        throw std::runtime_error("cannot load font " + path);
    }
    // FT_LOAD_NO_HINTING matches the unhinted options that use sets.
    cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_HINTING);
    // The FreeType face must live exactly as long as cairo's face.
    if (cairo_font_face_set_user_data(cf, &FACE_KEY, face, doneFace) != CAIRO_STATUS_SUCCESS) {
        // Destroying cf does not close the face here, because the callback was never attached.
        cairo_font_face_destroy(cf);
        FT_Done_Face(face);
        throw std::runtime_error("cairo cannot hold font " + path);
    }
    return cf;
}

void Fonts::use(cairo_t* cr, cairo_font_face_t* face, double size) {
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* opt = cairo_font_options_create();
    cairo_font_options_set_antialias(opt, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, opt);
    cairo_font_options_destroy(opt);
}

double textWidth(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Advance rather than ink width, so side bearings and trailing spaces count towards the width.
    return e.x_advance;
}

double fitSize(cairo_t* cr, cairo_font_face_t* face, const std::string& text, double maxSize, double maxWidth) {
    Fonts::use(cr, face, maxSize);
    const double w = textWidth(cr, text);
    // Width grows in proportion to size, so one measurement at maxSize is enough: 500 wide at 120
    // with a limit of 410 gives 120 * 410 / 500 = 98.4. Narrower or empty text keeps maxSize, and
    // the context is left at the returned size.
    const double size = w > maxWidth ? maxSize * maxWidth / w : maxSize;
    Fonts::use(cr, face, size);
    return size;
}

}  // namespace assetgen
