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

Fader::Fader(TweenCallback complete, int32_t type) : NyxTween(0, type, std::move(complete)) {}

void Fader::fadeTo(double volume, double duration, EaseFunction easeFunction) {
    _start = NyxG::sound ? NyxG::sound->volume : 0;
    _range = (volume < 0 ? 0 : volume) - _start;
    this->duration = duration;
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
