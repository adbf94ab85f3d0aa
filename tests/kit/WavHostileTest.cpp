#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ScratchDir.h"
#include "kit/Error.h"
#include "kit/backend/SdlWav.h"

using kit::Wav;
using Bytes = std::vector<unsigned char>;

namespace {

void put(Bytes& b, std::uint32_t v, int size) {
    for (int i = 0; i < size; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void tag(Bytes& b, const char* t) { b.insert(b.end(), t, t + 4); }

// A PCM file whose data chunk declares `declared` bytes and holds `data`.
Bytes wav(int channels, std::uint32_t rate, int bits, const Bytes& data, std::uint32_t declared) {
    Bytes b;
    tag(b, "RIFF");
    put(b, static_cast<std::uint32_t>(std::min<std::uint64_t>(36 + std::uint64_t{declared}, 0xFFFFFFFFu)), 4);
    tag(b, "WAVE");
    tag(b, "fmt ");
    put(b, 16, 4);
    put(b, 1, 2);
    put(b, channels, 2);
    put(b, rate, 4);
    put(b, rate * channels * bits / 8, 4);
    put(b, channels * bits / 8, 2);
    put(b, bits, 2);
    tag(b, "data");
    put(b, declared, 4);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}
Bytes wav(int channels, std::uint32_t rate, int bits, const Bytes& data) {
    return wav(channels, rate, bits, data, static_cast<std::uint32_t>(data.size()));
}

std::string errorOf(const Bytes& b) {
    try {
        Wav::decode(b);
    } catch (const kit::Error& e) {
        return e.what();
    }
    return "";
}

}  // namespace

// Rates that would resample a small file into gigabytes are refused; ordinary low rates play.
TEST(WavHostile, AbsurdSampleRatesAreRefused) {
    const Bytes data(2000, 128);
    for (std::uint32_t rate : {1u, 2u, 999u}) {
        SCOPED_TRACE(rate);
        EXPECT_NE(errorOf(wav(1, rate, 8, data)).find("sample rate"), std::string::npos);
    }
    EXPECT_NE(errorOf(wav(1, 4000000, 8, data)).find("sample rate"), std::string::npos);
    // 8 kHz: 2000 frames last a quarter second, 11025 frames at the mixer's rate.
    const auto samples = Wav::decode(wav(1, 8000, 8, data));
    EXPECT_NEAR(static_cast<double>(samples.size()), 2.0 * 11025, 2.0 * 8);
}

// A long file at a low rate is refused by the size it would take once converted.
TEST(WavHostile, OutputLengthIsCapped) {
    const std::string error = errorOf(wav(1, 1000, 8, Bytes(1 << 20, 128)));
    EXPECT_NE(error.find("too long"), std::string::npos) << error;
}

// A data chunk that claims gigabytes yields the frames actually present, without reserving
// the claimed size first.
TEST(WavHostile, DeclaredSizesAreCheckedAgainstTheBytes) {
    Bytes frames;
    for (int i = 0; i < 3; ++i) put(frames, 0x4000, 2), put(frames, 0x4000, 2);
    const auto samples = Wav::decode(wav(2, 44100, 16, frames, 0xFFFFFFF0u));
    EXPECT_EQ(samples, std::vector<float>(6, 0.5f));
    // A format chunk that claims more than the file holds is broken data, not an allocation.
    Bytes b = wav(2, 44100, 16, frames);
    b[16] = 0xF0, b[17] = 0xFF, b[18] = 0xFF, b[19] = 0x7F;
    EXPECT_NE(errorOf(b), "");
}

TEST(WavHostile, AnEmptyDataChunkIsAnEmptySound) {
    std::vector<float> samples{1.0f};
    EXPECT_NO_THROW(samples = Wav::decode(wav(2, 44100, 16, {})));
    EXPECT_TRUE(samples.empty());
    EXPECT_NO_THROW(samples = Wav::decode(wav(1, 22050, 8, {})));
    EXPECT_TRUE(samples.empty());
}

TEST(WavHostile, AFolderIsAnError) {
    ScratchDir dir;
    std::filesystem::create_directories(dir.file("sound.wav"));
    try {
        Wav::decodeFile(dir.file("sound.wav"));
        ADD_FAILURE() << "no error";
    } catch (const kit::Error& e) {
        EXPECT_NE(std::string(e.what()).find("folder"), std::string::npos) << e.what();
    }
}

namespace {

// IMA ADPCM (4 bits a sample), mono: `blocks` blocks of 256 bytes, 505 samples each, of silence.
Bytes imaAdpcm(std::uint32_t rate, int blocks) {
    constexpr int blockAlign = 256, samplesPerBlock = 505;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(blocks * blockAlign);
    Bytes b;
    tag(b, "RIFF");
    put(b, 4 + 28 + 12 + 8 + dataBytes, 4);
    tag(b, "WAVE");
    tag(b, "fmt ");
    put(b, 20, 4);
    put(b, 0x11, 2);
    put(b, 1, 2);
    put(b, rate, 4);
    put(b, rate * blockAlign / samplesPerBlock, 4);
    put(b, blockAlign, 2);
    put(b, 4, 2);
    put(b, 2, 2);
    put(b, samplesPerBlock, 2);
    tag(b, "fact");
    put(b, 4, 4);
    put(b, static_cast<std::uint32_t>(blocks * samplesPerBlock), 4);
    tag(b, "data");
    put(b, dataBytes, 4);
    b.resize(b.size() + dataBytes, 0);
    return b;
}

}  // namespace

// A file that would decode to far more than its size suggests is damaged, refused before the
// conversion: 10 KB of ADPCM at 1 000 Hz would be 20 s (7 MB) of samples. Denser or shorter
// clips, at low rates too, decode.
TEST(WavHostile, AFileDecodingToFarMoreThanItsSizeIsDamaged) {
    struct Case {
        std::uint32_t rate;
        int blocks;
        bool decodes;
    };
    const Case cases[] = {
        {1000, 40, false},   // 20.2 s from 10 KB: 700 times the file's size
        {1000, 19, true},    // 9.6 s: a short clip, whatever its rate
        {8000, 200, true},   // 12.6 s from 51 KB: 88 times
        {22050, 40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.blocks) + " blocks");
        const Bytes file = imaAdpcm(c.rate, c.blocks);
        const std::string error = errorOf(file);
        if (c.decodes) {
            EXPECT_EQ(error, "");
            const double seconds = c.blocks * 505.0 / c.rate;
            EXPECT_NEAR(static_cast<double>(Wav::decode(file).size()), seconds * Wav::RATE * Wav::CHANNELS, 64.0);
        } else {
            EXPECT_NE(error.find("damaged"), std::string::npos) << error;
            EXPECT_NE(error.find(std::to_string(file.size()) + " bytes"), std::string::npos) << error;
        }
    }
}
