/*
 * Ages an emitted particle each frame. Its lifespan counts down by the frame time, and the
 * fraction used drives alpha, scale and tint from the start and range values the emitter wrote.
 * Under downward acceleration it also settles or keeps bouncing on a floor.
 */
#include "nyx/effects/particles/NyxParticle.h"

#include "kit/Num.h"
#include "nyx/NyxG.h"
#include "nyx/util/NyxPoint.h"
#include "nyx/util/NyxReflect.h"

namespace nyx::effects::particles {

NyxParticle::NyxParticle() : NyxSprite() {
    friction = 500;
    exists = false;
}

void NyxParticle::reset(double X, double Y) {
    NyxObject::reset(X, Y);
    set_alpha(1);
    scale->x = 1;
    scale->y = 1;
    set_color(0xFFFFFF);
}

void NyxParticle::update() {
    // A lifespan of 0 or less never ages: there is no fading, scaling, tint or death, only the
    // sprite update.
    if (lifespan > 0) {
        lifespan -= NyxG::elapsed;
        // The rest of the step still runs after kill, so the last ratio can pass 1: maxLifespan 2,
        // lifespan 0.01 and a 0.02 s step give a ratio of 1.005.
        if (lifespan <= 0) kill();
        const double ratio = 1 - lifespan / maxLifespan;
        if (useFading) set_alpha(ratio * rangeAlpha + startAlpha);
        if (useScaling) {
            const double s = ratio * rangeScale + startScale;
            scale->y = s;
            scale->x = s;
        }
        if (useColoring) {
            const double red = ratio * rangeRed + startRed;
            const double green = ratio * rangeGreen + startGreen;
            const double blue = ratio * rangeBlue + startBlue;
            // Channels run from 0 to 1 and pack as 0xRRGGBB, so red 1, green 0, blue 0 gives
            // 0xFF0000.
            set_color(kit::toInt(red * 255) << 16 | kit::toInt(green * 255) << 8 | kit::toInt(blue * 255));
        }
        // The spin direction flips on every step spent touching anything.
        if (touching != NONE && angularVelocity != 0) angularVelocity = -angularVelocity;
        if (acceleration->y > 0) {
            if ((touching & FLOOR) != 0) {
                drag->x = friction;
                // This runs only on the first step of floor contact. A fast upward speed keeps the
                // bounce and damps the spin by elasticity; anything slower settles the particle.
                if ((wasTouching & FLOOR) == 0) {
                    if (velocity->y < -elasticity * 10) {
                        if (angularVelocity != 0) angularVelocity *= -elasticity;
                    } else {
                        velocity->y = 0;
                        angularVelocity = 0;
                    }
                }
            } else {
                drag->x = 0;
            }
        }
    }
    if (exists && alive) NyxSprite::update();
}

void NyxParticle::registerClass() {
    util::NyxReflect::define<NyxParticle, NyxSprite>("nyx.effects.particles.NyxParticle").factory<>().done();
}

}  // namespace nyx::effects::particles
