#pragma once

#include <cairo.h>

#include <cstdint>

namespace assetgen {

constexpr double PI = 3.14159265358979323846;

void fillRect(cairo_t* cr, double x, double y, double w, double h, std::uint32_t hex, double alpha = 1.0);
// Fills the current path, then strokes it; the path is used up.
void fillStroke(cairo_t* cr, std::uint32_t fill, std::uint32_t line, double width);
// Sets a top-to-bottom two-colour gradient as the source.
void verticalGradient(cairo_t* cr, double y0, double y1, std::uint32_t top, std::uint32_t bottom);
// The classic heart curve as a new closed path, centred on (cx, cy); scale 1 spans 32 units across.
void heartPath(cairo_t* cr, double cx, double cy, double scale);

}  // namespace assetgen
