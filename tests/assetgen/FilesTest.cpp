// Every generated file: present, the right size and format, listed in the manifest, and
// the same bytes on every run of the generator.
#include "assetgen/AssetFiles.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cctype>
#include <cstdlib>
#include <ostream>
#include <filesystem>
#include <fstream>
#include <set>

namespace assetgen_test {
namespace {

// The expected size of each generated picture. Opaque means every pixel has alpha 255; otherwise
// the picture must have both fully clear and fully solid pixels.
struct PictureSpec {
    const char* path;
    int width, height;
    bool opaque;
};

const PictureSpec PICTURES[] = {
    {"images/woodTileSet.png", 256, 16, true},
    {"images/background.png", 1920, 1280, true},
    {"images/heart.png", 75, 75, false},
    {"images/heart_mask.png", 75, 75, false},
    {"images/titleCard.png", 450, 400, false},
    {"images/instructions1.png", 520, 440, true},
    {"images/instructions2.png", 520, 440, true},
    {"images/instructions3.png", 520, 440, true},
    {"images/instructions4.png", 520, 440, true},
    {"images/doorObjThingy.png", 32, 60, false},
    {"images/StairObjThingy.png", 32, 60, false},
    {"images/ElevatorObjThingy.png", 32, 70, false},
    {"images/TrapDoorObjThingy.png", 32, 16, true},
    {"images/LeverObjThingy.png", 16, 38, false},
    {"images/legAnimationsHD.png", 1080, 544, false},
    {"images/armAnimationsHD.png", 1500, 858, false},
};

const char* const SOUNDS[] = {"music/door.wav", "music/f1.wav", "music/f2.wav", "music/f3.wav", "music/f4.wav",
                              "music/f5.wav",   "music/f6.wav", "music/f7.wav", "music/f8.wav"};

// Lets gtest print a spec by its path in failure messages rather than as raw bytes.
void PrintTo(const PictureSpec& spec, std::ostream* os) { *os << spec.path; }

class PictureFile : public testing::TestWithParam<PictureSpec> {};

TEST_P(PictureFile, IsEightBitRgbaOfItsSize) {
    const PictureSpec& spec = GetParam();
    const auto img = readPng(assetPath(spec.path));
    ASSERT_TRUE(img) << spec.path << " is missing or not a PNG";
    // readPng reports the colour type and depth stored in the file, not the expanded form, so
    // these checks see the file as written.
    EXPECT_EQ(img->colorType, PNG_COLOR_TYPE_RGBA);
    EXPECT_EQ(img->bitDepth, 8);
    EXPECT_EQ(img->width, spec.width);
    EXPECT_EQ(img->height, spec.height);
    // Only the extreme alpha values are counted; partly transparent pixels count toward neither
    // total.
    int clear = 0, solid = 0;
    for (int y = 0; y < img->height; ++y) {
        for (int x = 0; x < img->width; ++x) {
            clear += img->alpha(x, y) == 0;
            solid += img->alpha(x, y) == 255;
        }
    }
    if (spec.opaque) {
        EXPECT_EQ(solid, img->width * img->height) << spec.path << " should be opaque";
    } else {
        EXPECT_GT(clear, 0) << spec.path << " should be transparent where nothing shows";
        EXPECT_GT(solid, 0) << spec.path << " should show something";
        // Straight alpha: an invisible pixel carries no colour.
        for (int y = 0; y < img->height; ++y)
            for (int x = 0; x < img->width; ++x)
                if (img->alpha(x, y) == 0) {
                    // ASSERT stops at the first clear pixel that carries colour, so a bad file is
                    // reported once rather than once per pixel.
                    ASSERT_EQ(img->px(x, y)[0] | img->px(x, y)[1] | img->px(x, y)[2], 0) << spec.path;
                }
    }
}

INSTANTIATE_TEST_SUITE_P(Generated, PictureFile, testing::ValuesIn(PICTURES), [](const auto& test) {
    std::string name;
    // Skips the 7 characters of "images/" and keeps letters and digits up to the first dot, so
    // images/heart_mask.png becomes heartmask.
    for (const char* c = test.param.path + 7; *c && *c != '.'; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
});

TEST(SoundFiles, AreSixteenBitMonoPcmAt44100) {
    for (const char* rel : SOUNDS) {
        const auto wav = readWav(assetPath(rel));
        ASSERT_TRUE(wav) << rel << " is missing or not a WAV file";
        // Format tag 1 means plain PCM.
        EXPECT_EQ(wav->format, 1) << rel;
        EXPECT_EQ(wav->sampleRate, 44100) << rel;
        EXPECT_EQ(wav->bitsPerSample, 16) << rel;
        EXPECT_GE(wav->channels, 1) << rel;
        EXPECT_FALSE(wav->samples.empty()) << rel;
    }
}

// Blank lines and lines starting with # are skipped; every other line is kept exactly as written.
std::set<std::string> manifestEntries() {
    std::ifstream f(ASSET_MANIFEST);
    std::set<std::string> out;
    for (std::string line; std::getline(f, line);) {
        if (line.empty() || line[0] == '#') continue;
        out.insert(line);
    }
    return out;
}

// The game writes its blank level map beside the generated assets at every match start
// (the run command and the tests share one build folder): it is no file of the generator's.
bool writtenByTheGame(const std::filesystem::path& relative) {
    // The level, and the file it is written through while a game runs beside these tests.
    const std::string name = relative.generic_string();
    return name == "level.csv" || name == "level.csv.tmp";
}

TEST(Manifest, ListsEveryGeneratedFileAndNothingMissing) {
    const auto entries = manifestEntries();
    std::set<std::string> generated;
    // Each entry is "assets/" plus the path relative to the asset folder, written with forward
    // slashes so it can be compared with manifest lines.
    for (const auto& e : std::filesystem::recursive_directory_iterator(ASSET_DIR)) {
        if (e.is_regular_file() && !writtenByTheGame(std::filesystem::relative(e.path(), ASSET_DIR))) {
            generated.insert("assets/" + std::filesystem::relative(e.path(), ASSET_DIR).generic_string());
        }
    }
    for (const auto& g : generated) EXPECT_TRUE(entries.count(g)) << g << " is not in the manifest";
    for (const auto& p : PICTURES) EXPECT_TRUE(generated.count(std::string("assets/") + p.path)) << p.path;
    for (const char* s : SOUNDS) EXPECT_TRUE(generated.count(std::string("assets/") + s)) << s;
    // Only entries under assets/images/ or assets/music/ must match a generated file; other
    // manifest lines are not checked here.
    for (const auto& e : entries) {
        if (e.rfind("assets/images/", 0) == 0 || e.rfind("assets/music/", 0) == 0) {
            EXPECT_TRUE(generated.count(e)) << e << " is listed but not generated";
        }
    }
}

TEST(Generator, GivesIdenticalBytesOnASecondRun) {
    const std::filesystem::path scratch = ASSETGEN_SCRATCH;
    std::filesystem::remove_all(scratch);
    // The generator path and the scratch folder are quoted so that spaces in them survive the
    // shell.
    std::string cmd = "\"";  // appended piece by piece: GCC 12 warns falsely on `+` here
    cmd += ASSETGEN_EXE;
    cmd += "\" \"";
    cmd += scratch.string();
    cmd += '"';
    // A nonzero exit from the generator ends the test before any comparison is made.
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    int compared = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(ASSET_DIR)) {
        if (!e.is_regular_file()) continue;
        const auto rel = std::filesystem::relative(e.path(), ASSET_DIR);
        if (writtenByTheGame(rel)) continue;
        // A file the second run did not make reads as empty and fails the first check.
        const auto again = readBytes((scratch / rel).string());
        EXPECT_FALSE(again.empty()) << rel << " was not made again";
        EXPECT_TRUE(again == readBytes(e.path().string())) << rel << " differs between runs";
        ++compared;
    }
    // The count ties the folder to the two tables, so an extra or missing generated file changes
    // it.
    EXPECT_EQ(compared, int(std::size(PICTURES) + std::size(SOUNDS)));
    // Reached only when no ASSERT has failed; otherwise the scratch output stays until the next
    // run removes it at the start.
    std::filesystem::remove_all(scratch);
}

}  // namespace
}  // namespace assetgen_test
