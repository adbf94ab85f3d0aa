#pragma once
// A font whose glyphs are rectangles of one picture, loaded from an AngelCode font description
// (XML) and its page, or from a pixel sheet in which a background colour separates the glyphs.
// Each glyph is a tile of the picture's tile sheet; the font measures text and turns it into
// tile draw data. A static store keeps fonts under names for one state.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "kit/BitmapData.h"
#include "kit/Point.h"
#include "kit/Rectangle.h"
#include "nyx/text/nyxText/NyxFontSymbol.h"
#include "nyx/util/NyxReflect.h"

namespace nyx::system::layer {
class Region;
class TileSheetData;
}  // namespace nyx::system::layer
namespace nyx::util::loaders {
class CachedGraphics;
}

namespace nyx::text::nyxText {

class NyxBitmapFont : public util::Reflectable, public std::enable_shared_from_this<NyxBitmapFont> {
public:
    // The glyph of each character code.
    std::unordered_map<int32_t, std::shared_ptr<NyxFontSymbol>> _glyphs;
    // Glyphs set since the font was last loaded.
    int32_t _num_letters = 0;
    int32_t _bgTileID = -1;
    // The font's characters in sheet order (UTF-8).
    std::optional<std::string> _glyphString;
    // The largest glyph height plus y offset: the line height.
    int32_t _maxHeight = 0;
    // The pen while rendering.
    std::shared_ptr<kit::Point> _point;
    // Glyph rectangles found in a pixel sheet; null unless loading one.
    std::shared_ptr<std::vector<std::shared_ptr<kit::Rectangle>>> _tileRects;
    // Records read from an AngelCode description; null unless loading one.
    std::shared_ptr<std::vector<std::shared_ptr<_NyxBitmapFont::HelperSymbol>>> _symbols;
    // The whole picture (pixel sheets only).
    std::shared_ptr<system::layer::Region> _region;
    // The font's picture in the graphics cache.
    std::shared_ptr<util::loaders::CachedGraphics> cachedGraphics;

    // The reference point of every glyph tile: its top-left corner.
    static const std::shared_ptr<kit::Point> ZERO_POINT;

    NyxBitmapFont();
    ~NyxBitmapFont() override = default;

    virtual void setCachedGraphics(const std::shared_ptr<util::loaders::CachedGraphics>& Value);
    virtual int32_t get_numLetters() const;
    virtual int32_t get_bgTileID() const;
    // Null while no picture is loaded or the cached picture is dumped.
    virtual std::shared_ptr<kit::BitmapData> get_pixels() const;
    virtual int32_t getFontHeight() const;
    // Pixels of Text in this font; characters without a glyph add no width but count for the
    // letter spacing.
    virtual int32_t getTextWidth(const std::string& Text, int32_t LetterSpacing = 0, double Scale = 1) const;
    // Appends six numbers per drawn character to DrawData: tile id, x, y, red, green, blue.
    // With the colour transform each channel is Color's times SecondColor's over 255, without it
    // SecondColor's over 255. Alpha is not used. Glyphs without pixels only move the pen.
    virtual void render(std::vector<double>& DrawData, const std::string& Text, int32_t Color, int32_t SecondColor,
                        double Alpha, double OffsetX, double OffsetY, int32_t LetterSpacing, double Scale,
                        bool UseColorTransform = true);
    // Registers one glyph. The rectangle is clipped to the picture; a glyph left with no pixels
    // gets tile id -1 and keeps its advance.
    virtual void setGlyph(const std::shared_ptr<system::layer::TileSheetData>& Tiles, int32_t CharID,
                          const kit::Rectangle& Rect, int32_t OffsetX = 0, int32_t OffsetY = 0,
                          int32_t AdvanceX = 0);
    // Releases the picture and the glyphs: the font is empty until it is loaded again.
    virtual void dispose();
    // Fills Symbols from the "char" elements of the description; returns Picture. Raises
    // util::NyxError when the description is not readable XML.
    virtual std::shared_ptr<kit::BitmapData> prepareAngelCodeBitmapData(
        const std::shared_ptr<kit::BitmapData>& Picture, const std::string& Description,
        std::vector<std::shared_ptr<_NyxBitmapFont::HelperSymbol>>& Symbols);
    // Fills Rects with the glyph rectangles of a pixel sheet and raises _maxHeight; returns Picture.
    virtual std::shared_ptr<kit::BitmapData> preparePixelizerBitmapData(
        const std::shared_ptr<kit::BitmapData>& Picture, std::vector<std::shared_ptr<kit::Rectangle>>& Rects);
    // An empty font; the letter count starts again from 0.
    virtual void reset();
    // Rebuilds the glyphs from the AngelCode records or the pixel-sheet rectangles.
    virtual void updateGlyphData(const std::shared_ptr<system::layer::TileSheetData>& Tiles);
    // Loads a font from its page picture and its AngelCode XML description. Null data leaves the
    // font empty; a description that is not readable XML leaves it empty and raises
    // util::NyxError.
    virtual std::shared_ptr<NyxBitmapFont> loadAngelCode(const std::shared_ptr<kit::BitmapData>& Picture,
                                                         const std::optional<std::string>& Description);
    // Loads a pixel sheet whose glyphs are the characters of Letters, row by row.
    virtual std::shared_ptr<NyxBitmapFont> loadPixelizer(const std::shared_ptr<kit::BitmapData>& Picture,
                                                         const std::string& Letters);

    // Keeps the font under Key, replacing an earlier one.
    static void store(const std::string& Key, const std::shared_ptr<NyxBitmapFont>& StoredFont);
    // The font stored under Key, or null.
    static std::shared_ptr<NyxBitmapFont> fetch(const std::string& Key);
    // Takes the font out of the store without disposing it; returns it, or null.
    static std::shared_ptr<NyxBitmapFont> remove(const std::string& Key);
    // Disposes every stored font and empties the store.
    static void clearStorage();

    static void registerClass();

private:
    static std::map<std::string, std::shared_ptr<NyxBitmapFont>>& _storedFonts();
};

}  // namespace nyx::text::nyxText
