// Pictures that must fit how the screens place them.
#include "assetgen/AssetFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace assetgen_test {
namespace {

Image load(const char* rel) {
    auto img = readPng(assetPath(rel));
    if (!img) ADD_FAILURE() << rel << " cannot be read";
    return img ? std::move(*img) : Image{};
}

struct Region {
    int x0, y0, x1, y1;  // inclusive
};

// The title screen's black prompts sit on this part of the backdrop, the white one below it.
TEST(Background, LightUnderTheBlackPromptsAndDarkUnderTheWhiteOne) {
    const Image bg = load("images/background.png");
    ASSERT_EQ(bg.width, 1920);
    auto extremes = [&](Region r) {
        double lo = 255, hi = 0;
        for (int y = r.y0; y <= r.y1; ++y)
            for (int x = r.x0; x <= r.x1; ++x) {
                lo = std::min(lo, bg.luma(x, y));
                hi = std::max(hi, bg.luma(x, y));
            }
        return std::pair{lo, hi};
    };
    EXPECT_GT(extremes({640, 616, 1453, 733}).first, 120);  // black text stays readable
    EXPECT_LT(extremes({640, 773, 1413, 840}).second, 90);  // white text stays readable
}

// Low contrast: away from the one change of tone nothing stands out like a ledge.
TEST(Background, IsLowContrastWithinEachPart) {
    const Image bg = load("images/background.png");
    ASSERT_EQ(bg.height, 1280);
    for (Region r : {Region{0, 0, 1919, 700}, Region{0, 800, 1919, 1279}}) {
        // Compare each pixel with the one 8 rows further down: a platform would be a sharp edge.
        double worst = 0;
        for (int y = r.y0; y + 8 <= r.y1; y += 2)
            for (int x = r.x0; x <= r.x1; x += 3) worst = std::max(worst, std::abs(bg.luma(x, y) - bg.luma(x, y + 8)));
        EXPECT_LT(worst, 24) << "rows " << r.y0 << "–" << r.y1;
    }
}

// The mask covers the lost heart exactly: same outline, red inside, clear outside.
TEST(Hearts, MaskIsARedHeartInTheLostHeartsPlace) {
    const Image lost = load("images/heart.png");
    const Image full = load("images/heart_mask.png");
    ASSERT_EQ(lost.width, full.width);
    ASSERT_EQ(lost.height, full.height);
    int mismatched = 0, shown = 0;
    for (int y = 0; y < full.height; ++y)
        for (int x = 0; x < full.width; ++x) {
            shown += full.alpha(x, y) > 0;
            mismatched += std::abs(full.alpha(x, y) - lost.alpha(x, y)) > 8;
        }
    EXPECT_GT(shown, 75 * 75 / 3);
    EXPECT_EQ(mismatched, 0);
    for (auto [x, y] : {std::pair{1, 1}, {73, 1}, {1, 73}, {73, 73}}) {
        EXPECT_EQ(full.alpha(x, y), 0);
        EXPECT_EQ(lost.alpha(x, y), 0);
    }
    const std::uint8_t* c = full.px(37, 40);
    EXPECT_GT(c[0], 170);
    EXPECT_LT(c[1], 70);
    EXPECT_LT(c[2], 70);
    EXPECT_LT(lost.luma(45, 40), 80);  // the lost heart is dark
}

TEST(TitleCard, LetteringInTheMiddleAndBloodAtBothEdgesLow) {
    const Image card = load("images/titleCard.png");
    ASSERT_EQ(card.width, 450);
    auto inkIn = [&](Region r) {
        int n = 0;
        for (int y = r.y0; y <= r.y1; ++y)
            for (int x = r.x0; x <= r.x1; ++x) n += card.alpha(x, y) > 128;
        return n;
    };
    EXPECT_GT(inkIn({40, 140, 410, 270}), 15000);  // the name, lettered boldly
    // The title screen sprays blood from just outside the left and right edges at about
    // 80 % of the height; the card's own blood reaches both edges there.
    EXPECT_GT(inkIn({0, 300, 8, 340}), 60);
    EXPECT_GT(inkIn({441, 300, 449, 340}), 60);
    EXPECT_EQ(inkIn({0, 0, 449, 20}), 0);
}

// Door, stair opening and lift are told apart by their outlines and stand on the floor.
TEST(Fixtures, TeleportersHaveDistinctSilhouettesStandingOnTheFloor) {
    const Image door = load("images/doorObjThingy.png");
    const Image stairs = load("images/StairObjThingy.png");
    const Image lift = load("images/ElevatorObjThingy.png");
    const Image lever = load("images/LeverObjThingy.png");
    ASSERT_EQ(door.height, 60);
    ASSERT_EQ(stairs.height, 60);
    int differ = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 32; ++x) differ += (door.alpha(x, y) > 128) != (stairs.alpha(x, y) > 128);
    EXPECT_GT(differ, 32 * 60 / 6);
    // The lift's indicator sits on a wider door frame: the top rows are narrower than the body.
    auto rowInk = [](const Image& img, int y) {
        int n = 0;
        for (int x = 0; x < img.width; ++x) n += img.alpha(x, y) > 128;
        return n;
    };
    EXPECT_LT(rowInk(lift, 2), rowInk(lift, 40));
    for (const Image* img : {&door, &stairs, &lift, &lever}) EXPECT_GT(rowInk(*img, img->height - 1), 10);
}

}  // namespace
}  // namespace assetgen_test
