#pragma once
// Tweens a plain number kept in the tween; users read `value`.
#include <memory>

#include "nyx/tweens/NyxTween.h"

namespace nyx::tweens::misc {

class NumTween : public NyxTween {
public:
    static void registerClass();
    double value = 0;
    double _start = 0;
    double _range = 0;

    explicit NumTween(TweenCallback Complete = nullptr, int32_t Type = 0);

    virtual std::shared_ptr<NumTween> tween(double fromValue, double toValue, double duration,
                                            EaseFunction ease = nullptr);
    void update() override;
};

}  // namespace nyx::tweens::misc
