#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ScratchDir.h"
#include "WavBytes.h"
#include "kit/Error.h"
#include "kit/backend/SdlWav.h"

using kit::Wav;
using wavbytes::Bytes;

namespace {

using wavbytes::put;
using wavbytes::pcm;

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
        EXPECT_NE(errorOf(pcm(1, rate, 8, data)).find("sample rate"), std::string::npos);
    }
    EXPECT_NE(errorOf(pcm(1, 4000000, 8, data)).find("sample rate"), std::string::npos);
    // 8 kHz: 2000 frames last a quarter second, 11025 frames at the mixer's rate.
    const auto samples = Wav::decode(pcm(1, 8000, 8, data));
    EXPECT_NEAR(static_cast<double>(samples.size()), 2.0 * 11025, 2.0 * 8);
}

// A long file at a low rate is refused by the size it would take once converted.
TEST(WavHostile, OutputLengthIsCapped) {
    const std::string error = errorOf(pcm(1, 1000, 8, Bytes(1 << 20, 128)));
    EXPECT_NE(error.find("too long"), std::string::npos) << error;
}

// A data chunk that claims gigabytes yields the frames actually present, without reserving
// the claimed size first.
TEST(WavHostile, DeclaredSizesAreCheckedAgainstTheBytes) {
    Bytes frames;
    for (int i = 0; i < 3; ++i) put(frames, 0x4000, 2), put(frames, 0x4000, 2);
    const auto samples = Wav::decode(pcm(2, 44100, 16, frames, 0xFFFFFFF0u));
    EXPECT_EQ(samples, std::vector<float>(6, 0.5f));
    // A format chunk that claims more than the file holds is broken data, not an allocation.
    Bytes b = pcm(2, 44100, 16, frames);
    b[16] = 0xF0, b[17] = 0xFF, b[18] = 0xFF, b[19] = 0x7F;
    EXPECT_NE(errorOf(b), "");
}

TEST(WavHostile, AnEmptyDataChunkIsAnEmptySound) {
    std::vector<float> samples{1.0f};
    EXPECT_NO_THROW(samples = Wav::decode(pcm(2, 44100, 16, {})));
    EXPECT_TRUE(samples.empty());
    EXPECT_NO_THROW(samples = Wav::decode(pcm(1, 22050, 8, {})));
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

using wavbytes::imaAdpcm;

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
