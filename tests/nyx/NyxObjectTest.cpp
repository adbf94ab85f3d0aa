/*
 * Tests the game object's motion, contact, health and geometry rules on bare objects, with no game
 * on the stage. The fixture fixes the global step at 0.016 s and clears the global camera,
 * restoring both afterwards because every test shares those globals. Overlap tests cover world and
 * screen space, points, group and nested-group targets, group targets found through reflection,
 * and tilemaps that answer for themselves. Every boundary tested is strict, so shapes that only
 * share an edge do not overlap. The last tests cover cached-graphics use counts and the camera
 * list taken on draw.
 */
#include "nyx/NyxObject.h"

#include <gtest/gtest.h>

#include "nyx/NyxCamera.h"
#include "nyx/NyxG.h"
#include "nyx/group/NyxGroup.h"
#include "nyx/system/frontEnds/CameraFrontEnd.h"
#include "nyx/tile/NyxTilemap.h"
#include "nyx/util/NyxPoint.h"
#include "nyx/util/NyxRect.h"
#include "nyx/util/NyxReflect.h"
#include "nyx/util/loaders/CachedGraphics.h"

using nyx::NyxBasic;
using nyx::NyxObject;
using nyx::util::NyxPoint;

namespace {

// Zero size by default. A new object starts with last equal to its position.
std::shared_ptr<NyxObject> box(double x = 0, double y = 0, double w = 0, double h = 0) {
    return std::make_shared<NyxObject>(x, y, w, h);
}

class NyxObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = NyxG::elapsed;
        savedCamera = NyxG::camera;
        NyxG::elapsed = 0.016;
        NyxG::camera = nullptr;
    }
    void TearDown() override {
        NyxG::elapsed = saved;
        NyxG::camera = savedCamera;
    }
    using NyxG = nyx::NyxG;
    double saved = 0;
    std::shared_ptr<nyx::NyxCamera> savedCamera;
};

TEST_F(NyxObjectTest, ConstructionSetsDefaults) {
    auto o = box(1, 2, 3, 4);
    EXPECT_EQ(o->collisionType, nyx::system::NyxCollisionType::OBJECT);
    EXPECT_EQ(o->last->x, 1);
    EXPECT_EQ(o->last->y, 2);
    EXPECT_EQ(o->maxVelocity->x, 10000);
    EXPECT_EQ(o->maxVelocity->y, 10000);
    EXPECT_EQ(o->scrollFactor->x, 1);
    EXPECT_EQ(o->allowCollisions, NyxObject::ANY);
    EXPECT_EQ(o->ID, -1);
    // toString lists position, size, visibility and velocity in a fixed format.
    EXPECT_EQ(o->toString(), "(x: 1 | y: 2 | w: 3 | h: 4 | visible: true | velocity: (x: 0 | y: 0))");
}

TEST_F(NyxObjectTest, OneStepMovesByTheMeanVelocity) {
    auto o = box(0, 0, 1, 1);
    o->acceleration->set_x(100);
    o->update();
    // From rest with acceleration 100, the velocity after 0.016 s is 1.6, and the move uses the
    // mean: (0 + 1.6) / 2 × 0.016 = 0.0128.
    EXPECT_NEAR(o->x, 0.0128, 1e-12);
    EXPECT_NEAR(o->velocity->x, 1.6, 1e-12);
    EXPECT_EQ(o->y, 0);
}

TEST_F(NyxObjectTest, AngularMotionAndLimits) {
    auto o = box();
    o->angularAcceleration = 1000;
    o->maxAngular = 10;
    o->update();
    // 16 would exceed the limit: the velocity ends at 10, the angle moves by the mean 5 × dt.
    EXPECT_DOUBLE_EQ(o->angularVelocity, 10);
    EXPECT_DOUBLE_EQ(o->angle, 5 * 0.016);
}

TEST_F(NyxObjectTest, UpdateWithoutMovesStillShiftsLastAndTouching) {
    auto o = box(5, 6, 1, 1);
    // With moves off, motion is skipped, but update still copies the position into last, moves
    // touching into wasTouching and clears touching.
    o->set_moves(false);
    o->velocity->set(100, 100);
    o->touching = NyxObject::FLOOR;
    o->last->set(0, 0);
    o->update();
    EXPECT_EQ(o->x, 5);
    EXPECT_EQ(o->velocity->x, 100);
    EXPECT_EQ(o->last->x, 5);
    EXPECT_EQ(o->last->y, 6);
    EXPECT_EQ(o->wasTouching, NyxObject::FLOOR);
    EXPECT_EQ(o->touching, NyxObject::NONE);
}

TEST_F(NyxObjectTest, JustTouchedOnlyInTheFirstStepOfAContact) {
    auto o = box();
    o->set_moves(false);
    const bool touchedPerStep[] = {false, true, true, false, true};
    const bool expected[] = {false, true, false, false, true};
    // justTouched holds when touching has a side that wasTouching lacked. Update shifts touching
    // into wasTouching each step, so a contact held on steps 1 and 2 reports only on step 1.
    for (int i = 0; i < 5; i++) {
        if (touchedPerStep[i]) o->touching |= NyxObject::FLOOR;
        EXPECT_EQ(o->justTouched(NyxObject::FLOOR), expected[i]) << "step " << i;
        EXPECT_EQ(o->isTouching(NyxObject::FLOOR), touchedPerStep[i]) << "step " << i;
        o->update();
    }
}

TEST_F(NyxObjectTest, HurtToExactlyZeroKills) {
    auto o = box();
    o->health = 3;
    // 3 - 2 = 1 keeps the object alive. The next hit brings health to exactly 0 and kills it,
    // clearing both alive and exists.
    o->hurt(2);
    EXPECT_TRUE(o->alive);
    o->hurt(1);
    EXPECT_EQ(o->health, 0);
    EXPECT_FALSE(o->alive);
    EXPECT_FALSE(o->exists);
}

TEST_F(NyxObjectTest, ResetClearsContactsAndMotion) {
    auto o = box(1, 1, 2, 2);
    o->kill();
    o->touching = o->wasTouching = NyxObject::ANY;
    o->velocity->set(3, 4);
    o->acceleration->set(5, 6);
    // Reset revives the object, moves it and sets last to the new spot, and clears contacts and
    // velocity, but keeps acceleration.
    o->reset(10, 20);
    EXPECT_TRUE(o->exists && o->alive);
    EXPECT_EQ(o->touching, NyxObject::NONE);
    EXPECT_EQ(o->wasTouching, NyxObject::NONE);
    EXPECT_EQ(o->x, 10);
    EXPECT_EQ(o->last->x, 10);
    EXPECT_EQ(o->last->y, 20);
    EXPECT_EQ(o->velocity->x, 0);
    EXPECT_EQ(o->acceleration->x, 5);
}

TEST_F(NyxObjectTest, SolidMapsToAllowCollisions) {
    auto o = box();
    o->allowCollisions = NyxObject::CEILING;
    // Solid holds when any collision side is allowed, CEILING alone included. set_solid returns
    // its argument and writes NONE or ANY.
    EXPECT_TRUE(o->get_solid());
    EXPECT_FALSE(o->set_solid(false));
    EXPECT_EQ(o->allowCollisions, NyxObject::NONE);
    o->set_solid(true);
    EXPECT_EQ(o->allowCollisions, NyxObject::ANY);
}

TEST_F(NyxObjectTest, MidpointAndScreenPosition) {
    auto o = box(10, 20, 4, 6);
    auto mid = o->getMidpoint();
    // The midpoint is the corner plus half the size: (10 + 2, 20 + 3).
    EXPECT_EQ(mid->x, 12);
    EXPECT_EQ(mid->y, 23);
    auto camera = std::make_shared<nyx::NyxCamera>(0, 0, 100, 50, 1);
    camera->scroll->set(5, 8);
    o->scrollFactor->set(0.5, 0);
    auto p = std::make_shared<NyxPoint>();
    // The screen position goes into the given point, which is returned: x = 10 - 5 × 0.5 = 7.5 and
    // y = 20 - 8 × 0 = 20.
    EXPECT_EQ(o->getScreenXY(p, camera), p);
    EXPECT_EQ(p->x, 7.5);
    EXPECT_EQ(p->y, 20);
}

TEST_F(NyxObjectTest, IsOnScreenUsesStrictEdges) {
    auto camera = std::make_shared<nyx::NyxCamera>(0, 0, 100, 50, 1);
    struct Case {
        double x, y;
        bool onScreen;
    };
    // The 10-wide box at -10 ends on the camera's left edge and counts as off screen, while at
    // -9.5 it overlaps by 0.5 and is on. The right and bottom edges behave the same way.
    const Case cases[] = {{0, 0, true}, {-10, 0, false}, {-9.5, 0, true}, {100, 0, false},
                          {99.5, 0, true}, {0, 50, false}, {0, -10, false}};
    for (const auto& c : cases) {
        auto o = box(c.x, c.y, 10, 10);
        EXPECT_EQ(o->isOnScreen(camera), c.onScreen) << c.x << "," << c.y;
    }
}

TEST_F(NyxObjectTest, InWorldBoundsIsStrict) {
    const auto savedBounds = NyxG::worldBounds;
    NyxG::worldBounds = std::make_shared<nyx::util::NyxRect>(-10, -10, 740, 425);
    EXPECT_TRUE(box(0, 0, 10, 10)->inWorldBounds());
    EXPECT_FALSE(box(-20, 0, 10, 10)->inWorldBounds());
    EXPECT_FALSE(box(730, 0, 10, 10)->inWorldBounds());
    // Being in bounds means overlapping them, not lying inside. The box from 729 to 739 crosses
    // the edge at 730 and counts, while 730 to 740 only touches it.
    EXPECT_TRUE(box(729, 414, 10, 10)->inWorldBounds());
    NyxG::worldBounds = savedBounds;
}

TEST_F(NyxObjectTest, ObjectsSharingAnEdgeDoNotOverlapInEitherSpace) {
    auto a = box(0, 0, 10, 10);
    auto camera = std::make_shared<nyx::NyxCamera>(0, 0, 100, 100, 1);
    struct Case {
        double x, y;
        bool overlaps;
    };
    // Each offset of exactly 10 shares an edge and gives false, while 9.9 overlaps by 0.1.
    const Case cases[] = {{10, 0, false}, {-10, 0, false}, {0, 10, false}, {0, -10, false},
                          {9.9, 0, true}, {-9.9, 9.9, true}, {5, 5, true}};
    for (const auto& c : cases) {
        auto b = box(c.x, c.y, 10, 10);
        EXPECT_EQ(a->overlaps(b), c.overlaps) << c.x << "," << c.y;
        EXPECT_EQ(a->overlaps(b, true, camera), c.overlaps) << c.x << "," << c.y;
        // The check is symmetric, and with an unscrolled camera screen space gives the same
        // answers as world space.
        EXPECT_EQ(b->overlaps(a), c.overlaps) << c.x << "," << c.y;
    }
}

TEST_F(NyxObjectTest, ScreenSpaceOverlapFollowsScrollFactors) {
    auto camera = std::make_shared<nyx::NyxCamera>(0, 0, 100, 100, 1);
    camera->scroll->set(50, 0);
    auto hud = box(0, 0, 10, 10);
    hud->scrollFactor->set(0, 0);
    auto world = box(55, 0, 10, 10);
    EXPECT_FALSE(hud->overlaps(world));
    // With scroll 50, the world box sits on screen at 5 to 15, over the unscrolled box at 0 to 10,
    // though in the world they are 45 apart.
    EXPECT_TRUE(hud->overlaps(world, true, camera));
}

TEST_F(NyxObjectTest, OverlapsAtPlacesThisObjectAtTheGivenPosition) {
    auto a = box(0, 0, 10, 10);
    auto b = box(100, 0, 10, 10);
    EXPECT_FALSE(a->overlaps(b));
    // Placed at 95, the box spans 95 to 105 and overlaps b; at 90 it only touches b at 100. Its
    // own x stays 0 throughout.
    EXPECT_TRUE(a->overlapsAt(95, 0, b));
    EXPECT_FALSE(a->overlapsAt(90, 0, b));
    EXPECT_EQ(a->x, 0);
}

TEST_F(NyxObjectTest, OverlapsPointIsFalseOnTheEdge) {
    auto o = box(0, 0, 10, 10);
    struct Case {
        double x, y;
        bool inside;
    };
    const Case cases[] = {{5, 5, true}, {0, 5, false}, {10, 5, false}, {5, 0, false}, {5, 10, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(o->overlapsPoint(std::make_shared<NyxPoint>(c.x, c.y)), c.inside) << c.x << "," << c.y;
    }
    // A null point gives false.
    EXPECT_FALSE(o->overlapsPoint(nullptr));
    // Screen space: the point is taken with scroll factor 1, the object with its own.
    auto camera = std::make_shared<nyx::NyxCamera>(0, 0, 100, 100, 1);
    camera->scroll->set(100, 0);
    o->scrollFactor->set(0, 0);
    // On screen the object spans 0 to 10. The point at 105 with scroll 100 lands at 5, inside,
    // while the point at 5 lands at -95.
    EXPECT_TRUE(o->overlapsPoint(std::make_shared<NyxPoint>(105, 5), true, camera));
    EXPECT_FALSE(o->overlapsPoint(std::make_shared<NyxPoint>(5, 5), true, camera));
}

TEST_F(NyxObjectTest, GroupTargetsAreVisitedByExistingMembers) {
    auto a = box(0, 0, 10, 10);
    auto group = std::make_shared<nyx::group::NyxGroup>();
    EXPECT_FALSE(a->overlaps(group));
    auto member = box(5, 5, 10, 10);
    group->add(member);
    // A group counts when any existing member overlaps, and a killed member is passed over.
    EXPECT_TRUE(a->overlaps(group));
    EXPECT_TRUE(a->overlapsAt(0, 0, group));
    member->kill();
    EXPECT_FALSE(a->overlaps(group));
    // Nested groups are searched too; empty slots are skipped.
    auto outer = std::make_shared<nyx::group::NyxGroup>();
    outer->add(box(100, 100, 1, 1));
    outer->add(group);
    outer->remove(outer->get_members()->at(0));
    member->revive();
    // The revived member is found through the nested group, past the slot left by the removed box.
    EXPECT_TRUE(a->overlaps(outer));
}

TEST_F(NyxObjectTest, NullTargetsGiveFalseAndPlainBasicsRaiseInvalidCast) {
    auto a = box(0, 0, 10, 10);
    EXPECT_FALSE(a->overlaps(nullptr));
    EXPECT_FALSE(a->overlapsAt(0, 0, nullptr));
    try {
        // A basic that is neither an object nor a group throws a NyxError with the message Invalid
        // Cast.
        a->overlaps(std::make_shared<NyxBasic>());
        FAIL();
    } catch (const nyx::util::NyxError& e) {
        EXPECT_STREQ(e.what(), "Invalid Cast");
    }
    // A destroyed object has no collision type and is not taken for a group.
    auto destroyed = std::make_shared<nyx::group::NyxGroup>();
    destroyed->destroy();
    EXPECT_THROW(a->overlaps(destroyed), nyx::util::NyxError);
}

// A sprite group stands for the group in its member named "group".
class SpriteGroupStandIn : public NyxBasic {
public:
    std::shared_ptr<nyx::group::NyxGroup> group = std::make_shared<nyx::group::NyxGroup>();
    SpriteGroupStandIn() { collisionType = nyx::system::NyxCollisionType::SPRITEGROUP; }
};
// Registering this class and its group field at load time lets overlap reach the group by field
// name when it meets the SPRITEGROUP collision type.
const bool _spriteGroupRegistered =
    nyx::util::NyxReflect::define<SpriteGroupStandIn, NyxBasic>("test.SpriteGroupStandIn")
        .field("group", &SpriteGroupStandIn::group)
        .done();

TEST_F(NyxObjectTest, SpriteGroupTargetsStandForTheirGroup) {
    auto a = box(0, 0, 10, 10);
    auto spriteGroup = std::make_shared<SpriteGroupStandIn>();
    // An empty group overlaps nothing, and adding a member at 1 to 3 makes it overlap.
    EXPECT_FALSE(a->overlaps(spriteGroup));
    spriteGroup->group->add(box(1, 1, 2, 2));
    EXPECT_TRUE(a->overlaps(spriteGroup));
}

// Records what the object model asks of a tilemap.
class RecordingTilemap : public nyx::tile::NyxTilemap {
public:
    std::shared_ptr<NyxBasic> target;
    double atX = 0, atY = 0;
    int calls = 0;
    // Records the target and reports an overlap, so the test sees what the object passed in.
    bool overlaps(const std::shared_ptr<NyxBasic>& t, bool, const std::shared_ptr<nyx::NyxCamera>&) override {
        calls++;
        target = t;
        return true;
    }
    bool overlapsAt(double X, double Y, const std::shared_ptr<NyxBasic>& t, bool,
                    const std::shared_ptr<nyx::NyxCamera>&) override {
        // Also records the position asked about, so the shift applied to the map can be checked.
        calls++;
        target = t;
        atX = X;
        atY = Y;
        return true;
    }
};

TEST_F(NyxObjectTest, TilemapTargetsAnswerForThemselves) {
    auto a = box(10, 20, 5, 5);
    auto map = std::make_shared<RecordingTilemap>();
    map->set_x(100);
    map->set_y(200);
    // The object hands itself to the map's own check instead of testing the map's box.
    EXPECT_TRUE(a->overlaps(map));
    EXPECT_EQ(map->target, a);
    // The map is asked as if it had moved by the opposite of the object's shift.
    EXPECT_TRUE(a->overlapsAt(13, 16, map));
    // The object at (10, 20), asked about (13, 16), shifts by (3, -4), so the map at (100, 200) is
    // asked about (97, 204).
    EXPECT_EQ(map->atX, 97);
    EXPECT_EQ(map->atY, 204);
    EXPECT_EQ(map->calls, 2);
}

TEST_F(NyxObjectTest, CachedGraphicsKeepsUseCounts) {
    auto first = std::make_shared<nyx::util::loaders::CachedGraphics>("first");
    auto second = std::make_shared<nyx::util::loaders::CachedGraphics>("second");
    auto o = box();
    o->set_cachedGraphics(first);
    // Setting the same graphics again does not count it twice.
    o->set_cachedGraphics(first);
    EXPECT_EQ(first->useCount, 1);
    o->set_cachedGraphics(second);
    EXPECT_EQ(first->useCount, 0);
    EXPECT_EQ(second->useCount, 1);
    // Clearing returns null and releases the graphics it held.
    EXPECT_EQ(o->set_cachedGraphics(nullptr), nullptr);
    EXPECT_EQ(second->useCount, 0);
    o->set_cachedGraphics(first);
    // Destroy releases the graphics in use and also clears velocity.
    o->destroy();
    EXPECT_EQ(first->useCount, 0);
    EXPECT_EQ(o->velocity, nullptr);
    EXPECT_EQ(o->cachedGraphics, nullptr);
}

TEST_F(NyxObjectTest, DrawAdoptsTheEngineCameraList) {
    ASSERT_NE(NyxG::cameras, nullptr);
    auto o = box();
    // An object with no camera list of its own takes the engine's list when drawn, the same list
    // and not a copy.
    o->draw();
    EXPECT_NE(o->cameras, nullptr);
    EXPECT_EQ(o->cameras.get(), NyxG::cameras->list.get());
}

}  // namespace
