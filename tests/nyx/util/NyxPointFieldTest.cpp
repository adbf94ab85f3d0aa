// Points held in an object's own memory, handed out as shared handles.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "nyx/NyxObject.h"
#include "nyx/NyxSprite.h"
#include "nyx/util/NyxPoint.h"

using nyx::NyxObject;
using nyx::NyxSprite;
using nyx::util::NyxPoint;

namespace {

// A handle taken from a field shares ownership with the sprite holding the point, so the sprite
// outlives its own pointer until both handles are gone, and writes through a handle land in the
// sprite's fields.
TEST(NyxPointFieldTest, AHandedOutPointKeepsItsOwnerAlive) {
    auto sprite = std::make_shared<NyxSprite>(3, 4);
    std::weak_ptr<NyxSprite> watch = sprite;
    std::shared_ptr<NyxPoint> scale = sprite->scale;
    std::shared_ptr<NyxPoint> velocity = sprite->velocity;
    EXPECT_EQ(scale.get(), sprite->scale.get());
    sprite = nullptr;
    EXPECT_FALSE(watch.expired());
    scale->set(2, 5);
    velocity->set_x(7);
    EXPECT_EQ(watch.lock()->scale->y, 5);
    EXPECT_EQ(watch.lock()->velocity->x, 7);
    scale = nullptr;
    velocity = nullptr;
    EXPECT_TRUE(watch.expired());
}

TEST(NyxPointFieldTest, AReplacedPointIsTheOneShownAndHandedOut) {
    auto object = std::make_shared<NyxObject>();
    auto mine = std::make_shared<NyxPoint>(0.5, 0.25);
    object->scrollFactor = mine;
    // The field now shows that very object, so a write through either side is seen by the other
    // and reading the field back gives the same pointer.
    EXPECT_TRUE(object->scrollFactor == mine);
    mine->set_x(0.75);
    EXPECT_EQ(object->scrollFactor->x, 0.75);
    const std::shared_ptr<NyxPoint> back = object->scrollFactor;
    EXPECT_EQ(back, mine);
    object->scrollFactor->set_y(2);
    EXPECT_EQ(mine->y, 2);
}

TEST(NyxPointFieldTest, NullEmptiesAndInitVarsRestoresTheDefaults) {
    auto object = std::make_shared<NyxObject>(5, 6);
    // Null empties the field, which then tests false and converts to a null shared_ptr; initVars
    // rebuilds the point fields: velocity 0, maxVelocity 10000 on both axes, last at the position
    // (5, 6) and scrollFactor 1.
    object->velocity = nullptr;
    EXPECT_TRUE(object->velocity == nullptr);
    EXPECT_FALSE(object->velocity);
    EXPECT_EQ(std::shared_ptr<NyxPoint>(object->velocity), nullptr);
    object->maxVelocity->set(1, 2);
    object->initVars();
    ASSERT_TRUE(object->velocity);
    EXPECT_EQ(object->velocity->x, 0);
    EXPECT_EQ(object->maxVelocity->x, 10000);
    EXPECT_EQ(object->maxVelocity->y, 10000);
    EXPECT_EQ(object->last->x, 5);
    EXPECT_EQ(object->scrollFactor->y, 1);
}

// Giving a field back a handle of its own point must not make the object hold itself.
TEST(NyxPointFieldTest, ItsOwnPointGivenBackIsNotAHandleOnTheOwner) {
    auto object = std::make_shared<NyxObject>();
    std::weak_ptr<NyxObject> watch = object;
    {
        // own shares ownership with the object; if the field kept it as a handle, the object would
        // hold itself and never expire, which the final check rules out while the values 3 and 4
        // survive.
        std::shared_ptr<NyxPoint> own = object->drag;
        own->set(3, 4);
        object->drag = nullptr;
        object->drag = own;
    }
    EXPECT_EQ(object->drag->x, 3);
    object->drag->set_y(9);
    object = nullptr;
    EXPECT_TRUE(watch.expired());
}

TEST(NyxPointFieldTest, AnOwnerOnTheStackHandsOutPlainHandles) {
    NyxObject object(1, 2);
    // No shared_ptr owns this object, and the handle points straight at the field, which starts at
    // the position (1, 2).
    std::shared_ptr<NyxPoint> last = object.last;
    EXPECT_EQ(last.get(), object.last.get());
    EXPECT_EQ(last->x, 1);
    EXPECT_EQ(last->y, 2);
}

// A replacement is held exactly while it is shown: replaced again, emptied, restored or with its
// owner gone, the field lets it go.
TEST(NyxPointFieldTest, AReplacementIsHeldOnlyWhileShown) {
    // Gives an object's acceleration a replacement that nothing else holds, applies one way of
    // dropping it and reports whether it was freed; reset(3, 4) returns the field to its own point
    // with new values.
    const auto showAndDrop = [](const std::function<void(std::shared_ptr<NyxObject>&)>& drop) {
        auto object = std::make_shared<NyxObject>();
        auto mine = std::make_shared<NyxPoint>(1, 2);
        std::weak_ptr<NyxPoint> watch = mine;
        object->acceleration = mine;
        mine = nullptr;
        EXPECT_FALSE(watch.expired());
        EXPECT_EQ(object->acceleration->y, 2);
        drop(object);
        return watch.expired();
    };
    EXPECT_TRUE(showAndDrop([](auto& o) { o->acceleration = std::make_shared<NyxPoint>(5, 6); }));
    EXPECT_TRUE(showAndDrop([](auto& o) { o->acceleration = nullptr; }));
    EXPECT_TRUE(showAndDrop([](auto& o) { o->acceleration.reset(3, 4); }));
    EXPECT_TRUE(showAndDrop([](auto& o) { o = nullptr; }));
    EXPECT_TRUE(showAndDrop([](auto& o) { o->destroy(); }));
}

// Two objects showing each other's points: each keeps the other's alive, and each field still
// shows the right one.
TEST(NyxPointFieldTest, ObjectsMayShowEachOthersPoints) {
    auto a = std::make_shared<NyxObject>(1, 1);
    auto b = std::make_shared<NyxObject>(2, 2);
    // handle() gives a shared handle on the other object's velocity, so a and b now own each
    // other.
    a->scrollFactor = b->velocity.handle();
    b->scrollFactor = a->velocity.handle();
    a->velocity->set_x(7);
    b->velocity->set_x(9);
    EXPECT_EQ(b->scrollFactor->x, 7);
    EXPECT_EQ(a->scrollFactor->x, 9);
    std::weak_ptr<NyxObject> watchA = a, watchB = b;
    a->scrollFactor = nullptr;  // breaks the cycle
    a = nullptr;
    EXPECT_FALSE(watchA.expired());  // b still shows a's velocity
    // Dropping b frees it, since a no longer shows its velocity, and that releases b's hold on a's
    // velocity, so a goes too.
    b = nullptr;
    EXPECT_TRUE(watchA.expired());
    EXPECT_TRUE(watchB.expired());
}

}  // namespace
