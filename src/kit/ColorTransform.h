#pragma once
// Per-channel colour adjustment: channel' = channel * multiplier + offset, clamped to 0..255.
#include <cstddef>
#include <cstdint>

namespace kit {

class ColorTransform {
public:
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    ColorTransform() = default;
    ColorTransform(double redMultiplier, double greenMultiplier = 1, double blueMultiplier = 1,
                   double alphaMultiplier = 1, double redOffset = 0, double greenOffset = 0,
                   double blueOffset = 0, double alphaOffset = 0);

    // The RGB offsets as one colour.
    uint32_t get_color() const;
    // RGB offsets from the colour, RGB multipliers 0; alpha is left as it is.
    void set_color(uint32_t rgb);

    // After concat, this applies `second` first and then its former self.
    void concat(const ColorTransform& second);
    bool equals(const ColorTransform& o) const;
    // True when applying it changes nothing.
    bool isIdentity() const;
    // Applies the transform to one straight ARGB pixel.
    uint32_t transformPixel(uint32_t argb) const;
    // Applies the transform to a w x h block of straight ARGB pixels (strides in pixels);
    // the same results as transformPixel, through one table per channel.
    void transformPixels(const uint32_t* src, std::size_t srcStride, uint32_t* dst, std::size_t dstStride, int w,
                         int h) const;

    bool operator==(const ColorTransform& o) const { return equals(o); }
};

}  // namespace kit
