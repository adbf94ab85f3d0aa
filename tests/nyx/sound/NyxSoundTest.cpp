/*
 * Tests NyxSound, the game-side voice that wraps a kit::Sound and the mixer channel it plays on.
 * They run on nyxtest::SoundHarness, which provides generated sounds (soundOf), mix (whose
 * returned pair is read as left and right levels) and finish (which runs sounds to their end). The
 * tests check how loading, play, pause, resume, stop and kill change exists, active, position and
 * channel. They check how a voice's own volume, the global NyxG::sound volume and mute, and
 * proximity combine into the channel transform. They also cover looping and completion callbacks,
 * auto-destroy resets, focus handling, fades stepped by NyxG::plugins->update, built-in resource
 * sounds and setters reached by name. The position figures fit 44100 frames per second: 2205
 * frames give 50 ms and 441 give 10 ms.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "SoundTestSupport.h"
#include "kit/Resources.h"
#include "nyx/NyxObject.h"
#include "nyx/system/BeepSound.h"
#include "nyx/system/JingleSound.h"
#include "nyx/system/frontEnds/PluginFrontEnd.h"

using namespace nyx;
using nyx::system::BeepSound;
using nyx::system::EmbeddedSound;
using nyx::system::JingleSound;
using nyx::system::NyxSound;

namespace {

class NyxSoundTest : public nyxtest::SoundHarness {
protected:
    // Every completion from a sound built here adds to completions. frames defaults to the
    // harness's standard length.
    std::shared_ptr<NyxSound> loaded(bool looped = false, bool autoDestroy = false, int frames = nyxtest::SOUND_FRAMES) {
        auto s = std::make_shared<NyxSound>();
        // Capturing this is sound because the fixture outlives every sound made within one test.
        s->loadEmbedded(soundOf(frames), looped, autoDestroy, [this] { completions++; });
        return s;
    }
    int completions = 0;
};

// Playing before any load does nothing. A loaded sound exists but is neither active nor playing
// until play is called.
TEST_F(NyxSoundTest, ANewSoundDoesNotExistUntilLoaded) {
    auto s = std::make_shared<NyxSound>();
    EXPECT_FALSE(s->exists);
    s->play();
    EXPECT_FALSE(s->get_playing());
    s->loadEmbedded(soundOf());
    EXPECT_TRUE(s->exists);
    EXPECT_FALSE(s->active);
    EXPECT_FALSE(s->get_playing());
}

// factor is the expected level: own times global, or 0 when muted.
struct LoudnessCase {
    double own;
    double global;
    bool muted;
    double factor;
};

class LoudnessTest : public nyxtest::SoundHarness, public ::testing::WithParamInterface<LoudnessCase> {};

// The mixed level is the sound's own volume times the global volume, silenced by the mute.
TEST_P(LoudnessTest, MixedLevelIsTheProductOfTheVolumes) {
    // The reference is measured at the front-end's default settings, before the parameters change
    // them, and is stopped so it adds nothing to the second measurement.
    auto reference = std::make_shared<NyxSound>();
    reference->loadEmbedded(soundOf(4000));
    reference->play();
    const float full = mix(1).first;
    reference->stop();
    // A near-silent reference would let every proportional check below pass whatever the factor.
    ASSERT_GT(full, 0.1f);

    const auto c = GetParam();
    NyxG::sound->volume = c.global;
    NyxG::sound->muted = c.muted;
    auto s = std::make_shared<NyxSound>();
    s->loadEmbedded(soundOf(4000));
    s->set_volume(c.own);
    s->play();
    const auto [left, right] = mix(1);
    EXPECT_NEAR(left, full * c.factor, 1e-4);
    EXPECT_NEAR(right, full * c.factor, 1e-4);
    // For example, own 0.5 and global 0.5 give a transform volume of 0.25, and the left and right
    // levels are a quarter of full.
    EXPECT_DOUBLE_EQ(s->get_transform()->volume, c.factor);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoudnessTest,
                         ::testing::Values(LoudnessCase{1, 1, false, 1}, LoudnessCase{0.5, 1, false, 0.5},
                                           LoudnessCase{0.5, 0.5, false, 0.25}, LoudnessCase{1, 0.2, false, 0.2},
                                           LoudnessCase{1, 1, true, 0}, LoudnessCase{0.3, 0.6, true, 0}));

// Changing mute on the front-end leaves a playing channel as it is until that sound's update.
// set_volume recomputes the transform at once, so it is 0 while muted even though get_volume keeps
// 0.8.
TEST_F(NyxSoundTest, MutingReachesAPlayingSoundAtItsNextUpdateAndSetVolumeAtOnce) {
    auto s = loaded(false, false, 4000);
    s->play();
    const float before = mix(1).first;
    ASSERT_GT(before, 0.1f);
    NyxG::sound->muted = true;
    EXPECT_NEAR(mix(1).first, before, 1e-4);  // not yet
    s->update();
    EXPECT_NEAR(mix(1).first, 0, 1e-6);

    NyxG::sound->muted = false;
    auto t = loaded(false, false, 4000);
    t->play();
    NyxG::sound->muted = true;
    t->set_volume(0.8);
    EXPECT_DOUBLE_EQ(t->get_transform()->volume, 0);
    EXPECT_DOUBLE_EQ(t->get_volume(), 0.8);
}

TEST_F(NyxSoundTest, VolumeIsClamped) {
    auto s = std::make_shared<NyxSound>();
    // Volume is held to 0..1: 1.5 becomes 1 and -1 becomes 0.
    const std::pair<double, double> cases[] = {{1.5, 1}, {-1, 0}, {0.4, 0.4}, {0, 0}, {1, 1}};
    for (auto [in, out] : cases) {
        s->set_volume(in);
        EXPECT_DOUBLE_EQ(s->get_volume(), out) << in;
    }
}

// After 2205 frames and an update, the position reads 50 ms. A plain play on a playing sound keeps
// the same channel, while play(true) starts a new channel at 0.
TEST_F(NyxSoundTest, PlayOnAPlayingSoundDoesNothingAndForcedPlayRewinds) {
    auto s = loaded(false, false, 4000);
    s->play();
    mix(2205);
    s->update();
    EXPECT_NEAR(s->get_position(), 50, 0.1);
    auto channel = s->get_channel();
    s->play();
    EXPECT_EQ(s->get_channel(), channel);
    s->play(true);
    EXPECT_NE(s->get_channel(), channel);
    EXPECT_DOUBLE_EQ(s->get_position(), 0);
    EXPECT_NEAR(s->get_channel()->get_position(), 0, 1e-9);
}

// pause gives up the channel (no channels left playing) but keeps the 50 ms position. Both resume
// and play after a pause continue from that position.
TEST_F(NyxSoundTest, PauseKeepsThePositionAndResumeContinuesFromIt) {
    auto s = loaded(false, false, 4000);
    s->play();
    mix(2205);
    s->pause();
    EXPECT_TRUE(s->get_paused());
    EXPECT_FALSE(s->get_playing());
    EXPECT_FALSE(s->active);
    EXPECT_NEAR(s->get_position(), 50, 0.1);
    EXPECT_EQ(kit::SoundMixer::get_playingChannels(), 0);
    s->resume();
    EXPECT_TRUE(s->get_playing());
    EXPECT_TRUE(s->active);
    EXPECT_NEAR(s->get_channel()->get_position(), 50, 0.1);
    // play() after pause continues as well.
    s->pause();
    s->play();
    EXPECT_NEAR(s->get_channel()->get_position(), 50, 0.1);
}

// stop rewinds to 0 without calling the completion callback, and a sound that is not
// auto-destroying still exists.
TEST_F(NyxSoundTest, StopRewindsAndKeepsALoadedSound) {
    auto s = loaded();
    s->play();
    mix(100);
    s->stop();
    EXPECT_FALSE(s->get_playing());
    EXPECT_TRUE(s->exists);
    EXPECT_DOUBLE_EQ(s->get_position(), 0);
    EXPECT_EQ(completions, 0);
}

// Reaching the end calls the completion callback once and leaves the sound loaded and inactive,
// ready to play again.
TEST_F(NyxSoundTest, AFinishedSoundIsRewoundAndCanPlayAgain) {
    auto s = loaded();
    s->play();
    finish();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(s->exists);
    EXPECT_FALSE(s->active);
    EXPECT_FALSE(s->get_playing());
    s->play();
    EXPECT_TRUE(s->get_playing());
}

// Proximity and a volume of 0.3 are set first, so the test can see that the end of an
// auto-destroying sound resets everything: the sound, the target, the callback, the volume back to
// 1, and autoDestroy itself.
TEST_F(NyxSoundTest, AnAutoDestroyingSoundIsResetWhenItFinishes) {
    auto s = loaded(false, true);
    auto target = std::make_shared<NyxObject>();
    s->proximity(0, 0, target, 100);
    s->set_volume(0.3);
    s->play();
    finish();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(s->exists);
    EXPECT_EQ(s->get_sound(), nullptr);
    EXPECT_EQ(s->get_target(), nullptr);
    EXPECT_FALSE(s->onComplete);
    EXPECT_DOUBLE_EQ(s->get_volume(), 1);
    EXPECT_FALSE(s->autoDestroy);
}

// Stopping an auto-destroying sound resets it at once, without waiting for the end.
TEST_F(NyxSoundTest, StopResetsAnAutoDestroyingSound) {
    auto s = loaded(false, true);
    s->play();
    s->stop();
    EXPECT_FALSE(s->exists);
    EXPECT_EQ(s->get_sound(), nullptr);
}

// A loop started from the beginning runs five full passes without calling the completion callback.
TEST_F(NyxSoundTest, ALoopedSoundRepeatsWithoutCompletingFromTheStart) {
    auto s = loaded(true);
    s->play();
    for (int i = 0; i < 5; i++) finish();
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(s->get_playing());
}

// 200 frames are played before the pause, so finishing SOUND_FRAMES - 200 + 5 frames crosses the
// end by 5 frames. That first pass counts as one completion, and the loop then restarts at 0.
TEST_F(NyxSoundTest, ALoopedSoundResumedMidwayPlaysOnceThenRestartsFromTheStart) {
    auto s = loaded(true);
    s->play();
    mix(200);
    s->pause();
    s->resume();
    finish(nyxtest::SOUND_FRAMES - 200 + 5);
    EXPECT_EQ(completions, 1);
    ASSERT_TRUE(s->get_playing());
    // The restarted channel begins at exactly 0 and carries none of the 5 frames of overshoot.
    EXPECT_NEAR(s->get_channel()->get_position(), 0, 1e-9);
    // Restarted from 0 it repeats again without completing.
    for (int i = 0; i < 3; i++) finish();
    EXPECT_EQ(completions, 1);
}

struct ProximityCase {
    double targetX;
    double targetY;
    double volume;
    double pan;
};

class ProximityTest : public nyxtest::SoundHarness, public ::testing::WithParamInterface<ProximityCase> {};

// Sound at (100, 50), radius 40.
TEST_P(ProximityTest, DistanceSetsTheFactorAndThePan) {
    const auto c = GetParam();
    auto s = std::make_shared<NyxSound>();
    s->loadEmbedded(soundOf(4000));
    auto target = std::make_shared<NyxObject>(c.targetX, c.targetY);
    // proximity returns the sound itself, so calls can be chained.
    EXPECT_EQ(s->proximity(100, 50, target, 40), s);
    s->play();
    s->update();
    EXPECT_NEAR(s->get_transform()->volume, c.volume, 1e-12);
    EXPECT_NEAR(s->getActualVolume(), c.volume, 1e-12);
    EXPECT_NEAR(s->get_pan(), c.pan, 1e-12);
}

// The expected values fit volume 1 - distance / 40 and pan (100 - targetX) / 40, both clamped. A
// target at x 80 gives 0.5 and 0.5, and one at x 0 gives 0 and 1 (2.5 clamped). A target 40
// straight below gives 0 and 0.
INSTANTIATE_TEST_SUITE_P(Cases, ProximityTest,
                         ::testing::Values(ProximityCase{100, 50, 1, 0}, ProximityCase{80, 50, 0.5, 0.5},
                                           ProximityCase{120, 50, 0.5, -0.5}, ProximityCase{100, 90, 0, 0},
                                           ProximityCase{140, 50, 0, -1}, ProximityCase{0, 50, 0, 1}));

// Radius 0: a target exactly on the sound hears it fully and centred, one anywhere else not
// at all; volume, pan and the mix of every voice stay finite.
TEST_F(NyxSoundTest, ProximityOfRadiusZeroStaysFinite) {
    // This voice plays for the whole test. Alone it gives a baseline, s at full volume doubles the
    // mix, and once s is silenced the mix falls back to the baseline.
    auto other = std::make_shared<NyxSound>();
    other->loadEmbedded(soundOf(4000));
    other->play();
    const float alone = mix(1).first;
    ASSERT_GT(alone, 0.1f);

    auto s = std::make_shared<NyxSound>();
    s->loadEmbedded(soundOf(4000));
    auto target = std::make_shared<NyxObject>(100, 50);
    s->proximity(100, 50, target, 0);
    s->play();
    s->update();
    EXPECT_DOUBLE_EQ(s->get_transform()->volume, 1);
    EXPECT_DOUBLE_EQ(s->get_pan(), 0);
    const auto [left, right] = mix(1);
    EXPECT_NEAR(left, 2 * alone, 1e-4);
    EXPECT_NEAR(right, 2 * alone, 1e-4);

    // One unit to the right at radius 0 gives volume 0 and pan -1 rather than a division by zero.
    target->x = 101;
    s->update();
    EXPECT_DOUBLE_EQ(s->get_transform()->volume, 0);
    EXPECT_DOUBLE_EQ(s->get_pan(), -1);
    EXPECT_NEAR(mix(1).first, alone, 1e-4);
}

// A NaN volume is stored as 0 and a NaN pan as 0, and a pan of 4 is clamped to 1.
TEST_F(NyxSoundTest, VolumeAndPanSettersRefuseNaN) {
    auto s = loaded(false, false, 4000);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_DOUBLE_EQ(s->set_volume(nan), 0);
    s->set_pan(nan);
    EXPECT_DOUBLE_EQ(s->get_pan(), 0);
    s->set_pan(4);
    EXPECT_DOUBLE_EQ(s->get_pan(), 1);
}

// With the pan flag false, proximity only scales the volume: a distance of 10 at radius 20 gives
// 0.5, and the 0.25 pan is left alone.
TEST_F(NyxSoundTest, ProximityWithoutPanLeavesThePan) {
    auto s = loaded(false, false, 4000);
    s->set_pan(0.25);
    s->proximity(0, 0, std::make_shared<NyxObject>(10, 0), 20, false);
    s->play();
    s->update();
    EXPECT_DOUBLE_EQ(s->get_pan(), 0.25);
    EXPECT_DOUBLE_EQ(s->get_transform()->volume, 0.5);
}

// The overall amplitude is the mean of the two sides: (0.5 + 0.25) / 2 = 0.375. All three read 0
// once muted and updated.
TEST_F(NyxSoundTest, AmplitudeIsThePeakOverTheVolumeAndZeroWhenMuted) {
    auto s = std::make_shared<NyxSound>();
    s->loadEmbedded(soundOf(4000, 16384, 8192));
    s->set_volume(0.5);
    s->play();
    mix(64);
    s->update();
    EXPECT_NEAR(s->amplitudeLeft, 0.5, 0.01);
    EXPECT_NEAR(s->amplitudeRight, 0.25, 0.01);
    EXPECT_NEAR(s->amplitude, 0.375, 0.01);
    NyxG::sound->muted = true;
    mix(64);
    s->update();
    EXPECT_DOUBLE_EQ(s->amplitudeLeft, 0);
    EXPECT_DOUBLE_EQ(s->amplitudeRight, 0);
    EXPECT_DOUBLE_EQ(s->amplitude, 0);
}

struct FocusCase {
    bool pausedByGame;
    bool playingAfterFocus;
};

class FocusTest : public nyxtest::SoundHarness, public ::testing::WithParamInterface<FocusCase> {};

// onFocusLost stops every playing sound. onFocus restarts only what it stopped itself, at the 10
// ms reached by 441 frames, and a sound the game had paused stays paused.
TEST_P(FocusTest, FocusResumesOnlyWhatItPaused) {
    auto s = std::make_shared<NyxSound>();
    s->loadEmbedded(soundOf(4000));
    s->play();
    mix(441);
    if (GetParam().pausedByGame) s->pause();
    s->onFocusLost();
    EXPECT_FALSE(s->get_playing());
    s->onFocus();
    EXPECT_EQ(s->get_playing(), GetParam().playingAfterFocus);
    if (s->get_playing()) {
        EXPECT_NEAR(s->get_channel()->get_position(), 10, 0.1);
    }
    // After focus returns, a sound is paused exactly when it is not playing.
    EXPECT_TRUE(s->get_paused() != GetParam().playingAfterFocus);
}

INSTANTIATE_TEST_SUITE_P(Cases, FocusTest, ::testing::Values(FocusCase{false, true}, FocusCase{true, false}));

// fadeIn(2) starts at 0 and adds 0.125 per plugin update, so it reaches 1 after 8 updates. Those
// numbers fit one update per quarter second.
TEST_F(NyxSoundTest, FadeInStartsSilentAndReachesFullVolume) {
    auto s = loaded();
    s->fadeIn(2);
    EXPECT_DOUBLE_EQ(s->get_volume(), 0);
    NyxG::plugins->update();
    EXPECT_NEAR(s->get_volume(), 0.125, 1e-9);
    for (int i = 0; i < 7; i++) NyxG::plugins->update();
    EXPECT_DOUBLE_EQ(s->get_volume(), 1);
}

// fadeOut(1) from 0.8 takes 0.2 per update: 0.6 after one update and 0 after four, at the same
// quarter-second rate.
TEST_F(NyxSoundTest, FadeOutGoesFromThePresentVolumeToSilence) {
    auto s = loaded();
    s->set_volume(0.8);
    s->fadeOut(1);
    EXPECT_DOUBLE_EQ(s->get_volume(), 0.8);
    NyxG::plugins->update();
    EXPECT_NEAR(s->get_volume(), 0.6, 1e-9);
    for (int i = 0; i < 3; i++) NyxG::plugins->update();
    EXPECT_DOUBLE_EQ(s->get_volume(), 0);
}

// The lengths are in milliseconds, allowed 1.5 ms either way.
TEST_F(NyxSoundTest, TheBuiltInSoundsLoadFromTheResourceTable) {
    const struct {
        std::shared_ptr<kit::Sound> sound;
        double lengthMs;
    } cases[] = {{std::make_shared<BeepSound>(), 78.6}, {std::make_shared<JingleSound>(), 2481.7}};
    for (const auto& c : cases) EXPECT_NEAR(c.sound->get_length(), c.lengthMs, 1.5);
    EXPECT_STREQ(BeepSound::resourceName, "__ASSET__:sound_nyx_system_BeepSound");
    EXPECT_STREQ(JingleSound::resourceName, "__ASSET__:sound_nyx_system_JingleSound");
}

// EmbeddedSound is built four ways: from a kit::Sound, from a built-in sound type, from a path to
// a file that does not exist, and from nullptr. Every one leaves the voice existing, but only
// those with audio play.
TEST_F(NyxSoundTest, EachKindOfEmbeddedSoundLoads) {
    auto direct = soundOf();
    const struct {
        EmbeddedSound embedded;
        bool hasSound;
    } cases[] = {{direct, true}, {EmbeddedSound::of<BeepSound>(), true}, {"no/such/sound.wav", false},
                 {nullptr, false}};
    for (const auto& c : cases) {
        auto s = std::make_shared<NyxSound>();
        s->loadEmbedded(c.embedded);
        EXPECT_TRUE(s->exists);
        EXPECT_EQ(s->get_sound() != nullptr, c.hasSound);
        s->play();  // must not fault without audio
        EXPECT_EQ(s->get_playing(), c.hasSound);
        s->stop();
    }
    // A directly given sound is kept as that same object.
    auto s = std::make_shared<NyxSound>();
    s->loadEmbedded(direct);
    EXPECT_EQ(s->get_sound(), direct);
}

TEST_F(NyxSoundTest, ASoundTheKitCannotPlayStopsExisting) {
    auto broken = std::make_shared<kit::Sound>();
    const unsigned char junk[] = {'R', 'I', 'F', 'F', 1, 2, 3};
    // These bytes load but cannot be played, so play clears exists and active instead of starting
    // a channel.
    broken->loadCompressedDataFromByteArray(junk, sizeof junk);
    auto s = std::make_shared<NyxSound>();
    s->loadEmbedded(broken);
    s->play();
    EXPECT_FALSE(s->exists);
    EXPECT_FALSE(s->active);
    EXPECT_FALSE(s->get_playing());
}

// kill stops, rewinds and clears exists, but unlike an auto-destroy reset it keeps the kit sound.
TEST_F(NyxSoundTest, KillStopsAndRewinds) {
    auto s = loaded(false, false, 4000);
    s->play();
    mix(441);
    s->kill();
    EXPECT_FALSE(s->get_playing());
    EXPECT_FALSE(s->exists);
    EXPECT_DOUBLE_EQ(s->get_position(), 0);
    EXPECT_NE(s->get_sound(), nullptr);
}

// Setting by name goes through the same clamping as set_volume, so 1.7 is stored as 1.
TEST_F(NyxSoundTest, VolumeAndPanAreReachableByName) {
    auto s = loaded();
    const auto* cls = util::NyxReflect::classOf<NyxSound>();
    ASSERT_NE(cls, nullptr);
    (*cls->findSetter("volume"))(*s, 1.7);
    EXPECT_DOUBLE_EQ(s->get_volume(), 1);
    (*cls->findSetter("pan"))(*s, -0.5);
    EXPECT_DOUBLE_EQ(s->get_pan(), -0.5);
}

}  // namespace
