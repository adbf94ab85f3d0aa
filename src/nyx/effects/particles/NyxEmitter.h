/*
 * Fixes the typed emitter's particle type to NyxParticle and passes position and size through
 * unchanged.
 */
#pragma once
// The emitter of plain particles.
#include "nyx/effects/particles/NyxParticle.h"
#include "nyx/effects/particles/NyxTypedEmitter.h"

namespace nyx::effects::particles {

class NyxEmitter : public NyxTypedEmitter<NyxParticle> {
public:
    explicit NyxEmitter(double X = 0, double Y = 0, int32_t Size = 0) : NyxTypedEmitter<NyxParticle>(X, Y, Size) {}
};

}  // namespace nyx::effects::particles
