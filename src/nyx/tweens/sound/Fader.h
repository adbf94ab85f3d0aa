#pragma once
// Fades the engine's global sound volume.
#include "nyx/tweens/NyxTween.h"

namespace nyx::tweens::sound {

class Fader : public NyxTween {
public:
    static void registerClass();
    double _start = 0;
    double _range = 0;

    explicit Fader(TweenCallback Complete = nullptr, int32_t Type = 0);

    // A negative volume fades to 0; there is no upper limit here (the volume setter clamps).
    virtual void fadeTo(double volume, double duration, EaseFunction ease = nullptr);
    void update() override;
};

}  // namespace nyx::tweens::sound
