#include "kit/SoundChannel.h"

#include <algorithm>

#include "kit/internal/Mixer.h"
#include "kit/SoundMixer.h"

namespace kit {

SoundChannel::SoundChannel(std::shared_ptr<MixerVoice> voice, const SoundTransform& transform)
    : _voice(std::move(voice)), _transform(transform) {
    applyGains();
}

// Dropping the handle does not stop the sound: it plays on to its end.
SoundChannel::~SoundChannel() = default;

double SoundChannel::get_position() const {
    std::lock_guard<std::mutex> lock(Mixer::instance().mutex());
    return static_cast<double>(_voice->position) * 1000.0 / SoundMixer::RATE;
}

double SoundChannel::get_leftPeak() const {
    std::lock_guard<std::mutex> lock(Mixer::instance().mutex());
    return _voice->leftPeak;
}

double SoundChannel::get_rightPeak() const {
    std::lock_guard<std::mutex> lock(Mixer::instance().mutex());
    return _voice->rightPeak;
}

std::shared_ptr<SoundTransform> SoundChannel::get_soundTransform() const {
    return std::make_shared<SoundTransform>(_transform);
}

void SoundChannel::set_soundTransform(const std::shared_ptr<SoundTransform>& transform) {
    _transform = transform ? *transform : SoundTransform();
    applyGains();
}

void SoundChannel::applyGains() {
    // Balance: panning one way fades the other side, the near side stays at the volume.
    double pan = std::clamp(_transform.pan, -1.0, 1.0);
    float left = static_cast<float>(_transform.volume * std::min(1.0, 1.0 - pan));
    float right = static_cast<float>(_transform.volume * std::min(1.0, 1.0 + pan));
    std::lock_guard<std::mutex> lock(Mixer::instance().mutex());
    _voice->leftGain = left;
    _voice->rightGain = right;
}

void SoundChannel::stop() { Mixer::instance().stop(_voice.get()); }

}  // namespace kit
