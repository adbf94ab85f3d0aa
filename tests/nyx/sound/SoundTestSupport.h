#pragma once
// A clean engine for the sound tests: fresh statics, a still clock (the mix advances only when
// a test pulls samples), no playing channels, and WAV data made in memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "kit/Lib.h"
#include "kit/Sound.h"
#include "kit/SoundMixer.h"
#include "nyx/NyxG.h"
#include "nyx/system/NyxSound.h"
#include "nyx/system/frontEnds/SoundFrontEnd.h"

namespace nyxtest {

// Frames of a sound made with soundOf; short, so that tests play it to its end quickly.
inline constexpr int SOUND_FRAMES = 441;  // 10 ms

class SoundHarness : public ::testing::Test {
protected:
    void SetUp() override {
        kit::Lib::setTimerSource([] { return 1000; });
        kit::SoundMixer::stopAll();
        nyx::NyxG::staticInit();
        nyx::NyxG::sound->volume = 1;
        nyx::NyxG::elapsed = 0.25;
    }
    void TearDown() override {
        kit::SoundMixer::stopAll();
        nyx::NyxG::staticInit();
        kit::Lib::resetTimerSource();
    }

    // A stereo 16-bit WAV at the mixer's rate holding `frames` frames of one level per side.
    static std::vector<unsigned char> wavBytes(int left, int right, int frames) {
        std::vector<unsigned char> b;
        auto put = [&b](std::uint32_t v, int n) {
            for (int i = 0; i < n; i++) b.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
        };
        auto tag = [&b](const char* t) {
            for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(t[i]));
        };
        const auto dataSize = static_cast<std::uint32_t>(frames * 4);
        tag("RIFF");
        put(36 + dataSize, 4);
        tag("WAVE");
        tag("fmt ");
        put(16, 4);
        put(1, 2);
        put(2, 2);
        put(44100, 4);
        put(44100 * 4, 4);
        put(4, 2);
        put(16, 2);
        tag("data");
        put(dataSize, 4);
        for (int i = 0; i < frames; i++) {
            put(static_cast<std::uint16_t>(static_cast<int16_t>(left)), 2);
            put(static_cast<std::uint16_t>(static_cast<int16_t>(right)), 2);
        }
        return b;
    }
    static std::shared_ptr<kit::Sound> soundOf(int frames = SOUND_FRAMES, int left = 16384, int right = 16384) {
        auto bytes = wavBytes(left, right, frames);
        auto s = std::make_shared<kit::Sound>();
        s->loadCompressedDataFromByteArray(bytes, bytes.size());
        return s;
    }
    // Pulls frames from the mix; returns the last frame's (left, right).
    static std::pair<float, float> mix(int frames) {
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        kit::SoundMixer::mix(out.data(), frames);
        return {out[out.size() - 2], out[out.size() - 1]};
    }
    // Plays every channel past its end and delivers the completions.
    static void finish(int frames = SOUND_FRAMES + 10) {
        mix(frames);
        kit::SoundMixer::dispatchCompleted();
    }
};

}  // namespace nyxtest
