#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "GameOnWindow.h"
#include "game/Entity.h"
#include "game/MenuState.h"
#include "game/Particle.h"
#include "game/PlayState.h"
#include "game/Player.h"
#include "game/Reg.h"
#include "game/Teleporter.h"
#include "game/TrapDoor.h"
#include "kit/Event.h"
#include "kit/Input.h"
#include "kit/SoundMixer.h"
#include "kit/Stage.h"
#include "kit/Timer.h"
#include "nyx/NyxG.h"
#include "nyx/NyxGame.h"
#include "nyx/tile/NyxTilemap.h"
#include "nyx/util/NyxPoint.h"
#include "nyx/util/NyxReflect.h"

namespace {

using game::Entity;
using game::PlayState;

// Whole matches, headless: the game from its title screen on the kit's offscreen window,
// 17-ms frames on an injected clock (one engine step each), input queued through the kit's
// injector, invariants checked after every step.
class MatchTest : public gametest::GameOnWindow {
protected:
    // Stage children before the game: the figures' looks come and go on top of these.
    int32_t baseline = 0;
    std::map<std::string, bool> held;
    int64_t steps = 0;

    void SetUp() override {
        GameOnWindow::SetUp();
        utils::GameRandom::seed(20261214);
        baseline = kit::Lib::stage()->get_numChildren();
        startWith<game::MenuState>();
    }
    void TearDown() override {
        for (auto& [name, down] : held)
            if (down) kit::InputInjector::key(false, name);
        GameOnWindow::TearDown();
    }

    // One frame; the invariants after it.
    void step() {
        frame();
        ++steps;
        checkInvariants();
    }
    // Sends a key event only when the key changes.
    void hold(const std::string& name, bool down) {
        if (held[name] == down) return;
        held[name] = down;
        kit::InputInjector::key(down, name);
    }
    void tap(const std::string& name) {
        hold(name, true);
        step();
        hold(name, false);
    }
    std::shared_ptr<PlayState> play() const { return std::dynamic_pointer_cast<PlayState>(nyx::NyxG::get_state()); }
    std::shared_ptr<game::MenuState> menu() const {
        return std::dynamic_pointer_cast<game::MenuState>(nyx::NyxG::get_state());
    }

    // SPACE on the title screen; the match starts a second later.
    std::shared_ptr<PlayState> startMatch() {
        EXPECT_NE(menu(), nullptr);
        tap("Space");
        for (int i = 0; i < 70 && !play(); ++i) step();
        auto state = play();
        EXPECT_NE(state, nullptr) << "no match a second after SPACE";
        return state;
    }
    // SPACE after the match: back to a new title screen at the next step.
    void returnToTitle() {
        tap("Space");
        step();
        ASSERT_NE(menu(), nullptr);
        EXPECT_EQ(kit::Lib::stage()->get_numChildren(), baseline) << "figure looks left on the stage";
    }

    static bool finite(double v) { return std::isfinite(v); }
    template <class Visit>
    static void forEachFigure(const PlayState& state, Visit visit) {
        for (const auto& group : {state.players, state.npcs}) {
            if (!group || !group->get_members()) continue;
            for (const auto& m : *group->get_members())
                if (auto e = std::dynamic_pointer_cast<Entity>(m)) visit(*e);
        }
    }

    void checkInvariants() {
        auto state = play();
        if (!state) {
            // Off the match, no figure's look is left on the stage.
            ASSERT_EQ(kit::Lib::stage()->get_numChildren(), baseline) << "step " << steps;
            return;
        }
        ASSERT_NE(game::Reg::_level, nullptr);
        const auto& level = *game::Reg::_level;
        const double right = level.x + level.get_width();
        const double bottom = level.y + level.get_height();
        int32_t living = 0;
        forEachFigure(*state, [&](Entity& e) {
            ASSERT_TRUE(finite(e.x) && finite(e.y) && finite(e.velocity->x) && finite(e.velocity->y) &&
                        finite(e.acceleration->x) && finite(e.health))
                << "step " << steps;
            if (!e.exists || !e.alive) return;
            ++living;
            // Inside the building's walls, floor and roof.
            ASSERT_GE(e.x, level.x) << "step " << steps;
            ASSERT_LE(e.x + e.get_width(), right) << "step " << steps;
            ASSERT_GE(e.y, level.y) << "step " << steps;
            ASSERT_LE(e.y + e.get_height(), bottom) << "step " << steps;
        });
        // Body, head, legs and arms of every living figure, and nothing else, while the match
        // runs (the step that returns to the title kills the state and takes every look off).
        if (state->exists) { ASSERT_EQ(kit::Lib::stage()->get_numChildren(), baseline + 4 * living) << "step " << steps; }
        // The trap door lies over its two-tile hole in a floor, or two tiles beside it while open.
        const auto& door = *state->trapdoor;
        const double holeX = door.x - (door.isActive ? 32 : 0);
        const double holeY = door.y - (door.isActive ? 1 : 0);
        ASSERT_EQ(std::fmod(holeX, 16), 0) << "step " << steps << ": door at " << door.x;
        ASSERT_EQ(std::fmod(holeY, 16), 0) << "step " << steps << ": door at " << door.y;
        const auto column = static_cast<int32_t>(holeX / 16), row = static_cast<int32_t>(holeY / 16);
        ASSERT_TRUE(row == 7 || row == 12 || row == 17 || row == 22) << "step " << steps << ": row " << row;
        ASSERT_EQ(game::Reg::_level->getTile(column, row), 0) << "step " << steps;
        ASSERT_EQ(game::Reg::_level->getTile(column + 1, row), 0) << "step " << steps;
        const auto& teleporters = *state->teleporters->get_members();
        for (std::size_t i = 0; i < teleporters.size(); ++i) {
            auto t = std::dynamic_pointer_cast<game::Teleporter>(teleporters[i]);
            ASSERT_NE(t, nullptr);
            ASSERT_EQ(t->id, static_cast<int32_t>(i));
        }
        int32_t particles = 0;
        for (const auto& m : *state->particles->get_members()) {
            auto p = std::dynamic_pointer_cast<game::Particle>(m);
            if (!p) continue;
            ++particles;
            ASSERT_TRUE(finite(p->x) && finite(p->y) && finite(p->alpha)) << "step " << steps;
        }
        // At most 1000 living gibs make more; dead ones are made new again.
        ASSERT_LE(particles, MAX_PARTICLES) << "step " << steps;
    }

    static constexpr int32_t MAX_PARTICLES = 1500;
};

TEST_F(MatchTest, PlayerTwoHoldingKOverPlayerOneWinsAndSpaceReturnsToTheTitle) {
    for (int i = 0; i < 10; ++i) step();
    auto state = startMatch();
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(state->npcs->countLiving(), game::Reg::npcCount);
    auto p1 = state->player1;
    auto p2 = state->player2;
    // The music's first tick comes half a second into the match.
    for (int i = 0; i < 32; ++i) step();
    EXPECT_GT(kit::SoundMixer::get_playingChannels(), 0);
    // Player 2 walks over to player 1 with J and L and hits with K held; on another storey
    // the test carries it over, as a stair would.
    hold("K", true);
    int32_t decidedAt = -1;
    for (int i = 0; i < 5000 && decidedAt < 0; ++i) {
        if (p2->getRow(p2->y) != p2->getRow(p1->y)) {
            p2->reset(p1->x, p1->y);
        }
        const double dx = (p1->x + p1->get_width() / 2) - (p2->x + p2->get_width() / 2);
        hold("L", dx > 4);
        hold("J", dx < -4);
        step();
        if (!p1->alive || !p2->alive) decidedAt = i;
    }
    ASSERT_GE(decidedAt, 0) << "no winner";
    EXPECT_FALSE(p1->alive);
    EXPECT_EQ(p1->lives, 0);
    EXPECT_TRUE(p2->alive);
    hold("K", false);
    hold("L", false);
    hold("J", false);
    // Decided: the winner sprays happy gibs every step while the match waits for a key.
    for (int i = 0; i < 200; ++i) step();
    EXPECT_TRUE(p2->winState);
    EXPECT_EQ(play(), state);
    returnToTitle();
    // The title screen runs on as before, and the match's music has stopped for good.
    for (int i = 0; i < 100; ++i) step();
    EXPECT_EQ(kit::SoundMixer::get_playingChannels(), 0);
}

TEST_F(MatchTest, SoakWithTheFullCrowdAndRandomInput) {
    ASSERT_EQ(game::Reg::npcCount, 50);
    const char* keys[] = {"A", "D", "W", "S", "Q", "E", "J", "L", "I", "K", "U", "O"};
    uint64_t x = 88172645463325252ULL;  // the input's own generator: the game's stays its own
    auto next = [&x] {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return x;
    };
    int32_t matches = 0;
    startMatch();
    while (steps < 3700) {
        auto state = play();
        ASSERT_NE(state, nullptr);
        if (!state->player1->alive || !state->player2->alive) {
            for (const char* k : keys) hold(k, false);
            returnToTitle();
            ++matches;
            step();
            startMatch();
            continue;
        }
        for (const char* k : keys)
            if (next() % 10 == 0) hold(k, !held[k]);
        step();
    }
    RecordProperty("matches", matches);
}

}  // namespace
