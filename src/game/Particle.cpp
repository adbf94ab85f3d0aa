/*
 * Builds gib squares. roll draws the size, the colour and the motion. reuse resets the angle,
 * alpha and collisions of a dead particle before rolling it again, which lets the match recycle
 * particles instead of making new ones. postUpdate runs after the level collision: it fades the
 * particle until it dies, counts down the fall-through timer and weakens the bounce.
 */
#include "game/Particle.h"

#include <algorithm>

#include "nyx/util/NyxColorUtil.h"
#include "nyx/util/loaders/CachedGraphics.h"
#include "nyx/util/NyxPoint.h"
#include "nyx/util/NyxReflect.h"
#include "utils/GameRandom.h"

namespace game {

using utils::GameRandom;

Particle::Particle(double X, double Y, bool Happy) : nyx::NyxSprite(X, Y), happy(Happy) { roll(); }

int32_t Particle::hsbColour(double Hue, double Saturation, double Brightness) {
    return nyx::util::NyxColorUtil::makeFromHSBA(Hue, Saturation, Brightness, 1);
}

void Particle::roll() {
    // The square's side is 2 plus a draw from random(3).
    const int32_t size = GameRandom::random(3) + 2;
    int32_t colour = 0;
    if (happy) {
        colour = hsbColour(GameRandom::random(360), 1, 1);
    } else {
        // Hues just under 360 keep blood colours near red; 360 is folded to 0, which is the same
        // hue.
        int32_t hue = 360 - GameRandom::random(10);
        if (hue == 360) hue = 0;
        // Saturation is at least 0.75 and brightness at least 0.25, both capped at 1.
        const double saturation = std::min(GameRandom::random() + 0.75, 1.0);
        const double brightness = std::min(GameRandom::random() + 0.25, 1.0);
        colour = hsbColour(hue, saturation, brightness);
    }
    makeGraphic(size, size, colour);
    // Colours hardly repeat: a re-rolled gib lets go of its old square instead of leaving it
    // in the cache for the rest of the match.
    if (cachedGraphics) cachedGraphics->set_destroyOnNoUse(true);
    // Gravity is 1500 downward. Horizontal drag equals the 500 top speed, and the same value is
    // used for the spin drag.
    maxVelocity->set(500, 500);
    acceleration->set_y(1500);
    drag->set_x(maxVelocity->x);
    // Spin is 25 minus one draw plus another, so it spreads around 25.
    angularVelocity = 25 - GameRandom::random(500);
    angularVelocity += GameRandom::random(500);
    angularDrag = drag->x;
    velocity->set_x(25 - GameRandom::random(1500));
    velocity->set_x(velocity->x + GameRandom::random(1500));
    // Vertical speed is 25 minus a draw, so most gibs start moving up.
    velocity->set_y(25 - GameRandom::random(500));
    elasticity = GameRandom::random();
    set_forceComplexRender(false);
    timer = 0;
}

void Particle::reuse(double X, double Y, bool Happy) {
    reset(X, Y);
    happy = Happy;
    // These settings are not set by roll, so reuse puts back the state that a new particle starts
    // with.
    set_alpha(1);
    set_angle(0);
    angularAcceleration = 0;
    acceleration->set_x(0);
    allowCollisions = ANY;
    roll();
}

void Particle::postUpdate() {
    // At 0.0075 per step, a fully opaque gib needs about 134 steps to fade before it is killed.
    if (alpha > 0) set_alpha(alpha - FADE_STEP);
    else kill();
    // timer is set by the match when a particle is made to fall through. At zero, collisions with
    // the level come back.
    if (timer > 0) timer--;
    else allowCollisions = ANY;
    // The bounce loses 0.01 per step and stops at 0.
    if (elasticity > 0) elasticity -= 0.01;
    else elasticity = 0;
}

void Particle::registerClass() {
    nyx::util::NyxReflect::define<Particle, nyx::NyxSprite>("Particle")
        .factory<double, double, bool>()
        .field("timer", &Particle::timer)
        .field("happy", &Particle::happy)
        .method("postUpdate", &Particle::postUpdate)
        .done();
}

}  // namespace game
