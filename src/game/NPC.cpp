/*
 * Gives each crowd figure its type's tuning and the step decisions that the match calls by name
 * through the registered methods. tryInteract, tryJump and tryAttack set requests by chance, and
 * moveAlongPath pushes the figure toward targetX. updateLocalAggression reads the shared map in
 * Reg. A calm figure picks a random target each time randomTargetTimer passes its limit. An
 * agitated coward or aggressor counts targetTimer up, then aims at a column chosen by
 * searchColumn.
 */
#include "game/NPC.h"

#include <cmath>

#include "game/Reg.h"
#include "game/TwoDArray.h"
#include "kit/Num.h"
#include "nyx/util/NyxPoint.h"
#include "utils/GameRandom.h"

namespace game {

using utils::GameRandom;

namespace {

struct Tuning {
    double aggressionTolerance;
    int32_t targetTimerLimit;
    int32_t attackDmg;
    double jumpChance;
    double interactChance;
    double attackChance;
    int32_t randomTargetTimerLimit;
};

Tuning tuningOf(NpcType type) {
    switch (type) {
        // The fields follow the order of Tuning. Cowards become agitated above 0.1 and re-target
        // after 60 steps.
        case NpcType::COWARD: return {0.1, 60, 15, 0.01, 0.01, 0.00001, 180};
        case NpcType::CIVILIAN: return {0.8, 180, 15, 0.001, 0.005, 0.0001, 60};
        case NpcType::AGGRESSOR: return {0.5, 30, 34, 0.001, 0, 0.01, 180};
    }
    // Only values outside the three kinds reach this line; they get all-zero tuning.
    return {};
}

}  // namespace

NPC::NPC(NpcType Type) : type(Type) {
    health = 300;
    // A value of -1 marks that no target has been set yet.
    targetX = targetY = -1;
    randomTargetTimer = targetTimer = 0;
    const Tuning t = tuningOf(type);
    aggressionTolerance = t.aggressionTolerance;
    targetTimerLimit = t.targetTimerLimit;
    attackDmg = t.attackDmg;
    jumpChance = t.jumpChance;
    interactChance = t.interactChance;
    attackChance = t.attackChance;
    randomTargetTimerLimit = t.randomTargetTimerLimit;
}

NPC::~NPC() = default;

double NPC::ownAggression() {
    if (!Reg::aggressionMap) return 0;
    return Reg::aggressionMap->valueAt(x, getRow(y));
}

void NPC::tryInteract() {
    if (GameRandom::random() < interactChance) interacting = true;
}

void NPC::tryJump() {
    // Scaling the draw by 0.8 while running is the same as dividing the chance by 0.8. A coward's
    // 0.01 then acts like 0.0125.
    if (GameRandom::random() * (running ? 0.8 : 1) < jumpChance) jump();
}

void NPC::tryAttack() {
    const double v = ownAggression();
    // The chance doubles when the own cell is at or below the tolerance. An aggressor's 0.01
    // becomes 0.02 in calm places.
    if (GameRandom::random() < attackChance * (v <= aggressionTolerance ? 2 : 1)) attacking = true;
}

void NPC::getRandomTarget() {
    const double half = GameRandom::nearest(Reg::gameWidth * 0.5);
    // With gameWidth 800, half is 400, so targetX is 200 plus a draw of up to 400, which keeps it
    // away from both edges. targetY stays 20 pixels clear of the top.
    targetX = kit::toInt(GameRandom::nearest(half * 0.5)) + GameRandom::random(kit::toInt(half));
    targetY = GameRandom::random(Reg::gameHeight - 40) + 20;
}

void NPC::setTarget(int32_t X, int32_t Y) {
    targetX = X;
    targetY = Y;
}

void NPC::moveAlongPath() {
    const double k = running ? 8 : 4;
    // The push is 4 times maxVelocity.x when walking and 8 times when running, always toward
    // targetX. With targetX still at -1, the push points left.
    acceleration->set_x(targetX > x ? k * maxVelocity->x : -k * maxVelocity->x);
    // Inside 10 pixels of the target the push stops.
    if (std::abs(x - targetX) < 10) acceleration->set_x(0);
}

double NPC::searchColumn(double own, int32_t row, bool hottest) {
    const TwoDArray& map = *Reg::aggressionMap;
    double best = own;
    // If no column beats the figure's own cell, it keeps its own column.
    double bestColumn = GameRandom::nearest(x);
    // Distance is scaled so that half the game width costs 1. At width 800, a column 200 pixels
    // away costs 0.5.
    const double perPixel = Reg::gameWidth * 0.5;
    // The first and last 128 columns of the map are never chosen.
    for (int32_t c = 128; c < map.width - 128; ++c) {
        const double value = map.get(c, row);
        const double distance = std::abs(x - c) / perPixel;
        // Because the tests use >= and <=, a later column with an equal score replaces an earlier
        // one.
        if (hottest ? value - distance >= best : value + distance <= best) {
            best = hottest ? value - distance : value + distance;
            bestColumn = c;
        }
    }
    return bestColumn;
}

void NPC::updateLocalAggression() {
    const double v = ownAggression();
    if (v > aggressionTolerance) {
        // Civilians never react. Without a map, searchColumn would have nothing to read.
        if (type == NpcType::CIVILIAN || !Reg::aggressionMap) return;
        const bool coward = type == NpcType::COWARD;
        // While the count runs, randomTargetTimer is held at its limit. Once calm returns, the
        // first calm step lifts it to limit + 1 and the next step picks a random target.
        if (targetTimer <= targetTimerLimit) {
            targetTimer += 1;
            randomTargetTimer = randomTargetTimerLimit;
            if (coward) running = true;
        } else {
            // The search draws nothing, so it runs only when its answer is used.
            const double bestColumn = searchColumn(v, getRow(y), !coward);
            // The two draws move the target by back minus away, a small jitter around the chosen
            // column.
            const int32_t away = GameRandom::random(20);
            const int32_t back = GameRandom::random(20);
            setTarget(kit::toInt(bestColumn - away + back), kit::toInt(GameRandom::nearest(y)));
            // A coward restarts its count at a random value up to half its limit; with a limit of
            // 60 that is random(30), so it re-targets sooner. An aggressor restarts from 0.
            targetTimer = coward ? GameRandom::random(kit::toInt(GameRandom::nearest(targetTimerLimit * 0.5))) : 0;
        }
        return;
    }
    if (randomTargetTimer <= randomTargetTimerLimit) {
        randomTargetTimer += 1;
        // Holding targetTimer at its limit means that renewed agitation first lifts it to limit +
        // 1, and the step after that searches for a column.
        targetTimer = targetTimerLimit;
    } else {
        randomTargetTimer = 0;
        getRandomTarget();
    }
}

void NPC::registerClass() {
    // The method names registered here are the names the match uses with callAll.
    nyx::util::NyxReflect::define<NPC, Entity>("NPC")
        .factory<NpcType>()
        .field("attackChance", &NPC::attackChance)
        .field("interactChance", &NPC::interactChance)
        .field("jumpChance", &NPC::jumpChance)
        .field("targetTimerLimit", &NPC::targetTimerLimit)
        .field("targetTimer", &NPC::targetTimer)
        .field("randomTargetTimerLimit", &NPC::randomTargetTimerLimit)
        .field("randomTargetTimer", &NPC::randomTargetTimer)
        .field("aggressionTolerance", &NPC::aggressionTolerance)
        .field("type", &NPC::type)
        .field("targetY", &NPC::targetY)
        .field("targetX", &NPC::targetX)
        .method("updateLocalAggression", &NPC::updateLocalAggression)
        .method("tryAttack", &NPC::tryAttack)
        .method("tryInteract", &NPC::tryInteract)
        .method("tryJump", &NPC::tryJump)
        .method("getRandomTarget", &NPC::getRandomTarget)
        .method("setTarget", &NPC::setTarget)
        .method("moveAlongPath", &NPC::moveAlongPath)
        .done();
}

}  // namespace game
