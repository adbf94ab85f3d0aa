// What the cameras put on the screen: the stage rendered off-screen and read back. A game of
// 20 x 15 at zoom 2 fills a 40 x 30 stage; a display pixel is half a view pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "../system/GameHarness.h"
#include "CameraFixture.h"
#include "kit/BitmapData.h"
#include "kit/Render.h"
#include "nyx/NyxCamera.h"
#include "nyx/system/frontEnds/CameraFrontEnd.h"

using nyx::NyxCamera;
using nyx::NyxG;

namespace nyxtest {
namespace {

using namespace drawing;

class CameraRenderTest : public GameHarness {
protected:
    // The base harness is set up first and default zoom is saved before the game is made, so
    // TearDown can put the value back for later tests.
    void SetUp() override {
        GameHarness::SetUp();
        _savedZoom = NyxCamera::defaultZoom;
        stage = std::make_shared<kit::Stage>(40, 30, 0);
        // The zoom argument 2 is why the default camera asserts zoom 2 below: a 20 x 15 game fills
        // the 40 x 30 stage.
        game = nyx::NyxGame::make(20, 15, recordingStateClass(), 2, 60, 60, true, false);
        stage->addChild(game);
        // Borrowed pointer to the front end that holds every camera; the fixture does not own it.
        cameras = NyxG::cameras.get();
        // A fixed step of 0.016 s makes update counts into exact times, e.g. 31 steps are 0.496 s
        // in the fade test.
        NyxG::elapsed = 0.016;
    }
    void TearDown() override {
        GameHarness::TearDown();
        NyxCamera::defaultZoom = _savedZoom;
    }

    // The frame's drawing with `records` run where the state draws.
    template <class F>
    void drawFrame(F records) {
        // Records are made after lock and before render, the place the state's drawing takes in a
        // frame, so render has them in its batches.
        cameras->lock();
        records();
        cameras->render();
        cameras->unlock();
    }
    void drawFrame() {
        drawFrame([] {});
    }
    // Only the cameras: the game's other layers (mouse cursor, tray, focus screen) are hidden.
    std::shared_ptr<kit::BitmapData> screen() {
        // Each non-camera child of the game is hidden for the rest of the test, so a later
        // screen() call also sees only camera sprites.
        for (const auto& child : game->children()) {
            bool isCamera = false;
            // A child counts as a camera when it is the flashSprite of some non-null camera in the
            // front end's list.
            for (const auto& c : *cameras->list) isCamera = isCamera || (c && c->flashSprite == child);
            if (!isCamera) child->set_visible(false);
        }
        // The target starts fully transparent, so a pixel that no camera covers reads alpha 0,
        // which the shake test relies on.
        auto target = std::make_shared<kit::BitmapData>(40, 30, true, 0);
        kit::renderToBitmap(*stage, *target);
        return target;
    }
    // Compares alpha, red, green and blue one byte at a time, allowing `tolerance` steps each for
    // blends whose rounding may land a step off.
    static void expectNear(uint32_t actual, uint32_t expected, int tolerance = 2) {
        for (int shift : {24, 16, 8, 0}) {
            const int a = static_cast<int>((actual >> shift) & 0xFF);
            const int e = static_cast<int>((expected >> shift) & 0xFF);
            EXPECT_LE(std::abs(a - e), tolerance) << std::hex << actual << " vs " << expected;
        }
    }

    nyx::system::frontEnds::CameraFrontEnd* cameras = nullptr;

private:
    double _savedZoom = 0;
};

// All four corners and the centre are checked, so the default camera must cover the whole 40 x 30
// stage.
TEST_F(CameraRenderTest, DefaultCameraCoversTheStageInTheBackgroundColour) {
    ASSERT_EQ(NyxG::camera->zoom, 2);
    cameras->set_bgColor(kit::fromBits(0xFF336699u));
    frame(17);
    auto pixels = screen();
    for (auto [x, y] : {std::pair{0, 0}, {39, 0}, {0, 29}, {39, 29}, {20, 15}})
        EXPECT_EQ(pixels->getPixel32(x, y), 0xFF336699u) << x << "," << y;
}

TEST_F(CameraRenderTest, TransparentBackgroundLeavesTheViewEmpty) {
    cameras->set_bgColor(0);
    drawFrame();
    // Only the alpha byte is checked: with a zero background colour nothing is painted, so the
    // transparent target shows through.
    EXPECT_EQ(screen()->getPixel32(10, 10) >> 24, 0u);
}

TEST_F(CameraRenderTest, TileLandsAtItsPlaceTimesTheZoom) {
    cameras->set_bgColor(kit::fromBits(0xFFFFFFFFu));
    auto red = picture(0xFFFF0000u, 4);
    // Centre (6, 5) puts the 4 x 4 tile on view pixels 4..7 x 3..6: display 8..15 x 6..13.
    drawFrame([&] { plain(*NyxG::camera, red, 6, 5); });
    auto pixels = screen();
    for (auto [x, y] : {std::pair{8, 6}, {15, 6}, {8, 13}, {15, 13}, {12, 10}})
        EXPECT_EQ(pixels->getPixel32(x, y), 0xFFFF0000u) << x << "," << y;
    // These pixels sit one past each edge of the tile (x 7 and 16, y 5 and 14), so a tile grown or
    // shifted by one display pixel would fail here.
    for (auto [x, y] : {std::pair{7, 6}, {16, 6}, {8, 5}, {8, 14}})
        EXPECT_EQ(pixels->getPixel32(x, y), 0xFFFFFFFFu) << x << "," << y;
}

TEST_F(CameraRenderTest, TintedAndFadedRecordMultipliesTheTile) {
    cameras->set_bgColor(kit::fromBits(0xFF000000u));
    auto white = picture(0xFFFFFFFFu, 4);
    drawFrame([&] {
        // An 11-value tinted record: centre (6, 5), identity matrix, then red 1, green 0.5, blue 0
        // and alpha 1. White times those gives FF, about 80 and 00 over the black background.
        record(*NyxG::camera->getDrawStackItem(white, true, 0), {6, 5, 0, 1, 0, 0, 1, 1, 0.5, 0, 1});
    });
    // Half of 255 is 127.5, so green may come out as 7F or 80; hence the tolerance.
    expectNear(screen()->getPixel32(12, 10), 0xFFFF8000u);
}

TEST_F(CameraRenderTest, FlashCoversTilesAndBackground) {
    cameras->set_bgColor(kit::fromBits(0xFFFFFFFFu));
    auto red = picture(0xFFFF0000u, 4);
    // The flash is at full opacity, so it hides both the red tile and the white background
    // wherever they are.
    cameras->flash(kit::fromBits(0xFF00FF00u));
    drawFrame([&] { plain(*NyxG::camera, red, 6, 5); });
    auto pixels = screen();
    EXPECT_EQ(pixels->getPixel32(12, 10), 0xFF00FF00u);
    EXPECT_EQ(pixels->getPixel32(0, 0), 0xFF00FF00u);
    EXPECT_EQ(pixels->getPixel32(39, 29), 0xFF00FF00u);
}

TEST_F(CameraRenderTest, HalfTransparentFlashColourBlendsOverTheView) {
    cameras->set_bgColor(kit::fromBits(0xFFFFFFFFu));
    cameras->flash(kit::fromBits(0x80FF0000u));
    drawFrame();
    // Alpha 0x80 is 128/255, about 0.502. Red stays FF, while green and blue become 255 x (1 -
    // 0.502), about 127 = 7F.
    expectNear(screen()->getPixel32(5, 5), 0xFFFF7F7Fu);
}

TEST_F(CameraRenderTest, FadeHalfWayDarkensTheView) {
    cameras->set_bgColor(kit::fromBits(0xFFFFFFFFu));
    cameras->fade(kit::fromBits(0xFF000000u), 1);
    // Black at opacity 0.496 over white leaves 255 x 0.504, about 128.5, close to the expected
    // 0x81 within the tolerance.
    for (int i = 0; i < 31; ++i) cameras->update();  // 0.496 s of a 1 s fade
    drawFrame();
    expectNear(screen()->getPixel32(20, 15), 0xFF818181u);
    // After 40 more steps the time is past 1 s; the fade has ended and stays fully black.
    for (int i = 0; i < 40; ++i) cameras->update();
    drawFrame();
    EXPECT_EQ(screen()->getPixel32(20, 15), 0xFF000000u);
}

TEST_F(CameraRenderTest, ShakeOffsetMovesTheWholeView) {
    cameras->set_bgColor(kit::fromBits(0xFFFFFFFFu));
    auto red = picture(0xFFFF0000u, 4);
    // The offset is in display pixels: the tile moves from display 8..15 to 10..17, and display
    // columns 0..1 are left uncovered.
    NyxG::camera->_fxShakeOffset->set(2, 0);
    drawFrame([&] { plain(*NyxG::camera, red, 6, 5); });
    auto pixels = screen();
    EXPECT_EQ(pixels->getPixel32(9, 10), 0xFFFFFFFFu);
    EXPECT_EQ(pixels->getPixel32(10, 10), 0xFFFF0000u);
    EXPECT_EQ(pixels->getPixel32(17, 10), 0xFFFF0000u);
    EXPECT_EQ(pixels->getPixel32(18, 10), 0xFFFFFFFFu);
    EXPECT_EQ(pixels->getPixel32(1, 10) >> 24, 0u);  // uncovered strip on the left
    // Once the shake is over, the next step puts the view back.
    NyxG::camera->_fxShakeOffset->set(0, 0);
    // The zeroed offset takes effect after one update; the tile is then back at display column 8.
    cameras->update();
    drawFrame([&] { plain(*NyxG::camera, red, 6, 5); });
    EXPECT_EQ(screen()->getPixel32(8, 10), 0xFFFF0000u);
}

TEST_F(CameraRenderTest, SecondCameraShowsItsViewAtItsPlaceClipped) {
    cameras->set_bgColor(kit::fromBits(0xFFFFFFFFu));
    // The small camera sits at display (10, 4) with a 5 x 3 view at zoom 2.
    auto small = cameras->add(std::make_shared<NyxCamera>(10, 4, 5, 3, 2));
    small->bgColor = kit::fromBits(0xFF0000FFu);
    auto red = picture(0xFFFF0000u, 4);
    // A tile reaching past the small view's right edge is cut at the edge.
    drawFrame([&] { plain(*small, red, 4, 1.5); });
    cameras->update();
    drawFrame([&] { plain(*small, red, 4, 1.5); });
    auto pixels = screen();
    // The view covers display 10..19 x 4..9; the tile covers its view pixels 2..4.
    EXPECT_EQ(pixels->getPixel32(10, 4), 0xFF0000FFu);
    EXPECT_EQ(pixels->getPixel32(13, 9), 0xFF0000FFu);
    EXPECT_EQ(pixels->getPixel32(14, 4), 0xFFFF0000u);
    EXPECT_EQ(pixels->getPixel32(19, 9), 0xFFFF0000u);
    // The points just right of, below and left of the small view show the main camera's white
    // background, so the small camera paints nothing outside its own rectangle.
    EXPECT_EQ(pixels->getPixel32(20, 5), 0xFFFFFFFFu);
    EXPECT_EQ(pixels->getPixel32(12, 10), 0xFFFFFFFFu);
    EXPECT_EQ(pixels->getPixel32(9, 5), 0xFFFFFFFFu);
}

TEST_F(CameraRenderTest, CameraColourAndAlphaTintTheView) {
    cameras->set_bgColor(kit::fromBits(0xFFFFFFFFu));
    // The camera colour multiplies each channel, so a white background becomes pure green.
    NyxG::camera->set_color(0x00FF00);
    drawFrame();
    EXPECT_EQ(screen()->getPixel32(3, 3), 0xFF00FF00u);
    NyxG::camera->set_color(0xFFFFFF);
    NyxG::camera->set_alpha(0.5);
    drawFrame();
    // With colour back to white and camera alpha 0.5, the view is drawn half transparent over the
    // transparent target, giving about 0x80FFFFFF.
    expectNear(screen()->getPixel32(3, 3), 0x80FFFFFFu);
}

}  // namespace
}  // namespace nyxtest
