/*
 * Checks how TexturePackerData reads a JSON atlas. Each entry of the "frames" array becomes a
 * frame with its rectangle, offset, source size and rotated and trimmed flags; entries that cannot
 * be read are skipped with a message naming their index; text that cannot be read gives no frames
 * at all. With the graphics fixture, data built from asset names parses on construction, caches
 * its picture in the bitmap cache, and gets one frame set per picture from the tile sheet.
 * TextureRegion is checked against a cached picture too.
 */
#include <gtest/gtest.h>

#include "nyx/loaders/GraphicsFixture.h"
#include "nyx/system/layer/TileSheetData.h"
#include "nyx/system/layer/frames/NyxSpriteFrames.h"
#include "nyx/util/loaders/CachedGraphics.h"
#include "nyx/util/loaders/TexturePackerData.h"
#include "nyx/util/loaders/TextureRegion.h"

namespace {

using kit::Rectangle;
using nyx::util::loaders::TexturePackerData;
using nyxtest::markedBitmap;

// The rotated entry's frame is 30 by 40 in the text but is read as 40 by 30. The trimmed entry
// takes its offset (2,3) from spriteSourceSize. The bare entry has no numbers, so every value
// comes out as 0. The meta block is not read into frames.
const char* ATLAS = R"({
  "frames": [
    {"filename": "plain.png", "frame": {"x": 1, "y": 2, "w": 3, "h": 4},
     "spriteSourceSize": {"x": 0, "y": 0, "w": 3, "h": 4}, "sourceSize": {"w": 3, "h": 4}},
    {"filename": "turned.png", "rotated": true, "frame": {"x": 10, "y": 20, "w": 30, "h": 40},
     "sourceSize": {"w": 40, "h": 30}},
    {"filename": "trimmed.png", "trimmed": true, "frame": {"x": 0, "y": 0, "w": 20, "h": 20},
     "spriteSourceSize": {"x": 2, "y": 3, "w": 20, "h": 20}, "sourceSize": {"w": 24, "h": 26}},
    {"filename": "bare.png"}
  ],
  "meta": {"ignored": true}
})";

// Parsing without the asset library: the description given as text.
TexturePackerData parsed(const std::string& json) {
    // Empty asset names, so the frames come only from the text handed to parseText. The
    // description value only names the source.
    TexturePackerData data("", "");
    data.description = "atlas.json";
    ::testing::internal::CaptureStderr();
    data.parseText(json);
    ::testing::internal::GetCapturedStderr();
    return data;
}

TEST(TexturePackerDataTest, ReadsTheFramesArray) {
    auto data = parsed(ATLAS);
    ASSERT_EQ(data.frames.size(), 4u);
    struct Case {
        std::string name;
        Rectangle frame;
        double ox, oy, sw, sh;
        bool rotated, trimmed;
    };
    // Rows in the same order as the JSON entries. The turned row expects width and height swapped
    // from the text.
    const Case cases[] = {
        {"plain.png", {1, 2, 3, 4}, 0, 0, 3, 4, false, false},
        {"turned.png", {10, 20, 40, 30}, 0, 0, 40, 30, true, false},
        {"trimmed.png", {0, 0, 20, 20}, 2, 3, 24, 26, false, true},
        {"bare.png", {0, 0, 0, 0}, 0, 0, 0, 0, false, false},
    };
    for (size_t i = 0; i < 4; ++i) {
        const auto& f = data.frames[i];
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(f->name, c.name);
        EXPECT_EQ(*f->frame, c.frame);
        EXPECT_EQ(f->offset->x, c.ox);
        EXPECT_EQ(f->offset->y, c.oy);
        EXPECT_EQ(f->sourceSize->x, c.sw);
        EXPECT_EQ(f->sourceSize->y, c.sh);
        EXPECT_EQ(f->rotated, c.rotated);
        EXPECT_EQ(f->trimmed, c.trimmed);
    }
}

// Indexes 1 to 6 each fail one way: a negative width, a source size of 1e12, a width given as
// text, a frame given as an array, a filename that is a number, and an entry that is not an
// object. Index 7 has no source size and is still kept.
TEST(TexturePackerDataTest, BadEntriesAreSkippedWithAMessage) {
    const char* json = R"({"frames": [
        {"filename": "good.png", "frame": {"x": 0, "y": 0, "w": 8, "h": 8}, "sourceSize": {"w": 8, "h": 8}},
        {"filename": "negative.png", "frame": {"x": 0, "y": 0, "w": -8, "h": 8}},
        {"filename": "huge.png", "frame": {"x": 0, "y": 0, "w": 8, "h": 8}, "sourceSize": {"w": 1e12, "h": 8}},
        {"filename": "text.png", "frame": {"x": 0, "y": 0, "w": "eight", "h": 8}},
        {"filename": "flat.png", "frame": [0, 0, 8, 8]},
        {"filename": 12},
        "not an object",
        {"filename": "last.png", "frame": {"x": 8, "y": 0, "w": 8, "h": 8}}
    ]})";
    TexturePackerData data("", "");
    data.description = "bad.json";
    ::testing::internal::CaptureStderr();
    data.parseText(json);
    const std::string messages = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(data.frames.size(), 2u);
    EXPECT_EQ(data.frames[0]->name, "good.png");
    EXPECT_EQ(data.frames[1]->name, "last.png");
    // Each pattern ends in a space, so "frame 1 " cannot be matched by a longer index such as
    // "frame 10".
    for (const char* index : {"frame 1 ", "frame 2 ", "frame 3 ", "frame 4 ", "frame 5 ", "frame 6 "})
        EXPECT_NE(messages.find(index), std::string::npos) << index;
}

TEST(TexturePackerDataTest, UnreadableDescriptionsGiveNoFrames) {
    // Truncated JSON, a top-level array, "frames" as an object, no "frames" key, empty text and an
    // empty array all leave the frames empty.
    for (const char* json : {"{\"frames\": [", "[]", "{\"frames\": {}}", "{\"other\": []}", "", "{\"frames\": []}"}) {
        TexturePackerData data("", "");
        ::testing::internal::CaptureStderr();
        data.parseText(json);
        ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(data.frames.empty()) << json;
    }
}

class TexturePackerAssetsTest : public nyxtest::GraphicsFixture {};

// Construction with names parses at once and puts the picture into the cache under its id. The
// data's asset is the cached bitmap itself. A second parseData must not add frames again.
TEST_F(TexturePackerAssetsTest, ParsesOnceAndCachesItsPicture) {
    useAssets({{"images/atlas.png", markedBitmap(64, 64)}}, {{"data/atlas.json", ATLAS}});
    auto data = std::make_shared<TexturePackerData>("data/atlas.json", "images/atlas.png");
    ASSERT_EQ(data->frames.size(), 4u);
    auto entry = cache->get("images/atlas.png");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(data->asset, entry->bitmap);
    data->parseData();
    EXPECT_EQ(data->frames.size(), 4u) << "parsed at most once";

    auto sheet = entry->get_tilesheet();
    // The set is named after the picture and keeps the file's frame order. framesHash finds frames
    // by their names, and asking again returns the same set. Each frame registers one tile, so
    // there are 4.
    auto set = sheet->getTexturePackerFrames(data);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->name, "images/atlas.png");
    ASSERT_EQ(set->frames.size(), 4u);
    EXPECT_EQ(set->frames[1]->name, "turned.png");
    EXPECT_EQ(set->framesHash.at("trimmed.png"), set->frames[2]);
    EXPECT_EQ(sheet->getTexturePackerFrames(data), set);
    EXPECT_EQ(sheet->tileSheet->numTiles, 4);

    // destroy clears the frames, the asset and its name, but keeps the description's name.
    data->destroy();
    EXPECT_TRUE(data->frames.empty());
    EXPECT_EQ(data->asset, nullptr);
    EXPECT_EQ(data->assetName, "");
    EXPECT_EQ(data->description, "data/atlas.json");
}

// A description absent from the manifest leaves the frames empty and prints a message naming its
// path.
TEST_F(TexturePackerAssetsTest, MissingDescriptionLeavesNoFrames) {
    useAssets({{"images/atlas.png", markedBitmap(4, 4)}});
    ::testing::internal::CaptureStderr();
    TexturePackerData data("data/absent.json", "images/atlas.png");
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(data.frames.empty());
    EXPECT_NE(messages.find("data/absent.json"), std::string::npos);
}

// Without numbers, the region spans the whole picture. The eight numbers follow Region's order, so
// startY is 2, spacingY is 6 and the size is 7 by 8. The clone shares the cache entry but gets its
// own Region. Destroying the copy drops its entry, and the entry's bitmap stays in place.
TEST_F(TexturePackerAssetsTest, TextureRegionTakesThePictureSize) {
    auto entry = cache->add(markedBitmap(64, 32));
    nyx::util::loaders::TextureRegion region(entry);
    EXPECT_EQ(region.region->width, 64);
    EXPECT_EQ(region.region->height, 32);
    nyx::util::loaders::TextureRegion part(entry, 1, 2, 3, 4, 5, 6, 7, 8);
    auto copy = part.clone();
    EXPECT_EQ(copy->data, entry);
    EXPECT_NE(copy->region, part.region);
    EXPECT_EQ(copy->region->startY, 2);
    EXPECT_EQ(copy->region->spacingY, 6);
    EXPECT_EQ(copy->region->width, 7);
    EXPECT_EQ(copy->region->height, 8);
    copy->destroy();
    EXPECT_EQ(copy->data, nullptr);
    EXPECT_EQ(entry->useCount, 0);
    EXPECT_NE(entry->bitmap, nullptr);
}

}  // namespace
