#pragma once
// Vector drawing of a Sprite or Shape: the calls are kept as commands and replayed in order
// whenever the owner is drawn. Fills use the even-odd rule; lines are drawn over the fill
// they were issued in. Colours are 0xRRGGBB with a separate alpha 0 ... 1.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "kit/Matrix.h"
#include "kit/Rectangle.h"
#include "kit/Tilesheet.h"

namespace kit {

class BitmapData;
struct RendererMemo;

class Graphics {
public:
    // One recorded call (the renderer replays them).
    struct Command {
        enum class Op {
            BEGIN_FILL,
            BEGIN_BITMAP_FILL,
            END_FILL,
            LINE_STYLE,
            MOVE_TO,
            LINE_TO,
            CURVE_TO,
            RECT,
            ROUND_RECT,
            CIRCLE,
            ELLIPSE,
            TRIANGLES,
            TILES,
        };
        explicit Command(Op o) : op(o) {}
        Op op;
        double v[6] = {0, 0, 0, 0, 0, 0};  // coordinates and sizes, in call order
        uint32_t color = 0;
        double alpha = 1;
        // Bitmap fills.
        std::shared_ptr<BitmapData> bitmap;
        Matrix matrix;
        bool repeat = true;
        bool smooth = false;
        // Line styles.
        std::string caps, joints;
        // Triangles (x, y pairs, then index triples) and tile records.
        std::vector<double> data;
        std::vector<int> indices;
        // Tiles: the picture, a snapshot of the sheet's tiles, the flags.
        std::shared_ptr<const TileTable> tiles;
        int flags = 0;

        bool sameAs(const Command& o) const;
    };

    Graphics() = default;
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // Forgets every command and the line style.
    void clear();
    void beginFill(uint32_t color = 0, double alpha = 1);
    // Fills with the bitmap through matrix (null: identity), tiled when repeat.
    void beginBitmapFill(const std::shared_ptr<BitmapData>& bitmap, const Matrix* matrix = nullptr,
                         bool repeat = true, bool smooth = false);
    void endFill();
    // A thickness that is NaN turns lines off; 0 draws one-pixel hairlines.
    // caps: "none", "round" (default), "square"; joints: "round" (default), "miter", "bevel".
    void lineStyle(double thickness = NAN, uint32_t color = 0, double alpha = 1, bool pixelHinting = false,
                   const std::string& scaleMode = "normal", const std::string& caps = "",
                   const std::string& joints = "", double miterLimit = 3);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    // A quadratic curve through the control point to the anchor.
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);
    void drawRect(double x, double y, double width, double height);
    // ellipseHeight NaN: the same as ellipseWidth.
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight = NAN);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);
    // Triangles of the current fill: vertices are x, y pairs; indices are triples (empty:
    // the vertices taken three by three). Bad indices raise kit::Error.
    void drawTriangles(std::span<const double> vertices, std::span<const int> indices = {});
    // Tile records of a sheet (see Tilesheet::drawTiles, which calls this).
    void drawTiles(const Tilesheet& sheet, std::span<const double> tileData, bool smooth = false, int flags = 0,
                   int count = -1);
    // The same, taking over the records' storage instead of copying it; tileData is handed back
    // empty, holding the storage of records of an earlier frame (capacity kept) for the next ones.
    void drawTiles(const Tilesheet& sheet, std::vector<double>&& tileData, bool smooth = false, int flags = 0,
                   int count = -1);

    // The bounds of everything drawn, in the owner's space; false when nothing is drawn.
    bool getBounds(Rectangle& out) const;
    // Whether a fill, a line or a tile covers the point.
    bool hitTest(double x, double y) const;

    const std::vector<Command>& commands() const { return _commands; }
    // Grows whenever the commands change.
    uint64_t version() const { return _version; }

    // What the renderer keeps with these commands from one drawing to the next (its raster
    // of the vector runs). Its type is the renderer's own; it goes with the Graphics.
    std::shared_ptr<RendererMemo>& rendererMemo() const { return _rendererMemo; }

private:
    void _push(Command c);
    // A command whose arguments are only numbers, in order.
    void _pushValues(Command::Op op, std::initializer_list<double> values);
    // Values of tileData drawn: at most count (-1: all), whole records only.
    static std::size_t _tileValues(std::size_t size, int flags, int count);
    // A tile command over records already in place.
    void _pushTiles(const Tilesheet& sheet, std::vector<double> data, bool smooth, int flags);
    // Storage of cleared records (empty), or a new array.
    std::vector<double> _takeSpare();

    std::vector<Command> _commands;
    // Record arrays of cleared commands, reused by the next ones.
    std::vector<std::vector<double>> _spareData;
    uint64_t _version = 0;
    mutable std::shared_ptr<RendererMemo> _rendererMemo;
};

}  // namespace kit
