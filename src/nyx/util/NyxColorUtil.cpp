/*
 * Colour helpers on ARGB values held in `int32_t`, with each channel one byte from alpha at the
 * top to blue at the bottom. `pack` joins the bytes, and the `get` helpers split them. Hue work
 * goes through `hueToRGB` (hue to channel fractions) and `RGBtoHSV` (channels to hue, saturation
 * and lightness). The harmony functions read a hue with `RGBtoHSV`, move it with
 * `NyxMath::wrapValue` and rebuild colours with `HSVtoARGB`.
 */
#include "nyx/util/NyxColorUtil.h"

#include <algorithm>
#include <cmath>

#include "kit/Num.h"
#include "nyx/util/NyxMath.h"
#include "nyx/util/NyxRandom.h"

namespace nyx::util {

namespace {

const char* const HEX_DIGITS = "0123456789ABCDEF";

// Works on unsigned bits so that left shifts of large or negative values stay defined.
uint32_t bits(int32_t value) { return static_cast<uint32_t>(value); }

// Shifts and ORs without masking, as the packing operations do.
int32_t pack(int32_t alpha, int32_t red, int32_t green, int32_t blue) {
    // Channels are not masked, so out-of-range input spills into neighbouring bits. For example,
    // red 256 sets the low bit of alpha.
    return kit::fromBits(bits(alpha) << 24 | bits(red) << 16 | bits(green) << 8 | bits(blue));
}

// A value of 1 or less is a fraction times 255, so 1 gives 255; anything larger is taken as a byte
// already, so 2 gives 2.
int32_t alphaByte(double alpha) { return alpha <= 1 ? kit::toInt(alpha * 255) : kit::toInt(alpha); }

// Red, green and blue fractions of the hue model for sector i; false outside sectors 0 to 5.
bool hueToRGB(double hue, double saturation, double value, double& red, double& green, double& blue) {
    // Zero saturation gives grey at `value`, whatever the hue.
    if (saturation == 0) {
        red = green = blue = value;
        return true;
    }
    const double h = hue / 60;
    // The sector is the whole part of hue/60 and `f` is the fraction within it. Example: hue 90
    // with saturation 1 and value 1 gives i = 1, f = 0.5, and red 0.5, green 1, blue 0.
    const int32_t i = kit::toInt(h);
    const double f = h - i;
    const double p = value * (1 - saturation);
    const double q = value * (1 - saturation * f);
    const double t = value * (1 - saturation * (1 - f));
    switch (i) {
        case 0: red = value; green = t; blue = p; return true;
        case 1: red = q; green = value; blue = p; return true;
        case 2: red = p; green = value; blue = t; return true;
        case 3: red = p; green = q; blue = value; return true;
        case 4: red = t; green = p; blue = value; return true;
        case 5: red = value; green = p; blue = q; return true;
        // A hue giving sector 6 or more (360 and above) or a negative sector reports failure.
        default: return false;
    }
}

// Hue in whole degrees, rounded by `RGBtoHSV`.
int32_t hueOf(int32_t color) { return kit::toInt(NyxColorUtil::RGBtoHSV(color).hue); }

}  // namespace

int32_t NyxColorUtil::makeFromARGB(double alpha, int32_t red, int32_t green, int32_t blue) {
    // Colour channels are masked to one byte here; alpha goes through `alphaByte` instead.
    return pack(alphaByte(alpha), red & 0xFF, green & 0xFF, blue & 0xFF);
}

int32_t NyxColorUtil::makeFromARGB(int32_t red, int32_t green, int32_t blue) {
    return makeFromARGB(1.0, red, green, blue);
}

int32_t NyxColorUtil::makeFromHSBA(double hue, double saturation, double brightness, double alpha) {
    double red = 0, green = 0, blue = 0;
    // 360 is mapped to 0 so it lands in sector 0. Other out-of-range hues give black channels but
    // keep the alpha.
    if (hue == 360) hue = 0;
    if (!hueToRGB(hue, saturation, brightness, red, green, blue)) red = green = blue = 0;
    return pack(alphaByte(alpha), kit::toInt(red * 255), kit::toInt(green * 255), kit::toInt(blue * 255));
}

ColorARGB NyxColorUtil::getARGB(int32_t color) {
    ColorARGB argb;
    argb.red = getRed(color);
    argb.green = getGreen(color);
    argb.blue = getBlue(color);
    // Alpha is returned as a fraction rounded to 4 decimals.
    argb.alpha = NyxMath::roundDecimal(getAlpha(color) / 255.0, 4);
    return argb;
}

// Brightness is the largest channel and saturation is (max - min)/max. Example: opaque red gives d
// = 1, saturation 1, and h = (g - b)/d = 0, so hue 0.
ColorHSBA NyxColorUtil::getHSBA(int32_t color) {
    const double r = getRed(color) / 255.0;
    const double g = getGreen(color) / 255.0;
    const double b = getBlue(color) / 255.0;
    const double mx = std::max({r, g, b});
    const double mn = std::min({r, g, b});
    const double d = mx - mn;
    ColorHSBA hsba;
    hsba.brightness = NyxMath::roundDecimal(mx, 4);
    double hue = 0;
    if (mx != 0) {
        hsba.saturation = NyxMath::roundDecimal(d / mx, 4);
        // If saturation rounds to 0, the hue stays 0.
        if (hsba.saturation != 0) {
            double h = 0;
            if (r == mx) h = (g - b) / d;
            else if (g == mx) h = (b - r) / d + 2;
            else if (b == mx) h = (r - g) / d + 4;
            hue = h * 60;
            // When red is the largest and blue exceeds green, h is negative, so a full turn is
            // added.
            if (hue < 0) hue += 360;
        }
    }
    hsba.alpha = NyxMath::roundDecimal(getAlpha(color) / 255.0, 4);
    hsba.hue = kit::toInt(hue);
    return hsba;
}

// The arithmetic shift copies the sign into high bits, and the mask removes them, so negative
// colours still yield 0 to 255.
int32_t NyxColorUtil::getAlpha(int32_t color) { return (color >> 24) & 0xFF; }

double NyxColorUtil::getAlphaFloat(int32_t color) { return getAlpha(color) / 255.0; }

int32_t NyxColorUtil::getRed(int32_t color) { return (color >> 16) & 0xFF; }

int32_t NyxColorUtil::getGreen(int32_t color) { return (color >> 8) & 0xFF; }

int32_t NyxColorUtil::getBlue(int32_t color) { return color & 0xFF; }

int32_t NyxColorUtil::getRandomColor(int32_t min, int32_t max, int32_t alpha) {
    return NyxRandom::color(min, max, alpha, false);
}

// Unlike `makeFromARGB`, nothing is masked or scaled, so callers must pass bytes.
int32_t NyxColorUtil::getColor32(int32_t alpha, int32_t red, int32_t green, int32_t blue) {
    return pack(alpha, red, green, blue);
}

int32_t NyxColorUtil::getColor24(int32_t red, int32_t green, int32_t blue) {
    return kit::fromBits(bits(red) << 16 | bits(green) << 8 | bits(blue));
}

// One fully saturated, full-value colour for each whole degree from 0 to 359, all with the same
// alpha.
std::vector<int32_t> NyxColorUtil::getHSVColorWheel(int32_t alpha) {
    std::vector<int32_t> wheel;
    wheel.reserve(360);
    for (int32_t i = 0; i < 360; i++) wheel.push_back(HSVtoARGB(i, 1.0, 1.0, alpha));
    return wheel;
}

int32_t NyxColorUtil::getComplementHarmony(int32_t color) {
    // The colour's hue moved by 180 through `NyxMath::wrapValue` with limit 359, rebuilt at full
    // saturation and value.
    const int32_t opposite = NyxMath::wrapValue(hueOf(color), 180, 359);
    return HSVtoARGB(opposite, 1.0, 1.0);
}

ColorHarmony NyxColorUtil::getAnalogousHarmony(int32_t color, int32_t threshold) {
    const int32_t hue = hueOf(color);
    // The two neighbours are moved by 359 - threshold and by threshold.
    const int32_t warmer = NyxMath::wrapValue(hue, kit::wrapSub(359, threshold), 359);
    const int32_t colder = NyxMath::wrapValue(hue, threshold, 359);
    ColorHarmony harmony;
    harmony.color1 = color;
    harmony.color2 = HSVtoARGB(warmer, 1.0, 1.0);
    harmony.color3 = HSVtoARGB(colder, 1.0, 1.0);
    harmony.hue1 = hue;
    harmony.hue2 = warmer;
    harmony.hue3 = colder;
    return harmony;
}

ColorHarmony NyxColorUtil::getSplitComplementHarmony(int32_t color, int32_t threshold) {
    // Unlike the other harmonies, this keeps the colour's saturation, and uses the value field
    // that `RGBtoHSV` fills with lightness.
    const ColorHSL hsl = RGBtoHSV(color);
    const int32_t hue = kit::toInt(hsl.hue);
    const int32_t opposite = NyxMath::wrapValue(hue, 180, 359);
    const int32_t warmer = NyxMath::wrapValue(hue, kit::wrapSub(opposite, threshold), 359);
    const int32_t colder = NyxMath::wrapValue(hue, kit::wrapAdd(opposite, threshold), 359);
    ColorHarmony harmony;
    harmony.color1 = color;
    harmony.color2 = HSVtoARGB(warmer, hsl.saturation, hsl.value);
    harmony.color3 = HSVtoARGB(colder, hsl.saturation, hsl.value);
    harmony.hue1 = hue;
    harmony.hue2 = warmer;
    harmony.hue3 = colder;
    return harmony;
}

ColorTriad NyxColorUtil::getTriadicHarmony(int32_t color) {
    // The second hue is moved 120 from the first, so the three hues are spaced by thirds.
    const int32_t first = NyxMath::wrapValue(hueOf(color), 120, 359);
    const int32_t second = NyxMath::wrapValue(first, 120, 359);
    ColorTriad triad;
    triad.color1 = color;
    triad.color2 = HSVtoARGB(first, 1.0, 1.0);
    triad.color3 = HSVtoARGB(second, 1.0, 1.0);
    return triad;
}

// Three lines of text: the hex form, the ARGB channels, and hue, saturation and lightness from
// `RGBtoHSV`.
std::string NyxColorUtil::getColorInfo(int32_t color) {
    const ColorARGB argb = getARGB(color);
    const ColorHSL hsl = RGBtoHSV(color);
    return ARGBtoHexString(color) + "\n" +
           "Alpha: " + kit::formatFloat(argb.alpha) + " Red: " + std::to_string(argb.red) +
           " Green: " + std::to_string(argb.green) + " Blue: " + std::to_string(argb.blue) + "\n" +
           "Hue: " + kit::formatFloat(hsl.hue) + " Saturation: " + kit::formatFloat(hsl.saturation) +
           " Lightnes: " + kit::formatFloat(hsl.lightness);
}

std::string NyxColorUtil::ARGBtoHexString(int32_t color) {
    return "0x" + colorToHexString(getAlpha(color)) + colorToHexString(getRed(color)) +
           colorToHexString(getGreen(color)) + colorToHexString(getBlue(color));
}

std::string NyxColorUtil::ARGBtoWebString(int32_t color) {
    return "#" + colorToHexString(getRed(color)) + colorToHexString(getGreen(color)) +
           colorToHexString(getBlue(color));
}

std::string NyxColorUtil::colorToHexString(int32_t value) {
    // Two digits for 0 to 255. Example: 171 gives low 11 and high 10, producing "AB". A digit
    // outside 0 to 15 is dropped, so 256 yields only "0".
    const int32_t low = value % 16;
    const int32_t high = kit::toInt((static_cast<double>(value) - low) / 16);
    std::string text;
    if (high >= 0 && high <= 15) text += HEX_DIGITS[high];
    if (low >= 0 && low <= 15) text += HEX_DIGITS[low];
    return text;
}

int32_t NyxColorUtil::HSVtoARGB(double hue, double saturation, double value, int32_t alpha) {
    double red = 0, green = 0, blue = 0;
    // A hue outside the six sectors returns 0, transparent black. Unlike `makeFromHSBA`, 360 is
    // not mapped to 0 here.
    if (!hueToRGB(hue, saturation, value, red, green, blue)) return 0;
    return pack(alpha, kit::toInt(red * 255), kit::toInt(green * 255), kit::toInt(blue * 255));
}

// Computes hue, saturation and lightness; the value field is set equal to lightness. Example:
// opaque red gives lightness 0.5, saturation 1, dB - dG = 0, and hue 0. The hue is rounded to the
// nearest degree.
ColorHSL NyxColorUtil::RGBtoHSV(int32_t color) {
    const double r = getRed(color) / 255.0;
    const double g = getGreen(color) / 255.0;
    const double b = getBlue(color) / 255.0;
    const double mn = std::min({r, g, b});
    const double mx = std::max({r, g, b});
    const double lightness = (mn + mx) * 0.5;
    const double d = mx - mn;
    double hue = 0;
    double saturation = 0;
    if (d != 0) {
        // The saturation formula depends on whether lightness is below one half.
        saturation = lightness < 0.5 ? d / (mx + mn) : d / (2 - mx - mn);
        const double dR = (d * 0.5 + (mx - r) / 6) / d;
        const double dG = (d * 0.5 + (mx - g) / 6) / d;
        const double dB = (d * 0.5 + (mx - b) / 6) / d;
        double h = 0;
        if (r == mx) h = dB - dG;
        else if (g == mx) h = 1.0 / 3 + dR - dB;
        else if (b == mx) h = 2.0 / 3 + dG - dR;
        if (h < 0) h += 1;
        if (h > 1) h -= 1;
        hue = std::floor(h * 360 + 0.5);
    }
    ColorHSL hsl;
    hsl.hue = hue;
    hsl.saturation = saturation;
    hsl.lightness = lightness;
    hsl.value = lightness;
    return hsl;
}

// Drops alpha and keeps the low 24 bits.
int32_t NyxColorUtil::ARGBtoRGB(int32_t color) { return color & 0xFFFFFF; }

int32_t NyxColorUtil::interpolateColor(int32_t color1, int32_t color2, int32_t steps,
                                       int32_t currentStep, int32_t alpha) {
    auto channel = [&](int32_t c1, int32_t c2) {
        // Each channel moves linearly by `currentStep`/`steps`. Example: 0 to 255 over 4 steps at
        // step 1 gives 63.75, converted with `kit::toInt`. The `alpha` argument is packed
        // unmasked.
        return kit::toInt(c1 + static_cast<double>(c2 - c1) * currentStep / steps);
    };
    return pack(alpha, channel(getRed(color1), getRed(color2)), channel(getGreen(color1), getGreen(color2)),
                channel(getBlue(color1), getBlue(color2)));
}

int32_t NyxColorUtil::interpolateColorWithRGB(int32_t color, int32_t red2, int32_t green2, int32_t blue2,
                                              int32_t steps, int32_t currentStep) {
    auto channel = [&](int32_t c1, int32_t c2) {
        // Same blend as above, but the result carries no alpha byte.
        return kit::toInt(c1 + (static_cast<double>(c2) - c1) * currentStep / steps);
    };
    return getColor24(channel(getRed(color), red2), channel(getGreen(color), green2),
                      channel(getBlue(color), blue2));
}

int32_t NyxColorUtil::interpolateRGB(int32_t red1, int32_t green1, int32_t blue1, int32_t red2,
                                     int32_t green2, int32_t blue2, int32_t steps, int32_t currentStep) {
    // The difference times the step is a wrapping 32-bit product, divided in double precision.
    auto channel = [&](int32_t c1, int32_t c2) {
        return kit::toInt(static_cast<double>(kit::wrapMul(kit::wrapSub(c2, c1), currentStep)) / steps + c1);
    };
    return getColor24(channel(red1, red2), channel(green1, green2), channel(blue1, blue2));
}

int32_t NyxColorUtil::darken(int32_t color, double factor) {
    // Scales each channel by (1 - factor); the byte mask wraps overflow, so factor -1 on 200 gives
    // 400 & 255 = 144.
    auto channel = [&](int32_t c) { return kit::toInt(c * (1 - factor)) & 0xFF; };
    return pack(getAlpha(color), channel(getRed(color)), channel(getGreen(color)), channel(getBlue(color)));
}

int32_t NyxColorUtil::brighten(int32_t color, double factor) {
    // Moves each channel toward 255 by the given fraction of the gap. Example: 55 with factor 0.5
    // gives 155.
    auto channel = [&](int32_t c) { return (c + kit::toInt((255 - c) * factor)) & 0xFF; };
    return pack(getAlpha(color), channel(getRed(color)), channel(getGreen(color)), channel(getBlue(color)));
}

}  // namespace nyx::util
