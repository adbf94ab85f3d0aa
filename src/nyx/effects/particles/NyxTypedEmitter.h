/*
 * Sends pooled particle sprites of type T from a rectangle. start arms a run, and update emits the
 * whole batch at once or on a timer. emitParticle draws each particle's position, life, alpha,
 * colour, scale, velocity and spin from Bounds ranges into its fields, and the particle then
 * animates itself from them. After the last emission the emitter waits out the longest lifespan
 * and then kills itself and its members.
 */
#pragma once
// A group of particle sprites sent out from a rectangle of the world, all at once (explode) or
// one per interval (stream). Every chance is drawn from NyxRandom in a fixed order per particle,
// so a seed fixes the whole emission.
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>

#include "kit/BlendMode.h"
#include "kit/Num.h"
#include "nyx/NyxG.h"
#include "nyx/NyxObject.h"
#include "nyx/NyxSprite.h"
#include "nyx/animation/NyxAnimationController.h"
#include "nyx/effects/particles/Bounds.h"
#include "nyx/effects/particles/NyxParticle.h"
#include "nyx/group/NyxTypedGroup.h"
#include "nyx/interfaces/INyxParticle.h"
#include "nyx/util/NyxPoint.h"
#include "nyx/util/NyxRandom.h"
#include "nyx/util/NyxReflect.h"
#include "nyx/util/loaders/GraphicSource.h"

namespace nyx::effects::particles {

template <class T>
class NyxTypedEmitter : public group::NyxTypedGroup<T> {
    // T must be a sprite that also carries the particle fields that emitParticle writes.
    static_assert(std::is_base_of_v<NyxSprite, T> && std::is_base_of_v<interfaces::INyxParticle, T>,
                  "particles are sprites with the particle members");

public:
    using Base = group::NyxTypedGroup<T>;

    // min is the emitter's x, max its width.
    std::shared_ptr<Bounds> xPosition;
    // min is the emitter's y, max its height.
    std::shared_ptr<Bounds> yPosition;
    std::shared_ptr<Bounds> xVelocity;
    std::shared_ptr<Bounds> yVelocity;
    std::shared_ptr<util::NyxPoint> particleDrag;
    // Degrees per second.
    std::shared_ptr<Bounds> rotation;
    std::shared_ptr<util::NyxPoint> acceleration;
    // True while a run still has particles to send; update clears it when the run ends.
    bool on = false;
    // Seconds between two particles in stream mode.
    double frequency = 0.1;
    // The particle lifespan range in seconds; its max also sets how long the emitter waits before
    // killing itself.
    std::shared_ptr<Bounds> life;
    std::shared_ptr<Bounds> startScale;
    std::shared_ptr<Bounds> endScale;
    std::shared_ptr<Bounds> startAlpha;
    std::shared_ptr<Bounds> endAlpha;
    std::shared_ptr<Bounds> startRed;
    std::shared_ptr<Bounds> startGreen;
    std::shared_ptr<Bounds> startBlue;
    std::shared_ptr<Bounds> endRed;
    std::shared_ptr<Bounds> endGreen;
    std::shared_ptr<Bounds> endBlue;
    std::optional<kit::BlendMode> blend;
    // Copied into each particle's elasticity at emission.
    double bounce = 0;

    // The class the group recycles or creates for each particle; makeParticles also creates
    // through it.
    const util::NyxClass* _particleClass = nullptr;
    // Still to emit in this run; 0 is every member (explode) or without end (stream).
    int32_t _quantity = 0;
    bool _explode = true;
    // Seconds since the last stream emission, then, once a run has ended, the wait before the
    // kill.
    double _timer = 0;
    // Emissions so far in this stream run, compared against _quantity.
    int32_t _counter = 0;
    std::shared_ptr<util::NyxPoint> _point;
    // Set when a run ends; update then counts time until the particles should all be dead.
    bool _waitForKill = false;

    explicit NyxTypedEmitter(double X = 0, double Y = 0, int32_t Size = 0) : Base(Size) {
        // Bounds(X, 0) gives a width of 0, so a zero-size emitter sends every particle from one
        // point.
        xPosition = std::make_shared<Bounds>(X, 0);
        yPosition = std::make_shared<Bounds>(Y, 0);
        xVelocity = std::make_shared<Bounds>(-100, 100);
        yVelocity = std::make_shared<Bounds>(-100, 100);
        particleDrag = std::make_shared<util::NyxPoint>();
        rotation = std::make_shared<Bounds>(-360, 360);
        acceleration = std::make_shared<util::NyxPoint>();
        life = std::make_shared<Bounds>(3, 3);
        startScale = std::make_shared<Bounds>(1, 1);
        endScale = std::make_shared<Bounds>(1, 1);
        startAlpha = std::make_shared<Bounds>(1, 1);
        endAlpha = std::make_shared<Bounds>(1, 1);
        startRed = std::make_shared<Bounds>(1, 1);
        startGreen = std::make_shared<Bounds>(1, 1);
        startBlue = std::make_shared<Bounds>(1, 1);
        endRed = std::make_shared<Bounds>(1, 1);
        endGreen = std::make_shared<Bounds>(1, 1);
        endBlue = std::make_shared<Bounds>(1, 1);
        _particleClass = util::NyxReflect::classOf<NyxParticle>();
        _point = std::make_shared<util::NyxPoint>();
        // Neither updated nor drawn until start.
        this->exists = false;
    }
    ~NyxTypedEmitter() override = default;

    // Keeps the width of the range.
    virtual double set_lifespan(double value) {
        // Example: a life of 2..5 and set_lifespan(4) gives 4..7.
        const double width = life->max - life->min;
        life->min = value;
        life->max = value + width;
        return value;
    }
    virtual double get_lifespan() const { return life->min; }
    // These setters write straight into the bounds with no order check, unlike setRotation.
    virtual double set_maxRotation(double value) { return rotation->max = value; }
    virtual double get_maxRotation() const { return rotation->max; }
    virtual double set_minRotation(double value) { return rotation->min = value; }
    virtual double get_minRotation() const { return rotation->min; }
    virtual double set_gravity(double value) { return acceleration->y = value; }
    virtual double get_gravity() const { return acceleration->y; }
    virtual void setPosition(double X = 0, double Y = 0) {
        set_x(X);
        set_y(Y);
    }
    // x and y are stored as the min of the position bounds, width and height as their max.
    virtual double set_y(double value) { return yPosition->min = value; }
    virtual double get_y() const { return yPosition->min; }
    virtual double set_x(double value) { return xPosition->min = value; }
    virtual double get_x() const { return xPosition->min; }
    virtual double set_height(double value) { return yPosition->max = value; }
    virtual double get_height() const { return yPosition->max; }
    virtual double set_width(double value) { return xPosition->max = value; }
    virtual double get_width() const { return xPosition->max; }
    virtual const util::NyxClass* set_particleClass(const util::NyxClass* value) { return _particleClass = value; }
    virtual const util::NyxClass* get_particleClass() const { return _particleClass; }

    // Centres the emitter on the object.
    virtual void at(const std::shared_ptr<NyxObject>& Object) {
        // Example: a midpoint of (100, 50) with width 30 and height 11 puts the emitter at (85,
        // 45).
        Object->getMidpoint(_point);
        set_x(_point->x - (kit::toInt(get_width()) >> 1));
        set_y(_point->y - (kit::toInt(get_height()) >> 1));
    }
    virtual void setColor(int32_t Start = 0xFFFFFF, int32_t End = 0xFFFFFF) {
        // Each channel maps 0..255 to 0..1, so 0xFF8000 gives red 1, green about 0.5 and blue 0.
        // Because min equals max, draw makes no random call for colour.
        const auto channel = [](int32_t colour, int shift) { return ((colour >> shift) & 0xFF) / 255.0; };
        startRed->min = startRed->max = channel(Start, 16);
        startGreen->min = startGreen->max = channel(Start, 8);
        startBlue->min = startBlue->max = channel(Start, 0);
        endRed->min = endRed->max = channel(End, 16);
        endGreen->min = endGreen->max = channel(End, 8);
        endBlue->min = endBlue->max = channel(End, 0);
    }
    // Minima below 0 become 0; no upper limit.
    virtual void setAlpha(double StartMin = 1, double StartMax = 1, double EndMin = 1, double EndMax = 1) {
        // Example: setAlpha(-0.5, -1, 0.8, 0.2) gives a start of 0..0 and an end of 0.8..0.8.
        if (StartMin < 0) StartMin = 0;
        if (StartMax < StartMin) StartMax = StartMin;
        if (EndMin < 0) EndMin = 0;
        if (EndMax < EndMin) EndMax = EndMin;
        startAlpha->min = StartMin;
        startAlpha->max = StartMax;
        endAlpha->min = EndMin;
        endAlpha->max = EndMax;
    }
    virtual void setScale(double StartMin = 1, double StartMax = 1, double EndMin = 1, double EndMax = 1) {
        // Unlike setAlpha, negative minima are kept here; only a max below its min is raised to
        // that min.
        setRange(*startScale, StartMin, StartMax);
        setRange(*endScale, EndMin, EndMax);
    }
    virtual void setRotation(double Min = 0, double Max = 0) { setRange(*rotation, Min, Max); }
    virtual void setYSpeed(double Min = 0, double Max = 0) { setRange(*yVelocity, Min, Max); }
    virtual void setXSpeed(double Min = 0, double Max = 0) { setRange(*xVelocity, Min, Max); }
    virtual void setSize(int32_t Width, int32_t Height) {
        set_width(Width);
        set_height(Height);
    }

    virtual void emitParticle() {
        // This is the group's recycle. Once makeParticles has filled the bounded group, members
        // come back in rotation, even a particle that is still alive.
        auto particle = std::dynamic_pointer_cast<T>(this->recycle(_particleClass));
        // There is no particle when the class is unset or its instance is not a T; that emission
        // is skipped.
        if (!particle) return;
        particle->elasticity = bounce;
        // y is drawn before x.
        const double py = get_y() - (kit::toInt(particle->height) >> 1) + get_height() * util::NyxRandom::float_();
        const double px = get_x() - (kit::toInt(particle->width) >> 1) + get_width() * util::NyxRandom::float_();
        // reset restores alpha 1, unit scale and white, so it must run before the fields set
        // below.
        particle->reset(px, py);
        particle->visible = true;

        // Both are set because the particle's ratio is 1 - lifespan / maxLifespan.
        particle->lifespan = particle->maxLifespan = draw(*life);

        particle->startAlpha = draw(*startAlpha);
        particle->set_alpha(particle->startAlpha);
        const double alphaEnd = draw(*endAlpha);
        // Fading happens only when the ends differ; equal ends leave the alpha fixed.
        particle->useFading = alphaEnd != particle->startAlpha;
        particle->rangeAlpha = particle->useFading ? alphaEnd - particle->startAlpha : 0;

        particle->startRed = draw(*startRed);
        particle->startGreen = draw(*startGreen);
        particle->startBlue = draw(*startBlue);
        const double redEnd = draw(*endRed);
        const double greenEnd = draw(*endGreen);
        const double blueEnd = draw(*endBlue);
        particle->rangeRed = redEnd - particle->startRed;
        particle->rangeGreen = greenEnd - particle->startGreen;
        particle->rangeBlue = blueEnd - particle->startBlue;
        // The tint is only recomputed per step when some channel changes; otherwise reset's white
        // stays.
        particle->useColoring = particle->rangeRed != 0 || particle->rangeGreen != 0 || particle->rangeBlue != 0;

        particle->startScale = draw(*startScale);
        particle->scale->y = particle->startScale;
        particle->scale->x = particle->startScale;
        // Whole steps above the minimum only.
        double scaleEnd = endScale->min;
        if (endScale->min != endScale->max) {
            // Example: an endScale of 1..3 gives 2 steps, so the end is 1 plus intRanged(0, 2).
            // When the steps come to 0, the end stays at the minimum.
            const int32_t steps = kit::toInt(endScale->max - endScale->min);
            if (steps != 0) scaleEnd += util::NyxRandom::intRanged(0, steps);
        }
        particle->useScaling = scaleEnd != particle->startScale;
        particle->rangeScale = particle->useScaling ? scaleEnd - particle->startScale : 0;

        // Copied at each emission, so a change to blend reaches only later particles.
        particle->set_blend(blend);
        particle->velocity->x = draw(*xVelocity);
        particle->velocity->y = draw(*yVelocity);
        particle->acceleration->x = acceleration->x;
        particle->acceleration->y = acceleration->y;
        // Only spinning particles take the extra draw for a start angle, which shifts the random
        // sequence for later particles.
        particle->angularVelocity = draw(*rotation);
        if (particle->angularVelocity != 0) particle->set_angle(util::NyxRandom::float_() * 360 - 180);
        particle->drag->x = particleDrag->x;
        particle->drag->y = particleDrag->y;
        // Called last, so the hook sees every field already set.
        particle->onEmit();
    }

    // The quantity adds to what is still to emit.
    virtual void start(bool Explode = true, double Lifespan = 0, double Frequency = 0.1, int32_t Quantity = 0,
                       double LifespanRange = 0) {
        this->revive();
        this->visible = true;
        on = true;
        _explode = Explode;
        // Lifespan 0 with no range gives particles that never age and an emitter that never kills
        // itself, since both checks need a value above 0.
        life->min = Lifespan;
        life->max = Lifespan + std::fabs(LifespanRange);
        frequency = Frequency;
        // Example: start(true, 1, 0.1, 5) called twice before an update emits 10.
        _quantity += Quantity;
        // Clears the stream clock and count, and any self-kill still pending from an earlier run.
        _timer = 0;
        _counter = 0;
        _waitForKill = false;
    }

    // The baked-rotation count and the last flag have no effect. Returns this emitter's handle
    // (null while it is not yet held by one).
    virtual std::shared_ptr<NyxTypedEmitter> makeParticles(const util::loaders::GraphicSource& Graphics, int32_t Quantity = 50,
                                           int32_t /*BakedRotations*/ = 16, bool Multiple = false,
                                           double Collide = 0.8, bool /*AutoBuffer*/ = false) {
        // Bounds the group at Quantity and destroys members past it; once the group is full,
        // recycle rotates through these particles.
        this->set_maxSize(Quantity);
        int32_t totalFrames = 1;
        if (Multiple) {
            // A throwaway sprite, loaded only to count the graphic's frames.
            auto sprite = std::make_shared<NyxSprite>();
            sprite->loadGraphic(Graphics, true);
            totalFrames = sprite->frames;
            sprite->destroy();
        }
        for (int32_t i = 0; i < Quantity; i++) {
            // Created through reflection, so the class needs a registered factory. A failed
            // creation is skipped, leaving fewer particles.
            auto particle = _particleClass ? std::dynamic_pointer_cast<T>(_particleClass->createInstance()) : nullptr;
            if (!particle) continue;
            if (Multiple) {
                particle->loadGraphic(Graphics, true);
                if (totalFrames > 1)
                    particle->animation->set_frameIndex(util::NyxRandom::intRanged(0, totalFrames - 1));
            } else {
                particle->loadGraphic(Graphics);
            }
            if (Collide > 0) {
                // Shrinks the hitbox: a 10 by 10 graphic with Collide 0.8 gets an 8 by 8 box,
                // which centerOffsets re-centres.
                particle->set_width(particle->get_width() * Collide);
                particle->set_height(particle->get_height() * Collide);
                particle->centerOffsets();
            } else {
                particle->allowCollisions = NyxObject::NONE;
            }
            // Kept out of the world until emitParticle picks it.
            particle->exists = false;
            this->add(particle);
        }
        return std::static_pointer_cast<NyxTypedEmitter>(this->weak_from_this().lock());
    }

    void update() override {
        if (on && _explode) {
            on = false;
            _waitForKill = true;
            int32_t amount = _quantity;
            // Example: with 50 members, a quantity of 0 or 80 emits 50 and a quantity of 10 emits
            // 10.
            if (amount <= 0 || amount > this->length) amount = this->length;
            for (int32_t i = 0; i < amount; i++) emitParticle();
            _quantity = 0;
        } else if (on) {
            // A frequency of 0 or less emits one particle per update.
            if (frequency <= 0) {
                emitStreamed();
            } else {
                _timer += NyxG::elapsed;
                // Finishes the step's intervals even once the quantity is reached.
                while (frequency < _timer) {
                    _timer -= frequency;
                    emitStreamed();
                }
            }
        } else if (_waitForKill) {
            // The clock keeps any leftover from streaming; once it passes the longest lifespan the
            // emitter kills itself and its members.
            _timer += NyxG::elapsed;
            if (life->max > 0 && _timer > life->max) {
                kill();
                // Returns so that killed members are not updated this step.
                return;
            }
        }
        // Runs after emission, so new particles move in the same step.
        Base::update();
    }

    void kill() override {
        // Also ends a stream or a pending wait, so emitting again needs another start.
        on = false;
        _waitForKill = false;
        Base::kill();
    }

    void destroy() override {
        // After destroy the bounds are null, so the accessors and emitParticle must not be called.
        xPosition = yPosition = xVelocity = yVelocity = rotation = nullptr;
        startScale = endScale = startAlpha = endAlpha = nullptr;
        startRed = startGreen = startBlue = endRed = endGreen = endBlue = nullptr;
        blend = std::nullopt;
        acceleration = particleDrag = nullptr;
        _particleClass = nullptr;
        _point = nullptr;
        Base::destroy();
    }

private:
    // min without a draw when the bounds agree.
    static double draw(const Bounds& range) {
        // Example: 2..4 with a draw of 0.25 gives 2.5. Equal bounds skip the draw, so narrowing a
        // range to one value shifts every later draw.
        if (range.min == range.max) return range.min;
        return range.min + (range.max - range.min) * util::NyxRandom::float_();
    }
    static void setRange(Bounds& range, double Min, double Max) {
        range.min = Min;
        // Example: setRange(r, 5, 2) gives 5..5.
        range.max = Max > Min ? Max : Min;
    }
    void emitStreamed() {
        emitParticle();
        // Counting happens only when a quantity was given; a quantity of 0 streams until kill.
        if (_quantity > 0 && ++_counter >= _quantity) {
            on = false;
            _waitForKill = true;
            _quantity = 0;
        }
    }
};

}  // namespace nyx::effects::particles
