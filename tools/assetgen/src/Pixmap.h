#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Straight-alpha RGBA picture, row by row; the form every picture is written in.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

struct Pixmap {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;

    Pixmap() = default;
    Pixmap(int w, int h, Rgba fill = {}) : width(w), height(h), pixels(std::size_t(w) * h, fill) {}
    Rgba& at(int x, int y) { return pixels[std::size_t(y) * width + x]; }
    const Rgba& at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

Rgba rgb(std::uint32_t hex, std::uint8_t alpha = 255);
// Blends c over the pixel by c's alpha (straight alpha on both sides).
void blendOver(Rgba& dst, Rgba c);

// A cairo ARGB32 canvas that owns its surface and context.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return _cr; }
    int get_width() const { return _width; }
    int get_height() const { return _height; }
    // Un-premultiplies cairo's pixels into a straight-alpha picture.
    Pixmap toPixmap() const;
    // Puts a straight-alpha picture back on the canvas (replacing what is there).
    void fromPixmap(const Pixmap& p);

private:
    int _width;
    int _height;
    cairo_surface_t* _surface;
    cairo_t* _cr;
};

void setSourceHex(cairo_t* cr, std::uint32_t hex, double alpha = 1.0);

// Writes an 8-bit RGBA PNG with fixed settings, so equal pictures give equal bytes.
void writePng(const Pixmap& p, const std::string& path);

}  // namespace assetgen
