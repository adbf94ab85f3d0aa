/*
 * Checks the overlay shown while the game window has no focus: a darkened cover with a translucent
 * white play triangle and a faint logo. Tests render the overlay alone over a grey bitmap and
 * compare red channels, check that a redraw follows the game's scale and the camera zoom, and
 * drive focus events through GameHarness. NyxG::width, NyxG::height and NyxCamera::defaultZoom are
 * globals, so SetUp saves them and sets 720 × 405 at zoom 1, and TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "kit/BitmapData.h"
#include "kit/Render.h"
#include "nyx/NyxCamera.h"
#include "nyx/system/GameHarness.h"
#include "nyx/system/ui/NyxFocusLostScreen.h"

using nyx::NyxG;
using nyx::system::ui::NyxFocusLostScreen;

namespace {

// Opaque grey with red 0x80, which the darkening brings to about 0x40.
constexpr uint32_t GREY = 0xFF808080;

class NyxFocusLostScreenTest : public nyxtest::GameHarness {
protected:
    double savedZoom = 0;
    int32_t savedWidth = 0, savedHeight = 0;
    void SetUp() override {
        GameHarness::SetUp();
        savedZoom = nyx::NyxCamera::defaultZoom;
        savedWidth = NyxG::width;
        savedHeight = NyxG::height;
        nyx::NyxCamera::defaultZoom = 1;
        NyxG::width = 720;
        NyxG::height = 405;
    }
    void TearDown() override {
        GameHarness::TearDown();
        nyx::NyxCamera::defaultZoom = savedZoom;
        NyxG::width = savedWidth;
        NyxG::height = savedHeight;
    }
    // The overlay alone, visible, over a grey picture.
    std::shared_ptr<kit::BitmapData> render(NyxFocusLostScreen& screen, int w, int h) {
        // The overlay starts hidden, so it is made visible before being drawn onto the grey.
        auto target = std::make_shared<kit::BitmapData>(w, h, true, GREY);
        screen.set_visible(true);
        kit::renderToBitmap(screen, *target);
        return target;
    }
    // Red byte of an ARGB pixel; grey and white have equal channels, so this one byte stands for
    // them.
    static int red(uint32_t c) { return static_cast<int>((c >> 16) & 0xFF); }
};

TEST_F(NyxFocusLostScreenTest, DarkensTheGameAndCentresAPlayTriangle) {
    // w = 1920, h = 1080: s = 180 around (960, 540).
    NyxG::width = 1920;
    NyxG::height = 1080;
    NyxFocusLostScreen screen;
    EXPECT_FALSE(screen.get_visible());
    // Ten pixels larger than the game area in each direction, so pixels beyond 1920 × 1080 show
    // whether the overlay stays inside it.
    const auto out = render(screen, 1930, 1090);
    struct Case {
        int x, y;
        const char* what;
    };
    const Case triangle[] = {{782, 540, "left edge"}, {960, 540, "centre"}, {1136, 540, "tip"},
                             {782, 363, "top corner"}, {782, 717, "bottom corner"}, {870, 450, "upper half"}};
    const Case dark[] = {{1145, 540, "past the tip"}, {777, 540, "left of it"}, {960, 400, "above the slope"},
                         {960, 680, "below the slope"}, {1900, 1070, "far corner"}, {400, 900, "lower left"}};
    const Case untouched[] = {{1925, 500, "right of the area"}, {900, 1085, "below the area"}};
    // Reference darkness taken from a far corner, about half of 0x80.
    const int darkRed = red(out->getPixel32(1900, 1070));
    EXPECT_NEAR(darkRed, 0x40, 2);
    // Expected red is 0x40 + 191 × 0.65 ≈ 188, within 3.
    for (const auto& c : triangle) {
        SCOPED_TRACE(c.what);
        // White at 0.65 over the darkened grey.
        EXPECT_NEAR(red(out->getPixel32(c.x, c.y)), 0x40 + (0xFF - 0x40) * 0.65, 3);
    }
    // These points lie just outside the triangle's sides and tip, so they must equal the reference
    // exactly.
    for (const auto& c : dark) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(red(out->getPixel32(c.x, c.y)), darkRed);
    }
    for (const auto& c : untouched) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(out->getPixel32(c.x, c.y), GREY);
    }
}

TEST_F(NyxFocusLostScreenTest, LogoSitsFaintInTheTopLeftCorner) {
    NyxFocusLostScreen screen;
    ASSERT_EQ(screen.get_numChildren(), 1);
    auto logo = screen.getChildAt(0);
    EXPECT_DOUBLE_EQ(logo->get_x(), 5);
    EXPECT_DOUBLE_EQ(logo->get_y(), 5);
    EXPECT_DOUBLE_EQ(logo->get_scaleX(), 0.2);
    EXPECT_DOUBLE_EQ(logo->get_scaleY(), 0.2);
    EXPECT_DOUBLE_EQ(logo->get_alpha(), 0.35);
    EXPECT_GT(logo->get_width(), 0);
    // The logo lightens or tints some pixels of the darkened corner and none far from it.
    const auto out = render(screen, 720, 405);
    // A pixel far to the right of the logo gives the plain dark value that the logo's area is
    // compared against.
    const int darkRed = red(out->getPixel32(700, 20));
    int changed = 0;
    for (int y = 5; y < 5 + static_cast<int>(logo->get_height()); y++)
        for (int x = 5; x < 5 + static_cast<int>(logo->get_width()); x++)
            changed += out->getPixel32(x, y) != out->getPixel32(700, 20) ? 1 : 0;
    EXPECT_GT(changed, 0);
    // Three pixels past the logo's right edge the overlay is plain dark again.
    EXPECT_EQ(red(out->getPixel32(5 + static_cast<int>(logo->get_width()) + 3, 20)), darkRed);
}

TEST_F(NyxFocusLostScreenTest, RedrawFollowsTheGameScaleAndKeepsTheLogo) {
    start();
    struct Case {
        double gameScale;
        double zoom;
    };
    // For example, game scale 0.5 at zoom 2 gives a screen scale of 2 and a drawing 0.5 × 720 × 2
    // = 720 by 405 pixels.
    for (const Case c : {Case{1, 1}, Case{2, 1}, Case{0.5, 2}}) {
        SCOPED_TRACE(c.gameScale);
        game->set_scaleX(c.gameScale);
        game->set_scaleY(c.gameScale);
        nyx::NyxCamera::defaultZoom = c.zoom;
        NyxFocusLostScreen screen;
        screen.draw();
        // The inverse scale undoes the game's own scale, so the overlay's drawing units are stage
        // pixels.
        EXPECT_DOUBLE_EQ(screen.get_scaleX(), 1 / c.gameScale);
        EXPECT_DOUBLE_EQ(screen.get_scaleY(), 1 / c.gameScale);
        // The drawing itself is in stage pixels: game scale × logical size × zoom.
        kit::Rectangle bounds;
        ASSERT_TRUE(screen.get_graphics().getBounds(bounds));
        EXPECT_DOUBLE_EQ(bounds.width, static_cast<int>(c.gameScale * 720 * c.zoom));
        EXPECT_DOUBLE_EQ(bounds.height, static_cast<int>(c.gameScale * 405 * c.zoom));
        // Redrawing keeps the single logo child in place rather than adding another.
        EXPECT_EQ(screen.get_numChildren(), 1);
        EXPECT_DOUBLE_EQ(screen.getChildAt(0)->get_x(), 5);
    }
}

TEST_F(NyxFocusLostScreenTest, ShownWhileTheWindowHasNoFocus) {
    start();
    // After start the overlay is the game's topmost child.
    auto* screen = dynamic_cast<NyxFocusLostScreen*>(game->getChildAt(game->get_numChildren() - 1).get());
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->get_visible());
    focus(true);  // the first focus-in only arms the handler
    focus(false);
    EXPECT_TRUE(screen->get_visible());
    focus(true);
    EXPECT_FALSE(screen->get_visible());
}

}  // namespace
