/*
 * Every change goes through _changed, which marks the layout and the picture stale. _layout
 * rebuilds the lines on the next read, or at once when the field auto-sizes. collectContent
 * repaints the picture only when it is stale or the box changed size. _formats holds one complete
 * format per byte of the text, and set_text keeps it in step.
 */
#include "kit/TextField.h"

#include <algorithm>
#include <cmath>

#include "kit/BitmapData.h"
#include "kit/Error.h"
#include "kit/Render.h"
#include "kit/TextFieldAutoSize.h"
#include "kit/TextFormatAlign.h"

namespace kit {

// Every member gets a value, with blockIndent and letterSpacing set in the body, so the default
// format is complete and so is every format set_text copies from it.
TextField::TextField()
    : _defaultTextFormat("_sans", 12, 0x000000, false, false, false, "", "", TextFormatAlign::LEFT, 0, 0, 0, 0),
      _autoSize(TextFieldAutoSize::NONE) {
    _defaultTextFormat.blockIndent = 0;
    _defaultTextFormat.letterSpacing = 0;
}

TextField::~TextField() = default;

void TextField::_changed() {
    _layoutStale = true;
    _pictureStale = true;
    if (_autoSize != TextFieldAutoSize::NONE) _layout();
}

// Const so getters can call it; the cast lets it rebuild the cache and, through _fit, change the
// box size and x of an auto-sized field.
const TextLayout& TextField::_layout() const {
    if (_layoutStale) {
        _layoutStale = false;
        const_cast<TextField*>(this)->_fit();
    }
    return _lines;
}

// With a 2-pixel gutter, CENTER auto-size, no wrap, width 100 and text 40 wide: w is 44, x moves
// right by (100 - 44) / 2 = 28, and the lines are aligned again to 44. The height always follows
// the text.
void TextField::_fit() {
    _lines.build(_text, _formats, _defaultTextFormat, _width, _wordWrap);
    if (_autoSize == TextFieldAutoSize::NONE) return;
    const double w = _lines.textWidth() + 2 * TEXT_GUTTER, h = _lines.textHeight() + 2 * TEXT_GUTTER;
    if (!_wordWrap && w != _width) {
        if (_autoSize == TextFieldAutoSize::CENTER) set_x(get_x() + (_width - w) / 2);
        else if (_autoSize == TextFieldAutoSize::RIGHT) set_x(get_x() + (_width - w));
        _width = w;
        _lines.align(_width);
    }
    _height = h;
}

// Every character takes the default format again, so formats set earlier with setTextFormat are
// dropped.
void TextField::set_text(const std::string& text) {
    _text = text;
    _formats.assign(_text.size(), _defaultTextFormat);
    _changed();
}

// Negative values become 0; with autoSize set, the refit in _changed replaces the height, and the
// width too unless wordWrap is on.
void TextField::set_width(double v) {
    _width = std::max(0.0, v);
    _changed();
}

void TextField::set_height(double v) {
    _height = std::max(0.0, v);
    _changed();
}

double TextField::get_textWidth() const { return _layout().textWidth(); }
double TextField::get_textHeight() const { return _layout().textHeight(); }
int TextField::get_numLines() const { return _layout().numLines(); }

TextLineMetrics TextField::getLineMetrics(int lineIndex) const {
    const TextLayout& l = _layout();
    if (lineIndex < 0 || lineIndex >= l.numLines())
        throw Error("Line index " + std::to_string(lineIndex) + " is out of range", 2006);
    return l.lineMetrics(lineIndex);
}

std::string TextField::getLineText(int lineIndex) const {
    const TextLayout& l = _layout();
    if (lineIndex < 0 || lineIndex >= l.numLines())
        throw Error("Line index " + std::to_string(lineIndex) + " is out of range", 2006);
    const auto [begin, end] = l.lineRange(lineIndex);
    return _text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
}

void TextField::set_wordWrap(bool v) {
    // An unchanged value returns early, so it causes no relayout or repaint.
    if (v == _wordWrap) return;
    _wordWrap = v;
    _changed();
}

void TextField::set_autoSize(const std::string& v) {
    if (v != TextFieldAutoSize::NONE && v != TextFieldAutoSize::LEFT && v != TextFieldAutoSize::CENTER &&
        v != TextFieldAutoSize::RIGHT)
        throw Error("Unknown autoSize \"" + v + "\"", 2008);
    _autoSize = v;
    _changed();
}

// No _changed here: text already present keeps its formats and layout; only text set later uses
// the merged defaults.
void TextField::set_defaultTextFormat(const TextFormat& format) { _defaultTextFormat.merge(format); }

// For length 10: (-1, -1) gives 0..10, (3, -1) gives 3..4, (12, -1) gives 10..10 (empty), and (5,
// 2) gives 5..5, since end is never below begin.
void TextField::_range(int beginIndex, int endIndex, int& begin, int& end) const {
    const int length = get_length();
    if (beginIndex < 0 && endIndex < 0) {
        begin = 0;
        end = length;
        return;
    }
    begin = std::clamp(beginIndex, 0, length);
    end = endIndex < 0 ? begin + 1 : endIndex;
    end = std::clamp(end, begin, length);
}

void TextField::setTextFormat(const TextFormat& format, int beginIndex, int endIndex) {
    int begin = 0, end = 0;
    _range(beginIndex, endIndex, begin, end);
    // An empty range changes nothing and causes no relayout.
    if (begin >= end) return;
    for (int i = begin; i < end; ++i) _formats[static_cast<std::size_t>(i)].merge(format);
    _changed();
}

// For "ab" with only "a" bold, bold comes back null, while members the two share are kept.
TextFormat TextField::getTextFormat(int beginIndex, int endIndex) const {
    int begin = 0, end = 0;
    _range(beginIndex, endIndex, begin, end);
    if (begin >= end) return _defaultTextFormat;
    TextFormat out = _formats[static_cast<std::size_t>(begin)];
    for (int i = begin + 1; i < end; ++i) out.keepCommon(_formats[static_cast<std::size_t>(i)]);
    return out;
}

void TextField::set_textColor(uint32_t color) {
    // Only the low 24 bits are kept. Both the default and every character change, so text set
    // later keeps the colour.
    color &= 0xFFFFFF;
    _defaultTextFormat.color = color;
    for (TextFormat& f : _formats) f.color = color;
    _changed();
}

void TextField::collectContent(RenderCollector& out, const RenderState& state) const {
    // The box is rounded up to whole pixels, so a width of 100.2 gives 101; a box under one pixel
    // draws nothing.
    const int w = static_cast<int>(std::ceil(_width)), h = static_cast<int>(std::ceil(_height));
    if (w <= 0 || h <= 0) return;
    const TextLayout& layout = _layout();
    const bool resized = !_picture || _picture->get_width() != w || _picture->get_height() != h;
    if (resized) {
        // A size change makes a new bitmap filled with 0 and binds the view to it; otherwise a
        // stale picture is cleared to 0 before it is repainted.
        _picture = std::make_shared<BitmapData>(w, h, true, 0);
        // Drawn as a bitmap would be (whole pixels when unscaled), in the field's name.
        _view.set_bitmapData(_picture);
    } else if (_pictureStale) {
        _picture->fillRect(_picture->get_rect(), 0);
    }
    if (resized || _pictureStale) {
        layout.paint(_picture->writableData(), w, h, _picture->stride());
        _pictureStale = false;
    }
    DrawList own;
    RenderCollector collect(own);
    _view.collectContent(collect, state);
    // The view's commands are tagged with this field as their source, so they count as the field's
    // and not the inner Bitmap's.
    for (DrawCommand& cmd : own) {
        cmd.source = this;
        out.add(std::move(cmd));
    }
}

bool TextField::contentBounds(Rectangle& out) const {
    // The bounds are the whole box, not the text, so a field with empty text still has bounds.
    out = Rectangle(0, 0, _width, _height);
    return true;
}

bool TextField::hitTestContent(double localX, double localY) const {
    // The right and bottom edges are excluded, so x equal to the width misses.
    return localX >= 0 && localY >= 0 && localX < _width && localY < _height;
}

}  // namespace kit
