#include "kit/backend/SdlWav.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "kit/AtomicFile.h"
#include "kit/Error.h"

namespace kit {

namespace {

// Rates outside this range are no sound anyone records; far below it, resampling to the
// mixer's rate would multiply a tiny file into gigabytes.
constexpr int MIN_RATE = 1000;
constexpr int MAX_RATE = 768000;
// Bytes the conversion may work in: about twelve minutes of the mixer's stereo float.
constexpr std::size_t MAX_WORK_BYTES = std::size_t{256} << 20;

uint32_t read32(const unsigned char* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
void write32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// A copy of a RIFF file whose chunks declare no more bytes than the file holds: SDL would
// allocate a chunk's declared size before finding the bytes missing. A chunk cut short keeps
// the bytes that are present. SDL also reads a file whose RIFF header is missing.
std::vector<unsigned char> boundChunks(std::span<const unsigned char> bytes) {
    std::vector<unsigned char> out(bytes.begin(), bytes.end());
    std::size_t pos = 0;
    if (out.size() >= 12 && std::memcmp(out.data(), "RIFF", 4) == 0) pos = 12;
    else if (out.size() >= 4 && std::memcmp(out.data(), "WAVE", 4) == 0) pos = 4;
    else return out;
    while (pos + 8 <= out.size()) {
        const std::size_t room = out.size() - pos - 8;
        std::size_t size = read32(&out[pos + 4]);
        if (size > room) {
            size = room;
            write32(&out[pos + 4], static_cast<uint32_t>(size));
        }
        pos += 8 + size + (size & 1);
    }
    return out;
}

std::string megabytes(std::uint64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
    return text;
}

// Reads the WAV from rw (closed here) and converts it; fileBytes is the size of the whole file.
std::vector<float> decodeRW(SDL_RWops* rw, const std::string& what, std::size_t fileBytes) {
    if (!rw) throw Error("WAV " + what + ": " + SDL_GetError());
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) throw Error("WAV " + what + ": " + SDL_GetError());
    if (spec.freq < MIN_RATE || spec.freq > MAX_RATE) {
        SDL_FreeWAV(buffer);
        throw Error("WAV " + what + ": unsupported sample rate " + std::to_string(spec.freq) + " Hz");
    }
    // No samples: an empty sound (and no null buffer handed on).
    if (length == 0 || !buffer) {
        SDL_FreeWAV(buffer);
        return {};
    }
    // One whole-buffer conversion: SDL's audio stream drops the tail of a resampled buffer.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, Wav::CHANNELS, Wav::RATE) < 0) {
        std::string why = SDL_GetError();
        SDL_FreeWAV(buffer);
        throw Error("WAV " + what + ": unsupported format: " + why);
    }
    std::size_t room = static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(cvt.len_mult, 1));
    if (room > MAX_WORK_BYTES || room > INT_MAX) {
        SDL_FreeWAV(buffer);
        throw Error("WAV " + what + ": too long (over " + std::to_string(MAX_WORK_BYTES >> 20) +
                    " MB once converted)");
    }
    // SDL's own figure for what the conversion makes of the decoded bytes.
    const auto yield = static_cast<std::uint64_t>(static_cast<double>(length) * cvt.len_ratio);
    constexpr std::uint64_t shortClip = std::uint64_t{Wav::SHORT_CLIP_SECONDS} * Wav::RATE * Wav::CHANNELS * sizeof(float);
    if (yield > shortClip && yield > std::uint64_t{fileBytes} * Wav::MAX_GROWTH) {
        SDL_FreeWAV(buffer);
        throw Error("WAV " + what + ": damaged: its " + std::to_string(fileBytes) + " bytes would decode to " +
                    megabytes(yield) + " of samples, more than " + std::to_string(Wav::MAX_GROWTH) +
                    " times its size");
    }
    // Floats, so the converted samples can be read in place.
    std::vector<float> work(room / sizeof(float) + 1);
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    int converted = static_cast<int>(length);
    if (cvt.needed) {
        cvt.buf = reinterpret_cast<Uint8*>(work.data());
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) != 0) throw Error("WAV " + what + ": cannot convert: " + SDL_GetError());
        converted = std::clamp(cvt.len_cvt, 0, static_cast<int>(work.size() * sizeof(float)));
    }
    // Whole frames only.
    std::vector<float> samples(work.begin(),
                               work.begin() + static_cast<std::ptrdiff_t>(converted / sizeof(float) / Wav::CHANNELS *
                                                                          Wav::CHANNELS));
    return samples;
}

std::vector<float> decodeBytes(std::span<const unsigned char> bytes, const std::string& what) {
    if (bytes.empty()) throw Error("WAV " + what + ": no bytes");
    if (bytes.size() > INT_MAX) throw Error("WAV " + what + ": too long");
    const std::vector<unsigned char> bounded = boundChunks(bytes);
    return decodeRW(SDL_RWFromConstMem(bounded.data(), static_cast<int>(bounded.size())), what, bytes.size());
}

}  // namespace

std::vector<float> Wav::decode(std::span<const unsigned char> bytes) { return decodeBytes(bytes, "data"); }

std::vector<float> Wav::decodeFile(const std::string& path) {
    std::string error;
    const auto bytes = readWholeFile(path, &error);
    if (!bytes) throw Error("WAV '" + path + "': " + error);
    return decodeBytes(*bytes, "'" + path + "'");
}

}  // namespace kit
