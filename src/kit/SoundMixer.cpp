#include "kit/SoundMixer.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "kit/Event.h"
#include "kit/Lib.h"
#include "kit/internal/Mixer.h"
#include "kit/SoundChannel.h"
#include "kit/backend/Platform.h"
#include "kit/backend/SdlWav.h"

namespace kit {

namespace {

struct Sink {
    bool opened = false;
    bool device = false;
    // Null sink clock: the timer value it counts from and the frames mixed since.
    int base = 0;
    std::int64_t mixed = 0;
};

Sink& sink() {
    static Sink s;
    return s;
}

void pull(float* out, int frames) { Mixer::instance().mix(out, frames); }

}  // namespace

void SoundMixer::openSink() {
    Sink& s = sink();
    if (s.opened) return;
    s.opened = true;
    s.device = backend::openAudioDevice(RATE, Wav::CHANNELS, pull);
    s.base = Lib::getTimer();
    s.mixed = 0;
}

bool SoundMixer::get_hasDevice() { return sink().device; }

void SoundMixer::advanceNullSink() {
    Sink& s = sink();
    if (!s.opened || s.device) return;
    int now = Lib::getTimer();
    Mixer& mixer = Mixer::instance();
    // A clock set back (a test's timer) restarts the count rather than waiting for it.
    if (mixer.playing() == 0 || now < s.base) {
        s.base = now;
        s.mixed = 0;
        return;
    }
    std::int64_t due = static_cast<std::int64_t>(now - s.base) * RATE / 1000;
    static std::vector<float> scratch(1024 * Wav::CHANNELS);
    while (s.mixed < due) {
        int frames = static_cast<int>(std::min<std::int64_t>(due - s.mixed, 1024));
        mixer.mix(scratch.data(), frames);
        s.mixed += frames;
    }
}

void SoundMixer::dispatchCompleted() {
    advanceNullSink();
    for (const auto& voice : Mixer::instance().takeCompleted()) {
        auto channel = voice->channel.lock();
        if (!channel) continue;
        // A channel stopped after its end was queued stays silent.
        {
            std::lock_guard<std::mutex> lock(Mixer::instance().mutex());
            if (voice->stopped) continue;
        }
        Event e(Event::SOUND_COMPLETE);
        channel->dispatchEvent(e);
    }
}

void SoundMixer::stopAll() { Mixer::instance().stopAll(); }

void SoundMixer::mix(float* out, int frames) { Mixer::instance().mix(out, frames); }

int SoundMixer::get_playingChannels() { return Mixer::instance().playing(); }

}  // namespace kit
