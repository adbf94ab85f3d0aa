#pragma once
// Colour arithmetic on 32-bit ARGB Ints (0xAARRGGBB): channels, hue models, harmonies,
// interpolation, darkening and brightening, text forms.
#include <cstdint>
#include <string>
#include <vector>

#include "nyx/util/ColorARGB.h"
#include "nyx/util/ColorHSBA.h"
#include "nyx/util/ColorHSL.h"
#include "nyx/util/ColorHarmony.h"
#include "nyx/util/ColorTriad.h"

namespace nyx::util {

class NyxColorUtil {
public:
    // An alpha of 1 or less is a fraction of 255, above 1 a byte; channels are masked.
    static int32_t makeFromARGB(double alpha, int32_t red, int32_t green, int32_t blue);
    // Opaque.
    static int32_t makeFromARGB(int32_t red, int32_t green, int32_t blue);
    // A hue of exactly 360 counts as 0; alpha as in makeFromARGB.
    static int32_t makeFromHSBA(double hue, double saturation, double brightness, double alpha = 1);
    static ColorARGB getARGB(int32_t color);
    static ColorHSBA getHSBA(int32_t color);
    static int32_t getAlpha(int32_t color);
    static double getAlphaFloat(int32_t color);
    static int32_t getRed(int32_t color);
    static int32_t getGreen(int32_t color);
    static int32_t getBlue(int32_t color);
    static int32_t getRandomColor(int32_t min = 0, int32_t max = 255, int32_t alpha = 255);
    // Unmasked: channels outside 0..255 run into their neighbours.
    static int32_t getColor32(int32_t alpha, int32_t red, int32_t green, int32_t blue);
    static int32_t getColor24(int32_t red, int32_t green, int32_t blue);
    static std::vector<int32_t> getHSVColorWheel(int32_t alpha = 255);
    // Hues turn with NyxMath::wrapValue modulo 359.
    static int32_t getComplementHarmony(int32_t color);
    static ColorHarmony getAnalogousHarmony(int32_t color, int32_t threshold = 30);
    static ColorHarmony getSplitComplementHarmony(int32_t color, int32_t threshold = 30);
    static ColorTriad getTriadicHarmony(int32_t color);
    // Three lines: hex form, channels, and hue, saturation and lightness.
    static std::string getColorInfo(int32_t color);
    static std::string ARGBtoHexString(int32_t color);
    static std::string ARGBtoWebString(int32_t color);
    static std::string colorToHexString(int32_t value);
    // A hue of 360 or more (or -60 or less) gives 0, alpha included.
    static int32_t HSVtoARGB(double hue, double saturation, double value, int32_t alpha = 255);
    // The hue, saturation and lightness model.
    static ColorHSL RGBtoHSV(int32_t color);
    static int32_t ARGBtoRGB(int32_t color);
    static int32_t interpolateColor(int32_t color1, int32_t color2, int32_t steps, int32_t currentStep,
                                    int32_t alpha = 255);
    static int32_t interpolateColorWithRGB(int32_t color, int32_t red2, int32_t green2, int32_t blue2,
                                           int32_t steps, int32_t currentStep);
    static int32_t interpolateRGB(int32_t red1, int32_t green1, int32_t blue1, int32_t red2,
                                  int32_t green2, int32_t blue2, int32_t steps, int32_t currentStep);
    static int32_t darken(int32_t color, double factor = 0.2);
    static int32_t brighten(int32_t color, double factor = 0.2);
};

}  // namespace nyx::util
