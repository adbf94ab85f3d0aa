/*
 * Exercises the two bitmap font loaders and the calculations on the glyphs they produce. An
 * AngelCode XML description with its page picture, or a pixel sheet cut where the background
 * separates glyphs, fills the glyph table and a tile sheet reached through cachedGraphics;
 * getTextWidth, getFontHeight and render all read from that table. The tests cover integer limits,
 * unreadable or malformed descriptions, disposal and reload, the static store of named fonts, and
 * lookup through reflection. TearDown clears the store so that fonts stored by one test never
 * reach the next.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/BitmapData.h"
#include "kit/Rectangle.h"
#include "nyx/NyxClasses.h"
#include "nyx/NyxG.h"
#include "nyx/loaders/GraphicsFixture.h"
#include "nyx/system/layer/TileSheetData.h"
#include "nyx/system/layer/TileSheetExt.h"
#include "nyx/text/nyxText/NyxBitmapFont.h"
#include "nyx/util/NyxReflect.h"
#include "nyx/util/loaders/CachedGraphics.h"

using nyx::text::nyxText::NyxBitmapFont;
using nyx::text::nyxText::NyxFontSymbol;

namespace nyxtest {
namespace {

// A 64 x 16 page and its description: A (advance 5), B (advance 6), W (advance 4 but 6 wide),
// a space without pixels, C cut by the page's right edge, D wholly outside the page.
const char* const FIXTURE = R"(<?xml version="1.0"?>
<font>
  <info face="Fixture" size="8"/>
  <common lineHeight="10" base="8" scaleW="64" scaleH="16" pages="1"/>
  <pages><page id="0" file="fixture.png"/></pages>
  <chars count="6">
    <char id="65" x="0" y="0" width="4" height="8" xoffset="1" yoffset="2" xadvance="5" page="0"/>
    <char id="66" x="4" y="0" width="5" height="7" xoffset="1" yoffset="4" xadvance="6" page="0"/>
    <char id="87" x="9" y="0" width="6" height="8" xoffset="2" yoffset="0" xadvance="4" page="0"/>
    <char id="32" x="0" y="0" width="0" height="0" xoffset="0" yoffset="9" xadvance="3" page="0"/>
    <char id="67" x="60" y="8" width="10" height="8" xoffset="0" yoffset="0" xadvance="9" page="0"/>
    <char id="68" x="100" y="100" width="5" height="5" xoffset="0" yoffset="0" xadvance="7" page="0"/>
  </chars>
  <kernings count="1"><kerning first="65" second="66" amount="-1"/></kernings>
</font>)";

// A fully opaque 64 x 16 page matching scaleW and scaleH in FIXTURE; each load gets a new one.
std::shared_ptr<kit::BitmapData> page() { return std::make_shared<kit::BitmapData>(64, 16, true, 0xFFFFFFFFu); }

// The rectangle of a tile of the font's sheet.
kit::Rectangle tileRect(const NyxBitmapFont& font, int32_t id) {
    // A glyph holds a tile ID; tileOrder maps that ID to a key into tileIDs, and that record
    // carries the rectangle. at() throws on an ID of -1, so this helper only works for glyphs that
    // have pixels.
    const auto& sheet = *font.cachedGraphics->get_tilesheet()->tileSheet;
    const auto& record = sheet.tileIDs.at(sheet.tileOrder.at(static_cast<size_t>(id)));
    return *record->rect;
}

class NyxBitmapFontTest : public GraphicsFixture {
protected:
    void TearDown() override {
        // The store is static and would otherwise carry fonts into the next test, so it is cleared
        // before the base teardown.
        NyxBitmapFont::clearStorage();
        GraphicsFixture::TearDown();
    }
    static std::shared_ptr<NyxBitmapFont> fixture() {
        auto font = std::make_shared<NyxBitmapFont>();
        // Wrapping FIXTURE in std::string makes the optional description hold a value.
        font->loadAngelCode(page(), std::string(FIXTURE));
        return font;
    }
    // at() throws when the code has no glyph, which fails the test instead of reading a missing
    // entry.
    static const NyxFontSymbol& glyph(const NyxBitmapFont& font, int32_t code) { return *font._glyphs.at(code); }
};

// --- AngelCode descriptions ---

TEST_F(NyxBitmapFontTest, AngelCodeGlyphsTakeTheirRectanglesOffsetsAndAdvances) {
    const auto font = fixture();
    EXPECT_EQ(font->get_numLetters(), 6);
    // The glyph string follows the order of the char elements in the file, not the order of the
    // codes.
    EXPECT_EQ(font->_glyphString, "ABW CD");
    ASSERT_NE(font->get_pixels(), nullptr);

    const auto& a = glyph(*font, 'A');
    EXPECT_EQ(tileRect(*font, a.tileID), kit::Rectangle(0, 0, 4, 8));
    EXPECT_EQ(a.xoffset, 1);
    EXPECT_EQ(a.yoffset, 2);
    EXPECT_EQ(a.xadvance, 5);
    const auto& b = glyph(*font, 'B');
    EXPECT_EQ(tileRect(*font, b.tileID), kit::Rectangle(4, 0, 5, 7));
    EXPECT_NE(a.tileID, b.tileID);
    // An advance narrower than the glyph becomes its width, and the x offset 0.
    const auto& w = glyph(*font, 'W');
    // W is 6 wide with an advance of 4, so its advance becomes 6 and its x offset drops from 2 to
    // 0.
    EXPECT_EQ(w.xadvance, 6);
    EXPECT_EQ(w.xoffset, 0);
    EXPECT_EQ(w.yoffset, 0);
    // The space's y offset is 1 whatever the file says; it has no pixels but keeps its advance.
    const auto& space = glyph(*font, ' ');
    EXPECT_EQ(space.yoffset, 1);
    EXPECT_EQ(space.xadvance, 3);
    EXPECT_EQ(space.tileID, -1);
    // Rectangles are cut to the page; one wholly outside it has no pixels and keeps its advance.
    EXPECT_EQ(tileRect(*font, glyph(*font, 'C').tileID), kit::Rectangle(60, 8, 4, 8));
    EXPECT_EQ(glyph(*font, 'D').tileID, -1);
    EXPECT_EQ(glyph(*font, 'D').xadvance, 7);
    // The tallest glyph with its offset: B's 7 + 4.
    EXPECT_EQ(font->getFontHeight(), 11);
}

TEST_F(NyxBitmapFontTest, TextWidthAddsTheAdvancesThenScalesAndSpaces) {
    const auto font = fixture();
    struct Case {
        std::string text;
        int32_t spacing;
        double scale;
        int32_t width;
    };
    // The width is the sum of the advances, scaled and rounded half up, plus the spacing once for
    // each gap between characters. Example: "A B" is 5 + 3 + 6 = 14, and "A?B" with spacing 1 is 5
    // + 0 + 6 = 11 plus two gaps, 13. The kerning pair in FIXTURE does not change "AB", which
    // stays 11.
    const std::vector<Case> cases = {
        {"AB", 0, 1, 11},
        {"AB", 2, 1.5, 19},   // floor(11 x 1.5 + 0.5) + 2
        {"A B", 0, 1, 14},
        {"A?B", 1, 1, 13},    // ? has no glyph: no width, but it counts for the spacing
        {"W", 5, 1, 6},       // one character: no spacing
        {"CD", 0, 1, 17},     // cut or missing pixels keep the advance (C's grew to its width 10)
        {"", 3, 2, 0},
        {"AAA", 0, 0.5, 8},   // 7.5 rounds half up
    };
    for (const Case& c : cases)
        EXPECT_EQ(font->getTextWidth(c.text, c.spacing, c.scale), c.width) << c.text;
}

TEST_F(NyxBitmapFontTest, RenderAppendsOneRecordPerDrawnCharacter) {
    const auto font = fixture();
    std::vector<double> data = {42};
    // Each drawn character appends six numbers (tile ID, x, y and three colour channels) after
    // what data already holds, so 42 stays first. A: x 10 + offset 1 = 11, y 20 + 2 = 22. B: pen
    // 10 + 5 + 2 = 17, plus offset 1 = 18, y 20 + 4 = 24. Each channel is the first colour's
    // channel times the second's over 255, giving 255, 0, 0.
    font->render(data, "AB", 0xFF0000, 0xFFFFFF, 1, 10, 20, 2, 1);
    const std::vector<double> expected = {
        42,
        static_cast<double>(glyph(*font, 'A').tileID), 11, 22, 255, 0, 0,
        // The pen moved by A's advance and the letter spacing.
        static_cast<double>(glyph(*font, 'B').tileID), 18, 24, 255, 0, 0,
    };
    EXPECT_EQ(data, expected);

    // Without the colour transform the second colour alone, over 255.
    data.clear();
    // The final false turns the transform off; indices 3 to 5 and 9 to 11 are the colour slots of
    // the two records, and each reads 1.
    font->render(data, "AB", 0xFF0000, 0xFFFFFF, 1, 0, 0, 0, 1, false);
    ASSERT_EQ(data.size(), 12u);
    for (const size_t i : {3u, 4u, 5u, 9u, 10u, 11u}) EXPECT_DOUBLE_EQ(data[i], 1) << i;
}

TEST_F(NyxBitmapFontTest, RenderScalesPlacesAndMasksEveryChannel) {
    const auto font = fixture();
    std::vector<double> data;
    // A colour with an alpha byte: red is masked like green and blue.
    font->render(data, "A ?B", static_cast<int32_t>(0xFF80FF40u), 0xFFFF80, 1, 0, 0, 0, 2);
    ASSERT_EQ(data.size(), 12u) << "the space and the unknown character append nothing";
    EXPECT_DOUBLE_EQ(data[1], 2);   // A's x offset 1, scaled
    EXPECT_DOUBLE_EQ(data[2], 4);   // A's y offset 2, scaled
    EXPECT_DOUBLE_EQ(data[3], 128); // 0x80 x 0xFF / 255
    EXPECT_DOUBLE_EQ(data[4], 255); // 0xFF x 0xFF / 255
    EXPECT_DOUBLE_EQ(data[5], 0x40 * 0x80 / 255.0);
    // The space moved the pen (3 x 2) after A (5 x 2); ? did not.
    EXPECT_DOUBLE_EQ(data[7], 16 + 2);
    // B's y offset 4, scaled by 2.
    EXPECT_DOUBLE_EQ(data[8], 8);
}

TEST_F(NyxBitmapFontTest, UnreadableAttributesCountAsZero) {
    auto font = std::make_shared<NyxBitmapFont>();
    // Attributes that do not parse (a word, an empty value, a number outside the int range) read
    // as 0, a leading space still parses (" 8" gives 8), negative values are kept, and elements
    // other than char are skipped.
    font->loadAngelCode(page(), std::string(R"(<font><chars>
        <char id="65" x="two" y="" width="4" height="99999999999" xoffset="-3" xadvance="5"/>
        <char id="66" x="4" width="3" height="4" xadvance=" 8"/>
        <other id="67"/></chars></font>)"));
    EXPECT_EQ(font->get_numLetters(), 2);
    const auto& a = glyph(*font, 'A');
    // The height that does not fit is 0: a glyph with no pixels.
    EXPECT_EQ(a.tileID, -1);
    EXPECT_EQ(a.xoffset, -3);
    EXPECT_EQ(a.yoffset, 0);
    EXPECT_EQ(glyph(*font, 'B').xadvance, 8);
    // B has no y attribute, so its rectangle starts at y 0.
    EXPECT_EQ(tileRect(*font, glyph(*font, 'B').tileID), kit::Rectangle(4, 0, 3, 4));
}

TEST_F(NyxBitmapFontTest, OffsetsAtTheIntegerLimitsKeepTheirGlyphsAndSaturateTheHeight) {
    auto font = std::make_shared<NyxBitmapFont>();
    font->loadAngelCode(page(), std::string(R"(<font><chars>
        <char id="65" x="0" y="0" width="4" height="8" xoffset="0" yoffset="-2147483648" xadvance="5"/>
        <char id="66" x="4" y="0" width="5" height="7" xoffset="0" yoffset="2147483647" xadvance="6"/>
        </chars></font>)"));
    EXPECT_EQ(font->get_numLetters(), 2);
    // Extreme y offsets are stored unchanged and do not drop the glyph.
    EXPECT_EQ(glyph(*font, 'A').yoffset, INT32_MIN);
    EXPECT_EQ(glyph(*font, 'B').yoffset, INT32_MAX);
    EXPECT_EQ(tileRect(*font, glyph(*font, 'B').tileID), kit::Rectangle(4, 0, 5, 7));
    // B's 7 + 2147483647 is past the largest height.
    EXPECT_EQ(font->getFontHeight(), INT32_MAX);
}

TEST_F(NyxBitmapFontTest, WidthsPastTheIntegerLimitsSaturate) {
    auto font = std::make_shared<NyxBitmapFont>();
    font->loadAngelCode(page(), std::string(R"(<font><chars>
        <char id="65" x="0" y="0" width="4" height="8" xoffset="0" yoffset="0" xadvance="2147483647"/>
        <char id="66" x="4" y="0" width="5" height="7" xoffset="0" yoffset="0" xadvance="2147483647"/>
        <char id="67" x="9" y="0" width="1" height="7" xoffset="0" yoffset="0" xadvance="1"/>
        </chars></font>)"));
    struct Case {
        std::string text;
        int32_t spacing;
        double scale;
        int32_t width;
    };
    // The advances are summed first, then scaled, then the spacing is added, and each step clamps
    // to the int32 range. Example: "AC" with spacing -5 clamps 2147483647 + 1 to INT32_MAX, then
    // subtracts 5. "AB" at scale -3 gives a product below INT32_MIN, which clamps to INT32_MIN.
    const Case cases[] = {
        {"AB", 0, 1, INT32_MAX},
        {"AB", 1, 1, INT32_MAX},
        {"A", 0, 1, INT32_MAX},
        {"CC", INT32_MAX, 1, INT32_MAX},
        {"CCC", INT32_MAX, 1, INT32_MAX},
        {"CCC", INT32_MIN, 1, INT32_MIN},
        {"AB", INT32_MIN, 1, -1},  // the advances saturated, then one spacing
        {"AC", -5, 1, INT32_MAX - 5},
        {"AB", 0, -3, INT32_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(font->getTextWidth(c.text, c.spacing, c.scale), c.width) << c.text << " " << c.spacing << " " << c.scale;
}

TEST_F(NyxBitmapFontTest, ADescriptionWithoutCharsOrDataLeavesTheFontEmpty) {
    auto font = std::make_shared<NyxBitmapFont>();
    // loadAngelCode returns the font itself even when the description has no chars.
    EXPECT_EQ(font->loadAngelCode(page(), std::string("<font><info face='x'/></font>")), font);
    EXPECT_EQ(font->get_numLetters(), 0);
    // With a null page the full description still yields no glyphs and no pixels.
    font->loadAngelCode(nullptr, std::string(FIXTURE));
    EXPECT_EQ(font->get_numLetters(), 0);
    EXPECT_EQ(font->get_pixels(), nullptr);
    // A description of std::nullopt also leaves every width at 0.
    font->loadAngelCode(page(), std::nullopt);
    EXPECT_EQ(font->getTextWidth("AB"), 0);
}

TEST_F(NyxBitmapFontTest, ADamagedOrHostileDescriptionIsAClearErrorAndLeavesTheFontEmpty) {
    std::string deep;
    // Builds 100000 nested elements.
    for (int i = 0; i < 100000; ++i) deep += "<font>";
    for (int i = 0; i < 100000; ++i) deep += "</font>";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"cut short", R"(<font><chars><char id="65" x="0)"},
        {"not xml", "\x89PNG\r\n\x1a\n"},
        {"empty", ""},
        {"unclosed", "<font><chars></font>"},
        {"entity expansion", R"(<?xml version="1.0"?><!DOCTYPE font [<!ENTITY a "aaaaaaaaaa">
            <!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">]><font><chars><char id="&b;"/></chars></font>)"},
        {"external entity", R"(<?xml version="1.0"?><!DOCTYPE font [<!ENTITY x SYSTEM "file:///etc/passwd">]>
            <font><chars><char id="65" x="&x;"/></chars></font>)"},
        {"deep nesting", deep},
    };
    // Each case starts from a loaded fixture, so the checks after the catch show that a failed
    // load also empties a font that already had glyphs.
    for (const auto& [what, xml] : cases) {
        auto font = fixture();
        try {
            font->loadAngelCode(page(), xml);
            ADD_FAILURE() << what << ": no error";
        } catch (const nyx::util::NyxError& e) {
            // The message is matched as a substring, so the parser's own detail may follow it.
            EXPECT_NE(std::string(e.what()).find("Bitmap font description cannot be read"), std::string::npos)
                << what << ": " << e.what();
        }
        EXPECT_EQ(font->get_numLetters(), 0) << what;
        EXPECT_EQ(font->getTextWidth("AB"), 0) << what;
        EXPECT_EQ(font->get_pixels(), nullptr) << what;
    }
}

// --- pixel sheets ---

TEST_F(NyxBitmapFontTest, APixelSheetIsCutWhereTheBackgroundSeparatesGlyphs) {
    // The colour filling the rest of the sheet separates the glyphs, so the two 3 x 5 blocks with
    // a gap between them become two glyphs.
    auto sheet = std::make_shared<kit::BitmapData>(20, 10, true, 0xFFFF00FFu);
    sheet->fillRect(kit::Rectangle(1, 1, 3, 5), 0xFF000000u);
    sheet->fillRect(kit::Rectangle(6, 1, 3, 5), 0xFF000000u);
    auto font = std::make_shared<NyxBitmapFont>();
    EXPECT_EQ(font->loadPixelizer(sheet, "AB"), font);
    ASSERT_NE(font->_tileRects, nullptr);
    ASSERT_EQ(font->_tileRects->size(), 2u);
    EXPECT_EQ(*(*font->_tileRects)[0], kit::Rectangle(1, 1, 3, 5));
    EXPECT_EQ(*(*font->_tileRects)[1], kit::Rectangle(6, 1, 3, 5));
    // The height is the tallest glyph's 5. Advances equal the glyph widths and offsets are 0, so
    // "ABBA" is 4 x 3 = 12.
    EXPECT_EQ(font->getFontHeight(), 5);
    EXPECT_EQ(font->get_numLetters(), 2);
    for (const int32_t code : {'A', 'B'}) {
        const auto& g = glyph(*font, code);
        EXPECT_EQ(g.xadvance, 3);
        EXPECT_EQ(g.xoffset, 0);
        EXPECT_EQ(g.yoffset, 0);
    }
    EXPECT_EQ(tileRect(*font, glyph(*font, 'B').tileID), kit::Rectangle(6, 1, 3, 5));
    // The region covers the whole sheet, 20 x 10.
    EXPECT_EQ(font->_region->width, 20);
    EXPECT_EQ(font->_region->height, 10);
    EXPECT_EQ(font->getTextWidth("ABBA"), 12);
}

TEST_F(NyxBitmapFontTest, PixelSheetRowsStartBelowTheTallestGlyphOfTheRowAbove) {
    // Row 1: a 2 x 3 and a 2 x 5 glyph; row 2 (at y 6, one below the taller) one 4 x 2 glyph,
    // touching the sheet's right and bottom edges.
    auto sheet = std::make_shared<kit::BitmapData>(8, 8, true, 0xFF00FF00u);
    sheet->fillRect(kit::Rectangle(1, 0, 2, 3), 0xFFFFFFFFu);
    sheet->fillRect(kit::Rectangle(4, 0, 2, 5), 0xFFFFFFFFu);
    sheet->fillRect(kit::Rectangle(4, 6, 4, 2), 0xFFFFFFFFu);
    auto font = std::make_shared<NyxBitmapFont>();
    font->loadPixelizer(sheet, "ij");
    // Three glyphs come from a string of only two letters.
    ASSERT_EQ(font->_tileRects->size(), 3u);
    EXPECT_EQ(*(*font->_tileRects)[0], kit::Rectangle(1, 0, 2, 3));
    EXPECT_EQ(*(*font->_tileRects)[1], kit::Rectangle(4, 0, 2, 5));
    EXPECT_EQ(*(*font->_tileRects)[2], kit::Rectangle(4, 6, 4, 2));
    // More glyphs than letters: the last is stored under code 0.
    EXPECT_EQ(glyph(*font, 'j').xadvance, 2);
    EXPECT_EQ(glyph(*font, 0).xadvance, 4);
    EXPECT_EQ(font->getFontHeight(), 5);
}

TEST_F(NyxBitmapFontTest, AnEmptyOrPlainSheetGivesNoGlyphs) {
    auto font = std::make_shared<NyxBitmapFont>();
    // A sheet of one colour gives no glyphs, and so do a zero-sized sheet and a null one.
    font->loadPixelizer(std::make_shared<kit::BitmapData>(6, 6, true, 0xFF123456u), "ABC");
    EXPECT_EQ(font->get_numLetters(), 0);
    font->loadPixelizer(std::make_shared<kit::BitmapData>(0, 0), "ABC");
    EXPECT_EQ(font->get_numLetters(), 0);
    font->loadPixelizer(nullptr, "ABC");
    // The letter string is kept even though the null sheet gives no glyphs.
    EXPECT_EQ(font->_glyphString, "ABC");
    EXPECT_EQ(font->getTextWidth("ABC"), 0);
}

// --- life ---

TEST_F(NyxBitmapFontTest, ADisposedFontIsEmptyUntilItIsLoadedAgain) {
    auto font = fixture();
    const auto entry = font->cachedGraphics;
    const int uses = entry->useCount;
    // dispose releases one use of the shared cached graphics entry and empties the glyph data;
    // afterwards width, height and render all give nothing.
    font->dispose();
    EXPECT_EQ(entry->useCount, uses - 1);
    EXPECT_EQ(font->get_pixels(), nullptr);
    EXPECT_EQ(font->getTextWidth("AB"), 0);
    EXPECT_EQ(font->getFontHeight(), 0);
    std::vector<double> data;
    font->render(data, "AB", 0xFFFFFF, 0xFFFFFF, 1, 0, 0, 0, 1);
    EXPECT_TRUE(data.empty());

    // A reload counts its own letters from 0.
    font->loadAngelCode(page(), std::string(FIXTURE));
    EXPECT_EQ(font->get_numLetters(), 6);
    EXPECT_EQ(font->getTextWidth("AB"), 11);
    // A second load of the same description still counts 6.
    font->loadAngelCode(page(), std::string(FIXTURE));
    EXPECT_EQ(font->get_numLetters(), 6);
}

TEST_F(NyxBitmapFontTest, TheStoreKeepsFontsByNameUntilItIsCleared) {
    NyxBitmapFont::clearStorage();
    EXPECT_EQ(NyxBitmapFont::fetch("any"), nullptr);
    auto first = fixture();
    auto second = fixture();
    // Storing under an existing name replaces the font, and the same font may sit under two names.
    NyxBitmapFont::store("title", first);
    EXPECT_EQ(NyxBitmapFont::fetch("title"), first);
    NyxBitmapFont::store("title", second);
    EXPECT_EQ(NyxBitmapFont::fetch("title"), second);
    NyxBitmapFont::store("hud", first);

    // Removing hands the font back whole.
    EXPECT_EQ(NyxBitmapFont::remove("hud"), first);
    // A second remove of the same name finds nothing.
    EXPECT_EQ(NyxBitmapFont::remove("hud"), nullptr);
    EXPECT_EQ(NyxBitmapFont::fetch("hud"), nullptr);
    EXPECT_EQ(first->getTextWidth("AB"), 11);

    // Clearing disposes what is stored.
    NyxBitmapFont::clearStorage();
    EXPECT_EQ(NyxBitmapFont::fetch("title"), nullptr);
    EXPECT_EQ(second->getTextWidth("AB"), 0);
    EXPECT_EQ(second->get_pixels(), nullptr);
    // first was removed before the clear, so it keeps its glyphs; second was still stored, so the
    // clear emptied it.
    EXPECT_EQ(first->getTextWidth("AB"), 11);
}

TEST_F(NyxBitmapFontTest, FontsAndTheirGlyphsAreReachableByName) {
    // The engine's classes must be registered before a class can be resolved by its dotted name.
    nyx::registerEngineClasses();
    using nyx::util::NyxReflect;
    const auto* cls = NyxReflect::resolveClass("nyx.text.nyxText.NyxBitmapFont");
    ASSERT_NE(cls, nullptr);
    auto font = std::dynamic_pointer_cast<NyxBitmapFont>(cls->createInstance());
    ASSERT_NE(font, nullptr);
    // On a fresh font, before any load, bgTileID reads -1.
    EXPECT_EQ(NyxReflect::getProperty(font, "bgTileID").asInt(), -1);
    font->loadAngelCode(page(), std::string(FIXTURE));
    EXPECT_EQ(NyxReflect::getProperty(font, "numLetters").asInt(), 6);
    // callMethod reaches getFontHeight by name and gives the same 11 as the direct call.
    EXPECT_EQ(NyxReflect::callMethod(font, "getFontHeight").asInt(), 11);
    const auto symbol = font->_glyphs.at('A');
    EXPECT_EQ(NyxReflect::getProperty(symbol, "xadvance").asInt(), 5);
    // A class under this name must also be registered.
    EXPECT_NE(NyxReflect::resolveClass("nyx.text.nyxText._NyxBitmapFont.HelperSymbol"), nullptr);
}

}  // namespace
}  // namespace nyxtest
