// Figures: construction, storeys, placement, motion limits, jump, attack and run timing, the
// look on the stage and its placement, the limb animations, the aggression a figure writes,
// players' lives, and the names the play state calls.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "FigureFixture.h"
#include "animation/AnimationManager.h"
#include "animation/AnimationState.h"
#include "game/Entity.h"
#include "game/NPC.h"
#include "game/Player.h"
#include "kit/Sprite.h"
#include "kit/Tilesheet.h"
#include "nyx/group/NyxGroup.h"
#include "nyx/util/NyxPoint.h"
#include "nyx/util/NyxReflect.h"

using game::Entity;
using game::Player;
using nyx::NyxObject;
using nyx::util::Dynamic;

namespace gametest {
namespace {

// Adds two helpers to the figure stage, which already provides zoom 8/3, a 720-wide game, a seeded
// random source and blank limb sheets.
class EntityTest : public FigureFixture {
protected:
    // A figure standing on a floor at (x, y).
    static std::shared_ptr<Entity> standingAt(double x, double y) {
        // The velocity is reset so that the constructor's upward pop of -100 does not carry into
        // the checks, and FLOOR marks the figure as grounded for the jump and gait logic.
        auto e = std::make_shared<Entity>();
        e->setPosition(x, y);
        e->velocity->set(0, 0);
        e->touching = NyxObject::FLOOR;
        return e;
    }
    static std::string current(const animation::AnimationManager& m) {
        // Finds the name by pointer identity with currentState, and yields an empty string if no
        // state matches, for example when no state is selected.
        for (const auto& [name, state] : m.animationStates)
            if (state == m.currentState) return name;
        return "";
    }
};

TEST_F(EntityTest, NewFigureHasItsMotionLimitsAndALookOnTheStage) {
    // The children already on the stage are counted first, so that only the four objects of this
    // figure are compared.
    const int before = onStage();
    auto e = std::make_shared<Entity>();
    EXPECT_EQ(e->health, 100);
    EXPECT_EQ(e->maxVelocity->x, 80);
    EXPECT_EQ(e->drag->x, 640);
    EXPECT_EQ(e->acceleration->y, 1500);
    EXPECT_EQ(e->velocity->y, -100);  // the pop of the look, from the first maximum of 500
    EXPECT_FALSE(e->attacking || e->running || e->interacting || e->winState);
    EXPECT_EQ(e->attackTimerLimit, 9);
    EXPECT_EQ(e->idleTimerLimit, 120);
    EXPECT_EQ(e->attackDmg, 0);
    EXPECT_FALSE(e->forceComplexRender);
    EXPECT_FALSE(e->antialiasing);
    // The look's sizes and the jump strength that follows from the height.
    EXPECT_GE(e->w, 5);
    EXPECT_LE(e->w, 14);
    EXPECT_GE(e->h, 10);
    EXPECT_LE(e->h, 29);
    EXPECT_GE(e->headSize, 2);
    EXPECT_LE(e->headSize, 2 + 4);
    // The jump strength falls as the figure grows. For h = 20: 600 / 10 + 420 = 480.
    EXPECT_DOUBLE_EQ(e->maxVelocity->y, 600 / (e->h * 0.5) + 420);
    // The hit box is a transparent w x h picture.
    EXPECT_EQ(e->width, e->w);
    EXPECT_EQ(e->height, e->h);
    ASSERT_NE(e->get_pixels(), nullptr);
    // An alpha byte of 0 in the top-left pixel means the hit box is drawn as nothing.
    EXPECT_EQ(e->get_pixels()->getPixel32(0, 0) >> 24, 0u);
    // Body, head, legs and arms, stacked in that order.
    ASSERT_EQ(onStage(), before + 4);
    auto stage = kit::Lib::stage();
    EXPECT_EQ(stage->getChildAt(before), e->body);
    EXPECT_EQ(stage->getChildAt(before + 1), e->head);
    EXPECT_EQ(stage->getChildAt(before + 2), e->legs);
    EXPECT_EQ(stage->getChildAt(before + 3), e->arms);
    // Colours: an opaque body, the head and limbs from its analogous harmony.
    EXPECT_EQ(static_cast<uint32_t>(e->primaryColour) >> 24, 0xFFu);
    // Graphics commands store the colour without its alpha byte, so the opaque ARGB value is
    // masked to its low 24 bits.
    EXPECT_EQ(e->body->get_graphics().commands()[0].color, static_cast<uint32_t>(e->primaryColour) & 0xFFFFFF);
    EXPECT_EQ(e->head->get_graphics().commands()[0].color, static_cast<uint32_t>(e->secondaryColour) & 0xFFFFFF);
    // The legs are tinted through colour-transform offsets that carry the three channels of the
    // tertiary colour. The arms must have the same transform.
    const auto tint = e->legs->get_transform().get_colorTransform();
    const auto t = static_cast<uint32_t>(e->tertiaryColour);
    EXPECT_EQ(tint.redOffset, (t >> 16) & 0xFF);
    EXPECT_EQ(tint.greenOffset, (t >> 8) & 0xFF);
    EXPECT_EQ(tint.blueOffset, t & 0xFF);
    EXPECT_EQ(tint.alphaOffset, 0);
    EXPECT_EQ(tint.redMultiplier, 1);
    EXPECT_TRUE(e->arms->get_transform().get_colorTransform().equals(tint));
    // Scales: the limbs' own, then the zoom.
    EXPECT_DOUBLE_EQ(e->body->get_scaleX(), ZOOM);
    EXPECT_DOUBLE_EQ(e->head->get_scaleY(), ZOOM);
    // For w = 10 the leg scale is 10 / 20 / 3 * 8 / 3, about 0.444.
    EXPECT_DOUBLE_EQ(e->legs->get_scaleX(), e->w / 20.0 / 3 * ZOOM);
    EXPECT_DOUBLE_EQ(e->legs->get_scaleY(), e->h / 40.0 / 3 * ZOOM);
    EXPECT_DOUBLE_EQ(e->arms->get_scaleX(), e->w / 10.0 / 3 * ZOOM);
    EXPECT_DOUBLE_EQ(e->arms->get_scaleY(), e->h / 30.0 / 3 * ZOOM);
    // The first selections.
    EXPECT_EQ(current(*e->animationManagerLegs), "idle");
    EXPECT_EQ(current(*e->animationManagerArms), "idle1");
}

TEST_F(EntityTest, TheBodyIsHalfTheHitBoxAndTheHeadACircleWithAScribble) {
    auto e = std::make_shared<Entity>();
    const auto& body = e->body->get_graphics().commands();
    ASSERT_GE(body.size(), 2u);
    // The first command is the fill that carries the primary colour; the second is the rectangle,
    // only half the hit box tall.
    EXPECT_EQ(body[1].op, kit::Graphics::Command::Op::RECT);
    EXPECT_EQ(std::vector<double>(body[1].v, body[1].v + 4), (std::vector<double>{0, 0, double(e->w), e->h * 0.5}));
    const auto& head = e->head->get_graphics().commands();
    ASSERT_GE(head.size(), 4u);
    EXPECT_EQ(head[1].op, kit::Graphics::Command::Op::CIRCLE);
    // The first three values of the circle are compared: 0, half the head size, and the head size.
    EXPECT_EQ(std::vector<double>(head[1].v, head[1].v + 3),
              (std::vector<double>{0, e->headSize * 0.5, double(e->headSize)}));
    // A grey fill, then 14 to 28 straight lines to points of non-negative coordinates.
    EXPECT_EQ(head[3].op, kit::Graphics::Command::Op::BEGIN_FILL);
    const uint32_t grey = head[3].color;
    // Shifting by 16 also takes in any alpha bits, so equality here needs those bits to be zero as
    // well as red to equal blue.
    EXPECT_EQ(grey >> 16, grey & 0xFF);
    EXPECT_EQ((grey >> 8) & 0xFF, grey & 0xFF);
    int lines = 0;
    // Every LINE_TO is counted wherever it falls in the list, and each must point to non-negative
    // coordinates.
    for (const auto& c : head) {
        if (c.op != kit::Graphics::Command::Op::LINE_TO) continue;
        ++lines;
        EXPECT_GE(c.v[0], 0);
        EXPECT_GE(c.v[1], 0);
    }
    EXPECT_GE(lines, 14);
    EXPECT_LE(lines, 28);
}

TEST_F(EntityTest, LimbSheetsAreCutIntoTheirAnimations) {
    // A run of tiles: the first tile id, the number of tiles, the frame rate and the top of the
    // row in the sheet.
    struct Range {
        const char* name;
        int first, count, rate;
        double y;  // the row's top
    };
    struct Sheet {
        const char* what;
        std::vector<Range> ranges;
        double frameW, frameH;
    };
    auto e = std::make_shared<Entity>();
    // Tile i of a range must lie at x = i * frameW on its row. For example, leg run frame 2 is
    // tile 11, at (240, 414, 120, 69). The leg rows are 138 apart, two frame heights.
    const Sheet legs{"legs", {{"walk", 0, 9, 3, 0}, {"run", 9, 9, 1, 414}, {"jump", 18, 9, 3, 276}, {"idle", 27, 2, 15, 138}},
                     120, 69};
    // The arm rows are multiples of 66, and walk and run share row 0. The fixture's full arm sheet
    // is 858 = 13 * 66 tall and 1500 = 10 * 150 wide, enough for the 10-frame attacks.
    const Sheet arms{"arms",
                     {{"walk", 0, 9, 3, 0},
                      {"run", 9, 9, 1, 0},
                      {"attack1", 18, 10, 3, 594},
                      {"attack2", 28, 10, 3, 132},
                      {"idle1", 38, 5, 3, 660},
                      {"idle2", 43, 10, 3, 264},
                      {"idle3", 53, 8, 3, 792},
                      {"idle4", 61, 2, 15, 396}},
                     150, 66};
    // Each manager is paired with the sheet it is expected to have cut.
    for (const auto& [manager, sheet] : {std::pair{e->animationManagerLegs, legs}, std::pair{e->animationManagerArms, arms}}) {
        int tiles = 0;
        for (const Range& r : sheet.ranges) {
            const auto& state = manager->animationStates.at(r.name);
            std::vector<int32_t> ids;
            for (int i = 0; i < r.count; ++i) ids.push_back(r.first + i);
            EXPECT_EQ(state->frames, ids) << sheet.what << " " << r.name;
            EXPECT_EQ(state->frameRate, r.rate) << sheet.what << " " << r.name;
            for (int i = 0; i < r.count; ++i) {
                const auto rect = manager->tileSheet->getTileRect(r.first + i);
                ASSERT_TRUE(rect);
                EXPECT_TRUE(rect->equals(kit::Rectangle(i * sheet.frameW, r.y, sheet.frameW, sheet.frameH)))
                    << sheet.what << " " << r.name << " " << i;
            }
            tiles += r.count;
        }
        // The tile counts must add up: 9 + 9 + 9 + 2 = 29 for the legs, and 63 for the arms.
        EXPECT_EQ(manager->addedTiles, tiles) << sheet.what;
        // Matching the count means no animation state exists beyond those listed.
        EXPECT_EQ(manager->animationStates.size(), sheet.ranges.size()) << sheet.what;
    }
}

TEST_F(EntityTest, GetRowGivesTheStorey) {
    auto e = std::make_shared<Entity>();
    const struct {
        Dynamic y;
        int row;
    } cases[] = {{-5.0, 0}, {115.0, 0}, {115.5, 1}, {200, 1}, {280.0, 2}, {280.5, 3}, {1e300, 3},
                 {std::numeric_limits<double>::quiet_NaN(), 3}, {Dynamic(), 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(e->getRow(c.y), c.row) << c.y.toString();
        // The call by name through reflection must give the same row as the direct call.
        EXPECT_EQ(nyx::util::NyxReflect::callMethod(e, "getRow", {c.y}).asInt(), c.row) << c.y.toString();
    }
    // Called by name without an argument, as with null.
    EXPECT_EQ(nyx::util::NyxReflect::callMethod(e, "getRow").asInt(), 3);
}

TEST_F(EntityTest, PlaceRandomPicksAColumnAndOneOfFourStoreys) {
    auto e = std::make_shared<Entity>();
    std::set<double> xs, ys;
    // 2000 draws from the seeded source are enough to reach every one of the four storeys and 28
    // columns.
    for (int i = 0; i < 2000; ++i) {
        e->placeRandom();
        xs.insert(e->x);
        ys.insert(e->y);
    }
    EXPECT_EQ(ys, (std::set<double>{96, 176, 256, 304}));
    std::set<double> columns;
    // The columns run from 8 * 16 to 35 * 16.
    for (int c = 8; c < 36; ++c) columns.insert(c * 16);
    EXPECT_EQ(xs, columns);  // 128 ... 560
}

TEST_F(EntityTest, RunningRaisesTheSpeedLimitOnly) {
    auto e = std::make_shared<Entity>();
    e->running = true;
    // Running doubles the horizontal limit from 80 to 160 and leaves drag alone. Turning it off
    // restores 80.
    e->runningCheck();
    EXPECT_EQ(e->maxVelocity->x, 160);
    EXPECT_EQ(e->drag->x, 640);
    e->running = false;
    e->runningCheck();
    EXPECT_EQ(e->maxVelocity->x, 80);
}

TEST_F(EntityTest, JumpOnlyFromTheFloor) {
    auto e = standingAt(200, 96);
    auto legs = e->animationManagerLegs->currentState;
    // The leg frame is set to 1 so that the test can see whether jump resets it.
    legs->setCurrentFrame(1);
    e->touching = NyxObject::NONE;
    // In the air, jump changes neither the velocity nor the leg frame.
    e->jump();
    EXPECT_EQ(e->velocity->y, 0);
    EXPECT_EQ(legs->currentFrame, 1);
    // The floor bit is tested on its own, so a wall touched at the same time does not block the
    // jump.
    e->touching = NyxObject::FLOOR | NyxObject::LEFT;
    e->jump();
    // The jump speed is half the vertical limit; for h = 20 that is -240. The leg animation
    // restarts at frame 0.
    EXPECT_DOUBLE_EQ(e->velocity->y, -0.5 * e->maxVelocity->y);
    EXPECT_EQ(legs->currentFrame, 0);
}

TEST_F(EntityTest, AnAttackLastsTenCalls) {
    auto e = std::make_shared<Entity>();
    // A call made while not attacking leaves the timer at 0.
    e->attackDelay();
    EXPECT_FALSE(e->attacking);
    EXPECT_EQ(e->attackTimer, 0);
    e->attacking = true;
    // The timer counts up to attackTimerLimit (9), and the tenth call clears both the flag and the
    // timer. An attack therefore spans limit + 1 calls.
    for (int call = 1; call <= 9; ++call) {
        e->attackDelay();
        EXPECT_TRUE(e->attacking) << call;
        EXPECT_EQ(e->attackTimer, call);
    }
    e->attackDelay();
    EXPECT_FALSE(e->attacking);
    EXPECT_EQ(e->attackTimer, 0);
}

// The four display objects at zoom 8/3, for a figure at (100, 50) turned by its acceleration.
TEST_F(EntityTest, PlacementFollowsFacing) {
    for (const bool left : {true, false}) {
        auto e = standingAt(100, 50);
        // postUpdate takes the facing from the sign of the horizontal acceleration.
        e->acceleration->set_x(left ? -5 : 5);
        e->postUpdate();
        const double z = ZOOM, w = e->w, h = e->h, s = left ? -1 : 1;
        const char* which = left ? "left" : "right";
        EXPECT_EQ(e->facing, left ? NyxObject::LEFT : NyxObject::RIGHT);
        // When the figure faces left, its origin moves right by w and its scale is negated, so the
        // drawing still covers x to x + w. For w = 10: left 110 * 8/3 ≈ 293.3, right 100 * 8/3 ≈
        // 266.7.
        const double bodyX = (100 + (left ? w : 0)) * z;
        EXPECT_NEAR(e->body->get_x(), bodyX, 1e-9) << which;
        EXPECT_NEAR(e->body->get_y(), 50 * z, 1e-9) << which;
        EXPECT_NEAR(e->head->get_x(), (w * 0.5 + 100) * z, 1e-9) << which;
        // The head size is subtracted unscaled, while the 10-unit lift is scaled by the zoom.
        EXPECT_NEAR(e->head->get_y(), 50 * z - e->headSize - 10 * z, 1e-9) << which;
        // From the body's origin the legs sit 1.5 widths and the arms 3.25 widths along the
        // facing, both scaled by the zoom.
        EXPECT_NEAR(e->legs->get_x(), bodyX + s * 1.5 * w * z, 1e-9) << which;
        EXPECT_NEAR(e->legs->get_y(), 50 * z + h * 0.5 * z, 1e-9) << which;
        EXPECT_NEAR(e->arms->get_x(), bodyX + s * 3.25 * w * z, 1e-9) << which;
        EXPECT_NEAR(e->arms->get_y(), 50 * z + h / 12 * z, 1e-9) << which;
        // The body drawing faces the figure's way, the limb pictures the other.
        EXPECT_NEAR(e->body->get_scaleX(), s * z, 1e-12) << which;
        EXPECT_NEAR(e->head->get_scaleX(), s * z, 1e-12) << which;
        // The limb pictures carry the opposite sign from the body, so they are mirrored relative
        // to it.
        EXPECT_NEAR(e->legs->get_scaleX(), -s * w / 20 / 3 * z, 1e-12) << which;
        EXPECT_NEAR(e->arms->get_scaleX(), -s * w / 10 / 3 * z, 1e-12) << which;
        EXPECT_NEAR(e->legs->get_scaleY(), h / 40 / 3 * z, 1e-12) << which;
        // The drawn body covers the hit box's columns whichever way it faces.
        const auto bounds = e->body->getBounds(kit::Lib::stage().get());
        EXPECT_NEAR(bounds.x, 100 * z, 1e-9) << which;
        EXPECT_NEAR(bounds.width, w * z, 1e-9) << which;
    }
}

TEST_F(EntityTest, NoAccelerationKeepsTheFacing) {
    auto e = standingAt(100, 50);
    e->set_facing(NyxObject::LEFT);
    // With zero acceleration there is no sign to follow, so the facing set just before must stay.
    e->acceleration->set_x(0);
    e->postUpdate();
    EXPECT_EQ(e->facing, NyxObject::LEFT);
}

TEST_F(EntityTest, LegsFollowTheGaitOnlyOnTheFloor) {
    // The inputs are the horizontal speed, running and floor contact; the outputs are the expected
    // leg and arm animations, where a null arm name is not checked.
    struct Case {
        double vx;
        bool running, onFloor;
        const char* legs;
        const char* arms;
    };
    // A speed of 1 or less counts as standing and 1.5 walks. Running at -30 runs, so only the size
    // of the speed counts. In the air the constructor's idle and idle1 remain.
    const Case cases[] = {
        {0, false, true, "idle", nullptr},  {1, false, true, "idle", nullptr},  {1.5, false, true, "walk", "walk"},
        {-30, true, true, "run", "run"},    {30, true, false, "idle", "idle1"},  // in the air nothing changes
    };
    for (const auto& c : cases) {
        auto e = standingAt(200, 96);
        e->velocity->set_x(c.vx);
        e->running = c.running;
        e->touching = c.onFloor ? NyxObject::FLOOR : NyxObject::NONE;
        e->postUpdate();
        EXPECT_EQ(current(*e->animationManagerLegs), c.legs) << c.vx;
        if (c.arms) {
            EXPECT_EQ(current(*e->animationManagerArms), c.arms) << c.vx;
        }
        // Each step draws the arms; the legs only on the floor.
        EXPECT_EQ(e->legs->get_graphics().commands().size(), c.onFloor ? 1u : 0u) << c.vx;
        EXPECT_EQ(e->arms->get_graphics().commands().size(), 1u) << c.vx;
    }
}

TEST_F(EntityTest, ArmsStrikeWhileAttackingAndIdleInPosesOf120Steps) {
    auto e = standingAt(200, 96);
    // Attacking takes precedence even in the air: the arms switch to attack2 and the idle count is
    // cleared.
    e->attacking = true;
    e->idleTimer = 7;
    e->touching = NyxObject::NONE;  // in the air too
    e->postUpdate();
    EXPECT_EQ(current(*e->animationManagerArms), "attack2");
    EXPECT_EQ(e->idleTimer, 0);
    // Standing: a pose is chosen when the count is 0 or full, and kept in between.
    e->attacking = false;
    e->touching = NyxObject::FLOOR;
    // idle1 is never among the random poses, which is why forcing it below makes any new choice
    // visible at once.
    const std::set<std::string> poses{"idle2", "idle3", "idle4"};
    e->postUpdate();
    const std::string first = current(*e->animationManagerArms);
    EXPECT_TRUE(poses.count(first)) << first;
    EXPECT_EQ(e->idleTimer, 1);
    // Through steps 1 to 119 the forced idle1 must survive, and the count reaches 120. The next
    // step picks a pose and sets the count to 1, so a pose lasts idleTimerLimit steps.
    for (int i = 1; i < 120; ++i) {
        e->animationManagerArms->setAnimationState("idle1");  // a change would show at once
        e->postUpdate();
        ASSERT_EQ(current(*e->animationManagerArms), "idle1") << i;
    }
    EXPECT_EQ(e->idleTimer, 120);
    e->postUpdate();
    EXPECT_TRUE(poses.count(current(*e->animationManagerArms)));
    EXPECT_EQ(e->idleTimer, 1);
}

TEST_F(EntityTest, TheWinnerStandsStillJumpsAndTurns) {
    auto e = standingAt(200, 96);
    e->winState = true;
    e->running = e->interacting = e->attacking = true;
    e->velocity->set_x(50);
    e->set_facing(NyxObject::RIGHT);
    e->idleTimer = 0;
    // In the win state, postUpdate clears running, interacting and attacking, stops the horizontal
    // motion, shows idle1 and advances the idle count.
    e->postUpdate();
    EXPECT_FALSE(e->running || e->interacting || e->attacking);
    EXPECT_EQ(e->velocity->x, 0);
    EXPECT_EQ(current(*e->animationManagerArms), "idle1");
    EXPECT_EQ(e->idleTimer, 1);
    e->idleTimer = 120;
    // When the count is full, the winner turns to the other side, jumps with half the vertical
    // limit, and starts the count again at 1.
    e->postUpdate();  // turns, jumps, and leaves an acceleration the play state clears
    EXPECT_EQ(e->facing, NyxObject::LEFT);
    EXPECT_DOUBLE_EQ(e->velocity->y, -0.5 * e->maxVelocity->y);
    EXPECT_EQ(e->acceleration->x, 2);
    EXPECT_EQ(e->idleTimer, 1);
    // Clearing the acceleration does what the play state would do; with no acceleration postUpdate
    // keeps the new facing.
    e->acceleration->set_x(0);
    e->postUpdate();
    EXPECT_EQ(e->facing, NyxObject::LEFT);  // one turn only
}

TEST_F(EntityTest, StandingFigureWarmsItsNeighbourhood) {
    // A y of 96 lies in row 0, so every write should land in that row of the 720 x 4 map.
    auto& map = newMap();
    auto e = standingAt(300, 96);
    e->updateAggression();
    // Own column: +1 and the d = 0 share from both sides; then (50 - d) * 0.00005 each side.
    EXPECT_NEAR(map.get(300, 0), 1 + 2 * 50 * 0.00005, 1e-12);
    for (int d : {1, 10, 49}) {
        EXPECT_NEAR(map.get(300 + d, 0), (50 - d) * 0.00005, 1e-12) << d;
        EXPECT_NEAR(map.get(300 - d, 0), (50 - d) * 0.00005, 1e-12) << d;
    }
    EXPECT_EQ(map.get(350, 0), 0);
    EXPECT_EQ(map.get(250, 0), 0);
    for (int row : {1, 2, 3})
        for (int c = 0; c < 720; ++c) ASSERT_EQ(map.get(c, row), 0) << c << ", " << row;
    // A dead figure still called keeps contributing from where it was.
    e->kill();
    newMap();
    e->updateAggression();
    EXPECT_NEAR(game::Reg::aggressionMap->get(300, 0), 1 + 2 * 50 * 0.00005, 1e-12);
    // A moving figure adds nothing.
    newMap();
    // A speed of 1 with neither attack nor run set must leave the whole map at zero.
    e->velocity->set_x(1);
    e->updateAggression();
    for (double v : game::Reg::aggressionMap->members) ASSERT_EQ(v, 0);
}

TEST_F(EntityTest, AggressionSourcesAddUpAndStayFinite) {
    struct Case {
        const char* name;
        bool attacking, running;
        double vx;
        // own is the figure's column, and at1, at100 and at200 are columns 1, 100 and 200 to its
        // right; 399 mirrors 401.
        double own, at1, at100, at200;  // own column, and d = 1, 100 to the right
    };
    // stand0 = 1.005 is a standing figure's own column, and stand1 = 0.00245 is its value at d =
    // 1.
    const double stand0 = 1 + 2 * 50 * 0.00005, stand1 = 49 * 0.00005;
    const Case cases[] = {
        // At d = 0 the inverse-distance sources add their d = 1 value from each side.
        {"attack", true, false, 5, 1 + 2 + 2, 2, 0.02, 0},
        {"run", false, true, 5, 1 + 0.5 + 0.5, 0.5, 0, 0},
        {"attack standing", true, false, 0, 5 + stand0, 2 + stand1, 0.02, 0},
        {"all three", true, true, 0, 5 + 2 + stand0, 2 + 0.5 + stand1, 0.02, 0},
    };
    for (const auto& c : cases) {
        auto& map = newMap();
        // A y of 180 lies in row 1, which every check below reads.
        auto e = standingAt(400, 180);
        e->attacking = c.attacking;
        e->running = c.running;
        e->velocity->set_x(c.vx);
        e->updateAggression();
        EXPECT_NEAR(map.get(400, 1), c.own, 1e-12) << c.name;
        EXPECT_NEAR(map.get(401, 1), c.at1, 1e-12) << c.name;
        EXPECT_NEAR(map.get(399, 1), c.at1, 1e-12) << c.name;
        EXPECT_NEAR(map.get(500, 1), c.at100, 1e-12) << c.name;
        EXPECT_NEAR(map.get(600, 1), c.at200, 1e-12) << c.name;
        // Every cell must stay finite, including the figure's own column, which has d = 0.
        for (double v : map.members) ASSERT_TRUE(std::isfinite(v)) << c.name;
    }
}

TEST_F(EntityTest, AggressionNearTheEdgesAndFromImpossiblePositions) {
    // Left edge: only columns x - d > 0 on that side; the right side is cut at the screen's width.
    auto& map = newMap();
    // At x = 3, column 1 is reached from x - 2 with (50 - 2) * 0.00005, and column 0 gets nothing.
    auto e = standingAt(3, 96);
    e->updateAggression();
    EXPECT_NEAR(map.get(0, 0), 0, 1e-12);
    EXPECT_NEAR(map.get(1, 0), 48 * 0.00005, 1e-12);  // from x - 2 only
    EXPECT_NEAR(map.get(5, 0), 48 * 0.00005, 1e-12);
    e->setPosition(715, 96);
    e->attacking = true;
    // Column 719 is d = 4 from 715: 2 / 4 for the attack plus (50 - 4) * 0.00005. The earlier
    // write at x = 3 could not reach that far.
    e->updateAggression();  // x + d reaches 719 and stops
    EXPECT_NEAR(map.get(719, 0), 2.0 / 4 + 46 * 0.00005, 1e-12);
    // Positions off the map reach it only through the spread that lands on it; far-off positions
    // and positions that are not numbers write nothing, and nothing fails.
    for (double x : {719.6, -30.0, 1e12, -1e300, std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()}) {
        auto& fresh = newMap();
        e->setPosition(x, 96);
        e->running = true;
        e->updateAggression();
        double sum = 0;
        for (double v : fresh.members) sum += v;
        if (x == 719.6) {
            EXPECT_NEAR(fresh.get(719, 0), 2.0 + 0.5 + 49 * 0.00005, 1e-12);  // from x - 1
        } else if (x == -30) {
            // Column 0 is d = 30 from -30: 2/30 + 0.5/30 + (50 - 30) * 0.00005.
            EXPECT_NEAR(fresh.get(0, 0), 2.0 / 30 + 0.5 / 30 + 20 * 0.00005, 1e-12);  // from x + 30
        } else {
            EXPECT_EQ(sum, 0) << x;
        }
    }
    // Without a map there is nothing to write.
    game::Reg::aggressionMap = nullptr;
    // With no map in the registry the call must return without writing or failing.
    e->updateAggression();
}

TEST_F(EntityTest, DestroyingTheLookTwiceIsHarmless) {
    const int before = onStage();
    auto e = std::make_shared<Entity>();
    auto body = e->body;
    // destroyGraphics takes the four objects off the stage and empties their drawings, but the
    // fields keep pointing at them.
    e->destroyGraphics();
    EXPECT_EQ(onStage(), before);
    EXPECT_EQ(body->get_parent(), nullptr);
    EXPECT_TRUE(body->get_graphics().commands().empty());
    EXPECT_EQ(e->body, body);  // the fields keep their objects
    // Repeated teardown, kill and double destroy must all be tolerated.
    EXPECT_NO_THROW(e->destroyGraphics());
    EXPECT_NO_THROW(e->kill());
    EXPECT_FALSE(e->alive);
    EXPECT_FALSE(e->exists);
    EXPECT_NO_THROW(e->destroy());
    EXPECT_NO_THROW(e->destroy());
    EXPECT_EQ(onStage(), before);
}

TEST_F(EntityTest, DestroyTakesTheLookOffTheStage) {
    const int before = onStage();
    auto e = std::make_shared<Entity>();
    e->destroy();
    EXPECT_EQ(onStage(), before);
    // A figure let go of without destroy takes its look with it.
    e = std::make_shared<Entity>();
    ASSERT_EQ(onStage(), before + 4);
    e = nullptr;
    EXPECT_EQ(onStage(), before);
}

TEST_F(EntityTest, ADeadFigureGetsNoLook) {
    const int before = onStage();
    auto e = std::make_shared<Entity>();
    e->kill();
    // The fields are nulled after kill, so generateGraphics must leave them null, and
    // destroyGraphics and postUpdate must cope with null limbs.
    e->body = e->head = e->legs = e->arms = nullptr;
    e->generateGraphics();
    EXPECT_EQ(e->body, nullptr);
    EXPECT_EQ(onStage(), before);
    EXPECT_NO_THROW(e->destroyGraphics());
    EXPECT_NO_THROW(e->postUpdate());
}

TEST_F(EntityTest, MissingOrShortLimbSheetIsAFatalErrorNamingTheFile) {
    const int before = onStage();
    // The noLegs manifest has no leg picture. The shortArms sheet is only 462 tall, while the arm
    // rows at 594, 660 and 792 need 858.
    for (const auto& [sheets, file] : {std::pair{"noLegs", Entity::LEG_SHEET}, std::pair{"shortArms", Entity::ARM_SHEET}}) {
        useSheets(sheets);
        ::testing::internal::CaptureStderr();
        try {
            std::make_shared<Entity>();
            ADD_FAILURE() << sheets;
        } catch (const nyx::util::NyxError& e) {
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
        }
        ::testing::internal::GetCapturedStderr();
        // Nothing of the unfinished look stays on the stage.
        EXPECT_EQ(onStage(), before) << sheets;
    }
}

TEST_F(EntityTest, PlayerHasThreeHeartsAndDeadlyBlows) {
    const int before = onStage();
    auto p = std::make_shared<Player>();
    // Two spare lives and the one in play make three, and a blow of 101 exceeds the full health of
    // 100.
    EXPECT_EQ(p->lives, 2);
    EXPECT_EQ(p->attackDmg, 101);
    EXPECT_EQ(p->health, 100);
    // While lives remain, kill restores health, takes a life and builds a fresh look in place of
    // the old one, so the stage count stays at four above the start.
    for (int kill = 1; kill <= 2; ++kill) {
        auto oldBody = p->body;
        p->health = -20;
        p->kill();
        EXPECT_TRUE(p->alive) << kill;
        EXPECT_TRUE(p->exists) << kill;
        EXPECT_EQ(p->health, 100);
        EXPECT_EQ(p->lives, 2 - kill);
        EXPECT_NE(p->body, oldBody);  // a new look, the old one gone
        EXPECT_EQ(oldBody->get_parent(), nullptr);
        EXPECT_EQ(onStage(), before + 4);
    }
    // With no lives left, kill ends the player, and the look leaves the stage.
    p->kill();
    EXPECT_FALSE(p->alive);
    EXPECT_FALSE(p->exists);
    EXPECT_EQ(onStage(), before);
}

// The play state reaches the figures only by name, through its groups.
TEST_F(EntityTest, PlayStateNamesReachEveryFigure) {
    newMap();
    auto players = std::make_shared<nyx::group::NyxGroup>();
    auto npcs = std::make_shared<nyx::group::NyxGroup>();
    auto entities = std::make_shared<nyx::group::NyxGroup>();
    auto p = std::make_shared<Player>();
    auto n = std::make_shared<game::NPC>(game::NpcType::AGGRESSOR);
    players->add(p);
    npcs->add(n);
    // The groups are nested, so calls made on entities reach both figures through the inner
    // groups, by property or method name.
    entities->add(players);
    entities->add(npcs);
    for (const char* field : {"interacting", "running", "winState"}) {
        entities->setAll(field, true);
        EXPECT_TRUE(nyx::util::NyxReflect::getProperty(p, field).asBool()) << field;
        EXPECT_TRUE(nyx::util::NyxReflect::getProperty(n, field).asBool()) << field;
    }
    for (const char* op : {"runningCheck", "postUpdate", "attackDelay", "updateAggression"}) {
        EXPECT_NO_THROW(entities->callAll(op)) << op;
    }
    // The speed is 160 because setAll had already turned running on for runningCheck.
    EXPECT_EQ(p->maxVelocity->x, 160);  // runningCheck ran
    // These methods are called only on the NPC group.
    for (const char* op : {"moveAlongPath", "tryInteract", "tryJump", "tryAttack", "updateLocalAggression"}) {
        EXPECT_NO_THROW(npcs->callAll(op)) << op;
    }
    const int shown = onStage();
    entities->callAll("destroyGraphics");
    // Each figure takes its four objects off the stage, so two figures remove 8.
    EXPECT_EQ(onStage(), shown - 8);
    EXPECT_EQ(nyx::util::NyxReflect::getProperty(p, "lives").asInt(), 2);
    EXPECT_EQ(nyx::util::NyxReflect::getProperty(p, "attackDmg").asInt(), 101);
}

}  // namespace
}  // namespace gametest
