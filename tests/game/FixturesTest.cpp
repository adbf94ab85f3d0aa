/*
 * Checks the particles of blood and joy, the teleporters and the trap door and lever. Particle
 * colours are checked against hand-worked HSB values. Each particle's random draws are replayed
 * from the same seed, so the test and the constructor must call the random source in the same
 * order. Further tests step a particle through its fade, its fall-through timer, its weakening
 * bounce and its reuse. The fixtures are checked for their position, their ids, their active flag
 * and the cached picture they share with a plain sprite loaded from the same file.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PlayFixture.h"
#include "game/Lever.h"
#include "game/Particle.h"
#include "game/Teleporter.h"
#include "game/TrapDoor.h"
#include "nyx/NyxObject.h"
#include "nyx/util/NyxPoint.h"
#include "utils/GameRandom.h"

namespace {

using game::Particle;
using game::Teleporter;
using game::ThingyType;

class FixturesTest : public gametest::KitFixture {};

// One case: a hue in degrees, saturation and brightness from 0 to 1, and the expected ARGB result.
struct HsbCase {
    double hue, saturation, brightness;
    uint32_t argb;
};

// Six sectors: (V,t,p) (q,V,p) (p,V,t) (p,q,V) (t,p,V) (V,p,q), each channel x 255 truncated.
TEST_F(FixturesTest, HsbColoursOfEverySector) {
    // For hue 30, f = 0.5 gives 127.5, truncated to 0x7F. For hue 359, q = 1 - 59/60 ≈ 0.0167, and
    // 0.0167 * 255 = 4.25 gives 0x04.
    const HsbCase cases[] = {
        {0, 1, 1, 0xFFFF0000},     {30, 1, 1, 0xFFFF7F00},  {60, 1, 1, 0xFFFFFF00},
        {90, 1, 1, 0xFF7FFF00},    {120, 1, 1, 0xFF00FF00}, {180, 1, 1, 0xFF00FFFF},
        {240, 1, 1, 0xFF0000FF},   {300, 1, 1, 0xFFFF00FF}, {359, 1, 1, 0xFFFF0004},
        // Blood: hue 351, saturation 0.75, brightness 0.5: p = 0.125, f = 0.85, q = 0.18125.
        {351, 0.75, 0.5, 0xFF7F1F2E},
        {0, 0, 0.5, 0xFF7F7F7F},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<uint32_t>(Particle::hsbColour(c.hue, c.saturation, c.brightness)), c.argb)
            << c.hue << " " << c.saturation << " " << c.brightness;
    }
}

// The draws of a new particle in their order, replayed from the same seed.
struct Draws {
    int32_t size;
    uint32_t colour;
    double angularVelocity, vx, vy, elasticity;
};

// The draws must follow the constructor's order exactly; one draw too many or too few shifts every
// later value.
Draws expectedDraws(bool happy) {
    using utils::GameRandom;
    Draws d{};
    d.size = GameRandom::random(3) + 2;
    if (happy) {
        d.colour = static_cast<uint32_t>(Particle::hsbColour(GameRandom::random(360), 1, 1));
    } else {
        // Unhappy hues run downward from 360, with 360 folded to 0. Saturation and brightness are
        // raised by 0.75 and 0.25 and capped at 1.
        int32_t hue = 360 - GameRandom::random(10);
        if (hue == 360) hue = 0;
        const double s = std::min(GameRandom::random() + 0.75, 1.0);
        const double b = std::min(GameRandom::random() + 0.25, 1.0);
        d.colour = static_cast<uint32_t>(Particle::hsbColour(hue, s, b));
    }
    // The spin and the horizontal speed each combine two draws; the vertical speed and the
    // elasticity take one each.
    d.angularVelocity = 25 - GameRandom::random(500);
    d.angularVelocity += GameRandom::random(500);
    d.vx = 25 - GameRandom::random(1500);
    d.vx += GameRandom::random(1500);
    d.vy = 25 - GameRandom::random(500);
    d.elasticity = GameRandom::random();
    return d;
}

TEST_F(FixturesTest, NewParticleDrawsSizeColourAndMotion) {
    for (const bool happy : {false, true}) {
        // 40 seeds for each kind cover the spread of size and colour.
        for (uint64_t seed = 1; seed <= 40; seed++) {
            utils::GameRandom::seed(seed);
            const Draws d = expectedDraws(happy);
            utils::GameRandom::seed(seed);
            Particle p(12, 34, happy);
            EXPECT_EQ(p.x, 12);
            EXPECT_EQ(p.y, 34);
            EXPECT_EQ(p.happy, happy);
            EXPECT_EQ(p.width, d.size);
            EXPECT_EQ(p.height, d.size);
            EXPECT_GE(d.size, 2);
            EXPECT_LE(d.size, 4);
            // Pixel (1, 1) lies inside the picture, since the size is at least 2.
            EXPECT_EQ(static_cast<uint32_t>(p.get_pixels()->getPixel32(1, 1)), d.colour);
            EXPECT_EQ(p.angularVelocity, d.angularVelocity);
            EXPECT_EQ(p.velocity->x, d.vx);
            EXPECT_EQ(p.velocity->y, d.vy);
            EXPECT_EQ(p.elasticity, d.elasticity);
            EXPECT_EQ(p.maxVelocity->x, 500);
            EXPECT_EQ(p.maxVelocity->y, 500);
            EXPECT_EQ(p.acceleration->y, 1500);
            EXPECT_EQ(p.drag->x, 500);
            EXPECT_EQ(p.angularDrag, 500);
            EXPECT_EQ(p.timer, 0);
            EXPECT_FALSE(p.forceComplexRender);
        }
    }
}

TEST_F(FixturesTest, BloodStaysInTheRedsAndDefaultsToTheOrigin) {
    for (uint64_t seed = 1; seed <= 200; seed++) {
        utils::GameRandom::seed(seed);
        Particle p;
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, 0);
        EXPECT_FALSE(p.happy);
        // Exact values are not replayed here, so only properties that every blood colour has are
        // checked.
        const auto c = static_cast<uint32_t>(p.get_pixels()->getPixel32(0, 0));
        const uint32_t r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
        EXPECT_EQ(c >> 24, 0xFFu);
        // Hue 0 or 351..359: red leads, green is the floor p, blue at most q.
        EXPECT_GE(r, b);
        EXPECT_LE(g, b);
        // The lowest brightness of 0.25 gives 0.25 * 255 = 63.75, truncated to 63.
        EXPECT_GE(r, 63u);  // brightness at least 0.25
    }
}

TEST_F(FixturesTest, ParticleFadesOverAHundredAndThirtyFourStepsThenDies) {
    Particle p;
    int calls = 0;
    // The cap of 1000 calls ends the loop even if the particle never dies.
    while (p.alive && calls < 1000) {
        p.postUpdate();
        calls++;
        // Alpha falls 0.0075 per call. After 133 calls 0.0025 remains, call 134 brings it to 0,
        // and call 135 kills the particle.
        if (calls == 1) { EXPECT_DOUBLE_EQ(p.alpha, 1 - 0.0075); }
        if (calls == 134) { EXPECT_EQ(p.alpha, 0); }
        if (calls <= 133) { EXPECT_GT(p.alpha, 0) << calls; }
    }
    EXPECT_EQ(calls, 135);
    EXPECT_FALSE(p.exists);
}

TEST_F(FixturesTest, FallThroughTimerAndWeakeningBounce) {
    Particle p;
    p.elasticity = 0.025;
    p.allowCollisions = nyx::NyxObject::NONE;
    p.timer = 8;
    // While the timer counts down from 8, collisions stay off. The ninth call, at 0, restores ANY.
    for (int i = 1; i <= 8; i++) {
        p.postUpdate();
        EXPECT_EQ(p.allowCollisions, nyx::NyxObject::NONE) << i;
        EXPECT_EQ(p.timer, 8 - i);
    }
    p.postUpdate();
    EXPECT_EQ(p.allowCollisions, nyx::NyxObject::ANY);
    // 0.025 -> 0.015 -> 0.005 -> -0.005 (still fell by 0.01) -> 0 from there.
    EXPECT_EQ(p.elasticity, 0);

    Particle still;
    still.elasticity = 0;
    still.postUpdate();
    EXPECT_EQ(still.elasticity, 0);
}

// update alone neither fades, weakens the bounce nor kills.
TEST_F(FixturesTest, ParticleWithoutPostUpdateKeepsItsLook) {
    Particle p;
    const double e = p.elasticity;
    for (int i = 0; i < 300; i++) p.update();
    EXPECT_EQ(p.alpha, 1);
    EXPECT_EQ(p.elasticity, e);
    EXPECT_TRUE(p.alive);
}

TEST_F(FixturesTest, ReusedParticleIsANewOneFromTheSameDraws) {
    Particle p(5, 5);
    for (int i = 0; i < 135; i++) p.postUpdate();
    ASSERT_FALSE(p.exists);
    // The timer and collision settings are dirtied so that reuse has to reset them.
    p.timer = 3;
    p.allowCollisions = nyx::NyxObject::NONE;

    utils::GameRandom::seed(77);
    const Draws d = expectedDraws(true);
    utils::GameRandom::seed(77);
    // reuse draws from the random source in the constructor's order, so the same seed gives the
    // same size, colour and motion.
    p.reuse(40, 50, true);
    EXPECT_TRUE(p.exists);
    EXPECT_TRUE(p.alive);
    EXPECT_EQ(p.alpha, 1);
    EXPECT_EQ(p.x, 40);
    EXPECT_EQ(p.y, 50);
    EXPECT_TRUE(p.happy);
    EXPECT_EQ(p.timer, 0);
    EXPECT_EQ(p.allowCollisions, nyx::NyxObject::ANY);
    EXPECT_EQ(p.width, d.size);
    EXPECT_EQ(static_cast<uint32_t>(p.get_pixels()->getPixel32(0, 0)), d.colour);
    EXPECT_EQ(p.velocity->x, d.vx);
    EXPECT_EQ(p.velocity->y, d.vy);
    EXPECT_EQ(p.elasticity, d.elasticity);
}

struct TeleporterCase {
    ThingyType type;
    const char* picture;  // null: none
};

TEST_F(FixturesTest, TeleporterDrawsItsTypesPictureAtSixTenthsWithTheFullHitBox) {
    const TeleporterCase cases[] = {
        {ThingyType::DOOR, "assets/images/doorObjThingy.png"},
        {ThingyType::STAIRS, "assets/images/StairObjThingy.png"},
        {ThingyType::ELEVATOR, "assets/images/ElevatorObjThingy.png"},
        {ThingyType::LADDER, nullptr},
        {ThingyType::LEVER, nullptr},
        {ThingyType::TRAPDOOR, nullptr},
    };
    for (const auto& c : cases) {
        // The picture path passed in is stored, but the drawing depends only on the type.
        Teleporter t(64, 96, c.type, "assets/door.png", 3, 4);
        EXPECT_EQ(t.x, 64);
        EXPECT_EQ(t.y, 96);
        EXPECT_EQ(t.imgPath, "assets/door.png");
        EXPECT_EQ(t.id, 3);
        EXPECT_EQ(t.relatedId, 4);
        EXPECT_TRUE(t.isActive);
        EXPECT_TRUE(t.isId(3));
        EXPECT_FALSE(t.isId(4));
        // Every type is scaled to 0.6, while the width and height equal the unscaled picture.
        EXPECT_EQ(t.scale->x, 0.6);
        EXPECT_EQ(t.scale->y, 0.6);
        if (c.picture) {
            nyx::NyxSprite plain(0, 0, c.picture);
            ASSERT_GT(plain.width, 0) << c.picture;
            EXPECT_EQ(t.width, plain.width);
            EXPECT_EQ(t.height, plain.height);
            // Equal pointers show that the teleporter uses the same cached bitmap as a sprite
            // loaded from that file.
            EXPECT_EQ(t.get_pixels(), plain.get_pixels());
        } else {
            EXPECT_EQ(t.get_pixels(), nullptr);
        }
    }
    // The seventh argument, false, makes the teleporter inactive.
    Teleporter inactive(0, 0, ThingyType::DOOR, "", 0, 0, false);
    EXPECT_FALSE(inactive.isActive);
}

TEST_F(FixturesTest, TrapDoorAndLeverShowTheirPicture) {
    game::TrapDoor door(32, 112, "assets/images/TrapDoorObjThingy.png");
    game::Lever lever(48, 74, "assets/images/LeverObjThingy.png");
    nyx::NyxSprite doorPicture(0, 0, "assets/images/TrapDoorObjThingy.png");
    nyx::NyxSprite leverPicture(0, 0, "assets/images/LeverObjThingy.png");
    EXPECT_EQ(door.x, 32);
    EXPECT_EQ(door.y, 112);
    // Both start inactive and unscaled, unlike a teleporter; a fourth argument of true makes the
    // trap door active.
    EXPECT_FALSE(door.isActive);
    EXPECT_FALSE(lever.isActive);
    EXPECT_EQ(door.imgPath, "assets/images/TrapDoorObjThingy.png");
    EXPECT_EQ(door.get_pixels(), doorPicture.get_pixels());
    EXPECT_EQ(lever.get_pixels(), leverPicture.get_pixels());
    EXPECT_EQ(door.width, doorPicture.width);
    EXPECT_EQ(lever.height, leverPicture.height);
    EXPECT_EQ(door.scale->x, 1);
    game::TrapDoor open(0, 0, "assets/images/TrapDoorObjThingy.png", true);
    EXPECT_TRUE(open.isActive);
}

}  // namespace
