#pragma once
// The emitter's particle: a sprite that fades, scales and tints itself over its lifespan and
// dies when it runs out.
#include "nyx/NyxSprite.h"
#include "nyx/interfaces/INyxParticle.h"

namespace nyx::effects::particles {

class NyxParticle : public NyxSprite, public interfaces::INyxParticle {
public:
    static void registerClass();
    NyxParticle();
    ~NyxParticle() override = default;

    // Back to full alpha, unit scale and no tint.
    void reset(double X, double Y) override;
    void update() override;
    // A hook for subclasses.
    void onEmit() override {}
};

}  // namespace nyx::effects::particles
