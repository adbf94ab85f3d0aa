/*
 * Checks the title and instruction screens: where their sprites and prompts sit, how the prompts
 * are drawn, how Space and Q release into a one-second countdown that ends in a request for the
 * next state, and how the title card bobs and bleeds particles without letting the particle list
 * grow. Each test starts a game on one screen through ScreenTest, injects key presses, advances
 * whole steps and then reads the state's public fields and the state the game was asked to switch
 * to.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GameOnWindow.h"
#include "game/InstructState.h"
#include "game/MenuState.h"
#include "game/Particle.h"
#include "game/PlayState.h"
#include "kit/BitmapData.h"
#include "nyx/NyxG.h"
#include "nyx/NyxGame.h"
#include "nyx/NyxSprite.h"
#include "nyx/system/frontEnds/CameraFrontEnd.h"
#include "nyx/text/NyxText.h"
#include "nyx/util/NyxPoint.h"
#include "nyx/util/NyxReflect.h"
#include "nyx/util/loaders/CachedGraphics.h"

namespace {

using game::InstructState;
using game::MenuState;

// A game whose first state is a title or instruction screen, on the kit's offscreen window;
// each step is one 17-ms kit frame, one engine step.
class ScreenTest : public gametest::GameOnWindow {
protected:
    template <class State>
    std::shared_ptr<State> start() {
        // Returns the freshly started first state, so tests read its fields directly rather than
        // through the engine.
        return startWith<State>();
    }
    void step(int n = 1) { frames(n); }
    template <class State>
    bool requests() const {
        // A null request casts to null, so this is false until something has been requested, and
        // also false for a request of another type.
        return std::dynamic_pointer_cast<State>(requested()) != nullptr;
    }
    static int32_t count(const nyx::group::NyxGroup& group) {
        int32_t n = 0;
        // Counts only non-null slots, so the result can be smaller than the member list's size
        // when the group holds empty slots.
        for (const auto& m : *group.get_members()) n += m ? 1 : 0;
        return n;
    }
};

TEST_F(ScreenTest, TitleScreenLayout) {
    auto menu = start<MenuState>();
    EXPECT_EQ(nyx::NyxG::cameras->get_bgColor(), kit::fromBits(0xFF000000u));
    EXPECT_EQ(menu->bg->x, -580);
    EXPECT_EQ(menu->bg->y, -330);
    EXPECT_EQ(menu->bg->scale->x, 1);  // zoom 1
    EXPECT_EQ(menu->title->x, 135);
    EXPECT_EQ(menu->title->y, -50);
    EXPECT_EQ(menu->title->scale->x, 0.7);
    EXPECT_EQ(menu->title->scale->y, 0.7);
    struct Prompt {
        std::shared_ptr<nyx::text::NyxText> text;
        double x, y, width, size;
        const char* words;
    };
    // Expected position, width, font size and text of each prompt; SCOPED_TRACE tags any failure
    // with the prompt's words.
    const Prompt prompts[] = {{menu->_text1, 260, 301.25, 295, 20, "PRESS SPACE TO START"},
                              {menu->_text2, 265, 326.25, 300, 14, "PRESS Q TO READ INSTRUCTIONS"}};
    for (const auto& p : prompts) {
        SCOPED_TRACE(p.words);
        ASSERT_NE(p.text, nullptr);
        EXPECT_EQ(p.text->x, p.x);
        EXPECT_EQ(p.text->y, p.y);
        EXPECT_EQ(p.text->get_width(), p.width);
        EXPECT_EQ(p.text->get_size(), p.size);
        EXPECT_EQ(p.text->get_text(), p.words);
    }
    // Members in order: background, title, the prompts, the particles.
    const auto& members = *menu->get_members();
    // Exactly five members: any added member would also shift the draw order checked below.
    ASSERT_EQ(members.size(), 5u);
    EXPECT_EQ(members[0], menu->bg);
    EXPECT_EQ(members[1], menu->title);
    EXPECT_EQ(members[2], menu->_text1);
    EXPECT_EQ(members[3], menu->_text2);
    EXPECT_EQ(members[4], menu->particles);
}

TEST_F(ScreenTest, PromptsAreDrawnInBlack) {
    auto menu = start<MenuState>();
    step();  // drawn once: the prompts are rendered
    for (const auto& text : {menu->_text1, menu->_text2}) {
        auto pixels = text->get_pixels();
        ASSERT_NE(pixels, nullptr);
        int inked = 0, coloured = 0;
        for (int y = 0; y < pixels->get_height(); ++y) {
            for (int x = 0; x < pixels->get_width(); ++x) {
                const uint32_t argb = static_cast<uint32_t>(pixels->getPixel32(x, y));
                // Fully transparent pixels are skipped, so inked counts every visible pixel and
                // coloured counts those whose RGB bits are not all zero; black text gives coloured
                // 0, and inked above 100 shows something was drawn.
                if ((argb >> 24) == 0) continue;
                ++inked;
                coloured += (argb & 0xFFFFFF) != 0 ? 1 : 0;
            }
        }
        EXPECT_GT(inked, 100);
        EXPECT_EQ(coloured, 0);
    }
}

TEST_F(ScreenTest, SpaceCountsOnReleaseAndStartsAMatchOneSecondLater) {
    auto menu = start<MenuState>();
    press("Space", true);
    step(30);  // held: nothing yet
    // Holding the key does nothing; only the release step sets pReady.
    EXPECT_FALSE(menu->pReady);
    EXPECT_EQ(menu->_text1->alpha, 1);
    const int32_t before = count(*menu->particles);
    press("Space", false);
    step();
    EXPECT_TRUE(menu->pReady);
    EXPECT_EQ(menu->_text1->alpha, 0);
    // One burst of at least one particle per pixel column of the 295-pixel prompt.
    EXPECT_GE(count(*menu->particles) - before, 295);
    // The counter starts on the release step itself, so one step has already added 0.016.
    EXPECT_DOUBLE_EQ(menu->counter, 0.016);
    // 63 steps of 0.016 s reach one second: the request comes in the 63rd.
    step(61);
    EXPECT_EQ(requested(), nullptr);
    step();
    EXPECT_TRUE(requests<game::PlayState>());
    // Requesting PlayState does not swap the running state within the same step.
    EXPECT_EQ(nyx::NyxG::get_state(), menu);
}

TEST_F(ScreenTest, QOpensTheInstructionsOneSecondLater) {
    auto menu = start<MenuState>();
    press("Q", true);
    step();
    press("Q", false);
    // The release step plus 62 more steps is the same 0.992 as for Space, so the request comes on
    // the following step.
    step(62);
    EXPECT_TRUE(menu->qReady);
    EXPECT_FALSE(menu->pReady);
    EXPECT_EQ(menu->_text2->alpha, 0);
    EXPECT_EQ(menu->_text1->alpha, 1);
    EXPECT_EQ(requested(), nullptr);
    step();
    EXPECT_TRUE(requests<InstructState>());
    step();  // the switch takes effect at the start of the next step
    EXPECT_NE(std::dynamic_pointer_cast<InstructState>(nyx::NyxG::get_state()), nullptr);
}

TEST_F(ScreenTest, SpaceAndQInOneStepRunTwiceAsFastAndTheInstructionsWin) {
    auto menu = start<MenuState>();
    press("Space", true);
    press("Q", true);
    step();
    press("Space", false);
    press("Q", false);
    step(31);
    EXPECT_EQ(requested(), nullptr);
    // Both keys add their 0.016 on each step: 31 steps give 0.992, and the 32nd gives 1.024, so
    // the countdown ends in half the steps.
    EXPECT_NEAR(menu->counter, 31 * 0.032, 1e-9);
    step();
    EXPECT_TRUE(requests<InstructState>());
}

TEST_F(ScreenTest, ASecondReleaseBleedsAgainButKeepsTheTime) {
    auto menu = start<MenuState>();
    press("Space", true);
    step();
    press("Space", false);
    step(30);
    const int32_t before = count(*menu->particles);
    press("Space", true);
    step();
    press("Space", false);
    step();
    EXPECT_GE(count(*menu->particles) - before, 295);
    // The second press and release do not restart the counter: 30 + 1 + 1 + 30 = 62 steps since
    // the first release, so the 63rd requests PlayState.
    step(30);  // 62 steps after the first release
    EXPECT_EQ(requested(), nullptr);
    step();
    EXPECT_TRUE(requests<game::PlayState>());
}

TEST_F(ScreenTest, TitleCardBobsAndBleedsOnceASecond) {
    auto menu = start<MenuState>();
    const double y0 = menu->title->y;
    // Each second (63 steps) moves it up, down, down, up.
    const double expected[] = {y0 - 6, y0, y0 + 6, y0, y0 - 6};
    for (int second = 0; second < 5; ++second) {
        SCOPED_TRACE(second);
        step(62);
        // Before the 63rd step of a second, moveCount still holds the last second's value: 0 in
        // the first, then 1, 2, 3, 4 in turn.
        EXPECT_EQ(menu->moveCount, second == 0 ? 0 : (second - 1) % 4 + 1);
        const int32_t before = count(*menu->particles);
        step();
        EXPECT_EQ(menu->moveCount, second % 4 + 1);
        EXPECT_EQ(menu->title->y, expected[second]);
        // Ten bursts from the two lower corners, one to six particles each.
        const int32_t added = count(*menu->particles) - before;
        EXPECT_GE(added, 10);
        EXPECT_LE(added, 60);
    }
}

TEST_F(ScreenTest, FallenParticlesAreDroppedSoALongStayCostsNoMore) {
    auto menu = start<MenuState>();
    // The prompt bleeds a thousand particles; a few seconds later they have all fallen out.
    press("Space", true);
    step();
    press("Space", false);
    step();
    // The last member just after the burst is one of the prompt's particles; the test later checks
    // that it was destroyed.
    auto bleeding = std::dynamic_pointer_cast<game::Particle>(menu->particles->get_members()->back());
    ASSERT_NE(bleeding, nullptr);
    // Clearing pReady stops the countdown, so the screen stays up for all twenty seconds.
    menu->pReady = false;  // stay on the title screen
    const int32_t peak = menu->particles->length;
    int32_t most = 0;
    for (int s = 0; s < 20 * 63; ++s) {
        step();
        // The first five seconds are skipped so the burst can fall out before the largest list
        // length is recorded.
        if (s > 5 * 63) most = std::max(most, menu->particles->length);
        if (s % 63 == 0) {
            // Everything still listed is inside the world or above it.
            for (const auto& m : *menu->particles->get_members()) {
                auto p = std::dynamic_pointer_cast<nyx::NyxObject>(m);
                // Particles below the world's lower edge must already be out of the list.
                if (p) { EXPECT_LE(p->y, nyx::NyxG::worldBounds->y + nyx::NyxG::worldBounds->height); }
            }
        }
    }
    // The title keeps bleeding, yet the list reuses the slots of the fallen.
    EXPECT_LE(most, peak);
    EXPECT_LT(count(*menu->particles), 300);
    EXPECT_FALSE(bleeding->exists);  // dropped and destroyed
    EXPECT_EQ(requested(), nullptr);
}

TEST_F(ScreenTest, InstructionPagesCycleOncePerSecond) {
    auto instruct = start<InstructState>();
    EXPECT_EQ(instruct->instructions->x, 100);
    EXPECT_EQ(instruct->instructions->y, 0);
    EXPECT_DOUBLE_EQ(instruct->instructions->scale->x, 1.5);  // 1 / (zoom / 1.5) at zoom 1
    EXPECT_EQ(instruct->_text1->x, 260);
    EXPECT_EQ(instruct->_text1->y, 360);
    EXPECT_EQ(instruct->_text1->get_text(), "PRESS Q TO GO BACK");
    auto keyOf = [&] { return instruct->instructions->cachedGraphics->key; };
    EXPECT_EQ(keyOf(), "assets/images/instructions1.png");
    const int pages[] = {2, 3, 4, 1, 2};
    for (int page : pages) {
        // A page lasts 63 steps, and pages run 1 to 4 and back to 1, so the count must not change
        // until the 63rd step.
        step(62);
        EXPECT_NE(instruct->screenCount, page);
        step();
        EXPECT_EQ(instruct->screenCount, page);
        EXPECT_EQ(keyOf(), "assets/images/instructions" + std::to_string(page) + ".png");
        EXPECT_DOUBLE_EQ(instruct->instructions->scale->x, 1.5);  // the sprite keeps its scale
    }
}

TEST_F(ScreenTest, QOnTheInstructionsGoesBackToTheTitle) {
    auto instruct = start<InstructState>();
    press("Space", true);
    step();
    press("Space", false);
    step();
    // Space is ignored on the instruction screen, so ready stays false.
    EXPECT_FALSE(instruct->ready);  // only Q counts here
    press("Q", true);
    step();
    press("Q", false);
    step();
    EXPECT_TRUE(instruct->ready);
    EXPECT_EQ(instruct->_text1->alpha, 0);
    // Counting from the release step, 62 steps leave the countdown short of one second, and the
    // next step requests the title.
    step(61);
    EXPECT_EQ(requested(), nullptr);
    step();
    EXPECT_TRUE(requests<MenuState>());
}

TEST_F(ScreenTest, ScreensAndTextsSurviveASecondDestroy) {
    auto menu = start<MenuState>();
    auto text = menu->_text1;
    menu->destroy();
    // destroy clears both prompt pointers, while the local copy keeps the first prompt alive so it
    // can be destroyed on its own.
    EXPECT_EQ(menu->_text1, nullptr);
    EXPECT_EQ(menu->_text2, nullptr);
    menu->destroy();
    text->destroy();
    auto instruct = std::make_shared<InstructState>();
    instruct->create();
    instruct->destroy();
    // A second destroy on an already destroyed screen must leave its state as the first destroy
    // did.
    instruct->destroy();
    EXPECT_EQ(instruct->_text1, nullptr);
}

}  // namespace
