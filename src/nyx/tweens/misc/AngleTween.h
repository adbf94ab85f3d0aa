#pragma once
// Tweens an angle in degrees the shorter way round, optionally writing it to a sprite. The
// angle read is always from 0 up to 360.
#include <memory>

#include "nyx/tweens/NyxTween.h"

namespace nyx::tweens::misc {

class AngleTween : public NyxTween {
public:
    static void registerClass();
    double angle = 0;
    std::shared_ptr<NyxSprite> sprite;
    double _start = 0;
    double _range = 0;

    explicit AngleTween(TweenCallback Complete = nullptr, int32_t Type = 0);

    // When the two ways are about equally long (179 to 181 degrees) the turn is a random
    // amount from -180 up to 180, drawn from the engine's generator.
    virtual std::shared_ptr<AngleTween> tween(double fromAngle, double toAngle, double duration,
                                              EaseFunction ease = nullptr,
                                              const std::shared_ptr<NyxSprite>& sprite = nullptr);
    void update() override;
};

}  // namespace nyx::tweens::misc
