/*
 * Draws shapes onto sprite pictures, masks their alpha, places objects on the screen and starts
 * flicker and fade effects. Every draw call goes through one shared offscreen sprite: beginDraw
 * clears its graphics and sets line and fill, the call adds its path, and endDraw closes the fill
 * and, through updateSpriteGraphic, paints that sprite into the target's pixels. After painting,
 * the target is marked dirty and its tile sheet's frame bitmaps are dropped so they are made again
 * from the new pixels. Because the graphics are shared, draw calls must not interleave.
 */
#include "nyx/util/NyxSpriteUtil.h"

#include <cmath>

#include "kit/Assets.h"
#include "kit/BitmapData.h"
#include "kit/Point.h"
#include "kit/Rectangle.h"
#include "nyx/NyxG.h"
#include "nyx/NyxObject.h"
#include "nyx/NyxSprite.h"
#include "nyx/system/layer/TileSheetData.h"
#include "nyx/tweens/DynamicRecord.h"
#include "nyx/tweens/NyxTween.h"
#include "nyx/util/NyxPoint.h"
#include "nyx/util/loaders/CachedGraphics.h"

namespace nyx::util {

using Sprite = NyxSpriteUtil::Sprite;

// The offscreen sprite whose graphics hold the path being drawn; it is defined above flashGfx, so
// it is constructed first.
std::shared_ptr<kit::Sprite> NyxSpriteUtil::flashGfxSprite = std::make_shared<kit::Sprite>();
// An aliasing pointer: it shares ownership of flashGfxSprite but points at that sprite's graphics,
// so the graphics live as long as the sprite.
std::shared_ptr<kit::Graphics> NyxSpriteUtil::flashGfx(flashGfxSprite, &flashGfxSprite->get_graphics());

// The low 24 bits of an ARGB colour; 0x80FF0000 gives 0xFF0000.
static uint32_t rgbOf(int32_t color) { return static_cast<uint32_t>(color) & 0xFFFFFFu; }
// The top byte scaled to 0..1: 0x80FF0000 gives 128/255, about 0.50, and a colour with a zero top
// byte, such as 0xFF0000, gives 0 and is fully transparent.
static double alphaOf(int32_t color) { return (static_cast<uint32_t>(color) >> 24) / 255.0; }

// The per-frame bitmaps of the sprite's picture are made again from its changed pixels.
static void dropFrameBitmaps(NyxSprite& sprite) {
    // A picture without cached graphics, or whose graphics have no tile sheet, has nothing to
    // drop.
    if (!sprite.cachedGraphics) return;
    if (auto sheet = sprite.cachedGraphics->get_tilesheet()) sheet->destroyFrameBitmapDatas();
}

void NyxSpriteUtil::beginDraw(int32_t FillColor, const Line& line, const Fill& fill) {
    // Clearing first keeps the previous call's path out of this one.
    flashGfx->clear();
    setLineStyle(line);
    // A fill with hasFill set overrides FillColor; if it has no colour of its own it fills with 0,
    // which alphaOf makes transparent.
    const int32_t color = fill && fill->hasFill.value_or(false) ? fill->color.value_or(0) : FillColor;
    flashGfx->beginFill(rgbOf(color), alphaOf(color));
}

void NyxSpriteUtil::setLineStyle(const Line& line) {
    // Without line settings no line style call is made here.
    if (!line) return;
    // A line without a colour draws opaque black.
    const uint32_t rgb = line->color ? rgbOf(*line->color) : 0;
    const double alpha = line->color ? alphaOf(*line->color) : 1;
    // The defaults are written back into the caller's line settings, so the same record shows them
    // after the call.
    if (!line->pixelHinting) line->pixelHinting = false;
    if (!line->miterLimit) line->miterLimit = 3;
    // A missing thickness is passed as NaN and a missing scale mode as "normal".
    flashGfx->lineStyle(line->thickness.value_or(NAN), rgb, alpha, *line->pixelHinting,
                        line->scaleMode.value_or("normal"), line->capsStyle.value_or(""),
                        line->jointStyle.value_or(""), *line->miterLimit);
}

Sprite NyxSpriteUtil::endDraw(const Sprite& sprite, const Draw& draw) {
    // The fill is closed before painting so the shape is complete when it is drawn into the
    // pixels.
    flashGfx->endFill();
    return updateSpriteGraphic(sprite, draw);
}

Sprite NyxSpriteUtil::updateSpriteGraphic(const Sprite& sprite, const Draw& draw) {
    // Missing draw settings become a fresh record; smoothing defaults to false and, like the line
    // defaults, is stored back into a caller's record.
    const Draw settings = draw ? draw : std::make_shared<DrawSettings>();
    if (!settings->smoothing) settings->smoothing = false;
    // A null sprite comes back untouched; the shared path stays until the next beginDraw clears
    // it.
    if (!sprite) return sprite;
    // A sprite without a picture has no pixels to paint on.
    if (const auto pixels = sprite->get_pixels()) {
        // The optional matrix, colour transform and clip rectangle are passed as pointers, null
        // when absent, and the blend mode defaults to NORMAL.
        pixels->draw(std::static_pointer_cast<kit::DisplayObject>(flashGfxSprite),
                     settings->matrix ? &*settings->matrix : nullptr,
                     settings->colorTransform ? &*settings->colorTransform : nullptr,
                     settings->blendMode.value_or(kit::BlendMode::NORMAL),
                     settings->clipRect ? &*settings->clipRect : nullptr, *settings->smoothing);
    }
    // Dirty is set and frame bitmaps are dropped even when there were no pixels to paint.
    sprite->dirty = true;
    dropFrameBitmaps(*sprite);
    return sprite;
}

Sprite NyxSpriteUtil::drawLine(const Sprite& sprite, double StartX, double StartY, double EndX, double EndY,
                               const Line& line, const Draw& draw) {
    // Fill colour 0 with no fill settings gives a transparent fill, so only the line shows.
    beginDraw(0, line);
    flashGfx->moveTo(StartX, StartY);
    flashGfx->lineTo(EndX, EndY);
    return endDraw(sprite, draw);
}

Sprite NyxSpriteUtil::drawRect(const Sprite& sprite, double X, double Y, double Width, double Height,
                               int32_t Color, const Line& line, const Fill& fill, const Draw& draw) {
    beginDraw(Color, line, fill);
    flashGfx->drawRect(X, Y, Width, Height);
    return endDraw(sprite, draw);
}

Sprite NyxSpriteUtil::drawRoundRect(const Sprite& sprite, double X, double Y, double Width, double Height,
                                    double EllipseWidth, double EllipseHeight, int32_t Color, const Line& line,
                                    const Fill& fill, const Draw& draw) {
    beginDraw(Color, line, fill);
    flashGfx->drawRoundRect(X, Y, Width, Height, EllipseWidth, EllipseHeight);
    return endDraw(sprite, draw);
}

Sprite NyxSpriteUtil::drawCircle(const Sprite& sprite, double X, double Y, double Radius, int32_t Color,
                                 const Line& line, const Fill& fill, const Draw& draw) {
    if (sprite) {
        // -1 asks for the centre of the frame, and any radius below 1 means half the shorter side:
        // a 32 by 20 frame gives centre (16, 10) and radius 10.
        if (X == -1) X = sprite->frameWidth / 2.0;
        if (Y == -1) Y = sprite->frameHeight / 2.0;
        if (Radius < 1) {
            const int32_t side = sprite->frameWidth < sprite->frameHeight ? sprite->frameWidth : sprite->frameHeight;
            Radius = side / 2.0;
        }
    }
    // Without a sprite, the coordinates and radius are drawn as given.
    beginDraw(Color, line, fill);
    flashGfx->drawCircle(X, Y, Radius);
    return endDraw(sprite, draw);
}

Sprite NyxSpriteUtil::drawEllipse(const Sprite& sprite, double X, double Y, double Width, double Height,
                                  int32_t Color, const Line& line, const Fill& fill, const Draw& draw) {
    beginDraw(Color, line, fill);
    flashGfx->drawEllipse(X, Y, Width, Height);
    return endDraw(sprite, draw);
}

Sprite NyxSpriteUtil::drawTriangle(const Sprite& sprite, double X, double Y, double Height, int32_t Color,
                                   const Line& line, const Fill& fill, const Draw& draw) {
    beginDraw(Color, line, fill);
    // The apex sits halfway along the top and the base spans Height, so width equals height: X 0,
    // Y 0, Height 10 traces (5, 0), (10, 10), (0, 10) and back to (5, 0).
    flashGfx->moveTo(X + Height / 2, Y);
    flashGfx->lineTo(X + Height, Y + Height);
    flashGfx->lineTo(X, Y + Height);
    flashGfx->lineTo(X + Height / 2, Y);
    return endDraw(sprite, draw);
}

Sprite NyxSpriteUtil::drawPolygon(const Sprite& sprite, std::vector<std::shared_ptr<NyxPoint>>& Vertices,
                                  int32_t Color, const Line& line, const Fill& fill, const Draw& draw) {
    // No first point to start from: nothing to draw.
    if (Vertices.empty()) return sprite;
    beginDraw(Color, line, fill);
    const std::shared_ptr<NyxPoint> first = Vertices.front();
    // The first vertex is removed from the caller's vector, which is one shorter after the call.
    Vertices.erase(Vertices.begin());
    // A null first vertex skips the moveTo; null later vertices are skipped as well.
    if (first) flashGfx->moveTo(first->x, first->y);
    for (const auto& p : Vertices) {
        if (p) flashGfx->lineTo(p->x, p->y);
    }
    return endDraw(sprite, draw);
}

Sprite NyxSpriteUtil::fill(const Sprite& sprite, int32_t Color) {
    if (!sprite) return sprite;
    const auto pixels = sprite->get_pixels();
    // The whole picture is set to Color taken as ARGB bits.
    if (pixels) pixels->fillRect(pixels->get_rect(), static_cast<uint32_t>(Color));
    // The sprite is marked dirty only when its picture is not its frame pixels.
    if (pixels != sprite->framePixels) sprite->dirty = true;
    dropFrameBitmaps(*sprite);
    return sprite;
}

// The bitmap of an asset path (read past the kit's cache), a bitmap class or a bitmap
// (copied when `copy`); null for any other source.
static std::shared_ptr<kit::BitmapData> bitmapOf(const loaders::GraphicSource& source, bool copy) {
    using Kind = loaders::GraphicSource::Kind;
    switch (source.get_kind()) {
        case Kind::PATH:
            return kit::Assets::getBitmapData(source.get_path(), false);
        case Kind::BITMAP_CLASS:
            // The instance is null when it is not a BitmapData.
            return source.get_bitmapClass()
                       ? std::dynamic_pointer_cast<kit::BitmapData>(source.get_bitmapClass()->createInstance())
                       : nullptr;
        case Kind::BITMAP_DATA:
            if (!source.get_bitmapData()) return nullptr;
            // Copying lets the caller change the result without touching the source bitmap.
            return copy ? source.get_bitmapData()->clone() : source.get_bitmapData();
        default:
            return nullptr;
    }
}

Sprite NyxSpriteUtil::alphaMask(const Sprite& output, const loaders::GraphicSource& source,
                                const loaders::GraphicSource& mask) {
    // The source is copied so the channel copy below leaves the original unchanged; the mask is
    // only read, so it is taken as is.
    const auto data = bitmapOf(source, true);
    // Either bitmap missing gives null without touching output.
    if (!data) return nullptr;
    const auto maskData = bitmapOf(mask, false);
    if (!maskData) return nullptr;
    // The mask's alpha replaces the copy's alpha over the copy's full size, starting at the
    // top-left corner.
    data->copyChannel(maskData, kit::Rectangle(0, 0, data->get_width(), data->get_height()), kit::Point(0, 0),
                      kit::BitmapDataChannel::ALPHA, kit::BitmapDataChannel::ALPHA);
    // A null output gets nothing and null is returned, though the masked bitmap was made.
    if (output) output->set_pixels(data);
    return output;
}

Sprite NyxSpriteUtil::alphaMaskNyxSprite(const Sprite& sprite, const Sprite& mask, const Sprite& output) {
    // The frame is recalculated first so the pixels read below are current; sprite and output must
    // not be null, as both are used without a check.
    sprite->calcFrame(true);
    const auto pixels = sprite->get_pixels();
    if (!pixels) return output;
    const auto data = pixels->clone();
    // Without mask pixels, output gets an unmasked copy of the sprite's pixels.
    if (const auto maskPixels = mask ? mask->get_pixels() : nullptr) {
        // The copied area is the sprite's width and height, not the picture's size.
        data->copyChannel(maskPixels, kit::Rectangle(0, 0, sprite->width, sprite->height), kit::Point(0, 0),
                          kit::BitmapDataChannel::ALPHA, kit::BitmapDataChannel::ALPHA);
    }
    output->set_pixels(data);
    return output;
}

Sprite NyxSpriteUtil::screenWrap(const Sprite& sprite, bool Left, bool Right, bool Top, bool Bottom) {
    // Wrapping happens once the sprite is fully past an edge: with a 320 wide screen and a 16 wide
    // frame, x -16 moves to 320 and x 320 moves to 0. The else allows one move per axis per call.
    if (Left && sprite->x + sprite->frameWidth <= 0) {
        sprite->set_x(NyxG::width);
    } else if (Right && sprite->x >= NyxG::width) {
        sprite->set_x(0);
    }
    if (Top && sprite->y + sprite->frameHeight <= 0) {
        sprite->set_y(NyxG::height);
    } else if (Bottom && sprite->y >= NyxG::height) {
        sprite->set_y(0);
    }
    return sprite;
}

std::shared_ptr<NyxObject> NyxSpriteUtil::screenCenter(const std::shared_ptr<NyxObject>& object, bool xAxis,
                                                       bool yAxis) {
    // The object's own size is used, so a 20 wide object on a 320 wide screen gets x 150.
    if (xAxis) object->set_x(NyxG::width * 0.5 - object->width * 0.5);
    if (yAxis) object->set_y(NyxG::height * 0.5 - object->height * 0.5);
    return object;
}

void NyxSpriteUtil::space(const std::vector<std::shared_ptr<NyxObject>>& objects, int32_t StartX, int32_t StartY,
                          std::optional<int32_t> HorizontalSpacing, std::optional<int32_t> VerticalSpacing, bool) {
    // A missing spacing is 0, which puts every object on the start position along that axis.
    const int32_t hs = HorizontalSpacing.value_or(0);
    const int32_t vs = VerticalSpacing.value_or(0);
    const std::size_t count = objects.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Null entries are skipped but still count, so later objects keep their places: with
        // StartX 10 and spacing 20 the entry at index 2 gets x 50.
        const auto& object = objects[i];
        if (!object) continue;
        const auto n = static_cast<int32_t>(i);
        object->set_x(kit::wrapAdd(StartX, kit::wrapMul(n, hs)));
        object->set_y(kit::wrapAdd(StartY, kit::wrapMul(n, vs)));
    }
}

std::shared_ptr<NyxObject> NyxSpriteUtil::flicker(const std::shared_ptr<NyxObject>& object, double Duration,
                                                  double Interval, bool EndVisibility, bool ForceRestart,
                                                  const effects::NyxFlicker::Callback& CompletionCallback,
                                                  const effects::NyxFlicker::Callback& ProgressCallback) {
    // The object is returned as given so calls can be chained.
    effects::NyxFlicker::flicker(object, Duration, Interval, EndVisibility, ForceRestart, CompletionCallback,
                                 ProgressCallback);
    return object;
}

bool NyxSpriteUtil::isFlickering(const std::shared_ptr<NyxObject>& object) {
    return effects::NyxFlicker::isFlickering(object);
}

std::shared_ptr<NyxObject> NyxSpriteUtil::stopFlickering(const std::shared_ptr<NyxObject>& object) {
    effects::NyxFlicker::stopFlickering(object);
    return object;
}

// The tween options: only `complete`, or none without a callback.
static tweens::TweenOptions completeOption(const std::function<void()>& OnComplete) {
    // No callback gives no options at all.
    if (!OnComplete) return nullptr;
    // The void callback is wrapped as a function value returning null, the form the "complete"
    // option holds.
    util::DynamicFunction call = [OnComplete](const util::DynamicArray&) {
        OnComplete();
        return util::Dynamic();
    };
    return tweens::DynamicRecord::make({{"complete", util::Dynamic(call)}});
}

Sprite NyxSpriteUtil::fadeIn(const Sprite& sprite, double Duration, std::optional<bool> ResetAlpha,
                             const std::function<void()>& OnComplete) {
    // With ResetAlpha the fade starts from fully transparent, otherwise from the current alpha;
    // the colour is tweened to itself, so only alpha moves, to 1. The sprite must not be null.
    if (ResetAlpha.value_or(false)) sprite->set_alpha(0);
    tweens::NyxTween::color(sprite, Duration, sprite->color, sprite->color, sprite->alpha, 1,
                            completeOption(OnComplete));
    return sprite;
}

Sprite NyxSpriteUtil::fadeOut(const Sprite& sprite, double Duration, std::optional<bool> FadeToBlack,
                              const std::function<void()>& OnComplete) {
    // Without FadeToBlack the colour stays the same and only alpha moves, to 0.
    const int32_t to = FadeToBlack.value_or(false) ? kit::fromBits(0xFF000000u) : sprite->color;
    tweens::NyxTween::color(sprite, Duration, sprite->color, to, sprite->alpha, 0, completeOption(OnComplete));
    return sprite;
}

}  // namespace nyx::util
