/*
 * Exercises NyxObject::separate and its per-axis halves, separateX and separateY, which push
 * overlapping objects apart using each object's movement since its last position. The tests pin
 * down when a pair is resolved: relative motion, allowed collision directions, and an overlap
 * limit of motion plus 4. They also cover how the push is shared between movable and immovable
 * objects, how velocities are exchanged by mass and elasticity, which touching flags are set, and
 * how a moving platform carries its rider. separate runs the horizontal pass before the vertical
 * one, and a tilemap takes part through overlapsWithCallback.
 */
#include <gtest/gtest.h>

#include "nyx/NyxObject.h"
#include "nyx/tile/NyxTilemap.h"
#include "nyx/util/NyxPoint.h"

using nyx::NyxObject;

namespace {

// An object at (x, y) that was at (lastX, lastY) at the start of the step.
std::shared_ptr<NyxObject> moving(double x, double y, double w, double h, double lastX, double lastY,
                                  double vx = 0, double vy = 0) {
    auto o = std::make_shared<NyxObject>(x, y, w, h);
    // last marks where the object began the step, so x − lastX is its motion; velocity is set
    // apart and only matters for the velocity exchange.
    o->last->set(lastX, lastY);
    o->velocity->set(vx, vy);
    return o;
}

std::shared_ptr<NyxObject> wall(double x, double y, double w, double h) {
    // last equals the current position, so a wall has no motion of its own.
    auto o = moving(x, y, w, h, x, y);
    o->set_immovable(true);
    return o;
}

// A map with one tile: hands the tile to the callback as separation expects.
class OneTileMap : public nyx::tile::NyxTilemap {
public:
    std::shared_ptr<NyxObject> tile;
    int calls = 0;
    explicit OneTileMap(std::shared_ptr<NyxObject> Tile) : tile(std::move(Tile)) {}
    bool overlapsWithCallback(const std::shared_ptr<NyxObject>& object, const nyx::ProcessCallback& callback,
                              bool flip, const std::shared_ptr<nyx::util::NyxPoint>&) override {
        // Counted before the overlap test, so calls records every query from separate, even when
        // nothing touches.
        calls++;
        if (!tile->overlaps(object)) return false;
        // flip decides whether the tile or the object is passed first.
        return flip ? callback(object, tile) : callback(tile, object);
    }
};

// A figure of 16 × 16 falling 5 pixels onto a floor tile at y = 100.
struct Fall {
    std::shared_ptr<NyxObject> tile = wall(0, 100, 16, 16);
    // The figure's bottom is 90 + 16 = 106, 6 into the tile, after moving 5; the limit 5 + 4 = 9
    // lets the overlap be resolved.
    std::shared_ptr<NyxObject> figure = moving(0, 90, 16, 16, 0, 85, 0, 300);
    std::shared_ptr<OneTileMap> map = std::make_shared<OneTileMap>(tile);
};

TEST(SeparationTest, FallOntoATileWithTheTilemapFirst) {
    Fall f;
    EXPECT_TRUE(NyxObject::separate(f.map, f.figure));
    EXPECT_EQ(f.map->calls, 2);  // once per pass
    // The immovable tile takes none of the push: the figure goes back the full 6, from 90 to 84.
    EXPECT_EQ(f.figure->y, 84);
    EXPECT_EQ(f.figure->velocity->y, 0);
    EXPECT_EQ(f.figure->touching, NyxObject::DOWN);
    EXPECT_EQ(f.tile->touching, NyxObject::UP);
    EXPECT_EQ(f.tile->y, 100);
}

TEST(SeparationTest, FallOntoATileWithTheTilemapSecond) {
    Fall f;
    // With the arguments reversed, position and velocity come out the same.
    EXPECT_TRUE(NyxObject::separate(f.figure, f.map));
    EXPECT_EQ(f.figure->y, 84);
    EXPECT_EQ(f.figure->velocity->y, 0);
    EXPECT_EQ(f.figure->touching, NyxObject::FLOOR);
    EXPECT_EQ(f.tile->touching, NyxObject::CEILING);
}

TEST(SeparationTest, ElasticityBouncesOffAnImmovableObject) {
    Fall f;
    f.figure->elasticity = 0.5;
    EXPECT_TRUE(NyxObject::separateY(f.figure, f.tile));
    // Bouncing off an immovable object gives −300 × 0.5.
    EXPECT_EQ(f.figure->velocity->y, -150);
}

TEST(SeparationTest, TwoImmovableObjectsAreLeftAlone) {
    auto a = wall(0, 0, 10, 10);
    auto b = moving(5, 0, 10, 10, 0, 0);
    b->set_immovable(true);
    EXPECT_FALSE(NyxObject::separate(a, b));
    EXPECT_EQ(b->x, 5);
    EXPECT_EQ(a->touching | b->touching, NyxObject::NONE);
    // A tilemap is immovable too: it is not even asked.
    auto map = std::make_shared<OneTileMap>(wall(0, 0, 10, 10));
    EXPECT_FALSE(NyxObject::separate(map, b));
    EXPECT_EQ(map->calls, 0);
}

TEST(SeparationTest, NullArgumentsGiveFalse) {
    auto a = moving(0, 0, 10, 10, -2, 0);
    EXPECT_FALSE(NyxObject::separate(nullptr, a));
    EXPECT_FALSE(NyxObject::separate(a, nullptr));
    EXPECT_FALSE(NyxObject::separateX(nullptr, nullptr));
    EXPECT_FALSE(NyxObject::separateY(a, nullptr));
}

TEST(SeparationTest, WithoutRelativeMotionNothingHappens) {
    auto a = moving(0, 0, 10, 10, -2, 0);
    auto b = moving(5, 0, 10, 10, 3, 0);
    // Both moved +2 (from −2 to 0 and from 3 to 5), so neither closes on the other and their
    // overlap of 5 is ignored.
    EXPECT_FALSE(NyxObject::separateX(a, b));
    EXPECT_EQ(a->touching | b->touching, NyxObject::NONE);
    EXPECT_EQ(a->x, 0);
    EXPECT_EQ(b->x, 5);
}

// A moves 2 right into an immovable B: the overlap limit is |dA| + |dB| + 4 = 6.
TEST(SeparationTest, OverlapLimitIsMotionPlusBias) {
    struct Case {
        double overlap;
        bool resolved;
    };
    // An overlap of exactly 6 is still resolved, so the limit itself is allowed; A is pushed back
    // the whole overlap because B cannot move.
    const Case cases[] = {{1, true}, {6, true}, {6.5, false}, {9, false}};
    for (const auto& c : cases) {
        auto a = moving(0, 0, 10, 10, -2, 0);
        auto b = wall(10 - c.overlap, 0, 10, 10);
        EXPECT_EQ(NyxObject::separateX(a, b), c.resolved) << c.overlap;
        EXPECT_EQ(a->x, c.resolved ? -c.overlap : 0) << c.overlap;
        EXPECT_EQ(a->touching, c.resolved ? NyxObject::RIGHT : NyxObject::NONE) << c.overlap;
        EXPECT_EQ(b->touching, c.resolved ? NyxObject::LEFT : NyxObject::NONE) << c.overlap;
    }
}

TEST(SeparationTest, MirrorCaseMovingLeft) {
    auto a = moving(8, 0, 10, 10, 10, 0, -100, 0);  // moved 2 left into B's right edge at 10
    auto b = wall(0, 0, 10, 10);
    EXPECT_TRUE(NyxObject::separateX(a, b));
    // A overlaps by 10 − 8 = 2 and is pushed right to B's edge at 10.
    EXPECT_EQ(a->x, 10);
    EXPECT_EQ(a->velocity->x, 0);
    EXPECT_EQ(a->touching, NyxObject::LEFT);
    EXPECT_EQ(b->touching, NyxObject::RIGHT);
}

TEST(SeparationTest, MissingCollisionDirectionLetsObjectsPass) {
    auto a = moving(0, 0, 10, 10, -2, 0);
    // A allows only CEILING, so the horizontal hit is not resolved and the overlap of 2 stays.
    a->allowCollisions = NyxObject::CEILING;
    auto b = wall(8, 0, 10, 10);
    EXPECT_FALSE(NyxObject::separateX(a, b));
    EXPECT_EQ(a->x, 0);
    EXPECT_EQ(a->touching | b->touching, NyxObject::NONE);
}

TEST(SeparationTest, EdgeToEdgeTouchesWithoutMoving) {
    auto a = moving(0, 0, 10, 10, -3, 0);
    auto b = moving(10, 0, 10, 10, 9, 0);
    // A moved 3 and B 1, so A closes in, but an overlap of 0 needs no push: the touching flags are
    // set and false is returned.
    EXPECT_FALSE(NyxObject::separateX(a, b));
    EXPECT_EQ(a->touching, NyxObject::RIGHT);
    EXPECT_EQ(b->touching, NyxObject::LEFT);
    EXPECT_EQ(a->x, 0);
    EXPECT_EQ(b->x, 10);
}

// A ends the step 2 pixels short of B, but the swept hulls overlap.
TEST(SeparationTest, SweptHullsCloseAGap) {
    auto a = moving(0, 0, 10, 10, -5, 0);
    auto b = moving(12, 0, 10, 10, 9, 0);
    b->set_immovable(true);
    EXPECT_TRUE(NyxObject::separateX(a, b));
    // The gap gives an overlap of −2, which pulls A forward to B's left edge at 12.
    EXPECT_EQ(a->x, 2);
    EXPECT_EQ(a->touching, NyxObject::RIGHT);

    auto c = moving(0, 0, 10, 10, -5, 0);
    auto d = moving(12, 0, 10, 10, 9, 0);
    // Two movable objects share the −2 equally: each moves 1 toward the other.
    EXPECT_TRUE(NyxObject::separateX(c, d));
    EXPECT_EQ(c->x, 1);
    EXPECT_EQ(d->x, 11);
}

TEST(SeparationTest, VelocityExchangeOfTwoMovableObjects) {
    struct Case {
        double vA, vB, lastA, lastB, elasticity, endA, endB;
    };
    // A moves right into B; lastB = 8 keeps B still.
    const Case cases[] = {
        {100, -100, -1.6, 9.6, 0, 0, 0},   // head-on, inelastic: both stop
        {100, 0, -1.6, 8, 1, 0, 100},      // elastic: the 0 velocity counts as negative
        {100, 0, -1.6, 8, 0, 50, 50},      // inelastic: both take the average
    };
    // With equal masses each side takes the other's speed; in the last two cases that is 0 for A
    // and 100 for B, averaging 50. Elasticity 0 leaves both at the average, and elasticity 1
    // swings them back out to 0 and 100.
    for (const auto& c : cases) {
        auto a = moving(0, 0, 10, 10, c.lastA, 0, c.vA, 0);
        auto b = moving(8, 0, 10, 10, c.lastB, 0, c.vB, 0);
        a->elasticity = b->elasticity = c.elasticity;
        EXPECT_TRUE(NyxObject::separateX(a, b));
        // The overlap of 10 − 8 = 2 is split, 1 to each side, whatever the velocities.
        EXPECT_EQ(a->x, -1);
        EXPECT_EQ(b->x, 9);
        EXPECT_DOUBLE_EQ(a->velocity->x, c.endA) << c.vA << " " << c.vB << " " << c.elasticity;
        EXPECT_DOUBLE_EQ(b->velocity->x, c.endB) << c.vA << " " << c.vB << " " << c.elasticity;
    }
}

TEST(SeparationTest, HeavierObjectKeepsMoreOfItsMomentum) {
    auto a = moving(0, 0, 10, 10, -1.6, 0, 100, 0);
    auto b = moving(8, 0, 10, 10, 8, 0, 0, 0);
    a->mass = 4;
    EXPECT_TRUE(NyxObject::separateX(a, b));
    // nA = sqrt(0) × -1 = 0, nB = sqrt(100² × 4) = 200, average 100.
    EXPECT_DOUBLE_EQ(a->velocity->x, 100);
    EXPECT_DOUBLE_EQ(b->velocity->x, 100);
}

TEST(SeparationTest, MassOfZeroOrBelowLeavesVelocitiesUnchanged) {
    for (const double mass : {0.0, -1.0}) {
        auto a = moving(0, 0, 10, 10, -1.6, 0, 100, 0);
        auto b = moving(8, 0, 10, 10, 9.6, 0, -100, 0);
        a->mass = mass;
        EXPECT_TRUE(NyxObject::separateX(a, b));
        EXPECT_EQ(a->x, -1);
        EXPECT_EQ(b->x, 9);
        // Positions are still split, but a mass of 0 or below skips the velocity exchange.
        EXPECT_EQ(a->velocity->x, 100);
        EXPECT_EQ(b->velocity->x, -100);
    }
}

// A rider sinking 1 pixel onto a platform that went 3 pixels right in this step.
struct Ride {
    std::shared_ptr<NyxObject> platform = moving(0, 100, 50, 10, -3, 100);
    // The rider's bottom is 91 + 10 = 101, 1 into the platform top at 100; the platform moved 3
    // right, from −3 to 0.
    std::shared_ptr<NyxObject> rider = moving(10, 91, 10, 10, 10, 90, 0, 60);
    Ride() { platform->set_immovable(true); }
};

TEST(SeparationTest, MovingPlatformCarriesItsRider) {
    struct Case {
        bool riderDrag, platformActive, platformMoves, platformFirst;
        double endX;
    };
    // The rider is carried the platform's 3 pixels, from 10 to 13, only when its collisonXDrag is
    // set and the platform is active and moves; which object comes first does not matter.
    const Case cases[] = {
        {true, true, true, false, 13},  {true, true, true, true, 13},  {false, true, true, false, 10},
        {true, false, true, false, 10}, {true, true, false, true, 10}, {false, true, true, true, 10},
    };
    for (const auto& c : cases) {
        Ride r;
        r.rider->collisonXDrag = c.riderDrag;
        r.platform->active = c.platformActive;
        r.platform->set_moves(c.platformMoves);
        const bool result = c.platformFirst ? NyxObject::separateY(r.platform, r.rider)
                                            : NyxObject::separateY(r.rider, r.platform);
        EXPECT_TRUE(result);
        EXPECT_EQ(r.rider->y, 90);
        EXPECT_EQ(r.rider->velocity->y, 0);
        EXPECT_EQ(r.rider->touching, NyxObject::FLOOR);
        EXPECT_EQ(r.rider->x, c.endX) << c.riderDrag << c.platformActive << c.platformMoves << c.platformFirst;
        // Carrying moves the rider alone; the platform's x stays where it was.
        EXPECT_EQ(r.platform->x, 0);
    }
}

TEST(SeparationTest, HorizontalPassRunsFirstAndVerticalSeesItsResult) {
    // A moved 2 right and 2 down into the corner of an immovable B.
    auto a = moving(0, 0, 10, 10, -2, -2);
    // B starts at 9 on both axes while A ends at 10, an overlap of 1 on each axis.
    auto b = wall(9, 9, 10, 10);
    EXPECT_TRUE(NyxObject::separate(a, b));
    // The horizontal hull stays at the last y, above B's rows: nothing. The vertical pass
    // then pushes A up by the 1-pixel overlap.
    EXPECT_EQ(a->x, 0);
    EXPECT_EQ(a->y, -1);
    EXPECT_EQ(a->touching, NyxObject::DOWN);
    EXPECT_EQ(b->touching, NyxObject::UP);
}

}  // namespace
