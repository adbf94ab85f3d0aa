/*
 * Small cairo helpers shared by the asset generators. They fill rectangles, fill and outline the
 * current path, set a two-colour vertical gradient and build a heart-shaped path. Colours are
 * 0xRRGGBB ints passed through setSourceHex or split by hand. Callers build or pick the path and
 * the source; each helper either consumes the path or leaves it for the caller to fill.
 */
#include "Draw.h"

#include "Pixmap.h"

#include <cmath>

namespace assetgen {

void fillRect(cairo_t* cr, double x, double y, double w, double h, std::uint32_t hex, double alpha) {
    // Any path left open by the caller is dropped first, so only this rectangle is filled.
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, w, h);
    setSourceHex(cr, hex, alpha);
    cairo_fill(cr);
}

void fillStroke(cairo_t* cr, std::uint32_t fill, std::uint32_t line, double width) {
    setSourceHex(cr, fill);
    cairo_fill_preserve(cr);
    setSourceHex(cr, line);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void verticalGradient(cairo_t* cr, double y0, double y1, std::uint32_t top, std::uint32_t bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    auto stop = [g](double at, std::uint32_t c) {
        // Each byte of 0xRRGGBB is scaled to cairo's range of 0 to 1.
        cairo_pattern_add_color_stop_rgb(g, at, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                                         (c & 0xFF) / 255.0);
    };
    stop(0, top);
    stop(1, bottom);
    cairo_set_source(cr, g);
    // cairo_set_source takes its own reference, so the source stays set after the pattern is
    // released here.
    cairo_pattern_destroy(g);
}

void heartPath(cairo_t* cr, double cx, double cy, double scale) {
    cairo_new_path(cr);
    // 241 points: i = 240 repeats the start at t = 2π. x spans ±16, which is 32 units across at
    // scale 1, and y is negated because cairo's y grows downward.
    for (int i = 0; i <= 240; ++i) {
        const double t = 2 * PI * i / 240, s = std::sin(t);
        const double x = 16 * s * s * s;
        const double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        cairo_line_to(cr, cx + scale * x, cy - scale * y);
    }
    cairo_close_path(cr);
}

}  // namespace assetgen
