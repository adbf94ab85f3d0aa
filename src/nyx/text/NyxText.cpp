/*
 * Turns a kit::TextField into the sprite's cached bitmap. The constructor builds the field and a
 * default format; setters change the field, the default format, ranged NyxTextFormat overrides
 * kept sorted by start, filters or border settings, and mark the text dirty. calcFrame resizes or
 * clears the bitmap through regenGraphics, stamps any border by drawing the field in border
 * colours at offsets, then draws the field itself. With CopyToFramePixels it copies the result
 * into framePixels under the alpha colour transform. _formatAdjusted is a scratch format rebuilt
 * from the default on each draw and overwritten by applyFormats.
 */
#include "nyx/text/NyxText.h"

#include <algorithm>
#include <cmath>

#include "kit/Assets.h"
#include "kit/BitmapData.h"
#include "kit/Font.h"
#include "kit/Num.h"
#include "kit/TextFormatAlign.h"
#include "nyx/NyxG.h"
#include "nyx/system/NyxAssets.h"
#include "nyx/system/frontEnds/BitmapFrontEnd.h"
#include "nyx/system/layer/Region.h"
#include "nyx/system/layer/TileSheetData.h"
#include "nyx/system/layer/frames/NyxFrame.h"
#include "nyx/system/layer/frames/NyxSpriteFrames.h"
#include "nyx/util/NyxArrayUtil.h"
#include "nyx/util/loaders/CachedGraphics.h"

namespace nyx::text {

using util::loaders::CachedGraphics;

namespace {

// Empty when the text is not owned by a std::shared_ptr, so chained setters then return null.
std::shared_ptr<NyxText> selfOf(NyxText& text) {
    return std::static_pointer_cast<NyxText>(text.weak_from_this().lock());
}

// The fontName of the registered font of that name; the name itself when none is registered.
std::string registeredName(const std::string& name) {
    const auto font = kit::Assets::getFont(name);
    return font ? font->get_fontName() : name;
}

}  // namespace

NyxText::NyxText(double X, double Y, int32_t FieldWidth, const std::string& Text, double Size, bool EmbeddedFont)
    : NyxSprite(X, Y) {
    // A negative width is no width: the field clamps it, and so does the bitmap.
    FieldWidth = std::max(FieldWidth, 0);
    _textField = std::make_shared<kit::TextField>();
    _textField->set_width(FieldWidth);
    _textField->set_selectable(false);
    _textField->set_multiline(true);
    _textField->set_wordWrap(true);
    _defaultFormat = std::make_shared<kit::TextFormat>(system::NyxAssets::FONT_DEFAULT, Size, 0xffffffu);
    _formatAdjusted = std::make_shared<kit::TextFormat>();
    _textField->set_defaultTextFormat(*_defaultFormat);
    _textField->set_text(Text);
    _textField->set_embedFonts(EmbeddedFont);
    // A provisional height; regenGraphics sets the real one from the text height.
    _textField->set_height(Text.empty() ? 1 : 10);
    allowCollisions = NONE;
    set_moves(false);
    // A transparent bitmap FieldWidth wide and 1 tall under a fresh unique key, so no two texts
    // share a cached graphic.
    makeGraphic(FieldWidth, 1, 0x00000000, false, NyxG::bitmap->getUniqueKey("text"));
    // Empty text leaves the 1-pixel bitmap until calcFrame runs.
    if (!Text.empty()) calcFrame();
}

// --- formats ---

void NyxText::pushDefaultFormat() {
    if (!_textField || !_defaultFormat) return;
    // Sets the format used for text given later and also reapplies it across the present text,
    // from 0 to its length.
    _textField->set_defaultTextFormat(*_defaultFormat);
    updateFormat(*_defaultFormat);
}

void NyxText::updateFormat(const kit::TextFormat& Format) {
    if (_textField) _textField->setTextFormat(Format, 0, _textField->get_length());
}

std::optional<std::string> NyxText::convertTextAlignmentFromString(const std::optional<std::string>& Alignment) {
    // Passed through unchanged: an empty optional leaves align unset.
    return Alignment;
}

std::shared_ptr<kit::TextFormat> NyxText::dtfCopy() {
    if (!_textField) return nullptr;
    const kit::TextFormat& d = _textField->get_defaultTextFormat();
    // Built field by field into a new object, so changing the copy leaves the field's default
    // format as it is.
    return std::make_shared<kit::TextFormat>(d.font, d.size, d.color, d.bold, d.italic, d.underline, d.url,
                                             d.target, d.align);
}

void NyxText::applyFormats(kit::TextFormat& FormatAdjusted, bool UseBorderColor) {
    if (!_textField) return;
    // The whole text first gets FormatAdjusted in the text or border colour, then each ranged
    // format on top, in start order, clipped to the text.
    FormatAdjusted.color = UseBorderColor ? static_cast<uint32_t>(borderColor) : _defaultFormat->color;
    const int32_t L = _textField->get_length();
    _textField->setTextFormat(FormatAdjusted, 0, L);
    for (const auto& F : _formats) {
        if (!F || !F->format) continue;
        // The list is sorted by start: nothing after a format that starts beyond the text applies.
        if (L - 1 < F->start) break;
        // Only font, bold, italic, size and colour come from the range; alignment stays the
        // adjusted one. FormatAdjusted keeps the last range's values afterwards, which is why
        // calcFrame re-seeds it from the default format.
        FormatAdjusted.font = F->format->font;
        FormatAdjusted.bold = F->format->bold;
        FormatAdjusted.italic = F->format->italic;
        FormatAdjusted.size = F->format->size;
        FormatAdjusted.color =
            UseBorderColor ? std::optional<uint32_t>(static_cast<uint32_t>(F->borderColor)) : F->format->color;
        // E.g. text length 5 and a range 2 to 9: the range is applied on 2 to 5.
        _textField->setTextFormat(FormatAdjusted, F->start, std::min(F->end, L));
    }
}

void NyxText::addFormat(const std::shared_ptr<NyxTextFormat>& Format, int32_t Start, int32_t End) {
    if (!Format) return;
    // A negative Start or End keeps the format's own bound.
    if (Start > -1) Format->start = Start;
    if (End > -1) Format->end = End;
    _formats.push_back(Format);
    // Stable, so of formats with the same start the one added later is applied later and wins
    // where they overlap.
    std::stable_sort(_formats.begin(), _formats.end(),
                     [](const auto& a, const auto& b) { return a->start < b->start; });
    dirty = true;
}

void NyxText::removeFormat(const std::shared_ptr<NyxTextFormat>& Format) {
    util::NyxArrayUtil::fastSplice(_formats, Format);
    dirty = true;
}

void NyxText::clearFormats() {
    // Each format object is destroyed as it leaves the list.
    for (const auto& f : _formats)
        if (f) f->destroy();
    _formats.clear();
    // Reapplies the default format over the whole text so the ranged styles leave it now.
    if (_defaultFormat) updateFormat(*_defaultFormat);
    dirty = true;
}

void NyxText::addFilter(const std::shared_ptr<kit::BitmapFilter>& Filter, int32_t, int32_t) {
    _filters.push_back(Filter);
    dirty = true;
}

void NyxText::removeFilter(const std::shared_ptr<kit::BitmapFilter>& Filter) {
    const auto it = std::find(_filters.begin(), _filters.end(), Filter);
    if (it == _filters.end()) return;
    _filters.erase(it);
    dirty = true;
}

void NyxText::clearFilters() {
    // Dirty only when there were filters to drop.
    if (!_filters.empty()) dirty = true;
    _filters.clear();
}

std::shared_ptr<NyxText> NyxText::setFormat(const std::optional<std::string>& FontName, double Size, int32_t Color,
                                            const std::optional<std::string>& Alignment, int32_t BorderStyle,
                                            int32_t BorderColor, bool Embedded) {
    if (!_textField) return selfOf(*this);
    // Embedded: the registered font's name, or the default font when FontName is absent; not
    // embedded, an absent FontName keeps the present font.
    if (Embedded) {
        _defaultFormat->font = FontName ? registeredName(*FontName) : system::NyxAssets::FONT_DEFAULT;
    } else if (FontName) {
        _defaultFormat->font = *FontName;
    }
    _textField->set_embedFonts(Embedded);
    _defaultFormat->size = Size;
    // Alpha bits are dropped: 0xFF336699 becomes 0x336699.
    _defaultFormat->color = static_cast<uint32_t>(Color) & 0xFFFFFFu;
    _defaultFormat->align = convertTextAlignmentFromString(Alignment);
    _textField->set_defaultTextFormat(*_defaultFormat);
    set_borderStyle(BorderStyle);
    set_borderColor(BorderColor);
    updateFormat(*_defaultFormat);
    dirty = true;
    return selfOf(*this);
}

std::shared_ptr<NyxText> NyxText::setBorderStyle(int32_t Style, int32_t Color, double Size, double Quality) {
    set_borderStyle(Style);
    set_borderColor(Color);
    set_borderSize(Size);
    set_borderQuality(Quality);
    return selfOf(*this);
}

// --- properties ---

std::string NyxText::get_text() const { return _textField ? _textField->get_text() : std::string(); }

std::string NyxText::set_text(const std::string& Text) {
    if (!_textField) return Text;
    const std::string before = _textField->get_text();
    _textField->set_text(Text);
    // Dirty only when the field's text really changed, as compared after setting it; what the
    // field then holds is returned.
    if (_textField->get_text() != before) dirty = true;
    return _textField->get_text();
}

double NyxText::get_size() const { return _defaultFormat ? _defaultFormat->size.value_or(0) : 0; }

double NyxText::set_size(double Size) {
    if (!_defaultFormat) return Size;
    _defaultFormat->size = Size;
    pushDefaultFormat();
    dirty = true;
    return Size;
}

int32_t NyxText::set_color(int32_t Color) {
    Color &= 0xFFFFFF;
    if (!_defaultFormat) return Color;
    // Same colour already set: nothing to redraw.
    if (_defaultFormat->color && *_defaultFormat->color == static_cast<uint32_t>(Color)) return Color;
    _defaultFormat->color = static_cast<uint32_t>(Color);
    // Kept for readers only: the colour is in the formats, so the tile is never tinted.
    color = Color;
    pushDefaultFormat();
    dirty = true;
    return Color;
}

std::string NyxText::get_font() const { return _defaultFormat ? _defaultFormat->font.value_or("") : ""; }

std::string NyxText::get_systemFont() const { return get_font(); }

std::string NyxText::set_font(const std::string& FontName) {
    if (!_textField) return FontName;
    // set_font uses embedded glyphs under the registered font's name; set_systemFont below uses a
    // system font by the given name.
    _textField->set_embedFonts(true);
    _defaultFormat->font = registeredName(FontName);
    pushDefaultFormat();
    dirty = true;
    return FontName;
}

std::string NyxText::set_systemFont(const std::string& FontName) {
    if (!_textField) return FontName;
    _textField->set_embedFonts(false);
    _defaultFormat->font = FontName;
    pushDefaultFormat();
    dirty = true;
    return FontName;
}

bool NyxText::get_embedded() const { return _textField && _textField->get_embedFonts(); }

bool NyxText::setStyle(std::optional<bool> kit::TextFormat::*member, bool Value) {
    if (!_defaultFormat) return Value;
    std::optional<bool>& stored = (*_defaultFormat).*member;
    // An unset style never matches, so the first explicit value is always pushed.
    if (stored && *stored == Value) return Value;
    stored = Value;
    pushDefaultFormat();
    dirty = true;
    return Value;
}

bool NyxText::get_bold() const { return _defaultFormat && _defaultFormat->bold.value_or(false); }

bool NyxText::set_bold(bool Value) { return setStyle(&kit::TextFormat::bold, Value); }

bool NyxText::get_italic() const { return _defaultFormat && _defaultFormat->italic.value_or(false); }

bool NyxText::set_italic(bool Value) { return setStyle(&kit::TextFormat::italic, Value); }

bool NyxText::get_wordWrap() const { return _textField && _textField->get_wordWrap(); }

bool NyxText::set_wordWrap(bool Value) {
    if (_textField && _textField->get_wordWrap() != Value) {
        _textField->set_wordWrap(Value);
        _textField->set_multiline(Value);
        dirty = true;
    }
    return Value;
}

std::string NyxText::get_alignment() const { return _defaultFormat ? _defaultFormat->align.value_or("") : ""; }

std::string NyxText::set_alignment(const std::string& Alignment) {
    if (!_defaultFormat) return Alignment;
    _defaultFormat->align = convertTextAlignmentFromString(Alignment);
    pushDefaultFormat();
    dirty = true;
    return Alignment;
}

int32_t NyxText::set_borderStyle(int32_t Style) {
    // Only a real change marks the text dirty.
    if (Style != borderStyle) {
        borderStyle = Style;
        dirty = true;
    }
    return borderStyle;
}

int32_t NyxText::set_borderColor(int32_t Color) {
    Color &= 0xFFFFFF;
    // The colour is stored either way but only redraws when a border is drawn; set_borderStyle
    // marks dirty when a border is turned on later. Size and quality below follow the same rule.
    if (Color != borderColor && borderStyle != BORDER_NONE) dirty = true;
    borderColor = Color;
    return Color;
}

double NyxText::set_borderSize(double Value) {
    if (Value != borderSize && borderStyle != BORDER_NONE) dirty = true;
    borderSize = Value;
    return Value;
}

double NyxText::set_borderQuality(double Value) {
    // Quality is the share of borderSize drawn as separate passes: clamped, so 1.5 becomes 1 and
    // -0.2 becomes 0.
    Value = std::clamp(Value, 0.0, 1.0);
    if (Value != borderQuality && borderStyle != BORDER_NONE) dirty = true;
    borderQuality = Value;
    return Value;
}

std::shared_ptr<kit::TextField> NyxText::get_textField() const { return _textField; }

double NyxText::set_width(double Width) {
    if (Width != get_width()) {
        NyxObject::set_width(Width);
        // The field gets the same width, so the text wraps at the new width.
        if (_textField) _textField->set_width(Width);
        dirty = true;
    }
    return Width;
}

std::shared_ptr<CachedGraphics> NyxText::set_cachedGraphics(const std::shared_ptr<CachedGraphics>& Value) {
    NyxSprite::set_cachedGraphics(Value);
    if (Value) Value->set_destroyOnNoUse(true);
    return Value;
}

void NyxText::updateColorTransform() {
    // Alpha is not drawn into the bitmap but kept in a colour transform that calcFrame applies to
    // framePixels only; alpha 1 turns it off.
    if (alpha != 1) {
        if (_colorTransform) {
            _colorTransform->alphaMultiplier = alpha;
        } else {
            _colorTransform = std::make_shared<kit::ColorTransform>(1, 1, 1, alpha);
        }
        useColorTransform = true;
    } else {
        if (_colorTransform) _colorTransform->alphaMultiplier = 1;
        useColorTransform = false;
    }
    // Always dirty so the next calcFrame redoes the copy with the new alpha.
    dirty = true;
}

// --- rendering ---

void NyxText::updateFrameData() {
    if (!cachedGraphics) return;
    const auto bitmap = get_pixels();
    // An empty bitmap (a text of width 0) gives no tile: nothing is drawn.
    const bool empty = !bitmap || bitmap->get_width() <= 0 || bitmap->get_height() <= 0;
    const auto sheet = empty ? nullptr : cachedGraphics->get_tilesheet();
    if (!sheet || !region) {
        framesData = nullptr;
        frame = nullptr;
        frames = 0;
        return;
    }
    // One frame: the region's frames on the tilesheet, of which the first is shown.
    framesData = sheet->getSpriteSheetFrames(*region);
    frame = nullptr;
    set_frame(framesData && !framesData->frames.empty() ? framesData->frames.front() : nullptr);
    frames = 1;
}

void NyxText::regenGraphics() {
    if (!_textField) return;
    // The bitmap is the field's width plus _widthInc wide and its text height plus _heightInc plus
    // 4 tall; e.g. width 100 and text height 13.5 with no increments give W=100, H=17.5.
    const double W = _textField->get_width() + _widthInc;
    const double H = _textField->get_textHeight() + _heightInc + 4;
    const int32_t w = std::max(kit::toInt(W), 0), h = std::max(kit::toInt(H), 0);
    const auto bitmap = get_pixels();
    // Compared in whole pixels: a text height with a fraction would otherwise never match and
    // re-make the bitmap at every render.
    if (bitmap && cachedGraphics && w == bitmap->get_width() && h == bitmap->get_height()) {
        // Same size: the old bitmap is cleared to transparent over the rectangle of the last regen
        // instead of made anew.
        bitmap->fillRect(*_flashRect, 0x00000000);
    } else {
        // The existing key is reused and its old graphic removed from the cache first, so the new
        // bitmap replaces it under the same name.
        const std::string key =
            cachedGraphics && !cachedGraphics->key.empty() ? cachedGraphics->key : NyxG::bitmap->getUniqueKey("text");
        NyxG::bitmap->remove(key);
        makeGraphic(w, h, 0x00000000, false, key);
        set_width(w);
        set_height(h);
    }
    frameHeight = kit::toInt(get_height());
    _textField->set_height(get_height() * 1.2);
    // Unrounded W and H: the rectangle used to clear the bitmap next time and to copy it into
    // framePixels.
    _flashRect->setTo(0, 0, W, H);
}

void NyxText::drawField(kit::BitmapData& target) {
    target.draw(std::static_pointer_cast<kit::DisplayObject>(_textField), _matrix.get());
}

void NyxText::drawBorders(kit::BitmapData& target) {
    // Passes are borderSize times borderQuality, at least 1, each d apart: size 2 at quality 1
    // gives 2 passes 1 pixel apart; quality 0 gives 1 pass of 2.
    int32_t n = kit::toInt(borderSize * borderQuality);
    if (n <= 0) n = 1;
    const double d = borderSize / n;
    const auto at = [&](double dx, double dy) {
        _matrix->translate(dx, dy);
        drawField(target);
    };
    // Borders are stamped in the border colour first; the text colours are reapplied afterwards so
    // calcFrame's final draw lies on top in them.
    switch (borderStyle) {
        case BORDER_SHADOW:
            applyFormats(*_formatAdjusted, true);
            // Each pass moves the matrix by d and stamps the field, so stamps fall at d, 2d up to
            // borderSize down-right; the translate back returns to the text's place.
            for (int32_t i = 0; i < n; i++) at(d, d);
            _matrix->translate(-borderSize, -borderSize);
            applyFormats(*_formatAdjusted, false);
            break;
        case BORDER_OUTLINE: {
            applyFormats(*_formatAdjusted, true);
            double t = d;
            for (int32_t i = 0; i < n; i++) {
                // Each pass stamps eight points around a square of half side t, clockwise from the
                // top-left corner to the left middle, then steps back to the centre; t grows by d
                // so the rings reach borderSize.
                at(-t, -t);
                at(t, 0);
                at(t, 0);
                at(0, t);
                at(0, t);
                at(-t, 0);
                at(-t, 0);
                at(0, -t);
                _matrix->translate(t, 0);
                t += d;
            }
            applyFormats(*_formatAdjusted, false);
            break;
        }
        case BORDER_OUTLINE_FAST: {
            applyFormats(*_formatAdjusted, true);
            double t = d;
            for (int32_t i = 0; i < n; i++) {
                // Four corners only, (-t,-t), (t,-t), (t,t), (-t,t), then back to the centre: half
                // the stamps of the full outline.
                at(-t, -t);
                at(2 * t, 0);
                at(0, 2 * t);
                at(-2 * t, 0);
                _matrix->translate(t, -t);
                t += d;
            }
            applyFormats(*_formatAdjusted, false);
            break;
        }
        default: break;
    }
}

void NyxText::calcFrame(bool CopyToFramePixels) {
    if (!_textField) return;
    _textField->set_filters(_filters);
    regenGraphics();
    const auto bitmap = get_pixels();
    if (!_textField->get_text().empty() && bitmap && bitmap->get_width() > 0 && bitmap->get_height() > 0) {
        kit::TextFormat& adjusted = *_formatAdjusted;
        adjusted.font = _defaultFormat->font;
        adjusted.size = _defaultFormat->size;
        adjusted.bold = _defaultFormat->bold;
        adjusted.italic = _defaultFormat->italic;
        adjusted.color = _defaultFormat->color;
        adjusted.align = _defaultFormat->align;
        _matrix->identity();
        // The text starts half the increments in from the top-left, centring it in the enlarged
        // bitmap.
        _matrix->translate(kit::toInt(_widthInc * 0.5), kit::toInt(_heightInc * 0.5));
        // A centred single line is laid out flush left and moved by whole pixels, so it stays crisp.
        if (adjusted.align == std::string(kit::TextFormatAlign::CENTER) && _textField->get_numLines() == 1) {
            adjusted.align = kit::TextFormatAlign::LEFT;
            _textField->setTextFormat(adjusted, 0, _textField->get_length());
            // E.g. bitmap width 100 and text width 37: moved floor(31.5)=31 pixels right.
            _matrix->translate(std::floor((get_width() - _textField->get_textWidth()) * 0.5), 0);
        }
        if (borderStyle != BORDER_NONE) {
            drawBorders(*bitmap);
        } else {
            applyFormats(adjusted, false);
        }
        // The field itself is drawn last, over any border.
        drawField(*bitmap);
    }
    // Cleared even for empty text, whose bitmap regenGraphics has already cleared or re-made.
    dirty = false;
    if (CopyToFramePixels && bitmap) {
        // framePixels is re-made only when the bitmap's size changed, the old one disposed first.
        if (!framePixels || framePixels->get_width() != bitmap->get_width() ||
            framePixels->get_height() != bitmap->get_height()) {
            if (framePixels) framePixels->dispose();
            framePixels = std::make_shared<kit::BitmapData>(bitmap->get_width(), bitmap->get_height(), true, 0);
        }
        framePixels->copyPixels(bitmap, *_flashRect, *_flashPointZero);
        // The alpha transform touches only the copy; the cached bitmap keeps full opacity.
        if (useColorTransform && _colorTransform) framePixels->colorTransform(*_flashRect, *_colorTransform);
    }
}

void NyxText::destroy() {
    _textField = nullptr;
    _defaultFormat = nullptr;
    _formatAdjusted = nullptr;
    _filters.clear();
    // Each ranged format is destroyed too, not just dropped from the list.
    for (const auto& f : _formats)
        if (f) f->destroy();
    _formats.clear();
    NyxSprite::destroy();
}

void NyxText::registerClass() {
    using util::Dynamic;
    using util::DynamicArray;
    util::NyxReflect::define<NyxText, NyxSprite>("nyx.text.NyxText")
        .factory([](const DynamicArray& a) -> std::shared_ptr<util::Reflectable> {
            // An argument counts only when present and not null; otherwise the default is used:
            // position 0, 0, width 0, empty text, size 8, embedded font.
            const auto at = [&](size_t i) { return i < a.size() && !a[i].isNull(); };
            return std::make_shared<NyxText>(at(0) ? a[0].asFloat() : 0, at(1) ? a[1].asFloat() : 0,
                                             at(2) ? a[2].asInt() : 0, at(3) ? a[3].asString() : "",
                                             at(4) ? a[4].asFloat() : 8, at(5) ? a[5].asBool() : true);
        })
        .property("text", &NyxText::get_text, &NyxText::set_text)
        .property("size", &NyxText::get_size, &NyxText::set_size)
        .property("font", &NyxText::get_font, &NyxText::set_font)
        .property("systemFont", &NyxText::get_systemFont, &NyxText::set_systemFont)
        .readOnly("embedded", &NyxText::get_embedded)
        .property("bold", &NyxText::get_bold, &NyxText::set_bold)
        .property("italic", &NyxText::get_italic, &NyxText::set_italic)
        .property("wordWrap", &NyxText::get_wordWrap, &NyxText::set_wordWrap)
        .property("alignment", &NyxText::get_alignment, &NyxText::set_alignment)
        .property("borderStyle", &NyxText::borderStyle, &NyxText::set_borderStyle)
        .property("borderColor", &NyxText::borderColor, &NyxText::set_borderColor)
        .property("borderSize", &NyxText::borderSize, &NyxText::set_borderSize)
        .property("borderQuality", &NyxText::borderQuality, &NyxText::set_borderQuality)
        .field("_widthInc", &NyxText::_widthInc)
        .field("_heightInc", &NyxText::_heightInc)
        .method("calcFrame", &NyxText::calcFrame)
        .method("regenGraphics", &NyxText::regenGraphics)
        .method("clearFormats", &NyxText::clearFormats)
        .method("clearFilters", &NyxText::clearFilters)
        .done();
}

}  // namespace nyx::text
