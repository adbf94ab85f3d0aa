/*
 * Records drawing calls as a list of Command values that the renderer replays, and answers bounds
 * and hit tests from that list. Each recording call fills one Command and hands it to _push, which
 * appends it and bumps _version; clear also bumps it. Vector shapes are measured and hit-tested by
 * render::vectorBounds and render::vectorHit. Tile commands are decoded here, quad by quad,
 * through render::decodeTile. clear keeps suitably sized data arrays in _spareData, and drawTiles
 * draws its record arrays from that pool.
 */
#include "kit/Graphics.h"

#include <algorithm>

#include "kit/BitmapData.h"
#include "kit/Error.h"
#include "kit/internal/RenderInternal.h"

namespace kit {

// Equality compares every field, including the bitmap pointer identity, the matrix and the data,
// index and tile arrays.
bool Graphics::Command::sameAs(const Command& o) const {
    if (op != o.op || color != o.color || alpha != o.alpha || bitmap != o.bitmap || repeat != o.repeat ||
        smooth != o.smooth || flags != o.flags || caps != o.caps || joints != o.joints || !(matrix == o.matrix))
        return false;
    // Compares all six value slots, whatever the op uses.
    for (int i = 0; i < 6; ++i) {
        // NaN (no line) equals NaN here.
        if (v[i] != o.v[i] && !(std::isnan(v[i]) && std::isnan(o.v[i]))) return false;
    }
    return data == o.data && indices == o.indices && tiles == o.tiles;
}

void Graphics::_push(Command c) {
    _commands.push_back(std::move(c));
    // Every recorded command and every clear changes the version.
    ++_version;
}

void Graphics::clear() {
    // Cameras clear and refill their graphics every frame: keep the record arrays for reuse,
    // handed out again first to first, so a steady scene gets back arrays of the right size.
    // An array much larger than its records is let go: it would otherwise travel to other batches.
    for (auto it = _commands.rbegin(); it != _commands.rend(); ++it) {
        std::vector<double>& data = it->data;
        // For example, 1000 values in an array with capacity 4096 exceed 2*1000+1024 = 3024, so
        // the array is dropped; with capacity 2048 it is kept. Arrays that never held data are
        // skipped.
        if (data.capacity() == 0 || data.capacity() > 2 * data.size() + 1024) continue;
        // Clearing empties the array but keeps its capacity.
        data.clear();
        _spareData.push_back(std::move(data));
    }
    _commands.clear();
    ++_version;
}

std::vector<double> Graphics::_takeSpare() {
    // An empty pool yields a fresh empty vector.
    if (_spareData.empty()) return {};
    std::vector<double> out = std::move(_spareData.back());
    _spareData.pop_back();
    return out;
}

void Graphics::beginFill(uint32_t color, double alpha) {
    Command c{Command::Op::BEGIN_FILL};
    // Only the low 24 bits are kept, so any alpha byte packed into color is discarded.
    c.color = color & 0xFFFFFF;
    // A NaN alpha means fully opaque; other values are clamped to 0..1, so 1.5 becomes 1.
    c.alpha = std::clamp(std::isnan(alpha) ? 1.0 : alpha, 0.0, 1.0);
    _push(std::move(c));
}

void Graphics::beginBitmapFill(const std::shared_ptr<BitmapData>& bitmap, const Matrix* matrix, bool repeat,
                               bool smooth) {
    Command c{Command::Op::BEGIN_BITMAP_FILL};
    c.bitmap = bitmap;
    // Without a matrix, the Command keeps its default matrix.
    if (matrix) c.matrix = *matrix;
    c.repeat = repeat;
    c.smooth = smooth;
    _push(std::move(c));
}

void Graphics::_pushValues(Command::Op op, std::initializer_list<double> values) {
    Command c{op};
    // Copies the given values into the first slots of v; the remaining slots keep the Command's
    // defaults.
    std::copy(values.begin(), values.end(), c.v);
    _push(std::move(c));
}

void Graphics::endFill() { _push(Command{Command::Op::END_FILL}); }

void Graphics::lineStyle(double thickness, uint32_t color, double alpha, bool /*pixelHinting*/,
                         const std::string& /*scaleMode*/, const std::string& caps, const std::string& joints,
                         double miterLimit) {
    Command c{Command::Op::LINE_STYLE};
    c.v[0] = thickness;
    // Thickness is stored as given, NaN included, and a NaN miter limit becomes 3.
    c.v[1] = std::isnan(miterLimit) ? 3 : miterLimit;
    c.color = color & 0xFFFFFF;
    c.alpha = std::clamp(std::isnan(alpha) ? 1.0 : alpha, 0.0, 1.0);
    c.caps = caps;
    c.joints = joints;
    _push(std::move(c));
}

void Graphics::moveTo(double x, double y) {
    _pushValues(Command::Op::MOVE_TO, {x, y});
}

void Graphics::lineTo(double x, double y) {
    _pushValues(Command::Op::LINE_TO, {x, y});
}

void Graphics::curveTo(double controlX, double controlY, double anchorX, double anchorY) {
    _pushValues(Command::Op::CURVE_TO, {controlX, controlY, anchorX, anchorY});
}

void Graphics::drawRect(double x, double y, double width, double height) {
    _pushValues(Command::Op::RECT, {x, y, width, height});
}

void Graphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                             double ellipseHeight) {
    // A NaN ellipseHeight reuses ellipseWidth, which gives equal corner radii.
    const double ellipseH = std::isnan(ellipseHeight) ? ellipseWidth : ellipseHeight;
    _pushValues(Command::Op::ROUND_RECT, {x, y, width, height, ellipseWidth, ellipseH});
}

void Graphics::drawCircle(double x, double y, double radius) {
    _pushValues(Command::Op::CIRCLE, {x, y, radius});
}

void Graphics::drawEllipse(double x, double y, double width, double height) {
    _pushValues(Command::Op::ELLIPSE, {x, y, width, height});
}

void Graphics::drawTriangles(std::span<const double> vertices, std::span<const int> indices) {
    // An odd trailing coordinate is dropped; for example, 7 values give 3 vertices.
    const int nv = static_cast<int>(vertices.size() / 2);
    Command c{Command::Op::TRIANGLES};
    c.data.assign(vertices.begin(), vertices.begin() + nv * 2);
    if (indices.empty()) {
        // Without indices, consecutive vertex triples form triangles. For example, 7 vertices give
        // 0-1-2 and 3-4-5, and vertex 6 is unused.
        for (int i = 0; i + 2 < nv; i += 3) c.indices.insert(c.indices.end(), {i, i + 1, i + 2});
    } else {
        // The indices are validated before anything is pushed, so an error leaves the command list
        // and the version unchanged.
        if (indices.size() % 3 != 0) throw Error("drawTriangles: the index count must be a multiple of 3.");
        for (int i : indices) {
            if (i < 0 || i >= nv) throw Error("drawTriangles: index " + std::to_string(i) + " is out of range.");
        }
        c.indices.assign(indices.begin(), indices.end());
    }
    _push(std::move(c));
}

std::size_t Graphics::_tileValues(std::size_t size, int flags, int count) {
    std::size_t n = size;
    // A negative count means all the values are used.
    if (count >= 0) n = std::min(n, static_cast<std::size_t>(count));
    // For example, if the flags give a record size of 3, 10 values keep 9.
    return n - n % static_cast<std::size_t>(Tilesheet::recordSize(flags));  // a partial record is not drawn
}

void Graphics::_pushTiles(const Tilesheet& sheet, std::vector<double> data, bool smooth, int flags) {
    Command c{Command::Op::TILES};
    c.data = std::move(data);
    c.bitmap = sheet.get_bitmapData();
    c.tiles = sheet.tiles();
    c.flags = flags;
    c.smooth = smooth;
    _push(std::move(c));
}

void Graphics::drawTiles(const Tilesheet& sheet, std::span<const double> tileData, bool smooth, int flags,
                         int count) {
    // A sheet without a bitmap records nothing. Every TILES command therefore has a bitmap, which
    // getBounds and hitTest rely on.
    if (!sheet.get_bitmapData()) return;
    const std::size_t n = _tileValues(tileData.size(), flags, count);
    // The spare array's capacity is reused, and assign replaces whatever it held.
    std::vector<double> data = _takeSpare();
    data.assign(tileData.begin(), tileData.begin() + static_cast<std::ptrdiff_t>(n));
    _pushTiles(sheet, std::move(data), smooth, flags);
}

void Graphics::drawTiles(const Tilesheet& sheet, std::vector<double>&& tileData, bool smooth, int flags, int count) {
    if (!sheet.get_bitmapData()) return;
    // The caller's array is taken over instead of copied.
    std::vector<double> data = std::move(tileData);
    data.resize(_tileValues(data.size(), flags, count));
    // The caller gets a spare array, possibly empty, in place of the one taken, so repeated calls
    // keep recycling buffers.
    tileData = _takeSpare();
    _pushTiles(sheet, std::move(data), smooth, flags);
}

namespace {

// Grows the box to include p; the first point sets all four edges.
void addPoint(bool& any, double& x0, double& y0, double& x1, double& y1, const Point& p) {
    if (!any) {
        x0 = x1 = p.x;
        y0 = y1 = p.y;
        any = true;
        return;
    }
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
}

}  // namespace

bool Graphics::getBounds(Rectangle& out) const {
    // Starts from the vector shapes' box, if there is one, then widens it with every decodable
    // tile corner.
    bool any = render::vectorBounds(*this, out);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (any) {
        x0 = out.x;
        y0 = out.y;
        x1 = out.x + out.width;
        y1 = out.y + out.height;
    }
    for (const Command& c : _commands) {
        if (c.op != Command::Op::TILES) continue;
        const TileRecordLayout layout = Tilesheet::recordLayout(c.flags);
        // Integer division ignores any trailing partial record.
        const std::size_t n = c.data.size() / static_cast<std::size_t>(layout.size);
        for (std::size_t i = 0; i < n; ++i) {
            render::TileQuad q;
            // Tiles that decodeTile rejects add nothing to the bounds.
            if (!render::decodeTile(c, layout, i, c.bitmap->get_width(), c.bitmap->get_height(), q)) continue;
            for (const Point& p : q.corner) addPoint(any, x0, y0, x1, y1, p);
        }
    }
    // The rectangle is rebuilt from the widened edges; with neither shapes nor tiles the result is
    // false.
    if (any) out = Rectangle(x0, y0, x1 - x0, y1 - y0);
    return any;
}

namespace {

// Whether p lies inside the convex quad (either winding).
bool insideQuad(const render::TileQuad& q, double x, double y) {
    // Every nonzero edge cross product must have the same sign, and a zero cross is skipped. For
    // example, for the square (0,0),(1,0),(1,1),(0,1) and the point (0.5,0.5), all four crosses
    // are 0.5, so the point is inside.
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const Point& a = q.corner[i];
        const Point& b = q.corner[(i + 1) % 4];
        const double cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
        if (cross == 0) continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign == 0) sign = s;
        else if (s != sign) return false;
    }
    // A quad whose crosses are all zero, such as a collapsed one, counts as not containing the
    // point.
    return sign != 0;
}

}  // namespace

bool Graphics::hitTest(double x, double y) const {
    // Tile quads are tested before the vector shapes, and the vector test runs only when no tile
    // contains the point.
    for (const Command& c : _commands) {
        if (c.op != Command::Op::TILES) continue;
        const TileRecordLayout layout = Tilesheet::recordLayout(c.flags);
        const std::size_t n = c.data.size() / static_cast<std::size_t>(layout.size);
        for (std::size_t i = 0; i < n; ++i) {
            render::TileQuad q;
            if (!render::decodeTile(c, layout, i, c.bitmap->get_width(), c.bitmap->get_height(), q)) continue;
            // The first tile that contains the point ends the search.
            if (insideQuad(q, x, y)) return true;
        }
    }
    return render::vectorHit(*this, x, y);
}

}  // namespace kit
