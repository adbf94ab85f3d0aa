/*
 * Checks NyxColor constants and NyxColorUtil's conversions between 32-bit ARGB values, HSV/HSB
 * forms, single channels, harmonies, blends and text, plus its random colour. Colours are int32_t,
 * so u() reinterprets them as uint32_t to compare against hex patterns whose high alpha bit is
 * set. Several cases fix edge behaviour: hues outside [0, 360), unmasked channels, truncation
 * toward zero, and alpha rounded to three decimals.
 */
#include <gtest/gtest.h>

#include <string>

#include "nyx/util/NyxColor.h"
#include "nyx/util/NyxColorUtil.h"
#include "nyx/util/NyxRandom.h"

using nyx::util::NyxColor;
using nyx::util::NyxColorUtil;
using nyx::util::NyxRandom;

namespace {
// Colours compared as their 32-bit patterns.
uint32_t u(int32_t color) { return static_cast<uint32_t>(color); }
}  // namespace

TEST(NyxColor, ConstantsSample) {
    EXPECT_EQ(u(NyxColor::RED), 0xFFFF0000u);
    EXPECT_EQ(u(NyxColor::GREEN), 0xFF008000u);
    EXPECT_EQ(u(NyxColor::LIME), 0xFFBFFF00u);
    EXPECT_EQ(u(NyxColor::TRANSPARENT), 0u);
    EXPECT_EQ(u(NyxColor::HOT_PINK), 0xFFFC0FC0u);
    EXPECT_EQ(u(NyxColor::CRIMSON), 0xFFDC143Cu);
    EXPECT_EQ(u(NyxColor::ROYAL_BLUE), 0xFF084C9Eu);
}

TEST(NyxColorUtil, HSVtoARGB) {
    struct Case { double hue, saturation, value; uint32_t color; };
    // Channels are truncated: at hue 30, green is 255 × 0.5 = 127.5, giving 0x7F. With saturation
    // 0 the hue is ignored, and value 0.5 gives 0x7F in every channel.
    const Case cases[] = {
        {0, 1, 1, 0xFFFF0000u}, {30, 1, 1, 0xFFFF7F00u}, {60, 1, 1, 0xFFFFFF00u},
        {120, 1, 1, 0xFF00FF00u}, {180, 1, 1, 0xFF00FFFFu}, {329, 1, 1, 0xFFFF0083u},
        {360, 1, 1, 0u},  // out of the six sectors: alpha lost too
        {-60, 1, 1, 0u},
        {200, 0, 0.5, 0xFF7F7F7Fu},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(u(NyxColorUtil::HSVtoARGB(c.hue, c.saturation, c.value)), c.color) << c.hue;
    }
    // The fourth argument is the alpha byte, placed as given.
    EXPECT_EQ(u(NyxColorUtil::HSVtoARGB(0, 1, 1, 0x80)), 0x80FF0000u);
}

TEST(NyxColorUtil, MakeFromHSBAAndARGB) {
    // Hue 360 comes back as red. An alpha of 1 or less is taken as a fraction, 0.5 × 255 = 127.5
    // truncated to 0x7F, while 255 is used as it stands; makeFromARGB treats 1, 255 and 0.5 the
    // same way.
    EXPECT_EQ(u(NyxColorUtil::makeFromHSBA(360, 1, 1)), 0xFFFF0000u);
    EXPECT_EQ(u(NyxColorUtil::makeFromHSBA(400, 1, 1, 0.5)), 0x7F000000u);
    EXPECT_EQ(u(NyxColorUtil::makeFromHSBA(120, 1, 1, 255)), 0xFF00FF00u);
    EXPECT_EQ(u(NyxColorUtil::makeFromARGB(1, 255, 0, 0)), 0xFFFF0000u);
    EXPECT_EQ(u(NyxColorUtil::makeFromARGB(255, 255, 0, 0)), 0xFFFF0000u);
    EXPECT_EQ(u(NyxColorUtil::makeFromARGB(0.5, 0, 0, 255)), 0x7F0000FFu);
    EXPECT_EQ(u(NyxColorUtil::makeFromARGB(0x12, 0x34, 0x56)), 0xFF123456u);
    EXPECT_EQ(u(NyxColorUtil::makeFromARGB(1.0, 0x112, -1, 0x100)), 0xFF12FF00u);  // channels masked
}

TEST(NyxColorUtil, RGBtoHSVIsTheLightnessModel) {
    // RGBtoHSV reports lightness, and its value field equals the lightness in both cases here, so
    // pure red gives 0.5, not 1.
    auto red = NyxColorUtil::RGBtoHSV(NyxColor::RED);
    EXPECT_EQ(red.hue, 0);
    EXPECT_EQ(red.saturation, 1);
    EXPECT_EQ(red.lightness, 0.5);
    EXPECT_EQ(red.value, 0.5);
    auto gray = NyxColorUtil::RGBtoHSV(NyxColor::GRAY);
    EXPECT_EQ(gray.hue, 0);
    EXPECT_EQ(gray.saturation, 0);
    EXPECT_DOUBLE_EQ(gray.lightness, 128 / 255.0);
    EXPECT_DOUBLE_EQ(gray.value, 128 / 255.0);
    EXPECT_EQ(NyxColorUtil::RGBtoHSV(static_cast<int32_t>(0xFF00FF00u)).hue, 120);
    EXPECT_EQ(NyxColorUtil::RGBtoHSV(NyxColor::BLUE).hue, 240);
}

TEST(NyxColorUtil, GetHSBAAndARGB) {
    // getHSBA, by contrast, gives pure blue a brightness of 1.
    auto blue = NyxColorUtil::getHSBA(NyxColor::BLUE);
    EXPECT_EQ(blue.hue, 240);
    EXPECT_EQ(blue.brightness, 1);
    EXPECT_EQ(blue.saturation, 1);
    EXPECT_EQ(blue.alpha, 1);
    auto black = NyxColorUtil::getHSBA(NyxColor::BLACK);
    EXPECT_EQ(black.hue, 0);
    EXPECT_EQ(black.saturation, 0);
    auto argb = NyxColorUtil::getARGB(static_cast<int32_t>(0x80FF8040u));
    EXPECT_EQ(argb.red, 255);
    EXPECT_EQ(argb.green, 128);
    EXPECT_EQ(argb.blue, 64);
    // Alpha comes back as a fraction rounded to three places: 128 / 255 ≈ 0.50196 becomes 0.502.
    EXPECT_EQ(argb.alpha, 0.502);
}

TEST(NyxColorUtil, Channels) {
    const int32_t c = static_cast<int32_t>(0x80FF8040u);
    EXPECT_EQ(NyxColorUtil::getAlpha(c), 0x80);
    EXPECT_DOUBLE_EQ(NyxColorUtil::getAlphaFloat(c), 128 / 255.0);
    EXPECT_EQ(NyxColorUtil::getRed(c), 0xFF);
    EXPECT_EQ(NyxColorUtil::getGreen(c), 0x80);
    EXPECT_EQ(NyxColorUtil::getBlue(c), 0x40);
    // ARGBtoRGB drops the alpha byte and keeps the lower 24 bits.
    EXPECT_EQ(NyxColorUtil::ARGBtoRGB(c), 0xFF8040);
    EXPECT_EQ(u(NyxColorUtil::getColor32(0xFF, 0x12, 0x34, 0x56)), 0xFF123456u);
    EXPECT_EQ(NyxColorUtil::getColor24(0x12, 0x34, 0x56), 0x123456);
    EXPECT_EQ(NyxColorUtil::getColor24(0, 0x100, 0), 0x010000);  // unmasked: runs into red
}

TEST(NyxColorUtil, Harmonies) {
    // The complement of red is hue 180, cyan.
    EXPECT_EQ(u(NyxColorUtil::getComplementHarmony(NyxColor::RED)), 0xFF00FFFFu);

    // Around red, the default analogous hues are 329 and 30, so the lower one wraps past 0. A step
    // of 0 returns the starting hue twice.
    auto analogous = NyxColorUtil::getAnalogousHarmony(NyxColor::RED);
    EXPECT_EQ(analogous.color1, NyxColor::RED);
    EXPECT_EQ(u(analogous.color2), 0xFFFF0083u);
    EXPECT_EQ(u(analogous.color3), 0xFFFF7F00u);
    EXPECT_EQ(analogous.hue1, 0);
    EXPECT_EQ(analogous.hue2, 329);
    EXPECT_EQ(analogous.hue3, 30);
    auto zero = NyxColorUtil::getAnalogousHarmony(NyxColor::BLUE, 0);
    EXPECT_EQ(zero.hue2, 240);
    EXPECT_EQ(zero.hue3, 240);

    // From red, the triadic colours are pure green and pure blue.
    auto triad = NyxColorUtil::getTriadicHarmony(NyxColor::RED);
    EXPECT_EQ(u(triad.color2), 0xFF00FF00u);
    EXPECT_EQ(u(triad.color3), 0xFF0000FFu);
    auto fromGreen = NyxColorUtil::getTriadicHarmony(static_cast<int32_t>(0xFF00FF00u));
    EXPECT_EQ(u(fromGreen.color2), 0xFF0000FFu);
    EXPECT_EQ(u(fromGreen.color3), 0xFFFF0400u);  // hue 1: the modulus is 359

    // From red, the split complement sits 30 degrees either side of the complement at 180.
    auto split = NyxColorUtil::getSplitComplementHarmony(NyxColor::RED);
    EXPECT_EQ(split.hue2, 150);
    EXPECT_EQ(split.hue3, 210);
    EXPECT_EQ(u(split.color2), 0xFF007F3Fu);
    EXPECT_EQ(u(split.color3), 0xFF003F7Fu);
    auto splitGreen = NyxColorUtil::getSplitComplementHarmony(static_cast<int32_t>(0xFF00FF00u));
    EXPECT_EQ(splitGreen.hue2, 31);
    EXPECT_EQ(splitGreen.hue3, 91);
}

TEST(NyxColorUtil, DarkenAndBrighten) {
    // darken scales each channel by 0.8 (0x80 becomes 0x66), and brighten moves each channel a
    // fifth of the way to 255 (0x80 becomes 0x99). Both truncate and keep alpha, so black
    // brightens to 0x33.
    EXPECT_EQ(u(NyxColorUtil::darken(static_cast<int32_t>(0xFFFF8040u))), 0xFFCC6633u);
    EXPECT_EQ(u(NyxColorUtil::brighten(static_cast<int32_t>(0xFFFF8040u))), 0xFFFF9966u);
    EXPECT_EQ(u(NyxColorUtil::darken(static_cast<int32_t>(0x80FFFFFFu))), 0x80CCCCCCu);
    EXPECT_EQ(u(NyxColorUtil::brighten(NyxColor::BLACK)), 0xFF333333u);
}

TEST(NyxColorUtil, Interpolation) {
    // Step 1 of 4 from black to white gives 255 / 4 = 63.75, truncated to 0x3F. The optional last
    // argument sets the alpha of the result, 0 in the third case.
    EXPECT_EQ(u(NyxColorUtil::interpolateColor(NyxColor::BLACK, NyxColor::WHITE, 4, 1)), 0xFF3F3F3Fu);
    EXPECT_EQ(u(NyxColorUtil::interpolateColor(NyxColor::BLACK, NyxColor::WHITE, 4, 4)), 0xFFFFFFFFu);
    EXPECT_EQ(u(NyxColorUtil::interpolateColor(NyxColor::WHITE, NyxColor::BLACK, 4, 1, 0)), 0x00BFBFBFu);
    // Red going from 200 to 100, step 1 of 3: 200 − 100 / 3 = 166.7, truncated to 166. The RGB
    // variants return no alpha byte.
    EXPECT_EQ(NyxColorUtil::getRed(NyxColorUtil::interpolateRGB(200, 0, 0, 100, 0, 0, 3, 1)), 166);
    EXPECT_EQ(NyxColorUtil::interpolateRGB(0, 0, 0, 255, 255, 255, 2, 1), 0x7F7F7F);
    EXPECT_EQ(NyxColorUtil::interpolateColorWithRGB(NyxColor::WHITE, 0, 0, 0, 4, 1), 0xBFBFBF);
}

TEST(NyxColorUtil, TextForms) {
    // The hex form always has 0x and eight digits, padding with zeros; the web form drops alpha
    // and uses #.
    EXPECT_EQ(NyxColorUtil::ARGBtoHexString(NyxColor::RED), "0xFFFF0000");
    EXPECT_EQ(NyxColorUtil::ARGBtoHexString(0x000000FF), "0x000000FF");
    EXPECT_EQ(NyxColorUtil::ARGBtoWebString(static_cast<int32_t>(0xFF336699u)), "#336699");
    EXPECT_EQ(NyxColorUtil::colorToHexString(10), "0A");
    EXPECT_EQ(NyxColorUtil::colorToHexString(255), "FF");
    EXPECT_EQ(NyxColorUtil::colorToHexString(256), "0");  // the high digit 16 has no character
    EXPECT_EQ(NyxColorUtil::getColorInfo(NyxColor::RED),
              "0xFFFF0000\nAlpha: 1 Red: 255 Green: 0 Blue: 0\nHue: 0 Saturation: 1 Lightnes: 0.5");
    EXPECT_EQ(NyxColorUtil::getColorInfo(static_cast<int32_t>(0x80000000u)),
              "0x80000000\nAlpha: 0.502 Red: 0 Green: 0 Blue: 0\nHue: 0 Saturation: 0 Lightnes: 0");
}

TEST(NyxColorUtil, ColorWheel) {
    // The wheel holds one colour per whole degree 0 to 359 at full saturation and value; its
    // argument sets the alpha byte of every entry.
    auto wheel = NyxColorUtil::getHSVColorWheel();
    ASSERT_EQ(wheel.size(), 360u);
    EXPECT_EQ(u(wheel[0]), 0xFFFF0000u);
    EXPECT_EQ(u(wheel[120]), 0xFF00FF00u);
    EXPECT_EQ(u(NyxColorUtil::getHSVColorWheel(0x40)[240]), 0x400000FFu);
}

TEST(NyxColorUtil, RandomColorDrawsFromTheEngineGenerator) {
    // Both calls start from the same seed, so getRandomColor must equal NyxRandom::color drawn
    // with the same ranges, with alpha 255.
    NyxRandom::set_globalSeed(1);
    const int32_t color = NyxColorUtil::getRandomColor(0, 255, 255);
    NyxRandom::set_globalSeed(1);
    EXPECT_EQ(color, NyxRandom::color(0, 255, 255, false));
    EXPECT_EQ(NyxColorUtil::getAlpha(color), 255);
}
