/*
 * Loads bitmap fonts into a glyph table keyed by code point, then measures text and renders it
 * from that table. A load first resets the font. It then parses either an AngelCode XML
 * description into HelperSymbol records or scans a pixel sheet for glyph rectangles. Next it puts
 * the picture into the global bitmap cache, and updateGlyphData turns each record or rectangle
 * into a tile of that cache entry's tile sheet through setGlyph. getTextWidth and render read only
 * _glyphs, so a disposed or reset font measures zero and draws nothing. A process-wide map keeps
 * fonts by key.
 */
#include "nyx/text/nyxText/NyxBitmapFont.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "kit/Error.h"
#include "kit/Num.h"
#include "kit/TextLayout.h"
#include "kit/Xml.h"
#include "nyx/NyxG.h"
#include "nyx/system/frontEnds/BitmapFrontEnd.h"
#include "nyx/system/layer/Region.h"
#include "nyx/system/layer/TileSheetData.h"
#include "nyx/system/layer/TileSheetExt.h"
#include "nyx/util/loaders/CachedGraphics.h"

namespace nyx::text::nyxText {

using _NyxBitmapFont::HelperSymbol;
using system::layer::TileSheetData;
using util::loaders::CachedGraphics;

// One instance is shared as the reference point of every tile that setGlyph adds.
const std::shared_ptr<kit::Point> NyxBitmapFont::ZERO_POINT = std::make_shared<kit::Point>(0, 0);

namespace {

// An attribute as an integer; missing or not a number gives 0.
int32_t intAttribute(const kit::XmlElement& e, const char* name) {
    const auto value = e.attribute(name);
    if (!value) return 0;
    const char* first = value->data();
    const char* last = first + value->size();
    while (first < last && (*first == ' ' || *first == '\t')) ++first;
    // from_chars rejects a leading '+', so "+5" reads as 5. "12px" reads as 12 because parsing
    // stops at 'p'. "abc" and values out of int32 range give 0.
    if (first < last && *first == '+') ++first;
    int32_t out = 0;
    const auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && end != first ? out : 0;
}

// UTF-8 of one code point (U+FFFD for one outside Unicode).
std::string utf8Of(int32_t code) {
    auto c = static_cast<uint32_t>(code);
    // Negative codes, codes above U+10FFFF and surrogate halves all become U+FFFD.
    if (code < 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        // Example: U+00E9 gives 0xC3 0xA9; U+20AC gives 0xE2 0x82 0xAC in the next branch.
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

}  // namespace

// The pen point is allocated once here and reused by every render call.
NyxBitmapFont::NyxBitmapFont() : _point(std::make_shared<kit::Point>(0, 0)) {}

// --- reading ---

void NyxBitmapFont::setCachedGraphics(const std::shared_ptr<CachedGraphics>& Value) {
    // Setting the same entry again returns early, so the count is not touched.
    if (Value == cachedGraphics) return;
    // Hold the old entry until its count is lowered: the count's setter may release it.
    const auto old = cachedGraphics;
    // A null Value only lowers the old entry's count; dispose releases the picture this way.
    if (Value) Value->set_useCount(Value->useCount + 1);
    cachedGraphics = Value;
    if (old) old->set_useCount(old->useCount - 1);
}

int32_t NyxBitmapFont::get_numLetters() const { return _num_letters; }

int32_t NyxBitmapFont::get_bgTileID() const { return _bgTileID; }

std::shared_ptr<kit::BitmapData> NyxBitmapFont::get_pixels() const {
    // A dumped cache entry counts as no picture, so setGlyph has nothing to clip against unless
    // Tiles carries a bitmap.
    if (!cachedGraphics || cachedGraphics->isDumped) return nullptr;
    return cachedGraphics->bitmap;
}

int32_t NyxBitmapFont::getFontHeight() const { return _maxHeight; }

int32_t NyxBitmapFont::getTextWidth(const std::string& Text, int32_t LetterSpacing, double Scale) const {
    const std::vector<uint32_t> codes = kit::decodeUtf8(Text);
    double w = 0;
    for (const uint32_t code : codes) {
        const auto it = _glyphs.find(static_cast<int32_t>(code));
        // Advances are summed as integers glyph by glyph, and Scale is applied once at the end.
        // Example: advances 5 and 3, Scale 1.5 and LetterSpacing 2 give floor(12 + 0.5) = 12, plus
        // 1 × 2, so 14. The spacing is not scaled.
        if (it != _glyphs.end() && it->second) w = kit::toInt(w + it->second->xadvance);
    }
    // Summed as doubles: advances and spacing from a file may reach the 32-bit limit, and the
    // width saturates.
    double width = std::floor(w * Scale + 0.5);
    if (codes.size() > 1) width += static_cast<double>(codes.size() - 1) * LetterSpacing;
    return kit::toInt(width);
}

void NyxBitmapFont::render(std::vector<double>& DrawData, const std::string& Text, int32_t Color,
                           int32_t SecondColor, double, double OffsetX, double OffsetY, int32_t LetterSpacing,
                           double Scale, bool UseColorTransform) {
    // Example: with the transform, Color 0x804020 and SecondColor 0xFFFFFF give 128, 64 and 32.
    // Without it, SecondColor 0xFF0000 gives 1, 0 and 0.
    constexpr double k = 1.0 / 255;
    double r = k, g = k, b = k;
    if (UseColorTransform) {
        r = ((Color >> 16) & 0xFF) * k;
        g = ((Color >> 8) & 0xFF) * k;
        b = (Color & 0xFF) * k;
    }
    const int32_t S = SecondColor & 0xFFFFFF;
    r *= (S >> 16) & 0xFF;
    g *= (S >> 8) & 0xFF;
    b *= S & 0xFF;

    // The pen moves only along x; a newline is looked up as a glyph like any other code.
    _point->setTo(OffsetX, OffsetY);
    for (const uint32_t code : kit::decodeUtf8(Text)) {
        const auto it = _glyphs.find(static_cast<int32_t>(code));
        // A code with no glyph is skipped without moving the pen.
        if (it == _glyphs.end() || !it->second) continue;
        const NyxFontSymbol& glyph = *it->second;
        // Glyphs with tile id -1, such as a space with no pixels, add no draw data but still
        // advance.
        if (glyph.tileID >= 0) {
            DrawData.insert(DrawData.end(), {static_cast<double>(glyph.tileID), _point->x + glyph.xoffset * Scale,
                                             _point->y + glyph.yoffset * Scale, r, g, b});
        }
        // The advance is scaled and the letter spacing is not, the same as in getTextWidth.
        _point->x += glyph.xadvance * Scale + LetterSpacing;
    }
}

// --- loading ---

void NyxBitmapFont::setGlyph(const std::shared_ptr<TileSheetData>& Tiles, int32_t CharID, const kit::Rectangle& Rect,
                             int32_t OffsetX, int32_t OffsetY, int32_t AdvanceX) {
    // Clipped to the picture: a rectangle outside it would make a tile that reads past the pixels.
    const auto picture = Tiles && Tiles->bitmap ? Tiles->bitmap : get_pixels();
    const double pw = picture ? picture->get_width() : 0, ph = picture ? picture->get_height() : 0;
    // Example: Rect (-4, 2, 10, 5) on a 64×32 picture clips to x 0..6, y 2..7, giving tile (0, 2,
    // 6, 5). A negative width or height counts as 0.
    const double x0 = std::clamp(Rect.x, 0.0, pw), y0 = std::clamp(Rect.y, 0.0, ph);
    const double x1 = std::clamp(Rect.x + std::max(Rect.width, 0.0), 0.0, pw);
    const double y1 = std::clamp(Rect.y + std::max(Rect.height, 0.0), 0.0, ph);
    auto symbol = std::make_shared<NyxFontSymbol>();
    symbol->tileID = -1;
    if (x1 > x0 && y1 > y0 && Tiles && Tiles->tileSheet) {
        symbol->tileID =
            Tiles->tileSheet->addTileRectID(std::make_shared<kit::Rectangle>(x0, y0, x1 - x0, y1 - y0), ZERO_POINT);
    }
    symbol->xoffset = OffsetX;
    symbol->yoffset = OffsetY;
    symbol->xadvance = AdvanceX;
    // A repeated CharID replaces the earlier glyph, yet _num_letters still grows, so it counts
    // setGlyph calls rather than distinct codes.
    _glyphs[CharID] = symbol;
    _num_letters++;
    // Summed as doubles: a file's offset may be near the 32-bit limit, and the height saturates.
    const int32_t bottom = kit::toInt(std::floor(y1 > y0 ? y1 - y0 : 0) + OffsetY);
    if (bottom > _maxHeight) _maxHeight = bottom;
}

void NyxBitmapFont::dispose() {
    // The loading records are dropped, but _glyphString, _bgTileID and _num_letters are kept;
    // reset clears those.
    _symbols = nullptr;
    _tileRects = nullptr;
    // Lowers the cache entry's use count rather than dropping the pointer directly.
    setCachedGraphics(nullptr);
    _region = nullptr;
    // An empty map rather than none: a disposed font measures and draws nothing.
    _glyphs.clear();
    _maxHeight = 0;
}

void NyxBitmapFont::reset() {
    // dispose lowers the cache count first, so a reload never holds two pictures.
    dispose();
    _maxHeight = 0;
    _glyphs.clear();
    _bgTileID = -1;
    _symbols = nullptr;
    _tileRects = nullptr;
    _glyphString = std::string();
    // Each load counts its own letters.
    _num_letters = 0;
}

std::shared_ptr<kit::BitmapData> NyxBitmapFont::prepareAngelCodeBitmapData(
    const std::shared_ptr<kit::BitmapData>& Picture, const std::string& Description,
    std::vector<std::shared_ptr<HelperSymbol>>& Symbols) {
    kit::XmlElement document;
    // A parse failure is rethrown as util::NyxError before Symbols is touched.
    try {
        document = kit::parseXml(Description);
    } catch (const kit::Error& e) {
        throw util::NyxError(std::string("Bitmap font description cannot be read: ") + e.what());
    }
    const kit::XmlElement* chars = nullptr;
    // Every top-level "font" element is searched. The break leaves only the inner loop, so with
    // several fonts, the "chars" of the last one wins.
    for (const kit::XmlElement& top : document.children) {
        if (top.name != "font") continue;
        for (const kit::XmlElement& child : top.children) {
            if (child.name == "chars") {
                chars = &child;
                break;
            }
        }
    }
    // A description without "chars" yields no records, and the font loads with no glyphs.
    if (!chars) return Picture;
    for (const kit::XmlElement& c : chars->children) {
        if (c.name != "char") continue;
        auto s = std::make_shared<HelperSymbol>();
        // A missing or malformed attribute reads as 0 (see intAttribute).
        s->x = intAttribute(c, "x");
        s->y = intAttribute(c, "y");
        s->width = intAttribute(c, "width");
        s->height = intAttribute(c, "height");
        s->xoffset = intAttribute(c, "xoffset");
        s->yoffset = intAttribute(c, "yoffset");
        s->xadvance = intAttribute(c, "xadvance");
        s->charCode = intAttribute(c, "id");
        Symbols.push_back(std::move(s));
    }
    return Picture;
}

std::shared_ptr<kit::BitmapData> NyxBitmapFont::preparePixelizerBitmapData(
    const std::shared_ptr<kit::BitmapData>& Picture, std::vector<std::shared_ptr<kit::Rectangle>>& Rects) {
    // A null picture yields no rectangles.
    if (!Picture) return Picture;
    const int w = Picture->get_width(), h = Picture->get_height();
    // The top-left pixel defines the background colour; every other colour counts as glyph.
    const uint32_t background = Picture->getPixel(0, 0);
    int y = 0;
    while (y < h) {
        int rowHeight = 0;
        int x = 0;
        while (x < w) {
            if (Picture->getPixel(x, y) != background) {
                int gw = 0, gh = 0;
                while (x + gw < w && Picture->getPixel(x + gw, y) != background) gw++;
                while (y + gh < h && Picture->getPixel(x, y + gh) != background) gh++;
                Rects.push_back(std::make_shared<kit::Rectangle>(x, y, gw, gh));
                rowHeight = std::max(rowHeight, gh);
                _maxHeight = std::max(_maxHeight, gh);
                x += gw;
            }
            // Together with x += gw, this steps over one background column after each glyph.
            x++;
        }
        // The next row starts one pixel below the tallest glyph of this row; a row with no glyph
        // advances by 1.
        y += rowHeight + 1;
    }
    return Picture;
}

void NyxBitmapFont::updateGlyphData(const std::shared_ptr<TileSheetData>& Tiles) {
    // Only the glyph table is cleared here; _num_letters goes back to 0 only in reset.
    _glyphs.clear();
    if (_symbols) {
        std::string glyphs;
        for (const auto& S : *_symbols) {
            if (!S) continue;
            const kit::Rectangle rect(S->x, S->y, S->width, S->height);
            int32_t offsetX = S->xoffset;
            int32_t advance = S->xadvance;
            glyphs += utf8Of(S->charCode);
            // Example: width 8 with xadvance 6 and xoffset 1 becomes advance 8 and offset 0, so
            // narrow advances never overlap glyphs.
            if (advance < rect.width) {
                advance = S->width;
                offsetX = 0;
            }
            // The space's own y offset is not used: it has no pixels to place.
            const bool space = S->charCode == ' ' || S->charCode == 0;
            setGlyph(Tiles, S->charCode, rect, offsetX, space ? 1 : S->yoffset, advance);
        }
        // _glyphString is rebuilt from the records in file order.
        _glyphString = glyphs;
    } else if (_tileRects) {
        const std::vector<uint32_t> letters = kit::decodeUtf8(_glyphString.value_or(""));
        const std::size_t count = _tileRects->size();
        for (std::size_t i = 0; i < count; i++) {
            const auto& rect = (*_tileRects)[i];
            if (!rect) continue;
            // The i-th rectangle takes the i-th letter. Rectangles beyond the letters all get code
            // 0, so the last of them wins. Example: "AB" with three rectangles maps the third to
            // code 0.
            const int32_t code = i < letters.size() ? static_cast<int32_t>(letters[i]) : 0;
            // The advance is the rectangle's width, and both offsets are 0.
            setGlyph(Tiles, code, *rect, 0, 0, kit::toInt(rect->width));
        }
    }
}

std::shared_ptr<NyxBitmapFont> NyxBitmapFont::loadAngelCode(const std::shared_ptr<kit::BitmapData>& Picture,
                                                            const std::optional<std::string>& Description) {
    // Resetting first means a failed or null load leaves an empty font.
    reset();
    if (!Picture || !Description) return shared_from_this();
    auto symbols = std::make_shared<std::vector<std::shared_ptr<HelperSymbol>>>();
    // A parse error throws here, before any record or cache entry is attached.
    prepareAngelCodeBitmapData(Picture, *Description, *symbols);
    _symbols = symbols;
    // The cache key is unique and starts from "font", so two loads of the same picture get
    // separate entries.
    setCachedGraphics(NyxG::bitmap->add(Picture, false, NyxG::bitmap->getUniqueKey("font")));
    // Glyph tiles go into the cache entry's own tile sheet.
    if (cachedGraphics) updateGlyphData(cachedGraphics->get_tilesheet());
    return shared_from_this();
}

std::shared_ptr<NyxBitmapFont> NyxBitmapFont::loadPixelizer(const std::shared_ptr<kit::BitmapData>& Picture,
                                                            const std::string& Letters) {
    reset();
    // Letters are kept even when Picture is null.
    _glyphString = Letters;
    if (!Picture) return shared_from_this();
    _tileRects = std::make_shared<std::vector<std::shared_ptr<kit::Rectangle>>>();
    preparePixelizerBitmapData(Picture, *_tileRects);
    setCachedGraphics(NyxG::bitmap->add(Picture, false, NyxG::bitmap->getUniqueKey("font")));
    // The region spans the whole picture.
    _region = std::make_shared<system::layer::Region>();
    _region->width = Picture->get_width();
    _region->height = Picture->get_height();
    if (cachedGraphics) updateGlyphData(cachedGraphics->get_tilesheet());
    return shared_from_this();
}

// --- the store ---

std::map<std::string, std::shared_ptr<NyxBitmapFont>>& NyxBitmapFont::_storedFonts() {
    // A function-local static, created on first use and shared by every font.
    static std::map<std::string, std::shared_ptr<NyxBitmapFont>> storage;
    return storage;
}

void NyxBitmapFont::store(const std::string& Key, const std::shared_ptr<NyxBitmapFont>& StoredFont) {
    // A font replaced under the same key is not disposed.
    _storedFonts()[Key] = StoredFont;
}

std::shared_ptr<NyxBitmapFont> NyxBitmapFont::fetch(const std::string& Key) {
    const auto it = _storedFonts().find(Key);
    return it == _storedFonts().end() ? nullptr : it->second;
}

std::shared_ptr<NyxBitmapFont> NyxBitmapFont::remove(const std::string& Key) {
    const auto it = _storedFonts().find(Key);
    if (it == _storedFonts().end()) return nullptr;
    auto font = it->second;
    _storedFonts().erase(it);
    return font;
}

void NyxBitmapFont::clearStorage() {
    // Taken out first: a font's dispose must not see a store that is being emptied.
    auto fonts = std::move(_storedFonts());
    _storedFonts().clear();
    // Stored fonts are disposed even while others still hold them; those holders then see an empty
    // font.
    for (auto& [key, font] : fonts)
        if (font) font->dispose();
}

void NyxBitmapFont::registerClass() {
    // Exposes the raw counters and the read-only getters. The load and store functions are not
    // registered.
    util::NyxReflect::define<NyxBitmapFont>("nyx.text.nyxText.NyxBitmapFont")
        .factory<>()
        .field("_num_letters", &NyxBitmapFont::_num_letters)
        .field("_bgTileID", &NyxBitmapFont::_bgTileID)
        .field("_maxHeight", &NyxBitmapFont::_maxHeight)
        .readOnly("numLetters", &NyxBitmapFont::get_numLetters)
        .readOnly("bgTileID", &NyxBitmapFont::get_bgTileID)
        .method("getFontHeight", &NyxBitmapFont::getFontHeight)
        .method("dispose", &NyxBitmapFont::dispose)
        .method("reset", &NyxBitmapFont::reset)
        .done();
}

}  // namespace nyx::text::nyxText
