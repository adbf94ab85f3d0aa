#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "kit/Lib.h"
#include "kit/ScratchDir.h"
#include "kit/Sound.h"
#include "kit/SoundMixer.h"
#include "kit/Timer.h"
#include "nyx/sound/SoundTestSupport.h"
#include "utils/GameRandom.h"
#include "utils/SoundManager.h"

namespace {

using utils::SoundManager;

// WAV data made in memory, as the engine's sound tests make it.
struct Wavs : nyxtest::SoundHarness {
    using SoundHarness::wavBytes;
};

// A WAV file of `frames` frames of one level.
void writeLevelWav(const std::string& path, int level, int frames = 64) {
    const auto bytes = Wavs::wavBytes(level, level, frames);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Clip k (0-based) is a steady level of 1000 × (k + 1), so one mixed frame names the clip.
class SoundManagerTest : public ::testing::Test {
protected:
    int now = 10000;
    ScratchDir dir;
    std::vector<std::string> clips;

    void SetUp() override {
        kit::Lib::setTimerSource([this] { return now; });
        kit::SoundMixer::stopAll();
        kit::SoundMixer::openSink();
        if (kit::SoundMixer::get_hasDevice()) GTEST_SKIP() << "a sound card pulls the mix; these tests need the null sink";
        for (int k = 0; k < 8; ++k) {
            clips.push_back(dir.file("f" + std::to_string(k + 1) + ".wav"));
            writeLevelWav(clips.back(), 1000 * (k + 1));
        }
        utils::GameRandom::seed(2026);
    }
    void TearDown() override {
        kit::SoundMixer::stopAll();
        kit::Lib::resetTimerSource();
    }

    // Moves the clock on and delivers the timer ticks that fell due, as the frame loop does.
    void advance(int ms) {
        kit::SoundMixer::dispatchCompleted();  // the null sink catches up before time moves
        now += ms;
        kit::Timer::dispatchDue();
    }

    // The clip heard in the next mixed frame (0-based), -1 for silence; every channel is
    // stopped afterwards so the next tick is heard alone.
    int heard() {
        float out[2] = {0, 0};
        kit::SoundMixer::mix(out, 1);
        kit::SoundMixer::stopAll();
        const double level = out[0] * 32768.0 / 1000.0;
        return level < 0.5 ? -1 : static_cast<int>(std::lround(level)) - 1;
    }

    int clipOf(const std::shared_ptr<kit::Sound>& sound) const {
        auto it = std::find(clips.begin(), clips.end(), sound->get_url());
        return it == clips.end() ? -1 : static_cast<int>(it - clips.begin());
    }
};

TEST_F(SoundManagerTest, SongHasSixSegmentsOfEveryClipAndTheSixthRepeatsTheThirdsOrder) {
    SoundManager manager;
    manager.addSong("songOne", clips);
    const auto& song = manager.songs.at("songOne");
    ASSERT_EQ(song.size(), 6u);
    std::vector<std::vector<int>> orders;
    for (const auto& segment : song) {
        std::vector<int> order;
        for (const auto& sound : segment) order.push_back(clipOf(sound));
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
        orders.push_back(order);
    }
    EXPECT_EQ(orders[5], orders[2]);
    // Same order, sounds of its own.
    for (std::size_t i = 0; i < 8; ++i) EXPECT_NE(song[5][i], song[2][i]);
    EXPECT_EQ(manager.songs.size(), 1u);
}

// Each clip file is decoded once for the whole song: a damaged clip is reported once, not once
// per segment, and the segments' own sounds of a good clip play its samples alike.
TEST_F(SoundManagerTest, EachClipFileIsDecodedOnceForAllSegments) {
    std::ofstream(clips[4], std::ios::trunc) << "no WAV at all";
    SoundManager manager;
    ::testing::internal::CaptureStderr();
    manager.addSong("songOne", clips);
    const std::string messages = ::testing::internal::GetCapturedStderr();
    std::size_t reports = 0;
    for (auto at = messages.find(clips[4]); at != std::string::npos; at = messages.find(clips[4], at + 1)) ++reports;
    EXPECT_EQ(reports, 1u) << messages;

    for (const auto& segment : manager.songs.at("songOne")) {
        for (const auto& sound : segment) {
            const int clip = clipOf(sound);
            EXPECT_EQ(sound->get_length(), clip == 4 ? 0.0 : 64 * 1000.0 / 44100) << clip;
            EXPECT_EQ(sound->get_loadError().empty(), clip != 4) << clip;
            sound->play();
            EXPECT_EQ(heard(), clip == 4 ? -1 : clip);
        }
    }
}

TEST_F(SoundManagerTest, TickTPlaysClipTMod8OfSegmentTMod6) {
    SoundManager manager;
    manager.addSong("songOne", clips);
    const auto& song = manager.songs.at("songOne");
    // Before playSong the timer ticks and plays nothing.
    advance(500);
    EXPECT_EQ(heard(), -1);
    manager.playSong("songOne");
    std::vector<int> played;
    for (int t = 0; t < 26; ++t) {
        advance(499);
        EXPECT_EQ(heard(), -1) << "early at tick " << t;
        advance(1);
        const int clip = heard();
        EXPECT_EQ(clip, clipOf(song[t % 6][t % 8])) << "tick " << t;
        played.push_back(clip);
    }
    // The pattern repeats every 24 ticks (12 seconds).
    EXPECT_EQ(played[24], played[0]);
    EXPECT_EQ(played[25], played[1]);
    EXPECT_EQ(manager.songSegmentCounter, 26 % 6);
    EXPECT_EQ(manager.songCounter, 26 % 8);
}

TEST_F(SoundManagerTest, CountersWalkTheTable) {
    // (segment, clip) before each tick: both advance on every tick.
    SoundManager manager;
    manager.addSong("s", clips);
    const std::pair<int, int> expected[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5},
                                            {0, 6}, {1, 7}, {2, 0}, {3, 1}, {4, 2}, {5, 3}};
    for (const auto& [segment, clip] : expected) {
        EXPECT_EQ(manager.songSegmentCounter, segment);
        EXPECT_EQ(manager.songCounter, clip);
        manager.playSongInteral("s");
    }
}

TEST_F(SoundManagerTest, EmptySegmentsPlayNothingAndOnlyTheSegmentCounterMoves) {
    SoundManager manager;
    manager.addSong("quiet", {});
    ASSERT_EQ(manager.songs.at("quiet").size(), 6u);
    for (const auto& segment : manager.songs.at("quiet")) EXPECT_TRUE(segment.empty());
    for (int t = 1; t <= 7; ++t) {
        manager.playSongInteral("quiet");
        EXPECT_EQ(heard(), -1);
        EXPECT_EQ(manager.songCounter, 0);
        EXPECT_EQ(manager.songSegmentCounter, t % 6);
    }
}

TEST_F(SoundManagerTest, UnknownNamesDoNothing) {
    SoundManager manager;
    manager.playSound("door");
    manager.playSongInteral("songOne");
    EXPECT_EQ(heard(), -1);
    EXPECT_EQ(manager.songSegmentCounter, 0);
    EXPECT_TRUE(manager.songs.empty());
    EXPECT_TRUE(manager.sounds.empty());
}

TEST_F(SoundManagerTest, SoundEffectsPlayByNameAndAMissingFileStaysSilent) {
    SoundManager manager;
    manager.addSound("door", clips[3]);
    manager.addSound("gone", dir.file("missing.wav"));
    manager.playSound("door");
    EXPECT_EQ(heard(), 3);
    manager.playSound("gone");
    EXPECT_EQ(heard(), -1);
    // Effects are heard on top of each other.
    manager.playSound("door");
    manager.playSound("door");
    float out[2];
    kit::SoundMixer::mix(out, 1);
    EXPECT_NEAR(out[0] * 32768.0, 8000.0, 1.0);
}

TEST(SoundManagerLists, CreateAndShuffle) {
    SoundManager manager;
    EXPECT_EQ(manager.createArray(0), std::vector<int32_t>{});
    EXPECT_EQ(manager.createArray(-3), std::vector<int32_t>{});
    EXPECT_EQ(manager.createArray(4), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(manager.randomArray({}), std::vector<int32_t>{});
    EXPECT_EQ(manager.randomArray({0}), std::vector<int32_t>{0});
    utils::GameRandom::seed(7);
    const std::vector<int32_t> input{10, 20, 30, 40, 50, 60, 70, 80};
    auto shuffled = manager.randomArray(input);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, input);  // a permutation; the input is left alone
    EXPECT_EQ(input.front(), 10);
}

TEST_F(SoundManagerTest, TimerTicksEvery500MsFromConstruction) {
    SoundManager manager;
    ASSERT_NE(manager.yourTimer, nullptr);
    EXPECT_TRUE(manager.yourTimer->get_running());
    EXPECT_EQ(manager.yourTimer->get_delay(), 500);
    advance(499);
    EXPECT_EQ(manager.yourTimer->get_currentCount(), 0);
    advance(1);
    EXPECT_EQ(manager.yourTimer->get_currentCount(), 1);
    advance(500);
    EXPECT_EQ(manager.yourTimer->get_currentCount(), 2);
    // The match's end stops it.
    manager.yourTimer->stop();
    advance(1000);
    EXPECT_EQ(manager.yourTimer->get_currentCount(), 2);
}

TEST_F(SoundManagerTest, DestroyStopsAndReleasesTheSequencer) {
    auto manager = std::make_unique<SoundManager>();
    manager->addSong("songOne", clips);
    manager->addSound("door", clips[0]);
    manager->playSong("songOne");
    // Someone else keeps the timer: it must not call into a freed manager.
    std::shared_ptr<kit::Timer> kept = manager->yourTimer;
    manager->destroy();
    EXPECT_EQ(manager->yourTimer, nullptr);
    EXPECT_TRUE(manager->songs.empty());
    EXPECT_TRUE(manager->sounds.empty());
    EXPECT_FALSE(kept->get_running());
    manager->destroy();  // twice is harmless
    manager->playSong("songOne");
    manager.reset();
    kept->start();  // even restarted, the tick has no handler left
    advance(500);
    EXPECT_EQ(heard(), -1);
    EXPECT_EQ(kept->get_currentCount(), 1);
}

TEST_F(SoundManagerTest, AFreedManagerStopsItsMusic) {
    {
        SoundManager manager;
        manager.addSong("songOne", clips);
        manager.playSong("songOne");
        advance(500);
        EXPECT_NE(heard(), -1);
    }
    advance(500);
    EXPECT_EQ(heard(), -1);
}

}  // namespace
