/*
 * Tweens NyxG::sound's volume. fadeTo records the current volume and its distance to the target,
 * then starts the tween, and each update writes start + range * scale. Without a sound front-end,
 * the start is 0 and updates write nothing.
 */
#include "nyx/tweens/sound/Fader.h"

#include <algorithm>

#include "nyx/NyxG.h"
#include "nyx/system/frontEnds/SoundFrontEnd.h"

namespace nyx::tweens::sound {

namespace {

// Through the front-end's volume setter when it has one; otherwise clamped as that setter does.
template <class S>
void writeVolume(S& sound, double value) {
    if constexpr (requires { sound.set_volume(value); }) {
        sound.set_volume(value);
    } else {
        sound.volume = std::clamp(value, 0.0, 1.0);
    }
}

}  // namespace

Fader::Fader(TweenCallback Complete, int32_t Type) : NyxTween(0, Type, std::move(Complete)) {}

void Fader::fadeTo(double volume, double Duration, EaseFunction easeFunction) {
    _start = NyxG::sound ? NyxG::sound->volume : 0;
    // Example: from 0.8 to 0.2 the range is -0.6, so halfway the volume is 0.5.
    _range = (volume < 0 ? 0 : volume) - _start;
    duration = Duration;
    ease = std::move(easeFunction);
    start();
}

void Fader::update() {
    NyxTween::update();
    if (NyxG::sound) writeVolume(*NyxG::sound, _range * scale + _start);
}

void Fader::registerClass() {
    util::NyxReflect::define<Fader, NyxTween>("nyx.tweens.sound.Fader").done();
}

}  // namespace nyx::tweens::sound
