#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/AssetCheck.h"
#include "kit/Assets.h"
#include "kit/Error.h"

namespace fs = std::filesystem;
using app::AssetCheck;

namespace {

const char PNG[] = "\x89PNG\r\n\x1a\n and the rest";
const char WAV[] = "RIFF\x04\0\0\0WAVE";

// An install of the game's assets (only their leading bytes) in a scratch folder.
class AssetCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("assetcheck-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        std::string manifest = "# the game's assets\n";
        for (const std::string& id : AssetCheck::required()) {
            write(id, id.ends_with(".png") ? std::string(PNG, sizeof PNG - 1) : std::string(WAV, sizeof WAV - 1));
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.breakIt();
        load();
        const auto fault = AssetCheck::findFault();
        ASSERT_TRUE(fault);
        EXPECT_NE(fault->find(c.says), std::string::npos) << *fault;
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
    if (!fs::exists("assets/images")) GTEST_SKIP() << "the game's assets are not built beside the tests";
    ::testing::internal::CaptureStderr();
    kit::Assets::init("manifest");
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(AssetCheck::findFault(), std::nullopt);
}
