#pragma once
// Turns draw commands (a picture, or the records of a tile command) into quads: 4 vertices
// each, placed, coloured and marked opaque where they draw only opaque texels. The index
// pattern 0 1 2 0 2 3 of every quad is written once and only grown.
#include "kit/internal/KitOnly.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kit/ColorTransform.h"
#include "kit/Matrix.h"
#include "kit/Render.h"
#include "kit/internal/Quad.h"

namespace kit::render {

// Summed counts of the non-opaque pixels of a picture, kept for one version of it: whether a
// box is opaque throughout, at once. A picture with no such pixel keeps no counts.
class OpaqueMap {
public:
    // Whether every pixel of the box (x0, y0) ... (x1, y1) of bmp is opaque.
    bool opaqueBox(const BitmapData& bmp, int x0, int y0, int x1, int y1);
    void clear();
    // Bytes of counts held.
    std::size_t bytes() const { return _holes.capacity() * sizeof(uint32_t); }

private:
    void buildCounts(const BitmapData& bmp);

    std::vector<uint32_t> _holes;  // (w + 1) x (h + 1); empty when opaque throughout
    int _w = 0, _h = 0;
    uint64_t _version = UINT64_MAX;
};

// The vertex colour of a record's multipliers under a colour transform's multipliers.
Rgba tint(const ColorTransform& ct, bool premul, double r, double g, double b, double a);

// The box of the sheet that a tile command samples: its tiles, and for smoothed drawing the
// texel around them. False when it samples nothing.
bool tileBox(const DrawCommand& cmd, int sheetW, int sheetH, int& x0, int& y0, int& x1, int& y1);

class QuadBuilder {
public:
    // The picture a command samples. Tile coordinates are on the sheet; the picture's top-left
    // lies at (ox, oy) of it (a recoloured part). opaque: null, or the picture's map, to find
    // the quads that draw only opaque pixels.
    struct Source {
        const BitmapData* bmp = nullptr;
        OpaqueMap* opaque = nullptr;
        int ox = 0, oy = 0;
    };
    // The quads of one command, in order, and whether any is not upright.
    struct Span {
        std::size_t first, end;
        bool turned;
    };

    void begin();
    // Appends the quads of a command sampling s through m and ct, and its span. premul: colours
    // are premultiplied. bounds (when given: min x, min y, max x, max y) grows by their corners.
    void append(const DrawCommand& cmd, const Source& s, const Matrix& m, const ColorTransform& ct, bool premul,
                double* bounds = nullptr);
    // Appends the upright quad (x0, y0) ... (x1, y1) showing a whole picture untinted, not
    // judged opaque, outside any span.
    void appendBox(int x0, int y0, int x1, int y1);

    std::size_t count() const { return _vertexCount / 4; }
    BuiltQuads built() const {
        return BuiltQuads{{_vertices.data(), _vertexCount}, {_opaque.data(), _opaque.size()}};
    }
    const Vertex* vertices() const { return _vertices.data(); }
    const int* indices() const { return _indices.data(); }
    bool opaque(std::size_t q) const { return _opaque[q] != 0; }
    const std::vector<Span>& spans() const { return _spans; }

private:
    void reserve(std::size_t more);
    void pushQuad(const Point* corner, double u0, double v0, double u1, double v1, Rgba col);
    void appendTiles(const DrawCommand& cmd, const Source& s, const Matrix& m, const ColorTransform& ct, bool premul,
                     double* bounds);

    std::vector<Vertex> _vertices;
    std::size_t _vertexCount = 0;
    std::vector<int> _indices;
    std::vector<uint8_t> _opaque;
    std::vector<Span> _spans;
    bool _turned = false;  // a quad of the command being built is not upright
};

}  // namespace kit::render
