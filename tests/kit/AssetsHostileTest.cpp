#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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

// An entry no file can have, a name in it or the whole path being longer than the file
// system allows, is left out of the manifest with a message saying so: every lookup answers
// as for an id never listed. Names up to the limit stay listed and resolve.
TEST(AssetsManifest, AnEntryWithANameTooLongIsLeftOutAndEveryLookupAgrees) {
    ScratchDir dir;
    const std::string longest(255, 'n');
    const std::string deepest = [] {
        std::string id;
        while (id.size() < 4100) id += std::string(200, 'd') + "/";
        return id + "x.wav";
    }();
    const std::vector<std::string> tooLong = {"assets/" + std::string(256, 'n') + ".wav",
                                              std::string(300, 'n') + "/in.png", deepest};
    std::string text = "assets/" + longest + "\n";
    for (const auto& id : tooLong) text += id + "\n";
    dir.write("manifest", text);
    ::testing::internal::CaptureStderr();
    Assets::init(dir.file("manifest"));
    const std::string messages = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(Assets::list(), std::vector<std::string>{"assets/" + longest});
    EXPECT_TRUE(Assets::exists("assets/" + longest));
    EXPECT_EQ(Assets::getPath("assets/" + longest), (dir.path / "assets" / longest).string());
    for (const auto& id : tooLong) {
        SCOPED_TRACE(id.substr(0, 20));
        EXPECT_NE(messages.find("\"" + id + "\" ignored"), std::string::npos);
        EXPECT_FALSE(Assets::exists(id));
        EXPECT_FALSE(Assets::getPath(id));
    }
    EXPECT_NE(messages.find("a name in it is longer than 255 bytes"), std::string::npos) << messages;
    EXPECT_NE(messages.find("longer than 4095 bytes"), std::string::npos) << messages;
    EXPECT_EQ(messages.find("outside the asset folder"), std::string::npos) << messages;
    initQuietly();
}
