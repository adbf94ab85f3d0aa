/*
 * Turns draw commands into quads of four vertices, each with a vertex colour from `tint` and one
 * opaque flag per quad. `begin` starts a batch, and each `append` reserves room and writes corners
 * through `pushQuad`. `append` then records a `Span` of the quads it added, so `_opaque` and the
 * vertices stay in step quad for quad. `OpaqueMap` holds summed counts of non-opaque pixels for
 * one version of a picture, so whether a texel box is all opaque costs four lookups. `tileBox`
 * gives the part of a sheet that a tile command samples.
 */
#include "kit/internal/QuadBuilder.h"

#include <algorithm>
#include <cmath>

#include "kit/BitmapData.h"
#include "kit/Graphics.h"
#include "kit/Tilesheet.h"
#include "kit/internal/RenderInternal.h"

namespace kit::render {

namespace {

// Maps 0 ... 1 to 0 ... 255, rounded: 0.5 gives 0.5 * 255 + 0.5 = 128. NaN and anything at or
// below 0 give 0, and anything at or above 1 gives 255.
uint8_t channel(double v) {
    if (!(v > 0)) return 0;
    if (v >= 1) return 255;
    return static_cast<uint8_t>(v * 255 + 0.5);
}

// bounds holds min x, min y, max x, max y, and only ever widens to take in the four corners.
void extendBounds(double* bounds, const Point* c) {
    for (int k = 0; k < 4; ++k) {
        bounds[0] = std::min(bounds[0], c[k].x);
        bounds[1] = std::min(bounds[1], c[k].y);
        bounds[2] = std::max(bounds[2], c[k].x);
        bounds[3] = std::max(bounds[3], c[k].y);
    }
}

}  // namespace

// Builds a summed table with an all-zero first row and column. The entry at (x + 1, y + 1) counts
// the non-opaque pixels in columns 0 ... x and rows 0 ... y, found as the row's running count plus
// the entry above. For a 2 x 1 picture whose second pixel is translucent, the last row is 0, 0, 1.
void OpaqueMap::buildCounts(const BitmapData& bmp) {
    const std::size_t row = static_cast<std::size_t>(_w) + 1;
    _holes.assign(row * (static_cast<std::size_t>(_h) + 1), 0);
    for (int y = 0; y < _h; ++y) {
        const uint32_t* src = bmp.data() + static_cast<std::size_t>(y) * bmp.stride();
        const uint32_t* above = _holes.data() + static_cast<std::size_t>(y) * row;
        uint32_t* out = _holes.data() + static_cast<std::size_t>(y + 1) * row;
        uint32_t run = 0;
        for (int x = 0; x < _w; ++x) {
            // Any pixel with an alpha byte below 0xFF counts, so every value under 0xFF000000
            // does.
            run += src[x] < 0xFF000000u;
            out[x + 1] = above[x + 1] + run;
        }
    }
}

// The map is rebuilt only when the picture's version or size differs from the cached ones. The box
// is clamped to the picture, so its parts outside add no holes. The holes are then b+r − t+r − b+l
// + t+l by inclusion and exclusion.
bool OpaqueMap::opaqueBox(const BitmapData& bmp, int x0, int y0, int x1, int y1) {
    // A picture without transparency is opaque everywhere, and the cache is left untouched.
    if (!bmp.get_transparent()) return true;
    if (_version != bmp.version() || _w != bmp.get_width() || _h != bmp.get_height()) {
        _w = bmp.get_width();
        _h = bmp.get_height();
        _version = bmp.version();
        // A picture opaque throughout (a backdrop kept with an alpha channel) needs no table.
        bool opaqueThroughout = true;
        for (int y = 0; y < _h && opaqueThroughout; ++y) {
            const uint32_t* src = bmp.data() + static_cast<std::size_t>(y) * bmp.stride();
            for (int x = 0; x < _w; ++x)
                if (src[x] < 0xFF000000u) {
                    opaqueThroughout = false;
                    break;
                }
        }
        if (opaqueThroughout) {
            // Swapping with an empty vector frees the memory, so `bytes()` then reports 0.
            std::vector<uint32_t>().swap(_holes);
        } else {
            buildCounts(bmp);
        }
    }
    if (_holes.empty()) return true;  // opaque throughout
    const std::size_t row = static_cast<std::size_t>(_w) + 1;
    const std::size_t l = static_cast<std::size_t>(std::clamp(x0, 0, _w));
    const std::size_t r = static_cast<std::size_t>(std::clamp(x1, 0, _w));
    const std::size_t t = static_cast<std::size_t>(std::clamp(y0, 0, _h)) * row;
    const std::size_t b = static_cast<std::size_t>(std::clamp(y1, 0, _h)) * row;
    const uint32_t* sum = _holes.data();
    // The unsigned terms may wrap in between, but the sum is a count of 0 or more and comes out
    // exact.
    return sum[b + r] - sum[t + r] - sum[b + l] + sum[t + l] == 0;
}

void OpaqueMap::clear() {
    std::vector<uint32_t>().swap(_holes);
    // Resets the version to the same mark a new map starts with.
    _version = UINT64_MAX;
}

// Multiplies the record's colour by the transform's multipliers. With premul, each colour channel
// is clamped and scaled by the clamped alpha: r = 1, a = 0.5 gives r = 0.5, so both channels
// become 128. Without it, `channel` does the clamping.
Rgba tint(const ColorTransform& ct, bool premul, double r, double g, double b, double a) {
    a *= ct.alphaMultiplier;
    r *= ct.redMultiplier;
    g *= ct.greenMultiplier;
    b *= ct.blueMultiplier;
    if (premul) {
        const double ca = std::clamp(a, 0.0, 1.0);
        r = std::clamp(r, 0.0, 1.0) * ca;
        g = std::clamp(g, 0.0, 1.0) * ca;
        b = std::clamp(b, 0.0, 1.0) * ca;
    }
    return Rgba{channel(r), channel(g), channel(b), channel(a)};
}

// Takes the union of the rectangles of the records whose id is a valid index; NaN, negative and
// too-large ids are skipped. With smoothing, the union grows by one texel, and it is then clamped
// to the sheet.
bool tileBox(const DrawCommand& cmd, int sheetW, int sheetH, int& x0, int& y0, int& x1, int& y1) {
    const Graphics::Command& gc = cmd.graphics->commands()[cmd.first];
    const TileRecordLayout layout = Tilesheet::recordLayout(gc.flags);
    const std::size_t n = gc.data.size() / static_cast<std::size_t>(layout.size);
    if (!gc.tiles) return false;
    const int reach = cmd.smoothing ? 1 : 0;
    double l = 1e300, t = 1e300, r = -1e300, b = -1e300;
    for (std::size_t i = 0; i < n; ++i) {
        const double id = gc.data[i * static_cast<std::size_t>(layout.size) + static_cast<std::size_t>(layout.id)];
        if (!(id >= 0) || id >= static_cast<double>(gc.tiles->size())) continue;
        const Rectangle& rect = (*gc.tiles)[static_cast<std::size_t>(id)].rect;
        l = std::min(l, rect.x);
        t = std::min(t, rect.y);
        r = std::max(r, rect.x + rect.width);
        b = std::max(b, rect.y + rect.height);
    }
    // When no record has a valid id, l stays at 1e300, above r, and the function returns false.
    if (!(l <= r && t <= b)) return false;
    x0 = static_cast<int>(std::clamp(std::floor(l) - reach, 0.0, static_cast<double>(sheetW)));
    y0 = static_cast<int>(std::clamp(std::floor(t) - reach, 0.0, static_cast<double>(sheetH)));
    x1 = static_cast<int>(std::clamp(std::ceil(r) + reach, 0.0, static_cast<double>(sheetW)));
    y1 = static_cast<int>(std::clamp(std::ceil(b) + reach, 0.0, static_cast<double>(sheetH)));
    return x1 > x0 && y1 > y0;
}

// Only the vertex count resets: the vertex storage is kept for reuse, and the index pattern stays
// valid for every quad.
void QuadBuilder::begin() {
    _vertexCount = 0;
    _opaque.clear();
    _spans.clear();
}

// Room for `more` quads after those built.
void QuadBuilder::reserve(std::size_t more) {
    // The vertex storage at least doubles when it grows. Indices are written only for the new
    // quads, each one 0 1 2 0 2 3 offset by 4q, so quad 2 gets 8 9 10 8 10 11.
    const std::size_t need = _vertexCount + more * 4;
    if (_vertices.size() < need) _vertices.resize(std::max(need, _vertices.size() * 2));
    _opaque.reserve(need / 4);
    const std::size_t quads = need / 4, have = _indices.size() / 6;
    if (have >= quads) return;
    const std::size_t grown = std::max(quads, have * 2);
    _indices.resize(grown * 6);
    for (std::size_t q = have; q < grown; ++q) {
        const int base = static_cast<int>(q * 4);
        int* out = _indices.data() + q * 6;
        out[0] = base;
        out[1] = base + 1;
        out[2] = base + 2;
        out[3] = base;
        out[4] = base + 2;
        out[5] = base + 3;
    }
}

// Appends a quad (room reserved): corners top-left, top-right, bottom-right, bottom-left of the
// texture rectangle (u0, v0) ... (u1, v1).
[[gnu::always_inline]] inline void QuadBuilder::pushQuad(const Point* corner, double u0, double v0, double u1,
                                                         double v1, Rgba col) {
    Vertex* out = _vertices.data() + _vertexCount;
    _vertexCount += 4;
    const float fu0 = static_cast<float>(u0), fv0 = static_cast<float>(v0);
    const float fu1 = static_cast<float>(u1), fv1 = static_cast<float>(v1);
    // An upright quad, mirrored or not, is listed top-left, top-right, bottom-right,
    // bottom-left on the screen with its texture coordinates swapped as needed: the software
    // renderer then copies it texel-exactly instead of sampling triangles.
    if (corner[0].y == corner[1].y && corner[1].x == corner[2].x && corner[2].y == corner[3].y &&
        corner[3].x == corner[0].x && corner[0].x != corner[1].x && corner[0].y != corner[3].y) {
        // A mirrored quad has its corners swapped on screen and its u or v ends swapped with them.
        // When corner[1].x < corner[0].x, left takes corner[1].x and texel u1, so every screen
        // corner keeps the texel it had.
        const bool flipX = corner[1].x < corner[0].x, flipY = corner[3].y < corner[0].y;
        const auto left = static_cast<float>(flipX ? corner[1].x : corner[0].x);
        const auto right = static_cast<float>(flipX ? corner[0].x : corner[1].x);
        const auto top = static_cast<float>(flipY ? corner[3].y : corner[0].y);
        const auto bottom = static_cast<float>(flipY ? corner[0].y : corner[3].y);
        const float ul = flipX ? fu1 : fu0, ur = flipX ? fu0 : fu1;
        const float vt = flipY ? fv1 : fv0, vb = flipY ? fv0 : fv1;
        out[0] = Vertex{left, top, col, ul, vt};
        out[1] = Vertex{right, top, col, ur, vt};
        out[2] = Vertex{right, bottom, col, ur, vb};
        out[3] = Vertex{left, bottom, col, ul, vb};
        return;
    }
    // This flag is only ever set here; `append` clears it for each command, so `Span.turned`
    // covers just that command's quads.
    _turned = true;
    const float us[4] = {fu0, fu1, fu1, fu0}, vs[4] = {fv0, fv0, fv1, fv1};
    for (int k = 0; k < 4; ++k)
        out[k] = Vertex{static_cast<float>(corner[k].x), static_cast<float>(corner[k].y), col, us[k], vs[k]};
}

void QuadBuilder::append(const DrawCommand& cmd, const Source& s, const Matrix& m, const ColorTransform& ct,
                         bool premul, double* bounds) {
    // Quads counted before this command, so the span covers only what it adds.
    const std::size_t first = count();
    _turned = false;
    const BitmapData& bmp = *s.bmp;
    if (cmd.kind == DrawKind::TILES) {
        appendTiles(cmd, s, m, ct, premul, bounds);
    } else {
        reserve(1);
        const double w = bmp.get_width(), h = bmp.get_height();
        const Point c[4] = {m.transformPoint({0, 0}), m.transformPoint({w, 0}), m.transformPoint({w, h}),
                            m.transformPoint({0, h})};
        const Rgba col = tint(ct, premul, 1, 1, 1, 1);
        pushQuad(c, 0, 0, 1, 1, col);
        if (bounds) extendBounds(bounds, c);
        // A whole picture counts as opaque only with a map given, full vertex alpha, and no
        // non-opaque pixel anywhere in it.
        _opaque.push_back(s.opaque && col.a == 255 &&
                          s.opaque->opaqueBox(bmp, 0, 0, bmp.get_width(), bmp.get_height()));
    }
    // A command that added no quad, such as tiles with only clear or invalid records, records no
    // span.
    if (count() > first) _spans.push_back(Span{first, count(), _turned});
}

void QuadBuilder::appendBox(int x0, int y0, int x1, int y1) {
    const Point corner[4] = {{static_cast<double>(x0), static_cast<double>(y0)},
                             {static_cast<double>(x1), static_cast<double>(y0)},
                             {static_cast<double>(x1), static_cast<double>(y1)},
                             {static_cast<double>(x0), static_cast<double>(y1)}};
    reserve(1);
    pushQuad(corner, 0, 0, 1, 1, Rgba{255, 255, 255, 255});
    // Box quads are never judged opaque and belong to no span.
    _opaque.push_back(0);
}

// The records of a tile command, decoded straight into vertices.
void QuadBuilder::appendTiles(const DrawCommand& cmd, const Source& s, const Matrix& m, const ColorTransform& ct,
                              bool premul, double* bounds) {
    const Graphics::Command& gc = cmd.graphics->commands()[cmd.first];
    if (!gc.tiles) return;
    const TileTable& tiles = *gc.tiles;
    const TileRecordLayout layout = Tilesheet::recordLayout(gc.flags);
    const auto size = static_cast<std::size_t>(layout.size);
    const std::size_t n = gc.data.size() / size;
    reserve(n);
    const BitmapData& bmp = *s.bmp;
    const int w = bmp.get_width(), h = bmp.get_height();
    // Smoothed sampling reaches one texel beyond the tile.
    const int reach = cmd.smoothing ? 1 : 0;
    // Neighbouring records mostly share their colour and often their tile: each is worked
    // out again only when it changes.
    double lastR = NAN, lastG = NAN, lastB = NAN, lastA = NAN;
    Rgba col{};
    std::size_t lastId = SIZE_MAX;
    bool lastOpaque = false;
    const double* rec = gc.data.data();
    // Records that `decodeTile` rejects are skipped, as are records with no visible alpha.
    for (std::size_t i = 0; i < n; ++i, rec += size) {
        TileQuad q;
        if (!decodeTile(rec, layout, tiles, w, h, q, s.ox, s.oy)) continue;
        if (!(q.a > 0)) continue;
        // The NaN starting values compare unequal to anything, so the first record always works
        // out its colour.
        if (!(q.r == lastR && q.g == lastG && q.b == lastB && q.a == lastA)) {
            col = tint(ct, premul, q.r, q.g, q.b, q.a);
            lastR = q.r;
            lastG = q.g;
            lastB = q.b;
            lastA = q.a;
        }
        const Point c[4] = {m.transformPoint(q.corner[0]), m.transformPoint(q.corner[1]),
                            m.transformPoint(q.corner[2]), m.transformPoint(q.corner[3])};
        pushQuad(c, q.u0, q.v0, q.u1, q.v1, col);
        if (bounds) extendBounds(bounds, c);
        bool opaque = false;
        if (s.opaque && col.a == 255) {
            // The opaque answer is cached by tile id, because neighbouring records often repeat a
            // tile. The box tested is the tile's rectangle, widened by the smoothing reach.
            const auto id = static_cast<std::size_t>(rec[layout.id]);
            if (id != lastId) {
                const Rectangle& r = tiles[id].rect;
                lastOpaque = s.opaque->opaqueBox(bmp, static_cast<int>(std::floor(r.x)) - reach,
                                                 static_cast<int>(std::floor(r.y)) - reach,
                                                 static_cast<int>(std::ceil(r.x + r.width)) + reach,
                                                 static_cast<int>(std::ceil(r.y + r.height)) + reach);
                lastId = id;
            }
            opaque = lastOpaque;
        }
        // Exactly one flag is pushed per quad pushed, which keeps `_opaque` lined up with the
        // quads.
        _opaque.push_back(opaque);
    }
}

}  // namespace kit::render
