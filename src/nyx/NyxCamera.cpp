/*
 * Runs one camera: view size, zoom, scroll, following a target, flash, fade and shake effects, and
 * a linked list of draw batches that become tile calls on the canvas. The canvas sits in
 * flashSprite shifted back by half the view, so flashSprite's scale and rotation turn about the
 * view's centre. _flashOffset holds half the view times the zoom. update() moves the scroll and
 * advances the effects, and getDrawStackItem hands out the batch to add records to. render()
 * passes each batch to its tilesheet, and drawFX paints the effects onto the same graphics.
 * clearDrawStack recycles the batches into a spare list every camera shares.
 */
#include "nyx/NyxCamera.h"

#include <algorithm>
#include <utility>

#include "kit/BitmapData.h"
#include "kit/ColorTransform.h"
#include "kit/Graphics.h"
#include "kit/Rectangle.h"
#include "kit/Tilesheet.h"
#include "nyx/NyxG.h"
#include "nyx/NyxObject.h"
#include "nyx/NyxSprite.h"
#include "nyx/system/frontEnds/CameraFrontEnd.h"
#include "nyx/system/layer/DrawStackItem.h"
#include "nyx/system/layer/TileSheetData.h"
#include "nyx/system/layer/TileSheetExt.h"
#include "nyx/util/NyxMath.h"
#include "nyx/util/NyxRandom.h"
#include "nyx/util/loaders/CachedGraphics.h"

namespace nyx {

using system::layer::DrawStackItem;
using util::NyxMath;
using util::NyxPoint;
using util::NyxRect;

double NyxCamera::defaultZoom = 0;
// Spare batches shared by every camera. clearDrawStack pushes onto it and getDrawStackItem pops
// from it, last in, first out.
std::shared_ptr<DrawStackItem> NyxCamera::_storageHead;

void NyxCamera::registerClass() {
    util::NyxReflect::define<NyxCamera, NyxBasic>("nyx.NyxCamera").factory<>().done();
}

static uint32_t bits(int32_t color) { return static_cast<uint32_t>(color); }

// Runs a callback from a copy, so the callback may replace the one it was stored in.
static void call(const NyxCamera::Callback& callback) {
    // The copy keeps the function alive if it replaces or clears the member it came from, as
    // starting a new effect from its completion does.
    if (!callback) return;
    NyxCamera::Callback run = callback;
    run();
}

NyxCamera::NyxCamera(double X, double Y, int32_t Width, int32_t Height, double Zoom) {
    _scrollTarget = std::make_shared<NyxPoint>();
    x = X;
    y = Y;
    // A size below 1 takes the game's size. The canvas does not exist yet, so set_width only
    // stores the value.
    set_width(Width < 1 ? NyxG::width : Width);
    set_height(Height < 1 ? NyxG::height : Height);
    scroll = std::make_shared<NyxPoint>();
    followLead = std::make_shared<NyxPoint>();
    _point = std::make_shared<NyxPoint>();
    _flashOffset = std::make_shared<NyxPoint>();
    canvas = std::make_shared<kit::Sprite>();
    canvas->set_x(-width * 0.5);
    canvas->set_y(-height * 0.5);
    flashSprite = std::make_shared<kit::Sprite>();
    set_zoom(Zoom);
    _flashOffset->set(width * 0.5 * zoom, height * 0.5 * zoom);
    flashSprite->set_x(x + _flashOffset->x);
    flashSprite->set_y(y + _flashOffset->y);
    flashSprite->addChild(canvas);
    _fxShakeOffset = std::make_shared<NyxPoint>();
    canvas->set_scrollRect(kit::Rectangle(0, 0, width, height));
    _headOfDrawStack = std::make_shared<DrawStackItem>();
    _currentStackItem = _headOfDrawStack.get();
    // Takes the background colour of NyxG::cameras when set, else opaque black.
    bgColor = NyxG::cameras ? NyxG::cameras->get_bgColor() : kit::fromBits(0xFF000000u);
}

NyxCamera::~NyxCamera() = default;

bool NyxCamera::set_antialiasing(bool value) {
    antialiasing = value;
    return value;
}

int32_t NyxCamera::set_color(int32_t Color) {
    // Only the RGB bits are kept, and each byte becomes a colour multiplier on the canvas:
    // 0xFF8000 gives red 1, green 128 / 255 (about 0.502) and blue 0. The alpha terms are left as
    // they are, and the argument is returned unmasked.
    color = kit::fromBits(bits(Color) & 0xFFFFFFu);
    if (canvas) {
        kit::ColorTransform ct = canvas->get_transform().get_colorTransform();
        const uint32_t c = bits(color);
        ct.redMultiplier = ((c >> 16) & 0xFFu) / 255.0;
        ct.greenMultiplier = ((c >> 8) & 0xFFu) / 255.0;
        ct.blueMultiplier = (c & 0xFFu) / 255.0;
        canvas->get_transform().set_colorTransform(ct);
    }
    return Color;
}

double NyxCamera::set_angle(double Angle) {
    angle = Angle;
    if (flashSprite) flashSprite->set_rotation(Angle);
    return Angle;
}

double NyxCamera::set_alpha(double Alpha) {
    alpha = NyxMath::bound(Alpha, 0, 1);
    if (canvas) canvas->set_alpha(Alpha);
    return Alpha;
}

double NyxCamera::set_zoom(double Zoom) {
    // A zoom of 0 takes defaultZoom. The scale goes onto flashSprite, and _flashOffset is
    // recomputed from it.
    zoom = Zoom == 0 ? defaultZoom : Zoom;
    setScale(zoom, zoom);
    return zoom;
}

int32_t NyxCamera::set_width(int32_t Width) {
    // Widths of 0 or less are ignored but still returned. Before the canvas exists, only the field
    // is set.
    if (Width > 0) {
        width = Width;
        if (canvas) {
            kit::Rectangle rect = canvas->get_scrollRect().value_or(kit::Rectangle());
            rect.width = Width;
            canvas->set_scrollRect(rect);
            _flashOffset->x = width * 0.5 * zoom;
            canvas->set_x(-width * 0.5);
        }
    }
    return Width;
}

int32_t NyxCamera::set_height(int32_t Height) {
    if (Height > 0) {
        height = Height;
        if (canvas) {
            kit::Rectangle rect = canvas->get_scrollRect().value_or(kit::Rectangle());
            rect.height = Height;
            canvas->set_scrollRect(rect);
            _flashOffset->y = height * 0.5 * zoom;
            canvas->set_y(-height * 0.5);
        }
    }
    return Height;
}

NyxPoint& NyxCamera::getScale() {
    if (flashSprite) _point->set(flashSprite->get_scaleX(), flashSprite->get_scaleY());
    return *_point;
}

void NyxCamera::setScale(double X, double Y) {
    if (flashSprite) {
        flashSprite->set_scaleX(X);
        flashSprite->set_scaleY(Y);
    }
    if (_flashOffset) _flashOffset->set(X * width * 0.5, Y * height * 0.5);
}

void NyxCamera::setBounds(double X, double Y, double Width, double Height, bool UpdateWorld) {
    if (!bounds) bounds = std::make_shared<NyxRect>();
    bounds->set(X, Y, Width, Height);
    if (UpdateWorld && NyxG::worldBounds) NyxG::worldBounds->copyFrom(*bounds);
    // Runs a full update() at once, so the scroll is clamped to the new bounds and the effects
    // advance by one more step.
    update();
}

void NyxCamera::setPosition(double X, double Y) {
    x = X;
    y = Y;
}

void NyxCamera::setSize(int32_t Width, int32_t Height) {
    set_width(Width);
    set_height(Height);
}

void NyxCamera::drawFX() {
    if (!canvas) return;
    kit::Graphics& g = canvas->get_graphics();
    // An alpha byte of 0 counts as opaque: the effect's own opacity alone sets the alpha.
    auto paint = [&](int32_t effectColor, double effectAlpha) {
        // Example: 0x80FF0000 at effect alpha 0.5 gives 128 * 0.5 / 255, about 0.25; with an alpha
        // byte of 0 it gives 0.5.
        const uint32_t a = (bits(effectColor) >> 24) & 0xFFu;
        fill(kit::fromBits(bits(effectColor) & 0xFFFFFFu), true, (a > 0 ? a : 255u) * effectAlpha / 255, &g);
    };
    if (_fxFlashAlpha > 0) paint(_fxFlashColor, _fxFlashAlpha);
    if (_fxFadeAlpha > 0) paint(_fxFadeColor, _fxFadeAlpha);
    // The offset is added to flashSprite's current place. stopFX, and updateShake when there is a
    // target, put it back at x + _flashOffset.
    if (_fxShakeOffset && (_fxShakeOffset->x != 0 || _fxShakeOffset->y != 0)) {
        flashSprite->set_x(flashSprite->get_x() + _fxShakeOffset->x);
        flashSprite->set_y(flashSprite->get_y() + _fxShakeOffset->y);
    }
}

void NyxCamera::fill(int32_t Color, bool, double FxAlpha, kit::Graphics* graphics) {
    // Alpha 0 draws nothing, and the second argument is not used. Below 1 a translucent rectangle
    // is drawn; at 1 or more a single texel is stretched over the view.
    if (FxAlpha == 0) return;
    if (!graphics) {
        if (!canvas) return;
        graphics = &canvas->get_graphics();
    }
    if (FxAlpha < 1) {
        graphics->beginFill(bits(Color) & 0xFFFFFFu, FxAlpha);
        graphics->drawRect(0, 0, width, height);
        graphics->endFill();
        return;
    }
    // Opaque: a copy of one texel over the view costs the rasteriser far less than blending a
    // full-view vector picture, and gives the same pixels.
    const uint32_t argb = 0xFF000000u | (bits(Color) & 0xFFFFFFu);
    // The texel and its one-tile sheet are made once per camera and repainted in place when the
    // colour changes.
    if (!_fillPixel) {
        _fillPixel = std::make_shared<kit::BitmapData>(1, 1, false, argb);
        _fillSheet = std::make_unique<kit::Tilesheet>(_fillPixel);
        _fillSheet->addTileRect(kit::Rectangle(0, 0, 1, 1));
    } else if (_fillPixel->getPixel32(0, 0) != argb) {
        _fillPixel->setPixel32(0, 0, argb);
    }
    // The record holds x, y, tile id and a 2 x 2 matrix of width, 0, 0, height: tile 0, one texel,
    // stretched to the view's size and placed at (0, 0).
    const double record[] = {0, 0, 0, static_cast<double>(width), 0, 0, static_cast<double>(height)};
    _fillSheet->drawTiles(*graphics, record, false, kit::Tilesheet::TILE_TRANS_2x2);
}

NyxCamera& NyxCamera::copyFrom(const NyxCamera& Camera) {
    // Bounds are copied by value into this camera's own rectangle. The deadzone is copied only
    // when there is a target; otherwise this camera keeps its own.
    if (!Camera.bounds) {
        bounds = nullptr;
    } else {
        if (!bounds) bounds = std::make_shared<NyxRect>();
        bounds->set(Camera.bounds->x, Camera.bounds->y, Camera.bounds->width, Camera.bounds->height);
    }
    target = Camera.target;
    if (target) {
        if (!Camera.deadzone) {
            deadzone = nullptr;
        } else {
            if (!deadzone) deadzone = std::make_shared<NyxRect>();
            deadzone->set(Camera.deadzone->x, Camera.deadzone->y, Camera.deadzone->width,
                          Camera.deadzone->height);
        }
    }
    return *this;
}

void NyxCamera::stopFX() {
    // Completion callbacks are not called, and flashSprite returns to x + _flashOffset.
    _fxFlashAlpha = 0;
    _fxFadeAlpha = 0;
    _fxShakeDuration = 0;
    if (_fxShakeOffset) _fxShakeOffset->set(0, 0);
    if (flashSprite) {
        flashSprite->set_x(x + _flashOffset->x);
        flashSprite->set_y(y + _flashOffset->y);
    }
}

void NyxCamera::shake(double Intensity, double Duration, Callback OnComplete, bool Force, int32_t Direction) {
    // An unforced shake is ignored while the current offset is not zero.
    if (!Force && (_fxShakeOffset->x != 0 || _fxShakeOffset->y != 0)) return;
    _fxShakeIntensity = Intensity;
    _fxShakeDuration = Duration;
    _fxShakeComplete = std::move(OnComplete);
    _fxShakeDirection = Direction;
    _fxShakeOffset->set(0, 0);
}

void NyxCamera::fade(int32_t Color, double Duration, bool FadeIn, Callback OnComplete, bool Force) {
    if (!Force && _fxFadeAlpha > 0) return;
    _fxFadeColor = Color;
    _fxFadeIn = FadeIn;
    _fxFadeDuration = Duration > 0 ? Duration : NyxMath::MIN_VALUE;
    _fxFadeComplete = std::move(OnComplete);
    // A fade-in starts just below 1 and falls toward 0, while a fade-out starts at MIN_VALUE and
    // rises toward 1. updateFade runs only while the alpha is strictly between 0 and 1. A finished
    // fade-out therefore stays at 1, is still painted by drawFX, and blocks unforced fades.
    _fxFadeAlpha = FadeIn ? 0.999999 : NyxMath::MIN_VALUE;
}

void NyxCamera::flash(int32_t Color, double Duration, Callback OnComplete, bool Force) {
    if (!Force && _fxFlashAlpha > 0) return;
    _fxFlashColor = Color;
    _fxFlashDuration = Duration > 0 ? Duration : NyxMath::MIN_VALUE;
    _fxFlashComplete = std::move(OnComplete);
    // A flash starts opaque and falls; updateFlash ends it at 0 or below.
    _fxFlashAlpha = 1;
}

void NyxCamera::focusOn(const NyxPoint& Point) {
    // scroll is the view's top-left, so the point lands at the centre.
    scroll->set(Point.x - width * 0.5, Point.y - height * 0.5);
}

void NyxCamera::follow(const std::shared_ptr<NyxObject>& Target, int32_t Style,
                       const std::shared_ptr<NyxPoint>& Offset, double Lerp) {
    style = Style;
    target = Target;
    followLerp = Lerp;
    _lastTargetPosition = nullptr;
    const double W = width;
    const double H = height;
    const double ox = Offset ? Offset->x : 0;
    const double oy = Offset ? Offset->y : 0;
    // Example for a 320 x 240 view with no offset: STYLE_PLATFORMER gives a deadzone of (140, 60,
    // 40, 80), STYLE_TOPDOWN (120, 80, 80, 80) and STYLE_TOPDOWN_TIGHT (140, 100, 40, 40). Other
    // styles leave no deadzone, and updateFollow then centres on the target's midpoint.
    switch (Style) {
        case STYLE_LOCKON: {
            const double w = Target ? ox + Target->width : 0;
            const double h = Target ? oy + Target->height : 0;
            deadzone = std::make_shared<NyxRect>((W - w) / 2, (H - h) / 2 - h / 4, w, h);
            break;
        }
        case STYLE_PLATFORMER: {
            const double w = ox + W / 8;
            const double h = oy + H / 3;
            deadzone = std::make_shared<NyxRect>((W - w) / 2, (H - h) / 2 - h / 4, w, h);
            break;
        }
        case STYLE_TOPDOWN:
        case STYLE_TOPDOWN_TIGHT: {
            const double s = (W > H ? W : H) / (Style == STYLE_TOPDOWN ? 4 : 8);
            deadzone = std::make_shared<NyxRect>((W - s) / 2, (H - s) / 2, s, s);
            break;
        }
        case STYLE_SCREEN_BY_SCREEN:
            deadzone = std::make_shared<NyxRect>(0, 0, W, H);
            break;
        default:
            deadzone = nullptr;
            break;
    }
}

void NyxCamera::update() {
    // Follow runs first and the bounds clamp after, so the clamp has the last word: bounds (0, 0,
    // 1000, 500) with a 320-wide view keep scroll.x within 0 .. 680.
    if (target) updateFollow();
    if (bounds) {
        scroll->x = NyxMath::bound(scroll->x, bounds->get_left(), bounds->get_right() - width);
        scroll->y = NyxMath::bound(scroll->y, bounds->get_top(), bounds->get_bottom() - height);
    }
    updateFlash();
    updateFade();
    updateShake();
}

void NyxCamera::updateFollow() {
    if (!deadzone) {
        target->getMidpoint(_point);
        scroll->set(_point->x - width * 0.5, _point->y - height * 0.5);
        return;
    }
    const double tx = target->x;
    const double ty = target->y;
    // Screen by screen: when the target's x or y leaves the current view, the goal steps a whole
    // view that way.
    if (style == STYLE_SCREEN_BY_SCREEN) {
        if (tx > scroll->x + width) {
            _scrollTarget->x += width;
        } else if (tx < scroll->x) {
            _scrollTarget->x -= width;
        }
        if (ty > scroll->y + height) {
            _scrollTarget->y += height;
        } else if (ty < scroll->y) {
            _scrollTarget->y -= height;
        }
    } else {
        // Other styles push the goal just far enough to keep the target inside the deadzone. With
        // a deadzone at x 140, 40 wide, and a target at x 500, 16 wide, a goal of 300 becomes 336,
        // putting the target's right edge at 140 + 40 in view space.
        double edge = tx - deadzone->x;
        if (_scrollTarget->x > edge) _scrollTarget->x = edge;
        edge = tx + target->width - deadzone->x - deadzone->width;
        if (_scrollTarget->x < edge) _scrollTarget->x = edge;
        edge = ty - deadzone->y;
        if (_scrollTarget->y > edge) _scrollTarget->y = edge;
        edge = ty + target->height - deadzone->y - deadzone->height;
        if (_scrollTarget->y < edge) _scrollTarget->y = edge;
    }
    // For sprites only, the goal also moves by the target's movement since the last step times
    // followLead.
    if (dynamic_cast<const NyxSprite*>(target.get())) {
        if (!_lastTargetPosition) _lastTargetPosition = std::make_shared<NyxPoint>(tx, ty);
        _scrollTarget->x += (tx - _lastTargetPosition->x) * followLead->x;
        _scrollTarget->y += (ty - _lastTargetPosition->y) * followLead->y;
        _lastTargetPosition->set(tx, ty);
    }
    if (followLerp == 0) {
        scroll->set(_scrollTarget->x, _scrollTarget->y);
    } else {
        const double e = NyxG::elapsed;
        // Each step covers e / (e + e * followLerp) = 1 / (1 + followLerp) of the gap, whatever
        // the step's length: followLerp 1 halves the gap every step.
        const double share = e + e * followLerp;
        // A step of no time (or a smoothing of -1) has no fraction to move: stay put.
        if (share != 0) {
            scroll->set(scroll->x + (_scrollTarget->x - scroll->x) * e / share,
                        scroll->y + (_scrollTarget->y - scroll->y) * e / share);
        }
    }
}

void NyxCamera::updateShake() {
    if (!(_fxShakeDuration > 0)) return;
    _fxShakeDuration -= NyxG::elapsed;
    // The completion runs once, because the duration is then not above 0 and later calls return
    // early.
    if (_fxShakeDuration <= 0) {
        _fxShakeOffset->set(0, 0);
        call(_fxShakeComplete);
    } else {
        using util::NyxRandom;
        const double I = _fxShakeIntensity;
        if (_fxShakeDirection == SHAKE_BOTH_AXES || _fxShakeDirection == SHAKE_HORIZONTAL_ONLY) {
            // Each shaken axis advances the shared NyxRandom seed by one step.
            NyxRandom::_internalSeed = NyxRandom::step(NyxRandom::_internalSeed);
            const double r = NyxRandom::_internalSeed / 2147483647.0;
            // Offset = (2r - 1) * I * width * zoom: I = 0.05, width 320, zoom 1 and r = 0.75 give
            // 8.
            _fxShakeOffset->x = (r * I * width * 2 - I * width) * zoom;
        }
        if (_fxShakeDirection == SHAKE_BOTH_AXES || _fxShakeDirection == SHAKE_VERTICAL_ONLY) {
            NyxRandom::_internalSeed = NyxRandom::step(NyxRandom::_internalSeed);
            const double r = NyxRandom::_internalSeed / 2147483647.0;
            _fxShakeOffset->y = (r * I * height * 2 - I * height) * zoom;
        }
    }
    // flashSprite is reset only when there is a target; the offset itself is applied in drawFX.
    if (target && flashSprite) {
        flashSprite->set_x(x + _flashOffset->x);
        flashSprite->set_y(y + _flashOffset->y);
    }
}

void NyxCamera::updateFade() {
    if (!(_fxFadeAlpha > 0 && _fxFadeAlpha < 1)) return;
    // Example: a duration of 2 with elapsed 1/60 moves the alpha by 1/120 per step, about 120
    // steps.
    const double step = NyxG::elapsed / _fxFadeDuration;
    if (_fxFadeIn) {
        _fxFadeAlpha -= step;
        if (_fxFadeAlpha <= 0) {
            _fxFadeAlpha = 0;
            call(_fxFadeComplete);
        }
    } else {
        _fxFadeAlpha += step;
        if (_fxFadeAlpha >= 1) {
            _fxFadeAlpha = 1;
            call(_fxFadeComplete);
        }
    }
}

void NyxCamera::updateFlash() {
    if (!(_fxFlashAlpha > 0)) return;
    _fxFlashAlpha -= NyxG::elapsed / _fxFlashDuration;
    // The callback runs once, because the alpha is then not above 0 and later calls return early.
    if (_fxFlashAlpha <= 0) call(_fxFlashComplete);
}

bool NyxCamera::coversView(const DrawStackItem& item) {
    // True only when the batch's first record is an upright, fully opaque tile that covers the
    // whole view and whose source pixels are all opaque, with no blending and no smoothing.
    const int size = item.colored ? DrawStackItem::RECORD_SIZE_COLORED : DrawStackItem::RECORD_SIZE;
    if (item.position < size || item.blending != 0 || item.antialiasing || antialiasing || !item.graphics) {
        return false;
    }
    const auto sheetData = item.graphics->get_tilesheet();
    const auto& bitmap = item.graphics->bitmap;
    if (!sheetData || sheetData->get_destroyed() || !sheetData->tileSheet || sheetData->tileSheet->get_destroyed() ||
        !bitmap) {
        return false;
    }
    // The record layout is x, y, tile id, a, b, c, d, then rgb when coloured, with alpha last.
    // Zero b and c mean no turn or skew, while a or d may be negative.
    const double* r = item.drawData.data();
    // Upright (mirrored allowed) and fully opaque.
    if (r[4] != 0 || r[5] != 0 || r[size - 1] < 1) return false;
    const int id = kit::toInt(r[2]);
    const auto rect = sheetData->tileSheet->getTileRect(id);
    const auto centre = sheetData->tileSheet->getTileCenter(id);
    if (!rect || !centre) return false;
    // Example: a 64 x 64 tile centred at (32, 32), placed at (160, 120) with a = d = 5, spans x 0
    // .. 320 and y -40 .. 280, covering a 320 x 240 view.
    const double x0 = r[0] - r[3] * centre->x, x1 = r[0] + r[3] * (rect->width - centre->x);
    const double y0 = r[1] - r[6] * centre->y, y1 = r[1] + r[6] * (rect->height - centre->y);
    if (std::min(x0, x1) > 0 || std::max(x0, x1) < width || std::min(y0, y1) > 0 || std::max(y0, y1) < height) {
        return false;
    }
    const int rx = kit::toInt(rect->x), ry = kit::toInt(rect->y);
    const int rw = kit::toInt(rect->width), rh = kit::toInt(rect->height);
    OpaqueTile& c = _opaqueTile;
    // The pixel scan is kept in _opaqueTile and redone only when the bitmap, its version or the
    // tile rect changes.
    if (c.bitmap != bitmap.get() || c.version != bitmap->version() || c.x != rx || c.y != ry || c.w != rw ||
        c.h != rh) {
        c = OpaqueTile{bitmap.get(), bitmap->version(), rx, ry, rw, rh, rw > 0 && rh > 0};
        // A rect that is empty or reaches outside the bitmap counts as not opaque.
        if (rx < 0 || ry < 0 || rx + rw > bitmap->get_width() || ry + rh > bitmap->get_height()) c.opaque = false;
        for (int py = ry; c.opaque && py < ry + rh; ++py) {
            for (int px = rx; px < rx + rw; ++px) {
                if ((bitmap->getPixel32(px, py) >> 24) != 0xFFu) {
                    c.opaque = false;
                    break;
                }
            }
        }
    }
    return c.opaque;
}

void NyxCamera::render() {
    if (!canvas) return;
    kit::Graphics& g = canvas->get_graphics();
    // The opaque background fill, alone on the canvas so far, is dropped when the first tile
    // drawn hides all of it (a full-view backdrop): those pixels would be painted twice.
    const auto& commands = g.commands();
    if (commands.size() == 1 && commands[0].op == kit::Graphics::Command::Op::TILES && _fillPixel &&
        commands[0].bitmap == _fillPixel &&
        canvas->get_transform().get_concatenatedColorTransform().alphaMultiplier >= 1) {
        const DrawStackItem* first = _headOfDrawStack.get();
        while (first && first->position <= 0) first = first->next.get();
        if (first && coversView(*first)) g.clear();
    }
    for (DrawStackItem* item = _headOfDrawStack.get(); item; item = item->next.get()) {
        if (item->position <= 0) continue;
        const auto position = static_cast<std::size_t>(item->position);
        // position counts the doubles written, and the array is sized to exactly that count.
        if (item->drawData.size() != position) item->drawData.resize(position);
        // A picture destroyed since its records were written has nothing left to draw.
        if (!item->graphics) continue;
        const auto sheetData = item->graphics->get_tilesheet();
        if (!sheetData || sheetData->get_destroyed() || !sheetData->tileSheet ||
            sheetData->tileSheet->get_destroyed()) {
            continue;
        }
        // TILE_TRANS_2x2 and TILE_ALPHA match the record layout that coversView reads; TILE_RGB
        // adds the three colour values of coloured batches.
        int flags = kit::Tilesheet::TILE_TRANS_2x2 | kit::Tilesheet::TILE_ALPHA | item->blending;
        if (item->colored) flags |= kit::Tilesheet::TILE_RGB;
        // The records are handed over, not copied; the batch gets an emptied array back to refill.
        sheetData->tileSheet->drawTiles(g, std::move(item->drawData), antialiasing || item->antialiasing, flags);
        ++system::layer::TileSheetExt::_DRAWCALLS;
    }
}

void NyxCamera::clearDrawStack() {
    if (!_headOfDrawStack) return;
    // Every batch after the head is reset and pushed onto the shared spare list. The head stays,
    // reset, and becomes the current batch again.
    std::shared_ptr<DrawStackItem> item = std::move(_headOfDrawStack->next);
    while (item) {
        item->reset();
        std::shared_ptr<DrawStackItem> following = std::move(item->next);
        item->next = std::move(_storageHead);
        _storageHead = std::move(item);
        item = std::move(following);
    }
    _headOfDrawStack->reset();
    _headOfDrawStack->next = nullptr;
    _currentStackItem = _headOfDrawStack.get();
}

DrawStackItem* NyxCamera::getDrawStackItem(const std::shared_ptr<util::loaders::CachedGraphics>& graphics,
                                           bool colored, int32_t blending, bool smoothing) {
    // Consecutive draws with the same graphics, colour flag, blending and smoothing share the
    // current batch. Any change starts a new batch after it, taken from the spare list when one is
    // there, and that batch becomes current.
    DrawStackItem* item = _currentStackItem;
    if (!item) return nullptr;
    if (!item->initialized) {
        item->graphics = graphics;
        item->antialiasing = smoothing;
        item->colored = colored;
        item->blending = blending;
    } else if (item->graphics != graphics || item->colored != colored || item->blending != blending ||
               item->antialiasing != smoothing) {
        std::shared_ptr<DrawStackItem> fresh;
        if (_storageHead) {
            fresh = std::move(_storageHead);
            _storageHead = std::move(fresh->next);
        } else {
            fresh = std::make_shared<DrawStackItem>();
        }
        fresh->graphics = graphics;
        fresh->antialiasing = smoothing;
        fresh->blending = blending;
        fresh->colored = colored;
        item->next = std::move(fresh);
        item = item->next.get();
        _currentStackItem = item;
    }
    item->initialized = true;
    return item;
}

void NyxCamera::destroy() {
    target = nullptr;
    scroll = nullptr;
    deadzone = nullptr;
    bounds = nullptr;
    _fxFlashComplete = nullptr;
    _fxFadeComplete = nullptr;
    _fxShakeComplete = nullptr;
    _fxShakeOffset = nullptr;
    if (canvas) {
        if (flashSprite && canvas->get_parent() == flashSprite.get()) flashSprite->removeChild(canvas);
        canvas->removeChildren();
        canvas = nullptr;
    }
    // A second destroy finds the stack gone and leaves the spare list alone.
    if (_headOfDrawStack) {
        // The batches go back to the spare list before the head is disposed.
        clearDrawStack();
        _headOfDrawStack->dispose();
    }
    _headOfDrawStack = nullptr;
    _currentStackItem = nullptr;
    flashSprite = nullptr;
    // NyxBasic::destroy runs last, clearing exists and the collision type.
    NyxBasic::destroy();
}

}  // namespace nyx
