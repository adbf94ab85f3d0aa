/*
 * Tests WAV decoding and software mixing in kit's sound layer. Helper functions build PCM WAV
 * files byte by byte in little-endian order, and Sound objects are loaded from those bytes. The
 * SoundTest fixture installs a timer that the test moves by hand, stops every channel and opens
 * the sink. It skips the test when a real device is present, so each test pulls mixed frames
 * itself through SoundMixer::mix. Completion events are delivered only by dispatchCompleted or
 * Lib::runFrame, and the null-sink tests show that both advance playback by the time the timer has
 * moved.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "ScratchDir.h"
#include "kit/Error.h"
#include "kit/Event.h"
#include "kit/Lib.h"
#include "kit/Resources.h"
#include "kit/Sound.h"
#include "kit/SoundChannel.h"
#include "kit/SoundMixer.h"
#include "kit/SoundTransform.h"
#include "kit/URLRequest.h"
#include "kit/backend/SdlWav.h"

namespace {

using kit::Lib;
using kit::Sound;
using kit::SoundChannel;
using kit::SoundMixer;
using kit::SoundTransform;
using kit::Wav;
using Bytes = std::vector<unsigned char>;

// Writes 16 bits low byte first. Negative samples keep their two's-complement bits through the
// masks: -8192 gives the bytes 0x00, 0xE0.
void put16(Bytes& b, int v) {
    b.push_back(static_cast<unsigned char>(v & 0xFF));
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}
void put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
}
// Copies exactly four characters, so tag must be at least four long.
void putTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(tag[i]));
}

// A PCM WAV file of the given samples (interleaved; 8-bit ones unsigned, 16-bit signed).
Bytes wav(int channels, int rate, int bits, const std::vector<int>& samples, int formatTag = 1) {
    int bytesPer = bits / 8;
    auto dataSize = static_cast<std::uint32_t>(samples.size() * bytesPer);
    Bytes b;
    putTag(b, "RIFF");
    // The RIFF size counts every byte after this field: 4 for WAVE, 24 for the fmt chunk with its
    // header and 8 for the data header, hence 36 + dataSize.
    put32(b, 36 + dataSize);
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    // 16 is the size of a plain PCM fmt body.
    put32(b, 16);
    put16(b, formatTag);
    put16(b, channels);
    put32(b, rate);
    // Byte rate and block align: for 16-bit stereo at 44100 Hz this gives 176400 bytes per second
    // and 4 bytes per frame.
    put32(b, rate * channels * bytesPer);
    put16(b, channels * bytesPer);
    put16(b, bits);
    // The data header ends at byte 44 of the file, the offset that the truncation tests count
    // from.
    putTag(b, "data");
    put32(b, dataSize);
    for (int s : samples) {
        // 8-bit samples are written unchanged, so callers pass unsigned values from 0 to 255 with
        // 128 as the midpoint.
        if (bits == 8) b.push_back(static_cast<unsigned char>(s));
        else put16(b, s);
    }
    return b;
}

// Stereo 16-bit at the mixer's rate: frames of (left, right).
Bytes stereo(const std::vector<std::pair<int, int>>& frames) {
    std::vector<int> s;
    for (auto [l, r] : frames) {
        s.push_back(l);
        s.push_back(r);
    }
    return wav(2, 44100, 16, s);
}

std::shared_ptr<Sound> soundOf(const Bytes& bytes) {
    auto sound = std::make_shared<Sound>();
    sound->loadCompressedDataFromByteArray(bytes, bytes.size());
    return sound;
}

// n frames of the same stereo value.
std::shared_ptr<Sound> constant(int left, int right, int n) {
    return soundOf(stereo(std::vector<std::pair<int, int>>(n, {left, right})));
}

// Converts frames to milliseconds at 44100 Hz: 441 frames is 10 ms.
double frameMs(int frames) { return frames * 1000.0 / 44100.0; }

// Every test starts with a silent mixer on a clock it moves by hand.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The timer reads this fixture's now, so a test moves time by adding to it.
        Lib::setTimerSource([this] { return now; });
        SoundMixer::stopAll();
        SoundMixer::openSink();
        // GTEST_SKIP in SetUp skips the test body, and TearDown still runs.
        if (SoundMixer::get_hasDevice()) GTEST_SKIP() << "a sound card pulls the mix; these tests need the null sink";
    }
    void TearDown() override {
        SoundMixer::stopAll();
        Lib::resetTimerSource();
    }

    // The next n frames of the mix, interleaved.
    std::vector<float> pull(int n) {
        // Two floats per frame, left then right, which mix fills for n frames.
        std::vector<float> out(static_cast<std::size_t>(n) * 2);
        SoundMixer::mix(out.data(), n);
        return out;
    }

    int now = 1000;
};

// --- decoding ---

struct DecodeCase {
    const char* name;
    Bytes file;
    std::vector<float> expected;  // interleaved stereo
};

// 16-bit samples are scaled by 1/32768, and 8-bit ones are centred on 128 and scaled by 1/128.
// Mono is copied to both sides. For example, 16384 gives 0.5, 8-bit 192 gives (192-128)/128 = 0.5,
// and 8-bit 0 gives -1.
TEST(WavDecode, SampleFormatsBecomeStereoFloatAtTheMixerRate) {
    const std::vector<DecodeCase> cases = {
        {"16-bit stereo", wav(2, 44100, 16, {16384, -8192, 0, 32767, -32768, 4096}),
         {0.5f, -0.25f, 0.0f, 32767 / 32768.0f, -1.0f, 0.125f}},
        {"8-bit mono", wav(1, 44100, 8, {128, 192, 64, 0}),
         {0.0f, 0.0f, 0.5f, 0.5f, -0.5f, -0.5f, -1.0f, -1.0f}},
        {"16-bit mono", wav(1, 44100, 16, {16384, -16384}), {0.5f, 0.5f, -0.5f, -0.5f}},
        {"8-bit stereo", wav(2, 44100, 8, {255, 0, 160, 96}),
         {127 / 128.0f, -1.0f, 0.25f, -0.25f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Wav::decode(c.file), c.expected);
    }
}

TEST(WavDecode, HalfRateIsResampledToTheSameDuration) {
    // 0.1 s of a steady level at 22,050 Hz.
    auto samples = Wav::decode(wav(1, 22050, 16, std::vector<int>(2205, 16384)));
    std::size_t frames = samples.size() / 2;
    EXPECT_EQ(frames, 4410u);
    // Away from the ends the level survives the resampling.
    for (std::size_t f = 100; f < frames - 100; f += 97) {
        EXPECT_NEAR(samples[2 * f], 0.5f, 3e-3f) << f;
        EXPECT_EQ(samples[2 * f], samples[2 * f + 1]) << f;
    }
    auto sound = soundOf(wav(1, 22050, 16, std::vector<int>(2205, 16384)));
    // get_length is in milliseconds, so 4410 frames at 44100 Hz give 100 ms.
    EXPECT_NEAR(sound->get_length(), 100.0, 0.1);
}

TEST(WavDecode, ResamplingKeepsTheTail) {
    // Counts around the converter's block sizes, where a streaming conversion lost frames.
    for (int n : {1, 2, 511, 512, 513, 1024, 3000}) {
        SCOPED_TRACE(n);
        // The sizes must be exact. n mono frames at half rate become 2n stereo frames, which is 4n
        // floats. 2n stereo samples, that is n frames, at a quarter of the rate become 4n frames,
        // which is 8n floats.
        EXPECT_EQ(Wav::decode(wav(1, 22050, 8, std::vector<int>(n, 192))).size(), static_cast<std::size_t>(4 * n));
        EXPECT_EQ(Wav::decode(wav(2, 11025, 16, std::vector<int>(2 * n, 100))).size(), static_cast<std::size_t>(8 * n));
    }
}

TEST(WavDecode, LengthIsFramesAtTheMixerRate) {
    // 441 frames / 44100 Hz = 10 ms, and 44100 frames = 1000 ms.
    EXPECT_DOUBLE_EQ(constant(0, 0, 441)->get_length(), 10.0);
    EXPECT_DOUBLE_EQ(constant(0, 0, 44100)->get_length(), 1000.0);
}

TEST(WavDecode, EmbeddedBeepDecodes) {
    auto bytes = kit::Resources::get("__ASSET__:sound_nyx_system_BeepSound");
    ASSERT_FALSE(bytes.empty());
    Sound beep;
    beep.loadCompressedDataFromByteArray(bytes, bytes.size());
    // An empty load error means the bytes decoded. The length is only checked loosely, within 5 ms
    // of 78.
    EXPECT_EQ(beep.get_loadError(), "");
    EXPECT_NEAR(beep.get_length(), 78, 5);
}

// Takes the bytes by value, so good stays unchanged for the other cases.
Bytes truncated(Bytes b, std::size_t size) {
    b.resize(size);
    return b;
}

Bytes withByte(Bytes b, std::size_t at, unsigned char v) {
    b[at] = v;
    return b;
}

TEST(WavDecode, BrokenDataIsAnErrorNotACrash) {
    Bytes good = stereo({{100, 100}, {200, 200}});
    // The byte offsets follow the 44-byte header: 8 is the start of the WAVE tag, 22 the channel
    // count, 24 and 25 the low bytes of the sample rate (44100 has no higher bytes set), and 34
    // the bits per sample. Cutting at 24 ends inside the fmt body, and cutting at 36 ends right
    // before the data tag.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"no bytes", {}},
        {"four bytes", {'R', 'I', 'F', 'F'}},
        {"not a RIFF file", Bytes(64, 0x5A)},
        {"cut inside the format chunk", truncated(good, 24)},
        {"cut before the data chunk", truncated(good, 36)},
        {"not WAVE", withByte(good, 8, 'X')},
        {"unknown encoding", wav(2, 44100, 16, {0, 0}, 0x7777)},
        {"no channels", withByte(good, 22, 0)},
        {"12-bit samples", withByte(good, 34, 12)},
        {"rate 0", withByte(withByte(good, 24, 0), 25, 0)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Wav::decode must throw kit::Error with "WAV" in its message. Loading the same bytes into
        // a Sound keeps the error as text and leaves length 0 and no channel from play.
        try {
            Wav::decode(bytes);
            ADD_FAILURE() << "no error";
        } catch (const kit::Error& e) {
            EXPECT_NE(std::string(e.what()).find("WAV"), std::string::npos) << e.what();
        }
        auto sound = soundOf(bytes);
        EXPECT_NE(sound->get_loadError(), "");
        EXPECT_EQ(sound->get_length(), 0);
        EXPECT_EQ(sound->play(), nullptr);
    }
}

TEST(WavDecode, DataCutShortPlaysTheWholeFramesThatArePresent) {
    // Three frames declared, two and a half present.
    Bytes b = truncated(stereo({{16384, 16384}, {8192, 8192}, {4096, 4096}}), 44 + 10);
    EXPECT_EQ(Wav::decode(b), (std::vector<float>{0.5f, 0.5f, 0.25f, 0.25f}));
}

TEST(WavDecode, LengthArgumentLimitsTheBytes) {
    Bytes b = stereo({{100, 100}});
    Sound sound;
    // Offering only 20 bytes cuts the header short. Offering more than the vector holds is then
    // accepted, and the result is the single real frame.
    sound.loadCompressedDataFromByteArray(b, 20);
    EXPECT_NE(sound.get_loadError(), "");
    sound.loadCompressedDataFromByteArray(b, b.size() + 1000);
    EXPECT_EQ(sound.get_loadError(), "");
    EXPECT_DOUBLE_EQ(sound.get_length(), frameMs(1));
}

TEST(WavDecode, LoadReadsAFileAndNamesAMissingOne) {
    ScratchDir dir;
    Bytes b = stereo({{16384, 0}, {16384, 0}});
    dir.write("two.wav", std::string(b.begin(), b.end()));
    Sound sound;
    sound.load(kit::URLRequest(dir.file("two.wav")));
    EXPECT_EQ(sound.get_loadError(), "");
    EXPECT_DOUBLE_EQ(sound.get_length(), frameMs(2));
    // get_url returns the path exactly as given to URLRequest.
    EXPECT_EQ(sound.get_url(), dir.file("two.wav"));

    sound.load(kit::URLRequest(dir.file("missing.wav")));
    // The error text names the file that could not be read.
    EXPECT_NE(sound.get_loadError().find("missing.wav"), std::string::npos) << sound.get_loadError();
    EXPECT_EQ(sound.get_length(), 0);
    EXPECT_EQ(sound.play(), nullptr);
}

// --- mixing ---

struct GainCase {
    double volume, pan;
    float left, right;  // output of a full (0.5, 0.5) input
};

// Each side is volume times a pan factor. A pan p of 0 or below keeps the left at full and scales
// the right by 1 + p. A pan of 0 or above scales the left by 1 - p. For example, volume 0.5 with
// pan -0.5 gives left 0.5*0.5 = 0.25 and right 0.5*0.5*0.5 = 0.125. Pans beyond ±1 act as ±1.
TEST_F(SoundTest, VolumeAndPanScaleEachSide) {
    const std::vector<GainCase> cases = {
        {1, 0, 0.5f, 0.5f},       {0.5, 0, 0.25f, 0.25f},  {1, -1, 0.5f, 0.0f},
        {1, 1, 0.0f, 0.5f},       {1, 0.5, 0.25f, 0.5f},   {0.5, -0.5, 0.25f, 0.125f},
        {0, 0, 0.0f, 0.0f},       {1, 3, 0.0f, 0.5f},      {1, -3, 0.5f, 0.0f},
    };
    auto sound = constant(16384, 16384, 100);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pan " << c.pan);
        auto channel = sound->play(0, 0, std::make_shared<SoundTransform>(c.volume, c.pan));
        ASSERT_NE(channel, nullptr);
        auto out = pull(2);
        EXPECT_EQ(out, (std::vector<float>{c.left, c.right, c.left, c.right}));
        // Stopping frees the voice, so each case's output is its own.
        channel->stop();
    }
}

// A voice whose volume is not a finite number is silent; the other voices play on.
TEST_F(SoundTest, ANonFiniteVolumeSilencesOnlyItsOwnVoice) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    auto good = constant(16384, 16384, 10);  // 0.5, 0.5
    auto bad = constant(8192, 8192, 10);
    good->play(0, 0, std::make_shared<SoundTransform>(0.5));
    for (const double volume : {nan, inf, -inf}) {
        SCOPED_TRACE(testing::Message() << "volume " << volume);
        auto channel = bad->play(0, 0, std::make_shared<SoundTransform>(volume, 0.5));
        ASSERT_NE(channel, nullptr);
        // good alone gives 0.5*0.5 = 0.25 on each side. Any other value would mean the bad voice
        // reached the mix.
        EXPECT_EQ(pull(1), (std::vector<float>{0.25f, 0.25f}));
        channel->stop();
    }
}

TEST_F(SoundTest, TwoChannelsAreSummed) {
    auto a = constant(16384, 16384, 4);  // 0.5, 0.5
    auto b = constant(8192, -8192, 2);   // 0.25, -0.25
    a->play(0, 0, std::make_shared<SoundTransform>(0.5));
    b->play(0, 0, std::make_shared<SoundTransform>(1, 0.5));
    // Both voices hold a channel slot until their frames run out.
    EXPECT_EQ(SoundMixer::get_playingChannels(), 2);
    // a: (0.25, 0.25); b: (0.125, -0.25); b ends after two frames.
    EXPECT_EQ(pull(4), (std::vector<float>{0.375f, 0, 0.375f, 0, 0.25f, 0.25f, 0.25f, 0.25f}));
    EXPECT_EQ(pull(1), (std::vector<float>{0, 0}));
    // Once both have ended, a further frame is silent and both slots are free.
    EXPECT_EQ(SoundMixer::get_playingChannels(), 0);
}

TEST_F(SoundTest, SumsBeyondFullScaleClip) {
    // Two copies of nearly full scale sum to about ±2, and each output sample is clipped to ±1.
    auto loud = constant(32767, -32768, 3);
    loud->play();
    loud->play();
    auto out = pull(1);
    EXPECT_EQ(out, (std::vector<float>{1.0f, -1.0f}));
}

TEST_F(SoundTest, TransformSetOnThePlayingChannelTakesEffectAtOnce) {
    auto sound = constant(16384, 16384, 10);
    auto channel = sound->play();
    EXPECT_EQ(pull(1), (std::vector<float>{0.5f, 0.5f}));
    auto t = std::make_shared<SoundTransform>(0.5, -1);
    channel->set_soundTransform(t);
    EXPECT_EQ(pull(1), (std::vector<float>{0.25f, 0}));
    // The channel keeps its own copy.
    t->volume = 1;
    EXPECT_EQ(pull(1), (std::vector<float>{0.25f, 0}));
    EXPECT_EQ(channel->get_soundTransform()->volume, 0.5);
    EXPECT_EQ(channel->get_soundTransform()->pan, -1);
    // A null transform puts the channel back at full volume and centre pan.
    channel->set_soundTransform(nullptr);
    EXPECT_EQ(pull(1), (std::vector<float>{0.5f, 0.5f}));
}

// Frames 0..7 carry 1..8 (x 1/32 on the left, x -1/32 on the right).
std::shared_ptr<Sound> ramp() {
    std::vector<std::pair<int, int>> frames;
    // i*1024/32768 = i/32, so scaling the left side by 32 turns it back into 1..8.
    for (int i = 1; i <= 8; ++i) frames.push_back({i * 1024, -i * 1024});
    return soundOf(stereo(frames));
}

std::vector<float> leftSide(const std::vector<float>& mix) {
    std::vector<float> left;
    // Even indexes hold the left samples, scaled back up by 32.
    for (std::size_t i = 0; i < mix.size(); i += 2) left.push_back(mix[i] * 32);
    return left;
}

struct PlayCase {
    int startFrame, loops;
    std::vector<float> left;  // 12 frames of the left side, in 1/32
};

// Starting at frame 5 plays 6, 7, 8. loops is the number of extra runs, and each repeat restarts
// at the start offset, not at frame 0. Starting at the end gives silence even with repeats, but
// play still returns a channel. A negative offset or loop count acts as 0.
TEST_F(SoundTest, StartOffsetAndRepeats) {
    const std::vector<PlayCase> cases = {
        {0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0}},
        {5, 0, {6, 7, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {0, 1, {1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4}},
        {5, 2, {6, 7, 8, 6, 7, 8, 6, 7, 8, 0, 0, 0}},
        {8, 3, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {-4, 0, {1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0}},
        {0, -2, {1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0}},
    };
    auto sound = ramp();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.startFrame << " loops " << c.loops);
        auto channel = sound->play(frameMs(c.startFrame), c.loops);
        ASSERT_NE(channel, nullptr);
        EXPECT_EQ(leftSide(pull(12)), c.left);
        // stopAll clears the voice so the next case does not overlap this one.
        SoundMixer::stopAll();
    }
}

TEST_F(SoundTest, RepeatsEndAfterTheLastOne) {
    auto sound = ramp();
    int completions = 0;
    auto channel = sound->play(0, 2);
    channel->addEventListener(kit::Event::SOUND_COMPLETE, [&](kit::Event&) { ++completions; });
    // loops 2 means three runs of 8 frames, so one run is still left after 16 frames and no
    // completion is due yet.
    pull(16);  // two runs
    SoundMixer::dispatchCompleted();
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(SoundMixer::get_playingChannels(), 1);
    pull(8);
    SoundMixer::dispatchCompleted();
    // The completion arrives only after the last run.
    EXPECT_EQ(completions, 1);
}

TEST_F(SoundTest, PositionIsMillisecondsIntoTheSound) {
    auto sound = constant(0, 0, 4410);
    auto channel = sound->play();
    EXPECT_DOUBLE_EQ(channel->get_position(), 0);
    pull(441);
    // 441 frames at 44100 Hz is 10 ms, and 882 more make 30 ms.
    EXPECT_DOUBLE_EQ(channel->get_position(), 10);
    pull(882);
    EXPECT_DOUBLE_EQ(channel->get_position(), 30);

    // Started from a position read back, the playback continues at the same frame.
    auto resumed = sound->play(channel->get_position());
    EXPECT_DOUBLE_EQ(resumed->get_position(), 30);
    pull(4410);
    // The first channel plays on to its end: 30 ms plus 4410 frames passes the 100 ms length, and
    // the position stays at 100.
    EXPECT_DOUBLE_EQ(channel->get_position(), 100);
}

TEST_F(SoundTest, PositionOfARepeatCountsFromTheSoundsStart) {
    auto sound = constant(0, 0, 441);
    auto channel = sound->play(frameMs(141), 1);
    pull(300 + 100);
    // The first run ends after 300 frames (141 + 300 = 441). The repeat restarts at frame 141, so
    // after 100 more frames the position is 141 + 100 = 241 frames.
    EXPECT_DOUBLE_EQ(channel->get_position(), frameMs(241));
}

TEST_F(SoundTest, PeaksFollowTheLatestBlockAfterVolumeAndPan) {
    std::vector<std::pair<int, int>> frames = {{16384, -8192}, {-24576, 4096}, {8192, 8192}, {0, 0}};
    auto sound = soundOf(stereo(frames));
    auto channel = sound->play(0, 0, std::make_shared<SoundTransform>(0.5, 0.5));
    EXPECT_EQ(channel->get_leftPeak(), 0);
    // A peak is the largest absolute sample of the last mix call times that side's gain. Frames 0
    // and 1 have left 0.5 and -0.75 and right -0.25 and 0.125, so the peaks are 0.75*0.25 and
    // 0.25*0.5. The next pull covers only frame 2.
    pull(2);
    // Left gain 0.25, right 0.5.
    EXPECT_DOUBLE_EQ(channel->get_leftPeak(), 0.75 * 0.25);
    EXPECT_DOUBLE_EQ(channel->get_rightPeak(), 0.25 * 0.5);
    pull(1);
    EXPECT_DOUBLE_EQ(channel->get_leftPeak(), 0.25 * 0.25);
    EXPECT_DOUBLE_EQ(channel->get_rightPeak(), 0.25 * 0.5);
    channel->stop();
    // A stopped channel reports zero peaks.
    EXPECT_EQ(channel->get_leftPeak(), 0);
    EXPECT_EQ(channel->get_rightPeak(), 0);
}

// --- completion ---

TEST_F(SoundTest, CompletionIsDeliveredOnceWhenTheMainThreadAsks) {
    auto sound = constant(100, 100, 10);
    auto channel = sound->play();
    std::vector<std::string> heard;
    channel->addEventListener(kit::Event::SOUND_COMPLETE, [&](kit::Event& e) {
        heard.push_back(e.get_type());
        EXPECT_EQ(e.get_target(), channel.get());
    });
    pull(10);
    EXPECT_TRUE(heard.empty()) << "the mix itself never runs listeners";
    EXPECT_EQ(SoundMixer::get_playingChannels(), 0);
    // After the end, the position stays at the sound's full length of 10 frames.
    EXPECT_DOUBLE_EQ(channel->get_position(), frameMs(10));
    // Delivery happens here, with the channel as the event's target. The second dispatch below
    // finds nothing left to deliver.
    SoundMixer::dispatchCompleted();
    EXPECT_EQ(heard, std::vector<std::string>{"soundComplete"});
    pull(10);
    SoundMixer::dispatchCompleted();
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(SoundTest, CompletionsArriveInTheOrderTheSoundsEnded) {
    auto longer = constant(100, 100, 6);
    auto shorter = constant(100, 100, 3);
    std::vector<int> order;
    auto a = longer->play();
    auto b = shorter->play();
    a->addEventListener(kit::Event::SOUND_COMPLETE, [&](kit::Event&) { order.push_back(1); });
    b->addEventListener(kit::Event::SOUND_COMPLETE, [&](kit::Event&) { order.push_back(2); });
    // shorter ends within the first pull and longer within the second, so b's completion is queued
    // first.
    pull(4);
    pull(4);
    SoundMixer::dispatchCompleted();
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
}

TEST_F(SoundTest, StoppedChannelIsSilentAndNeverCompletes) {
    auto sound = constant(16384, 16384, 4);
    auto channel = sound->play();
    int completions = 0;
    channel->addEventListener(kit::Event::SOUND_COMPLETE, [&](kit::Event&) { ++completions; });
    pull(1);
    channel->stop();
    EXPECT_EQ(pull(4), std::vector<float>(8, 0.0f));
    SoundMixer::dispatchCompleted();
    EXPECT_EQ(completions, 0);
    // Its end was already queued: a stop still silences the event.
    auto again = sound->play();
    again->addEventListener(kit::Event::SOUND_COMPLETE, [&](kit::Event&) { ++completions; });
    pull(4);
    again->stop();
    SoundMixer::dispatchCompleted();
    EXPECT_EQ(completions, 0);
    channel->stop();  // twice is harmless
}

TEST_F(SoundTest, ListenerMayPlayTheSoundAgain) {
    auto sound = constant(16384, 16384, 2);
    std::shared_ptr<SoundChannel> next;
    auto channel = sound->play();
    // The listener starts a new channel while the completion is being delivered, and the next pull
    // mixes that channel.
    channel->addEventListener(kit::Event::SOUND_COMPLETE, [&](kit::Event&) { next = sound->play(); });
    pull(2);
    SoundMixer::dispatchCompleted();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(pull(1), (std::vector<float>{0.5f, 0.5f}));
}

TEST_F(SoundTest, DroppedChannelPlaysOn) {
    auto sound = constant(16384, 16384, 3);
    // The mixer keeps the voice playing without the caller's handle.
    sound->play();  // the handle is not kept
    EXPECT_EQ(pull(3), std::vector<float>(6, 0.5f));
    SoundMixer::dispatchCompleted();  // nobody to tell
    EXPECT_EQ(SoundMixer::get_playingChannels(), 0);
}

TEST_F(SoundTest, NoChannelWhenAllAreTaken) {
    auto sound = constant(1, 1, 100);
    std::vector<std::shared_ptr<SoundChannel>> channels;
    for (int i = 0; i < SoundMixer::MAX_CHANNELS; ++i) {
        channels.push_back(sound->play());
        ASSERT_NE(channels.back(), nullptr) << i;
    }
    // With every slot taken, play returns null. Stopping one channel frees a slot for the next
    // play.
    EXPECT_EQ(sound->play(), nullptr);
    channels.front()->stop();
    EXPECT_NE(sound->play(), nullptr);
}

TEST_F(SoundTest, EmptySoundGivesNoChannel) {
    Sound nothing;
    EXPECT_EQ(nothing.get_length(), 0);
    EXPECT_EQ(nothing.play(), nullptr);
    // close and get_id3 also work on a sound that was never loaded; its song name is empty.
    nothing.close();
    EXPECT_EQ(nothing.get_id3().songName, "");
}

// --- the null sink ---

TEST_F(SoundTest, NullSinkPlaysAtTheRateOfTheTimer) {
    auto sound = constant(0, 0, 4410);  // 100 ms
    auto channel = sound->play();
    int completions = 0;
    channel->addEventListener(kit::Event::SOUND_COMPLETE, [&](kit::Event&) { ++completions; });

    // With no device, dispatchCompleted mixes the frames for the milliseconds the timer has moved
    // since the last call. 40 ms gives position 40, and 99 ms lands within one frame of 99. The
    // 100th millisecond ends the sound, and its completion is delivered in that same call.
    SoundMixer::dispatchCompleted();
    EXPECT_DOUBLE_EQ(channel->get_position(), 0);
    now += 40;
    SoundMixer::dispatchCompleted();
    EXPECT_DOUBLE_EQ(channel->get_position(), 40);
    now += 59;
    SoundMixer::dispatchCompleted();
    EXPECT_NEAR(channel->get_position(), 99, frameMs(1));
    EXPECT_EQ(completions, 0);
    now += 1;
    SoundMixer::dispatchCompleted();
    EXPECT_EQ(completions, 1);
    EXPECT_DOUBLE_EQ(channel->get_position(), 100);
}

TEST_F(SoundTest, NullSinkStartsANewChannelAtItsOwnMoment) {
    auto sound = constant(0, 0, 44100);
    now += 500;  // idle time is not owed to the next sound
    SoundMixer::dispatchCompleted();
    now += 250;
    // The first channel starts at this moment, so the 750 ms before it are not counted toward its
    // position.
    auto first = sound->play();
    now += 100;
    auto second = sound->play();  // brings the first up to date
    EXPECT_DOUBLE_EQ(first->get_position(), 100);
    EXPECT_DOUBLE_EQ(second->get_position(), 0);
    now += 10;
    SoundMixer::dispatchCompleted();
    EXPECT_DOUBLE_EQ(first->get_position(), 110);
    EXPECT_DOUBLE_EQ(second->get_position(), 10);
}

TEST_F(SoundTest, NullSinkThroughTheFrameLoop) {
    Lib::create(nullptr, 32, 32, 10);
    auto sound = constant(0, 0, 2205);  // 50 ms
    int completions = 0;
    auto channel = sound->play(0, 1);  // 100 ms in all
    channel->addEventListener(kit::Event::SOUND_COMPLETE, [&](kit::Event&) { ++completions; });
    // Lib::runFrame advances the null sink like dispatchCompleted. 60 ms into a 50 ms sound with
    // one repeat gives position 10 in the second run. 40 ms more ends it with one completion, and
    // later frames add none.
    now += 60;
    Lib::runFrame();
    EXPECT_DOUBLE_EQ(channel->get_position(), 10);
    EXPECT_EQ(completions, 0);
    now += 40;
    Lib::runFrame();
    EXPECT_EQ(completions, 1);
    now += 1000;
    Lib::runFrame();
    EXPECT_EQ(completions, 1);
    Lib::shutdown();
}

}  // namespace
