#pragma once
// Text layout of the kit's text fields: paragraphs at line breaks, lines broken at spaces
// when wrapping, measured with the fonts' glyphs, aligned in the field's box with a 2-pixel
// gutter on every side, and painted as coverage in the text's colours.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/TextFormat.h"

namespace kit {

class FontFace;
struct Glyph;

// Measures of one laid-out line, in pixels.
struct TextLineMetrics {
    double x = 0;        // left edge of the first character in the field (gutter included)
    double width = 0;    // of the characters, trailing spaces not counted
    double height = 0;   // ascent + descent + leading
    double ascent = 0;
    double descent = 0;
    double leading = 0;
};

// Code points of UTF-8 text; each byte of a broken sequence gives U+FFFD.
std::vector<uint32_t> decodeUtf8(const std::string& text);

// The width of the gutter kept free inside a field's box on each side.
inline constexpr double TEXT_GUTTER = 2;

class TextLayout {
public:
    // Breaks text (whose byte i has the complete format formats[i]) into lines for a box of
    // boxWidth (wrapping only with wordWrap) and measures them. defaultFormat (complete)
    // measures the line of an empty text.
    void build(const std::string& text, const std::vector<TextFormat>& formats, const TextFormat& defaultFormat,
               double boxWidth, bool wordWrap);
    // Places the lines in a box of boxWidth by their paragraphs' alignment.
    void align(double boxWidth);

    double textWidth() const { return _textWidth; }
    double textHeight() const { return _textHeight; }
    int numLines() const { return static_cast<int>(_lines.size()); }
    // Line i; i must lie in 0 ... numLines() - 1.
    const TextLineMetrics& lineMetrics(int i) const { return _lines[static_cast<std::size_t>(i)].metrics; }
    // Byte range of line i in the text: [first, second).
    std::pair<int, int> lineRange(int i) const;

    // Paints the glyphs over straight ARGB pixels (stride pixels a row), clipped to width x height.
    void paint(uint32_t* pixels, int width, int height, int stride) const;

private:
    struct Item {
        uint32_t codePoint = 0;
        int byte = 0, bytes = 1;
        const Glyph* glyph = nullptr;
        double advance = 0, spacing = 0;
        double ascent = 0, descent = 0, leading = 0, size = 0;
        uint32_t color = 0;
        bool underline = false;
        bool space = false, lineBreak = false;
        double x = 0;  // set by align
    };
    struct Paragraph {
        std::string align;
        double leftMargin = 0, rightMargin = 0, blockIndent = 0, indent = 0;
    };
    struct Line {
        int first = 0, last = 0;  // items [first, last)
        int paragraph = 0;
        bool firstOfParagraph = false, wrapped = false;
        double top = 0;
        TextLineMetrics metrics;
    };

    Item _measure(uint32_t codePoint, const TextFormat& format);
    double _available(const Paragraph& p, bool firstLine, double boxWidth) const;
    void _addLine(int first, int last, int paragraph, bool firstOfParagraph, bool wrapped, const Item& empty);

    std::vector<Item> _items;
    std::vector<Paragraph> _paragraphs;
    std::vector<Line> _lines;
    std::vector<std::shared_ptr<FontFace>> _faces;  // kept while their glyphs are referred to
    double _textWidth = 0, _textHeight = 0;
    int _textBytes = 0;
};

}  // namespace kit
