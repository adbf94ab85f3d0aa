/*
 * Checks the kit's text support: registering and finding the embedded font, measuring text,
 * breaking and wrapping lines, alignment, per-range formats, auto-sizing, and drawing fields into
 * bitmaps. Every test runs in the Text fixture. SetUp registers the font first, and registering it
 * again hands back the same Font, so the `font` member is the one instance each lookup is compared
 * with. Fields come from `field`, which sets the default format before the text so the text takes
 * it, and pixels come from `render`. Many expected values add 2 or 4 because a field keeps a
 * 2-pixel gutter on each side of its text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "PixelGrid.h"
#include "kit/Assets.h"
#include "kit/BitmapData.h"
#include "kit/Error.h"
#include "kit/Font.h"
#include "kit/Render.h"
#include "kit/Resources.h"
#include "kit/Sprite.h"
#include "kit/TextField.h"
#include "kit/TextFieldAutoSize.h"
#include "kit/TextFormat.h"
#include "kit/TextFormatAlign.h"

using namespace kit;

namespace {

// Resource name of the embedded font; registerFont, Resources::get and Assets::getFont all accept
// it.
constexpr const char* FONT_RESOURCE = "KIT_font_nyx_system__NyxAssets_FontDefault";
// Family name the registered font reports; lookups by name are compared against it.
constexpr const char* FONT_NAME = "Atari Small";

// The box around every pixel with some alpha; empty when there is none.
struct Ink {
    // Exclusive edges, so a single inked pixel at (3, 5) gives left 3, top 5, right 4 and bottom
    // 6.
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    // Zero pixels marks an empty box; its edges then stay 0 and mean nothing.
    int pixels = 0;
    bool empty() const { return pixels == 0; }
    int width() const { return right - left; }
};

// Scans the rectangle [x0, x1) by [y0, y1) row by row; a negative x1 or y1 stands for the bitmap's
// full width or height, so inkOf(b) covers the whole bitmap.
Ink inkOf(const BitmapData& b, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
    if (x1 < 0) x1 = b.get_width();
    if (y1 < 0) y1 = b.get_height();
    Ink ink;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // getPixel32 packs alpha in the top byte, so any pixel with nonzero alpha, even a
            // faint edge, counts as ink.
            if ((b.getPixel32(x, y) >> 24) == 0) continue;
            // The first inked pixel seeds the box; without this the zero-initialised left and top
            // would stay at 0.
            if (ink.pixels == 0) {
                ink.left = x;
                ink.top = y;
                ink.right = x + 1;
                ink.bottom = y + 1;
            }
            // Rows are scanned top down, so top never moves after the seed, but left can still
            // move lower on later rows.
            ink.left = std::min(ink.left, x);
            ink.top = std::min(ink.top, y);
            ink.right = std::max(ink.right, x + 1);
            ink.bottom = std::max(ink.bottom, y + 1);
            ++ink.pixels;
        }
    return ink;
}

// Fixture shared by every test; it holds the registered font.
class Text : public ::testing::Test {
protected:
    // Runs before each test, so each test begins with the font registered.
    void SetUp() override { font = Font::registerFont(FONT_RESOURCE); }

    // A field of the built-in font at `size`, in colour.
    static std::shared_ptr<TextField> field(const std::string& text, double width = 100, double height = 30,
                                            double size = 8, uint32_t color = 0xFFFFFF) {
        auto t = std::make_shared<TextField>();
        // The default format must come before set_text, since text takes the default format only
        // when it is set (TheDefaultFormatIsCompleteAndSettingItMerges).
        t->set_defaultTextFormat(TextFormat(FONT_NAME, size, color));
        t->set_width(width);
        t->set_height(height);
        t->set_text(text);
        return t;
    }

    // The field drawn alone into a transparent bitmap of w x h, through its own position.
    static std::shared_ptr<BitmapData> render(const std::shared_ptr<TextField>& t, int w, int h) {
        // A transparent target filled with 0, so every pixel with alpha comes from the field.
        auto target = std::make_shared<BitmapData>(w, h, true, 0);
        Sprite holder;
        // The field is parented to a throwaway sprite so that its own x and y apply, then detached
        // so the same field can be rendered again.
        holder.addChild(t);
        renderToBitmap(holder, *target);
        holder.removeChild(t);
        return target;
    }

    std::shared_ptr<Font> font;
};

}  // namespace

// --- fonts ---

TEST_F(Text, TheEmbeddedFontRegistersUnderItsFamilyName) {
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->get_fontName(), FONT_NAME);
    EXPECT_EQ(font->get_fontStyle(), FontStyle::REGULAR);
    EXPECT_EQ(font->get_fontType(), FontType::EMBEDDED);
    // Every character of the string must have a glyph in the font.
    EXPECT_TRUE(font->hasGlyphs("VOLUME Corvalith"));
    // The registered instance itself must be in the list of registered fonts.
    const auto fonts = Font::enumerateFonts();
    EXPECT_NE(std::find(fonts.begin(), fonts.end(), font), fonts.end());
}

TEST_F(Text, RegisteringTheSameFontAgainGivesTheFirstOne) {
    // Count taken first, so the check at the end shows that neither registration added an entry.
    const auto count = Font::enumerateFonts().size();
    EXPECT_EQ(Font::registerFont(FONT_RESOURCE), font);
    const auto bytes = Resources::get(FONT_RESOURCE);
    // Registering the same resource's bytes also yields the first Font.
    EXPECT_EQ(Font::registerFont(std::span<const unsigned char>(bytes.data(), bytes.size())), font);
    EXPECT_EQ(Font::enumerateFonts().size(), count);
}

TEST_F(Text, FontsAreFoundByNameInAnyCaseAndByTheirFilesFamily) {
    EXPECT_EQ(Font::find(FONT_NAME), font);
    EXPECT_EQ(Font::find("atari small"), font);
    // A lookup by the font file's family name finds the font too.
    EXPECT_EQ(Font::find("Atari"), font);
    // find gives nullptr for an unknown name, unlike resolve below, which falls back to the
    // default font.
    EXPECT_EQ(Font::find("No Such Font"), nullptr);
    // No bold face is registered: the regular one serves and is emboldened when drawn.
    EXPECT_EQ(Font::find(FONT_NAME, true, false), font);
}

TEST_F(Text, AnUnknownFontFallsBackToTheDefaultFont) {
    EXPECT_EQ(Font::resolve("No Such Font"), Font::get_defaultFont());
    EXPECT_NE(Font::get_defaultFont(), nullptr);

    auto known = field("Fallback");
    auto unknown = field("Fallback");
    // A TextFormat built from a string alone sets only the font; the field keeps the requested
    // name in its format.
    unknown->setTextFormat(TextFormat(std::string("No Such Font")));
    EXPECT_EQ(unknown->getTextFormat().font, "No Such Font");
    EXPECT_GT(unknown->get_textWidth(), 0);
    // Equal widths and equal pixels below show the unknown name is measured and drawn with a font
    // that lays out like the built-in one.
    EXPECT_EQ(unknown->get_textWidth(), known->get_textWidth());
    EXPECT_EQ(pixelsOf(*render(known, 100, 30)), pixelsOf(*render(unknown, 100, 30)));
}

TEST_F(Text, ABrokenFontBlobIsAnError) {
    const auto count = Font::enumerateFonts().size();
    // Bytes that are no font file; 137 gives an empty span and 140 the real font cut to its first
    // 64 bytes.
    const std::vector<unsigned char> junk = {'n', 'o', ' ', 'f', 'o', 'n', 't', 0, 1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_THROW(Font::registerFont(std::span<const unsigned char>(junk)), Error);
    EXPECT_THROW(Font::registerFont(std::span<const unsigned char>()), Error);
    // A real font cut short.
    const auto bytes = Resources::get(FONT_RESOURCE);
    EXPECT_THROW(Font::registerFont(std::span<const unsigned char>(bytes.data(), 64)), Error);
    // A resource name that does not exist fails as well.
    EXPECT_THROW(Font::registerFont(std::string("KIT_font_no_such_resource")), Error);
    // None of the failed registrations added a font.
    EXPECT_EQ(Font::enumerateFonts().size(), count);
    // Registers the junk again to check that the error message says the font cannot be read.
    try {
        Font::registerFont(std::span<const unsigned char>(junk));
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("cannot be read"), std::string::npos) << e.what();
    }
}

// --- measuring ---

TEST_F(Text, TextWidthGrowsWithTheText) {
    // Starting at 0 means the first check also requires "V" to have a positive width.
    double last = 0;
    // Each string adds one letter, so widths must rise strictly.
    for (const std::string s : {"V", "VO", "VOL", "VOLU", "VOLUM", "VOLUME"}) {
        auto t = field(s);
        EXPECT_GT(t->get_textWidth(), last) << s;
        last = t->get_textWidth();
    }
    // Without kerning, characters add their advances.
    EXPECT_DOUBLE_EQ(field("AA")->get_textWidth(), 2 * field("A")->get_textWidth());
    // Twice the size, twice the width (the font's outlines sit on its pixel grid).
    EXPECT_DOUBLE_EQ(field("VOLUME", 200, 40, 16)->get_textWidth(), 2 * field("VOLUME")->get_textWidth());
}

TEST_F(Text, OneLineIsAsHighAsTheFontsAscentAndDescent) {
    auto t = field("Hello");
    ASSERT_EQ(t->get_numLines(), 1);
    const TextLineMetrics m = t->getLineMetrics(0);
    EXPECT_GT(m.ascent, 0);
    EXPECT_GT(m.descent, 0);
    EXPECT_EQ(m.leading, 0);
    // With leading 0, a line's height is exactly ascent plus descent.
    EXPECT_DOUBLE_EQ(m.height, m.ascent + m.descent);
    EXPECT_DOUBLE_EQ(t->get_textHeight(), m.ascent + m.descent);
    EXPECT_DOUBLE_EQ(m.width, t->get_textWidth());
    // Left-aligned text starts after the 2-pixel gutter.
    EXPECT_DOUBLE_EQ(m.x, 2);  // the gutter
    // With one line, only index 0 is valid, and both neighbours throw.
    EXPECT_THROW(t->getLineMetrics(1), Error);
    EXPECT_THROW(t->getLineMetrics(-1), Error);
}

TEST_F(Text, LetterSpacingWidensTheText) {
    auto plain = field("ABCD");
    auto spaced = field("ABCD");
    TextFormat f;
    f.letterSpacing = 3;
    // Without a range the format applies to all the text, and fields left unset keep their values.
    spaced->setTextFormat(f);
    // Between four characters there are three gaps.
    EXPECT_DOUBLE_EQ(spaced->get_textWidth(), plain->get_textWidth() + 9);
}

TEST_F(Text, BoldTextIsWiderAndInkier) {
    auto plain = field("Bold");
    auto bold = field("Bold");
    TextFormat f;
    f.bold = true;
    bold->setTextFormat(f);
    EXPECT_GT(bold->get_textWidth(), plain->get_textWidth());
    // Bold is compared by inked pixel count, since the regular face is emboldened when drawn.
    EXPECT_GT(inkOf(*render(bold, 100, 30)).pixels, inkOf(*render(plain, 100, 30)).pixels);
}

// --- lines ---

TEST_F(Text, LineBreaksStartNewLines) {
    auto one = field("ABC");
    auto two = field("ABC\nDEF", 100, 40);
    two->set_multiline(true);
    ASSERT_EQ(two->get_numLines(), 2);
    EXPECT_EQ(two->getLineText(0), "ABC");
    EXPECT_EQ(two->getLineText(1), "DEF");
    EXPECT_DOUBLE_EQ(two->get_textHeight(), 2 * one->get_textHeight());
    const double lineHeight = two->getLineMetrics(0).height;

    auto out = render(two, 100, 40);
    // Gutter plus one line height: rows above the split hold only the first line. With a line
    // height of 9, the split is row 11.
    const int split = 2 + static_cast<int>(lineHeight);
    const Ink first = inkOf(*out, 0, 0, 100, split), second = inkOf(*out, 0, split, 100, 40);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    // The second line is the first one's height lower.
    EXPECT_EQ(second.top - first.top, static_cast<int>(lineHeight));
    // "\r\n" is one break; a break at the end leaves an empty last line.
    EXPECT_EQ(field("ABC\r\nDEF")->get_numLines(), 2);
    // A trailing break yields an empty second line that still counts toward textHeight.
    EXPECT_EQ(field("ABC\n")->get_numLines(), 2);
    EXPECT_DOUBLE_EQ(field("ABC\n")->get_textHeight(), 2 * one->get_textHeight());
}

TEST_F(Text, LeadingLiesBetweenLines) {
    auto plain = field("A\nB", 100, 60);
    auto led = field("A\nB", 100, 60);
    TextFormat f;
    // Leading of 5 goes between lines: two lines have one gap, so textHeight grows by 5 once.
    f.leading = 5;
    led->setTextFormat(f);
    EXPECT_DOUBLE_EQ(led->getLineMetrics(0).leading, 5);
    EXPECT_DOUBLE_EQ(led->get_textHeight(), plain->get_textHeight() + 5);
    const double h = plain->getLineMetrics(0).height;
    // Rows below the first line's bottom in the plain field; the second line's ink there moves
    // down by the leading.
    const int split = 2 + static_cast<int>(h);
    const Ink a = inkOf(*render(plain, 100, 60), 0, split, 100, 60);
    const Ink b = inkOf(*render(led, 100, 60), 0, split, 100, 60);
    EXPECT_EQ(b.top, a.top + 5);
}

TEST_F(Text, WordWrapBreaksAtSpacesWithinTheWidth) {
    // Widths of one and two words, without gutters, size the box below.
    const double word = field("AAA")->get_textWidth();
    const double twoWords = field("AAA BBB")->get_textWidth();
    // Room for two words and the gutters, not for three.
    auto t = field("AAA BBB CCC", twoWords + 4 + 1, 60);
    // The box is twoWords plus 4 for the gutters plus 1 spare pixel, so the third word must wrap.
    t->set_wordWrap(true);
    ASSERT_EQ(t->get_numLines(), 2);
    // The space where the line broke stays in the line's text, though not in its width.
    EXPECT_EQ(t->getLineText(0), "AAA BBB ");
    EXPECT_EQ(t->getLineText(1), "CCC");
    // The space where the line broke is not counted in its width.
    EXPECT_DOUBLE_EQ(t->getLineMetrics(0).width, twoWords);
    EXPECT_DOUBLE_EQ(t->getLineMetrics(1).width, word);
    // Each line fits in the box's width less both gutters.
    for (int i = 0; i < t->get_numLines(); ++i) EXPECT_LE(t->getLineMetrics(i).width, t->get_width() - 4);
    // No ink beyond the box's right gutter.
    auto out = render(t, 200, 60);
    // Ink may end at most one pixel past the right gutter's inner edge.
    EXPECT_LE(inkOf(*out).right, static_cast<int>(t->get_width()) - 2 + 1);

    // Unwrapped, the same text stays on one line.
    t->set_wordWrap(false);
    // Turning wrap off re-lays the text at once, with no new set_text.
    EXPECT_EQ(t->get_numLines(), 1);
}

TEST_F(Text, AWordLongerThanTheLineIsBrokenInside) {
    const double a = field("A")->get_textWidth();
    // Room for exactly three A's inside the gutters; with no space to break at, six A's split
    // three and three.
    auto t = field("AAAAAA", 3 * a + 4, 80);
    t->set_wordWrap(true);
    ASSERT_EQ(t->get_numLines(), 2);
    EXPECT_EQ(t->getLineText(0), "AAA");
    EXPECT_EQ(t->getLineText(1), "AAA");
    // Even a box too narrow for one character shows every character, one a line.
    auto narrow = field("AB", 1, 80);
    narrow->set_wordWrap(true);
    EXPECT_EQ(narrow->get_numLines(), 2);
}

// --- alignment ---

TEST_F(Text, AlignmentMovesTheInk) {
    const int W = 120;
    Ink ink[3];
    const char* aligns[3] = {TextFormatAlign::LEFT, TextFormatAlign::CENTER, TextFormatAlign::RIGHT};
    double textWidth = 0;
    for (int i = 0; i < 3; ++i) {
        auto t = field("VOLUME", W, 20);
        TextFormat f;
        f.align = aligns[i];
        t->setTextFormat(f);
        textWidth = t->get_textWidth();
        ink[i] = inkOf(*render(t, W, 20));
        ASSERT_FALSE(ink[i].empty());
        // Alignment only shifts the ink; its width is the same for all three.
        EXPECT_EQ(ink[i].width(), ink[0].width());
    }
    // Free width, truncated to whole pixels. If textWidth were 30, room would be 86, the centred
    // ink would sit 43 to the right and the right-aligned ink 86.
    const int room = static_cast<int>(W - 4 - textWidth);
    EXPECT_EQ(ink[1].left - ink[0].left, room / 2);
    EXPECT_EQ(ink[2].left - ink[0].left, room);
    // Left ink starts by the gutter; right ink ends by the other one.
    EXPECT_LE(ink[0].left, 2 + 1);
    // Right ink ends no further than one pixel short of the right gutter and never inside it.
    EXPECT_GE(ink[2].right, W - 2 - 1);
    EXPECT_LE(ink[2].right, W - 2);
}

TEST_F(Text, CentredLinesAreCentredEachOnItsOwn) {
    auto t = field("VOLUME\nV", 100, 40);
    TextFormat f;
    f.align = TextFormatAlign::CENTER;
    t->setTextFormat(f);
    // Width 100 less both gutters.
    const double room = 96;
    EXPECT_DOUBLE_EQ(t->getLineMetrics(0).x, 2 + std::floor((room - t->getLineMetrics(0).width) / 2));
    EXPECT_DOUBLE_EQ(t->getLineMetrics(1).x, 2 + std::floor((room - t->getLineMetrics(1).width) / 2));
}

TEST_F(Text, JustifiedWrappedLinesFillTheWidthButTheLastDoesNot) {
    const double twoWords = field("AA BB")->get_textWidth();
    // Ten pixels to spare beyond two words, so "CC" wraps and the first line is stretched to fill
    // the width.
    auto t = field("AA BB CC", twoWords + 4 + 10, 60);
    t->set_wordWrap(true);
    TextFormat f;
    f.align = TextFormatAlign::JUSTIFY;
    t->setTextFormat(f);
    ASSERT_EQ(t->get_numLines(), 2);
    auto out = render(t, 200, 60);
    const int split = 2 + static_cast<int>(t->getLineMetrics(0).height);
    const Ink first = inkOf(*out, 0, 0, 200, split), last = inkOf(*out, 0, split, 200, 60);
    // The first line's last word moves to the right edge; the last line stays left.
    EXPECT_GE(first.right, static_cast<int>(t->get_width()) - 2 - 1);
    // The last line stays left aligned and ends more than 10 pixels short of the right edge.
    EXPECT_LE(last.left, 3);
    EXPECT_LT(last.right, static_cast<int>(t->get_width()) - 10);
}

// --- colour and ink ---

TEST_F(Text, InkHasTheTextColour) {
    // Checks white, a green and a dark grey alike.
    for (uint32_t color : {0xFFFFFFu, 0x00B922u, 0x333333u}) {
        auto out = render(field("Corvalith", 100, 20, 8, color), 100, 20);
        int solid = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 100; ++x) {
                const uint32_t p = out->getPixel32(x, y);
                // Only fully opaque pixels are checked for colour; partly transparent edge pixels
                // are skipped.
                if ((p >> 24) != 0xFF) continue;
                EXPECT_EQ(p & 0xFFFFFF, color) << x << "," << y;
                ++solid;
            }
        // More than 20 solid pixels, so the colour check cannot pass on a near-empty bitmap.
        EXPECT_GT(solid, 20);
    }
}

TEST_F(Text, RangesTakeTheirOwnColour) {
    auto t = field("AAAABBBB", 100, 20, 8, 0x0000FF);
    TextFormat red;
    red.color = 0xFF0000;
    // The range end is exclusive: indices 0 to 3, the four A's.
    t->setTextFormat(red, 0, 4);
    EXPECT_EQ(t->getTextFormat(0, 4).color, 0xFF0000u);
    EXPECT_EQ(t->getTextFormat(4, 8).color, 0x0000FFu);
    EXPECT_FALSE(t->getTextFormat().color.has_value());  // mixed
    EXPECT_EQ(t->getTextFormat().font, FONT_NAME);       // common
    auto out = render(t, 100, 20);
    // With no kerning the B's begin at the gutter plus the width of "AAAA", so ink left of this
    // column belongs to the red run.
    const int half = 2 + static_cast<int>(field("AAAA")->get_textWidth());
    int reds = 0, blues = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 100; ++x) {
            const uint32_t p = out->getPixel32(x, y);
            if ((p >> 24) != 0xFF) continue;
            if (x < half) {
                // Opaque red in ARGB; the blue run below is 0xFF0000FF.
                EXPECT_EQ(p, 0xFFFF0000u) << x << "," << y;
                ++reds;
            } else {
                EXPECT_EQ(p, 0xFF0000FFu) << x << "," << y;
                ++blues;
            }
        }
    EXPECT_GT(reds, 0);
    EXPECT_GT(blues, 0);
}

TEST_F(Text, TextColourRecoloursTheTextAndTheDefault) {
    auto t = field("ABC", 100, 20, 8, 0xFFFFFF);
    // The colour is given with an alpha byte, but the getter returns only the RGB part, 0x123456.
    t->set_textColor(0xFF123456);
    // The whole current text takes the new colour as well.
    EXPECT_EQ(t->get_textColor(), 0x123456u);
    EXPECT_EQ(t->getTextFormat().color, 0x123456u);
    t->set_text("DEF");  // new text takes the default format
    EXPECT_EQ(t->getTextFormat().color, 0x123456u);
}

TEST_F(Text, AnEmptyTextHasNoInk) {
    auto t = field("", 100, 20);
    // Empty text has no width or height, yet still counts as one line.
    EXPECT_EQ(t->get_textWidth(), 0);
    EXPECT_EQ(t->get_textHeight(), 0);
    EXPECT_EQ(t->get_numLines(), 1);
    EXPECT_TRUE(inkOf(*render(t, 100, 20)).empty());
    // Only spaces draw nothing either.
    EXPECT_TRUE(inkOf(*render(field("   "), 100, 20)).empty());
}

TEST_F(Text, NothingIsDrawnOutsideTheField) {
    // A 30 by 6 box at (10, 5) with text longer than it; ink must stay within [10, 40) by [5, 11).
    auto t = field("A long line that does not fit", 30, 6);
    t->set_x(10);
    t->set_y(5);
    auto out = render(t, 200, 40);
    const Ink ink = inkOf(*out);
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.left, 10);
    EXPECT_GE(ink.top, 5);
    EXPECT_LE(ink.right, 40);
    EXPECT_LE(ink.bottom, 11);
}

TEST_F(Text, UnderlineDrawsALineUnderTheText) {
    auto plain = field("ABC");
    auto under = field("ABC");
    TextFormat f;
    f.underline = true;
    under->setTextFormat(f);
    const Ink a = inkOf(*render(plain, 100, 30)), b = inkOf(*render(under, 100, 30));
    EXPECT_GT(b.pixels, a.pixels);
    // Underline adds ink only below the text, so the top edge is unchanged.
    EXPECT_EQ(b.top, a.top);
}

// --- box and drawing ---

TEST_F(Text, AutoSizeFitsTheBoxToTheText) {
    auto t = field("VOLUME", 300, 300);
    t->set_x(100);
    // LEFT shrinks the 300 by 300 box to the text plus 4 for the gutters and keeps x at 100.
    t->set_autoSize(TextFieldAutoSize::LEFT);
    EXPECT_DOUBLE_EQ(t->get_width(), t->get_textWidth() + 4);
    EXPECT_DOUBLE_EQ(t->get_height(), t->get_textHeight() + 4);
    EXPECT_DOUBLE_EQ(t->get_x(), 100);
    const double w = t->get_width();
    t->set_text("VOLUME VOLUME");
    // Changing the text re-fits the box.
    EXPECT_GT(t->get_width(), w);
    EXPECT_DOUBLE_EQ(t->get_x(), 100);

    auto c = field("VOLUME", 300, 300);
    c->set_x(100);
    c->set_autoSize(TextFieldAutoSize::CENTER);
    // CENTER keeps the old box's centre, 100 + 300 / 2 = 250.
    EXPECT_DOUBLE_EQ(c->get_x() + c->get_width() / 2, 100 + 150);

    auto r = field("VOLUME", 300, 300);
    r->set_x(100);
    r->set_autoSize(TextFieldAutoSize::RIGHT);
    // RIGHT keeps the old right edge, 100 + 300 = 400.
    EXPECT_DOUBLE_EQ(r->get_x() + r->get_width(), 400);

    // Wrapping text keeps its width and fits only its height.
    auto wrapped = field("AAA BBB CCC", 40, 300);
    wrapped->set_wordWrap(true);
    wrapped->set_autoSize(TextFieldAutoSize::LEFT);
    // With word wrap the width stays at 40 and only the height is fitted.
    EXPECT_DOUBLE_EQ(wrapped->get_width(), 40);
    EXPECT_DOUBLE_EQ(wrapped->get_height(), wrapped->get_textHeight() + 4);

    // An unknown mode throws and leaves the mode as it was.
    EXPECT_THROW(t->set_autoSize("sideways"), Error);
    EXPECT_EQ(t->get_autoSize(), TextFieldAutoSize::LEFT);
}

TEST_F(Text, TheBoxIsTheFieldsBounds) {
    auto t = field("A", 50, 20);
    t->set_x(5);
    // scaleX is 2, yet width and getBounds(nullptr) both report the unscaled 50 by 20 box.
    t->set_scaleX(2);
    EXPECT_DOUBLE_EQ(t->get_width(), 50);  // the box
    const Rectangle r = t->getBounds(nullptr);
    EXPECT_DOUBLE_EQ(r.width, 50);
    EXPECT_DOUBLE_EQ(r.height, 20);
    // hitTestContent takes box coordinates; x 50 lies just past the box's exclusive right edge.
    EXPECT_TRUE(t->hitTestContent(49, 19));
    EXPECT_FALSE(t->hitTestContent(50, 0));
}

TEST_F(Text, FieldsDrawIntoABitmapThroughAMatrix) {
    auto t = field("Corvalith", 100, 20);
    BitmapData atOrigin(120, 40, true, 0);
    // Drawn without a matrix, the field lands at the bitmap's origin.
    atOrigin.draw(std::static_pointer_cast<DisplayObject>(t));
    BitmapData moved(120, 40, true, 0);
    Matrix m;
    // A whole-pixel translation, so the moved ink must match the original pixel for pixel.
    m.translate(7, 9);
    moved.draw(std::static_pointer_cast<DisplayObject>(t), &m);
    const Ink a = inkOf(atOrigin), b = inkOf(moved);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(b.left, a.left + 7);
    EXPECT_EQ(b.top, a.top + 9);
    EXPECT_EQ(b.pixels, a.pixels);
    // Compares every pixel of the original ink box with its shifted copy.
    for (int y = a.top; y < a.bottom; ++y)
        for (int x = a.left; x < a.right; ++x) EXPECT_EQ(moved.getPixel32(x + 7, y + 9), atOrigin.getPixel32(x, y));
}

TEST_F(Text, AChangeIsDrawnTheNextTime) {
    auto t = field("A", 100, 20);
    // Pixel count of "A"; "AAA" drawn through the same field must have more, so the change was
    // drawn.
    const int before = inkOf(*render(t, 100, 20)).pixels;
    t->set_text("AAA");
    EXPECT_GT(inkOf(*render(t, 100, 20)).pixels, before);
    t->set_textColor(0xFF0000);
    auto out = render(t, 100, 20);
    const Ink ink = inkOf(*out);
    bool red = false;
    for (int y = ink.top; y < ink.bottom; ++y)
        for (int x = ink.left; x < ink.right; ++x) red = red || out->getPixel32(x, y) == 0xFFFF0000u;
    EXPECT_TRUE(red);
}

TEST_F(Text, TheDefaultFormatIsCompleteAndSettingItMerges) {
    TextField t;
    const TextFormat& d = t.get_defaultTextFormat();
    // Every optional in the default format is filled in.
    EXPECT_TRUE(d.font && d.size && d.color && d.bold && d.italic && d.underline && d.align && d.leading &&
                d.letterSpacing);
    EXPECT_EQ(*d.align, TextFormatAlign::LEFT);
    // Only the size is given; the merge keeps the other values, such as the LEFT alignment.
    t.set_defaultTextFormat(TextFormat(std::nullopt, 20));
    EXPECT_EQ(t.get_defaultTextFormat().size, 20.0);
    EXPECT_EQ(t.get_defaultTextFormat().align, TextFormatAlign::LEFT);
    // The default format applies to text set afterwards, not before.
    t.set_text("A");
    // The current text keeps size 20, because a new default affects only text set after it.
    t.set_defaultTextFormat(TextFormat(std::nullopt, 8));
    EXPECT_EQ(t.getTextFormat().size, 20.0);
}

TEST_F(Text, FormatIndicesAreClampedAndASingleIndexMeansOneCharacter) {
    auto t = field("ABCDEF");
    TextFormat red;
    red.color = 0xFF0000;
    // A lone begin index formats one character, [2, 3).
    t->setTextFormat(red, 2);  // C only
    EXPECT_EQ(t->getTextFormat(2, 3).color, 0xFF0000u);
    EXPECT_EQ(t->getTextFormat(3, 4).color, 0xFFFFFFu);
    // An end past the text is clamped to 6, so E and F turn red.
    t->setTextFormat(red, 4, 100);  // E, F
    EXPECT_EQ(t->getTextFormat(4, 6).color, 0xFF0000u);
    // A range starting beyond the text and an empty range both change nothing, so D stays white.
    t->setTextFormat(red, 10, 20);  // beyond the text: nothing
    t->setTextFormat(red, 3, 3);    // empty range: nothing
    EXPECT_EQ(t->getTextFormat(3, 4).color, 0xFFFFFFu);
}

TEST_F(Text, BrokenUtf8DrawsWithoutFailing) {
    // A lead byte 0xC3 with no continuation byte, and 0xFF, which is never valid UTF-8.
    auto t = field(std::string("A\xC3") + "B\xFF");
    EXPECT_GT(t->get_textWidth(), 0);
    EXPECT_FALSE(inkOf(*render(t, 100, 30)).empty());
}

TEST_F(Text, TheAssetLibraryFindsRegisteredAndEmbeddedFonts) {
    EXPECT_EQ(Assets::getFont(FONT_NAME), font);
    // Assets::getFont also accepts the resource name.
    EXPECT_EQ(Assets::getFont(FONT_RESOURCE), font);
    EXPECT_EQ(Assets::getFont("No Such Font"), nullptr);
}

TEST_F(Text, AFieldIsOneBitmapCommandRepaintedOnlyAfterAChange) {
    auto t = field("Corvalith", 60, 12);
    // A field gives a single BITMAP command whose bitmap has the box's size, 60 by 12, and whose
    // source is the field.
    const DrawList first = collectDrawCommands(*t);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].kind, DrawKind::BITMAP);
    EXPECT_EQ(first[0].source, t.get());
    ASSERT_NE(first[0].bitmap, nullptr);
    EXPECT_EQ(first[0].bitmap->get_width(), 60);
    EXPECT_EQ(first[0].bitmap->get_height(), 12);
    // The bitmap's version is recorded to tell whether the field repaints.
    const uint64_t version = first[0].bitmap->version();

    const DrawList again = collectDrawCommands(*t);
    ASSERT_EQ(again.size(), 1u);
    // With no change, the same bitmap comes back at the same version, so nothing was repainted.
    EXPECT_EQ(again[0].bitmap, first[0].bitmap);
    EXPECT_EQ(again[0].bitmap->version(), version);

    t->set_text("Wrenfield");
    const DrawList changed = collectDrawCommands(*t);
    ASSERT_EQ(changed.size(), 1u);
    // After a text change the version rises, so the bitmap was repainted.
    EXPECT_GT(changed[0].bitmap->version(), version);
    // A box of no area draws nothing.
    t->set_width(0);
    // A box of zero width gives no draw commands.
    EXPECT_TRUE(collectDrawCommands(*t).empty());
}
