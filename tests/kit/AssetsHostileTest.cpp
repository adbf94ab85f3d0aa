#include <gtest/gtest.h>

#include <filesystem>

#include "ScratchDir.h"
#include "kit/Assets.h"
#include "kit/BitmapData.h"
#include "kit/Sound.h"

using kit::Assets;
namespace fs = std::filesystem;

namespace {

// Reads a manifest without the library's messages on stderr.
bool initQuietly(const std::string& manifest = "manifest") {
    ::testing::internal::CaptureStderr();
    const bool read = Assets::init(manifest);
    ::testing::internal::GetCapturedStderr();
    return read;
}

// A game folder whose manifest names folders and links as well as files.
class AssetsHostileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kit::BitmapData(1, 1, true, 0xFF112233).savePNG(dir.file("outside.png")));
        fs::create_directories(dir.file("game/assets"));
        ASSERT_TRUE(kit::BitmapData(1, 1, true, 0xFF445566).savePNG(dir.file("game/assets/in.png")));
        fs::create_directories(dir.file("game/assets/folder.png"));
        fs::create_symlink(dir.file("outside.png"), dir.file("game/assets/escape.png"));
        fs::create_symlink(dir.file("game"), dir.file("game/assets/up"));
        fs::create_symlink("in.png", dir.file("game/assets/alias.png"));
        dir.write("game/manifest",
                  ".\nassets\nassets/folder.png\nassets/escape.png\nassets/up/assets/in.png\nassets/alias.png\n"
                  "assets/up/../../outside.png\n");
        ASSERT_TRUE(initQuietly(dir.file("game/manifest")));
    }
    void TearDown() override { initQuietly(); }
    ScratchDir dir;
};

}  // namespace

// Ids naming folders give nothing and a message, never an exception.
TEST_F(AssetsHostileTest, FoldersGiveNothing) {
    for (const char* id : {".", "assets", "assets/folder.png"}) {
        SCOPED_TRACE(id);
        ::testing::internal::CaptureStderr();
        EXPECT_NO_THROW({
            EXPECT_FALSE(Assets::getBytes(id));
            EXPECT_FALSE(Assets::getText(id));
            EXPECT_EQ(Assets::getBitmapData(id), nullptr);
            EXPECT_EQ(Assets::getFont(id), nullptr);
        });
        const std::string messages = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(messages.find("folder"), std::string::npos) << messages;
    }
    auto sound = Assets::getSound("assets/folder.png");
    ASSERT_NE(sound, nullptr);
    EXPECT_NE(sound->get_loadError(), "");
}

// A link may point within the asset folder, never out of it.
TEST_F(AssetsHostileTest, LinksStayInsideTheAssetFolder) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Assets::getBitmapData("assets/escape.png"), nullptr);
    EXPECT_FALSE(Assets::getBytes("assets/escape.png"));
    EXPECT_FALSE(Assets::getPath("assets/escape.png"));
    EXPECT_FALSE(Assets::getBytes("assets/up/../../outside.png"));
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("outside the asset folder"), std::string::npos) << messages;

    auto alias = Assets::getBitmapData("assets/alias.png");
    ASSERT_NE(alias, nullptr);
    EXPECT_EQ(alias->getPixel32(0, 0), 0xFF445566u);
    // Through a link to the manifest's own folder: still inside.
    ASSERT_NE(Assets::getBitmapData("assets/up/assets/in.png"), nullptr);
}

TEST(AssetsManifest, AManifestThatIsAFolderIsAnError) {
    ScratchDir dir;
    fs::create_directories(dir.file("manifest"));
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(Assets::init(dir.file("manifest")));
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("folder"), std::string::npos) << messages;
    EXPECT_TRUE(Assets::list().empty());
    initQuietly();
}
