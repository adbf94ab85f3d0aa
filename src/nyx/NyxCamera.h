#pragma once
// A view of the game world: a rectangle of the game's display, a scroll into the world, a
// zoom, and a canvas that receives the frame's tile batches. It can follow a target within
// a dead zone, keep its scroll inside bounds, and shake, flash and fade.
//
// Display: flashSprite (placed by the camera list at x + _flashOffset.x, y + _flashOffset.y,
// scaled by the zoom, rotated by angle) holds canvas at (-width / 2, -height / 2), clipped
// to (0, 0, width, height). Canvas point (0, 0) is the view's top-left corner; tile records
// are in canvas pixels.
#include <cstdint>
#include <functional>
#include <memory>

#include "kit/Num.h"
#include "kit/Sprite.h"
#include "nyx/NyxBasic.h"
#include "nyx/util/NyxPoint.h"
#include "nyx/util/NyxRect.h"

namespace kit {
class BitmapData;
class Graphics;
class Tilesheet;
}
namespace nyx::system::layer {
class DrawStackItem;
}
namespace nyx::util::loaders {
class CachedGraphics;
}

namespace nyx {

class NyxObject;

class NyxCamera : public NyxBasic {
public:
    static void registerClass();
    using Callback = std::function<void()>;

    static constexpr int32_t STYLE_LOCKON = 0;
    static constexpr int32_t STYLE_PLATFORMER = 1;
    static constexpr int32_t STYLE_TOPDOWN = 2;
    static constexpr int32_t STYLE_TOPDOWN_TIGHT = 3;
    static constexpr int32_t STYLE_SCREEN_BY_SCREEN = 4;
    static constexpr int32_t STYLE_NO_DEAD_ZONE = 5;
    static constexpr int32_t SHAKE_BOTH_AXES = 0;
    static constexpr int32_t SHAKE_HORIZONTAL_ONLY = 1;
    static constexpr int32_t SHAKE_VERTICAL_ONLY = 2;

    // The zoom of a camera given zoom 0; NyxG::init stores the game's zoom here.
    static double defaultZoom;
    // Spare batches shared by all cameras, last released first.
    static std::shared_ptr<system::layer::DrawStackItem> _storageHead;

    std::shared_ptr<system::layer::DrawStackItem> _headOfDrawStack;
    // The last batch of the stack, owned through the chain from the head.
    system::layer::DrawStackItem* _currentStackItem = nullptr;
    // Receives the background fill, the tile batches and the effect fills, in that order.
    std::shared_ptr<kit::Sprite> canvas;
    // Scratch: getScale's result, the target's midpoint while following.
    std::shared_ptr<util::NyxPoint> _point;
    int32_t _fxShakeDirection = 0;
    // Display pixels.
    std::shared_ptr<util::NyxPoint> _fxShakeOffset;
    Callback _fxShakeComplete;
    double _fxShakeDuration = 0;
    double _fxShakeIntensity = 0;
    double _fxFadeAlpha = 0;
    Callback _fxFadeComplete;
    bool _fxFadeIn = false;
    double _fxFadeDuration = 0;
    std::shared_ptr<util::NyxPoint> _scrollTarget;
    std::shared_ptr<util::NyxPoint> _lastTargetPosition;
    int32_t _fxFadeColor = 0;
    double _fxFlashAlpha = 0;
    Callback _fxFlashComplete;
    double _fxFlashDuration = 0;
    int32_t _fxFlashColor = 0;
    // Where, relative to (x, y), the view's centre lies on the display.
    std::shared_ptr<util::NyxPoint> _flashOffset;
    // Lead ahead of a moving sprite target, as a factor of its movement per step.
    std::shared_ptr<util::NyxPoint> followLead;
    // Properties: read directly, write through the setters.
    bool antialiasing = false;
    int32_t color = kit::fromBits(0xFFFFFFFFu);
    double angle = 0;
    double alpha = 1;
    double zoom = 0;
    int32_t height = 0;
    int32_t width = 0;
    // The camera's display object in the game's display list; holds canvas.
    std::shared_ptr<kit::Sprite> flashSprite;
    bool useBgAlphaBlending = true;
    int32_t bgColor = kit::fromBits(0xFF000000u);
    // World position shown at the view's top-left corner.
    std::shared_ptr<util::NyxPoint> scroll;
    std::shared_ptr<util::NyxRect> bounds;
    // In view pixels.
    std::shared_ptr<util::NyxRect> deadzone;
    // 0 jumps straight to the follow position.
    double followLerp = 0;
    std::shared_ptr<NyxObject> target;
    int32_t style = 0;
    double y = 0;
    double x = 0;

    // A width or height below 1 takes the game's size; a zoom of 0 takes defaultZoom.
    explicit NyxCamera(double X = 0, double Y = 0, int32_t Width = 0, int32_t Height = 0,
                       double Zoom = 0);
    ~NyxCamera() override;

    virtual bool set_antialiasing(bool value);
    // Keeps the RGB bits and tints the canvas with them.
    virtual int32_t set_color(int32_t Color);
    virtual double set_angle(double Angle);
    // Stored bounded to 0 ... 1; the canvas gets the value as given.
    virtual double set_alpha(double Alpha);
    // Returns the new zoom.
    virtual double set_zoom(double Zoom);
    // Sizes of 0 or less are ignored.
    virtual int32_t set_height(int32_t Height);
    virtual int32_t set_width(int32_t Width);
    // flashSprite's scale, in the same point object every time.
    virtual util::NyxPoint& getScale();
    // Scales flashSprite; zoom is not changed.
    virtual void setScale(double X, double Y);
    // Then runs one update.
    virtual void setBounds(double X = 0, double Y = 0, double Width = 0, double Height = 0,
                           bool UpdateWorld = false);
    virtual void setPosition(double X = 0, double Y = 0);
    virtual void setSize(int32_t Width, int32_t Height);
    // Flash, fade and shake over the frame's tiles.
    virtual void drawFX();
    // A rectangle over the view, on graphics or the canvas's. BlendAlpha has no effect. An
    // opaque fill is one tile of a one-pixel picture, which the kit copies without blending;
    // a translucent one is a vector rectangle.
    virtual void fill(int32_t Color, bool BlendAlpha = true, double FxAlpha = 1.0,
                      kit::Graphics* graphics = nullptr);
    // Copies bounds, target and (with a target) the dead zone. Returns this camera.
    virtual NyxCamera& copyFrom(const NyxCamera& Camera);
    // Ends all effects without callbacks.
    virtual void stopFX();
    virtual void shake(double Intensity = 0.05, double Duration = 0.5, Callback OnComplete = nullptr,
                       bool Force = true, int32_t Direction = SHAKE_BOTH_AXES);
    virtual void fade(int32_t Color = kit::fromBits(0xFF000000u), double Duration = 1, bool FadeIn = false,
                      Callback OnComplete = nullptr, bool Force = false);
    virtual void flash(int32_t Color = kit::fromBits(0xFFFFFFFFu), double Duration = 1,
                       Callback OnComplete = nullptr, bool Force = false);
    virtual void focusOn(const util::NyxPoint& Point);
    virtual void follow(const std::shared_ptr<NyxObject>& Target, int32_t Style = STYLE_LOCKON,
                        const std::shared_ptr<util::NyxPoint>& Offset = nullptr, double Lerp = 0);
    virtual void updateShake();
    virtual void updateFade();
    virtual void updateFlash();
    virtual void updateFollow();
    // Hands every non-empty batch to the kit.
    virtual void render();
    // Empties the draw stack for a new frame: all batches but the head go to the spare list.
    virtual void clearDrawStack();
    // The batch the next record goes into: the current one when it matches picture
    // (identity), tint mode, blend and smoothing, else a new one appended to the stack.
    // The batch belongs to the stack and stays valid until the next clearDrawStack.
    virtual system::layer::DrawStackItem* getDrawStackItem(
        const std::shared_ptr<util::loaders::CachedGraphics>& graphics, bool colored, int32_t blending,
        bool antialiasing = false);

    // Follow, bounds, then flash, fade and shake.
    void update() override;

private:
    // The one-pixel picture of opaque fills and its sheet, made on first use.
    std::shared_ptr<kit::BitmapData> _fillPixel;
    std::unique_ptr<kit::Tilesheet> _fillSheet;
    // Whether a picture's tile rectangle is opaque throughout, for the last picture asked about.
    struct OpaqueTile {
        const kit::BitmapData* bitmap = nullptr;
        uint64_t version = 0;
        int x = 0, y = 0, w = 0, h = 0;
        bool opaque = false;
    } _opaqueTile;
    // Whether the batch's first record paints every pixel of the view opaquely, hiding the
    // background fill beneath it.
    bool coversView(const system::layer::DrawStackItem& item);

public:
    // Safe to call more than once.
    void destroy() override;
};

}  // namespace nyx
