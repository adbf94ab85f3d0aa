#include <gtest/gtest.h>

#include <memory>

#include "GameOnWindow.h"
#include "game/MenuState.h"
#include "game/PlayState.h"
#include "kit/Lib.h"
#include "kit/Memory.h"
#include "nyx/NyxG.h"

namespace {

// The whole game on the kit's offscreen window with every frame drawn, as the program runs it.
class MatchMemoryTest : public gametest::GameOnWindow {
protected:
    void drawnFrames(int n) {
        for (int i = 0; i < n; ++i) {
            now += 17;
            kit::Lib::runFrame();
        }
    }
};

// What the renderer derived for a match (the figures' limbs recoloured per figure from sheets
// the kit's asset cache keeps, and their textures) is gone once the title is back: it holds
// what the title held before the match, to the pixel.
TEST_F(MatchMemoryTest, TitleAfterAMatchHoldsOnlyWhatTheTitleHeldBefore) {
    startWith<game::MenuState>();
    drawnFrames(30);
    const kit::Memory::DerivedGraphics title = kit::Memory::derivedGraphics();

    kit::InputInjector::key(true, "Space");
    drawnFrames(1);
    kit::InputInjector::key(false, "Space");
    for (int i = 0; i < 120 && !std::dynamic_pointer_cast<game::PlayState>(nyx::NyxG::get_state()); ++i)
        drawnFrames(1);
    ASSERT_NE(std::dynamic_pointer_cast<game::PlayState>(nyx::NyxG::get_state()), nullptr);
    drawnFrames(120);
    const kit::Memory::DerivedGraphics match = kit::Memory::derivedGraphics();
    ASSERT_GT(match.recoloured, title.recoloured) << "the match drew no recoloured limbs";

    nyx::NyxG::switchState(std::make_shared<game::MenuState>());
    drawnFrames(30);
    ASSERT_NE(std::dynamic_pointer_cast<game::MenuState>(nyx::NyxG::get_state()), nullptr);
    const kit::Memory::DerivedGraphics after = kit::Memory::derivedGraphics();
    EXPECT_EQ(after.recoloured, title.recoloured);
    EXPECT_EQ(after.recolouredPixels, title.recolouredPixels);
    EXPECT_EQ(after.textures, title.textures);
    EXPECT_EQ(after.texturePixels, title.texturePixels);
}

}  // namespace
