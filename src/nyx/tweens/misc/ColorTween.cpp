/*
 * Splits the start and end colours into red, green and blue fractions of 255 and keeps each
 * channel's start and change, with the same for alpha. Each update eases every channel on its own,
 * converts it back to a 0 to 255 integer and repacks the three into one colour. tween has to run
 * first, because update reads only the stored starts and ranges.
 */
#include "nyx/tweens/misc/ColorTween.h"

#include "kit/Num.h"
#include "nyx/NyxSprite.h"

namespace nyx::tweens::misc {

ColorTween::ColorTween(TweenCallback Complete, int32_t Type) : NyxTween(0, Type, std::move(Complete)) {}

std::shared_ptr<ColorTween> ColorTween::tween(double Duration, int32_t fromColor, int32_t toColor,
                                              double fromAlpha, double toAlpha,
                                              EaseFunction easeFunction,
                                              const std::shared_ptr<NyxSprite>& Sprite) {
    // Masking to 24 bits drops the top byte, so 0xFF102030 starts at red 0x10, green 0x20 and blue
    // 0x30.
    color = fromColor & 0xFFFFFF;
    red = (color >> 16) & 0xFF;
    green = (color >> 8) & 0xFF;
    blue = color & 0xFF;
    const int32_t to = toColor & 0xFFFFFF;
    _startR = red / 255.0;
    _startG = green / 255.0;
    _startB = blue / 255.0;
    _rangeR = ((to >> 16) & 0xFF) / 255.0 - _startR;
    _rangeG = ((to >> 8) & 0xFF) / 255.0 - _startG;
    _rangeB = (to & 0xFF) / 255.0 - _startB;
    alpha = _startA = fromAlpha;
    _rangeA = toAlpha - alpha;
    duration = Duration;
    ease = std::move(easeFunction);
    sprite = Sprite;
    start();
    return std::static_pointer_cast<ColorTween>(shared_from_this());
}

void ColorTween::update() {
    NyxTween::update();
    alpha = _rangeA * scale + _startA;
    // For example, red from 0 to 255 at scale 0.5 gives 0.5 * 255 = 127.5 before kit::toInt turns
    // it into an integer.
    red = kit::toInt((_rangeR * scale + _startR) * 255);
    green = kit::toInt((_rangeG * scale + _startG) * 255);
    blue = kit::toInt((_rangeB * scale + _startB) * 255);
    // Channels outside 0..255 (from an overshooting ease) combine as they are, in 32 bits.
    color = static_cast<int32_t>((static_cast<uint32_t>(red) << 16) |
                                 (static_cast<uint32_t>(green) << 8) | static_cast<uint32_t>(blue));
    if (sprite) {
        sprite->set_color(color);
        sprite->set_alpha(alpha);
    }
}

void ColorTween::destroy() {
    NyxTween::destroy();
    // Dropping the sprite after the base destroy keeps any later update from writing to it.
    sprite = nullptr;
}

void ColorTween::registerClass() {
    util::NyxReflect::define<ColorTween, NyxTween>("nyx.tweens.misc.ColorTween").done();
}

}  // namespace nyx::tweens::misc
