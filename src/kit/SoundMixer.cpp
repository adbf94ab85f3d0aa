#include "kit/SoundMixer.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "kit/Event.h"
#include "kit/Lib.h"
#include "kit/Mixer.h"
#include "kit/SoundChannel.h"
#include "kit/Wav.h"

namespace kit {

namespace {

struct Sink {
    bool opened = false;
    SDL_AudioDeviceID device = 0;
    // Null sink clock: the timer value it counts from and the frames mixed since.
    int base = 0;
    std::int64_t mixed = 0;
};

Sink& sink() {
    static Sink s;
    return s;
}

void SDLCALL pull(void*, Uint8* stream, int len) {
    Mixer::instance().mix(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float) * Wav::CHANNELS));
}

// SDL's dummy driver discards the sound on its own thread at its own pace; the null sink
// does the same on the engine's clock, which tests can drive.
SDL_AudioDeviceID openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::strcmp(driver, "dummy") == 0) return 0;
    SDL_AudioSpec want{};
    want.freq = Wav::RATE;
    want.format = AUDIO_F32SYS;
    want.channels = Wav::CHANNELS;
    want.samples = 1024;
    want.callback = pull;
    // No allowed changes: SDL converts the float stereo mix to whatever the card takes.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device == 0) {
        std::fprintf(stderr, "Sound: no sound card (%s); playing silently\n", SDL_GetError());
        return 0;
    }
    SDL_PauseAudioDevice(device, 0);
    return device;
}

}  // namespace

void SoundMixer::openSink() {
    Sink& s = sink();
    if (s.opened) return;
    s.opened = true;
    s.device = openDevice();
    s.base = Lib::getTimer();
    s.mixed = 0;
}

bool SoundMixer::get_hasDevice() { return sink().device != 0; }

void SoundMixer::advanceNullSink() {
    Sink& s = sink();
    if (!s.opened || s.device != 0) return;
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
