#pragma once
// Operations on sprites and positioned objects: vector shapes drawn with the kit's graphics
// on one shared off-screen sprite and rasterised into a sprite's pixels, bitmap fills and
// alpha masks, screen placement, flicker and fades.
//
// Colours are ARGB: the low 24 bits go to the kit as the colour and the top byte / 255 as
// the alpha, so 0xRRGGBB draws nothing visible. Shapes are painted over the sprite's whole
// picture at the coordinates given, and every sprite sharing the picture shows them.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "kit/Graphics.h"
#include "kit/Num.h"
#include "kit/Sprite.h"
#include "nyx/effects/NyxFlicker.h"
#include "nyx/util/DrawSettings.h"
#include "nyx/util/FillSettings.h"
#include "nyx/util/StrokeSettings.h"
#include "nyx/util/loaders/GraphicSource.h"

namespace nyx {
class NyxObject;
class NyxSprite;
}  // namespace nyx

namespace nyx::util {

class NyxPoint;

class NyxSpriteUtil {
public:
    using Line = std::shared_ptr<StrokeSettings>;
    using Fill = std::shared_ptr<FillSettings>;
    using Draw = std::shared_ptr<DrawSettings>;
    using Sprite = std::shared_ptr<NyxSprite>;

    NyxSpriteUtil() = delete;

    // Never on the display list: only the source rasterised into sprites.
    static std::shared_ptr<kit::Sprite> flashGfxSprite;
    // flashGfxSprite's graphics (keeps its sprite alive). Holds only the last shape drawn.
    static std::shared_ptr<kit::Graphics> flashGfx;

    // Clears flashGfx, sets the line style and begins the fill (fill's colour when hasFill).
    static void beginDraw(int32_t FillColor, const Line& line = nullptr, const Fill& fill = nullptr);
    // Nothing without a record; writes the defaults of pixelHinting and miterLimit into it.
    static void setLineStyle(const Line& line);
    static Sprite endDraw(const Sprite& sprite, const Draw& draw = nullptr);
    // Paints flashGfxSprite over the sprite's pixels; marks the sprite dirty and drops the
    // per-frame bitmaps of its picture.
    static Sprite updateSpriteGraphic(const Sprite& sprite, const Draw& draw = nullptr);

    static Sprite drawLine(const Sprite& sprite, double StartX, double StartY, double EndX, double EndY,
                           const Line& line = nullptr, const Draw& draw = nullptr);
    static Sprite drawRect(const Sprite& sprite, double X, double Y, double Width, double Height,
                           int32_t Color = kit::fromBits(0xFFFFFFFFu), const Line& line = nullptr,
                           const Fill& fill = nullptr, const Draw& draw = nullptr);
    static Sprite drawRoundRect(const Sprite& sprite, double X, double Y, double Width, double Height,
                                double EllipseWidth, double EllipseHeight,
                                int32_t Color = kit::fromBits(0xFFFFFFFFu), const Line& line = nullptr,
                                const Fill& fill = nullptr, const Draw& draw = nullptr);
    // X or Y of -1: the middle of one frame; a radius below 1: half the frame's smaller side.
    static Sprite drawCircle(const Sprite& sprite, double X = -1, double Y = -1, double Radius = -1,
                             int32_t Color = kit::fromBits(0xFFFFFFFFu), const Line& line = nullptr,
                             const Fill& fill = nullptr, const Draw& draw = nullptr);
    static Sprite drawEllipse(const Sprite& sprite, double X, double Y, double Width, double Height,
                              int32_t Color = kit::fromBits(0xFFFFFFFFu), const Line& line = nullptr,
                              const Fill& fill = nullptr, const Draw& draw = nullptr);
    // Pointing up, in the square of side Height at (X, Y).
    static Sprite drawTriangle(const Sprite& sprite, double X, double Y, double Height,
                               int32_t Color = kit::fromBits(0xFFFFFFFFu), const Line& line = nullptr,
                               const Fill& fill = nullptr, const Draw& draw = nullptr);
    // Takes the first point out of Vertices; an empty list draws nothing.
    static Sprite drawPolygon(const Sprite& sprite, std::vector<std::shared_ptr<NyxPoint>>& Vertices,
                              int32_t Color = kit::fromBits(0xFFFFFFFFu), const Line& line = nullptr,
                              const Fill& fill = nullptr, const Draw& draw = nullptr);

    // The whole picture in one colour.
    static Sprite fill(const Sprite& sprite, int32_t Color);
    // Output shows a copy of source with the alpha of mask. Sources: an asset path, a bitmap
    // class or a bitmap (used as it is for the mask); anything else gives null and leaves
    // output alone.
    static Sprite alphaMask(const Sprite& output, const loaders::GraphicSource& source,
                            const loaders::GraphicSource& mask);
    // Output shows a copy of sprite's pixels with mask's alpha over sprite's hit-box size.
    static Sprite alphaMaskNyxSprite(const Sprite& sprite, const Sprite& mask, const Sprite& output);

    // A sprite that left the game area by its frame size comes back at the opposite edge.
    static Sprite screenWrap(const Sprite& sprite, bool Left = true, bool Right = true, bool Top = true,
                             bool Bottom = true);
    static std::shared_ptr<NyxObject> screenCenter(const std::shared_ptr<NyxObject>& object, bool xAxis = true,
                                                   bool yAxis = true);
    // Object i at (StartX + i * HorizontalSpacing, StartY + i * VerticalSpacing); a missing
    // spacing is 0. SpaceFromBounds has no effect.
    static void space(const std::vector<std::shared_ptr<NyxObject>>& objects, int32_t StartX, int32_t StartY,
                      std::optional<int32_t> HorizontalSpacing = std::nullopt,
                      std::optional<int32_t> VerticalSpacing = std::nullopt, bool SpaceFromBounds = false);

    static std::shared_ptr<NyxObject> flicker(const std::shared_ptr<NyxObject>& object, double Duration = 1,
                                              double Interval = 0.04, bool EndVisibility = true,
                                              bool ForceRestart = true,
                                              const effects::NyxFlicker::Callback& CompletionCallback = nullptr,
                                              const effects::NyxFlicker::Callback& ProgressCallback = nullptr);
    static bool isFlickering(const std::shared_ptr<NyxObject>& object);
    static std::shared_ptr<NyxObject> stopFlickering(const std::shared_ptr<NyxObject>& object);

    // Tweens the alpha to 1 (from 0 when ResetAlpha).
    static Sprite fadeIn(const Sprite& sprite, double Duration, std::optional<bool> ResetAlpha = std::nullopt,
                         const std::function<void()>& OnComplete = nullptr);
    // Tweens the alpha to 0 and, when FadeToBlack, the colour to black.
    static Sprite fadeOut(const Sprite& sprite, double Duration, std::optional<bool> FadeToBlack = std::nullopt,
                          const std::function<void()>& OnComplete = nullptr);
};

}  // namespace nyx::util
