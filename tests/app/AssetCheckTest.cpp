/*
 * Tests AssetCheck against a scratch install. The fixture writes every required id as a small
 * valid PNG or WAV, lists them all in a manifest and points kit::Assets at it. Each case then
 * breaks one file, reloads, and checks that findFault and verify both report text that names that
 * file. What Assets::init prints is captured and dropped. TearDown deletes the folder and calls
 * init with no argument, so the scratch manifest is not left loaded. A last test checks the real
 * built assets when they exist beside the test binary.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/AssetCheck.h"
#include "kit/Assets.h"
#include "kit/BitmapData.h"
#include "kit/Error.h"
#include "WavBytes.h"

namespace fs = std::filesystem;
using app::AssetCheck;

namespace {

std::string asText(const wavbytes::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A tenth of a second of quiet 8-bit sound.
std::string smallSound() { return asText(wavbytes::pcm(1, 22050, 8, wavbytes::Bytes(2205, 128))); }

std::string smallPicture() {
    // A 4 x 3 picture of a single colour, encoded by the kit, gives a small PNG that decodes.
    const auto bytes = kit::BitmapData(4, 3, true, 0xFF336699).encodePNG();
    return std::string(bytes.begin(), bytes.end());
}

// Computes the bitwise CRC-32 with the reflected polynomial used by PNG chunks. The mask 0u - (crc
// & 1) is all ones only when the low bit is set, so the polynomial is XORed in only then.
uint32_t crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int i = 0; i < 8; ++i) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

void putBigEndian(std::string& bytes, std::size_t at, uint32_t v) {
    // Writes v most significant byte first, the byte order PNG uses for integers.
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (24 - 8 * i));
}

// A few hundred bytes whose header (with a right checksum) claims width x height pixels: under
// the decoder's own cap, but hundreds of megabytes once decoded.
std::string pictureClaiming(uint32_t width, uint32_t height) {
    std::string png = smallPicture();
    // Relies on IHDR being the first chunk: the 8-byte signature, the length at 8, the type at 12,
    // the width at 16 and the height at 20. The CRC at 29 covers the 4-byte type plus the 13 data
    // bytes, which are the 17 bytes starting at 12.
    putBigEndian(png, 16, width);
    putBigEndian(png, 20, height);
    putBigEndian(png, 29, crc32(png.substr(12, 17)));
    return png;
}

// An install of the game's assets (only their leading bytes) in a scratch folder.
class AssetCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name make the folder unique to each test in each run.
        root = fs::temp_directory_path() / ("assetcheck-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        std::string manifest = "# the game's assets\n";
        for (const std::string& id : AssetCheck::required()) {
            // The extension alone picks the content: ids ending in .png get the picture, and every
            // other id gets the sound.
            write(id, id.ends_with(".png") ? smallPicture() : smallSound());
            manifest += id + "\n";
        }
        write("manifest", manifest);
        load();
    }
    void TearDown() override {
        fs::remove_all(root);
        ::testing::internal::CaptureStderr();
        kit::Assets::init();
        ::testing::internal::GetCapturedStderr();
    }
    void write(const std::string& name, const std::string& bytes) {
        fs::create_directories((root / name).parent_path());
        std::ofstream(root / name, std::ios::binary) << bytes;
    }
    void load() {
        ::testing::internal::CaptureStderr();
        kit::Assets::init((root / "manifest").string());
        ::testing::internal::GetCapturedStderr();
    }
    fs::path root;
};

}  // namespace

TEST_F(AssetCheckTest, ACompleteInstallPasses) {
    EXPECT_EQ(AssetCheck::findFault(), std::nullopt);
    EXPECT_NO_THROW(AssetCheck::verify());
}

// Each way an install breaks names the file at fault.
TEST_F(AssetCheckTest, EachFaultNamesTheFile) {
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        std::string says;
    };
    // Each expected text is matched as a substring of the reported fault, and again of the
    // exception message.
    const std::vector<Case> cases = {
        {"no assets folder", [&] { fs::remove_all(root / "assets"); }, "\"assets/images/woodTileSet.png\" cannot be read"},
        {"no manifest", [&] { fs::remove(root / "manifest"); }, "manifest \"manifest\" is missing"},
        {"a missing picture", [&] { fs::remove(root / "assets/images/heart.png"); },
         "\"assets/images/heart.png\" cannot be read"},
        {"a folder for a sound", [&] { fs::remove(root / "assets/music/f8.wav"); fs::create_directory(root / "assets/music/f8.wav"); },
         "\"assets/music/f8.wav\" cannot be read"},
        {"an unlisted sound", [&] { write("manifest", "assets/images/woodTileSet.png\n"); }, "\"assets/images/background.png\" is not listed"},
        {"an empty picture", [&] { write("assets/images/titleCard.png", ""); }, "\"assets/images/titleCard.png\" is damaged"},
        {"a sound that is no WAV", [&] { write("assets/music/door.wav", "ID3 tag of an mp3"); }, "\"assets/music/door.wav\" is damaged"},
        {"a sound that is another RIFF file", [&] { write("assets/music/f3.wav", std::string("RIFF\x04\0\0\0AVI ", 12)); },
         "\"assets/music/f3.wav\" is damaged"},
        {"a sound cut short in its header", [&] { write("assets/music/f5.wav", smallSound().substr(0, 30)); },
         "\"assets/music/f5.wav\" is damaged"},
        {"a sound far longer than its size allows", [&] { write("assets/music/f2.wav", asText(wavbytes::imaAdpcm(1000, 40))); },
         "\"assets/music/f2.wav\" is damaged: " + (root / "assets/music/f2.wav").string() + " cannot be decoded"},
        {"a truncated picture", [&] { write("assets/images/woodTileSet.png", smallPicture().substr(0, 40)); },
         "\"assets/images/woodTileSet.png\" is damaged"},
        {"a picture whose data is broken", [&] { auto png = smallPicture(); png[png.size() - 20] ^= 0x55; write("assets/images/legAnimationsHD.png", png); },
         "\"assets/images/legAnimationsHD.png\" is damaged"},
        {"a picture far larger than its role", [&] { write("assets/images/heart.png", pictureClaiming(8000, 8000)); },
         "\"assets/images/heart.png\" is damaged: " + (root / "assets/images/heart.png").string() + " is 8000 x 8000 pixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp is run again so each case starts from a fresh, complete install. The load after
        // breakIt makes Assets read the changed files.
        SetUp();
        c.breakIt();
        load();
        const auto fault = AssetCheck::findFault();
        // With no fault there is no text to check, so the case is recorded as failed and the loop
        // moves on.
        if (!fault) {
            ADD_FAILURE() << "no fault found";
            continue;
        }
        EXPECT_NE(fault->find(c.says), std::string::npos) << *fault;
        // verify must throw kit::Error carrying the same text; if it returns normally, the case
        // fails.
        try {
            AssetCheck::verify();
            ADD_FAILURE() << "no error";
        } catch (const kit::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

// The game's own list matches what the build generates beside the executable.
TEST(AssetCheckInstall, TheBuiltInstallHasEveryAsset) {
    // Runs only where the build placed the assets in the working directory, and it reads the real
    // manifest there.
    if (!fs::exists("assets/images")) GTEST_SKIP() << "the game's assets are not built beside the tests";
    ::testing::internal::CaptureStderr();
    kit::Assets::init("manifest");
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(AssetCheck::findFault(), std::nullopt);
}
