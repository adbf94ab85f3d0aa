// Points held in an object's own memory, handed out as shared handles.
#include <gtest/gtest.h>

#include <memory>

#include "nyx/NyxObject.h"
#include "nyx/NyxSprite.h"
#include "nyx/util/NyxPoint.h"

using nyx::NyxObject;
using nyx::NyxSprite;
using nyx::util::NyxPoint;

namespace {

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
    std::shared_ptr<NyxPoint> last = object.last;
    EXPECT_EQ(last.get(), object.last.get());
    EXPECT_EQ(last->x, 1);
    EXPECT_EQ(last->y, 2);
}

}  // namespace
