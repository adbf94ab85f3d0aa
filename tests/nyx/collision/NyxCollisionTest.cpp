// Pixel-perfect tests of sprites and points, camera walls, and tile blocks.
#include <gtest/gtest.h>

#include <memory>

#include "kit/BitmapData.h"
#include "kit/Rectangle.h"
#include "nyx/NyxG.h"
#include "nyx/NyxSprite.h"
#include "nyx/group/NyxGroup.h"
#include "nyx/sprite/SpriteFixture.h"
#include "nyx/tile/NyxTileblock.h"
#include "nyx/util/NyxCollision.h"
#include "nyx/util/NyxRandom.h"
#include "nyx/util/NyxRect.h"

namespace {

using nyx::NyxSprite;
using nyx::tile::NyxTileblock;
using nyx::util::NyxCollision;

// The fixture comes from SpriteFixture, which supplies the `camera` that every pixel-perfect check
// below passes along.
class NyxCollisionTest : public nyxtest::SpriteFixture {
protected:
    // Builds a sprite at (x, y) with a w by h graphic filled with one ARGB colour; the default is
    // fully opaque red, and the cast hands makeGraphic the same 32 bits as a signed value.
    static std::shared_ptr<NyxSprite> solid(double x, double y, int w, int h, uint32_t argb = 0xFFFF0000u) {
        auto s = std::make_shared<NyxSprite>(x, y);
        s->makeGraphic(w, h, static_cast<int32_t>(argb), true);
        return s;
    }
};

// A covers pixels 0..9 on both axes. At bx 10 the boxes only share an edge, and at (9, 9) they
// share exactly one pixel. B's alpha of 0x80 (128) fails tolerance 255 but passes 128, so a pixel
// counts when its alpha reaches the tolerance; at tolerance 0 even alpha 0 counts.
TEST_F(NyxCollisionTest, UnrotatedSpritesMeetWhereBothHaveOpaquePixels) {
    struct Case {
        const char* what;
        double bx, by;
        uint32_t colorB;
        int tolerance;
        bool hit;
    } cases[] = {
        {"edges only touching", 10, 0, 0xFFFF0000u, 1, false},
        {"one pixel of overlap", 9, 9, 0xFFFF0000u, 255, true},
        {"half-transparent at tolerance 255", 5, 5, 0x80FF0000u, 255, false},
        {"half-transparent at tolerance 128", 5, 5, 0x80FF0000u, 128, true},
        {"fully transparent at tolerance 0", 5, 5, 0x00000000u, 0, true},
        {"apart", 30, 0, 0xFFFF0000u, 1, false},
    };
    // Fresh sprites are made for each case, and the NyxCollision and NyxG entry points must give
    // the same answer.
    for (const auto& c : cases) {
        auto a = solid(0, 0, 10, 10);
        auto b = solid(c.bx, c.by, 10, 10, c.colorB);
        EXPECT_EQ(NyxCollision::pixelPerfectCheck(a, b, c.tolerance, camera), c.hit) << c.what;
        EXPECT_EQ(nyx::NyxG::pixelPerfectOverlap(a, b, c.tolerance, camera), c.hit) << c.what;
    }
}

TEST_F(NyxCollisionTest, OnlyPixelsOpaqueInBothCount) {
    // A's right half is transparent; B overlaps only that half.
    auto a = solid(0, 0, 10, 10);
    // Colour 0 clears columns 5..9. The sprite is then flagged dirty after this direct pixel edit,
    // and the checks below rely on the cleared half.
    a->get_pixels()->fillRect(kit::Rectangle(5, 0, 5, 10), 0);
    a->dirty = true;
    // At x 6, B covers A's columns 6..9, which are all cleared, so nothing meets. At x 4, B also
    // covers columns 4 and 5, and column 4 is still opaque.
    auto b = solid(6, 0, 10, 10);
    EXPECT_FALSE(NyxCollision::pixelPerfectCheck(a, b, 1, camera));
    b->x = 4;
    EXPECT_TRUE(NyxCollision::pixelPerfectCheck(a, b, 1, camera));
}

// Unturned, the bar fills x 0..19 and y 10..11. The 2 x 2 dot at (14, 4) misses it, and at (16,
// 10) it lies on it. After the turn the bar fills x 9..10 and y 1..20, so the dot at (16, 10)
// misses and the dot at (9, 2) hits.
TEST_F(NyxCollisionTest, RotatedSpritesAreTestedAsTurnedPictures) {
    // A 20 x 2 bar turned a quarter turn about its centre stands upright at x 9..11.
    auto bar = solid(0, 10, 20, 2);
    auto dot = solid(14, 4, 2, 2);
    EXPECT_FALSE(NyxCollision::pixelPerfectCheck(bar, dot, 1, camera));
    dot->x = 16;
    dot->y = 10;
    EXPECT_TRUE(NyxCollision::pixelPerfectCheck(bar, dot, 1, camera));
    bar->set_angle(90);
    EXPECT_FALSE(NyxCollision::pixelPerfectCheck(bar, dot, 1, camera));
    dot->x = 9;
    dot->y = 2;
    EXPECT_TRUE(NyxCollision::pixelPerfectCheck(bar, dot, 1, camera));
}

// The sprite covers x 10..13 and y 20..23. Clearing local pixel (1, 1) makes world point (11, 21)
// transparent, and the point cases below expect that cleared pixel to be seen after
// resetFrameBitmapDatas.
TEST_F(NyxCollisionTest, PointsAreJudgedByTheirPixel) {
    auto s = solid(10, 20, 4, 4);
    s->get_pixels()->setPixel32(1, 1, 0x00000000u);
    s->resetFrameBitmapDatas();
    struct Case {
        int x, y, tolerance;
        bool hit;
    } cases[] = {{10, 20, 1, true}, {11, 21, 1, false}, {9, 20, 1, false}, {13, 23, 255, true},
                 {14, 22, 1, false}, {15, 22, 1, false}, {12, 24, 1, false}, {12, 25, 1, false}};
    // The points (9, 20), (14, 22), (15, 22), (12, 24) and (12, 25) lie just outside the sprite
    // and miss. (13, 23) is its last pixel, and an opaque 255 still meets tolerance 255.
    for (const auto& c : cases)
        EXPECT_EQ(NyxCollision::pixelPerfectPointCheck(c.x, c.y, s, c.tolerance), c.hit) << c.x << "," << c.y;
    // Alpha 0.5 turns an opaque 255 into 127 (127.5 cut down), so tolerance 127 passes and 128
    // fails.
    s->set_alpha(0.5);
    EXPECT_TRUE(NyxCollision::pixelPerfectPointCheck(10, 20, s, 127));
    EXPECT_FALSE(NyxCollision::pixelPerfectPointCheck(10, 20, s, 128));
}

// The camera spans x 10..110 and y 20..100, and the walls are 5 thick. Outside walls sit beyond
// that frame, and the side walls run only between the top and bottom walls (y 25, height 70).
// Passing true also widens worldBounds to start at x 5 with height 80 + 2 * 5 = 90. An unknown
// mode such as 7 gives an empty group.
TEST_F(NyxCollisionTest, CameraWallsFrameTheView) {
    auto cam = std::make_shared<nyx::NyxCamera>(10, 20, 100, 80, 1);
    struct Box {
        double x, y, w, h;
    };
    // Each group must hold exactly four immovable tile blocks, in the order left, right, top,
    // bottom, as the expected arrays list them.
    const auto check = [](const std::shared_ptr<nyx::group::NyxGroup>& g, const Box (&expected)[4]) {
        ASSERT_EQ(g->length, 4);
        EXPECT_EQ(g->maxSize, 4);
        for (int i = 0; i < 4; i++) {
            auto wall = std::dynamic_pointer_cast<NyxTileblock>((*g->get_members())[static_cast<size_t>(i)]);
            ASSERT_NE(wall, nullptr);
            EXPECT_DOUBLE_EQ(wall->x, expected[i].x) << i;
            EXPECT_DOUBLE_EQ(wall->y, expected[i].y) << i;
            EXPECT_DOUBLE_EQ(wall->width, expected[i].w) << i;
            EXPECT_DOUBLE_EQ(wall->height, expected[i].h) << i;
            EXPECT_TRUE(wall->immovable);
        }
    };
    const Box outside[4] = {{5, 25, 5, 70}, {110, 25, 5, 70}, {5, 15, 110, 5}, {5, 100, 110, 5}};
    check(NyxCollision::createCameraWall(cam, NyxCollision::CAMERA_WALL_OUTSIDE, 5, true), outside);
    EXPECT_DOUBLE_EQ(nyx::NyxG::worldBounds->x, 5);
    EXPECT_DOUBLE_EQ(nyx::NyxG::worldBounds->height, 90);
    const Box inside[4] = {{10, 25, 5, 70}, {105, 25, 5, 70}, {10, 20, 100, 5}, {10, 95, 100, 5}};
    check(NyxCollision::createCameraWall(cam, NyxCollision::CAMERA_WALL_INSIDE, 5), inside);
    EXPECT_EQ(NyxCollision::createCameraWall(cam, 7, 5)->length, 0);
}

// A 64 x 16 sheet of 16-pixel tiles gives four frames, all green. A block that is 100 x 40 grows
// to whole tiles: ceil(100 / 16) = 7 tiles give 112, and ceil(40 / 16) = 3 tiles give 48. Before
// any tiles load, the block is inactive, immovable and transparent.
TEST_F(NyxCollisionTest, TileBlocksGrowToWholeTilesAndFillCellsInRowOrder) {
    auto sheet = std::make_shared<kit::BitmapData>(64, 16, true, 0xFF00FF00u);
    auto block = std::make_shared<NyxTileblock>(0, 0, 100, 40);
    EXPECT_FALSE(block->active);
    EXPECT_TRUE(block->immovable);
    EXPECT_EQ(block->get_pixels()->getPixel32(0, 0), 0u);
    block->loadTiles(sheet, 16, 16);
    EXPECT_DOUBLE_EQ(block->width, 112);
    EXPECT_DOUBLE_EQ(block->height, 48);
    EXPECT_EQ(block->get_pixels()->get_width(), 112);
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 7; c++) EXPECT_EQ(block->get_pixels()->getPixel32(c * 16 + 8, r * 16 + 8), 0xFF00FF00u);

    // A block of whole tiles keeps its size and is cleared first; with 4 frames and 12
    // empties a cell gets a tile when its number times 16 exceeds 12.
    auto exact = std::make_shared<NyxTileblock>(0, 0, 64, 32);
    // Filling the block with white first shows that loadTiles clears it, because empty cells must
    // read 0 and not white.
    exact->get_pixels()->fillRect(kit::Rectangle(0, 0, 64, 32), 0xFFFFFFFFu);
    nyx::util::NyxRandom::set_globalSeed(7);
    std::vector<bool> expected;
    for (int i = 0; i < 8; i++) {
        expected.push_back(nyx::util::NyxRandom::float_() * 16 > 12);
        if (expected.back()) nyx::util::NyxRandom::float_();  // the random frame's own draw
    }
    // Reseeding replays, inside loadTiles, the same draws that were predicted above.
    nyx::util::NyxRandom::set_globalSeed(7);
    exact->loadTiles(sheet, 16, 16, 12);
    EXPECT_DOUBLE_EQ(exact->width, 64);
    for (int i = 0; i < 8; i++) {
        // Cell i lies in column i % 4 and row i / 4 (row order), and the test samples its centre
        // pixel.
        const uint32_t pixel = exact->get_pixels()->getPixel32((i % 4) * 16 + 8, (i / 4) * 16 + 8);
        EXPECT_EQ(pixel, expected[static_cast<size_t>(i)] ? 0xFF00FF00u : 0u) << i;
    }
}

}  // namespace
