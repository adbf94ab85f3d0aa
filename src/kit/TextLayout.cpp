/*
 * Lays out UTF-8 text for a field and paints it. build decodes the text into Items, each measured
 * with its byte's format and a resolved font face. It groups the items into paragraphs at line
 * breaks, splits each paragraph into lines (at spaces when wrapping) and measures them; align then
 * places each line and item. Lines refer to item ranges [first, last) and to a paragraph index, so
 * _items, _paragraphs and _lines must be rebuilt together. Items hold raw glyph pointers, whose
 * faces stay in _faces until the next build.
 */
#include "kit/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "kit/Font.h"
#include "kit/backend/FreeTypeGlyphs.h"
#include "kit/TextFormatAlign.h"

namespace kit {

namespace {

// Byte count and code point of the UTF-8 sequence at s[i]; 0 bytes when it is broken.
int utf8At(const std::string& s, std::size_t i, uint32_t& cp) {
    // The byte is read as unsigned so that the high-bit masks below work for bytes above 0x7F
    // whatever the signedness of char.
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    int n = 0;
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    // The lead byte's top bits give the sequence length and its low bits start the code point,
    // e.g. 0xC3 gives n = 2 and cp = 3.
    if ((c & 0xE0) == 0xC0) {
        n = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4;
        cp = c & 0x07;
    } else {
        // A continuation byte (10xxxxxx) or a byte of 0xF8 and above cannot start a sequence.
        return 0;
    }
    // A sequence cut off by the end of the text counts as broken.
    if (i + n > s.size()) return 0;
    for (int k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = cp << 6 | (b(i + k) & 0x3F);
    }
    // least[n] is the smallest code point that needs n bytes. A smaller value is an overlong form
    // and is rejected, as are values above U+10FFFF and surrogates; e.g. C0 80 decodes to 0, below
    // 0x80, so 0 is returned.
    static const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// Only space and tab are spaces. Wrapping breaks after them, justification stretches them, and
// trailing ones are left out of a line's width and underline.
bool isSpace(uint32_t cp) { return cp == ' ' || cp == '\t'; }

// Straight-alpha "over" of colour rgb at coverage a onto *dst.
void blend(uint32_t& dst, uint32_t rgb, uint32_t a) {
    // Zero coverage leaves the pixel as it is; full coverage or a fully transparent destination
    // simply replaces it.
    if (a == 0) return;
    const uint32_t da = dst >> 24;
    if (a == 255 || da == 0) {
        dst = a << 24 | (rgb & 0xFFFFFF);
        return;
    }
    // Integer weights scaled by 255 give an output alpha of a + da·(255−a)/255, held as outA255.
    // Each channel is the weighted sum over outA255, rounded; e.g. a = 128 and da = 255 give
    // outA255 = 65025, so the alpha is 255.
    const uint32_t keep = da * (255 - a);  // destination weight, scaled by 255
    const uint32_t outA255 = a * 255 + keep;
    auto ch = [&](int shift) {
        const uint32_t s = rgb >> shift & 0xFF, d = dst >> shift & 0xFF;
        return (s * a * 255 + d * keep + outA255 / 2) / outA255;
    };
    dst = ((outA255 + 127) / 255) << 24 | ch(16) << 16 | ch(8) << 8 | ch(0);
}

}  // namespace

// A broken sequence gives one U+FFFD and decoding resumes at its next byte, which may itself start
// a valid character.
std::vector<uint32_t> decodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        uint32_t cp = 0;
        const int n = utf8At(text, i, cp);
        out.push_back(n ? cp : 0xFFFD);
        i += n ? n : 1;
    }
    return out;
}

// A line's byte range runs from its first item's byte to the byte of the item just past it. An
// index beyond the items stands for the text's end, so an empty last line maps to [_textBytes,
// _textBytes).
std::pair<int, int> TextLayout::lineRange(int i) const {
    const Line& l = _lines[static_cast<std::size_t>(i)];
    const int begin = l.first < static_cast<int>(_items.size()) ? _items[l.first].byte : _textBytes;
    const int end = l.last < static_cast<int>(_items.size()) ? _items[l.last].byte : _textBytes;
    return {begin, std::max(begin, end)};
}

// Unset members default to size 12, black, no underline and zero leading and spacing. Without a
// usable font the item keeps zero ascent and advance and no glyph, and the warning prints once per
// process.
TextLayout::Item TextLayout::_measure(uint32_t codePoint, const TextFormat& f) {
    Item it;
    it.codePoint = codePoint;
    it.size = f.size.value_or(12);
    it.color = f.color.value_or(0) & 0xFFFFFF;
    it.underline = f.underline.value_or(false);
    it.leading = f.leading.value_or(0);
    it.spacing = f.letterSpacing.value_or(0);
    it.space = isSpace(codePoint);
    it.lineBreak = codePoint == '\n' || codePoint == '\r';
    const bool bold = f.bold.value_or(false), italic = f.italic.value_or(false);
    const auto font = Font::resolve(f.font.value_or(""), bold, italic);
    if (!font || !font->face()) {
        static bool told = false;
        if (!told) std::fprintf(stderr, "kit: no font is registered; text is not drawn\n");
        told = true;
        return it;
    }
    const auto& face = font->face();
    // Each used face is kept once in _faces so the glyph pointers stored in items remain valid
    // until the next build.
    if (std::find(_faces.begin(), _faces.end(), face) == _faces.end()) _faces.push_back(face);
    const FontMetrics m = face->metrics(it.size);
    it.ascent = m.ascent;
    it.descent = m.descent;
    // A line break needs only ascent and descent, which give an empty line its height. Tabs are
    // measured below with the space glyph.
    if (it.lineBreak) return it;
    // Bold and italic are made from the font when it is not itself of that style.
    const Glyph& g = face->glyph(codePoint == '\t' ? ' ' : codePoint, it.size, bold && !face->isBold(),
                                 italic && !face->isItalic());
    if (g.exists) {
        it.glyph = &g;
        it.advance = g.advance;
    } else {
        // With no glyph the advance stays 0, so the character adds nothing to widths or wrapping.
        it.spacing = 0;  // a character the font lacks takes no room
    }
    return it;
}

// Width left for characters. For example, box 100, margins 5 and 5, no block indent, and a
// first-line indent of 10 give 100 − 4 − 5 − 5 − 0 − 10 = 76.
double TextLayout::_available(const Paragraph& p, bool firstLine, double boxWidth) const {
    return boxWidth - 2 * TEXT_GUTTER - p.leftMargin - p.rightMargin - p.blockIndent - (firstLine ? p.indent : 0);
}

// Ascent, descent and leading are maxima over the items; an item-less line takes them from
// `empty`. The width runs to the last non-space item, with spacing after each item but that one:
// advances 6, 7 and 3 with spacing 1 over "ab " give 6 + 1 + 7 = 14.
void TextLayout::_addLine(int first, int last, int paragraph, bool firstOfParagraph, bool wrapped,
                          const Item& empty) {
    Line l;
    l.first = first;
    l.last = last;
    l.paragraph = paragraph;
    l.firstOfParagraph = firstOfParagraph;
    l.wrapped = wrapped;
    TextLineMetrics& m = l.metrics;
    if (first == last) {
        m.ascent = empty.ascent;
        m.descent = empty.descent;
        m.leading = empty.leading;
    }
    int visibleEnd = -1;
    for (int i = first; i < last; ++i) {
        const Item& it = _items[i];
        m.ascent = std::max(m.ascent, it.ascent);
        m.descent = std::max(m.descent, it.descent);
        m.leading = std::max(m.leading, it.leading);
        if (!it.space) visibleEnd = i;
    }
    for (int i = first; i <= visibleEnd; ++i) m.width += _items[i].advance + (i < visibleEnd ? _items[i].spacing : 0);
    m.height = m.ascent + m.descent + m.leading;
    _lines.push_back(l);
}

// Every call clears all state. Items come first, then paragraphs and lines, then totals, and
// finally align with the same box width.
void TextLayout::build(const std::string& text, const std::vector<TextFormat>& formats,
                       const TextFormat& defaultFormat, double boxWidth, bool wordWrap) {
    _items.clear();
    _paragraphs.clear();
    _lines.clear();
    _faces.clear();
    // Kept so lineRange can name the end of the text for lines past the last item.
    _textBytes = static_cast<int>(text.size());
    for (std::size_t i = 0; i < text.size();) {
        uint32_t cp = 0;
        int n = utf8At(text, i, cp);
        if (n == 0) {
            cp = 0xFFFD;
            n = 1;
        }
        // A character takes the format of its first byte; bytes beyond formats use defaultFormat.
        const TextFormat& f = i < formats.size() ? formats[i] : defaultFormat;
        Item it = _measure(cp, f);
        it.byte = static_cast<int>(i);
        it.bytes = n;
        _items.push_back(it);
        i += static_cast<std::size_t>(n);
    }

    const int count = static_cast<int>(_items.size());
    // Metrics for the single line of an empty text.
    const Item emptyText = _measure(' ', defaultFormat);
    int p = 0;
    // Each pass builds one paragraph [p, e) ending at a line break or the text's end. An empty
    // text still gets one paragraph and line, and a text ending in a line break gets a final empty
    // paragraph measured by that break.
    while (true) {
        int e = p;
        while (e < count && !_items[e].lineBreak) ++e;
        // The paragraph's settings come from its first character (its line break when empty).
        const int from = p < count ? p : count - 1;
        const TextFormat& pf =
            from >= 0 ? (static_cast<std::size_t>(_items[from].byte) < formats.size() ? formats[_items[from].byte]
                                                                                         : defaultFormat)
                      : defaultFormat;
        Paragraph para;
        para.align = pf.align.value_or(TextFormatAlign::LEFT);
        para.leftMargin = pf.leftMargin.value_or(0);
        para.rightMargin = pf.rightMargin.value_or(0);
        para.blockIndent = pf.blockIndent.value_or(0);
        para.indent = pf.indent.value_or(0);
        _paragraphs.push_back(para);
        const int pi = static_cast<int>(_paragraphs.size()) - 1;
        // The item whose metrics an empty line of this paragraph takes.
        const Item& empty = from >= 0 ? _items[from] : emptyText;

        int lineStart = p;
        bool firstLine = true;
        // An empty paragraph still gets one line without items.
        if (p == e) _addLine(p, e, pi, true, false, empty);
        while (lineStart < e) {
            int breakAt = e;
            if (wordWrap) {
                const double avail = _available(para, firstLine, boxWidth);
                double w = 0;
                int nextWord = -1;  // where a line may start after the last spaces seen
                for (int i = lineStart; i < e; ++i) {
                    const Item& it = _items[i];
                    // Spaces never force a break, so trailing spaces may hang past avail; nextWord
                    // marks the first character after a run of spaces.
                    if (it.space) {
                        w += it.advance + it.spacing;
                        if (i + 1 < e && !_items[i + 1].space) nextWord = i + 1;
                        continue;
                    }
                    // An overflowing character breaks the line at the start of its word, or right
                    // before itself when its word began at lineStart. i > lineStart keeps at least
                    // one item per line so the loop advances. With avail 50 and advance 10, "aaa
                    // bbb" breaks at index 4 into "aaa " and "bbb".
                    if (w + it.advance > avail && i > lineStart) {
                        breakAt = nextWord > lineStart ? nextWord : i;
                        break;
                    }
                    w += it.advance + it.spacing;
                }
            }
            // wrapped marks lines ended before the paragraph's end; only those are justified.
            _addLine(lineStart, breakAt, pi, firstLine, breakAt < e, empty);
            lineStart = breakAt;
            firstLine = false;
        }
        // The line-break item belongs to no line; the next paragraph starts after it.
        if (e >= count) break;
        p = e + 1;
        // CR followed by LF counts as a single break, so the LF is skipped too.
        if (_items[e].codePoint == '\r' && p < count && _items[p].codePoint == '\n') ++p;
    }

    // The text width is the widest line. The height sums the lines with leading between them but
    // not after the last, e.g. two lines of 10 + 3 with leading 2 give 15 + 13 = 28.
    _textWidth = 0;
    _textHeight = 0;
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        const TextLineMetrics& m = _lines[i].metrics;
        _textWidth = std::max(_textWidth, m.width);
        _textHeight += m.ascent + m.descent + (i + 1 < _lines.size() ? m.leading : 0);
    }
    // An empty text keeps its one measured line but reports zero height.
    if (text.empty()) _textHeight = 0;
    align(boxWidth);
}

// Lines are stacked from the top gutter, each taking its full height including leading. Each line
// starts after the gutter, left margin, block indent and first-line indent, plus the alignment
// shift.
void TextLayout::align(double boxWidth) {
    double y = TEXT_GUTTER;
    for (Line& l : _lines) {
        const Paragraph& para = _paragraphs[static_cast<std::size_t>(l.paragraph)];
        const double avail = _available(para, l.firstOfParagraph, boxWidth);
        const double room = avail - l.metrics.width;
        double shift = 0;
        double stretch = 0;  // extra pixels per space of a justified line
        if (para.align == TextFormatAlign::CENTER) {
            // Centring floors half the free room, e.g. room 15 gives 7. A line wider than its room
            // gets no negative shift and so overflows to the right.
            shift = std::max(0.0, std::floor(room / 2));
        } else if (para.align == TextFormatAlign::RIGHT || para.align == TextFormatAlign::END) {
            // RIGHT and END put all the free room on the left, again never negative.
            shift = std::max(0.0, room);
        } else if (para.align == TextFormatAlign::JUSTIFY && l.wrapped && room > 0) {
            // Justification applies only to wrapped lines with room to spare, so a paragraph's
            // last line keeps its left start. The room is shared by the space items between the
            // first and last ink characters; two adjacent spaces count as two gaps, e.g. room 12
            // over 3 gaps gives 4 each.
            int firstInk = l.first, lastInk = l.last - 1;
            while (firstInk < l.last && _items[firstInk].space) ++firstInk;
            while (lastInk >= firstInk && _items[lastInk].space) --lastInk;
            int gaps = 0;
            for (int i = firstInk; i < lastInk; ++i) gaps += _items[i].space ? 1 : 0;
            if (gaps > 0) stretch = room / gaps;
        }
        l.metrics.x = TEXT_GUTTER + para.leftMargin + para.blockIndent + (l.firstOfParagraph ? para.indent : 0) + shift;
        double x = l.metrics.x;
        for (int i = l.first; i < l.last; ++i) {
            Item& it = _items[i];
            // Each item's pen position; every space item also takes the justification stretch.
            it.x = x;
            x += it.advance + it.spacing + (it.space ? stretch : 0);
        }
        l.top = y;
        y += l.metrics.height;
    }
}

// Each line's baseline is rounded to a pixel. A glyph's coverage is placed from the pen by its
// left and top bearings, clipped to width × height and blended in the item's colour.
void TextLayout::paint(uint32_t* pixels, int width, int height, int stride) const {
    for (const Line& l : _lines) {
        const int baseline = static_cast<int>(std::lround(l.top + l.metrics.ascent));
        // lastInk keeps trailing spaces out of the underline.
        int lastInk = l.last - 1;
        while (lastInk >= l.first && _items[lastInk].space) --lastInk;
        for (int i = l.first; i < l.last; ++i) {
            const Item& it = _items[i];
            const int penX = static_cast<int>(std::lround(it.x));
            if (const Glyph* g = it.glyph) {
                const int x0 = penX + g->left, y0 = baseline - g->top;
                for (int gy = 0; gy < g->height; ++gy) {
                    const int py = y0 + gy;
                    if (py < 0 || py >= height) continue;
                    // Glyph coverage rows are g->width bytes apart.
                    const uint8_t* src = &g->alpha[static_cast<std::size_t>(gy) * g->width];
                    uint32_t* row = pixels + static_cast<std::ptrdiff_t>(py) * stride;
                    for (int gx = 0; gx < g->width; ++gx) {
                        const int px = x0 + gx;
                        if (px >= 0 && px < width) blend(row[px], it.color, src[gx]);
                    }
                }
            }
            if (it.underline && i <= lastInk) {
                // The underline is size/12 pixels thick, rounded and at least 1 (size 24 gives 2),
                // and starts one row below the baseline. It spans the advance plus spacing, except
                // for the last ink character, so it joins across characters and inner spaces.
                const int thick = std::max(1, static_cast<int>(std::lround(it.size / 12)));
                const int ux1 = static_cast<int>(std::lround(it.x + it.advance + (i < lastInk ? it.spacing : 0)));
                for (int py = baseline + 1; py < baseline + 1 + thick; ++py) {
                    if (py < 0 || py >= height) continue;
                    for (int px = std::max(0, penX); px < std::min(width, ux1); ++px)
                        blend(pixels[static_cast<std::ptrdiff_t>(py) * stride + px], it.color, 255);
                }
            }
        }
    }
}

}  // namespace kit
