#pragma once
// Tweens an RGB colour channel by channel and an alpha, optionally writing both to a sprite.
#include <cstdint>
#include <memory>

#include "nyx/tweens/NyxTween.h"

namespace nyx::tweens::misc {

class ColorTween : public NyxTween {
public:
    static void registerClass();
    int32_t color = 0;
    double alpha = 1;
    std::shared_ptr<NyxSprite> sprite;
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    double _startA = 0;
    double _startR = 0;
    double _startG = 0;
    double _startB = 0;
    double _rangeA = 0;
    double _rangeR = 0;
    double _rangeG = 0;
    double _rangeB = 0;

    explicit ColorTween(TweenCallback Complete = nullptr, int32_t Type = 0);

    // The colours' top bytes are ignored; the alpha comes only from the alpha arguments.
    virtual std::shared_ptr<ColorTween> tween(double duration, int32_t fromColor, int32_t toColor,
                                              double fromAlpha = 1, double toAlpha = 1,
                                              EaseFunction ease = nullptr,
                                              const std::shared_ptr<NyxSprite>& sprite = nullptr);
    // Writes the sprite's colour, then its alpha.
    void update() override;
    void destroy() override;
};

}  // namespace nyx::tweens::misc
