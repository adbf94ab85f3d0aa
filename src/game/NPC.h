#pragma once
// A crowd figure: wanders between random targets, jumps, presses interact and attacks by
// chance, and reacts to the aggression map: cowards flee to the calmest spot of their storey,
// aggressors head for the hottest.
#include <cstdint>
#include <memory>

#include "game/Entity.h"
#include "game/NpcType.h"

namespace game {

class NPC : public Entity {
public:
    // Chances per call; the attack chance is doubled where the map is calm.
    double attackChance = 0;
    double interactChance = 0;
    double jumpChance = 0;
    // Steps between re-targetings while agitated, and its counter.
    int32_t targetTimerLimit = 0;
    int32_t targetTimer = 0;
    // Steps between random targets while calm, and its counter.
    int32_t randomTargetTimerLimit = 0;
    int32_t randomTargetTimer = 0;
    // Own-cell value above which the figure is agitated.
    double aggressionTolerance = 0;
    NpcType type = NpcType::COWARD;
    // Stored, not used for steering.
    int32_t targetY = -1;
    // The x the figure steers to; -1 until its first target.
    int32_t targetX = -1;
    std::shared_ptr<nyx::util::Reflectable> target;

    explicit NPC(NpcType type = NpcType::COWARD);
    ~NPC() override;

    virtual void updateLocalAggression();
    virtual void tryAttack();
    virtual void tryInteract();
    virtual void tryJump();
    virtual void getRandomTarget();
    virtual void setTarget(int32_t x, int32_t y);
    virtual void moveAlongPath();

    static void registerClass();

private:
    // The value of the figure's own cell; 0 without a map or outside it.
    double ownAggression();
    // The column of the storey with the best score, searching from 128 to the map's width - 128:
    // the calmest (value plus distance) for cowards, the hottest (value minus distance) for
    // aggressors; later columns win ties.
    double searchColumn(double own, int32_t row, bool hottest);
};

}  // namespace game
