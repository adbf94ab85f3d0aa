#include <gtest/gtest.h>

#include <memory>

#include "kit/BitmapData.h"
#include "kit/Matrix.h"
#include "kit/Num.h"
#include "kit/Render.h"
#include "nyx/NyxG.h"
#include "nyx/input/keyboard/NyxKeyboard.h"
#include "nyx/system/GameHarness.h"
#include "nyx/system/NyxSound.h"
#include "nyx/system/NyxSplash.h"
#include "nyx/system/frontEnds/CameraFrontEnd.h"
#include "nyx/system/frontEnds/SoundFrontEnd.h"

using nyx::NyxG;
using nyx::system::NyxSplash;

namespace {

const int32_t SLATE = kit::fromBits(0xFF336699u);
const int32_t BLACK = kit::fromBits(0xFF000000u);

// A game that shows the splash before its recording first state, on an injected clock.
class SplashTest : public nyxtest::GameHarness {
protected:
    int ms = 0;  // engine time since the splash's create

    void SetUp() override {
        GameHarness::SetUp();
        game = nyx::NyxGame::make(720, 405, nyxtest::recordingStateClass(), 1, 60, 60, false, false);
        // Settings the splash must change and give back.
        NyxG::fixedTimestep = true;
        NyxG::autoPause = true;
        stage->addChild(game);
        // The game's reset gave the cameras the default black: a game with a slate background.
        splash()->_cachedBgColor = SLATE;
    }
    void restart() {
        TearDown();
        SetUp();
        ms = 0;
    }

    std::shared_ptr<NyxSplash> splash() const { return std::dynamic_pointer_cast<NyxSplash>(game->_state); }

    // Frames of 10 ms (one step each while the fixed step is off) until `until` seconds.
    void runTo(double until) {
        while (ms < static_cast<int>(until * 1000 + 0.5)) {
            frame(10);
            ms += 10;
        }
    }

    bool onStage(const std::shared_ptr<kit::DisplayObject>& shown) const {
        return shown && stage->contains(shown.get());
    }

    // The logo drawn 1:1 into a 100 x 100 picture, its centre at (50, 50).
    std::shared_ptr<kit::BitmapData> logo() const {
        auto target = std::make_shared<kit::BitmapData>(100, 100, true, 0);
        kit::Matrix m(1, 0, 0, 1, 50, 50);
        kit::renderToBitmap(*splash()->_sprite, *target, &m);
        return target;
    }

    void expectSettingsBack() const {
        EXPECT_EQ(NyxG::cameras->get_bgColor(), SLATE);
        EXPECT_TRUE(NyxG::fixedTimestep);
        EXPECT_TRUE(NyxG::autoPause);
        EXPECT_TRUE(NyxG::keys->enabled);
    }
};

TEST_F(SplashTest, ChangesTheSettingsUntilTheFadeEnds) {
    ASSERT_NE(splash(), nullptr);
    EXPECT_EQ(NyxG::cameras->get_bgColor(), BLACK);
    EXPECT_FALSE(NyxG::fixedTimestep);
    EXPECT_FALSE(NyxG::autoPause);
    EXPECT_FALSE(NyxG::keys->enabled);
    EXPECT_TRUE(onStage(splash()->_sprite));
    EXPECT_TRUE(onStage(splash()->_text));
    EXPECT_EQ(splash()->_text->get_text(), "Corvalith");
    EXPECT_EQ(splash()->length, 0);

    // Focus loss does not pause it: the parts keep coming.
    focus(false);
    runTo(0.7);
    EXPECT_EQ(splash()->_curPart, 5);
    focus(true);

    runTo(3.6);
    EXPECT_FALSE(NyxG::keys->enabled);
    EXPECT_EQ(count("state1.new"), 0);
}

TEST_F(SplashTest, DrawsThePartsOnTimeAndColoursTheCaption) {
    struct Probe {
        int x, y;
        uint32_t color;
        const char* what;
    };
    const Probe pieces[] = {{50, 50, 0xFF00B922, "green diamond"},
                            {4, 4, 0xFFFFC132, "yellow, top left"},
                            {96, 4, 0xFFF5274E, "red, top right"},
                            {4, 96, 0xFF3641FF, "blue, bottom left"},
                            {96, 96, 0xFF04CDFB, "light blue, bottom right"}};
    struct Step {
        double at;
        int drawn;
        uint32_t caption;
    };
    // The timer manager may run a timer one step late in the step another one finishes.
    const Step steps[] = {{0.03, 0, 0xFFFFFF}, {0.05, 1, 0x00B922}, {0.19, 2, 0xFFC132}, {0.34, 3, 0xF5274E},
                          {0.53, 4, 0x3641FF}, {0.7, 5, 0x04CDFB}};
    for (const Step& s : steps) {
        runTo(s.at);

        SCOPED_TRACE(s.at);
        EXPECT_EQ(splash()->_curPart, s.drawn);
        EXPECT_EQ(splash()->_text->get_textColor(), s.caption);
        const auto picture = logo();
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(pieces[i].what);
            EXPECT_EQ(picture->getPixel32(pieces[i].x, pieces[i].y), i < s.drawn ? pieces[i].color : 0u);
        }
    }
    // The logo stays whole while it fades.
    runTo(2.0);
    EXPECT_LT(splash()->_sprite->get_alpha(), 1.0);
    EXPECT_GT(splash()->_sprite->get_alpha(), 0.0);
    EXPECT_DOUBLE_EQ(splash()->_text->get_alpha(), splash()->_sprite->get_alpha());
}

TEST_F(SplashTest, HandsOverAboutThreeSecondsAfterTheLastPart) {
    auto shown = splash();
    runTo(3.62);
    EXPECT_EQ(count("state1.new"), 0);
    EXPECT_EQ(game->_state, shown);
    runTo(3.68);
    // The fade's end asks for the first state; the next step switches to it.
    EXPECT_EQ(count("state1.new"), 1);
    runTo(3.70);
    EXPECT_EQ(count("state1.create"), 1);
    EXPECT_NE(game->_state, shown);
    EXPECT_FALSE(game->_gameJustStarted);
    EXPECT_FALSE(onStage(shown->_sprite));
    EXPECT_EQ(shown->_sprite, nullptr);
    expectSettingsBack();
    // Later resets go straight to the first state.
    EXPECT_TRUE(game->_skipSplash);
}

TEST_F(SplashTest, PlaysTheJingle) {
    int playing = 0;
    for (const auto& member : *NyxG::sound->list->get_members()) {
        auto sound = std::dynamic_pointer_cast<nyx::system::NyxSound>(member);
        playing += sound && sound->get_playing() ? 1 : 0;
    }
    EXPECT_EQ(playing, 1);
}

TEST_F(SplashTest, DestroyedBeforeTheFadeEndsLeavesNothingBehind) {
    for (double until : {0.3, 2.0}) {
        SCOPED_TRACE(until);
        restart();
        auto shown = splash();
        runTo(until);
        auto sprite = shown->_sprite;
        auto text = shown->_text;
        // Another state is asked for before the splash ends.
        NyxG::switchState(std::make_shared<nyxtest::RecordingState>());
        frame(10);
        EXPECT_NE(game->_state, shown);
        EXPECT_FALSE(onStage(sprite));
        EXPECT_FALSE(onStage(text));
        expectSettingsBack();
        // Its timers and fade are gone with it: no late part, no second hand-over.
        const int part = shown->_curPart;
        auto current = game->_state;
        runTo(until + 5);
        EXPECT_EQ(shown->_curPart, part);
        EXPECT_EQ(game->_state, current);
        EXPECT_EQ(count("state1.new"), 1);
    }
}

TEST_F(SplashTest, DestroyedInPlaceStopsItsTimers) {
    auto shown = splash();
    runTo(0.2);
    shown->destroy();
    expectSettingsBack();
    runTo(5);
    EXPECT_EQ(shown->_curPart, 2);
    EXPECT_EQ(game->_requestedState, shown);
    EXPECT_EQ(count("state1.new"), 0);
}

TEST_F(SplashTest, ResizePlacesAndScalesLogoAndCaption) {
    struct Case {
        double scale;
        int w, h;
        double spriteY, textWidth, textY;
    };
    // Logo 20 units above the middle; caption 80 units below the logo, as wide as the stage.
    const Case cases[] = {{1, 1000, 500, 230, 1000, 310}, {2, 1000, 500, 210, 500, 370}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        game->set_scaleX(c.scale);
        game->set_scaleY(c.scale);
        splash()->onResize(c.w, c.h);
        const auto& sprite = *splash()->_sprite;
        const auto& text = *splash()->_text;
        EXPECT_DOUBLE_EQ(sprite.get_x(), c.w / 2.0);
        EXPECT_DOUBLE_EQ(sprite.get_y(), c.spriteY);
        EXPECT_DOUBLE_EQ(sprite.get_scaleX(), c.scale);
        EXPECT_DOUBLE_EQ(text.get_scaleY(), c.scale);
        EXPECT_DOUBLE_EQ(text.get_width(), c.textWidth);
        EXPECT_DOUBLE_EQ(text.get_x(), 0);
        EXPECT_DOUBLE_EQ(text.get_y(), c.textY);
    }
}

}  // namespace
