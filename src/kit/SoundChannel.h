#pragma once
// One playback of a Sound, as Sound.play returns it. It dispatches "soundComplete" on the
// main thread (from SoundMixer::dispatchCompleted) when the sound has played to its end with
// every repeat; a stopped channel never does.
#include <memory>

#include "kit/EventDispatcher.h"
#include "kit/SoundTransform.h"

namespace kit {

struct MixerVoice;

class SoundChannel : public EventDispatcher {
public:
    // Made by Sound.play.
    explicit SoundChannel(std::shared_ptr<MixerVoice> voice, const SoundTransform& transform);
    ~SoundChannel() override;

    // Milliseconds into the sound of the next sample to play (within the current repeat).
    double get_position() const;
    // Loudest output sample of each side in the latest mixed block, after volume and pan (0..1).
    double get_leftPeak() const;
    double get_rightPeak() const;
    // A copy of the channel's transform.
    std::shared_ptr<SoundTransform> get_soundTransform() const;
    // Takes the values of the transform (null: volume 1, pan 0); later changes to the object
    // reach the channel only when it is set again.
    void set_soundTransform(const std::shared_ptr<SoundTransform>& transform);
    // Ends the playback at once, without "soundComplete".
    void stop();

private:
    void applyGains();

    std::shared_ptr<MixerVoice> _voice;
    SoundTransform _transform;
};

}  // namespace kit
