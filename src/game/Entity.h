#pragma once
// A fighter: an engine sprite that is the physics body (a transparent hit box), plus a random
// look made of four kit display objects (body, head, legs, arms) that it adds to the kit stage
// itself and places every step, scaled by the zoom, outside the engine's cameras.
#include <cstdint>
#include <memory>

#include "nyx/NyxSprite.h"
#include "nyx/util/NyxReflect.h"

namespace kit {
class Sprite;
}
namespace animation {
class AnimationManager;
}

namespace game {

class Entity : public nyx::NyxSprite {
public:
    static constexpr const char* LEG_SHEET = "assets/images/legAnimationsHD.png";
    static constexpr const char* ARM_SHEET = "assets/images/armAnimationsHD.png";

    // Radius of the head circle, logical pixels.
    int32_t headSize = 0;
    // Hit box height and width.
    int32_t h = 0;
    int32_t w = 0;
    std::shared_ptr<animation::AnimationManager> animationManagerArms;
    std::shared_ptr<animation::AnimationManager> animationManagerLegs;
    // The look, on the kit stage from generateGraphics until destroyGraphics; kept afterwards.
    std::shared_ptr<kit::Sprite> legs;
    std::shared_ptr<kit::Sprite> arms;
    std::shared_ptr<kit::Sprite> head;
    std::shared_ptr<kit::Sprite> body;
    std::shared_ptr<nyx::NyxSprite> headShape;
    // ARGB colours: added to the limb pictures, head, body.
    int32_t tertiaryColour = 0;
    int32_t secondaryColour = 0;
    int32_t primaryColour = 0;
    // Steps an idle arm pose lasts.
    int32_t idleTimerLimit = 120;
    // Counts idle steps, and the winner's steps between jumps.
    int32_t idleTimer = 0;
    // Run and interact requests of this step.
    bool running = false;
    bool interacting = false;
    // An attack lasts attackTimerLimit + 1 calls of attackDelay.
    int32_t attackTimerLimit = 9;
    int32_t attackTimer = 0;
    bool attacking = false;
    // Health taken from a figure this one hits.
    int32_t attackDmg = 0;
    double runSpeed = 0;
    double walkSpeed = 0;
    // The match is over: stand still and celebrate.
    bool winState = false;

    Entity();
    ~Entity() override;

    // The storey of a y coordinate (0 at the top); null gives 3.
    virtual int32_t getRow(const nyx::util::Dynamic& y);
    // A random column and storey.
    virtual void placeRandom();
    virtual void runningCheck();
    // Adds this figure's activity to the aggression map.
    virtual void updateAggression();
    virtual void attackDelay();
    // Facing, the winner's turns, placement, animation and mirroring of the look.
    virtual void postUpdate();
    // Only while standing on a floor.
    virtual void jump();
    // Takes the look off the stage; safe to call again.
    virtual void destroyGraphics();
    // A new random look; nothing unless alive. A missing limb sheet raises a text error.
    virtual void generateGraphics();

    void kill() override;
    // Also takes the look off the stage; safe to call again.
    void destroy() override;

    static void registerClass();

private:
    // The aggression of one source spread from the figure's column (own cell +1, then
    // amount(d) on both sides for d below reach).
    void spreadAggression(int32_t row, int32_t reach, double (*amount)(int32_t d));
};

}  // namespace game
