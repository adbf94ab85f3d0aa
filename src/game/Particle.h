#pragma once
// A gib: a small square with gravity, spin and bounce that fades out, in blood colours or,
// when happy, in any hue.
#include <cstdint>

#include "nyx/NyxSprite.h"

namespace game {

class Particle : public nyx::NyxSprite {
public:
    // Steps left before the particle collides with the level again.
    int32_t timer = 0;
    bool happy = false;

    explicit Particle(double X = 0, double Y = 0, bool Happy = false);
    ~Particle() override = default;

    // Once per step after the level collision: fade, fall-through timer, weaker bounce.
    virtual void postUpdate();
    // Makes a dead particle a new one at (X, Y), drawing exactly what construction draws.
    virtual void reuse(double X, double Y, bool Happy = false);

    // Opaque colour of a hue (degrees), saturation and brightness (0..1).
    static int32_t hsbColour(double Hue, double Saturation, double Brightness);

    static void registerClass();

    static constexpr double FADE_STEP = 0.0075;

private:
    // Size, colour and motion, in the draw order of a new particle.
    void roll();
};

}  // namespace game
