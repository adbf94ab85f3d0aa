/*
 * Decodes WAV data into a shared, immutable buffer of interleaved float samples. Playback starts
 * by handing a mixer voice over that buffer to the global mixer. A failed load drops the samples,
 * keeps the message and prints it, so a later play returns null. Sounds made with sharing reuse
 * the same buffer and error text.
 */
#include "kit/Sound.h"

#include <algorithm>
#include <cstdio>

#include "kit/Error.h"
#include "kit/internal/Mixer.h"
#include "kit/Num.h"
#include "kit/SoundMixer.h"
#include "kit/backend/SdlWav.h"

namespace kit {

// The buffer is const and shared, so voices already playing keep the old samples when new ones are
// set.
void Sound::setSamples(std::vector<float> samples) {
    _samples = std::make_shared<const std::vector<float>>(std::move(samples));
    _loadError.clear();
}

void Sound::fail(const std::string& message) {
    _samples.reset();
    _loadError = message;
    std::fprintf(stderr, "Sound: %s\n", message.c_str());
}

void Sound::load(const URLRequest& stream, bool /*forcePlayAsMusic*/) {
    _url = stream.url;
    try {
        setSamples(Wav::decodeFile(stream.url));
    } catch (const Error& e) {
        fail(e.what());
    }
}

// bytesLength is capped at the span's size, so a length past the end decodes only the bytes that
// exist.
void Sound::loadCompressedDataFromByteArray(std::span<const unsigned char> bytes, std::size_t bytesLength,
                                            bool /*forcePlayAsMusic*/) {
    try {
        setSamples(Wav::decode(bytes.first(std::min(bytesLength, bytes.size()))));
    } catch (const Error& e) {
        fail(e.what());
    }
}

std::shared_ptr<Sound> Sound::sharing(const Sound& source) {
    auto sound = std::make_shared<Sound>();
    sound->_samples = source._samples;
    sound->_url = source._url;
    sound->_loadError = source._loadError;
    return sound;
}

double Sound::get_length() const {
    if (!_samples) return 0;
    // Integer division drops any trailing partial frame before frames are turned into
    // milliseconds.
    return static_cast<double>(_samples->size() / Wav::CHANNELS) * 1000.0 / SoundMixer::RATE;
}

std::shared_ptr<SoundChannel> Sound::play(double startTime, int loops,
                                          const std::shared_ptr<SoundTransform>& sndTransform) {
    if (!_samples || _samples->empty()) return nullptr;
    auto voice = std::make_shared<MixerVoice>();
    voice->samples = _samples;
    voice->frames = static_cast<std::int64_t>(_samples->size() / Wav::CHANNELS);
    // Rounded to the nearest frame, so a position read back plays on from the same frame.
    std::int64_t start = toInt(startTime * SoundMixer::RATE / 1000.0 + 0.5);
    // The start is clamped into [0, frames], so a start past the end sits at the end of the data
    // and a negative start begins at frame 0.
    voice->start = std::clamp<std::int64_t>(start, 0, voice->frames);
    voice->position = voice->start;
    // Negative loop counts act as zero.
    voice->loopsLeft = std::max(loops, 0);
    auto channel = std::make_shared<SoundChannel>(voice, sndTransform ? *sndTransform : SoundTransform());
    voice->channel = channel;
    SoundMixer::openSink();
    // Bring the null sink up to now first, so the new channel starts at this moment.
    SoundMixer::advanceNullSink();
    // Returns null when the mixer refuses the voice, and the new channel is dropped with it.
    if (!Mixer::instance().add(voice)) return nullptr;
    return channel;
}

}  // namespace kit
