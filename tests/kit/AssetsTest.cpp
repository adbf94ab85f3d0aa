/*
 * Checks the global asset library: reading a manifest, listing its entries, refusing ids that
 * climb out or are absolute, loading pictures with or without the shared cache, reading text and
 * judging ids. The fixture builds a game folder next to a file outside it, writes a manifest
 * mixing valid lines with a comment, a blank line, a CRLF ending, a broken PNG, a missing file and
 * refused entries, then reads it with stderr captured. Because the library's state is static,
 * every test relies on SetUp having read this manifest, and TearDown reads again with no argument
 * so the next test doesn't see this folder's entries.
 */
#include <gtest/gtest.h>

#include "ScratchDir.h"
#include "kit/Assets.h"

using kit::Assets;
using kit::BitmapData;

namespace {

// A game folder with a manifest, inside a scratch folder that also holds a file the
// manifest must not reach.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("game/assets/data/notes.txt", "line one\nline two\n");
        dir.write("game/assets/images/broken.png", "not a png");
        ASSERT_TRUE(BitmapData(2, 1, true, 0xFF00FF00).savePNG(dir.file("outside.png")));
        // Pixel 0 has alpha 0x80, so reading it back unchanged shows loading keeps colours
        // unpremultiplied.
        BitmapData pic(2, 1, true, 0x80FF0000);
        pic.setPixel32(1, 0, 0xFF0000FF);
        ASSERT_TRUE(pic.savePNG(dir.file("game/assets/images/heart.png")));
        dir.write("game/manifest",
                  "# the game's assets\n"
                  "\n"
                  "assets/images/heart.png\n"
                  "assets/data/notes.txt\r\n"
                  "assets/images/broken.png\n"
                  "assets/images/absent.png\n"
                  "../outside.png\n"
                  + dir.file("outside.png") + "\n");
        ::testing::internal::CaptureStderr();
        // Init succeeds even though some entries are refused; refusals only produce messages.
        const bool read = Assets::init(dir.file("game/manifest"));
        const std::string messages = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(read);
        // The refused entry is named in quotes in the message.
        EXPECT_NE(messages.find("\"../outside.png\" ignored"), std::string::npos);
    }
    void TearDown() override {
        ::testing::internal::CaptureStderr();
        Assets::init();
        ::testing::internal::GetCapturedStderr();
    }
    ScratchDir dir;
};

}  // namespace

TEST_F(AssetsTest, ListsOnlySafeManifestEntries) {
    // Entries keep manifest order; the comment, blank line, climbing entry and absolute entry are
    // dropped, while absent.png and broken.png stay because listing does not open the files.
    EXPECT_EQ(Assets::list(), (std::vector<std::string>{"assets/images/heart.png", "assets/data/notes.txt",
                                                       "assets/images/broken.png",
                                                       "assets/images/absent.png"}));
    EXPECT_TRUE(Assets::exists("assets/data/notes.txt"));
    EXPECT_FALSE(Assets::exists("assets/data/other.txt"));
    // A refused manifest line answers exactly as an id never listed.
    EXPECT_FALSE(Assets::exists("../outside.png"));
}

// By default a loaded picture goes into the cache, so a second request gives the same object;
// passing false gives a new object the cache never holds, leaving one cached entry.
TEST_F(AssetsTest, LoadsPicturesAndKeepsThemInTheCacheOnRequest) {
    const auto heart = Assets::getBitmapData("assets/images/heart.png");
    ASSERT_TRUE(heart);
    EXPECT_EQ(heart->getPixel32(0, 0), 0x80FF0000u);
    EXPECT_EQ(heart->getPixel32(1, 0), 0xFF0000FFu);
    EXPECT_EQ(Assets::getBitmapData("assets/images/heart.png"), heart);
    EXPECT_TRUE(Assets::cache.hasBitmapData(heart));

    const auto fresh = Assets::getBitmapData("assets/images/heart.png", false);
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, heart);
    EXPECT_FALSE(Assets::cache.hasBitmapData(fresh));
    EXPECT_FALSE(Assets::cache.hasBitmapData(nullptr));
    EXPECT_EQ(Assets::cache.bitmapData.size(), 1u);
}

// Every case must fail to load a picture, with or without caching, and write something to stderr;
// only broken.png reads as text, since it is listed and exists.
TEST_F(AssetsTest, RefusedOrMissingIdsGiveNothingAndAMessage) {
    struct Case { std::string id; bool readable; };
    const Case cases[] = {
        {"assets/images/other.png", false},    // not in the manifest
        {"assets/images/absent.png", false},   // listed, no file
        {"assets/images/broken.png", true},    // listed, not a PNG
        {"../outside.png", false},             // climbs out
        {"assets/../../outside.png", false},
        {"assets\\..\\..\\outside.png", false},
        {dir.file("outside.png"), false},      // absolute
        {"C:/outside.png", false},
        {"", false},
    };
    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(Assets::getBitmapData(c.id), nullptr) << c.id;
        EXPECT_EQ(Assets::getBitmapData(c.id, false), nullptr) << c.id;
        EXPECT_EQ(Assets::getText(c.id).has_value(), c.readable) << c.id;
        EXPECT_FALSE(::testing::internal::GetCapturedStderr().empty()) << c.id;
    }
    // Failures are never cached.
    EXPECT_TRUE(Assets::cache.bitmapData.empty());
}

TEST_F(AssetsTest, ReadsText) {
    EXPECT_EQ(Assets::getText("assets/data/notes.txt"), "line one\nline two\n");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Assets::getText("assets/data/none.txt"), std::nullopt);
    ::testing::internal::GetCapturedStderr();
}

// A failed init also drops the earlier manifest: heart.png, loadable before, is no longer found
// and the list is empty.
TEST_F(AssetsTest, AMissingManifestLeavesAnEmptyLibrary) {
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(Assets::init(dir.file("nowhere/manifest")));
    EXPECT_EQ(Assets::getBitmapData("assets/images/heart.png"), nullptr);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("manifest"), std::string::npos);
    EXPECT_TRUE(Assets::list().empty());
}

// ".." is refused only as a whole path component, with either slash as separator; names merely
// containing dots are allowed, while a leading slash or backslash, a drive prefix and the empty id
// are refused.
TEST(AssetsId, SafeIds) {
    struct Case { const char* id; bool safe; };
    const Case cases[] = {
        {"assets/a.png", true}, {"a..b/c.png", true}, {"..a/b", true}, {"a/b..", true},
        {"..", false}, {"a/../b", false}, {"a\\..\\b", false}, {"/a", false}, {"\\a", false},
        {"c:/a", false}, {"a/..", false}, {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Assets::isSafeId(c.id), c.safe) << c.id;
}
