/*
 * Tests the match state through a fixture that starts a match, feeds keys and pad events, and
 * advances whole steps. Most tests act through key(), pad() and step() and then read the state's
 * public fields, so they check behaviour as a frame loop would see it. Some call state methods
 * directly to isolate a single rule. CrowdAtTheDoor puts crowd figures into set positions around
 * the trap door before a step. The last test builds its own asset directory and expects start() to
 * throw.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "game/Lever.h"
#include "game/MenuState.h"
#include "game/NPC.h"
#include "game/Particle.h"
#include "game/Player.h"
#include "game/Teleporter.h"
#include "game/TrapDoor.h"
#include "game/TwoDArray.h"
#include "kit/Assets.h"
#include "kit/BitmapData.h"
#include "kit/Event.h"
#include "kit/JoystickEvent.h"
#include "kit/Sprite.h"
#include "kit/Timer.h"
#include "nyx/NyxG.h"
#include "nyx/input/mouse/NyxMouse.h"
#include "nyx/tile/NyxTilemap.h"
#include "nyx/util/NyxPoint.h"
#include "utils/GamepadUtil.h"
#include "utils/SoundManager.h"

namespace {

using game::PlayState;
using game::Player;

// Each test begins with a started match, so s() and play() are usable in every test body.
class PlayStateTest : public gametest::PlayFixture {
protected:
    // start() must run after the base SetUp. The assert aborts the test if no play state came up,
    // so later dereferences in s() are never of null.
    void SetUp() override {
        gametest::PlayFixture::SetUp();
        start();
        ASSERT_NE(play(), nullptr);
    }
    // Dereferences play() without a check, so it relies on the assertion in SetUp having passed.
    PlayState& s() { return *play(); }
    // Moves every teleporter out of the way, so an interact press reaches the lever.
    void clearTeleporters() {
        for (int i = 0; i < s().teleporters->length; i++) s().teleporters->member(i)->setPosition(-5000, -5000);
    }
    // Counts a player as shown when any one of the four body parts has a parent; missing parts are
    // skipped rather than dereferenced.
    static bool onStage(const Player& p) {
        for (const auto& part : {p.body, p.head, p.legs, p.arms}) {
            if (part && part->get_parent()) return true;
        }
        return false;
    }
    // The axis value goes both into the constructor and into the event's axis list. The event is
    // dispatched on the stage, so every listener there receives it, whichever device it names.
    void pad(const char* type, int device, int id, double axis = 0) {
        kit::JoystickEvent e(type, false, false, device, id, axis);
        e.axis = {axis};
        kit::Lib::stage()->dispatchEvent(e);
    }
    // With no lives left, the kill takes player 2 out for good, which decides the match. The
    // assert stops the test if the kill did not take effect.
    void decide() {
        s().player2->lives = 0;
        s().player2->kill();
        ASSERT_FALSE(s().player2->alive);
    }
};

TEST_F(PlayStateTest, CreateAddsTheMatchInDrawingOrder) {
    PlayState& state = s();
    const auto& m = *state.get_members();
    // 4 (background, level, trap door, lever) + 3 groups (teleporters, entities, particles) + 2880
    // aggression strips (720 by 4) + 12 HUD sprites (3 hearts and 3 masks per player).
    ASSERT_EQ(state.length, 4 + 3 + 2880 + 12);
    const auto background = std::dynamic_pointer_cast<nyx::NyxSprite>(m[0]);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->x, -600);
    EXPECT_EQ(background->y, -400);
    EXPECT_EQ(m[1], game::Reg::_level);
    EXPECT_EQ(m[2], state.trapdoor);
    EXPECT_EQ(m[3], state.lever);
    EXPECT_EQ(m[4], state.teleporters);
    EXPECT_EQ(m[5], state.entities);
    EXPECT_EQ(m[6], state.particles);
    ASSERT_NE(game::Reg::aggressionMap, nullptr);
    EXPECT_EQ(game::Reg::aggressionMap->width, 720);
    EXPECT_EQ(game::Reg::aggressionMap->height, 4);
    // The aggression strips sit in a contiguous run from index 7 through 2886, in the map's own
    // cell order.
    EXPECT_EQ(m[7], game::Reg::aggressionMap->vis[0]);
    EXPECT_EQ(m[7 + 2879], game::Reg::aggressionMap->vis[2879]);
    // Hearts, then masks, each column at y 0, 75, 150.
    for (int i = 0; i < 3; i++) {
        // The HUD starts at index 2887, after the strips: player 1's hearts, player 2's hearts at
        // 2890, then player 1's masks at 2893 and player 2's at 2896.
        EXPECT_EQ(m[2887 + 6 + i], state.player1LivesMask[i]);
        EXPECT_EQ(m[2887 + 9 + i], state.player2LivesMask[i]);
        EXPECT_EQ(state.player1LivesMask[i]->x, 10);
        EXPECT_EQ(state.player2LivesMask[i]->x, 635);
        EXPECT_EQ(state.player1LivesMask[i]->y, 75 * i);
        const auto heart = std::dynamic_pointer_cast<nyx::NyxSprite>(m[2887 + 3 + i]);
        EXPECT_EQ(heart->x, 635);
        EXPECT_EQ(heart->y, 75 * i);
    }
    EXPECT_EQ(state.players->length, 2);
    EXPECT_EQ(state.npcs->length, 50);
    EXPECT_EQ(state.entities->length, 2);
    EXPECT_EQ(game::Reg::_level->widthInTiles, 46);
    EXPECT_NE(game::Reg::_level->getTile(6, 0), 0);
    EXPECT_EQ(state.gamepadUtilOne->getControllerId(), 0);
    EXPECT_EQ(state.gamepadUtilTwo->getControllerId(), 1);
    EXPECT_EQ(state.soundManager->songs.count("songOne"), 1u);
    EXPECT_TRUE(nyx::NyxG::mouse->visible);
    EXPECT_TRUE(std::filesystem::exists(PlayState::LEVEL_FILE));
}

TEST_F(PlayStateTest, BothDirectionKeysMoveRightAtWalkingSpeed) {
    key('A', true);
    key('D', true);
    key('J', true);
    step();
    const Player& p1 = *s().player1;
    const Player& p2 = *s().player2;
    // The right key is tested after the left one; running is false when they are read.
    EXPECT_EQ(p1.acceleration->x, 4 * 80);
    EXPECT_EQ(p2.acceleration->x, -4 * 80);
    // With D released only A remains held, so player 1 now accelerates left at the same factor.
    key('D', false);
    step();
    EXPECT_EQ(s().player1->acceleration->x, -4 * 80);
    key('A', false);
    step();
    EXPECT_EQ(s().player1->acceleration->x, 0);
}

TEST_F(PlayStateTest, PadsDriveTheirOwnPlayerOnly) {
    // Pad device 0 drives player 1 and device 1 drives player 2. A stick at -1 pushes left.
    pad(kit::JoystickEvent::AXIS_MOVE, 0, 0, -1);
    pad(kit::JoystickEvent::BUTTON_DOWN, 0, 1);  // B: attack
    pad(kit::JoystickEvent::AXIS_MOVE, 1, 0, 0.6);
    pad(kit::JoystickEvent::BUTTON_DOWN, 1, 4);  // L1: run, read before the stick is not: factor 4
    pad(kit::JoystickEvent::BUTTON_DOWN, 2, 1);  // a third pad drives nobody
    step();
    EXPECT_EQ(s().player1->acceleration->x, -4 * 80);
    EXPECT_TRUE(s().player1->attacking);
    EXPECT_EQ(s().player2->acceleration->x, 4 * 80);
    EXPECT_FALSE(s().player2->attacking);
    // Running from the last step raised the top speed; the stick is read before the run button.
    step();
    EXPECT_EQ(s().player2->acceleration->x, 4 * 160);
    // The run key is read before the pads: the stick then moves at the running factor.
    key('O', true);
    step();
    EXPECT_EQ(s().player2->acceleration->x, 8 * 160);
}

// Pressing and releasing Start does not leave the match by itself. The state only ends at the
// first step after the match is decided, and the menu is current one step after that.
TEST_F(PlayStateTest, StartReleasedDuringPlayReturnsAtTheFirstDecidedStep) {
    pad(kit::JoystickEvent::BUTTON_DOWN, 0, 7);
    pad(kit::JoystickEvent::BUTTON_UP, 0, 7);
    step();
    EXPECT_TRUE(s().exists);
    decide();
    const auto old = play();
    step();
    EXPECT_FALSE(old->exists);
    step();
    EXPECT_NE(std::dynamic_pointer_cast<game::MenuState>(nyx::NyxG::get_state()), nullptr);
}

TEST_F(PlayStateTest, HeldAttackRepeatsOnlyForPlayerTwo) {
    key('S', true);
    key('K', true);
    step();
    EXPECT_TRUE(s().player1->attacking);
    EXPECT_TRUE(s().player2->attacking);
    // An attack lasts ten calls of attackDelay; then only K, tested as held, starts another.
    step(10);
    EXPECT_FALSE(s().player1->attacking);
    EXPECT_TRUE(s().player2->attacking);
    // A timer of 1 shows that the repeated attack started in this very step.
    EXPECT_EQ(s().player2->attackTimer, 1);
}

TEST_F(PlayStateTest, LeverOpensTheTrapDoorForAHundredSteps) {
    clearTeleporters();
    PlayState& state = s();
    auto& door = *state.trapdoor;
    // No figure can push the door, not even in its first collision.
    ASSERT_TRUE(door.immovable);
    step();
    ASSERT_TRUE(door.immovable);
    const double closedX = door.x, closedY = door.y;
    auto& p1 = *state.player1;
    const auto& lever = *state.lever;
    p1.setPosition(lever.x + 1, lever.y + 1);
    p1.velocity->set(0, 0);
    // Q is player 1's interact key. The teleporters were moved away so that the lever is the only
    // thing in reach.
    key('Q', true);
    step();
    ASSERT_TRUE(door.isActive);
    // Open, the door sits 32 pixels (two 16-pixel tiles) to the right and one pixel lower.
    EXPECT_EQ(door.x, closedX + 32);
    EXPECT_EQ(door.y, closedY + 1);
    EXPECT_EQ(state.trapTimer, 99);
    EXPECT_TRUE(door.immovable);
    // A second pull while it is open does nothing.
    key('Q', false);
    step();
    p1.setPosition(lever.x + 1, lever.y + 1);
    key('Q', true);
    step();  // step 3
    // The timer drops by one each step: 99 after step 1, 97 after step 3. The second pull did not
    // reset it.
    EXPECT_EQ(state.trapTimer, 97);
    step(97);  // step 100
    EXPECT_TRUE(door.isActive);
    EXPECT_EQ(state.trapTimer, 0);
    step();  // step 101
    // The door stays open through step 100 with the timer at 0, and only closes in step 101, back
    // exactly where it started.
    EXPECT_FALSE(door.isActive);
    EXPECT_EQ(door.x, closedX);
    EXPECT_EQ(door.y, closedY);
}

// Crowd figures pressing into the trap door from both sides, from above and from below, and others
// standing on it, the door's top at their feet.
class CrowdAtTheDoor {
public:
    // Holds the state by reference, so it must not outlive the match it was built from.
    explicit CrowdAtTheDoor(PlayState& state) : _state(state) {}

    void pressIn() {
        const auto& door = *_state.trapdoor;
        // One pixel into each side (feet three pixels below its top), into its top and into its
        // underside, still moving in.
        place(0, door.x - figure(0).width + 1, door.y - figure(0).height + 3, 60, 0);
        place(1, door.x + door.width - 1, door.y - figure(1).height + 3, -60, 0);
        place(2, door.x + 8, door.y - figure(2).height + 1, 0, 120);
        place(3, door.x + door.width - 9, door.y - figure(3).height + 1, -30, 120);
        place(4, door.x + 12, door.y + door.height - 1, 0, -120);
    }
    // Spreads figures 5 to 9 evenly across the top. With k = i - 5, x is door.x + k·(door.width −
    // width)/4, so k = 0 sits flush left and k = 4 flush right, with the feet exactly on the
    // door's top.
    void standOn() {
        const auto& door = *_state.trapdoor;
        for (int i = 5; i < 10; i++) {
            place(i, door.x + (i - 5) * (door.width - figure(i).width) / 4, door.y - figure(i).height, 0, 0);
        }
    }

private:
    // Takes member i of the crowd group, so it needs at least ten members; the state makes 50.
    game::Entity& figure(int i) { return *std::dynamic_pointer_cast<game::Entity>(_state.npcs->get_members()->at(i)); }
    // Sets position and velocity together, so each figure is still moving into the door when the
    // next step runs.
    void place(int i, double x, double y, double vx, double vy) {
        auto& e = figure(i);
        e.setPosition(x, y);
        e.velocity->set(vx, vy);
    }
    PlayState& _state;
};

TEST_F(PlayStateTest, TrapDoorIsOnlyEverOverItsHoleOrTwoTilesBesideIt) {
    clearTeleporters();
    PlayState& state = s();
    auto& door = *state.trapdoor;
    const double closedX = door.x, closedY = door.y;
    // Closed, it lies over its two-tile hole.
    auto& level = *game::Reg::_level;
    // Converts the pixel position to tile coordinates. The asserts that follow require the closed
    // door to be aligned to the 16-pixel grid.
    const int32_t column = static_cast<int32_t>(closedX) / 16, row = static_cast<int32_t>(closedY) / 16;
    ASSERT_EQ(closedX, column * 16);
    ASSERT_EQ(closedY, row * 16);
    // Tile value 0 in both cells means the door covers an empty two-tile hole.
    EXPECT_EQ(level.getTile(column, row), 0);
    EXPECT_EQ(level.getTile(column + 1, row), 0);

    CrowdAtTheDoor crowd(state);
    int32_t steps = 0;
    // An ASSERT inside the lambda only returns from the lambda, so each call is wrapped in
    // ASSERT_NO_FATAL_FAILURE to end the test. Each step checks that both players survive and that
    // the door is at exactly its closed or its open position.
    const auto stepAndCheck = [&] {
        step();
        ++steps;
        ASSERT_TRUE(state.player1->alive && state.player2->alive) << "step " << steps;
        const bool open = door.isActive;
        ASSERT_EQ(door.x, open ? closedX + 32 : closedX) << "step " << steps << (open ? ", open" : ", closed");
        ASSERT_EQ(door.y, open ? closedY + 1 : closedY) << "step " << steps << (open ? ", open" : ", closed");
    };
    // The first step is the door's first collision: it must not be pushed there either.
    crowd.pressIn();
    ASSERT_NO_FATAL_FAILURE(stepAndCheck());

    auto& p1 = *state.player1;
    const auto& lever = *state.lever;
    int32_t opened = 0;
    // Five cycles. Each one runs twelve closed steps with the crowd pressing in every fourth step,
    // then a pull, then the open period with pressing every tenth timer value, then the closing
    // step.
    for (int32_t pull = 0; pull < 5; pull++) {
        for (int32_t i = 0; i < 12; i++) {
            if (i % 4 == 0) crowd.pressIn();
            ASSERT_NO_FATAL_FAILURE(stepAndCheck());
        }
        ASSERT_FALSE(door.isActive);
        crowd.standOn();
        p1.setPosition(lever.x + 1, lever.y + 1);
        p1.velocity->set(0, 0);
        key('Q', true);
        ASSERT_NO_FATAL_FAILURE(stepAndCheck());
        key('Q', false);
        ASSERT_TRUE(door.isActive) << "pull " << pull;
        ++opened;
        while (state.trapTimer > 0) {
            if (state.trapTimer % 10 == 0) crowd.pressIn();
            ASSERT_NO_FATAL_FAILURE(stepAndCheck());
        }
        // It closes in the next step, under whoever stands on it.
        crowd.standOn();
        ASSERT_NO_FATAL_FAILURE(stepAndCheck());
        ASSERT_FALSE(door.isActive) << "pull " << pull;
    }
    EXPECT_EQ(opened, 5);
}

// However ready to fight, the crowd keeps the peace for the first 600 steps of a match and
// may fight from the 601st.
TEST_F(PlayStateTest, CrowdNeverAttacksBeforeStepSixHundredAndOne) {
    PlayState& state = s();
    std::vector<std::shared_ptr<game::NPC>> crowd;
    for (int i = 0; i < state.npcs->length; i++) {
        crowd.push_back(std::dynamic_pointer_cast<game::NPC>(state.npcs->get_members()->at(i)));
        ASSERT_NE(crowd.back(), nullptr);
        crowd.back()->attackChance = 1;
    }
    for (int32_t n = 1; n <= 600; n++) {
        step();
        ASSERT_EQ(state.framesElapsed, n);
        for (const auto& npc : crowd) ASSERT_FALSE(npc->attacking) << "step " << n;
    }
    step();
    ASSERT_EQ(state.framesElapsed, 601);
    for (const auto& npc : crowd) {
        ASSERT_TRUE(npc->alive);
        EXPECT_TRUE(npc->attacking);
        EXPECT_EQ(npc->attackTimer, 1);  // started in this very step
    }
}

TEST_F(PlayStateTest, TeleportersCarryInteractingFiguresToTheirPartner) {
    PlayState& state = s();
    auto& p1 = *state.player1;
    const auto from = state.getTeleporterById(0);
    const auto to = state.getTeleporterById(from->relatedId);
    ASSERT_NE(to, nullptr);
    const double x = p1.x, y = p1.y;
    // Player 1 is not interacting, so the teleporter leaves the player where it found them.
    state.manageTeleporters(from, state.player1);
    EXPECT_EQ(p1.x, x);  // not interacting
    EXPECT_EQ(p1.y, y);
    p1.interacting = true;
    state.manageTeleporters(from, state.player1);
    EXPECT_FALSE(p1.interacting);
    // The player arrives horizontally centred on the partner (its x plus half its width), at the
    // partner's top y, and the interact flag is used up.
    EXPECT_EQ(p1.x, to->x + to->width * 0.5);
    EXPECT_EQ(p1.y, to->y);
    // A partner that does not exist: nothing happens.
    auto lost = std::make_shared<game::Teleporter>(0, 0, game::ThingyType::DOOR, "", 99, 123);
    p1.interacting = true;
    state.manageTeleporters(lost, state.player1);
    // No partner was found, so the interact flag is left set and the position is unchanged.
    EXPECT_TRUE(p1.interacting);
    EXPECT_EQ(p1.y, to->y);
}

TEST_F(PlayStateTest, BlowsLandOnTheThirdAttackStepBothWays) {
    PlayState& state = s();
    auto& a = *state.player1;
    const auto npc = std::dynamic_pointer_cast<game::NPC>(state.npcs->get_members()->at(0));
    ASSERT_NE(npc, nullptr);
    auto& b = *npc;
    b.health = 300;
    a.attacking = true;
    a.attackTimer = 2;
    state.entityToEntity(state.player1, npc);
    // Timer 2 is not yet the striking step, so no damage is done.
    EXPECT_EQ(b.health, 300);
    a.attackTimer = 3;
    b.attacking = true;
    b.attackTimer = 3;
    const double before = a.health;
    const int32_t gibsBefore = state.particles->length;
    // With both timers at 3, one call lands both blows. The NPC loses 101 and player 1 loses the
    // NPC's attackDmg, and gibs are added.
    state.entityToEntity(state.player1, npc);
    EXPECT_EQ(b.health, 300 - 101);
    EXPECT_EQ(a.health, before - b.attackDmg);
    EXPECT_GT(state.particles->length, gibsBefore);
}

TEST_F(PlayStateTest, GibBurstsAreFullOnlyAtTheNormalStep) {
    PlayState& state = s();
    nyx::NyxG::elapsed = 0.016;
    // At an elapsed time of 0.016 the burst is full: at least three particles, in a multiple of
    // three.
    state.makeGibs(100, 100);
    EXPECT_GE(state.particles->length, 3);
    const int32_t full = state.particles->length;
    EXPECT_EQ(full % 3, 0);
    nyx::NyxG::elapsed = 0.018;
    // At any other elapsed time only one particle is added. Passing true makes it a happy one.
    state.makeGibs(100, 100, true);
    EXPECT_EQ(state.particles->length, full + 1);
    EXPECT_TRUE(state.particles->member(full)->happy);
}

TEST_F(PlayStateTest, LivesMasksShowHealthAndHideLostLives) {
    PlayState& state = s();
    auto& p1 = *state.player1;
    p1.health = 50;
    step();
    // The mask at index lives shows health/100, here 50 → 0.5, while the masks below it stay at 1.
    EXPECT_DOUBLE_EQ(state.player1LivesMask[2]->alpha, 0.5);
    EXPECT_EQ(state.player1LivesMask[1]->alpha, 1);
    p1.lives = 1;
    p1.health = 100;
    step();
    EXPECT_EQ(state.player1LivesMask[1]->alpha, 1);
    // After one life is lost (lives 1), mask 2 is hidden at 0 and mask 1 now carries the health.
    EXPECT_EQ(state.player1LivesMask[2]->alpha, 0);
    p1.lives = 0;
    p1.health = 25;
    step();
    EXPECT_DOUBLE_EQ(state.player1LivesMask[0]->alpha, 0.25);
    EXPECT_EQ(state.player1LivesMask[1]->alpha, 0);
    EXPECT_EQ(state.player1LivesMask[2]->alpha, 0);
    EXPECT_EQ(state.player2LivesMask[2]->alpha, 1);
}

TEST_F(PlayStateTest, DecidedMatchSpraysTheWinnerAndReturnsToTheTitleClean) {
    decide();
    const auto old = play();
    step();
    EXPECT_TRUE(old->player1->winState);
    ASSERT_GE(old->particles->length, 3);
    for (int i = 0; i < old->particles->length; i++) EXPECT_TRUE(old->particles->member(i)->happy);
    EXPECT_EQ(old->player1->lives, 2);  // the winner has spare lives
    // Key code 32 is the space bar, pressed once the match is decided.
    key(32, true);
    step();
    // The group kill rebuilt the winner's look: it must not stay on the stage.
    for (const auto* group : {old->players.get(), old->npcs.get()}) {
        for (int i = 0; i < group->length; i++) {
            const auto figure = std::dynamic_pointer_cast<game::Entity>(group->get_members()->at(i));
            ASSERT_NE(figure, nullptr);
            EXPECT_FALSE(figure->body && figure->body->get_parent()) << i;
            EXPECT_FALSE(figure->arms && figure->arms->get_parent()) << i;
        }
    }
    EXPECT_FALSE(onStage(*old->player1));
    EXPECT_FALSE(old->exists);
    step();
    EXPECT_NE(std::dynamic_pointer_cast<game::MenuState>(nyx::NyxG::get_state()), nullptr);
    // The destroyed match leaves nothing behind: no registry handles, no music timer.
    EXPECT_EQ(game::Reg::_level, nullptr);
    EXPECT_EQ(game::Reg::aggressionMap, nullptr);
    EXPECT_EQ(old->soundManager->yourTimer, nullptr);
}

TEST_F(PlayStateTest, DestroyMidMatchReleasesMusicPadsAndLook) {
    const auto old = play();
    // Switching state directly, with no decided match, still destroys the old play state at the
    // next step.
    nyx::NyxG::switchState(std::make_shared<game::MenuState>());
    step();
    EXPECT_EQ(old->soundManager->yourTimer, nullptr);
    EXPECT_FALSE(onStage(*old->player1));
    EXPECT_FALSE(onStage(*old->player2));
    EXPECT_EQ(game::Reg::_level, nullptr);
    EXPECT_EQ(game::Reg::aggressionMap, nullptr);
    // The pad readers no longer listen.
    pad(kit::JoystickEvent::BUTTON_DOWN, 0, 2);
    EXPECT_TRUE(old->gamepadUtilOne->getPressedbuttons().empty());
}

TEST_F(PlayStateTest, ParticlesStayBoundedHoweverLongTheEndGoesOn) {
    decide();
    step(300);
    const int32_t after300 = s().particles->length;
    step(300);
    const int32_t after600 = s().particles->length;
    // Each gib lives 135 steps and the winner sprays at least 3 a step: dead ones are made new
    // instead of piling up to 1,800 and more.
    EXPECT_LT(after600, 1500);
    EXPECT_LE(after600, after300 + 200);
    EXPECT_GT(s().particles->countLiving(), 0);
}

// Has no SetUp override, so the match is not started: the test can prepare assets first.
class PlayStateTileSetTest : public gametest::PlayFixture {};

TEST_F(PlayStateTileSetTest, TileSetWithTooFewTilesIsFatalAndNamesTheFile) {
    const auto before = std::filesystem::current_path();
    const auto dir = std::filesystem::path(::testing::TempDir()) / "small-tiles";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "assets" / "images");
    // Every listed asset as it is, but a tile set of only 4 tiles.
    for (const auto& id : kit::Assets::list()) {
        const auto path = kit::Assets::getPath(id);
        if (!path || id == PlayState::TILE_SET) continue;
        std::filesystem::create_directories((dir / id).parent_path());
        std::filesystem::copy_file(*path, dir / id);
    }
    // 64 by 16 pixels holds only four 16-pixel tiles.
    kit::BitmapData small(64, 16, true, 0xFF804020);
    const auto png = small.encodePNG();
    std::ofstream(dir / PlayState::TILE_SET, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
    std::filesystem::copy_file(before / "manifest", dir / "manifest");
    // Moving into the scratch directory makes the manifest's relative asset paths resolve to the
    // copies.
    std::filesystem::current_path(dir);
    kit::Assets::init("manifest");
    try {
        start();
        ADD_FAILURE() << "no error";
    } catch (const nyx::util::NyxError& e) {
        // The error must name the tile set file, here "assets/images/woodTileSet.png".
        EXPECT_NE(std::string(e.what()).find("assets/images/woodTileSet.png"), std::string::npos) << e.what();
    }
    // Restores the working directory and the real manifest so that later tests load the real
    // assets.
    std::filesystem::current_path(before);
    kit::Assets::init("manifest");
}

}  // namespace
