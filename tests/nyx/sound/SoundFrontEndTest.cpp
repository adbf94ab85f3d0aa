/*
 * Tests SoundFrontEnd, the global sound manager reached as NyxG::sound. It hands out NyxSound
 * voices from its list through load, play and stream, and reuses voices that no longer exist. It
 * keeps the music in a voice of its own, outside the list. destroy() acts as a state switch that
 * spares voices marked survive, while destroy(true) stops everything. The front-end also carries
 * its volume, mute, focus loss, pause and resume to the list and the music, and reads its volume
 * and mute from NyxG::save. TempWav writes a real WAV file so that stream has a file to load.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "SoundTestSupport.h"
#include "kit/Value.h"
#include "nyx/util/NyxSave.h"

using namespace nyx;
using nyx::system::NyxSound;
using nyx::system::frontEnds::SoundFrontEnd;

namespace {

class SoundFrontEndTest : public nyxtest::SoundHarness {
protected:
    // The harness's global front-end, shared by every voice these tests create.
    SoundFrontEnd& front() { return *NyxG::sound; }
    int32_t members() const { return NyxG::sound->list->length; }
};

// Built fresh rather than taken from the harness, so nothing a test changed affects the defaults
// seen here.
TEST_F(SoundFrontEndTest, StartsWithTheDefaults) {
    SoundFrontEnd f;
    EXPECT_DOUBLE_EQ(f.volume, 1);
    EXPECT_FALSE(f.muted);
    EXPECT_EQ(f.music, nullptr);
    ASSERT_NE(f.list, nullptr);
    EXPECT_EQ(f.list->maxSize, 0);
    EXPECT_EQ(*f.muteKeys, (std::vector<std::string>{"ZERO", "NUMPADZERO"}));
    EXPECT_EQ(*f.volumeDownKeys, (std::vector<std::string>{"MINUS", "NUMPADMINUS"}));
    EXPECT_EQ(*f.volumeUpKeys, (std::vector<std::string>{"PLUS", "NUMPADPLUS"}));
}

// The handler is given the level that is heard (0 when muted) while volume still holds the old
// 0.5. The value stored is clamped but not zeroed by mute, so {0.7, muted} tells 0 and stores 0.7.
TEST_F(SoundFrontEndTest, SetVolumeClampsAndTellsTheHandlerBeforeStoring) {
    struct Case {
        double in;
        bool muted;
        double told;
        double stored;
    };
    const Case cases[] = {{0.7, false, 0.7, 0.7}, {0.7, true, 0, 0.7}, {1.4, false, 1, 1}, {-0.2, false, 0, 0}};
    for (const auto& c : cases) {
        std::optional<double> told, storedWhenTold;
        // Resetting to 0.5 before each case lets storedWhenTold tell the old value from the new
        // one.
        front().volume = 0.5;
        front().muted = c.muted;
        front().volumeHandler = [&](double v) {
            told = v;
            storedWhenTold = front().volume;
        };
        front().set_volume(c.in);
        ASSERT_TRUE(told) << c.in;
        EXPECT_DOUBLE_EQ(*told, c.told) << c.in;
        EXPECT_DOUBLE_EQ(*storedWhenTold, 0.5) << c.in;
        EXPECT_DOUBLE_EQ(front().volume, c.stored) << c.in;
    }
}

// With no sound given, load returns null and adds nothing to the list.
TEST_F(SoundFrontEndTest, LoadWithNothingReturnsNull) {
    EXPECT_EQ(front().load(), nullptr);
    EXPECT_EQ(members(), 0);
}

// A load volume of 1.5 is clamped to 1. Only with the fifth argument true does the voice start
// playing, and load-made voices are not auto-destroying.
TEST_F(SoundFrontEndTest, LoadSetsTheVolumeAndPlaysOnlyWhenAsked) {
    auto quiet = front().load(soundOf(), 1.5);
    ASSERT_NE(quiet, nullptr);
    EXPECT_DOUBLE_EQ(quiet->get_volume(), 1);
    EXPECT_FALSE(quiet->get_playing());
    EXPECT_FALSE(quiet->autoDestroy);
    auto loud = front().load(soundOf(), 0.4, false, false, true);
    EXPECT_DOUBLE_EQ(loud->get_volume(), 0.4);
    EXPECT_TRUE(loud->get_playing());
    EXPECT_EQ(members(), 2);
}

// Two overlapping plays of one sound take two voices. Once the first has ended and stopped
// existing, the next play reuses a voice instead of growing the list past 2.
TEST_F(SoundFrontEndTest, AFinishedAutoDestroyingSoundIsRecycled) {
    auto sound = soundOf();
    auto first = front().play(sound);
    mix(100);
    auto second = front().play(sound);
    EXPECT_NE(first, second);
    EXPECT_EQ(members(), 2);
    finish();
    EXPECT_FALSE(first->exists);
    auto third = front().play(sound);
    EXPECT_EQ(members(), 2);
    // Either voice may be the one reused.
    EXPECT_TRUE(third == first || third == second);
    EXPECT_TRUE(third->get_playing());
}

// A voice made by load outlives its end, so the next load takes a new voice. Only destroy()
// retires it, and then load reuses it.
TEST_F(SoundFrontEndTest, ALoadedSoundOutlivesItsEndUntilTheStateSwitch) {
    auto kept = front().load(soundOf(), 1, false, false, true);
    finish();
    EXPECT_TRUE(kept->exists);
    auto other = front().load(soundOf());
    EXPECT_NE(other, kept);
    EXPECT_EQ(members(), 2);
    front().destroy();
    EXPECT_FALSE(kept->exists);
    EXPECT_EQ(front().load(soundOf()), kept);
}

// playMusic marks the music survive. destroy() stops only unmarked voices, while destroy(true)
// stops survivors, drops the music and leaves no channel playing.
TEST_F(SoundFrontEndTest, AStateSwitchSparesSurvivorsAndTheMusicAResetDoesNot) {
    auto survivor = front().play(soundOf(40000));
    survivor->survive = true;
    auto plain = front().play(soundOf(40000));
    front().playMusic(soundOf(40000));
    auto music = front().music;
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->survive);

    front().destroy();
    EXPECT_TRUE(survivor->get_playing());
    EXPECT_FALSE(plain->exists);
    EXPECT_FALSE(plain->get_playing());
    EXPECT_EQ(front().music, music);
    EXPECT_TRUE(music->get_playing());

    front().destroy(true);
    EXPECT_FALSE(survivor->exists);
    EXPECT_FALSE(survivor->get_playing());
    EXPECT_EQ(front().music, nullptr);
    EXPECT_FALSE(music->get_playing());
    EXPECT_EQ(kit::SoundMixer::get_playingChannels(), 0);
}

// A second playMusic reuses the same voice with the new audio, volume and loop flag, and restarts
// at 0 on a single channel. members staying 0 shows the music is not in the list.
TEST_F(SoundFrontEndTest, PlayMusicTwiceReplacesTheAudioInTheSameVoice) {
    auto firstAudio = soundOf(40000), secondAudio = soundOf(40000);
    front().playMusic(firstAudio, 0.6);
    auto music = front().music;
    mix(4410);
    front().playMusic(secondAudio, 0.3, false);
    EXPECT_EQ(front().music, music);
    EXPECT_EQ(music->get_sound(), secondAudio);
    EXPECT_DOUBLE_EQ(music->get_volume(), 0.3);
    EXPECT_FALSE(music->get_looped());
    ASSERT_TRUE(music->get_playing());
    EXPECT_NEAR(music->get_channel()->get_position(), 0, 1e-9);
    EXPECT_EQ(kit::SoundMixer::get_playingChannels(), 1);
    EXPECT_EQ(members(), 0);
}

// The front-end's update carries the global mute to list voices and to the music, instead of each
// voice waiting for its own update.
TEST_F(SoundFrontEndTest, UpdateCarriesTheGlobalMuteToPlayingSounds) {
    auto s = front().play(soundOf(40000));
    front().playMusic(soundOf(40000));
    ASSERT_GT(mix(1).first, 0.1f);
    front().muted = true;
    front().update();
    EXPECT_NEAR(mix(1).first, 0, 1e-6);
    EXPECT_DOUBLE_EQ(s->get_transform()->volume, 0);
    EXPECT_DOUBLE_EQ(front().music->get_transform()->volume, 0);
}

// Focus loss silences every channel, music included. Focus return restarts only what it paused, at
// the 10 ms reached by 441 frames, and leaves the game-paused voice paused.
TEST_F(SoundFrontEndTest, FocusPausesEverythingAndResumesWhatItPaused) {
    auto playing = front().play(soundOf(40000));
    auto pausedByGame = front().play(soundOf(40000));
    front().playMusic(soundOf(40000));
    mix(441);
    pausedByGame->pause();
    front().onFocusLost();
    EXPECT_EQ(kit::SoundMixer::get_playingChannels(), 0);
    front().onFocus();
    EXPECT_TRUE(playing->get_playing());
    EXPECT_TRUE(front().music->get_playing());
    EXPECT_FALSE(pausedByGame->get_playing());
    EXPECT_NEAR(playing->get_channel()->get_position(), 10, 0.1);
}

// pause and resume reach both the list voices and the music.
TEST_F(SoundFrontEndTest, PauseAndResumeReachTheMusicAndTheList) {
    auto s = front().play(soundOf(40000));
    front().playMusic(soundOf(40000));
    front().pause();
    EXPECT_TRUE(s->get_paused());
    EXPECT_TRUE(front().music->get_paused());
    EXPECT_EQ(kit::SoundMixer::get_playingChannels(), 0);
    front().resume();
    EXPECT_TRUE(s->get_playing());
    EXPECT_TRUE(front().music->get_playing());
}

struct PrefsCase {
    bool bound;
    std::optional<double> volume;
    std::optional<bool> mute;
    double expectVolume;
    bool expectMuted;
};

class SavedPrefsTest : public nyxtest::SoundHarness, public ::testing::WithParamInterface<PrefsCase> {};

// muted starts opposite to the expected value, so leaving it untouched would fail. The data is
// cleared afterwards because NyxG::save is shared by every test.
TEST_P(SavedPrefsTest, ReadsVolumeAndMuteWithDefaults) {
    const auto c = GetParam();
    NyxG::save->data = nullptr;
    if (c.bound) {
        NyxG::save->data = std::make_shared<kit::Value>(kit::Value::record());
        if (c.volume) NyxG::save->data->getRecord()["volume"] = *c.volume;
        if (c.mute) NyxG::save->data->getRecord()["mute"] = *c.mute;
    }
    NyxG::sound->muted = !c.expectMuted;
    NyxG::sound->loadSavedPrefs();
    EXPECT_DOUBLE_EQ(NyxG::sound->volume, c.expectVolume);
    EXPECT_EQ(NyxG::sound->muted, c.expectMuted);
    NyxG::save->data = nullptr;
}

// With no record, or a missing key, the defaults 0.5 and false apply. Each key that is present is
// used on its own.
INSTANTIATE_TEST_SUITE_P(Cases, SavedPrefsTest,
                         ::testing::Values(PrefsCase{false, std::nullopt, std::nullopt, 0.5, false},
                                           PrefsCase{true, std::nullopt, std::nullopt, 0.5, false},
                                           PrefsCase{true, 0.2, true, 0.2, true},
                                           PrefsCase{true, 0.9, std::nullopt, 0.9, false},
                                           PrefsCase{true, std::nullopt, true, 0.5, true}));

}  // namespace

namespace {

// A file of the given bytes in a fresh folder of its own, removed with it.
class TempWav {
public:
    // The process id and the test name keep parallel or repeated runs out of each other's folders.
    explicit TempWav(const std::vector<unsigned char>& bytes) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _dir = std::filesystem::temp_directory_path() /
               ("nyx-sound-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::create_directories(_dir);
        std::ofstream(_dir / "a.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The error_code overload keeps the destructor from throwing if removal fails.
    ~TempWav() {
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    std::string path() const { return (_dir / "a.wav").string(); }

private:
    std::filesystem::path _dir;
};

// stream starts playing at once at the given 0.5 and keeps the file path as the sound's URL. With
// the fourth argument true, the voice calls its callback once at the end and then stops existing.
TEST_F(SoundFrontEndTest, StreamLoadsAFileAndAutoDestroysAtItsEnd) {
    TempWav file(wavBytes(16384, 16384, nyxtest::SOUND_FRAMES));
    int ended = 0;
    auto s = front().stream(file.path(), 0.5, false, true, [&ended] { ended++; });
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->get_playing());
    EXPECT_DOUBLE_EQ(s->get_volume(), 0.5);
    EXPECT_EQ(s->get_sound()->get_url(), file.path());
    finish();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(s->exists);
}

// A file that cannot be found still yields a voice, but it neither plays nor exists, and it
// carries a non-empty load error.
TEST_F(SoundFrontEndTest, AMissingFileStreamsNothing) {
    auto s = front().stream("/no/such/dir/a.wav");
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->get_playing());
    EXPECT_FALSE(s->exists);
    EXPECT_NE(s->get_sound()->get_loadError(), "");
}

}  // namespace
