#include "kit/internal/Mixer.h"

#include <algorithm>
#include <cmath>

namespace kit {

Mixer& Mixer::instance() {
    // Never destroyed: the sound card's thread may still pull while the process exits.
    static Mixer* mixer = new Mixer();
    return *mixer;
}

bool Mixer::add(const std::shared_ptr<MixerVoice>& voice) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (static_cast<int>(_voices.size()) >= MAX_CHANNELS) return false;
    _voices.push_back(voice);
    return true;
}

void Mixer::stop(MixerVoice* voice) {
    std::lock_guard<std::mutex> lock(_mutex);
    voice->stopped = true;
    voice->leftPeak = voice->rightPeak = 0;
    auto same = [voice](const std::shared_ptr<MixerVoice>& v) { return v.get() == voice; };
    std::erase_if(_voices, same);
    std::erase_if(_completed, same);
}

void Mixer::stopAll() {
    std::lock_guard<std::mutex> lock(_mutex);
    for (auto& v : _voices) {
        v->stopped = true;
        v->leftPeak = v->rightPeak = 0;
    }
    _voices.clear();
    _completed.clear();
}

void Mixer::mixVoice(MixerVoice& voice, float* out, int frames) {
    const float* data = voice.samples ? voice.samples->data() : nullptr;
    float leftPeak = 0, rightPeak = 0;
    // A gain that is not a finite number silences this voice rather than the whole mix.
    const float leftGain = std::isfinite(voice.leftGain) ? voice.leftGain : 0.0f;
    const float rightGain = std::isfinite(voice.rightGain) ? voice.rightGain : 0.0f;
    int done = 0;
    while (done < frames) {
        if (voice.position >= voice.frames) {
            // A repeat that starts at or past the end would play nothing, forever.
            if (voice.loopsLeft > 0 && voice.start < voice.frames) {
                --voice.loopsLeft;
                voice.position = voice.start;
            } else {
                voice.finished = true;
                break;
            }
        }
        std::int64_t run = std::min<std::int64_t>(frames - done, voice.frames - voice.position);
        const float* src = data + voice.position * 2;
        float* dst = out + static_cast<std::ptrdiff_t>(done) * 2;
        for (std::int64_t i = 0; i < run; ++i) {
            float l = src[2 * i] * leftGain;
            float r = src[2 * i + 1] * rightGain;
            dst[2 * i] += l;
            dst[2 * i + 1] += r;
            leftPeak = std::max(leftPeak, std::fabs(l));
            rightPeak = std::max(rightPeak, std::fabs(r));
        }
        done += static_cast<int>(run);
        voice.position += run;
    }
    // The end is known as soon as the last frame is mixed, not one block later.
    if (voice.position >= voice.frames && (voice.loopsLeft == 0 || voice.start >= voice.frames)) voice.finished = true;
    voice.leftPeak = leftPeak;
    voice.rightPeak = rightPeak;
}

void Mixer::mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    std::lock_guard<std::mutex> lock(_mutex);
    for (auto& voice : _voices) mixVoice(*voice, out, frames);
    for (auto it = _voices.begin(); it != _voices.end();) {
        if ((*it)->finished) {
            _completed.push_back(std::move(*it));
            it = _voices.erase(it);
        } else {
            ++it;
        }
    }
    // Several loud voices may sum past full scale; clip rather than wrap on the card. A NaN
    // never reaches the card.
    for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(frames) * 2; ++i)
        out[i] = std::isnan(out[i]) ? 0.0f : std::clamp(out[i], -1.0f, 1.0f);
}

std::vector<std::shared_ptr<MixerVoice>> Mixer::takeCompleted() {
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<std::shared_ptr<MixerVoice>> done;
    done.swap(_completed);
    return done;
}

int Mixer::playing() {
    std::lock_guard<std::mutex> lock(_mutex);
    return static_cast<int>(_voices.size());
}

}  // namespace kit
