#pragma once
// The display list as a list of draw commands, and rendering into a BitmapData.
// Walking the list gives, in painting order, one command per bitmap, per run of vector
// commands of a Graphics, and per tile batch, each with the full transform to the target,
// the combined colour transform (alpha included), blend mode, clip and filtering.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "kit/BlendMode.h"
#include "kit/ColorTransform.h"
#include "kit/Matrix.h"
#include "kit/Rectangle.h"

namespace kit {

class BitmapData;
class DisplayObject;
class Graphics;

enum class DrawKind {
    BITMAP,  // `bitmap` through `matrix`
    SHAPE,   // vector commands [first, last) of `graphics`, rasterised through `matrix`
    TILES,   // the tile command `first` of `graphics` (its picture in `bitmap`)
};

struct DrawCommand {
    DrawKind kind = DrawKind::BITMAP;
    const DisplayObject* source = nullptr;
    Matrix matrix;                  // the source's space to the target's pixels
    ColorTransform colorTransform;  // combined along the chain; alphaMultiplier holds the alpha
    BlendMode blendMode = BlendMode::NORMAL;
    std::optional<Rectangle> clip;  // in target pixels
    bool smoothing = false;
    std::shared_ptr<BitmapData> bitmap;
    const Graphics* graphics = nullptr;
    std::size_t first = 0, last = 0;
    int segment = 0;  // SHAPE: which run of the graphics (its raster cache slot)
};

using DrawList = std::vector<DrawCommand>;

// What an object inherits from its ancestors while the list is walked.
struct RenderState {
    Matrix matrix;
    ColorTransform colorTransform;
    BlendMode blendMode = BlendMode::NORMAL;
    std::optional<Rectangle> clip;
};

// Receives the commands of the walk.
class RenderCollector {
public:
    explicit RenderCollector(DrawList& out) : _out(out) {}
    void add(DrawCommand cmd) { _out.push_back(std::move(cmd)); }
    // The commands of one Graphics: vector runs and tile batches in their order.
    void addGraphics(const Graphics& g, const DisplayObject* source, const RenderState& state);
    // Walks an object and its children; the object's own transform, colour transform, alpha
    // and visibility are skipped when asRoot (as when it is drawn into a bitmap).
    void walk(const DisplayObject& obj, const RenderState& parent, bool asRoot = false);

private:
    DrawList& _out;
};

// The draw commands of source drawn through matrix (the source's own transform is not used).
DrawList collectDrawCommands(const DisplayObject& source, const Matrix& matrix = Matrix(),
                             const ColorTransform& colorTransform = ColorTransform(),
                             const std::optional<Rectangle>& clip = std::nullopt);

// Renders source (and its children) into target through matrix (null: identity), colour
// transform, blend mode and clip rectangle (target pixels); smoothing filters bitmaps.
// Works without any video device (a software renderer over the bitmap's pixels).
void renderToBitmap(const DisplayObject& source, BitmapData& target, const Matrix* matrix = nullptr,
                    const ColorTransform* colorTransform = nullptr, BlendMode blendMode = BlendMode::NORMAL,
                    const Rectangle* clipRect = nullptr, bool smoothing = false);

}  // namespace kit
