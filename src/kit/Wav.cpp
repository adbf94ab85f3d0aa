/*
 * Decodes WAV bytes or a WAV file through SDL into interleaved 32-bit floats at Wav::RATE with
 * Wav::CHANNELS. Both entry points open an SDL_RWops and hand it to decodeRW. decodeRW loads the
 * whole file and builds one SDL_AudioCVT for it. It then converts in place inside a float vector
 * sized by the converter's length multiplier and trims the result to whole frames. Every failure
 * raises kit::Error naming the source.
 */
#include "kit/Wav.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "kit/Error.h"

namespace kit {

namespace {

// Reads the WAV from rw (closed here) and converts it.
std::vector<float> decodeRW(SDL_RWops* rw, const std::string& what) {
    if (!rw) throw Error("WAV " + what + ": " + SDL_GetError());
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 hands rw to SDL to close, so no path below closes it again.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) throw Error("WAV " + what + ": " + SDL_GetError());
    // One whole-buffer conversion: SDL's audio stream drops the tail of a resampled buffer.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, Wav::CHANNELS, Wav::RATE) < 0) {
        std::string why = SDL_GetError();
        SDL_FreeWAV(buffer);
        throw Error("WAV " + what + ": unsupported format: " + why);
    }
    // SDL_ConvertAudio works in place and can grow the data up to len_mult times, so the buffer
    // must hold that much; cvt.len is an int, so the total must fit one.
    std::size_t room = static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(cvt.len_mult, 1));
    if (room > INT_MAX) {
        SDL_FreeWAV(buffer);
        throw Error("WAV " + what + ": too long");
    }
    // Floats, so the converted samples can be read in place.
    std::vector<float> work(room / sizeof(float) + 1);
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    // When no conversion is needed, the loaded bytes are already float samples in the target
    // layout and are kept as loaded.
    int converted = static_cast<int>(length);
    if (cvt.needed) {
        cvt.buf = reinterpret_cast<Uint8*>(work.data());
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) != 0) throw Error("WAV " + what + ": cannot convert: " + SDL_GetError());
        converted = cvt.len_cvt;
    }
    // Whole frames only.
    std::vector<float> samples(work.begin(),
                               work.begin() + static_cast<std::ptrdiff_t>(converted / sizeof(float) / Wav::CHANNELS *
                                                                          Wav::CHANNELS));
    return samples;
}

}  // namespace

std::vector<float> Wav::decode(std::span<const unsigned char> bytes) {
    if (bytes.empty()) throw Error("WAV data: no bytes");
    // SDL_RWFromConstMem takes an int size, so longer spans are refused before the cast.
    if (bytes.size() > INT_MAX) throw Error("WAV data: too long");
    return decodeRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), "data");
}

std::vector<float> Wav::decodeFile(const std::string& path) {
    return decodeRW(SDL_RWFromFile(path.c_str(), "rb"), "'" + path + "'");
}

}  // namespace kit
