/*
 * Tests NyxText, a sprite that lays out its text in a kit TextField and renders it into a bitmap
 * the same width as the field and int(textHeight + 4) pixels high. The groups cover size and
 * layout, the dirty flag that defers rendering until draw or calcFrame, property setters and
 * reflection, range formats, alignment and borders. Each test builds its sprites inside a
 * TextFixture and checks the result through fixture helpers such as inked and picture. Rendering
 * is compared pixel for pixel against a field drawn alone or against rows of expected characters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kit/BitmapData.h"
#include "kit/TextField.h"
#include "kit/TextFormatAlign.h"
#include "nyx/NyxClasses.h"
#include "nyx/NyxG.h"
#include "nyx/system/NyxAssets.h"
#include "nyx/system/frontEnds/BitmapFrontEnd.h"
#include "nyx/text/NyxText.h"
#include "nyx/text/NyxTextFormat.h"
#include "nyx/text/TextFixture.h"
#include "nyx/util/NyxReflect.h"
#include "nyx/util/loaders/CachedGraphics.h"

using nyx::text::NyxText;
using nyx::text::NyxTextFormat;

namespace nyxtest {
namespace {

using Points = std::set<std::pair<int, int>>;

// Collects the (x, y) pairs from inked into an ordered set, so two bitmaps can be compared by
// where they carry ink, whatever the order the pairs came in.
Points inkSet(const kit::BitmapData& b) {
    const auto v = inked(b);
    return Points(v.begin(), v.end());
}

// --- construction and size ---

class NyxTextBasics : public TextFixture {};

// Arguments are x, y, field width and text. The two setters leave the sprite dirty until draw
// renders it, and after that the bitmap takes its width from the field, not from the text.
TEST_F(NyxTextBasics, TheTitleScreensPromptIsBlackTextAsWideAsItsField) {
    auto t = std::make_shared<NyxText>(10, 20, 295, "PRESS SPACE TO START");
    t->set_size(20);
    t->set_color(0x000000);
    EXPECT_TRUE(t->dirty);
    t->draw();
    EXPECT_FALSE(t->dirty);

    const auto bitmap = t->get_pixels();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->get_width(), 295);
    // The height is truncated after adding the 4 pixels of padding: a text height of 22.6 gives
    // int(26.6) = 26.
    EXPECT_EQ(bitmap->get_height(), static_cast<int>(t->get_textField()->get_textHeight() + 4));
    EXPECT_EQ(t->get_width(), 295);
    EXPECT_EQ(t->get_height(), bitmap->get_height());
    EXPECT_EQ(t->frames, 1);
    // One line of size-20 glyphs, every inked pixel black.
    EXPECT_EQ(t->get_textField()->get_numLines(), 1);
    const auto ink = inked(*bitmap);
    ASSERT_GT(ink.size(), 100u);
    // getPixel drops the alpha byte, so even partly covered edge pixels must have RGB 0 to pass as
    // black.
    for (const auto& [x, y] : ink) ASSERT_EQ(bitmap->getPixel(x, y), 0u) << x << "," << y;
    EXPECT_EQ(t->get_font(), nyx::system::NyxAssets::FONT_DEFAULT);
    EXPECT_EQ(t->allowCollisions, nyx::NyxObject::NONE);
    EXPECT_FALSE(t->moves);
}

// Each size is checked against a fresh TextField given the same text and a white default format,
// drawn into a transparent bitmap of the same size.
TEST_F(NyxTextBasics, TheBitmapHoldsTheFieldsGlyphsPixelForPixel) {
    for (const double size : {8.0, 16.0, 24.0}) {
        auto t = text("Wrenfield 0123", 200, size);
        // The same text laid out by a field of its own, drawn alone without the sprite.
        auto field = std::make_shared<kit::TextField>();
        field->set_width(200);
        field->set_height(t->get_pixels()->get_height());
        field->set_defaultTextFormat(kit::TextFormat(nyx::system::NyxAssets::FONT_DEFAULT, size, 0xFFFFFF));
        field->set_text("Wrenfield 0123");
        kit::BitmapData alone(200, t->get_pixels()->get_height(), true, 0);
        alone.draw(std::static_pointer_cast<kit::DisplayObject>(field));
        EXPECT_EQ(picture(*t->get_pixels()), picture(alone)) << size;
        // Whole-pixel glyphs: most inked pixels are fully covered.
        int full = 0;
        const auto ink = inked(*t->get_pixels());
        // The top byte of getPixel32 is alpha. full * 2 > ink.size() means more than half of the
        // inked pixels are fully opaque.
        for (const auto& [x, y] : ink) full += (t->get_pixels()->getPixel32(x, y) >> 24) == 0xFF ? 1 : 0;
        EXPECT_GT(full * 2, static_cast<int>(ink.size())) << size;
    }
}

TEST_F(NyxTextBasics, TheBitmapHeightFollowsTheText) {
    auto t = text("one", 60);
    const int oneLine = t->get_pixels()->get_height();
    // set_text only marks the sprite dirty. The explicit calcFrame is what re-renders it before
    // the checks.
    t->set_text("one\ntwo\nthree");
    t->calcFrame();
    EXPECT_EQ(t->get_textField()->get_numLines(), 3);
    EXPECT_EQ(t->get_pixels()->get_height(), static_cast<int>(t->get_textField()->get_textHeight() + 4));
    // oneLine - 4 strips the padding back off, so three lines must be taller than twice one line's
    // text alone.
    EXPECT_GT(t->get_pixels()->get_height(), 2 * (oneLine - 4));
    EXPECT_EQ(t->frameHeight, t->get_pixels()->get_height());
    // The field is kept taller than the text, so no line is cut off.
    EXPECT_GE(t->get_textField()->get_height(), t->get_height());
}

TEST_F(NyxTextBasics, WordWrapBreaksLongTextIntoLinesOfTheField) {
    // A 40-pixel field is too narrow for the four words, so word wrap, which is on by default,
    // breaks them across lines.
    auto t = text("AAAA BBBB CCCC DDDD", 40);
    EXPECT_TRUE(t->get_wordWrap());
    const int wrapped = t->get_textField()->get_numLines();
    EXPECT_GT(wrapped, 1);

    // The setter returns the value it stored and also turns the field's multiline off. After
    // re-rendering, the text runs on one line, clipped to the unchanged 40-pixel width.
    EXPECT_FALSE(t->set_wordWrap(false));
    EXPECT_TRUE(t->dirty);
    EXPECT_FALSE(t->get_textField()->get_multiline());
    t->calcFrame();
    EXPECT_EQ(t->get_textField()->get_numLines(), 1);
    EXPECT_EQ(t->get_pixels()->get_width(), 40);
    // Setting the same value again changes nothing.
    t->set_wordWrap(false);
    EXPECT_FALSE(t->dirty);
}

TEST_F(NyxTextBasics, AnEmptyTextIsAClearedBitmapAsWideAsTheField) {
    // With no text argument the text is empty, yet the bitmap still gets the height of one empty
    // line plus the padding.
    auto t = std::make_shared<NyxText>(0, 0, 50);
    EXPECT_TRUE(t->get_text().empty());
    t->calcFrame();
    const auto bitmap = t->get_pixels();
    EXPECT_EQ(bitmap->get_width(), 50);
    EXPECT_EQ(bitmap->get_height(), static_cast<int>(t->get_textField()->get_textHeight() + 4));
    EXPECT_TRUE(inked(*bitmap).empty());
    EXPECT_FALSE(t->dirty);
}

TEST_F(NyxTextBasics, AWidthOfZeroIsValidAndDrawsNothing) {
    for (const int width : {0, -5}) {
        // The draw stack is cleared on each pass, so records only show what this pass's text sent
        // to the camera.
        camera->clearDrawStack();
        auto t = std::make_shared<NyxText>(5, 5, width, "Nothing to see");
        // A negative width is stored as 0 in the field, the same as a width of zero.
        EXPECT_EQ(t->get_textField()->get_width(), 0);
        t->set_text("Still nothing");
        t->draw();
        EXPECT_FALSE(t->dirty);
        // No tile over an empty bitmap, so no record reaches the camera.
        EXPECT_EQ(t->frame, nullptr);
        EXPECT_EQ(t->get_pixels()->get_width(), 0);
        EXPECT_TRUE(records(*camera).empty());
        // Called with true while the text is still zero wide, and it must leave the sprite fit to
        // be widened and drawn below.
        t->calcFrame(true);
        // Growing the field later makes the text appear.
        t->set_width(80);
        t->draw();
        EXPECT_EQ(t->get_pixels()->get_width(), 80);
        EXPECT_NE(t->frame, nullptr);
        EXPECT_FALSE(inked(*t->get_pixels()).empty());
    }
}

TEST_F(NyxTextBasics, TheTextIsDrawnThroughTheCamera) {
    auto t = std::make_shared<NyxText>(10, 30, 60, "HI");
    // The copy is taken before rendering the frame, so it holds the sprite's own pixels for
    // comparison.
    const auto own = t->get_pixels()->clone();
    const auto frame = renderFrame({t});
    // The camera shows the sprite's bitmap at (10, 30): the covered pixels exactly, the edges
    // within the rounding of the camera's blending.
    int compared = 0;
    for (const auto& [x, y] : inked(*own)) {
        const uint32_t want = own->getPixel32(x, y), got = frame->getPixel32(10 + x, 30 + y);
        // Opaque pixels must match exactly. Partial ones may differ by up to 2 in alpha, from the
        // camera's blending.
        if ((want >> 24) == 0xFF) {
            ASSERT_EQ(got, want) << x << "," << y;
            ++compared;
        } else {
            ASSERT_NEAR(static_cast<int>(got >> 24), static_cast<int>(want >> 24), 2) << x << "," << y;
        }
    }
    EXPECT_GT(compared, 0);
    // Equal counts mean the camera drew no ink anywhere outside the text's own pixels.
    EXPECT_EQ(inked(*frame).size(), inked(*own).size());
}

// --- the dirty flag ---

class NyxTextDirty : public TextFixture {};

TEST_F(NyxTextDirty, ConstructionRendersAtOnceAndLeavesTheSpriteClean) {
    auto t = std::make_shared<NyxText>(0, 0, 60, "Ready");
    EXPECT_FALSE(t->dirty);
    EXPECT_FALSE(inked(*t->get_pixels()).empty());
}

// Each case starts from a fresh, clean "Ready" text 60 wide at the default size of 8. Most setters
// compare against the stored value, but set_size and set_font mark dirty even when the value is
// unchanged. While the style is BORDER_NONE, the border colour, size and quality setters do not
// mark dirty, because they do not change the look.
TEST_F(NyxTextDirty, EachSetterMarksDirtyOnlyWhenTheLookChanges) {
    struct Case {
        const char* what;
        std::function<void(NyxText&)> change;
        bool dirty;
    };
    const std::vector<Case> cases = {
        {"same text", [](NyxText& t) { t.set_text("Ready"); }, false},
        {"new text", [](NyxText& t) { t.set_text("Steady"); }, true},
        {"same size", [](NyxText& t) { t.set_size(8); }, true},
        {"same colour", [](NyxText& t) { t.set_color(0xFFFFFF); }, false},
        {"new colour", [](NyxText& t) { t.set_color(0x00FF00); }, true},
        {"bold", [](NyxText& t) { t.set_bold(true); }, true},
        {"italic", [](NyxText& t) { t.set_italic(true); }, true},
        {"alignment", [](NyxText& t) { t.set_alignment("right"); }, true},
        {"font", [](NyxText& t) { t.set_font(nyx::system::NyxAssets::FONT_DEFAULT); }, true},
        {"same width", [](NyxText& t) { t.set_width(60); }, false},
        {"new width", [](NyxText& t) { t.set_width(61); }, true},
        {"border style", [](NyxText& t) { t.set_borderStyle(NyxText::BORDER_SHADOW); }, true},
        {"same border style", [](NyxText& t) { t.set_borderStyle(NyxText::BORDER_NONE); }, false},
        {"border colour without border", [](NyxText& t) { t.set_borderColor(0xFF0000); }, false},
        {"border size without border", [](NyxText& t) { t.set_borderSize(3); }, false},
        {"border quality without border", [](NyxText& t) { t.set_borderQuality(0.5); }, false},
        {"format", [](NyxText& t) { t.addFormat(std::make_shared<NyxTextFormat>(0xFF0000), 0, 2); }, true},
        {"clear no filters", [](NyxText& t) { t.clearFilters(); }, false},
        {"alpha", [](NyxText& t) { t.set_alpha(0.5); }, true},
    };
    for (const Case& c : cases) {
        auto t = std::make_shared<NyxText>(0, 0, 60, "Ready");
        ASSERT_FALSE(t->dirty) << c.what;
        c.change(*t);
        // The case name is printed on failure so a failing row can be found in the table.
        EXPECT_EQ(t->dirty, c.dirty) << c.what;
    }
}

TEST_F(NyxTextDirty, BorderSettersMarkDirtyOnceABorderIsShown) {
    auto t = std::make_shared<NyxText>(0, 0, 60, "Ready");
    // Arguments are style, colour, size and quality. The calcFrame that follows cleans the sprite,
    // so later checks see only what each setter does.
    t->setBorderStyle(NyxText::BORDER_OUTLINE, 0x000000, 1, 1);
    t->calcFrame();
    // These repeat the values just set, so none of them may mark the sprite dirty.
    t->set_borderColor(0x000000);
    t->set_borderSize(1);
    t->set_borderQuality(1);
    EXPECT_FALSE(t->dirty);
    t->set_borderColor(0x112233);
    EXPECT_TRUE(t->dirty);
    // Each calcFrame clears the flag again, so each following check sees only the setter just
    // before it.
    t->calcFrame();
    t->set_borderSize(2);
    EXPECT_TRUE(t->dirty);
    t->calcFrame();
    t->set_borderQuality(0.5);
    EXPECT_TRUE(t->dirty);
}

TEST_F(NyxTextDirty, ADrawRendersOnlyAfterAChangeAndKeepsTheBitmapWhileItsSizeHolds) {
    auto t = std::make_shared<NyxText>(0, 0, 60, "AAAA");
    const auto bitmap = t->get_pixels();
    // version() is the bitmap's change counter, and it stays the same when nothing redraws into
    // the bitmap.
    const auto version = bitmap->version();
    t->draw();
    t->draw();
    EXPECT_EQ(bitmap->version(), version) << "a clean text is not rendered again";

    t->set_text("BBBB");
    t->set_color(0x00FF00);
    // Two changes in a row do not render anything. Only the next draw renders, once, with both of
    // them.
    EXPECT_EQ(bitmap->version(), version) << "nothing is rendered at the time of the change";
    t->draw();
    EXPECT_FALSE(t->dirty);
    EXPECT_NE(bitmap->version(), version);
    // Same size: the same bitmap, cleared and drawn again, and the same cache entry.
    EXPECT_EQ(t->get_pixels(), bitmap);
    for (const auto& [x, y] : inked(*bitmap)) ASSERT_EQ(bitmap->getPixel(x, y), 0x00FF00u);

    // When the text grows to two lines, the height changes, so the old bitmap is disposed and a
    // new one is made under the same cache key.
    const auto entryKey = t->cachedGraphics->key;
    t->set_text("CCCC\nDDDD");
    t->draw();
    EXPECT_NE(t->get_pixels(), bitmap) << "a taller text needs a new bitmap";
    EXPECT_EQ(t->cachedGraphics->key, entryKey) << "made again under the same key";
    EXPECT_TRUE(bitmap->isDisposed());
}

TEST_F(NyxTextDirty, AFractionalTextHeightKeepsTheBitmap) {
    auto t = std::make_shared<NyxText>(0, 0, 60);
    // Half a pixel between lines gives a text height with a fraction.
    kit::TextFormat leading;
    // A leading of 0.5 adds half a pixel between the lines, giving a text height with a fraction.
    leading.leading = 0.5;
    t->get_textField()->set_defaultTextFormat(leading);
    t->set_text("AA\nAA");
    t->calcFrame();
    const double height = t->get_textField()->get_textHeight();
    ASSERT_NE(height, std::floor(height)) << "the case needs a text height with a fraction";
    const auto bitmap = t->get_pixels();
    // The height is truncated as elsewhere: 25.5 + 4 gives 29.
    EXPECT_EQ(bitmap->get_height(), static_cast<int>(height + 4));
    t->set_text("BB\nBB");
    t->draw();
    // The bitmap is kept even though its height came from a fractional value, so the fraction does
    // not count as a size change when the same-sized text is drawn again.
    EXPECT_EQ(t->get_pixels(), bitmap);
    EXPECT_FALSE(bitmap->isDisposed());
}

TEST_F(NyxTextDirty, FramePixelsAreACopyWithTheSpritesAlpha) {
    auto t = std::make_shared<NyxText>(0, 0, 60, "HI");
    // An alpha below 1 turns on the colour transform, and the forced calcFrame builds framePixels
    // as a separate copy.
    t->set_alpha(0.5);
    EXPECT_TRUE(t->useColorTransform);
    t->calcFrame(true);
    const auto bitmap = t->get_pixels();
    ASSERT_NE(t->framePixels, nullptr);
    EXPECT_EQ(t->framePixels->get_width(), bitmap->get_width());
    EXPECT_EQ(t->framePixels->get_height(), bitmap->get_height());
    int compared = 0;
    for (const auto& [x, y] : inked(*bitmap)) {
        if ((bitmap->getPixel32(x, y) >> 24) != 0xFF) continue;
        // 0.5 of 255 is 127.5, so the alpha of fully covered pixels may round to 0x7F or 0x80,
        // within the tolerance of 1.
        EXPECT_NEAR(static_cast<int>(t->framePixels->getPixel32(x, y) >> 24), 0x80, 1) << x << "," << y;
        EXPECT_EQ(t->framePixels->getPixel(x, y), 0xFFFFFFu);
        ++compared;
    }
    EXPECT_GT(compared, 0);
    // The bitmap itself keeps full opacity: the cameras apply the alpha when they draw it.
    t->set_alpha(1);
    EXPECT_FALSE(t->useColorTransform);
    t->calcFrame(true);
    EXPECT_EQ(picture(*t->framePixels), picture(*bitmap));
}

TEST_F(NyxTextDirty, AnInvisibleTextIsNotRendered) {
    auto t = std::make_shared<NyxText>(0, 0, 60, "AAAA");
    // With alpha 0, draw skips rendering and the sprite stays dirty, so the change is rendered
    // once the text is visible again.
    t->set_alpha(0);
    t->set_text("BBBB");
    t->draw();
    EXPECT_TRUE(t->dirty);
}

// --- properties ---

class NyxTextProperties : public TextFixture {};

TEST_F(NyxTextProperties, ColoursKeepTheirLow24Bits) {
    auto t = std::make_shared<NyxText>(0, 0, 60, "Tint");
    // The setter masks to the low 24 bits and returns what it stored: 0xFF123456 becomes 0x123456.
    EXPECT_EQ(t->set_color(static_cast<int32_t>(0xFF123456u)), 0x123456);
    EXPECT_EQ(t->color, 0x123456);
    EXPECT_EQ(t->_defaultFormat->color, 0x123456u);
    // The text colour is in the formats: the tile itself is never tinted.
    EXPECT_FALSE(t->isColored);
    t->set_borderColor(static_cast<int32_t>(0x80ABCDEFu));
    // The border colour is masked the same way: 0x80ABCDEF becomes 0xABCDEF.
    EXPECT_EQ(t->borderColor, 0xABCDEF);
}

TEST_F(NyxTextProperties, BorderQualityIsClampedToOneAndZero) {
    // Each pair is a value given and the value stored. Values above 1 become 1, below 0 become 0,
    // and values in range are kept as they are.
    const std::vector<std::pair<double, double>> cases = {{1.7, 1}, {-0.5, 0}, {0.25, 0.25}, {1, 1}, {0, 0}};
    for (const auto& [given, stored] : cases) {
        auto t = std::make_shared<NyxText>(0, 0, 60, "Q");
        t->set_borderQuality(given);
        EXPECT_EQ(t->borderQuality, stored) << given;
    }
}

TEST_F(NyxTextProperties, SetFormatSetsFontSizeColourAlignmentAndBorder) {
    auto t = std::make_shared<NyxText>(0, 0, 100, "Format");
    // Arguments are font (nullopt keeps the current one), size, colour, alignment, border style
    // and border colour. The call returns the sprite itself, so calls can be chained.
    auto self = t->setFormat(std::nullopt, 16, static_cast<int32_t>(0xFF00FF00u), std::string("center"),
                             NyxText::BORDER_OUTLINE, 0x0000FF);
    EXPECT_EQ(self, t);
    EXPECT_EQ(t->get_font(), nyx::system::NyxAssets::FONT_DEFAULT);
    EXPECT_EQ(t->get_size(), 16);
    EXPECT_EQ(t->_defaultFormat->color, 0x00FF00u);
    EXPECT_EQ(t->get_alignment(), "center");
    EXPECT_EQ(t->borderStyle, NyxText::BORDER_OUTLINE);
    EXPECT_EQ(t->borderColor, 0x0000FF);
    EXPECT_TRUE(t->get_embedded());
    EXPECT_TRUE(t->dirty);
    // The size reaches both the field's current text format and its default format, so text set
    // later takes it too.
    EXPECT_EQ(t->get_textField()->getTextFormat().size, 16);
    EXPECT_EQ(t->get_textField()->get_defaultTextFormat().size, 16);

    // The last argument, false, sets the font as a system font rather than an embedded one.
    t->setFormat(std::string("Some System Font"), 8, 0xFFFFFF, std::nullopt, NyxText::BORDER_NONE, 0, false);
    EXPECT_EQ(t->get_font(), "Some System Font");
    EXPECT_EQ(t->get_systemFont(), "Some System Font");
    EXPECT_FALSE(t->get_embedded());
    // A system font that is not there still draws, with the default font.
    t->calcFrame();
    EXPECT_FALSE(inked(*t->get_pixels()).empty());
}

TEST_F(NyxTextProperties, AFontIsNamedByItsRegisteredName) {
    auto t = std::make_shared<NyxText>(0, 0, 60, "Font");
    // Setting a system font clears the embedded flag. set_font sets it again and returns the name
    // it was given.
    t->set_systemFont("Other");
    EXPECT_FALSE(t->get_embedded());
    EXPECT_EQ(t->set_font("atari small"), "atari small");
    EXPECT_TRUE(t->get_embedded());
    // The getter gives back FONT_DEFAULT for the name "atari small".
    EXPECT_EQ(t->get_font(), nyx::system::NyxAssets::FONT_DEFAULT);
}

TEST_F(NyxTextProperties, DtfCopyCopiesTheDefaultFormatsCharacterMembers) {
    auto t = std::make_shared<NyxText>(0, 0, 60, "Copy", 12);
    t->set_bold(true);
    t->set_alignment("right");
    // The copy holds the default format's font, size, colour, bold and align, while leftMargin and
    // leading stay unset.
    const auto copy = t->dtfCopy();
    EXPECT_EQ(copy->font, nyx::system::NyxAssets::FONT_DEFAULT);
    EXPECT_EQ(copy->size, 12);
    EXPECT_EQ(copy->color, 0xFFFFFFu);
    EXPECT_EQ(copy->bold, true);
    EXPECT_EQ(copy->align, "right");
    EXPECT_FALSE(copy->leftMargin.has_value());
    EXPECT_FALSE(copy->leading.has_value());
}

TEST_F(NyxTextProperties, TheClassIsReachableByName) {
    // The engine classes must be registered before a class can be resolved by name.
    nyx::registerEngineClasses();
    const auto* cls = nyx::util::NyxReflect::resolveClass("nyx.text.NyxText");
    ASSERT_NE(cls, nullptr);
    // Constructor arguments are passed as Dynamic values in the same order as the C++ constructor:
    // x, y, width and text.
    auto object = cls->createInstance({nyx::util::Dynamic(3.0), nyx::util::Dynamic(4.0), nyx::util::Dynamic(50),
                                       nyx::util::Dynamic("By name")});
    auto t = std::dynamic_pointer_cast<NyxText>(object);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->x, 3);
    EXPECT_EQ(t->get_size(), 8);
    EXPECT_EQ(t->get_text(), "By name");
    using nyx::util::NyxReflect;
    // Properties set by name go through the same setters, so the size marks dirty and
    // borderQuality is clamped: 3 becomes 1.
    NyxReflect::setProperty(object, "size", nyx::util::Dynamic(12.0));
    EXPECT_EQ(t->get_size(), 12);
    EXPECT_TRUE(t->dirty);
    NyxReflect::setProperty(object, "borderQuality", nyx::util::Dynamic(3.0));
    EXPECT_EQ(NyxReflect::getProperty(object, "borderQuality").asFloat(), 1);
    EXPECT_EQ(NyxReflect::getProperty(object, "text").asString(), "By name");
    // A colour set by name ends up in the default format, not as a tint on the tile.
    NyxReflect::setProperty(object, "color", nyx::util::Dynamic(0x102030));
    EXPECT_EQ(t->_defaultFormat->color, 0x102030u);
    EXPECT_FALSE(t->isColored);
}

TEST_F(NyxTextProperties, DestroyDropsTheFieldAndLeavesNothingToRender) {
    auto t = std::make_shared<NyxText>(0, 0, 60, "Gone");
    auto format = std::make_shared<NyxTextFormat>(0xFF0000);
    t->addFormat(format, 0, 1);
    // The cache entry is held here so it can still be checked after destroy has dropped the
    // sprite's own pointer to it.
    const auto entry = t->cachedGraphics;
    t->destroy();
    EXPECT_EQ(t->get_textField(), nullptr);
    EXPECT_TRUE(t->_formats.empty());
    // destroy also detaches each range format from its kit format.
    EXPECT_EQ(format->format, nullptr);
    EXPECT_EQ(t->cachedGraphics, nullptr);
    // The text's bitmap left the cache with its last user.
    EXPECT_TRUE(entry->key.empty());
    // With no field left, calcFrame does nothing: a dirty flag set by hand stays set, and the text
    // reads back empty.
    t->dirty = true;
    t->calcFrame();
    EXPECT_TRUE(t->dirty);
    EXPECT_EQ(t->get_text(), "");
}

// --- range formats ---

class NyxTextFormats : public TextFixture {};

TEST_F(NyxTextFormats, FormatsAreKeptInOrderOfStartAndOfAddition) {
    auto t = std::make_shared<NyxText>(0, 0, 60, "Formats here");
    // The fifth constructor argument is the start, so a and b both start at 5. addFormat without a
    // range keeps the format's own start.
    auto a = std::make_shared<NyxTextFormat>(0x110000, std::nullopt, std::nullopt, std::nullopt, 5);
    auto b = std::make_shared<NyxTextFormat>(0x220000, std::nullopt, std::nullopt, std::nullopt, 5);
    auto c = std::make_shared<NyxTextFormat>(0x330000);
    t->addFormat(a);
    t->addFormat(b);
    t->addFormat(c, 2, 4);
    ASSERT_EQ(t->_formats.size(), 3u);
    // Formats are sorted by start, and ties keep the order they were added in: c (start 2), then a
    // and b (start 5).
    EXPECT_EQ(t->_formats[0], c);
    EXPECT_EQ(t->_formats[1], a);
    EXPECT_EQ(t->_formats[2], b);
    EXPECT_EQ(c->start, 2);
    EXPECT_EQ(c->end, 4);
    // Removing moves the last format into the gap.
    t->removeFormat(c);
    // From [c, a, b], removing c moves b, the last one, into slot 0, giving [b, a]. Removal does
    // not re-sort the list.
    EXPECT_EQ(t->_formats[0], b);
    EXPECT_EQ(t->_formats[1], a);
}

TEST_F(NyxTextFormats, ARangeFormatColoursItsCharactersAndItsBorder) {
    auto t = std::make_shared<NyxText>(0, 0, 80, "AAAA");
    const auto plain = t->get_pixels()->clone();
    // Characters 1 and 2 red, the rest white.
    t->addFormat(std::make_shared<NyxTextFormat>(0xFF0000), 1, 3);
    t->calcFrame();
    const auto bitmap = t->get_pixels();
    EXPECT_EQ(inkSet(*bitmap), inkSet(*plain));
    // All four characters are the same glyph, so each is given an equal share of the text width. x
    // - 2 takes off the left gutter. For a width of 24 the advance is 6, and x = 10 gives (10 - 2)
    // / 6 = 1, a red character.
    const double advance = t->get_textField()->get_textWidth() / 4;
    for (const auto& [x, y] : inked(*bitmap)) {
        const int index = static_cast<int>((x - 2) / advance);
        const uint32_t expected = index == 1 || index == 2 ? 0xFF0000u : 0xFFFFFFu;
        ASSERT_EQ(bitmap->getPixel(x, y), expected) << x << "," << y;
        // The colour changes, but the coverage must stay the same as the plain render's.
        ASSERT_EQ(bitmap->getPixel32(x, y) >> 24, plain->getPixel32(x, y) >> 24) << x << "," << y;
    }
    // Clearing brings the default colour back to every character.
    t->clearFormats();
    t->calcFrame();
    EXPECT_EQ(picture(*t->get_pixels()), picture(*plain));
}

TEST_F(NyxTextFormats, AFormatStartingBeyondTheTextEndsTheFormatting) {
    auto t = std::make_shared<NyxText>(0, 0, 80, "AAAA");
    const auto plain = t->get_pixels()->clone();
    // Ranges: first covers [0,1) in blue, inside covers [0,4) in red, and beyond covers [10,12) in
    // green, past the end of the four-character text.
    auto beyond = std::make_shared<NyxTextFormat>(0x00FF00, std::nullopt, std::nullopt, std::nullopt, 10, 12);
    auto inside = std::make_shared<NyxTextFormat>(0xFF0000, std::nullopt, std::nullopt, std::nullopt, 0, 4);
    auto first = std::make_shared<NyxTextFormat>(0x0000FF, std::nullopt, std::nullopt, std::nullopt, 0, 1);
    t->addFormat(first);
    t->addFormat(inside);
    t->addFormat(beyond);
    // Removing the first moves the one beyond the text ahead of the one inside it.
    t->removeFormat(first);
    ASSERT_EQ(t->_formats[0], beyond);
    t->calcFrame();
    // Formatting stops at the first format that starts beyond the text, so inside is never applied
    // and the render matches the plain one.
    EXPECT_EQ(picture(*t->get_pixels()), picture(*plain));
}

// --- alignment ---

class NyxTextAlignment : public TextFixture {};

TEST_F(NyxTextAlignment, ASingleCentredLineMovesByWholePixels) {
    // Each string is rendered twice: left-aligned by the fixture helper, and centred in a field
    // 100 wide.
    for (const std::string s : {"A", "AB", "HELLO", "W"}) {
        auto left = text(s, 100);
        auto centred = std::make_shared<NyxText>(0, 0, 100, s);
        centred->set_alignment(kit::TextFormatAlign::CENTER);
        centred->calcFrame();
        const double textWidth = centred->get_textField()->get_textWidth();
        // The shift is floored to whole pixels: a text width of 13 gives floor(87 * 0.5) = 43.
        const int shift = static_cast<int>(std::floor((100 - textWidth) * 0.5));
        EXPECT_EQ(inkLeft(*centred->get_pixels()), inkLeft(*left->get_pixels()) + shift) << s;
        // The same pixels, moved.
        EXPECT_EQ(inked(*centred->get_pixels()).size(), inked(*left->get_pixels()).size()) << s;
    }
}

TEST_F(NyxTextAlignment, RightAlignmentEndsAtTheRightGutter) {
    auto left = text("AB", 100);
    auto right = std::make_shared<NyxText>(0, 0, 100, "AB");
    right->set_alignment(kit::TextFormatAlign::RIGHT);
    right->calcFrame();
    const double textWidth = right->get_textField()->get_textWidth();
    // The line ends 2 pixels (the gutter) inside the field.
    EXPECT_EQ(inkLeft(*right->get_pixels()), inkLeft(*left->get_pixels()) + static_cast<int>(100 - 4 - textWidth));
}

TEST_F(NyxTextAlignment, SeveralCentredLinesAreCentredByTheField) {
    auto t = std::make_shared<NyxText>(0, 0, 100, "A\nABCDEF");
    t->set_alignment(kit::TextFormatAlign::CENTER);
    t->calcFrame();
    ASSERT_EQ(t->get_textField()->get_numLines(), 2);
    const auto line0 = t->get_textField()->getLineMetrics(0);
    const auto line1 = t->get_textField()->getLineMetrics(1);
    // Each line centred in the 96 pixels inside the gutters, on its own.
    EXPECT_EQ(line0.x, 2 + std::floor((96 - line0.width) / 2));
    EXPECT_EQ(line1.x, 2 + std::floor((96 - line1.width) / 2));
    // The alignment is stored in the format of the characters themselves, not only in the field's
    // default format.
    EXPECT_EQ(t->get_textField()->getTextFormat(0, 1).align, "center");
}

// --- borders ---

class NyxTextBorders : public TextFixture {
protected:
    // The pixels of "H" drawn white with the border, and the plain glyph's coverage.
    struct Drawn {
        // The "H" rendered with the red border.
        std::shared_ptr<kit::BitmapData> bitmap;
        // The same "H" rendered with no border, used for its glyph coverage.
        std::shared_ptr<kit::BitmapData> glyph;
    };
    // Both sprites are 30 wide with the same text, so the plain one lines up pixel for pixel with
    // the bordered one.
    Drawn drawWith(int32_t style, double size, double quality) {
        auto plain = text("H", 30);
        auto t = text("H", 30);
        t->setBorderStyle(style, 0xFF0000, size, quality);
        t->calcFrame();
        return {t->get_pixels(), plain->get_pixels()};
    }

    // The glyph in white over the border colour wherever the glyph moved by one of the offsets
    // lands. Fully covered pixels are exact ('#', 'r'); an edge pixel of partial coverage, of
    // the glyph or of a border pass with no full one under it, is a blend ('?').
    static std::vector<std::string> expected(const kit::BitmapData& glyph,
                                             const std::vector<std::pair<int, int>>& offsets) {
        const int w = glyph.get_width(), h = glyph.get_height();
        const auto alpha = [&](int x, int y) { return glyph.getPixel32(x, y) >> 24; };
        std::vector<std::string> rows;
        for (int y = 0; y < h; ++y) {
            std::string row;
            for (int x = 0; x < w; ++x) {
                uint32_t border = 0;
                // A pixel counts as border at the strongest glyph coverage found at any of its
                // offsets from the pixel.
                for (const auto& [dx, dy] : offsets) border = std::max(border, alpha(x - dx, y - dy));
                const uint32_t a = alpha(x, y);
                // Glyph coverage is tested first because the text is drawn over the border.
                if (a == 0xFF) row += '#';
                else if (a > 0) row += '?';
                else if (border == 0xFF) row += 'r';
                else if (border > 0) row += '?';
                else row += '.';
            }
            rows.push_back(row);
        }
        return rows;
    }

    // Offsets at distance t: the 8 surrounding positions, or only the 4 diagonals.
    static std::vector<std::pair<int, int>> ring(int t, bool diagonalsOnly) {
        if (diagonalsOnly) return {{-t, -t}, {t, -t}, {t, t}, {-t, t}};
        return {{-t, -t}, {0, -t}, {t, -t}, {t, 0}, {t, t}, {0, t}, {-t, t}, {-t, 0}};
    }
};

TEST_F(NyxTextBorders, AShadowIsDrawnAtEachStepDownAndRight) {
    const auto d = drawWith(NyxText::BORDER_SHADOW, 3, 1);
    // Size 3 at quality 1 draws one pass at each step, offsets 1, 2 and 3 down and to the right.
    EXPECT_EQ(picture(*d.bitmap), expected(*d.glyph, {{1, 1}, {2, 2}, {3, 3}}));
}

TEST_F(NyxTextBorders, AnOutlineSurroundsTheGlyphAtEveryDistance) {
    auto offsets = ring(1, false);
    for (const auto& o : ring(2, false)) offsets.push_back(o);
    // Size 2 at quality 1 gives full rings at distances 1 and 2.
    const auto d = drawWith(NyxText::BORDER_OUTLINE, 2, 1);
    EXPECT_EQ(picture(*d.bitmap), expected(*d.glyph, offsets));
}

TEST_F(NyxTextBorders, AFastOutlineUsesOnlyTheDiagonals) {
    auto offsets = ring(1, true);
    for (const auto& o : ring(2, true)) offsets.push_back(o);
    // The fast outline draws the same distances as the full one, but only along the 4 diagonals.
    const auto d = drawWith(NyxText::BORDER_OUTLINE_FAST, 2, 1);
    EXPECT_EQ(picture(*d.bitmap), expected(*d.glyph, offsets));
}

TEST_F(NyxTextBorders, LowQualityDrawsFewerPassesFurtherApart) {
    // Size 2 at quality 0: one pass, at distance 2.
    const auto shadow = drawWith(NyxText::BORDER_SHADOW, 2, 0);
    EXPECT_EQ(picture(*shadow.bitmap), expected(*shadow.glyph, {{2, 2}}));
    // At size 2 and quality 0.5, the outline also draws a single ring, only at distance 2.
    const auto outline = drawWith(NyxText::BORDER_OUTLINE, 2, 0.5);
    EXPECT_EQ(picture(*outline.bitmap), expected(*outline.glyph, ring(2, false)));
}

TEST_F(NyxTextBorders, AnUnknownStyleDrawsNoBorder) {
    // 7 is not one of the border constants, so the picture must match the glyph with no offsets at
    // all.
    const auto d = drawWith(7, 2, 1);
    EXPECT_EQ(picture(*d.bitmap), expected(*d.glyph, {}));
}

TEST_F(NyxTextBorders, RangeFormatsGiveTheirOwnBorderColour) {
    auto t = std::make_shared<NyxText>(0, 0, 40, "HH");
    // Every character's border starts blue, with a shadow of size 1.
    t->setBorderStyle(NyxText::BORDER_SHADOW, 0x0000FF, 1, 1);
    // The second letter's border is red.
    t->addFormat(std::make_shared<NyxTextFormat>(std::nullopt, std::nullopt, std::nullopt, 0xFF0000), 1, 2);
    t->calcFrame();
    const auto bitmap = t->get_pixels();
    const double advance = t->get_textField()->get_textWidth() / 2;
    int blue = 0, red = 0;
    for (const auto& [x, y] : inked(*bitmap)) {
        const uint32_t p = bitmap->getPixel32(x, y);
        // Border pixels without text over them: the first letter's blue, the second's red.
        if (p == 0xFF0000FFu) {
            ++blue;
            EXPECT_LT(x - 1, 2 + advance) << x;
        } else if (p == 0xFFFF0000u) {
            ++red;
            EXPECT_GE(x - 1, 2 + advance) << x;
        }
    }
    EXPECT_GT(blue, 0);
    EXPECT_GT(red, 0);
}

}  // namespace
}  // namespace nyxtest
