#pragma once
// The mixer behind every sound channel: voices of decoded samples (interleaved stereo float
// at 44,100 Hz) summed with their gains, start offset and repeats. The sink (the sound card's
// thread or the null sink on the main thread) pulls the mix; finished voices wait in a queue
// for the main thread. Every field of a voice is guarded by the mixer's lock.
#include "kit/internal/KitOnly.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace kit {

class SoundChannel;

struct MixerVoice {
    std::shared_ptr<const std::vector<float>> samples;
    std::int64_t frames = 0;
    // Where each repeat starts, and the next frame to play.
    std::int64_t start = 0;
    std::int64_t position = 0;
    int loopsLeft = 0;
    float leftGain = 1, rightGain = 1;
    // Largest output magnitude of the voice in the latest mixed block.
    float leftPeak = 0, rightPeak = 0;
    bool finished = false;
    bool stopped = false;
    // Touched on the main thread only: the channel told of the end.
    std::weak_ptr<SoundChannel> channel;
};

class Mixer {
public:
    static constexpr int MAX_CHANNELS = 32;

    static Mixer& instance();

    std::mutex& mutex() { return _mutex; }

    // Adds a voice; false when every channel is taken.
    bool add(const std::shared_ptr<MixerVoice>& voice);
    // Takes a voice out; it no longer plays nor completes.
    void stop(MixerVoice* voice);
    void stopAll();
    // Fills out with the next frames of the mix (interleaved stereo) and advances every voice.
    void mix(float* out, int frames);
    // The voices that reached their end since the last call, in that order.
    std::vector<std::shared_ptr<MixerVoice>> takeCompleted();
    int playing();

private:
    // The caller holds the lock.
    static void mixVoice(MixerVoice& voice, float* out, int frames);

    std::mutex _mutex;
    std::vector<std::shared_ptr<MixerVoice>> _voices;
    std::vector<std::shared_ptr<MixerVoice>> _completed;
};

}  // namespace kit
