#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

// The two typefaces of the lettering, loaded from files in the repository through FreeType,
// so the machine's font configuration plays no part.
class Fonts {
public:
    explicit Fonts(const std::string& dir);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    cairo_font_face_t* get_sans() const { return _sans; }
    cairo_font_face_t* get_serif() const { return _serif; }

    // Selects a face and size with fixed rendering options (no hinting, grey antialiasing).
    static void use(cairo_t* cr, cairo_font_face_t* face, double size);

private:
    cairo_font_face_t* load(const std::string& path);

    void* _library = nullptr;
    cairo_font_face_t* _sans = nullptr;
    cairo_font_face_t* _serif = nullptr;
};

// Width of a text in the current font, by its advance.
double textWidth(cairo_t* cr, const std::string& text);
// Largest size up to maxSize at which the text is at most maxWidth wide.
double fitSize(cairo_t* cr, cairo_font_face_t* face, const std::string& text, double maxSize, double maxWidth);

}  // namespace assetgen
