// The door sound and the eight music cells the sequencer plays one per 500 ms.
#include "assetgen/AssetFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen_test {
namespace {

// Peak is the largest absolute sample against full scale 32768, so a peak of 16384 gives
// 20·log10(0.5) ≈ −6.02 dB; an all-silent clip gives negative infinity.
double peakDb(const Wav& w) {
    int peak = 0;
    for (std::int16_t s : w.samples) peak = std::max(peak, std::abs(int(s)));
    return 20 * std::log10(peak / 32768.0);
}

// Mean power over full-scale power, hence 10·log10 rather than 20; a constant ±32767 signal comes
// out near 0 dB.
double rmsDb(const Wav& w) {
    double sum = 0;
    for (std::int16_t s : w.samples) sum += double(s) * s;
    return 10 * std::log10(sum / double(w.samples.size()) / (32768.0 * 32768.0));
}

TEST(DoorSound, IsShortAndPeaksNearMinusSixDb) {
    const auto w = readWav(assetPath("music/door.wav"));
    ASSERT_TRUE(w);
    ASSERT_EQ(w->channels, 1);
    // At most 22050 samples, the length of one music cell.
    EXPECT_LE(w->samples.size(), 22050u);
    EXPECT_NEAR(peakDb(*w), -6, 0.5);
}

class MusicClips : public testing::Test {
protected:
    // Loads f1 to f8 in order, so clips[i] is file f(i+1); a failed assertion here ends the test
    // before its body runs.
    void SetUp() override {
        for (int i = 1; i <= 8; ++i) {
            auto w = readWav(assetPath("music/f" + std::to_string(i) + ".wav"));
            ASSERT_TRUE(w) << "f" << i;
            ASSERT_EQ(w->channels, 1);
            clips.push_back(std::move(*w));
        }
    }
    std::vector<Wav> clips;
};

TEST_F(MusicClips, EachIsExactlyOneBeatAt120Bpm) {
    for (const Wav& w : clips) EXPECT_EQ(w.samples.size(), 22050u);
}

// Clips follow each other in any order; a jump at either end would click.
TEST_F(MusicClips, StartAndEndNearSilence) {
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const auto& s = clips[i].samples;
        // Checks the first and last 8 samples; 330 is about 1 % of full scale.
        for (std::size_t k = 0; k < 8; ++k) {
            EXPECT_LT(std::abs(int(s[k])), 330) << "f" << i + 1 << " start";
            EXPECT_LT(std::abs(int(s[s.size() - 1 - k])), 330) << "f" << i + 1 << " end";
        }
    }
}

TEST_F(MusicClips, MatchedLoudnessWithHeadroom) {
    // Clip f1 sets the loudness every clip must match within 1 dB.
    const double reference = rmsDb(clips[0]);
    for (std::size_t i = 0; i < clips.size(); ++i) {
        EXPECT_NEAR(rmsDb(clips[i]), reference, 1.0) << "f" << i + 1;
        EXPECT_LT(peakDb(clips[i]), -0.5) << "f" << i + 1;
        EXPECT_GT(rmsDb(clips[i]), -24) << "f" << i + 1;
    }
}

}  // namespace
}  // namespace assetgen_test
