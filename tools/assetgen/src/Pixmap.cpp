/*
 * Converts between cairo's premultiplied ARGB32 image surfaces and Pixmap's straight-alpha RGBA
 * pixels, and writes a Pixmap as an 8-bit RGBA PNG. Canvas owns one surface and its context:
 * callers draw through cr(), then toPixmap reads the result back un-premultiplied, and fromPixmap
 * loads pixels in premultiplied. blendOver composites one straight-alpha colour onto a pixel, and
 * rgb and setSourceHex unpack 0xRRGGBB values.
 */
#include "Pixmap.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace assetgen {

Rgba rgb(std::uint32_t hex, std::uint8_t alpha) {
    // The narrowing casts keep the low byte of each shift, so any top byte of hex is ignored.
    return {std::uint8_t(hex >> 16), std::uint8_t(hex >> 8), std::uint8_t(hex), alpha};
}

void blendOver(Rgba& dst, Rgba c) {
    if (c.a == 0) return;
    if (c.a == 255 || dst.a == 0) {
        dst = c;
        return;
    }
    // Straight-alpha source-over. Half-transparent red (a = 128) over opaque blue gives oa = 1, r
    // = 128 and b = 127; oa is above zero here because a zero source alpha has already returned.
    const double sa = c.a / 255.0, da = dst.a / 255.0;
    const double oa = sa + da * (1 - sa);
    auto mix = [&](std::uint8_t s, std::uint8_t d) {
        return std::uint8_t((s * sa + d * da * (1 - sa)) / oa + 0.5);
    };
    dst = {mix(c.r, dst.r), mix(c.g, dst.g), mix(c.b, dst.b), std::uint8_t(oa * 255 + 0.5)};
}

Canvas::Canvas(int width, int height)
    : _width(width),
      _height(height),
      _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      _cr(cairo_create(_surface)) {
    // cairo reports failure through error objects rather than null, and a context made on a failed
    // surface carries that error, so this one check covers both.
    if (cairo_status(_cr) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cairo: cannot make a canvas");
}

Canvas::~Canvas() {
    cairo_destroy(_cr);
    cairo_surface_destroy(_surface);
}

Pixmap Canvas::toPixmap() const {
    // Flushing first makes sure pending drawing has reached the raw data read below.
    cairo_surface_flush(_surface);
    Pixmap out(_width, _height);
    const unsigned char* data = cairo_image_surface_get_data(_surface);
    const int stride = cairo_image_surface_get_stride(_surface);
    for (int y = 0; y < _height; ++y) {
        // Rows are addressed by stride, which may exceed width * 4.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
        for (int x = 0; x < _width; ++x) {
            // ARGB32 is a native-endian 32-bit word, so channels are read by shifting rather than
            // by byte offset.
            const std::uint32_t v = row[x];
            const unsigned a = v >> 24;
            Rgba& p = out.at(x, y);
            p.a = std::uint8_t(a);
            if (a == 0) continue;  // fully transparent: colour stays 0
            // Un-premultiplies with rounding and clamps to 255: a = 128 and c = 64 give (16320 +
            // 64) / 128 = 128.
            auto un = [a](unsigned c) { return std::uint8_t(std::min(255u, (c * 255 + a / 2) / a)); };
            p.r = un((v >> 16) & 0xFF);
            p.g = un((v >> 8) & 0xFF);
            p.b = un(v & 0xFF);
        }
    }
    return out;
}

void Canvas::fromPixmap(const Pixmap& p) {
    cairo_surface_flush(_surface);
    unsigned char* data = cairo_image_surface_get_data(_surface);
    const int stride = cairo_image_surface_get_stride(_surface);
    // Only the overlap of the two sizes is copied; surface pixels outside it stay as they were.
    for (int y = 0; y < _height && y < p.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * stride);
        for (int x = 0; x < _width && x < p.width; ++x) {
            const Rgba c = p.at(x, y);
            // Premultiplies with rounding: v = 255 at a = 128 gives (32640 + 127) / 255 = 128.
            auto pre = [&](unsigned v) { return (v * c.a + 127) / 255; };
            row[x] = (std::uint32_t(c.a) << 24) | (pre(c.r) << 16) | (pre(c.g) << 8) | pre(c.b);
        }
    }
    // Tells cairo its data changed outside its own drawing calls.
    cairo_surface_mark_dirty(_surface);
}

void setSourceHex(cairo_t* cr, std::uint32_t hex, double alpha) {
    cairo_set_source_rgba(cr, ((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0,
                          alpha);
}

void writePng(const Pixmap& p, const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng jumps back here on any later error, which releases its structures, closes the file
    // and turns the failure into an exception.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        throw std::runtime_error("libpng failed on " + path);
    }
    png_init_io(png, f);
    png_set_compression_level(png, 6);
    png_set_IHDR(png, info, png_uint_32(p.width), png_uint_32(p.height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < p.height; ++y) {
        // Each row is passed as the raw Rgba array, whose r, g, b, a field order matches
        // PNG_COLOR_TYPE_RGBA.
        png_write_row(png, reinterpret_cast<png_const_bytep>(&p.pixels[std::size_t(y) * p.width]));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // A failing fclose can mean buffered data never reached the file, so it is reported too.
    if (std::fclose(f) != 0) throw std::runtime_error("cannot finish " + path);
}

}  // namespace assetgen
