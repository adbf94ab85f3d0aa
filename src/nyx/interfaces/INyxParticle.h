#pragma once
// What an emitter sets on each particle it sends out; a particle class is a sprite that also
// carries these members.
namespace nyx::interfaces {

class INyxParticle {
public:
    // Seconds left; 0 or less never expires.
    double lifespan = 0;
    // Horizontal drag while resting on a floor.
    double friction = 0;
    bool useFading = false;
    bool useScaling = false;
    bool useColoring = false;
    double maxLifespan = 0;
    double startAlpha = 0;
    double rangeAlpha = 0;
    double startScale = 0;
    double rangeScale = 0;
    // Channels 0..1 and their change over the whole life.
    double startRed = 0;
    double startGreen = 0;
    double startBlue = 0;
    double rangeRed = 0;
    double rangeGreen = 0;
    double rangeBlue = 0;

    virtual ~INyxParticle() = default;
    virtual void onEmit() = 0;
};

}  // namespace nyx::interfaces
