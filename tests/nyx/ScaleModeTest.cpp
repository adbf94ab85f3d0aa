/*
 * Checks how scale modes turn a window size into the game's on-screen size, scale factor and
 * offset. RatioScaleMode keeps the game's width-to-height ratio and centres it. BaseScaleMode
 * stretches the game over the whole window. Scale is divided by the zoom, with the zoom of
 * NyxG::camera taking the place of NyxCamera::defaultZoom when a camera is set. Tests set the NyxG
 * size and zoom statics before measuring and restore them afterwards.
 */
#include <gtest/gtest.h>

#include "nyx/NyxCamera.h"
#include "nyx/NyxG.h"
#include "nyx/system/scaleModes/BaseScaleMode.h"
#include "nyx/system/scaleModes/RatioScaleMode.h"
#include "nyx/util/NyxPoint.h"

using namespace nyx;
using nyx::system::scaleModes::BaseScaleMode;
using nyx::system::scaleModes::RatioScaleMode;

namespace {

// One window case: game size, zoom and window size go in, and the expected game size, scale and
// offset come out.
struct ScaleCase {
    int gameW, gameH;
    double defaultZoom;
    int windowW, windowH;
    double gameSizeX, gameSizeY;
    double scaleX, scaleY;
    double offsetX, offsetY;
};

class RatioScaleModeTest : public ::testing::TestWithParam<ScaleCase> {
protected:
    void SetUp() override { NyxG::staticInit(); }
    void TearDown() override {
        NyxG::staticInit();
        // defaultZoom is a static the cases change, so it is put back to 1 by hand.
        NyxCamera::defaultZoom = 1;
    }
};

TEST_P(RatioScaleModeTest, MeasuresSizeScaleAndOffset) {
    const ScaleCase& c = GetParam();
    NyxG::width = c.gameW;
    NyxG::height = c.gameH;
    NyxCamera::defaultZoom = c.defaultZoom;
    RatioScaleMode mode;
    mode.onMeasure(c.windowW, c.windowH);
    EXPECT_DOUBLE_EQ(mode.gameSize->x, c.gameSizeX);
    EXPECT_DOUBLE_EQ(mode.gameSize->y, c.gameSizeY);
    // Scale is compared loosely because ratios such as 1366 / 721 do not come out exact.
    EXPECT_NEAR(mode.scale->x, c.scaleX, 1e-5);
    EXPECT_NEAR(mode.scale->y, c.scaleY, 1e-5);
    EXPECT_DOUBLE_EQ(mode.offset->x, c.offsetX);
    EXPECT_DOUBLE_EQ(mode.offset->y, c.offsetY);
    // deviceSize records the window as measured.
    EXPECT_DOUBLE_EQ(mode.deviceSize->x, c.windowW);
    EXPECT_DOUBLE_EQ(mode.deviceSize->y, c.windowH);
}

// In the first case the zoom 1920 / 720 cancels the window-to-game ratio, giving scale 1. In the
// last, the height fits exactly, so the game is 720 wide and (1081 − 720) / 2 = 180.5 rounds up to
// an offset of 181. The second case's spare row, (768 − 767) / 2 = 0.5, rounds up to 1 the same
// way.
INSTANTIATE_TEST_SUITE_P(
    Windows, RatioScaleModeTest,
    ::testing::Values(
        ScaleCase{720, 405, 1920.0 / 720, 1920, 1080, 1920, 1080, 1, 1, 0, 0},
        // 1366 / 768 is narrower than 721 / 405: the width fits, 767.31 rounds down.
        ScaleCase{721, 405, 768.0 / 405, 1366, 768, 1366, 767, 0.99910, 0.99870, 0, 1},
        // Exactly the game's ratio takes the height.
        ScaleCase{720, 405, 1, 1440, 810, 1440, 810, 2, 2, 0, 0},
        // Wider: bars left and right, half the spare room rounded up.
        ScaleCase{720, 405, 1, 1081, 405, 720, 405, 1, 1, 181, 0}));

TEST(BaseScaleModeTest, FillsWholeWindow) {
    NyxG::staticInit();
    NyxG::width = 100;
    NyxG::height = 50;
    NyxCamera::defaultZoom = 2;
    BaseScaleMode mode;
    mode.onMeasure(300, 300);
    EXPECT_DOUBLE_EQ(mode.gameSize->x, 300);
    EXPECT_DOUBLE_EQ(mode.gameSize->y, 300);
    EXPECT_DOUBLE_EQ(mode.scale->x, 1.5);  // 300 / 100 / zoom 2
    // 300 / 50 / 2: each axis scales on its own, so the game's ratio is not kept.
    EXPECT_DOUBLE_EQ(mode.scale->y, 3);
    EXPECT_DOUBLE_EQ(mode.offset->x, 0);
    NyxCamera::defaultZoom = 1;
    NyxG::staticInit();
}

TEST(BaseScaleModeTest, DefaultCameraZoomReplacesDefaultZoom) {
    NyxG::staticInit();
    NyxG::width = 100;
    NyxG::height = 100;
    NyxCamera::defaultZoom = 1;
    NyxG::camera = std::make_shared<NyxCamera>(0, 0, 50, 50, 4);
    RatioScaleMode mode;
    mode.onMeasure(200, 200);
    EXPECT_DOUBLE_EQ(mode.scale->x, 0.5);  // 200 / 100 / 4
    NyxG::staticInit();
}

TEST(BaseScaleModeTest, ZeroSizedWindowOrGameKeepsLastMeasurement) {
    NyxG::staticInit();
    NyxG::width = 720;
    NyxG::height = 405;
    NyxCamera::defaultZoom = 1;
    RatioScaleMode mode;
    mode.onMeasure(1440, 810);
    // Zero or negative window sides leave every value from the 1440 × 810 pass untouched.
    for (auto [w, h] : {std::pair{0, 0}, std::pair{1440, 0}, std::pair{0, 810}, std::pair{-5, 810}}) {
        mode.onMeasure(w, h);
        EXPECT_DOUBLE_EQ(mode.scale->x, 2);
        EXPECT_DOUBLE_EQ(mode.scale->y, 2);
        EXPECT_DOUBLE_EQ(mode.gameSize->x, 1440);
        EXPECT_DOUBLE_EQ(mode.deviceSize->y, 810);
    }
    // A zero game height is skipped as well.
    NyxG::height = 0;
    mode.onMeasure(800, 600);
    EXPECT_DOUBLE_EQ(mode.scale->x, 2);
    NyxG::staticInit();
}

}  // namespace
