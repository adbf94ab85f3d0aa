// Vector commands of Graphics replayed as paths, rasterised with cairo.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "kit/BitmapData.h"
#include "kit/internal/RenderInternal.h"

namespace kit::render {

namespace {

using Op = Graphics::Command::Op;

// Cubic approximation of a quarter ellipse.
constexpr double KAPPA = 0.5522847498307936;

// Starts at (cx+rx, cy) and runs through the bottom, left and top points with KAPPA-scaled
// handles; the unused point slots of MOVE are zero.
void addEllipse(Path& p, double cx, double cy, double rx, double ry) {
    const double kx = rx * KAPPA, ky = ry * KAPPA;
    p.push_back({PathOp::MOVE, {cx + rx, cy, 0, 0, 0, 0}});
    p.push_back({PathOp::CURVE, {cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry}});
    p.push_back({PathOp::CURVE, {cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy}});
    p.push_back({PathOp::CURVE, {cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry}});
    p.push_back({PathOp::CURVE, {cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy}});
    p.push_back({PathOp::CLOSE, {}});
}

void addRoundRect(Path& p, double x, double y, double w, double h, double ew, double eh) {
    // Corner radii are half the ellipse width and height, taken as magnitudes and capped at half
    // the rectangle: w=100 with ew=300 gives rx=50.
    double rx = std::min(std::fabs(ew) / 2, std::fabs(w) / 2), ry = std::min(std::fabs(eh) / 2, std::fabs(h) / 2);
    // The negated test sends NaN radii, as well as any zero radius (RECT passes 0, 0), to a plain
    // four-sided path.
    if (!(rx > 0) || !(ry > 0)) {
        p.push_back({PathOp::MOVE, {x, y}});
        p.push_back({PathOp::LINE, {x + w, y}});
        p.push_back({PathOp::LINE, {x + w, y + h}});
        p.push_back({PathOp::LINE, {x, y + h}});
        p.push_back({PathOp::CLOSE, {}});
        return;
    }
    // Offset of each corner curve's control point from the corner, which puts the handles KAPPA
    // times the radius from where the straight edges end.
    const double kx = rx * (1 - KAPPA), ky = ry * (1 - KAPPA);
    const double r = x + w, b = y + h;
    // Starts just past the top-left corner and goes clockwise in y-down space: top edge, top-right
    // corner, right edge, and so on.
    p.push_back({PathOp::MOVE, {x + rx, y}});
    p.push_back({PathOp::LINE, {r - rx, y}});
    p.push_back({PathOp::CURVE, {r - kx, y, r, y + ky, r, y + ry}});
    p.push_back({PathOp::LINE, {r, b - ry}});
    p.push_back({PathOp::CURVE, {r, b - ky, r - kx, b, r - rx, b}});
    p.push_back({PathOp::LINE, {x + rx, b}});
    p.push_back({PathOp::CURVE, {x + kx, b, x, b - ky, x, b - ry}});
    p.push_back({PathOp::LINE, {x, y + ry}});
    p.push_back({PathOp::CURVE, {x, y + ky, x + kx, y, x + rx, y}});
    p.push_back({PathOp::CLOSE, {}});
}

// The drawing state while commands are replayed.
class Replayer {
public:
    // Holds the sink by reference, so the sink must outlive the Replayer.
    Replayer(PathSink& sink) : _sink(sink) {}

    bool emit = false;  // shapes reach the sink only while set

    // From here on shapes are drawn; what is pending was drawn before.
    void startEmitting() {
        // Fill and line styles, the _filling and _lining flags and the pen are kept, so a shape
        // after first still uses a fill begun before it.
        _fillPath.clear();
        _strokePath.clear();
        emit = true;
    }

    void run(const Graphics::Command& c) {
        switch (c.op) {
            case Op::BEGIN_FILL:
            case Op::BEGIN_BITMAP_FILL:
                // A new fill ends the current one, which also strokes the lines collected so far.
                endFill();
                _fill = FillStyle{};
                _fill.bitmapFill = c.op == Op::BEGIN_BITMAP_FILL;
                _fill.color = c.color;
                _fill.alpha = c.alpha;
                _fill.bitmap = c.bitmap;
                _fill.matrix = c.matrix;
                _fill.repeat = c.repeat;
                _fill.smooth = c.smooth;
                // A bitmap fill without a bitmap fills nothing, but lines are still collected
                // while it is current.
                _filling = !_fill.bitmapFill || _fill.bitmap != nullptr;
                break;
            case Op::END_FILL:
                endFill();
                break;
            case Op::LINE_STYLE:
                // Path drawn under the old line style is stroked before the style changes.
                flushStroke();
                // A NaN thickness turns lines off; a negative one clamps to 0, which strokeWith
                // draws as a hairline.
                _lining = !std::isnan(c.v[0]);
                _line = LineStyle{};
                _line.thickness = _lining ? std::max(0.0, c.v[0]) : 0;
                _line.color = c.color;
                _line.alpha = c.alpha;
                _line.caps = c.caps;
                _line.joints = c.joints;
                _line.miterLimit = c.v[1];
                break;
            case Op::MOVE_TO:
                // The move starts a subpath only in the paths that are active, so an inactive fill
                // gathers nothing.
                _pen = {c.v[0], c.v[1]};
                if (_filling) _fillPath.push_back({PathOp::MOVE, {c.v[0], c.v[1]}});
                if (_lining) _strokePath.push_back({PathOp::MOVE, {c.v[0], c.v[1]}});
                break;
            case Op::LINE_TO:
                segment({PathOp::LINE, {c.v[0], c.v[1]}});
                _pen = {c.v[0], c.v[1]};
                break;
            case Op::CURVE_TO: {
                // The quadratic curve as a cubic one.
                const double cx = c.v[0], cy = c.v[1], x = c.v[2], y = c.v[3];
                // Degree elevation: each cubic control point lies two thirds of the way from an
                // endpoint to the quadratic control point. Pen (0,0), control (30,0) and end
                // (30,30) give (20,0) and (30,10).
                segment({PathOp::CURVE,
                         {_pen.x + 2.0 / 3 * (cx - _pen.x), _pen.y + 2.0 / 3 * (cy - _pen.y), x + 2.0 / 3 * (cx - x),
                          y + 2.0 / 3 * (cy - y), x, y}});
                _pen = {x, y};
                break;
            }
            case Op::RECT: {
                Path p;
                addRoundRect(p, c.v[0], c.v[1], c.v[2], c.v[3], 0, 0);
                closedShape(p);
                break;
            }
            case Op::ROUND_RECT: {
                Path p;
                addRoundRect(p, c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.v[5]);
                closedShape(p);
                break;
            }
            case Op::CIRCLE: {
                Path p;
                addEllipse(p, c.v[0], c.v[1], c.v[2], c.v[2]);
                closedShape(p);
                break;
            }
            case Op::ELLIPSE: {
                Path p;
                // ELLIPSE gives a bounding box, so the centre is its middle and the radii are half
                // its size: x=10 with w=40 gives cx=30 and rx=20.
                addEllipse(p, c.v[0] + c.v[2] / 2, c.v[1] + c.v[3] / 2, c.v[2] / 2, c.v[3] / 2);
                closedShape(p);
                break;
            }
            case Op::TRIANGLES: {
                Path p;
                // Indices count vertices, and each vertex is an x,y pair in data; a trailing
                // incomplete triangle is skipped.
                for (std::size_t i = 0; i + 2 < c.indices.size(); i += 3) {
                    for (int k = 0; k < 3; ++k) {
                        const std::size_t v = static_cast<std::size_t>(c.indices[i + k]) * 2;
                        p.push_back({k == 0 ? PathOp::MOVE : PathOp::LINE, {c.data[v], c.data[v + 1]}});
                    }
                    p.push_back({PathOp::CLOSE, {}});
                }
                // Each triangle is filled on its own: overlaps do not cut holes.
                if (_filling && emit && !p.empty()) _sink.fill(p, _fill, true);
                // Triangle edges join the pending stroke and are not stroked on their own.
                if (_lining) _strokePath.insert(_strokePath.end(), p.begin(), p.end());
                break;
            }
            case Op::TILES:
                // Tiles are not drawn by this replay.
                break;
        }
    }

    void finish() {
        // Must follow the last command, or the final fill and stroke never reach the sink.
        endFill();
        flushStroke();
    }

private:
    void segment(const PathOp& op) {
        if (_filling) {
            // A segment with no subpath yet starts from the pen, as when a line follows right
            // after a fill began.
            if (_fillPath.empty()) _fillPath.push_back({PathOp::MOVE, {_pen.x, _pen.y}});
            _fillPath.push_back(op);
        }
        if (_lining) {
            if (_strokePath.empty()) _strokePath.push_back({PathOp::MOVE, {_pen.x, _pen.y}});
            _strokePath.push_back(op);
        }
    }

    void closedShape(const Path& p) {
        // Closed shapes join the current paths, so every shape of one fill is sent in a single
        // fill call.
        if (_filling) _fillPath.insert(_fillPath.end(), p.begin(), p.end());
        if (_lining) _strokePath.insert(_strokePath.end(), p.begin(), p.end());
    }

    void endFill() {
        // The false selects the even-odd rule, so overlapping shapes within one fill cut holes,
        // unlike TRIANGLES.
        if (_filling && !_fillPath.empty() && emit) _sink.fill(_fillPath, _fill, false);
        _fillPath.clear();
        // After END_FILL, shapes are only stroked until the next BEGIN_FILL.
        _filling = false;
        // Lines issued inside the fill lie over it.
        flushStroke();
    }

    void flushStroke() {
        // The path is cleared even when nothing is emitted, so lines from before first never reach
        // the sink.
        if (_lining && !_strokePath.empty() && emit) _sink.stroke(_strokePath, _line);
        _strokePath.clear();
    }

    PathSink& _sink;
    FillStyle _fill;
    LineStyle _line;
    bool _filling = false;
    bool _lining = false;
    Path _fillPath, _strokePath;
    // Current point; it starts any segment with no subpath yet and anchors the quadratic-to-cubic
    // conversion.
    Point _pen;
};

// Replaces cairo's current path with the PathOps, so the same Path serves bounds, hit tests and
// drawing.
void buildPath(cairo_t* cr, const Path& path) {
    cairo_new_path(cr);
    for (const PathOp& op : path) {
        switch (op.kind) {
            case PathOp::MOVE: cairo_move_to(cr, op.p[0], op.p[1]); break;
            case PathOp::LINE: cairo_line_to(cr, op.p[0], op.p[1]); break;
            case PathOp::CURVE: cairo_curve_to(cr, op.p[0], op.p[1], op.p[2], op.p[3], op.p[4], op.p[5]); break;
            case PathOp::CLOSE: cairo_close_path(cr); break;
        }
    }
}

void setLine(cairo_t* cr, const LineStyle& s) {
    cairo_set_line_width(cr, s.thickness);
    // An unrecognised cap name falls back to round, as does an unrecognised joint name.
    cairo_set_line_cap(cr, s.caps == "none"     ? CAIRO_LINE_CAP_BUTT
                           : s.caps == "square" ? CAIRO_LINE_CAP_SQUARE
                                                : CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, s.joints == "miter"   ? CAIRO_LINE_JOIN_MITER
                            : s.joints == "bevel" ? CAIRO_LINE_JOIN_BEVEL
                                                  : CAIRO_LINE_JOIN_ROUND);
    cairo_set_miter_limit(cr, s.miterLimit);
}

// A thickness of 0 is a one-pixel hairline whatever the scale.
void strokeWith(cairo_t* cr, const LineStyle& s, bool (*op)(cairo_t*, void*), void* arg) {
    setLine(cr, s);
    // The identity matrix makes width 1 one device pixel; the path was already built under the old
    // matrix, so its position is unchanged.
    if (s.thickness == 0) {
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_set_line_width(cr, 1);
        // op performs the stroke itself; RasterSink passes a capture-less lambda that calls
        // cairo_stroke.
        op(cr, arg);
        cairo_restore(cr);
    } else {
        op(cr, arg);
    }
}

// A scratch cairo context for measuring and testing paths.
struct Scratch {
    // A 1x1 A8 surface is enough because only path extents and in-fill or in-stroke tests are
    // asked of it; surface is initialised before cr by declaration order.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    ~Scratch() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
};

class BoundsSink : public PathSink {
public:
    explicit BoundsSink(cairo_t* cr) : _cr(cr) {}
    bool any = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    void fill(const Path& path, const FillStyle&, bool) override {
        buildPath(_cr, path);
        double a, b, c, d;
        // cairo_path_extents ignores line width, so stroke adds padding itself.
        cairo_path_extents(_cr, &a, &b, &c, &d);
        add(a, b, c, d);
    }
    void stroke(const Path& path, const LineStyle& s) override {
        buildPath(_cr, path);
        double a, b, c, d;
        cairo_path_extents(_cr, &a, &b, &c, &d);
        // Half the thickness on each side: thickness 4 on a line from (0,0) to (10,0) gives x from
        // -2 to 12 and y from -2 to 2; a hairline adds nothing.
        const double pad = s.thickness / 2;
        add(a - pad, b - pad, c + pad, d + pad);
    }

private:
    void add(double a, double b, double c, double d) {
        // The first box is taken as it is, so the union never includes the origin by accident.
        if (!any) {
            x0 = a;
            y0 = b;
            x1 = c;
            y1 = d;
            any = true;
            return;
        }
        x0 = std::min(x0, a);
        y0 = std::min(y0, b);
        x1 = std::max(x1, c);
        y1 = std::max(y1, d);
    }
    cairo_t* _cr;
};

class HitSink : public PathSink {
public:
    HitSink(cairo_t* cr, double x, double y) : _cr(cr), _x(x), _y(y) {}
    bool hit = false;

    void fill(const Path& path, const FillStyle&, bool nonZero) override {
        // Once one shape contains the point, later shapes are skipped.
        if (hit) return;
        buildPath(_cr, path);
        cairo_set_fill_rule(_cr, nonZero ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
        // With even-odd, points inside holes do not count as hits.
        hit = cairo_in_fill(_cr, _x, _y);
    }
    void stroke(const Path& path, const LineStyle& s) override {
        if (hit) return;
        buildPath(_cr, path);
        setLine(_cr, s);
        // A hairline is tested as one unit wide.
        if (s.thickness == 0) cairo_set_line_width(_cr, 1);
        hit = cairo_in_stroke(_cr, _x, _y);
    }

private:
    cairo_t* _cr;
    double _x, _y;
};

// A cairo surface holding a BitmapData's pixels, premultiplied.
cairo_surface_t* surfaceOf(const BitmapData& bmp) {
    const int w = bmp.get_width(), h = bmp.get_height();
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    // A failed surface is returned as it is and still needs cairo_surface_destroy, which
    // RasterSink::fill calls.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) return s;
    // Direct pixel writes must sit between a flush and mark_dirty.
    cairo_surface_flush(s);
    unsigned char* dst = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    const uint32_t* src = bmp.data();
    for (int y = 0; y < h; ++y) {
        // cairo rows are stride bytes apart, possibly more than w*4, while the bitmap is indexed
        // by its own stride in pixels.
        auto* row = reinterpret_cast<uint32_t*>(dst + static_cast<std::ptrdiff_t>(y) * stride);
        // cairo's ARGB32 expects premultiplied colour, which rasterize undoes with unpremultiply.
        for (int x = 0; x < w; ++x) row[x] = premultiply(src[static_cast<std::size_t>(y) * bmp.stride() + x]);
    }
    cairo_surface_mark_dirty(s);
    return s;
}

class RasterSink : public PathSink {
public:
    explicit RasterSink(cairo_t* cr) : _cr(cr) {}

    void fill(const Path& path, const FillStyle& s, bool nonZero) override {
        buildPath(_cr, path);
        cairo_set_fill_rule(_cr, nonZero ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
        // A bitmap fill whose bitmap is missing takes the colour branch.
        if (s.bitmapFill && s.bitmap) {
            cairo_surface_t* surf = surfaceOf(*s.bitmap);
            cairo_pattern_t* pat = cairo_pattern_create_for_surface(surf);
            // The pattern matrix maps user space to pattern space: the inverse of the fill's.
            cairo_matrix_t pm;
            cairo_matrix_init(&pm, s.matrix.a, s.matrix.b, s.matrix.c, s.matrix.d, s.matrix.tx, s.matrix.ty);
            // A matrix that cannot be inverted leaves the pattern at identity.
            if (cairo_matrix_invert(&pm) == CAIRO_STATUS_SUCCESS) cairo_pattern_set_matrix(pat, &pm);
            // Without repeat, the edge pixels extend outward.
            cairo_pattern_set_extend(pat, s.repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
            cairo_pattern_set_filter(pat, s.smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
            cairo_set_source(_cr, pat);
            cairo_fill(_cr);
            cairo_pattern_destroy(pat);
            cairo_surface_destroy(surf);
        } else {
            setColor(s.color, s.alpha);
            cairo_fill(_cr);
        }
    }
    void stroke(const Path& path, const LineStyle& s) override {
        buildPath(_cr, path);
        setColor(s.color, s.alpha);
        strokeWith(
            _cr, s, [](cairo_t* cr, void*) { cairo_stroke(cr); return true; }, nullptr);
    }

private:
    void setColor(uint32_t rgb, double alpha) {
        // Splits 0xRRGGBB into cairo's 0 to 1 channels: 0xFF8000 gives 1, about 0.502, and 0.
        cairo_set_source_rgba(_cr, (rgb >> 16 & 0xFF) / 255.0, (rgb >> 8 & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                              alpha);
    }
    cairo_t* _cr;
};

}  // namespace

// Runs commands 0 to last-1, so styles and the pen set before first carry over, but only commands
// from first on reach the sink.
void replayVector(const Graphics& g, std::size_t first, std::size_t last, PathSink& sink) {
    Replayer r(sink);
    const auto& cmds = g.commands();
    last = std::min(last, cmds.size());
    for (std::size_t i = 0; i < last; ++i) {
        if (i == first) r.startEmitting();
        r.run(cmds[i]);
    }
    // finish sends what is still pending only when the range held at least one command.
    r.emit = first < last;
    r.finish();
}

bool vectorBounds(const Graphics& g, Rectangle& out, std::size_t first, std::size_t last) {
    Scratch s;
    BoundsSink sink(s.cr);
    // When no shape reached the sink, the result is false and out is left untouched.
    replayVector(g, first, std::min(last, g.commands().size()), sink);
    if (!sink.any) return false;
    // x1 and y1 are far edges, so the width is x1 minus x0.
    out = Rectangle(sink.x0, sink.y0, sink.x1 - sink.x0, sink.y1 - sink.y0);
    return true;
}

bool vectorHit(const Graphics& g, double x, double y) {
    Scratch s;
    HitSink sink(s.cr, x, y);
    // Every command is tested, from the first to the last.
    replayVector(g, 0, g.commands().size(), sink);
    return sink.hit;
}

std::shared_ptr<BitmapData> rasterize(const Graphics& g, std::size_t first, std::size_t last, const Matrix& m,
                                      int x0, int y0, int x1, int y1) {
    // x0 to x1 and y0 to y1 are the device-pixel box to draw; a box with no area gives nullptr.
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return nullptr;
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(surf) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surf);
        return nullptr;
    }
    cairo_t* cr = cairo_create(surf);
    cairo_matrix_t cm;
    // Subtracting x0 and y0 moves device pixel (x0, y0) to the surface's corner: a shape at device
    // x 105 with x0=100 lands in column 5.
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx - x0, m.ty - y0);
    cairo_set_matrix(cr, &cm);
    RasterSink sink(cr);
    replayVector(g, first, last, sink);
    // The context is destroyed and the surface flushed before its pixels are read.
    cairo_destroy(cr);
    cairo_surface_flush(surf);

    auto out = std::make_shared<BitmapData>(w, h, true, 0);
    uint32_t* dst = out->writableData();
    const unsigned char* src = cairo_image_surface_get_data(surf);
    const int stride = cairo_image_surface_get_stride(surf);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(src + static_cast<std::ptrdiff_t>(y) * stride);
        // Unpremultiplied back into the bitmap's own format, the reverse of surfaceOf.
        for (int x = 0; x < w; ++x) dst[static_cast<std::size_t>(y) * out->stride() + x] = unpremultiply(row[x]);
    }
    cairo_surface_destroy(surf);
    return out;
}

}  // namespace kit::render
