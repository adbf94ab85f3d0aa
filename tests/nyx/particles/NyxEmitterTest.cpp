// Emitters: ranges and their setters, filling, the fixed order of draws per particle, explode
// and stream runs, and the particles' own life.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "kit/BitmapData.h"
#include "nyx/NyxG.h"
#include "nyx/NyxObject.h"
#include "nyx/animation/NyxAnimationController.h"
#include "nyx/effects/particles/Bounds.h"
#include "nyx/effects/particles/NyxEmitter.h"
#include "nyx/effects/particles/NyxParticle.h"
#include "nyx/system/frontEnds/BitmapFrontEnd.h"
#include "nyx/util/NyxPoint.h"
#include "nyx/util/NyxRandom.h"

using nyx::NyxG;
using nyx::NyxObject;
using nyx::effects::particles::Bounds;
using nyx::effects::particles::NyxEmitter;
using nyx::effects::particles::NyxParticle;
using nyx::util::NyxRandom;

namespace {

// Each test gets a fresh bitmap cache and a fixed step of 0.016 s. The shared random seed is reset
// to SEED so that every draw can be predicted. TearDown restores the cache and the step but leaves
// the seed as it was.
class NyxEmitterTest : public ::testing::Test {
protected:
    void SetUp() override {
        _savedBitmap = NyxG::bitmap;
        NyxG::bitmap = std::make_shared<nyx::system::frontEnds::BitmapFrontEnd>();
        _savedElapsed = NyxG::elapsed;
        NyxG::elapsed = 0.016;
        NyxRandom::_internalSeed = SEED;
    }
    void TearDown() override {
        NyxG::bitmap = _savedBitmap;
        NyxG::elapsed = _savedElapsed;
    }

    static constexpr int32_t SEED = 12345;

    // A 10 x 10 white picture, or a strip of frames 10 wide.
    static std::shared_ptr<kit::BitmapData> picture(int w = 10, int h = 10) {
        return std::make_shared<kit::BitmapData>(w, h, true, 0xFFFFFFFFu);
    }
    static std::shared_ptr<NyxEmitter> filled(int32_t quantity = 50, double collide = 0.8) {
        auto emitter = std::make_shared<NyxEmitter>();
        emitter->makeParticles(picture(), quantity, 16, false, collide);
        return emitter;
    }
    // The next n values of float_ from the current shared state, without moving it.
    static std::vector<double> upcoming(int n) {
        // Repeats NyxRandom::step on a copy of the seed and divides by 2147483647, so a test can
        // know the coming draws without using them up.
        std::vector<double> out;
        int32_t seed = NyxRandom::_internalSeed;
        for (int i = 0; i < n; i++) {
            seed = NyxRandom::step(seed);
            out.push_back(seed / 2147483647.0);
        }
        return out;
    }
    // Members that are null or do not exist are not counted.
    static int32_t existing(const NyxEmitter& emitter) {
        int32_t n = 0;
        for (int32_t i = 0; i < emitter.length; i++)
            if (emitter.member(i) && emitter.member(i)->exists) n++;
        return n;
    }
    // Ranges that agree draw nothing.
    static void fixAll(NyxEmitter& e) {
        e.setXSpeed(5, 5);
        e.setYSpeed(-7, -7);
        e.setRotation(0, 0);
    }

    std::shared_ptr<nyx::system::frontEnds::BitmapFrontEnd> _savedBitmap;
    double _savedElapsed = 0;
};

TEST_F(NyxEmitterTest, BoundsWithoutMaximumIsAPoint) {
    // One argument makes both bounds equal.
    const Bounds one(4);
    EXPECT_EQ(one.min, 4);
    EXPECT_EQ(one.max, 4);
    const Bounds two(-1, 3);
    EXPECT_EQ(two.min, -1);
    EXPECT_EQ(two.max, 3);
}

TEST_F(NyxEmitterTest, NewEmitterHasTheDefaultRangesAndDoesNotExist) {
    // The arguments are x, y and maxSize. The emitter starts with size 0 and stays off until
    // start.
    NyxEmitter e(12, 34, 7);
    EXPECT_FALSE(e.exists);
    EXPECT_EQ(e.maxSize, 7);
    EXPECT_EQ(e.get_x(), 12);
    EXPECT_EQ(e.get_y(), 34);
    EXPECT_EQ(e.get_width(), 0);
    EXPECT_EQ(e.get_height(), 0);
    EXPECT_EQ(e.xVelocity->min, -100);
    EXPECT_EQ(e.xVelocity->max, 100);
    EXPECT_EQ(e.yVelocity->min, -100);
    EXPECT_EQ(e.yVelocity->max, 100);
    EXPECT_EQ(e.get_minRotation(), -360);
    EXPECT_EQ(e.get_maxRotation(), 360);
    EXPECT_EQ(e.life->min, 3);
    EXPECT_EQ(e.life->max, 3);
    EXPECT_EQ(e.frequency, 0.1);
    EXPECT_FALSE(e.on);
    EXPECT_EQ(e.get_gravity(), 0);
    EXPECT_EQ(e.bounce, 0);
    EXPECT_FALSE(e.blend.has_value());
    for (const auto& b : {e.startScale, e.endScale, e.startAlpha, e.endAlpha, e.startRed, e.startGreen,
                          e.startBlue, e.endRed, e.endGreen, e.endBlue}) {
        EXPECT_EQ(b->min, 1);
        EXPECT_EQ(b->max, 1);
    }
    EXPECT_EQ(e.get_particleClass(), nyx::util::NyxReflect::classOf<NyxParticle>());
}

TEST_F(NyxEmitterTest, NewParticleIsDeadSpriteWithDefaults) {
    NyxParticle p;
    EXPECT_FALSE(p.exists);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(p.friction, 500);
    EXPECT_EQ(p.lifespan, 0);
    EXPECT_FALSE(p.useFading);
    EXPECT_FALSE(p.useScaling);
    EXPECT_FALSE(p.useColoring);
}

// A maximum below the minimum is raised to it: (50,10) becomes (50,50). setScale takes start min
// and max, then end min and max, so the start range 2..1 becomes 2..2.
TEST_F(NyxEmitterTest, RangeSettersRaiseTheMaximum) {
    struct Case {
        double min, max, wantMin, wantMax;
    };
    for (const Case& c : std::vector<Case>{{50, 10, 50, 50}, {-20, 30, -20, 30}, {0, 0, 0, 0}}) {
        NyxEmitter e;
        e.setXSpeed(c.min, c.max);
        e.setYSpeed(c.min, c.max);
        e.setRotation(c.min, c.max);
        for (const auto& b : {e.xVelocity, e.yVelocity, e.rotation}) {
            EXPECT_EQ(b->min, c.wantMin) << c.min << "," << c.max;
            EXPECT_EQ(b->max, c.wantMax) << c.min << "," << c.max;
        }
    }
    NyxEmitter e;
    e.setScale(2, 1, 0.5, 3);
    EXPECT_EQ(e.startScale->min, 2);
    EXPECT_EQ(e.startScale->max, 2);
    EXPECT_EQ(e.endScale->min, 0.5);
    EXPECT_EQ(e.endScale->max, 3);
}

// A negative minimum is floored at 0, while the end minimum of 2 is kept even though it is above
// 1. The end maximum of 1 is raised to 2.
TEST_F(NyxEmitterTest, SetAlphaFloorsMinimaAtZeroWithoutUpperLimit) {
    NyxEmitter e;
    e.setAlpha(-1, 0.5, 2, 1);
    EXPECT_EQ(e.startAlpha->min, 0);
    EXPECT_EQ(e.startAlpha->max, 0.5);
    EXPECT_EQ(e.endAlpha->min, 2);
    EXPECT_EQ(e.endAlpha->max, 2);
}

// Each 0xRRGGBB value is split into channels divided by 255: 0xFF8000 gives red 1, green 128/255
// and blue 0.
TEST_F(NyxEmitterTest, SetColorSplitsChannels) {
    NyxEmitter e;
    e.setColor(0xFF8000, 0x0033CC);
    EXPECT_DOUBLE_EQ(e.startRed->min, 1);
    EXPECT_DOUBLE_EQ(e.startGreen->max, 128 / 255.0);
    EXPECT_DOUBLE_EQ(e.startBlue->min, 0);
    EXPECT_DOUBLE_EQ(e.endRed->max, 0);
    EXPECT_DOUBLE_EQ(e.endGreen->min, 0x33 / 255.0);
    EXPECT_DOUBLE_EQ(e.endBlue->max, 0xCC / 255.0);
}

TEST_F(NyxEmitterTest, PropertiesReachTheirRanges) {
    NyxEmitter e;
    // set_lifespan moves the range but keeps its width: 3..4 becomes 5..6, and get_lifespan
    // reports the minimum.
    e.life->min = 3;
    e.life->max = 4;
    e.set_lifespan(5);
    EXPECT_EQ(e.life->min, 5);
    EXPECT_EQ(e.life->max, 6);
    EXPECT_EQ(e.get_lifespan(), 5);
    // setPosition fills the position minimums and setSize the maximums, so xPosition->max holds
    // the width.
    e.setPosition(10, 20);
    e.setSize(31, 41);
    EXPECT_EQ(e.xPosition->min, 10);
    EXPECT_EQ(e.yPosition->min, 20);
    EXPECT_EQ(e.xPosition->max, 31);
    EXPECT_EQ(e.yPosition->max, 41);
    e.set_gravity(300);
    EXPECT_EQ(e.acceleration->y, 300);
    e.set_minRotation(-5);
    e.set_maxRotation(9);
    EXPECT_EQ(e.rotation->min, -5);
    EXPECT_EQ(e.rotation->max, 9);
}

// The object's midpoint (110,205) minus half the emitter's size taken as whole numbers: 31 gives
// 15 and 41 gives 20.
TEST_F(NyxEmitterTest, AtCentresOnTheObjectsMidpoint) {
    NyxEmitter e;
    e.setSize(31, 41);
    auto object = std::make_shared<NyxObject>(100, 200, 20, 10);
    e.at(object);
    EXPECT_EQ(e.get_x(), 110 - 15);
    EXPECT_EQ(e.get_y(), 205 - 20);
}

// makeParticles returns the emitter and fills all maxSize slots with dead particles. A collide
// factor of 0.8 shrinks the 10-pixel picture's hitbox to 8, offset by (10 - 8) / 2 = 1. A single
// frame needs no random draw.
TEST_F(NyxEmitterTest, MakeParticlesFillsDeadShrunkHitboxes) {
    auto e = std::make_shared<NyxEmitter>();
    EXPECT_EQ(e->makeParticles(picture(), 50), e);
    EXPECT_EQ(e->maxSize, 50);
    EXPECT_EQ(e->length, 50);
    EXPECT_EQ(existing(*e), 0);
    const auto p = e->member(0);
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->width, 8);
    EXPECT_DOUBLE_EQ(p->height, 8);
    EXPECT_DOUBLE_EQ(p->offset->x, 1);
    EXPECT_DOUBLE_EQ(p->offset->y, 1);
    EXPECT_EQ(p->allowCollisions, NyxObject::ANY);
    EXPECT_EQ(NyxRandom::_internalSeed, SEED);  // one frame: no draw

    // A collide factor of 0 turns collisions off and keeps the full width of 10.
    auto none = filled(3, 0);
    EXPECT_EQ(none->member(2)->allowCollisions, NyxObject::NONE);
    EXPECT_DOUBLE_EQ(none->member(2)->width, 10);

    auto empty = filled(0);
    EXPECT_EQ(empty->length, 0);
}

// A 40-wide picture with multiple frames gives 4 frames of 10. Each particle uses one draw to pick
// its frame, in member order.
TEST_F(NyxEmitterTest, MultipleFramesPickOneFramePerParticle) {
    NyxEmitter e;
    const auto r = upcoming(5);
    e.makeParticles(picture(40, 10), 5, 16, true);
    for (int32_t i = 0; i < 5; i++) {
        // intRanged(0, 3): floor(r * 4)
        EXPECT_EQ(e.member(i)->animation->frameIndex, static_cast<int32_t>(r[static_cast<size_t>(i)] * 4)) << i;
    }
}

// Shows the order in which one particle draws: y, x, life, start alpha, end alpha, start red,
// green and blue, end red, green and blue, start scale, end scale, x speed, y speed, spin, angle.
// That makes 17 draws, and start's lifespan 1 with a range of 1 gives life 1..2.
TEST_F(NyxEmitterTest, EveryDrawInItsFixedOrder) {
    auto e = filled(2);
    e->setPosition(100, 200);
    e->setSize(40, 30);
    e->life->min = 1;
    e->life->max = 2;
    e->startAlpha->min = 0.5;
    e->endAlpha->min = 0.1;
    e->endAlpha->max = 0.3;
    e->startRed->min = 0.2;
    e->startGreen->min = 0.3;
    e->startBlue->min = 0.4;
    e->endRed->min = 0.5;
    e->endGreen->min = 0.6;
    e->endBlue->min = 0.7;
    e->startScale->max = 2;
    // End scale from 1 up to 4 takes 1 + floor(r * 4), so it is one of 1, 2, 3 or 4.
    e->endScale->max = 4;  // whole steps 0..3
    e->setXSpeed(-50, 50);
    e->setYSpeed(10, 20);
    e->bounce = 0.25;
    e->start(true, 1, 0.1, 1, 1);
    // Setting elapsed to 0 after start keeps the drawn values unchanged by the update's movement
    // and ageing.
    NyxG::elapsed = 0;  // the particle neither moves nor ages in this step

    const auto r = upcoming(17);
    e->update();
    const auto p = e->member(0);
    ASSERT_TRUE(p && p->exists);
    EXPECT_FALSE(e->member(1)->exists);  // quantity 1
    const auto lerp = [](double a, double b, double t) { return a + (b - a) * t; };
    // The hitbox is 8 x 8: half is 4.
    EXPECT_DOUBLE_EQ(p->y, 200 - 4 + 30 * r[0]);
    EXPECT_DOUBLE_EQ(p->x, 100 - 4 + 40 * r[1]);
    EXPECT_DOUBLE_EQ(p->maxLifespan, lerp(1, 2, r[2]));
    EXPECT_DOUBLE_EQ(p->startAlpha, lerp(0.5, 1, r[3]));
    EXPECT_DOUBLE_EQ(p->alpha, p->startAlpha);
    EXPECT_TRUE(p->useFading);
    EXPECT_DOUBLE_EQ(p->rangeAlpha, lerp(0.1, 0.3, r[4]) - p->startAlpha);
    EXPECT_DOUBLE_EQ(p->startRed, lerp(0.2, 1, r[5]));
    EXPECT_DOUBLE_EQ(p->startGreen, lerp(0.3, 1, r[6]));
    EXPECT_DOUBLE_EQ(p->startBlue, lerp(0.4, 1, r[7]));
    EXPECT_DOUBLE_EQ(p->rangeRed, lerp(0.5, 1, r[8]) - p->startRed);
    EXPECT_DOUBLE_EQ(p->rangeGreen, lerp(0.6, 1, r[9]) - p->startGreen);
    EXPECT_DOUBLE_EQ(p->rangeBlue, lerp(0.7, 1, r[10]) - p->startBlue);
    EXPECT_TRUE(p->useColoring);
    EXPECT_DOUBLE_EQ(p->startScale, lerp(1, 2, r[11]));
    EXPECT_DOUBLE_EQ(p->scale->x, p->startScale);
    EXPECT_DOUBLE_EQ(p->scale->y, p->startScale);
    // If r[12] were 0.6, the end scale would be 1 + floor(2.4) = 3, and rangeScale would be 3
    // minus the start scale.
    EXPECT_DOUBLE_EQ(p->rangeScale, 1 + static_cast<int32_t>(r[12] * 4) - p->startScale);
    EXPECT_DOUBLE_EQ(p->velocity->x, lerp(-50, 50, r[13]));
    EXPECT_DOUBLE_EQ(p->velocity->y, lerp(10, 20, r[14]));
    EXPECT_DOUBLE_EQ(p->angularVelocity, lerp(-360, 360, r[15]));
    // The angle is drawn over -180..180.
    EXPECT_DOUBLE_EQ(p->angle, r[16] * 360 - 180);
    EXPECT_DOUBLE_EQ(p->elasticity, 0.25);
    EXPECT_DOUBLE_EQ(p->lifespan, p->maxLifespan);
}

// Three particles with two draws each move the seed six steps. A rotation range of 0..0 draws no
// spin and no angle, so the angle set beforehand stays at 33.
TEST_F(NyxEmitterTest, AgreeingRangesSkipTheirDraws) {
    auto e = filled(3);
    fixAll(*e);
    e->start(true, 2);
    NyxG::elapsed = 0;
    e->member(0)->angle = 33;
    e->update();
    EXPECT_EQ(existing(*e), 3);
    // Only y and x per particle.
    int32_t seed = SEED;
    for (int i = 0; i < 6; i++) seed = NyxRandom::step(seed);
    EXPECT_EQ(NyxRandom::_internalSeed, seed);
    for (int32_t i = 0; i < 3; i++) {
        const auto p = e->member(i);
        // The emitter's height is 0, so y is 0 - 4 whatever is drawn.
        EXPECT_DOUBLE_EQ(p->y, -4) << i;  // height 0: r does not matter
        EXPECT_EQ(p->velocity->x, 5);
        EXPECT_EQ(p->velocity->y, -7);
        EXPECT_EQ(p->angularVelocity, 0);
        EXPECT_EQ(p->lifespan, 2);
        EXPECT_FALSE(p->useFading);
        EXPECT_FALSE(p->useScaling);
        EXPECT_FALSE(p->useColoring);
        EXPECT_EQ(p->alpha, 1);
        EXPECT_EQ(p->color, 0xFFFFFF);
    }
    EXPECT_EQ(e->member(0)->angle, 33);  // no spin: the angle is left as it was
}

// With max 1.5, the end range has no whole step, so no draw is made and only 1 appears. Forty
// particles are enough for max 3 to show every value 1, 2 and 3.
TEST_F(NyxEmitterTest, EndScaleTakesWholeStepsOnly) {
    struct Case {
        double max;
        std::set<double> allowed;
        int drawsPerParticle;  // y, x and the end scale
    };
    for (const Case& c : std::vector<Case>{{3, {1, 2, 3}, 3}, {1.5, {1}, 2}}) {
        NyxRandom::_internalSeed = SEED;
        auto e = filled(40);
        fixAll(*e);
        e->endScale->max = c.max;
        e->start(true, 1);
        e->update();
        int32_t seed = SEED;
        for (int i = 0; i < 40 * c.drawsPerParticle; i++) seed = NyxRandom::step(seed);
        EXPECT_EQ(NyxRandom::_internalSeed, seed) << c.max;
        std::set<double> seen;
        for (int32_t i = 0; i < 40; i++) {
            const auto p = e->member(i);
            const double end = p->startScale + p->rangeScale;
            EXPECT_TRUE(c.allowed.count(end)) << end;
            seen.insert(end);
        }
        EXPECT_EQ(seen, c.allowed) << c.max;
    }
}

// An explosion sends every member in one update, then turns emission off and waits. Lives of 3 s
// at 0.016 s are 187.5 steps, so the particles die on step 188.
TEST_F(NyxEmitterTest, ExplodeSendsAllThenKillsAfterTheLongestLife) {
    auto e = filled(50);
    e->start(true, 3);
    EXPECT_TRUE(e->exists);
    EXPECT_TRUE(e->on);
    e->update();
    EXPECT_FALSE(e->on);
    EXPECT_TRUE(e->_waitForKill);
    EXPECT_EQ(existing(*e), 50);
    for (int32_t i = 0; i < 50; i++) {
        const auto p = e->member(i);
        EXPECT_GE(p->velocity->x, -100);
        EXPECT_LT(p->velocity->x, 100);
        EXPECT_GE(p->velocity->y, -100);
        EXPECT_LT(p->velocity->y, 100);
        EXPECT_EQ(p->maxLifespan, 3);
        EXPECT_FALSE(p->useFading || p->useScaling || p->useColoring);
    }
    // 3 s of particle life: 187.5 steps.
    int steps = 1;
    while (existing(*e) > 0 && steps < 400) {
        e->update();
        steps++;
    }
    // While waiting, the emitter counted the 187 updates after the explosion: 2.992 s, still under
    // 3. One more update passes 3 s and kills it.
    EXPECT_EQ(steps, 188);
    // The emitter has counted 187 steps of 0.016 while waiting: 2.992 s.
    EXPECT_TRUE(e->exists);
    e->update();
    EXPECT_FALSE(e->exists);
    EXPECT_FALSE(e->_waitForKill);
}

// A quantity of 9 above 5 members sends all 5 and sets what is left to 0.
TEST_F(NyxEmitterTest, ExplodeQuantityAboveMembersSendsEveryMember) {
    auto e = filled(5);
    e->start(true, 1, 0.1, 9);
    e->update();
    EXPECT_EQ(existing(*e), 5);
    EXPECT_EQ(e->_quantity, 0);
}

// start with no arguments sets life to 0..0. Particles with a lifespan of 0 never age out, so the
// emitter keeps existing.
TEST_F(NyxEmitterTest, DefaultStartNeverExpires) {
    auto e = filled(4);
    e->start();
    EXPECT_EQ(e->life->min, 0);
    EXPECT_EQ(e->life->max, 0);
    for (int i = 0; i < 500; i++) e->update();
    EXPECT_TRUE(e->exists);
    EXPECT_EQ(existing(*e), 4);
    EXPECT_EQ(e->member(0)->lifespan, 0);
}

// Replays the stream rule. Step 3 holds 0.048 s, not more than 0.05, so nothing is sent. Step 4
// holds 0.064 s, sends one and keeps 0.014 s. Step 7 holds 0.062 s and sends the second. After the
// tenth, the remainder keeps counting until it passes 1 s.
TEST_F(NyxEmitterTest, StreamCountsUntilQuantityThenWaits) {
    auto e = filled(20);
    e->start(false, 1, 0.05, 10);
    // The stated rule, step by step: emit while more than 0.05 s is held, ten in all, then
    // keep counting and die once more than 1 s has been held.
    double timer = 0;
    int32_t emitted = 0;
    bool waiting = false;
    int step = 0;
    int lastEmission = 0;
    while (e->exists && step < 200) {
        step++;
        timer += 0.016;
        if (!waiting) {
            while (0.05 < timer) {
                timer -= 0.05;
                emitted++;
                lastEmission = step;
            }
            if (emitted >= 10) waiting = true;
        } else if (timer > 1) {
            // The loop stops before the update that kills the emitter, so that update is checked
            // separately below.
            break;
        }
        e->update();
        ASSERT_EQ(e->_counter, emitted) << step;
        ASSERT_TRUE(e->exists) << step;
        if (step == 3) {
            EXPECT_EQ(emitted, 0);
        }
        if (step == 4) {
            EXPECT_EQ(emitted, 1);
        }
        if (step == 7) {
            EXPECT_EQ(emitted, 2);
        }
    }
    EXPECT_TRUE(e->_waitForKill);
    EXPECT_EQ(emitted, 10);
    e->update();
    EXPECT_FALSE(e->exists);
    EXPECT_EQ(existing(*e), 0);
    // About a second after the last particle left.
    EXPECT_NEAR((step - lastEmission) * 0.016, 1, 0.05);
}

// 0.016 s covers three intervals of 0.005 s and leaves 0.001 s for the next step. Without a
// quantity, _counter stays 0.
TEST_F(NyxEmitterTest, StreamCarriesTheRemainder) {
    auto e = filled(10);
    e->start(false, 5, 0.005);
    e->update();
    EXPECT_EQ(existing(*e), 3);
    EXPECT_NEAR(e->_timer, 0.001, 1e-12);
    EXPECT_EQ(e->_counter, 0);  // without a quantity nothing is counted
}

TEST_F(NyxEmitterTest, StreamWithoutQuantityNeverStops) {
    auto e = filled(5);
    e->start(false, 0.5, 0.02);
    for (int i = 0; i < 300; i++) e->update();
    EXPECT_TRUE(e->on);
    EXPECT_TRUE(e->exists);
    EXPECT_FALSE(e->_waitForKill);
}

// A frequency of 0 sends exactly one particle per update.
TEST_F(NyxEmitterTest, StreamWithZeroFrequencyEmitsOncePerStep) {
    auto e = filled(10);
    e->start(false, 5, 0);
    for (int32_t step = 1; step <= 4; step++) {
        e->update();
        EXPECT_EQ(existing(*e), step);
    }
}

// An update emits for every interval that fits in elapsed, so 0.045 s sends four particles even
// though the quantity is 2. Afterwards emission stops and the emitter waits.
TEST_F(NyxEmitterTest, StreamFinishesTheStepsIntervalsPastTheQuantity) {
    auto e = filled(10);
    NyxG::elapsed = 0.045;
    e->start(false, 5, 0.01, 2);
    e->update();
    EXPECT_FALSE(e->on);
    EXPECT_TRUE(e->_waitForKill);
    EXPECT_EQ(existing(*e), 4);  // 0.045 covers four intervals
}

// A second start adds its quantity to what is left: 3 + 4 = 7.
TEST_F(NyxEmitterTest, StartAddsToTheQuantityLeft) {
    auto e = filled(10);
    e->start(false, 1, 0.05, 3);
    e->start(false, 1, 0.05, 4);
    EXPECT_EQ(e->_quantity, 7);
}

// kill turns emission off, stops the waiting, and ends the emitter and every member.
TEST_F(NyxEmitterTest, KillStopsEmission) {
    auto e = filled(5);
    e->start(false, 1, 0);
    e->update();
    e->kill();
    EXPECT_FALSE(e->on);
    EXPECT_FALSE(e->_waitForKill);
    EXPECT_FALSE(e->exists);
    EXPECT_EQ(existing(*e), 0);
}

// destroy releases every range, the point, the particle class and the member list.
TEST_F(NyxEmitterTest, DestroyDropsTheRanges) {
    auto e = filled(3);
    e->destroy();
    EXPECT_FALSE(e->xPosition);
    EXPECT_FALSE(e->xVelocity);
    EXPECT_FALSE(e->endBlue);
    EXPECT_FALSE(e->particleDrag);
    EXPECT_FALSE(e->acceleration);
    EXPECT_FALSE(e->_point);
    EXPECT_FALSE(e->get_particleClass());
    EXPECT_FALSE(e->get_members());
}

// Without makeParticles, emitting adds a new plain particle to the group.
TEST_F(NyxEmitterTest, EmptyStreamAddsPlainParticles) {
    NyxEmitter e;
    e.start(false, 1, 0);
    e.update();
    EXPECT_EQ(e.length, 1);
    EXPECT_TRUE(e.member(0)->exists);
}

// --- the particle's own life ---

class NyxParticleTest : public NyxEmitterTest {
protected:
    // moves is off, so the base update does not shift the particle. lifespan starts equal to
    // maxLifespan, so ageing is the only change.
    static std::shared_ptr<NyxParticle> living(double life) {
        auto p = std::make_shared<NyxParticle>();
        p->reset(0, 0);
        p->moves = false;
        p->lifespan = p->maxLifespan = life;
        return p;
    }
};

// After 1 s of a 2 s life the ratio is 0.5: alpha 1 - 0.5, scale 1 + 2 * 0.5, and each channel
// 0.5, which becomes 127 as 0.5 * 255 = 127.5 is truncated. The second second ends the life with
// alpha 1 - 1 = 0.
TEST_F(NyxParticleTest, FadesScalesAndTintsByLifeRatio) {
    auto p = living(2);
    p->useFading = true;
    p->startAlpha = 1;
    p->rangeAlpha = -1;
    p->useScaling = true;
    p->startScale = 1;
    p->rangeScale = 2;
    p->useColoring = true;
    p->startRed = 1;
    p->rangeRed = -1;
    p->startGreen = 0;
    p->rangeGreen = 1;
    p->startBlue = 0.5;
    p->rangeBlue = 0;
    NyxG::elapsed = 1;
    p->update();
    EXPECT_DOUBLE_EQ(p->alpha, 0.5);
    EXPECT_DOUBLE_EQ(p->scale->x, 2);
    EXPECT_DOUBLE_EQ(p->scale->y, 2);
    EXPECT_EQ(p->color, 127 << 16 | 127 << 8 | 127);
    EXPECT_TRUE(p->exists);
    p->update();
    EXPECT_FALSE(p->exists);
    EXPECT_DOUBLE_EQ(p->alpha, 0);
}

// reset moves the particle and returns alpha, scale and color to 1, 1 and white.
TEST_F(NyxParticleTest, ResetRestoresLook) {
    auto p = living(1);
    p->set_alpha(0.3);
    p->scale->x = 4;
    p->set_color(0x123456);
    p->reset(7, 8);
    EXPECT_EQ(p->x, 7);
    EXPECT_EQ(p->y, 8);
    EXPECT_EQ(p->alpha, 1);
    EXPECT_EQ(p->scale->x, 1);
    EXPECT_EQ(p->scale->y, 1);
    EXPECT_EQ(p->color, 0xFFFFFF);
}

// The floor rule sets drag.x to the friction of 500. At -20 the particle is fast enough to bounce:
// vy is kept and the spin becomes 80 → -80 → 40. At -3 it is too slow, and both vy and spin drop
// to 0.
TEST_F(NyxParticleTest, LandingBouncesOrStops) {
    struct Case {
        double vy;
        double wantVy, wantSpin;
    };
    // Negated on contact, then times -elasticity while bouncing fast enough.
    for (const Case& c : std::vector<Case>{{-20, -20, 40}, {-3, 0, 0}}) {
        auto p = living(5);
        p->elasticity = 0.5;
        p->acceleration->y = 100;
        p->angularVelocity = 80;
        p->velocity->y = c.vy;
        p->touching = NyxObject::FLOOR;
        p->wasTouching = NyxObject::NONE;
        p->update();
        EXPECT_DOUBLE_EQ(p->velocity->y, c.wantVy) << c.vy;
        EXPECT_DOUBLE_EQ(p->angularVelocity, c.wantSpin) << c.vy;
        EXPECT_EQ(p->drag->x, 500) << c.vy;
    }
}

// Without floor contact, drag.x falls to 0. Without gravity the rule is skipped and drag stays at
// 77, yet the spin still turns. With a lifespan of 0 the spin is left at 10.
TEST_F(NyxParticleTest, FloorRuleNeedsGravityAndLife) {
    auto airborne = living(5);
    airborne->acceleration->y = 100;
    airborne->drag->x = 77;
    airborne->update();
    EXPECT_EQ(airborne->drag->x, 0);

    auto flat = living(5);
    flat->drag->x = 77;
    flat->touching = NyxObject::FLOOR;
    flat->angularVelocity = 10;
    flat->update();
    EXPECT_EQ(flat->drag->x, 77);
    EXPECT_EQ(flat->angularVelocity, -10);  // contact still turns the spin

    auto endless = living(0);
    endless->acceleration->y = 100;
    endless->touching = NyxObject::FLOOR;
    endless->angularVelocity = 10;
    endless->update();
    EXPECT_EQ(endless->angularVelocity, 10);
    EXPECT_EQ(endless->drag->x, 0);
}

}  // namespace
