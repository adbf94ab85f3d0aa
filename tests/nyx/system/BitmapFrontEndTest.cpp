/*
 * Exercises the graphics cache supplied by GraphicsFixture: how it builds keys, when two requests
 * share one CachedGraphics entry, and how it lays out spaced frame sheets from paths, bitmaps,
 * reflected classes, entries and texture regions. Pictures come from markedBitmap, whose pixel at
 * (x, y) equals marker(x, y), so a copied layout is checked by comparing each pixel with marker at
 * its source position. useAssets decides which asset paths can load. Later tests cover what
 * clearCache, remove, use counts and persist keep or dispose of, the shared white pixel, frame
 * regions, and dumping pictures and reloading them on a new context.
 */
#include <gtest/gtest.h>

#include "kit/Assets.h"
#include "nyx/loaders/GraphicsFixture.h"
#include "nyx/system/layer/TileSheetData.h"
#include "nyx/system/layer/frames/NyxSpriteFrames.h"
#include "nyx/util/NyxReflect.h"
#include "nyx/util/loaders/CachedGraphics.h"
#include "nyx/util/loaders/TextureRegion.h"

namespace {

using nyx::system::layer::Region;
using nyx::util::Dynamic;
using nyx::util::NyxReflect;
using nyx::util::loaders::CachedGraphics;
using nyx::util::loaders::GraphicSource;
using nyx::util::loaders::TextureRegion;
using nyxtest::markedBitmap;
using nyxtest::marker;

// A bitmap class for the tests: each instance is a 4 x 3 bitmap; instances are counted.
int solidMade = 0;
// Reflectable so NyxReflect can construct it by name. The two ints match the factory<int, int>
// registration below and are ignored, so every instance reads 0xFF336699 in all of its pixels.
class SolidBitmap : public kit::BitmapData, public nyx::util::Reflectable {
public:
    explicit SolidBitmap(int = 0, int = 0) : kit::BitmapData(4, 3, true, 0xFF336699) { ++solidMade; }
};
// Reflectable but not a BitmapData, so the cache gets no picture from this class and stores
// nothing for it.
class NotABitmap : public nyx::util::Reflectable {};
// Runs during static initialisation, before any test, so resolveClass can find both names; the
// bool exists only to force the calls.
const bool _registered =
    NyxReflect::define<SolidBitmap>("test.loaders.SolidBitmap").factory<int, int>().done() &&
    NyxReflect::define<NotABitmap>("test.loaders.NotABitmap").factory<>().done();

// Suffix the cache appends to a key for 16 x 16 frames with 1 x 1 spacing, in the form
// FrameSize:w_h_Spacing:x_y.
const std::string FRAMES_16 = "FrameSize:16_16_Spacing:1_1";

class BitmapFrontEndTest : public nyxtest::GraphicsFixture {};

TEST_F(BitmapFrontEndTest, UniqueKeysAppendOneCounterToTheBase) {
    // With nothing stored, the default base "pixels" is free and comes back without a counter.
    EXPECT_EQ(cache->getUniqueKey(), "pixels");
    cache->add(markedBitmap(1, 1), false, std::string("pixels"));
    EXPECT_EQ(cache->getUniqueKey(), "pixels0");
    cache->add(markedBitmap(1, 1), false, std::string("pixels0"));
    EXPECT_EQ(cache->getUniqueKey(), "pixels1");
    EXPECT_EQ(cache->getUniqueKey(std::nullopt), "pixels1");
    // A free base comes back unchanged, with no counter.
    EXPECT_EQ(cache->getUniqueKey(std::string("bg_graphic_")), "bg_graphic_");
    cache->add(markedBitmap(1, 1), false, std::string("text"));
    cache->add(markedBitmap(1, 1), false, std::string("text0"));
    cache->add(markedBitmap(1, 1), false, std::string("text1"));
    // Each candidate is the base plus one counter, never built on the previous candidate.
    EXPECT_EQ(cache->getUniqueKey(std::string("text")), "text2");
}

TEST_F(BitmapFrontEndTest, SolidColourKeysAreSignedDecimal) {
    struct Case {
        int w, h;
        uint32_t color;
        std::string key;
    };
    for (const Case& c : {Case{16, 16, 0xFFFFFFFF, "16x16:-1"}, Case{8, 8, 0xFF000000, "8x8:-16777216"},
                          Case{3, 2, 0x00FF00FF, "3x2:16711935"}, Case{1, 1, 0, "1x1:0"}}) {
        auto entry = cache->create(c.w, c.h, static_cast<int32_t>(c.color));
        ASSERT_NE(entry, nullptr) << c.key;
        EXPECT_EQ(entry->key, c.key);
        EXPECT_EQ(cache->get(c.key), entry);
        EXPECT_EQ(entry->bitmap->get_width(), c.w);
        EXPECT_EQ(entry->bitmap->get_height(), c.h);
        // The bottom-right pixel must read back the exact colour, alpha included, so even the
        // fully transparent 0x00FF00FF keeps its colour bits.
        EXPECT_EQ(entry->bitmap->getPixel32(c.w - 1, c.h - 1), c.color) << c.key;
        // Entries made by create are not persistent, so clearCache may drop them.
        EXPECT_FALSE(entry->persist);
    }
}

TEST_F(BitmapFrontEndTest, CreateSharesAnEntryUnlessUniqueOrKeyed) {
    auto white = cache->create(16, 16, -1);
    EXPECT_EQ(cache->create(16, 16, -1), white);
    // A unique request whose key is taken gets a counter, as with getUniqueKey: "16x16:-1" becomes
    // "16x16:-10".
    auto second = cache->create(16, 16, -1, true);
    EXPECT_EQ(second->key, "16x16:-10");
    EXPECT_NE(second, white);
    // A taken explicit key gives the stored entry whatever the size and colour.
    EXPECT_EQ(cache->create(2, 2, 0, true, std::string("16x16:-1")), white);
    EXPECT_EQ(cache->create(4, 4, 5, false, std::string("mine"))->key, "mine");
    // "mine" already holds the 4 x 4 entry, so this 9 x 9 unique request returns that entry
    // unchanged.
    EXPECT_EQ(cache->create(9, 9, 5, true, std::string("mine"))->bitmap->get_width(), 4);
}

TEST_F(BitmapFrontEndTest, SpacedSheetFromAnAssetPath) {
    auto source = markedBitmap(64, 32);
    // Maps the path to the source bitmap so the cache can load the sheet by its path.
    useAssets({{"images/sheet.png", source}});
    auto entry = cache->addWithSpaces("images/sheet.png", 16, 16, 1, 1);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->key, "images/sheet.png" + FRAMES_16);
    EXPECT_EQ(cache->get("images/sheet.png" + FRAMES_16), entry);
    // Four 16-pixel frame columns, each followed by a 1-pixel gap, give 4 * 17 = 68; two rows give
    // 2 * 17 = 34.
    ASSERT_EQ(entry->bitmap->get_width(), 68);
    ASSERT_EQ(entry->bitmap->get_height(), 34);
    EXPECT_EQ(entry->assetsKey, "images/sheet.png");
    // An entry loaded from a path can be dumped; a bitmap added directly cannot, as
    // TheSameBitmapTwiceGivesTheSameEntry shows.
    EXPECT_TRUE(entry->get_canBeDumped());
    // Frame (i, j) lands at (17 i, 17 j); the column and row after each frame stay empty.
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 4; ++i)
            for (int dy = 0; dy < 16; ++dy)
                for (int dx = 0; dx < 16; ++dx)
                    ASSERT_EQ(entry->bitmap->getPixel32(17 * i + dx, 17 * j + dy), marker(16 * i + dx, 16 * j + dy))
                        << i << "," << j;
    // Column 16 is the gap after the first frame column; row 33 is the gap after the second row.
    for (int y = 0; y < 34; ++y) EXPECT_EQ(entry->bitmap->getPixel32(16, y), 0u);
    for (int x = 0; x < 68; ++x) EXPECT_EQ(entry->bitmap->getPixel32(x, 33), 0u);
    // Pixel (17, 0) starts the second frame and holds source pixel (16, 0).
    EXPECT_EQ(entry->bitmap->getPixel32(17, 0), marker(16, 0));
    // The same request again neither loads nor copies.
    EXPECT_EQ(cache->addWithSpaces("images/sheet.png", 16, 16, 1, 1), entry);
}

TEST_F(BitmapFrontEndTest, FrameSizeZeroSpansThePicture) {
    // Frame width 0 takes the whole 40-pixel width as one frame: 40 + 1 = 41 wide, while height 16
    // cuts two rows: 2 * 17 = 34.
    auto entry = cache->addWithSpaces(markedBitmap(40, 32), 0, 16, 1, 1);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->key, "pixelsFrameSize:0_16_Spacing:1_1");
    EXPECT_EQ(entry->bitmap->get_width(), 41);
    EXPECT_EQ(entry->bitmap->get_height(), 34);
    EXPECT_EQ(entry->bitmap->getPixel32(39, 15), marker(39, 15));
    // Row 16 is the gap, so row 17 starts the second frame row and holds source row 16.
    EXPECT_EQ(entry->bitmap->getPixel32(39, 17), marker(39, 16));
    EXPECT_EQ(entry->bitmap->getPixel32(40, 17), 0u);
    EXPECT_EQ(entry->bitmap->getPixel32(10, 16), 0u);
}

TEST_F(BitmapFrontEndTest, PixelsBeyondTheLastWholeFrameAreNotCopied) {
    // Only 2 whole 8-pixel frames fit across 20 pixels and 1 fits down 10, so the copy keeps the
    // 20-pixel size but leaves x 16 and up, and y 8 and up, transparent.
    auto entry = cache->addWithSpaces(markedBitmap(20, 10), 8, 8, 0, 0);
    ASSERT_EQ(entry->bitmap->get_width(), 20);
    EXPECT_EQ(entry->bitmap->getPixel32(15, 7), marker(15, 7));
    EXPECT_EQ(entry->bitmap->getPixel32(16, 0), 0u);
    EXPECT_EQ(entry->bitmap->getPixel32(0, 8), 0u);
}

TEST_F(BitmapFrontEndTest, AnEntryWithoutFramesIsReturnedAsItIs) {
    auto outside = std::make_shared<CachedGraphics>("elsewhere", markedBitmap(2, 2));
    // An entry made outside the cache is handed back as it is and not stored.
    EXPECT_EQ(cache->add(outside), outside);
    EXPECT_TRUE(cache->_cache.empty());
    // With a frame size it becomes a new entry under its key and the suffix.
    auto framed = cache->addWithSpaces(outside, 1, 1, 0, 0);
    // The new key is the outside entry's own key plus the suffix.
    EXPECT_EQ(framed->key, "elsewhereFrameSize:1_1_Spacing:0_0");
    EXPECT_NE(framed, outside);
}

TEST_F(BitmapFrontEndTest, TheSameBitmapTwiceGivesTheSameEntry) {
    auto bitmap = markedBitmap(3, 3);
    auto first = cache->add(bitmap);
    EXPECT_EQ(first->key, "pixels");
    // A non-unique add keeps the caller's bitmap object rather than copying it.
    EXPECT_EQ(first->bitmap, bitmap);
    EXPECT_EQ(cache->add(bitmap), first);
    EXPECT_EQ(cache->getCacheKeyFor(bitmap), std::optional<std::string>("pixels"));
    // getCacheKeyFor matches the bitmap object, so a different bitmap with the same pixels is not
    // found.
    EXPECT_EQ(cache->getCacheKeyFor(markedBitmap(3, 3)), std::nullopt);
    EXPECT_FALSE(first->get_canBeDumped());
}

TEST_F(BitmapFrontEndTest, AUniqueBitmapIsClonedUnderAFreshKey) {
    auto bitmap = markedBitmap(3, 3);
    auto first = cache->add(bitmap, true);
    auto second = cache->add(bitmap, true);
    EXPECT_EQ(first->key, "pixels");
    EXPECT_EQ(second->key, "pixels0");
    // A unique add stores a copy, each under a fresh key; the copy's pixels still match the
    // source.
    EXPECT_NE(first->bitmap, bitmap);
    EXPECT_NE(second->bitmap, first->bitmap);
    EXPECT_EQ(first->bitmap->getPixel32(2, 1), marker(2, 1));
    // A key passed in is used as it is, also for a unique request.
    EXPECT_EQ(cache->add(bitmap, true, std::string("pixels"))->key, "pixels");
    EXPECT_EQ(cache->add(bitmap, true, std::string("pixels")), first);
}

TEST_F(BitmapFrontEndTest, DifferentBitmapsNeverShareAnEntry) {
    struct Case {
        int frame;
        std::string suffix;
    };
    // Frame size 0 means no frames and so an empty suffix; 16 adds FRAMES_16.
    for (const Case& c : {Case{0, ""}, Case{16, FRAMES_16}}) {
        SCOPED_TRACE(c.frame);
        cache->clearCache();
        // The third argument to markedBitmap changes the marker values, so pixel (0, 0) tells the
        // two pictures apart.
        auto a = cache->addWithSpaces(markedBitmap(32, 16, 1), c.frame, c.frame, 1, 1);
        auto b = cache->addWithSpaces(markedBitmap(32, 16, 2), c.frame, c.frame, 1, 1);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_NE(a, b);
        EXPECT_EQ(a->key, "pixels" + c.suffix);
        EXPECT_EQ(b->key, "pixels0" + c.suffix);
        EXPECT_EQ(a->bitmap->getPixel32(0, 0), marker(0, 0, 1));
        EXPECT_EQ(b->bitmap->getPixel32(0, 0), marker(0, 0, 2));
        EXPECT_EQ(cache->_cache.size(), 2u);
    }
}

TEST_F(BitmapFrontEndTest, ACachedBitmapFindsItsOwnSpacedCopy) {
    auto first = markedBitmap(32, 16, 1);
    auto second = markedBitmap(32, 16, 2);
    // The first bitmap's spaced copy takes "pixels" + suffix while "pixels" itself is free ...
    auto firstSpaced = cache->addWithSpaces(first, 16, 16, 1, 1);
    EXPECT_EQ(firstSpaced->key, "pixels" + FRAMES_16);
    // ... so the second bitmap is cached plainly under "pixels" ...
    EXPECT_EQ(cache->add(second)->key, "pixels");
    // ... and its own spaced copy must not be the first bitmap's.
    auto secondSpaced = cache->addWithSpaces(second, 16, 16, 1, 1);
    ASSERT_NE(secondSpaced, firstSpaced);
    EXPECT_EQ(secondSpaced->key, "pixels0" + FRAMES_16);
    EXPECT_EQ(secondSpaced->bitmap->getPixel32(0, 0), marker(0, 0, 2));
    // Asking again finds each copy.
    EXPECT_EQ(cache->addWithSpaces(second, 16, 16, 1, 1), secondSpaced);
    EXPECT_EQ(cache->addWithSpaces(first, 16, 16, 1, 1), firstSpaced);
    // Three entries: the first bitmap's spaced copy, the second bitmap itself and its spaced copy;
    // the first bitmap alone was never stored.
    EXPECT_EQ(cache->_cache.size(), 3u);
}

TEST_F(BitmapFrontEndTest, BitmapClassIsMadeOnceAndKeyedByItsName) {
    const auto* solid = NyxReflect::resolveClass("test.loaders.SolidBitmap");
    ASSERT_NE(solid, nullptr);
    solidMade = 0;
    // Adding a class builds one instance and keys it by the class name; assetsClass keeps the
    // class on the entry.
    auto entry = cache->add(solid);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->key, "test.loaders.SolidBitmap");
    EXPECT_EQ(entry->assetsClass, solid);
    EXPECT_EQ(entry->bitmap->get_width(), 4);
    EXPECT_EQ(cache->add(solid), entry);
    // The second add reused the entry, so the class was instantiated once.
    EXPECT_EQ(solidMade, 1);
    EXPECT_EQ(cache->addWithSpaces(solid, 2, 3, 1, 1)->key, "test.loaders.SolidBitmapFrameSize:2_3_Spacing:1_1");
    // A unique entry cannot be rebuilt from the class.
    auto unique = cache->add(solid, true);
    EXPECT_EQ(unique->key, "test.loaders.SolidBitmap0");
    // The unique copy gets a counted key and no assetsClass.
    EXPECT_EQ(unique->assetsClass, nullptr);
}

TEST_F(BitmapFrontEndTest, SourcesThatGiveNoPicturesStoreNothing) {
    useAssets({});
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(cache->add("images/absent.png"), nullptr);
    ::testing::internal::GetCapturedStderr();
    // A class that does not make a bitmap, a null source, a number and an empty bitmap pointer
    // each give nullptr.
    EXPECT_EQ(cache->add(NyxReflect::resolveClass("test.loaders.NotABitmap")), nullptr);
    EXPECT_EQ(cache->add(nullptr), nullptr);
    EXPECT_EQ(cache->add(GraphicSource::fromDynamic(Dynamic(12))), nullptr);
    EXPECT_EQ(cache->add(std::shared_ptr<kit::BitmapData>()), nullptr);
    EXPECT_TRUE(cache->_cache.empty());
}

TEST_F(BitmapFrontEndTest, DynamicValuesNameTheirKind) {
    using Kind = GraphicSource::Kind;
    auto entry = std::make_shared<CachedGraphics>("e", markedBitmap(1, 1));
    // The kind follows the held value: a string is a path, then a class, an entry and a region; a
    // double or an empty Dynamic gives NONE.
    EXPECT_EQ(GraphicSource::fromDynamic(Dynamic("a.png")).get_kind(), Kind::PATH);
    EXPECT_EQ(GraphicSource::fromDynamic(Dynamic(NyxReflect::resolveClass("test.loaders.SolidBitmap"))).get_kind(),
              Kind::BITMAP_CLASS);
    EXPECT_EQ(GraphicSource::fromDynamic(Dynamic(entry)).get_kind(), Kind::CACHED_GRAPHICS);
    EXPECT_EQ(GraphicSource::fromDynamic(Dynamic(std::make_shared<TextureRegion>(entry))).get_kind(),
              Kind::TEXTURE_REGION);
    EXPECT_EQ(GraphicSource::fromDynamic(Dynamic(2.5)).get_kind(), Kind::NONE);
    EXPECT_EQ(GraphicSource::fromDynamic(Dynamic()).get_kind(), Kind::NONE);
}

TEST_F(BitmapFrontEndTest, RegionSourceUsesItsWholePicture) {
    auto sheet = cache->add(markedBitmap(32, 16), false, std::string("sheet"));
    // The region covers only 16 x 16 of the sheet, yet adding it returns the whole sheet's entry.
    auto region = std::make_shared<TextureRegion>(sheet, 16, 0, 0, 0, 0, 0, 16, 16);
    EXPECT_EQ(cache->add(region), sheet);
    auto framed = cache->addWithSpaces(region, 8, 8, 0, 0);
    EXPECT_EQ(framed->key, "sheetFrameSize:8_8_Spacing:0_0");
    // The framed copy takes its key from the entry and spans the full 32-pixel sheet, not the
    // region.
    EXPECT_EQ(framed->bitmap->get_width(), 32);
    EXPECT_EQ(framed->bitmap->getPixel32(0, 0), marker(0, 0));
}

TEST_F(BitmapFrontEndTest, RemoveAndClearCache) {
    auto kept = cache->create(1, 1, 1);
    kept->persist = true;
    auto plain = cache->create(1, 1, 2);
    auto bitmap = plain->bitmap;
    // Only persistent entries survive; the others have their bitmap disposed and their bitmap and
    // key emptied.
    cache->clearCache();
    EXPECT_EQ(cache->get("1x1:1"), kept);
    EXPECT_EQ(cache->get("1x1:2"), nullptr);
    EXPECT_TRUE(bitmap->isDisposed());
    EXPECT_EQ(plain->bitmap, nullptr);
    EXPECT_EQ(plain->key, "");
    // remove does not look at persistence.
    cache->remove(std::string("1x1:1"));
    EXPECT_FALSE(cache->checkCache("1x1:1"));
    EXPECT_EQ(kept->bitmap, nullptr);
    // Removing an absent key, or no key at all, must not fail.
    cache->remove(std::string("absent"));
    cache->remove(std::nullopt);
}

TEST_F(BitmapFrontEndTest, PicturesOfTheKitsAssetCacheStay) {
    useAssets({{"images/held.png", markedBitmap(2, 2)}});
    auto held = kit::Assets::getBitmapData("images/held.png", true);
    ASSERT_NE(held, nullptr);
    // inKitAssets recognises a bitmap held by the kit's asset cache; an equal but separate bitmap,
    // or null, is not.
    EXPECT_TRUE(cache->inKitAssets(held));
    EXPECT_FALSE(cache->inKitAssets(markedBitmap(2, 2)));
    EXPECT_FALSE(cache->inKitAssets(nullptr));
    auto entry = cache->add(held);
    cache->remove(entry->key);
    cache->clearCache();
    // Neither remove nor clearCache drops an entry whose bitmap belongs to the kit's assets, and
    // that bitmap stays undisposed.
    EXPECT_EQ(cache->get("pixels"), entry);
    EXPECT_FALSE(held->isDisposed());
}

TEST_F(BitmapFrontEndTest, UseCountAndDestroyOnNoUse) {
    auto a = cache->create(1, 1, 1);
    a->set_useCount(1);
    // Dropping to zero users does not remove the entry while destroyOnNoUse is false.
    a->set_useCount(0);
    EXPECT_EQ(cache->get("1x1:1"), a) << "kept until the next clearCache";
    // Turning destroyOnNoUse on while the count is already zero removes the entry at once.
    a->set_destroyOnNoUse(true);
    EXPECT_EQ(cache->get("1x1:1"), nullptr) << "removed at once with no users";

    auto b = cache->create(1, 1, 2);
    b->set_useCount(2);
    b->set_destroyOnNoUse(true);
    b->set_useCount(1);
    EXPECT_TRUE(cache->checkCache("1x1:2"));
    b->set_useCount(0);
    EXPECT_FALSE(cache->checkCache("1x1:2"));

    auto c = cache->create(1, 1, 3);
    c->persist = true;
    // persist overrides destroyOnNoUse, so the entry stays at zero users.
    c->set_destroyOnNoUse(true);
    c->set_useCount(0);
    EXPECT_TRUE(cache->checkCache("1x1:3"));
}

TEST_F(BitmapFrontEndTest, WhitePixelIsTileZeroOutsideTheMap) {
    auto white = cache->get_whitePixel();
    ASSERT_NE(white, nullptr);
    // Each call returns the same entry.
    EXPECT_EQ(cache->get_whitePixel(), white);
    EXPECT_EQ(white->key, "whitePixel");
    EXPECT_TRUE(white->persist);
    EXPECT_EQ(white->bitmap->get_width(), 2);
    EXPECT_EQ(white->bitmap->getPixel32(1, 1), 0xFFFFFFFFu);
    // The white pixel is not stored under its key, yet it survives clearCache below with its
    // bitmap intact.
    EXPECT_FALSE(cache->checkCache("whitePixel"));
    auto sheet = white->get_tilesheet()->tileSheet;
    EXPECT_EQ(sheet->numTiles, 1);
    // The 2 x 2 bitmap's sheet has one 1 x 1 tile at the origin, centred at (0, 0).
    EXPECT_EQ(sheet->getTileRect(0), kit::Rectangle(0, 0, 1, 1));
    EXPECT_EQ(sheet->getTileCenter(0), kit::Point(0, 0));
    cache->clearCache();
    EXPECT_EQ(cache->get_whitePixel(), white);
    EXPECT_NE(white->bitmap, nullptr);
}

TEST_F(BitmapFrontEndTest, RegionForFrame) {
    auto entry = cache->add(markedBitmap(64, 32));
    // An unknown frame name gives a region covering the whole picture.
    auto whole = entry->getRegionForFrame("nothing");
    EXPECT_EQ(whole->data, entry);
    EXPECT_EQ(whole->region->width, 64);
    EXPECT_EQ(whole->region->height, 32);
    // Cutting 16 x 16 frames registers their names; the name below starts with startX, startY,
    // width and height.
    entry->get_tilesheet()->getSpriteSheetFrames(Region(0, 0, 16, 16, 0, 0, 64, 32));
    auto one = entry->getRegionForFrame("32_16_16_16_8_8");
    EXPECT_EQ(one->region->startX, 32);
    EXPECT_EQ(one->region->startY, 16);
    EXPECT_EQ(one->region->width, 16);
    EXPECT_EQ(one->region->height, 16);
}

TEST_F(BitmapFrontEndTest, DumpedPicturesReloadOnContext) {
    useAssets({{"images/sheet.png", markedBitmap(32, 16)}});
    auto reloadable = cache->add("images/sheet.png");
    auto fixed = cache->add(markedBitmap(2, 2));
    // Frames are cut before the dump so the reload must keep their tile rectangles.
    auto frames = reloadable->get_tilesheet()->getSpriteSheetFrames(Region(0, 0, 16, 16, 0, 0, 32, 16));
    const auto before = reloadable->bitmap;
    // Only the path-loaded entry can be dumped; the directly added bitmap stays.
    cache->dumpCache();
    EXPECT_TRUE(reloadable->isDumped);
    EXPECT_FALSE(fixed->isDumped);
    cache->onContext();
    // Reloaded from the path, handed to the tile sheet, and released again.
    EXPECT_TRUE(reloadable->isDumped);
    // Reloading made a new bitmap object with the same pixels.
    EXPECT_NE(reloadable->bitmap, before);
    EXPECT_EQ(reloadable->bitmap->getPixel32(31, 15), nyxtest::marker(31, 15));
    auto sheet = reloadable->get_tilesheet();
    EXPECT_EQ(sheet->bitmap, reloadable->bitmap);
    EXPECT_EQ(sheet->tileSheet->get_kitBitmap(), reloadable->bitmap);
    // Frame 1 is the second 16 x 16 frame, at x 16.
    EXPECT_EQ(sheet->tileSheet->getTileRect(frames->frames[1]->tileID), kit::Rectangle(16, 0, 16, 16));
}

TEST_F(BitmapFrontEndTest, UndumpKeepsTheOldBitmapWhenTheSourceIsGone) {
    useAssets({{"images/sheet.png", markedBitmap(4, 4)}});
    auto entry = cache->add("images/sheet.png");
    const auto before = entry->bitmap;
    entry->dump();
    // With the asset gone, undump cannot reload from the path.
    useAssets({});
    ::testing::internal::CaptureStderr();
    entry->undump();
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(entry->isDumped);
    // undump still clears isDumped and keeps the old bitmap.
    EXPECT_EQ(entry->bitmap, before);
}

TEST_F(BitmapFrontEndTest, ADestroyedEntryHasNoTileSheet) {
    auto entry = cache->create(2, 2, 0);
    auto sheet = entry->get_tilesheet();
    ASSERT_NE(sheet, nullptr);
    cache->remove(entry->key);
    // Removing the entry destroys its tile sheet, which then finds no frames.
    EXPECT_EQ(entry->get_tilesheet(), nullptr);
    EXPECT_TRUE(sheet->get_destroyed());
    EXPECT_EQ(sheet->getFrame("0_0_2_2_1_1"), nullptr);
}

}  // namespace
