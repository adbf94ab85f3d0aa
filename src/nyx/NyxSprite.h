#pragma once
// The engine's drawable object: a positioned object showing one frame of a cached picture,
// drawn as one tile record per camera into the camera's batch of that picture.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "kit/BitmapData.h"
#include "kit/BlendMode.h"
#include "kit/ColorTransform.h"
#include "kit/Matrix.h"
#include "kit/Num.h"
#include "kit/Point.h"
#include "kit/Rectangle.h"
#include "nyx/NyxObject.h"
#include "nyx/util/loaders/GraphicSource.h"

namespace nyx::animation {
class NyxAnimationController;
}
namespace nyx::system::layer {
class DrawStackItem;
}
namespace nyx::system::layer::frames {
class NyxFrame;
}
namespace nyx::util::loaders {
class CachedGraphics;
class TexturePackerData;
}  // namespace nyx::util::loaders

namespace nyx {

// A scratch value kept in its owner's memory, reached with -> and * as a handle would be.
template <class T>
class Scratch {
public:
    T* operator->() { return &_value; }
    const T* operator->() const { return &_value; }
    T& operator*() { return _value; }
    const T& operator*() const { return _value; }
    T* get() { return &_value; }
    const T* get() const { return &_value; }

private:
    T _value{};
};

class NyxSprite : public NyxObject {
public:
    static void registerClass();
    // What the atlas loaders take: a cache entry or an atlas description.
    using TextureData = std::variant<std::monostate, std::shared_ptr<util::loaders::CachedGraphics>,
                                     std::shared_ptr<util::loaders::TexturePackerData>>;

    // What update and drawing read each frame comes first, points held in the sprite's own
    // memory.
    std::shared_ptr<animation::NyxAnimationController> animation;
    std::shared_ptr<system::layer::frames::NyxFrame> frame;  // write through set_frame
    // 0..1; write through set_alpha.
    double alpha = 1;
    bool dirty = true;  // framePixels is out of date; only calcFrame(true) clears it
    bool isColored = false;
    bool antialiasing = false;
    bool _angleChanged = false;
    // -1 while drawn mirrored.
    int32_t _facingMult = 1;
    // Tile-sheet blend flag of blend.
    int32_t _blendInt = 0;
    int32_t frameWidth = 0;
    int32_t frameHeight = 0;
    // Degrees between baked rotations; 0 without.
    double bakedRotationAngle = 0;
    // Cosine and sine of the negated angle in radians, recomputed by draw after a turn.
    double _cosAngle = 1;
    double _sinAngle = 0;
    double _halfWidth = 0;
    double _halfHeight = 0;
    double _red = 1;
    double _green = 1;
    double _blue = 1;
    util::NyxPointField scale{this, 1, 1};
    // The graphic's top-left is drawn at (x - offset.x, y - offset.y).
    util::NyxPointField offset{this};
    // Pivot of rotation and scale, relative to the graphic's top-left.
    util::NyxPointField origin{this};
    // RGB tint, 0xFFFFFF for none; write through set_color.
    int32_t color = 0xFFFFFF;
    // Write through set_facing.
    int32_t facing = RIGHT;
    // The bitmap's width when loaded with reverse, else 0.
    int32_t flipped = 0;
    int32_t frames = 0;
    bool useColorTransform = false;
    // Write through set_blend.
    std::optional<kit::BlendMode> blend;
    // Scratch values of the sprite's own.
    Scratch<kit::Matrix> _matrix;
    Scratch<kit::Point> _flashPoint;
    Scratch<kit::Point> _flashPointZero;
    // (0, 0, frameWidth, frameHeight).
    Scratch<kit::Rectangle> _flashRect;
    // The whole cached bitmap after resetHelpers; scratch for stamping.
    Scratch<kit::Rectangle> _flashRect2;
    // Made on the first tint or opacity; applied to framePixels.
    std::shared_ptr<kit::ColorTransform> _colorTransform;
    // Made by calcFrame(true) only; owned.
    std::shared_ptr<kit::BitmapData> framePixels;

    explicit NyxSprite(double X = 0, double Y = 0,
                       const util::loaders::GraphicSource& SimpleGraphic = nullptr);
    ~NyxSprite() override;

    // --- rendering state ---
    virtual std::optional<kit::BlendMode> set_blend(std::optional<kit::BlendMode> value);
    virtual std::shared_ptr<kit::ColorTransform> get_colorTransform() const;
    // Keeps the low 24 bits.
    virtual int32_t set_color(int32_t value);
    // Clamped to 0..1.
    virtual double set_alpha(double value);
    virtual int32_t set_facing(int32_t direction);
    // Null shows the first frame again when there is one.
    virtual std::shared_ptr<system::layer::frames::NyxFrame> set_frame(
        const std::shared_ptr<system::layer::frames::NyxFrame>& value);
    // Replaces the picture; a bitmap the cache did not hold leaves it on its last use.
    virtual std::shared_ptr<kit::BitmapData> set_pixels(const std::shared_ptr<kit::BitmapData>& bitmap);
    // The cached bitmap, or null without a picture.
    virtual std::shared_ptr<kit::BitmapData> get_pixels() const;
    virtual bool isSimpleRender() const;
    // Per-frame bitmaps are made again from the changed pixels.
    virtual void resetFrameBitmapDatas();
    virtual std::shared_ptr<util::NyxPoint> getGraphicMidpoint(std::shared_ptr<util::NyxPoint> point = nullptr);
    // The current frame's bitmap, mirrored when facing left with a reversed picture.
    virtual std::shared_ptr<kit::BitmapData> getNyxFrameBitmapData();
    virtual void updateFrameData();
    // Loads the default picture when there is none; with force rebuilds framePixels.
    virtual void calcFrame(bool force = false);
    virtual bool pixelsOverlapPoint(const std::shared_ptr<util::NyxPoint>& point, int32_t mask = 0xFF,
                                    const std::shared_ptr<NyxCamera>& camera = nullptr);
    virtual void updateColorTransform();
    virtual void setColorTransform(double redMultiplier = 1, double greenMultiplier = 1,
                                   double blueMultiplier = 1, double alphaMultiplier = 1,
                                   double redOffset = 0, double greenOffset = 0, double blueOffset = 0,
                                   double alphaOffset = 0);
    // The changed pixels in row order when fetchPositions, else an empty optional.
    virtual std::optional<std::vector<std::shared_ptr<util::NyxPoint>>> replaceColor(
        int32_t color, int32_t newColor, bool fetchPositions = false);
    virtual void centerOffsets(bool adjustPosition = false);
    // Always calcFrame(true).
    virtual void drawFrame(bool force = false);
    // Draws the brush's current frame into this sprite's picture at (X, Y).
    virtual void stamp(const std::shared_ptr<NyxSprite>& brush, int32_t X = 0, int32_t Y = 0);
    virtual void resetHelpers();
    // Hit box = scaled frame, centred on the drawn picture.
    virtual void updateHitbox();
    virtual void setGraphicSize(int32_t Width = 0, int32_t Height = 0);
    virtual void setOriginToCenter();
    virtual void resetSizeFromFrame();
    virtual void resetFrameSize();
    virtual void resetSize();

    // --- loaders (each returns this sprite, or null where noted) ---
    virtual std::shared_ptr<NyxSprite> makeGraphic(int32_t Width, int32_t Height,
                                                   int32_t Color = kit::fromBits(0xFFFFFFFFu),
                                                   bool Unique = false,
                                                   const std::optional<std::string>& Key = std::nullopt);
    // No rotations are baked: rotations and autoBuffer are not used. Null when data is not an atlas.
    virtual std::shared_ptr<NyxSprite> loadRotatedGraphicFromTexture(const TextureData& Data,
                                                                     const std::string& Image,
                                                                     int32_t Rotations = 16,
                                                                     bool AntiAliasing = false,
                                                                     bool AutoBuffer = false);
    // Null when data is neither an entry nor an atlas description, or an entry without one.
    virtual std::shared_ptr<NyxSprite> loadGraphicFromTexture(
        const TextureData& Data, bool Reverse = false, bool Unique = false,
        const std::optional<std::string>& FrameName = std::nullopt);
    // A sheet of baked rotations; rotations below 1 count as 1. Null for a source that gives
    // no sheet key (a bitmap without a key, a cache entry).
    virtual std::shared_ptr<NyxSprite> loadRotatedGraphic(const util::loaders::GraphicSource& Graphic,
                                                          int32_t Rotations = 16, int32_t Frame = -1,
                                                          bool AntiAliasing = false, bool AutoBuffer = false,
                                                          const std::optional<std::string>& Key = std::nullopt);
    // A single picture, or a sheet of Width x Height frames (square frames when animated).
    virtual std::shared_ptr<NyxSprite> loadGraphic(const util::loaders::GraphicSource& Graphic,
                                                   bool Animated = false, bool Reverse = false,
                                                   int32_t Width = 0, int32_t Height = 0, bool Unique = false,
                                                   const std::optional<std::string>& Key = std::nullopt);
    virtual std::shared_ptr<NyxSprite> loadGraphicFromSprite(const std::shared_ptr<NyxSprite>& Sprite);
    virtual std::shared_ptr<NyxSprite> clone(std::shared_ptr<NyxSprite> NewSprite = nullptr);

    double set_angle(double value) override;
    // A box that covers every rotation unless the sprite is drawn unrotated and unscaled.
    bool isOnScreen(const std::shared_ptr<NyxCamera>& camera = nullptr) override;
    void initVars() override;
    void draw() override;
    void update() override;
    void destroy() override;

protected:
    // Appends one tile record of the current frame to the batch: position, matrix, the tint
    // when the sprite is coloured, then alpha; grows the batch's array only when it must.
    void appendRecord(system::layer::DrawStackItem& item, double X, double Y, double a, double b, double c,
                      double d, double Alpha);

private:
    // The sprite's own part of initVars (the base constructor cannot reach the override).
    void initSpriteVars();
    // The end of most loaders: animations dropped, frames rebuilt, helpers reset.
    void loaderTail(bool dropAnimations);
};

}  // namespace nyx
