// The crowd: tunings by kind, steering, the chances of interacting, jumping and attacking, the
// two regimes of re-targeting, and the searches of the aggression map.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "FigureFixture.h"
#include "game/NPC.h"
#include "nyx/util/NyxPoint.h"

using game::NPC;
using game::NpcType;
using nyx::NyxObject;
using utils::GameRandom;

namespace gametest {
namespace {

class NpcTest : public FigureFixture {
protected:
    static std::shared_ptr<NPC> npcAt(NpcType type, double x, double y) {
        auto n = std::make_shared<NPC>(type);
        n->setPosition(x, y);
        n->velocity->set(0, 0);
        n->touching = NyxObject::FLOOR;
        return n;
    }
    // The next draw of the random source, leaving the source where it was.
    static double peek(uint64_t seed) {
        GameRandom::seed(seed);
        const double r = GameRandom::random();
        GameRandom::seed(seed);
        return r;
    }
};

TEST_F(NpcTest, TuningsByKind) {
    struct Row {
        NpcType type;
        double tolerance;
        int targetLimit, damage;
        double jump, interact, attack;
        int randomLimit;
    };
    const Row rows[] = {
        {NpcType::COWARD, 0.1, 60, 15, 0.01, 0.01, 0.00001, 180},
        {NpcType::CIVILIAN, 0.8, 180, 15, 0.001, 0.005, 0.0001, 60},
        {NpcType::AGGRESSOR, 0.5, 30, 34, 0.001, 0, 0.01, 180},
    };
    for (const Row& r : rows) {
        const auto n = std::make_shared<NPC>(r.type);
        const int kind = static_cast<int>(r.type);
        EXPECT_EQ(n->type, r.type);
        EXPECT_EQ(n->aggressionTolerance, r.tolerance) << kind;
        EXPECT_EQ(n->targetTimerLimit, r.targetLimit) << kind;
        EXPECT_EQ(n->attackDmg, r.damage) << kind;
        EXPECT_EQ(n->jumpChance, r.jump) << kind;
        EXPECT_EQ(n->interactChance, r.interact) << kind;
        EXPECT_EQ(n->attackChance, r.attack) << kind;
        EXPECT_EQ(n->randomTargetTimerLimit, r.randomLimit) << kind;
        EXPECT_EQ(n->health, 300) << kind;
        EXPECT_EQ(n->targetX, -1) << kind;
        EXPECT_EQ(n->targetY, -1) << kind;
        EXPECT_EQ(n->targetTimer, 0) << kind;
        EXPECT_EQ(n->randomTargetTimer, 0) << kind;
        EXPECT_EQ(n->maxVelocity->x, 80) << kind;  // the figure's own defaults stay
        EXPECT_NE(n->body, nullptr) << kind;
    }
    // Made by name as the play state's group would.
    auto made = nyx::util::NyxReflect::resolveClass("NPC")->createInstance({static_cast<int32_t>(NpcType::AGGRESSOR)});
    ASSERT_NE(std::dynamic_pointer_cast<NPC>(made), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<NPC>(made)->attackDmg, 34);
}

TEST_F(NpcTest, SteeringSetsOnlyTheHorizontalAcceleration) {
    struct Case {
        double x;
        int targetX;
        bool running;
        double want;
    };
    const Case cases[] = {
        {200, 300, false, 320},  {200, 300, true, 640},   {300, 200, false, -320},
        {200, 210, false, 320},  // exactly 10 away: still accelerating
        {200.01, 210, false, 0}, // 9.99 away: coasting
        {200, 200, false, 0},    // at the target
        {200, -1, false, -320},  // no target yet: towards the left wall
    };
    for (const auto& c : cases) {
        auto n = npcAt(NpcType::COWARD, c.x, 96);
        n->targetX = c.targetX;
        n->running = c.running;
        n->acceleration->set_y(1500);
        n->moveAlongPath();
        EXPECT_EQ(n->acceleration->x, c.want) << c.x << " to " << c.targetX;
        EXPECT_EQ(n->acceleration->y, 1500);
    }
}

// Each chance is compared with one draw of the random source: a chance just above the draw
// succeeds, one just below fails.
TEST_F(NpcTest, ChancesOfInteractingJumpingAndAttacking) {
    auto& map = newMap();
    const uint64_t seed = 99;
    const double r = peek(seed);
    auto n = npcAt(NpcType::COWARD, 300, 96);

    for (const double f : {1.01, 0.99}) {
        n->interacting = false;
        n->interactChance = r * f;
        GameRandom::seed(seed);
        n->tryInteract();
        EXPECT_EQ(n->interacting, f > 1) << f;
    }

    // Running makes the jump 1 / 0.8 times as likely.
    struct JumpCase {
        bool running;
        double f;
        bool jumps;
    };
    for (const auto& c : {JumpCase{false, 0.9, false}, JumpCase{true, 0.9, true}, JumpCase{false, 1.01, true}}) {
        n->velocity->set_y(0);
        n->running = c.running;
        n->jumpChance = r * c.f;
        GameRandom::seed(seed);
        n->tryJump();
        EXPECT_EQ(n->velocity->y != 0, c.jumps) << c.running << " " << c.f;
    }

    // Where the own cell is calm (at most the tolerance) the attack chance is doubled.
    struct AttackCase {
        double cell, f;
        bool attacks;
    };
    for (const auto& c : {AttackCase{0.1, 0.75, true}, AttackCase{0.05, 0.75, true}, AttackCase{0.11, 0.75, false},
                          AttackCase{0.11, 1.01, true}}) {
        map.set(300, 0, c.cell);
        n->attacking = false;
        n->attackChance = r * c.f;
        GameRandom::seed(seed);
        n->tryAttack();
        EXPECT_EQ(n->attacking, c.attacks) << c.cell << " " << c.f;
    }
}

TEST_F(NpcTest, AggressorsNeverInteract) {
    auto n = npcAt(NpcType::AGGRESSOR, 300, 96);
    for (int i = 0; i < 2000; ++i) n->tryInteract();
    EXPECT_FALSE(n->interacting);
}

TEST_F(NpcTest, RandomTargetsLieInTheMiddleOfTheScreen) {
    auto n = npcAt(NpcType::COWARD, 300, 96);
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
    for (int i = 0; i < 5000; ++i) {
        n->getRandomTarget();
        minX = std::min(minX, n->targetX);
        maxX = std::max(maxX, n->targetX);
        minY = std::min(minY, n->targetY);
        maxY = std::max(maxY, n->targetY);
    }
    EXPECT_EQ(minX, 180);
    EXPECT_EQ(maxX, 539);
    EXPECT_EQ(minY, 20);
    EXPECT_EQ(maxY, 384);
}

// Calm: a random target every limit + 2 steps, the first after that many steps; the agitated
// timer is held at its limit meanwhile.
TEST_F(NpcTest, CalmFiguresPickRandomTargets) {
    newMap();
    for (const NpcType type : {NpcType::COWARD, NpcType::CIVILIAN}) {
        auto n = npcAt(type, 300, 96);
        const int every = n->randomTargetTimerLimit + 2;
        for (int step = 1; step < every; ++step) {
            n->updateLocalAggression();
            ASSERT_EQ(n->targetX, -1) << step;
            ASSERT_EQ(n->targetTimer, n->targetTimerLimit);
        }
        n->updateLocalAggression();
        EXPECT_NE(n->targetX, -1);
        EXPECT_EQ(n->randomTargetTimer, 0);
        n->targetX = -1;
        for (int step = 1; step < every; ++step) n->updateLocalAggression();
        EXPECT_EQ(n->targetX, -1);
        n->updateLocalAggression();
        EXPECT_NE(n->targetX, -1);
    }
}

// The agitated regimes, from a calm figure (timer held at its limit): the search's column,
// the run, and when the next re-targeting comes.
TEST_F(NpcTest, AgitatedFiguresReTargetOnTheSecondStep) {
    struct Case {
        NpcType type;
        bool runs;
        int next;  // agitated steps from one re-targeting to the next (for the coward, the most)
    };
    for (const auto& c : {Case{NpcType::COWARD, true, 61}, Case{NpcType::AGGRESSOR, false, 32}}) {
        auto& map = newMap();
        auto n = npcAt(c.type, 300, 96);
        n->targetTimer = n->targetTimerLimit;
        n->randomTargetTimer = 17;
        map.set(300, 0, 0.9);
        n->updateLocalAggression();
        EXPECT_EQ(n->targetX, -1);
        EXPECT_EQ(n->running, c.runs);
        EXPECT_EQ(n->randomTargetTimer, n->randomTargetTimerLimit);
        EXPECT_EQ(n->targetTimer, n->targetTimerLimit + 1);
        n->running = false;
        n->updateLocalAggression();
        EXPECT_NE(n->targetX, -1);
        EXPECT_FALSE(n->running);  // no run on the step that re-targets
        EXPECT_EQ(n->targetY, 96);
        if (c.type == NpcType::AGGRESSOR) {
            EXPECT_EQ(n->targetTimer, 0);
        } else {
            EXPECT_LT(n->targetTimer, 30);
        }
        int steps = 0;
        n->targetX = -1;
        while (n->targetX == -1 && steps < 100) {
            n->updateLocalAggression();
            ++steps;
        }
        if (c.type == NpcType::AGGRESSOR) {
            EXPECT_EQ(steps, c.next);
        } else {
            EXPECT_LE(steps, c.next);
            EXPECT_GE(steps, 61 - 29);
        }
    }
    // A civilian's targets never change while it is agitated.
    auto& map = newMap();
    auto civilian = npcAt(NpcType::CIVILIAN, 300, 96);
    map.set(300, 0, 0.9);
    for (int i = 0; i < 400; ++i) civilian->updateLocalAggression();
    EXPECT_EQ(civilian->targetX, -1);
    EXPECT_EQ(civilian->targetTimer, 0);
    EXPECT_EQ(civilian->randomTargetTimer, 0);
    EXPECT_FALSE(civilian->running);
}

struct SearchCase {
    const char* name;
    NpcType type;
    double x;
    std::vector<std::pair<int, double>> cells;  // of the figure's storey; the rest of the map is `rest`
    double rest;
    int want;  // the column searched, before the two random offsets
};

// Where a re-targeting agitated figure heads: cowards to the calmest column of their storey,
// weighing 1/360 per pixel of walking; aggressors to the hottest.
TEST_F(NpcTest, SearchesOfTheAggressionMap) {
    const double inf = std::numeric_limits<double>::infinity();
    const SearchCase cases[] = {
        {"coward to the calm spot", NpcType::COWARD, 300, {{300, 0.5}, {400, 0}}, 0.5, 400},
        {"coward, calm spots equally far: the higher column", NpcType::COWARD, 300, {{300, 0.5}, {200, 0}, {400, 0}}, 0.5,
         400},
        {"coward, calm spot nearer wins", NpcType::COWARD, 300, {{300, 0.5}, {250, 0}, {400, 0}}, 0.5, 250},
        {"coward, calm beyond the searched columns", NpcType::COWARD, 300, {{300, 0.5}, {100, 0}, {650, 0}}, 0.5, 300},
        {"coward on a calm map: the next column up", NpcType::COWARD, 300, {{300, 0.5}}, 0, 301},
        {"coward, not much calmer but far: stays", NpcType::COWARD, 300, {{300, 0.2}, {500, 0.01}}, 0.2, 300},
        {"coward on an infinite cell", NpcType::COWARD, 300, {{300, inf}, {450, 0}}, 0.5, 450},
        {"aggressor to the hot spot", NpcType::AGGRESSOR, 300, {{300, 0.6}, {450, 2}}, 0, 450},
        {"aggressor, hot spots equally far: the higher column", NpcType::AGGRESSOR, 300,
         {{300, 0.6}, {200, 2}, {400, 2}}, 0, 400},
        {"aggressor, a spot not hot enough for the walk", NpcType::AGGRESSOR, 300, {{300, 0.6}, {450, 1}}, 0, 300},
        {"aggressor to an infinite cell", NpcType::AGGRESSOR, 300, {{300, 0.6}, {500, inf}}, 0, 500},
        {"aggressor, hottest beyond the searched columns", NpcType::AGGRESSOR, 300, {{300, 0.6}, {600, 5}}, 0, 300},
    };
    const uint64_t seed = 5;
    GameRandom::seed(seed);
    const int away = GameRandom::random(20), back = GameRandom::random(20);
    for (const auto& c : cases) {
        auto& map = newMap();
        for (double& v : map.members) v = c.rest;
        for (int col = 0; col < 720; ++col) map.members[static_cast<size_t>(map.idx(col, 1))] = 7;  // another storey
        for (const auto& [col, v] : c.cells) map.members[static_cast<size_t>(map.idx(col, 0))] = v;
        auto n = npcAt(c.type, c.x, 96.4);
        n->targetTimer = n->targetTimerLimit + 1;
        GameRandom::seed(seed);
        n->updateLocalAggression();
        EXPECT_EQ(n->targetX, c.want - away + back) << c.name;
        EXPECT_EQ(n->targetY, 96) << c.name;
    }
}

TEST_F(NpcTest, FiguresOffTheMapReadACalmCell) {
    auto& map = newMap();
    for (double& v : map.members) v = 0.9;
    for (double x : {-50.0, 900.0, std::numeric_limits<double>::quiet_NaN(), 1e300}) {
        auto n = npcAt(NpcType::AGGRESSOR, x, 96);
        n->updateLocalAggression();  // calm: counts towards a random target
        EXPECT_EQ(n->randomTargetTimer, 1) << x;
        n->moveAlongPath();
        n->tryAttack();
        n->targetTimer = n->targetTimerLimit + 1;
        n->randomTargetTimer = 0;
    }
    // Without a map every cell is calm.
    game::Reg::aggressionMap = nullptr;
    auto n = npcAt(NpcType::COWARD, 300, 96);
    n->updateLocalAggression();
    n->tryAttack();
    EXPECT_EQ(n->randomTargetTimer, 1);
}

}  // namespace
}  // namespace gametest
