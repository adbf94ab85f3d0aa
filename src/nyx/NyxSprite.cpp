/*
 * Gives a positioned object a picture and draws it. Each loader takes a bitmap from the shared
 * NyxG::bitmap cache into cachedGraphics and sets up a region that says how to cut it into frames.
 * It then fixes frameWidth/frameHeight and the hitbox, and loaderTail recuts the frames and resets
 * the helper rectangles and origin. Setters for color, alpha, facing and angle cache the values
 * that draw reads (tint channels, transform, mirror sign, rotation flag), and they mark the sprite
 * dirty so calcFrame rebuilds framePixels. draw writes one tile record per visible camera into
 * that camera's draw-stack item. replaceColor and stamp edit the shared bitmap, then drop the
 * tilesheet's cached frame bitmaps.
 */
#include "nyx/NyxSprite.h"

#include <algorithm>
#include <cmath>

#include "kit/Num.h"
#include "kit/Tilesheet.h"
#include "nyx/GraphicDefault.h"
#include "nyx/NyxCamera.h"
#include "nyx/NyxG.h"
#include "nyx/animation/NyxAnimationController.h"
#include "nyx/system/frontEnds/BitmapFrontEnd.h"
#include "nyx/system/frontEnds/CameraFrontEnd.h"
#include "nyx/system/layer/DrawStackItem.h"
#include "nyx/system/layer/Region.h"
#include "nyx/system/layer/TileSheetData.h"
#include "nyx/system/layer/frames/NyxFrame.h"
#include "nyx/system/layer/frames/NyxSpriteFrames.h"
#include "nyx/util/NyxAngle.h"
#include "nyx/util/NyxPoint.h"
#include "nyx/util/loaders/CachedGraphics.h"
#include "nyx/util/loaders/TexturePackerData.h"
#include "nyx/util/loaders/TextureRegion.h"

namespace nyx {

using animation::NyxAnimationController;
using system::layer::Region;
using system::layer::frames::NyxFrame;
using util::NyxPoint;
using util::loaders::CachedGraphics;
using util::loaders::GraphicSource;
using util::loaders::TexturePackerData;

namespace {

// This sprite as a handle; null while it is still being constructed.
std::shared_ptr<NyxSprite> selfOf(NyxSprite& sprite) {
    // weak_from_this locks to null whenever no shared_ptr owns the object, so the loaders called
    // from the constructor return null there, and the constructor ignores that result.
    return std::static_pointer_cast<NyxSprite>(sprite.weak_from_this().lock());
}

}  // namespace

NyxSprite::NyxSprite(double X, double Y, const GraphicSource& SimpleGraphic) : NyxObject(X, Y, 0, 0) {
    // The base constructor ran NyxObject::initVars; the sprite's part follows here.
    initSpriteVars();
    // A null source leaves the sprite with no picture; calcFrame later loads the default graphic.
    if (!SimpleGraphic.isNull()) loadGraphic(SimpleGraphic);
}

NyxSprite::~NyxSprite() {
    // Clears the controller's back-pointer, so a controller still held elsewhere no longer points
    // at this sprite once it is gone.
    if (animation) animation->_sprite = nullptr;
}

void NyxSprite::initVars() {
    NyxObject::initVars();
    // Reinitialising through initVars runs both the object part and the sprite part, in that
    // order.
    initSpriteVars();
}

void NyxSprite::initSpriteVars() {
    // Detaches the previous controller before it is replaced, as the destructor does.
    if (animation) animation->_sprite = nullptr;
    animation = std::make_shared<NyxAnimationController>(this);
    *_flashPoint = kit::Point();
    *_flashRect = kit::Rectangle();
    *_flashRect2 = kit::Rectangle();
    *_flashPointZero = kit::Point(0, 0);
    // offset and origin go back to zero and scale to 1,1, so a reinitialised sprite draws unscaled
    // with no offset.
    offset.reset();
    origin.reset();
    scale.reset(1, 1);
    _matrix->identity();
}

// --- life ---

void NyxSprite::update() {
    NyxObject::update();
    // Motion is integrated first, so the animation advances after the position has changed in the
    // same step.
    if (animation) animation->update();
}

void NyxSprite::destroy() {
    NyxObject::destroy();
    // Helpers are dropped after the base teardown; framePixels is disposed before its handle is
    // released.
    animation = NyxG::safeDestroy(animation);
    offset = nullptr;
    origin = nullptr;
    scale = nullptr;
    _colorTransform = nullptr;
    if (framePixels) framePixels->dispose();
    framePixels = nullptr;
    // A null blend also resets _blendInt to zero.
    set_blend(std::nullopt);
    set_frame(nullptr);
}

std::shared_ptr<NyxSprite> NyxSprite::clone(std::shared_ptr<NyxSprite> NewSprite) {
    // With no target a fresh sprite is made; the copy shares the cached graphic and gets its own
    // clone of the region.
    if (!NewSprite) NewSprite = std::make_shared<NyxSprite>();
    return NewSprite->loadGraphicFromSprite(selfOf(*this));
}

// --- loaders ---

void NyxSprite::loaderTail(bool dropAnimations) {
    // Animations are dropped first because their frame indices refer to the old frames. Frames are
    // then recut, and only afterwards are the helpers reset from the new frameWidth/frameHeight.
    if (dropAnimations && animation) animation->destroyAnimations();
    updateFrameData();
    resetHelpers();
}

std::shared_ptr<NyxSprite> NyxSprite::loadGraphic(const GraphicSource& Graphic, bool Animated, bool Reverse,
                                                  int32_t Width, int32_t Height, bool Unique,
                                                  const std::optional<std::string>& Key) {
    // A plain picture is not prerotated; keeping an old angle would make isSimpleRender and
    // isOnScreen treat the sprite as baked.
    bakedRotationAngle = 0;
    set_cachedGraphics(NyxG::bitmap->add(Graphic, Unique, Key));
    const auto bitmap = get_pixels();
    const int32_t bw = bitmap ? bitmap->get_width() : 0;
    const int32_t bh = bitmap ? bitmap->get_height() : 0;
    // flipped stores the bitmap width when a reversed copy is wanted. getNyxFrameBitmapData and
    // set_facing test it against zero.
    flipped = Reverse ? bw : 0;

    // Example: an animated 320×32 strip with Width 0 gets Width = bh = 32, clamped to bw gives 32.
    // Height 0 then takes Width, giving square 32×32 cells. A non-animated picture takes the whole
    // bitmap as one frame.
    if (Width == 0) {
        Width = Animated ? bh : bw;
        Width = std::min(Width, bw);
    }
    if (Height == 0) {
        Height = Animated ? Width : bh;
        Height = std::min(Height, bh);
    }

    const auto& textureRegion = Graphic.get_textureRegion();
    // A texture region is cloned so the tile sizes written below never change the shared one. Its
    // own tile size wins over Width/Height, and a zero tile size is filled with the region's full
    // size.
    if (Graphic.get_kind() == GraphicSource::Kind::TEXTURE_REGION && textureRegion && textureRegion->region) {
        region = textureRegion->region->clone();
        if (region->tileWidth > 0) {
            Width = region->tileWidth;
        } else {
            region->tileWidth = region->width;
        }
        if (region->tileHeight > 0) {
            Height = region->tileHeight;
        } else {
            region->tileHeight = region->height;
        }
    } else {
        // For an ordinary picture, the region's width and height are set to the full bitmap size
        // after construction, with Width × Height as the tile.
        region = std::make_shared<Region>(0, 0, Width, Height, 0, 0);
        region->width = bw;
        region->height = bh;
    }

    // frameWidth/frameHeight must hold the cell size before loaderTail, since resetHelpers and the
    // origin read them.
    frameWidth = Width;
    set_width(Width);
    frameHeight = Height;
    set_height(Height);
    loaderTail(true);
    return selfOf(*this);
}

std::shared_ptr<NyxSprite> NyxSprite::loadRotatedGraphic(const GraphicSource& Graphic, int32_t Rotations,
                                                         int32_t Frame, bool AntiAliasing, bool AutoBuffer,
                                                         const std::optional<std::string>& Key) {
    // Fewer than one rotation would leave no cell (and divide by zero): one upright cell.
    if (Rotations < 1) Rotations = 1;
    // Example: 16 rotations give rows = 4 and columns = ceil(16/4) = 4. The loop below fills rows
    // × columns cells.
    const int32_t rows = kit::toInt(std::sqrt(static_cast<double>(Rotations)));
    const auto source = NyxG::bitmap->add(Graphic, false, Key);
    // Without a source bitmap there is nothing to rotate.
    if (!source || !source->bitmap) return nullptr;
    const std::shared_ptr<kit::BitmapData> full = source->bitmap;

    using Kind = GraphicSource::Kind;
    const bool isRegion = Graphic.get_kind() == Kind::TEXTURE_REGION && Graphic.get_textureRegion() &&
                          Graphic.get_textureRegion()->region;
    const std::shared_ptr<Region> R = isRegion ? Graphic.get_textureRegion()->region : nullptr;

    std::shared_ptr<kit::BitmapData> brush;
    // A single cell is cut out when a frame index or a texture region is given; otherwise the
    // whole bitmap is rotated.
    if (Frame >= 0 || isRegion) {
        if (isRegion) {
            brush = std::make_shared<kit::BitmapData>(R->width, R->height);
            _flashRect->setTo(R->startX, R->startY, R->width, R->height);
        } else {
            // Frames are taken as squares whose side is the bitmap height. Example: on a 100×20
            // bitmap, Frame 7 gives rx = 140, which wraps to ry = (140/100)·20 = 20 and rx = 40.
            brush = std::make_shared<kit::BitmapData>(full->get_height(), full->get_height());
            int32_t rx = kit::wrapMul(Frame, brush->get_width());
            int32_t ry = 0;
            if (full->get_width() > 0 && rx >= full->get_width()) {
                ry = (rx / full->get_width()) * brush->get_height();
                rx = rx % full->get_width();
            }
            _flashRect->setTo(rx, ry, brush->get_width(), brush->get_height());
        }
        // The chosen cell is copied to the brush's top-left corner.
        brush->copyPixels(full, *_flashRect, *_flashPointZero, nullptr, nullptr, false);
    } else {
        brush = full;
    }

    // Each cell is a square whose side is the brush's longer side. AutoBuffer enlarges it by half,
    // e.g. 20 becomes 30, so the rotated corners stay inside the cell.
    int32_t max = std::max(brush->get_width(), brush->get_height());
    if (AutoBuffer) max = kit::toInt(max * 1.5);
    const int32_t columns = kit::toInt(std::ceil(static_cast<double>(Rotations) / rows));
    // The sheet size set here goes into the cache key and the create call below.
    set_width(static_cast<double>(columns) * max);
    set_height(static_cast<double>(max) * rows);

    // Appended piece by piece: long chains of + trip a false -Wrestrict in GCC 12.
    std::string key;
    // Each key part is preceded by a colon.
    const auto part = [&key](const std::string& text) {
        key.push_back(':');
        key.append(text);
    };
    // The key names the source, frame, sheet size and rotation count, so the same picture baked
    // with other settings gets its own cache entry.
    switch (Graphic.get_kind()) {
        case Kind::PATH: key = Graphic.get_path(); break;
        case Kind::BITMAP_CLASS: key = Graphic.get_bitmapClass()->get_name(); break;
        case Kind::BITMAP_DATA:
            // Raw bitmap data has no name of its own, so without Key there is no cache key and the
            // load gives null.
            if (!Key) return nullptr;
            key = *Key;
            break;
        case Kind::TEXTURE_REGION: {
            if (!isRegion) return nullptr;
            const auto& data = Graphic.get_textureRegion()->data;
            if (data) key = data->key;
            part(std::to_string(R->startX));
            part(std::to_string(R->startY));
            part(std::to_string(R->width));
            part(std::to_string(R->height));
            part(std::to_string(Rotations));
            break;
        }
        // Any other source kind cannot be prerotated.
        default: return nullptr;
    }
    if (Graphic.get_kind() != Kind::TEXTURE_REGION) {
        part(std::to_string(Frame));
        part(std::to_string(kit::toInt(get_width())));
        key.push_back('x');
        key.append(std::to_string(kit::toInt(get_height())));
        part(std::to_string(Rotations));
    }

    // The cache is checked before create. If the key already existed, the sheet was baked earlier
    // and drawing is skipped.
    const bool reuse = NyxG::bitmap->checkCache(key);
    // One extra pixel per gap between cells, e.g. 4 columns of 30 give 120 + 3 = 123. This matches
    // the max + 1 step between cell centres below.
    set_cachedGraphics(NyxG::bitmap->create(kit::toInt(get_width()) + columns - 1,
                                            kit::toInt(get_height()) + rows - 1, 0, true, key));
    // Example: 16 rotations give 22.5° between neighbouring cells.
    bakedRotationAngle = 360.0 / Rotations;

    const auto sheet = get_pixels();
    if (!reuse && sheet) {
        double A = 0;
        const int32_t hbw = kit::toInt(brush->get_width() * 0.5);
        const int32_t hbh = kit::toInt(brush->get_height() * 0.5);
        const int32_t mid = kit::toInt(max * 0.5);
        for (int32_t row = 0; row < rows; row++) {
            for (int32_t column = 0; column < columns; column++) {
                // For each cell, the brush centre is moved to the origin, rotated by A, then moved
                // to the cell's centre. Cells are filled row by row, and the angle grows by
                // bakedRotationAngle each time.
                _matrix->identity();
                _matrix->translate(-hbw, -hbh);
                _matrix->rotate(A * util::NyxAngle::TO_RAD);
                _matrix->translate(mid + column * (max + 1.0), mid + row * (max + 1.0));
                A += bakedRotationAngle;
                sheet->draw(brush, _matrix.get(), nullptr, kit::BlendMode::NORMAL, nullptr, AntiAliasing);
            }
        }
    }

    // A frame is one cell of side max, and the region spans the whole sheet.
    frameWidth = frameHeight = max;
    set_height(max);
    set_width(max);
    region = std::make_shared<Region>(0, 0, max, max, 1, 1);
    region->width = sheet ? sheet->get_width() : 0;
    region->height = sheet ? sheet->get_height() : 0;
    antialiasing = AntiAliasing;
    // Animations are kept; createPrerotated below builds them for the baked cells.
    loaderTail(false);

    // With AutoBuffer, the hitbox shrinks back to the brush size and is centred in the larger
    // cell. Example: brush 20 in a 30 cell gives offsets of 5.
    if (AutoBuffer) {
        set_width(brush->get_width());
        set_height(brush->get_height());
        centerOffsets();
    }
    if (animation) animation->createPrerotated();
    return selfOf(*this);
}

std::shared_ptr<NyxSprite> NyxSprite::loadGraphicFromTexture(const TextureData& Data, bool Reverse, bool Unique,
                                                             const std::optional<std::string>& FrameName) {
    bakedRotationAngle = 0;
    // A cache entry is installed at once, so it stays installed even when it has no atlas data and
    // the load returns null.
    if (const auto* entry = std::get_if<std::shared_ptr<CachedGraphics>>(&Data); entry && *entry) {
        set_cachedGraphics(*entry);
        if (!(*entry)->data) return nullptr;
    } else if (const auto* atlas = std::get_if<std::shared_ptr<TexturePackerData>>(&Data); atlas && *atlas) {
        // The atlas's picture is fetched by its asset name, and the atlas is attached to that
        // picture's entry.
        const auto picture = NyxG::bitmap->add((*atlas)->assetName, Unique);
        // An atlas whose picture is missing gives nothing to show.
        if (!picture) return nullptr;
        set_cachedGraphics(picture);
        picture->data = *atlas;
    } else {
        return nullptr;
    }

    const auto bitmap = get_pixels();
    // updateFrameData cuts atlas frames only when the region's tile sizes are both zero.
    region = std::make_shared<Region>();
    region->width = bitmap ? bitmap->get_width() : 0;
    region->height = bitmap ? bitmap->get_height() : 0;
    // Parsed as (Reverse && bitmap) ? width : 0.
    flipped = Reverse && bitmap ? bitmap->get_width() : 0;
    loaderTail(true);
    // The named frame is chosen after the frames are cut. The size and origin then follow the
    // chosen frame.
    if (FrameName && animation) animation->set_frameName(*FrameName);
    resetSizeFromFrame();
    origin->set(frameWidth * 0.5, frameHeight * 0.5);
    return selfOf(*this);
}

std::shared_ptr<NyxSprite> NyxSprite::loadRotatedGraphicFromTexture(const TextureData& Data,
                                                                    const std::string& Image, int32_t,
                                                                    bool AntiAliasing, bool) {
    // The rotation and auto-buffer arguments are ignored; only the frame name and antialiasing are
    // applied.
    if (!loadGraphicFromTexture(Data)) return nullptr;
    if (animation) animation->set_frameName(Image);
    antialiasing = AntiAliasing;
    return selfOf(*this);
}

std::shared_ptr<NyxSprite> NyxSprite::loadGraphicFromSprite(const std::shared_ptr<NyxSprite>& Sprite) {
    // A null source leaves the sprite unchanged.
    if (!Sprite) return selfOf(*this);
    region = Sprite->region ? Sprite->region->clone() : nullptr;
    flipped = Sprite->flipped;
    bakedRotationAngle = Sprite->bakedRotationAngle;
    set_cachedGraphics(Sprite->cachedGraphics);
    frameWidth = Sprite->frameWidth;
    set_width(frameWidth);
    frameHeight = Sprite->frameHeight;
    set_height(frameHeight);
    // A prerotated source's hitbox is smaller than its cell, so it is copied and then centred, as
    // AutoBuffer does.
    if (bakedRotationAngle > 0) {
        set_width(Sprite->get_width());
        set_height(Sprite->get_height());
        centerOffsets();
    }
    // Frames are recut without destroying animations, which are then copied from the source.
    updateFrameData();
    resetHelpers();
    antialiasing = Sprite->antialiasing;
    if (animation && Sprite->animation) animation->copyFrom(*Sprite->animation);
    return selfOf(*this);
}

std::shared_ptr<NyxSprite> NyxSprite::makeGraphic(int32_t Width, int32_t Height, int32_t Color, bool Unique,
                                                  const std::optional<std::string>& Key) {
    bakedRotationAngle = 0;
    // A solid picture of one colour from the cache.
    set_cachedGraphics(NyxG::bitmap->create(Width, Height, Color, Unique, Key));
    const auto bitmap = get_pixels();
    region = std::make_shared<Region>();
    // The region takes the requested size, while the frame and its single tile take the size of
    // the bitmap actually returned.
    region->width = Width;
    region->height = Height;
    frameWidth = bitmap ? bitmap->get_width() : 0;
    region->tileWidth = frameWidth;
    set_width(frameWidth);
    frameHeight = bitmap ? bitmap->get_height() : 0;
    region->tileHeight = frameHeight;
    set_height(frameHeight);
    loaderTail(true);
    return selfOf(*this);
}

std::shared_ptr<kit::BitmapData> NyxSprite::set_pixels(const std::shared_ptr<kit::BitmapData>& Pixels) {
    // A null bitmap is returned and nothing changes.
    if (!Pixels) return Pixels;
    // A bitmap already in the cache reuses its entry. Otherwise it is added under a fresh unique
    // key, and that entry is set to be destroyed when no longer used.
    if (const auto key = NyxG::bitmap->getCacheKeyFor(Pixels)) {
        set_cachedGraphics(NyxG::bitmap->get(*key));
    } else {
        set_cachedGraphics(NyxG::bitmap->add(Pixels, false, NyxG::bitmap->getUniqueKey()));
        if (cachedGraphics) cachedGraphics->set_destroyOnNoUse(true);
    }
    // The region is reset to cover the whole bitmap as one tile with no spacing.
    if (!region) region = std::make_shared<Region>();
    region->startX = 0;
    region->startY = 0;
    region->width = region->tileWidth = Pixels->get_width();
    region->height = region->tileHeight = Pixels->get_height();
    region->spacingX = 0;
    region->spacingY = 0;
    frameWidth = Pixels->get_width();
    set_width(frameWidth);
    frameHeight = Pixels->get_height();
    set_height(frameHeight);
    loaderTail(true);
    // Frame bitmaps cut from the previous picture are dropped.
    resetFrameBitmapDatas();
    return Pixels;
}

std::shared_ptr<kit::BitmapData> NyxSprite::get_pixels() const {
    return cachedGraphics ? cachedGraphics->bitmap : nullptr;
}

// --- frames ---

void NyxSprite::updateFrameData() {
    // With no picture, the current frames stay as they are.
    if (!cachedGraphics) return;
    const auto sheet = cachedGraphics->get_tilesheet();
    if (!sheet) {
        // A destroyed picture has no frames to cut.
        framesData = nullptr;
    } else if (cachedGraphics->data && (!region || (region->tileWidth == 0 && region->tileHeight == 0))) {
        framesData = sheet->getTexturePackerFrames(cachedGraphics->data);
    } else if (region) {
        framesData = sheet->getSpriteSheetFrames(*region);
    } else {
        framesData = nullptr;
    }
    const bool any = framesData && !framesData->frames.empty();
    // set_frame updates frameWidth/frameHeight from the first frame, so the hitbox below takes
    // that frame's size.
    set_frame(any ? framesData->frames.front() : nullptr);
    frames = framesData ? static_cast<int32_t>(framesData->frames.size()) : 0;
    set_width(frameWidth);
    set_height(frameHeight);
}

std::shared_ptr<NyxFrame> NyxSprite::set_frame(const std::shared_ptr<NyxFrame>& value) {
    frame = value;
    // A real frame sets the frame size from its source size. A null frame falls back to the first
    // cut frame when there is one and leaves the frame size unchanged; otherwise frame becomes
    // null.
    if (value) {
        frameWidth = kit::toInt(value->sourceSize->x);
        frameHeight = kit::toInt(value->sourceSize->y);
        _flashRect->setTo(0, 0, frameWidth, frameHeight);
        dirty = true;
    } else if (framesData && !framesData->frames.empty()) {
        frame = framesData->frames.front();
        dirty = true;
    }
    return frame;
}

void NyxSprite::resetSize() { _flashRect->setTo(0, 0, frameWidth, frameHeight); }

void NyxSprite::resetFrameSize() {
    if (frame) {
        frameWidth = kit::toInt(frame->sourceSize->x);
        frameHeight = kit::toInt(frame->sourceSize->y);
    }
    // The copy rectangle always matches the frame size, even when there is no frame.
    resetSize();
}

void NyxSprite::resetSizeFromFrame() {
    set_width(frameWidth);
    set_height(frameHeight);
}

void NyxSprite::resetHelpers() {
    _flashRect->setTo(0, 0, frameWidth, frameHeight);
    const auto bitmap = get_pixels();
    // _flashRect2 spans the whole bitmap, or is empty without one.
    _flashRect2->setTo(0, 0, bitmap ? bitmap->get_width() : 0, bitmap ? bitmap->get_height() : 0);
    origin->set(frameWidth * 0.5, frameHeight * 0.5);
    // isOnScreen compares these halves with the origin to see whether the sprite turns about its
    // centre.
    _halfWidth = frameWidth * 0.5;
    _halfHeight = frameHeight * 0.5;
}

void NyxSprite::calcFrame(bool force) {
    // A sprite drawn with no picture gets the default graphic loaded first.
    if (!cachedGraphics) loadGraphic(util::NyxReflect::classOf<GraphicDefault>());
    if (!force) return;
    if (frame) {
        // framePixels is reused while its size matches the frame, and is replaced otherwise.
        if (!framePixels || framePixels->get_width() != frameWidth || framePixels->get_height() != frameHeight) {
            if (framePixels) framePixels->dispose();
            framePixels = std::make_shared<kit::BitmapData>(kit::toInt(frame->sourceSize->x),
                                                            kit::toInt(frame->sourceSize->y));
        }
        // The copy follows facing, so a left-facing flipped sprite gets the reversed frame.
        framePixels->copyPixels(getNyxFrameBitmapData(), *_flashRect, *_flashPointZero, nullptr, nullptr, false);
    }
    // The tint and alpha are baked into framePixels only while a non-identity transform is in use.
    if (useColorTransform && framePixels && _colorTransform) framePixels->colorTransform(*_flashRect, *_colorTransform);
    dirty = false;
}

void NyxSprite::drawFrame(bool) { calcFrame(true); }

std::shared_ptr<kit::BitmapData> NyxSprite::getNyxFrameBitmapData() {
    if (!frame) return nullptr;
    // The mirrored bitmap is used only when the sprite faces LEFT and a reversed copy was
    // requested at load.
    if (facing == LEFT && flipped > 0) return frame->getHReversedBitmap();
    return frame->getBitmap();
}

void NyxSprite::resetFrameBitmapDatas() {
    if (!cachedGraphics) return;
    // The tilesheet drops its cached per-frame bitmaps so they are cut again from the changed
    // pixels.
    if (const auto sheet = cachedGraphics->get_tilesheet()) sheet->destroyFrameBitmapDatas();
}

// --- pixels ---

std::optional<std::vector<std::shared_ptr<NyxPoint>>> NyxSprite::replaceColor(int32_t Color, int32_t NewColor,
                                                                              bool FetchPositions) {
    std::optional<std::vector<std::shared_ptr<NyxPoint>>> positions;
    // Positions come back only when requested: an empty list when nothing matched, and no list at
    // all when not requested.
    if (FetchPositions) positions.emplace();
    const auto bitmap = get_pixels();
    if (!bitmap || !region) return positions;
    // The region is scanned from its start over its size, and never beyond the bitmap.
    const int64_t x0 = std::max<int64_t>(region->startX, 0);
    // 64-bit sums keep startX + width from overflowing. Example: start −5, width 20 on a 10-wide
    // bitmap scans columns 0 to 9.
    const int64_t y0 = std::max<int64_t>(region->startY, 0);
    const int64_t x1 = std::min<int64_t>(int64_t{region->startX} + region->width, bitmap->get_width());
    const int64_t y1 = std::min<int64_t>(int64_t{region->startY} + region->height, bitmap->get_height());
    // Matches the whole 32-bit value, alpha included.
    const auto from = static_cast<uint32_t>(Color);
    // The bitmap is locked for the whole scan and unlocked once at the end.
    bitmap->lock();
    for (int64_t row = y0; row < y1; row++) {
        for (int64_t column = x0; column < x1; column++) {
            const int xi = static_cast<int>(column), yi = static_cast<int>(row);
            if (bitmap->getPixel32(xi, yi) == from) {
                bitmap->setPixel32(xi, yi, static_cast<uint32_t>(NewColor));
                if (positions) positions->push_back(std::make_shared<NyxPoint>(xi, yi));
                dirty = true;
            }
        }
    }
    bitmap->unlock();
    // Frames already cut from the old pixels are dropped.
    resetFrameBitmapDatas();
    return positions;
}

// --- rendering state ---

std::optional<kit::BlendMode> NyxSprite::set_blend(std::optional<kit::BlendMode> value) {
    // Only multiply, screen and add have tile blend flags; every other mode draws with flag 0,
    // while blend still keeps the mode given.
    _blendInt = 0;
    if (value) {
        switch (*value) {
            case kit::BlendMode::MULTIPLY: _blendInt = kit::Tilesheet::TILE_BLEND_MULTIPLY; break;
            case kit::BlendMode::SCREEN: _blendInt = kit::Tilesheet::TILE_BLEND_SCREEN; break;
            case kit::BlendMode::ADD: _blendInt = kit::Tilesheet::TILE_BLEND_ADD; break;
            default: break;
        }
    }
    blend = value;
    return value;
}

std::shared_ptr<kit::ColorTransform> NyxSprite::get_colorTransform() const { return _colorTransform; }

int32_t NyxSprite::set_color(int32_t value) {
    // Only the low 24 bits count. An unchanged colour returns early without dirtying the sprite.
    value &= 0xFFFFFF;
    if (value == color) return value;
    color = value;
    updateColorTransform();
    // After masking, any colour other than white is tinted.
    isColored = color < 0xFFFFFF;
    // Example: 0xFF8000 gives red 1.0, green 128/255 ≈ 0.502 and blue 0. These channels go into
    // tinted records.
    _red = (color >> 16) / 255.0;
    _green = ((color >> 8) & 0xFF) / 255.0;
    _blue = (color & 0xFF) / 255.0;
    return color;
}

double NyxSprite::set_alpha(double value) {
    // Clamped to 0..1, e.g. 1.5 becomes 1; an unchanged value returns early.
    if (value > 1) value = 1;
    if (value < 0) value = 0;
    if (value == alpha) return alpha;
    alpha = value;
    updateColorTransform();
    return alpha;
}

void NyxSprite::updateColorTransform() {
    // White at full alpha is the identity. Existing multipliers are reset and the transform is
    // switched off instead of being freed.
    if (alpha == 1 && color == 0xFFFFFF) {
        if (_colorTransform) {
            _colorTransform->redMultiplier = 1;
            _colorTransform->greenMultiplier = 1;
            _colorTransform->blueMultiplier = 1;
            _colorTransform->alphaMultiplier = 1;
        }
        useColorTransform = false;
    } else {
        const double r = (color >> 16) / 255.0;
        const double g = ((color >> 8) & 0xFF) / 255.0;
        const double b = (color & 0xFF) / 255.0;
        if (_colorTransform) {
            _colorTransform->redMultiplier = r;
            _colorTransform->greenMultiplier = g;
            _colorTransform->blueMultiplier = b;
            _colorTransform->alphaMultiplier = alpha;
        } else {
            _colorTransform = std::make_shared<kit::ColorTransform>(r, g, b, alpha);
        }
        useColorTransform = true;
    }
    // Any change forces calcFrame to rebuild framePixels.
    dirty = true;
}

void NyxSprite::setColorTransform(double redMultiplier, double greenMultiplier, double blueMultiplier,
                                  double alphaMultiplier, double redOffset, double greenOffset, double blueOffset,
                                  double alphaOffset) {
    // Each multiplier is scaled by 255 and packed into a colour through set_color.
    const auto channel = [](double m) { return static_cast<uint32_t>(kit::toInt(m * 255)); };
    set_color(kit::fromBits(channel(redMultiplier) << 16 | channel(greenMultiplier) << 8 |
                            channel(blueMultiplier)));
    // set_alpha clamps alpha, but the transform below receives alphaMultiplier exactly as given.
    set_alpha(alphaMultiplier);
    if (!_colorTransform) _colorTransform = std::make_shared<kit::ColorTransform>();
    *_colorTransform = kit::ColorTransform(redMultiplier, greenMultiplier, blueMultiplier, alphaMultiplier,
                                           redOffset, greenOffset, blueOffset, alphaOffset);
    // Non-zero offsets keep the transform on even when the colour is white at full alpha.
    useColorTransform = !(alpha == 1 && color == 0xFFFFFF && redOffset == 0 && greenOffset == 0 &&
                          blueOffset == 0 && alphaOffset == 0);
    dirty = true;
}

int32_t NyxSprite::set_facing(int32_t direction) {
    if (direction != facing) dirty = true;
    facing = direction;
    // draw mirrors horizontally by this sign. It is −1 only for a flipped sprite facing LEFT.
    _facingMult = flipped != 0 && direction == LEFT ? -1 : 1;
    return direction;
}

double NyxSprite::set_angle(double value) {
    // The flag stays set until draw recomputes the sine and cosine.
    _angleChanged = _angleChanged || value != angle;
    return NyxObject::set_angle(value);
}

// --- geometry ---

void NyxSprite::setOriginToCenter() { origin->set(frameWidth * 0.5, frameHeight * 0.5); }

void NyxSprite::centerOffsets(bool adjustPosition) {
    // Example: a 32-wide frame with a 20-wide hitbox gives an offset of 6. With adjustPosition,
    // the position also moves by that offset.
    offset->set_x((frameWidth - get_width()) * 0.5);
    offset->set_y((frameHeight - get_height()) * 0.5);
    if (adjustPosition) {
        set_x(x + offset->x);
        set_y(y + offset->y);
    }
}

void NyxSprite::updateHitbox() {
    // Example: a 32-wide frame at scale 2 gets a 64-wide hitbox and offset −16, which keeps the
    // scaled picture over it.
    const double w = frameWidth * scale->x;
    const double h = frameHeight * scale->y;
    set_width(w);
    set_height(h);
    offset->set(-((w - frameWidth) * 0.5), -((h - frameHeight) * 0.5));
    origin->set(frameWidth * 0.5, frameHeight * 0.5);
}

void NyxSprite::setGraphicSize(int32_t Width, int32_t Height) {
    // A side of zero or less keeps the aspect ratio from the other side. Example: Width 64, Height
    // 0 on a 32-wide frame gives scale 2 on both axes.
    if (Width <= 0 && Height <= 0) return;
    const double sx = static_cast<double>(Width) / frameWidth;
    const double sy = static_cast<double>(Height) / frameHeight;
    scale->set(sx, sy);
    if (Width <= 0) {
        scale->set_x(sy);
    } else if (Height <= 0) {
        scale->set_y(sx);
    }
}

std::shared_ptr<NyxPoint> NyxSprite::getGraphicMidpoint(std::shared_ptr<NyxPoint> point) {
    if (!point) point = std::make_shared<NyxPoint>();
    // Uses the frame size, not the hitbox.
    point->set(x + frameWidth * 0.5, y + frameHeight * 0.5);
    return point;
}

// --- drawing ---

bool NyxSprite::isSimpleRender() const {
    const double additionalAngle = frame ? frame->additionalAngle : 0;
    // Simple means no rotation, or rotation baked into the frames, and unit scale. draw then needs
    // only the mirror sign.
    return ((angle == 0 && additionalAngle == 0) || bakedRotationAngle > 0) && scale->x == 1 && scale->y == 1;
}

bool NyxSprite::isOnScreen(const std::shared_ptr<NyxCamera>& Camera) {
    const auto& camera = Camera ? Camera : NyxG::camera;
    if (!camera) return false;
    // The screen position of the picture's top-left, with scroll weighted by scrollFactor.
    const double sx = x - offset->x - scrollFactor->x * camera->scroll->x;
    const double sy = y - offset->y - scrollFactor->y * camera->scroll->y;
    double left, right, top, bottom;
    // Unrotated, unscaled sprites test the frame rectangle itself.
    if ((angle == 0 || bakedRotationAngle > 0) && scale->x == 1 && scale->y == 1) {
        left = sx;
        right = sx + frameWidth;
        top = sy;
        bottom = sy + frameHeight;
    } else {
        // Rotated or scaled sprites use a square around the origin. Its half-side is the origin's
        // largest scaled reach times 1.415, about √2, so any angle stays inside. Example: a 32
        // frame with the origin at 16 and scale 1 gives 22.64.
        const double rx = _halfWidth == origin->x
                              ? std::abs(scale->x * _halfWidth)
                              : std::max(std::abs(origin->x * scale->x),
                                         std::abs(frameWidth * scale->x - origin->x * scale->x));
        const double ry = _halfHeight == origin->y
                              ? std::abs(scale->y * _halfHeight)
                              : std::max(std::abs(origin->y * scale->y),
                                         std::abs(frameHeight * scale->y - origin->y * scale->y));
        const double radius = std::max(rx, ry) * 1.415;
        const double cx = sx + origin->x;
        const double cy = sy + origin->y;
        left = cx - radius;
        right = cx + radius;
        top = cy - radius;
        bottom = cy + radius;
    }
    // Edges touching the view count as on screen.
    return right >= 0 && left <= camera->width && bottom >= 0 && top <= camera->height;
}

void NyxSprite::draw() {
    // A fully transparent sprite writes no records.
    if (alpha == 0) return;
    if (dirty) calcFrame();
    // Sprites with no cameras of their own use the global list.
    if (!cameras && NyxG::cameras) cameras = NyxG::cameras->list;
    // Without a picture or a frame there is no tile to draw.
    if (!cameras || !cachedGraphics || !frame) return;

    const bool simple = isSimpleRender();
    for (size_t i = 0; i < cameras->size(); i++) {
        const auto& camera = (*cameras)[i];
        // Each camera gets one record, and only when it is visible, exists and the sprite lies on
        // it.
        if (!camera || !camera->visible || !camera->exists || !isOnScreen(camera)) continue;
        // Records are grouped by graphic, tint, blend flag and antialiasing.
        const auto item = camera->getDrawStackItem(cachedGraphics, isColored, _blendInt, antialiasing);
        if (!item) continue;

        // Screen position of the origin.
        const double px = x - camera->scroll->x * scrollFactor->x - offset->x + origin->x;
        const double py = y - camera->scroll->y * scrollFactor->y - offset->y + origin->y;
        _point.set(px, py);
        // Offset from the origin to the frame's centre, which the matrix below rotates and scales.
        const double X1 = origin->x - frame->center->x;
        const double Y1 = origin->y - frame->center->y;
        const double F = _facingMult;

        double m1, m2, m3, m4, x2, y2;
        if (simple) {
            m1 = F;
            m2 = 0;
            m3 = 0;
            m4 = 1;
            x2 = F * X1;
            y2 = Y1;
        } else {
            // Sine and cosine are recomputed only after an angle change, and never for baked
            // rotation.
            if (_angleChanged && bakedRotationAngle <= 0) {
                const double r = -(angle * util::NyxAngle::TO_RAD);
                _sinAngle = std::sin(r);
                _cosAngle = std::cos(r);
                _angleChanged = false;
            }
            const double S = _sinAngle, C = _cosAngle;
            const double SX = F * scale->x, SY = scale->y;
            x2 = X1 * C * SX + Y1 * S * SY;
            y2 = Y1 * C * SY - X1 * S * SX;
            // Frames stored rotated in the sheet need the axes swapped and one of them negated.
            if (frame->rotated) {
                m1 = -(S * SY);
                m2 = -(C * SY);
                m3 = C * SX;
                m4 = -(S * SX);
            } else {
                m1 = C * SX;
                m2 = -(S * SX);
                m3 = S * SY;
                m4 = C * SY;
            }
        }

        // The record's position is where the transformed frame centre lands, and its alpha is also
        // scaled by the camera's alpha.
        appendRecord(*item, px - x2, py - y2, m1, m2, m3, m4, alpha * camera->alpha);
    }
}

namespace {

// One record written at the batch's position; the layout is known when the code is made, so each
// value goes straight to its place.
template <bool COLORED>
void writeRecord(system::layer::DrawStackItem& item, double X, double Y, double id, double a, double b, double c,
                 double d, double red, double green, double blue, double Alpha) {
    // The layout is fixed when the code is made, so each value goes straight to its slot.
    static constexpr kit::TileRecordLayout layout =
        COLORED ? system::layer::recordLayouts::TINTED : system::layer::recordLayouts::PLAIN;
    auto& data = item.drawData;
    const size_t at = static_cast<size_t>(item.position);
    const size_t end = at + static_cast<size_t>(layout.size);
    // The buffer grows to fit the record; position then moves past it to the next record.
    if (data.size() < end) data.resize(end);
    double* out = data.data() + at;
    out[layout.x] = X;
    out[layout.y] = Y;
    out[layout.id] = id;
    out[layout.trans] = a;
    out[layout.trans + 1] = b;
    out[layout.trans + 2] = c;
    out[layout.trans + 3] = d;
    if constexpr (COLORED) {
        out[layout.rgb] = red;
        out[layout.rgb + 1] = green;
        out[layout.rgb + 2] = blue;
    }
    out[layout.alpha] = Alpha;
    item.position += layout.size;
}

}  // namespace

void NyxSprite::appendRecord(system::layer::DrawStackItem& item, double X, double Y, double a, double b, double c,
                             double d, double Alpha) {
    // Only tinted sprites pay for the colour slots.
    if (isColored) {
        writeRecord<true>(item, X, Y, frame->tileID, a, b, c, d, _red, _green, _blue, Alpha);
    } else {
        writeRecord<false>(item, X, Y, frame->tileID, a, b, c, d, 0, 0, 0, Alpha);
    }
}

void NyxSprite::stamp(const std::shared_ptr<NyxSprite>& brush, int32_t X, int32_t Y) {
    const auto target = get_pixels();
    if (!brush || !target) return;
    // The brush's current frame, with its tint, is built into framePixels before it is copied.
    brush->calcFrame(true);
    const auto bd = brush->framePixels;
    if (!bd) return;
    const double startX = region ? region->startX : 0;
    const double startY = region ? region->startY : 0;
    // An unrotated, unscaled brush with no blend is copied straight in; otherwise it is drawn
    // through a matrix about its origin.
    if ((brush->angle == 0 || brush->bakedRotationAngle > 0) && brush->scale->x == 1 && brush->scale->y == 1 &&
        !brush->blend) {
        // Placement is relative to the region's start in the target bitmap.
        _flashPoint->setTo(X + startX, Y + startY);
        _flashRect2->setTo(0, 0, bd->get_width(), bd->get_height());
        target->copyPixels(bd, *_flashRect2, *_flashPoint, nullptr, nullptr, true);
        // After the copy, the scratch rectangle spans the target bitmap.
        _flashRect2->width = target->get_width();
        _flashRect2->height = target->get_height();
    } else {
        _matrix->identity();
        _matrix->translate(-brush->origin->x, -brush->origin->y);
        _matrix->scale(brush->scale->x, brush->scale->y);
        if (brush->angle != 0) _matrix->rotate(brush->angle * util::NyxAngle::TO_RAD);
        _matrix->translate(startX + X + brush->origin->x, startY + Y + brush->origin->y);
        target->draw(bd, _matrix.get(), nullptr, brush->blend.value_or(kit::BlendMode::NORMAL), nullptr,
                     brush->antialiasing);
    }
    // Cached frame bitmaps are dropped because the pixels changed.
    resetFrameBitmapDatas();
}

bool NyxSprite::pixelsOverlapPoint(const std::shared_ptr<NyxPoint>& point, int32_t mask,
                                   const std::shared_ptr<NyxCamera>& Camera) {
    // Without a frame there is no pixel to hit.
    if (!point || !frame) return false;
    const auto& camera = Camera ? Camera : NyxG::camera;
    // The sprite's screen position, moved back by offset, gives the picture's top-left.
    getScreenXY(_point, camera);
    _point->set_x(_point->x - offset->x);
    _point->set_y(_point->y - offset->y);
    const double scrollX = camera ? camera->scroll->x : 0;
    const double scrollY = camera ? camera->scroll->y : 0;
    // The point, minus scroll, becomes a position inside the frame. Positions outside the frame,
    // edges excepted, miss.
    _flashPoint->setTo(point->x - scrollX - _point->x, point->y - scrollY - _point->y);
    if (_flashPoint->x < 0 || _flashPoint->x > frameWidth || _flashPoint->y < 0 || _flashPoint->y > frameHeight) {
        return false;
    }
    const auto bitmap = getNyxFrameBitmapData();
    if (!bitmap) return false;
    const uint32_t p = bitmap->getPixel32(kit::toInt(_flashPoint->x), kit::toInt(_flashPoint->y));
    // A hit needs the pixel's alpha byte times the sprite's alpha to reach mask. Example: 200 ×
    // 0.5 = 100 misses a mask of 128.
    return ((p >> 24) & 0xFF) * alpha >= mask;
}

using util::NyxReflect;

void NyxSprite::registerClass() {
    // Properties registered with setters go through set_color, set_alpha and set_facing. The
    // fields are written directly without marking the sprite dirty.
    NyxReflect::define<NyxSprite, NyxObject>("nyx.NyxSprite")
        .factory<double, double>()
        .property("color", &NyxSprite::color, &NyxSprite::set_color)
        .property("alpha", &NyxSprite::alpha, &NyxSprite::set_alpha)
        .property("facing", &NyxSprite::facing, &NyxSprite::set_facing)
        .field("antialiasing", &NyxSprite::antialiasing)
        .field("dirty", &NyxSprite::dirty)
        .field("frames", &NyxSprite::frames)
        .field("frameWidth", &NyxSprite::frameWidth)
        .field("frameHeight", &NyxSprite::frameHeight)
        .field("bakedRotationAngle", &NyxSprite::bakedRotationAngle)
        .method("updateHitbox", &NyxSprite::updateHitbox)
        .method("setOriginToCenter", &NyxSprite::setOriginToCenter)
        .done();
}

}  // namespace nyx
