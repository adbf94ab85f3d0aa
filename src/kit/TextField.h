#pragma once
// A display object that shows text: a box (width x height, 2-pixel gutter inside) in which the
// text is laid out in lines, with per-character formats, wrapping at spaces, alignment and
// automatic sizing. Drawn by the renderer as a picture of its box, made again only after a
// change, so it also draws into a BitmapData (BitmapData::draw, renderToBitmap).
// Character indices count bytes of the UTF-8 text (characters, for ASCII text).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/Bitmap.h"
#include "kit/InteractiveObject.h"
#include "kit/TextFormat.h"
#include "kit/TextLayout.h"

namespace kit {

class BitmapData;
class BitmapFilter;

class TextField : public InteractiveObject {
public:
    TextField();
    ~TextField() override;

    const std::string& get_text() const { return _text; }
    // The whole text takes the default format.
    void set_text(const std::string& text);
    // Bytes of the text.
    int get_length() const { return static_cast<int>(_text.size()); }

    // The box, in the field's own space (its scale is not counted here).
    double get_width() const { return _width; }
    void set_width(double v);
    double get_height() const { return _height; }
    void set_height(double v);

    // Size of the laid-out text: the widest line and the lines' heights, gutters not counted.
    double get_textWidth() const;
    double get_textHeight() const;
    int get_numLines() const;
    // Line lineIndex (0 ... numLines - 1); raises kit::Error outside.
    TextLineMetrics getLineMetrics(int lineIndex) const;
    // The text of a line, without its line break; raises kit::Error outside.
    std::string getLineText(int lineIndex) const;

    // Lines break at spaces to fit the box.
    bool get_wordWrap() const { return _wordWrap; }
    void set_wordWrap(bool v);
    // Whether typed input may add lines. Line breaks in the text always start a new line.
    bool get_multiline() const { return _multiline; }
    void set_multiline(bool v) { _multiline = v; }
    // One of TextFieldAutoSize; another value raises kit::Error.
    const std::string& get_autoSize() const { return _autoSize; }
    void set_autoSize(const std::string& v);
    // Every font is a registered one, so both settings draw alike.
    bool get_embedFonts() const { return _embedFonts; }
    void set_embedFonts(bool v) { _embedFonts = v; }
    // The kit's fields take no typed input or selection; kept for their users.
    bool get_selectable() const { return _selectable; }
    void set_selectable(bool v) { _selectable = v; }

    // The format of text set from now on; always complete. Setting merges the set members in.
    const TextFormat& get_defaultTextFormat() const { return _defaultTextFormat; }
    void set_defaultTextFormat(const TextFormat& format);
    // Applies the set members of format to [beginIndex, endIndex): -1, -1 is the whole text and
    // an endIndex of -1 the one character at beginIndex. Indices are clamped to the text.
    void setTextFormat(const TextFormat& format, int beginIndex = -1, int endIndex = -1);
    // The members common to the range (others null); the default format for an empty text.
    TextFormat getTextFormat(int beginIndex = -1, int endIndex = -1) const;
    // Colour of the whole text and of the default format.
    uint32_t get_textColor() const { return _defaultTextFormat.color.value_or(0); }
    void set_textColor(uint32_t color);

    // Kept for the display list; the kit has no filter to draw yet.
    const std::vector<std::shared_ptr<BitmapFilter>>& get_filters() const { return _filters; }
    void set_filters(const std::vector<std::shared_ptr<BitmapFilter>>& v) { _filters = v; }

    void collectContent(RenderCollector& out, const RenderState& state) const override;
    bool contentBounds(Rectangle& out) const override;
    bool hitTestContent(double localX, double localY) const override;

private:
    // Marks the layout stale; an auto-sized box is fitted at once, since its size and place
    // can be read right after a change.
    void _changed();
    const TextLayout& _layout() const;
    void _fit();
    void _range(int beginIndex, int endIndex, int& begin, int& end) const;

    std::string _text;
    std::vector<TextFormat> _formats;  // one per byte of _text, complete
    TextFormat _defaultTextFormat;
    double _width = 100, _height = 100;
    bool _wordWrap = false, _multiline = false, _embedFonts = false, _selectable = true;
    std::string _autoSize;
    std::vector<std::shared_ptr<BitmapFilter>> _filters;

    mutable TextLayout _lines;
    mutable bool _layoutStale = true;
    mutable std::shared_ptr<BitmapData> _picture;
    mutable bool _pictureStale = true;
    mutable Bitmap _view;  // draws _picture
};

}  // namespace kit
