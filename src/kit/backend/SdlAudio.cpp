// The sound output through SDL's audio device.
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "kit/backend/Platform.h"

namespace kit::backend {

namespace {

struct Feed {
    void (*pull)(float*, int) = nullptr;
    int channels = 2;
};

Feed& feed() {
    static Feed f;
    return f;
}

void SDLCALL pullFrames(void*, Uint8* stream, int len) {
    const Feed& f = feed();
    f.pull(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float) * f.channels));
}

}  // namespace

bool openAudioDevice(int rate, int channels, void (*pull)(float* out, int frames)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // SDL's dummy driver discards the sound on its own thread at its own pace; the caller's
    // clock does the same on the engine's timer, which tests can drive.
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::strcmp(driver, "dummy") == 0) return false;
    feed() = Feed{pull, channels};
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(channels);
    want.samples = 1024;
    want.callback = pullFrames;
    // No allowed changes: SDL converts the float mix to whatever the card takes.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device == 0) {
        std::fprintf(stderr, "Sound: no sound card (%s); playing silently\n", SDL_GetError());
        return false;
    }
    SDL_PauseAudioDevice(device, 0);
    return true;
}

}  // namespace kit::backend
