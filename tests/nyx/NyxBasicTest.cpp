/*
 * Tests the base game object's flags and the setters behind them. A new object exists and is
 * alive, active and visible, with ID -1, collision type NONE and no cameras. kill and revive
 * change only alive and exists, both through the virtual setters, while destroy clears exists and
 * the collision type but keeps alive and ID. The last test fixes the text form of each collision
 * type.
 */
#include "nyx/NyxBasic.h"

#include <gtest/gtest.h>

#include "nyx/NyxObject.h"
#include "nyx/system/NyxCollisionType.h"

using nyx::NyxBasic;
using nyx::system::NyxCollisionType;

namespace {

TEST(NyxBasicTest, StartsExistingAliveActiveVisibleWithoutCameras) {
    auto basic = std::make_shared<NyxBasic>();
    EXPECT_TRUE(basic->exists && basic->alive && basic->active && basic->visible);
    EXPECT_EQ(basic->ID, -1);
    EXPECT_EQ(basic->collisionType, NyxCollisionType::NONE);
    EXPECT_EQ(basic->cameras, nullptr);
    // toString lists active, visible, alive and exists in that order, each as true or false.
    EXPECT_EQ(basic->toString(), "(active: true | visible: true | alive: true | exists: true)");
}

TEST(NyxBasicTest, KillAndReviveTouchOnlyAliveAndExists) {
    auto basic = std::make_shared<NyxBasic>();
    basic->kill();
    EXPECT_FALSE(basic->alive);
    EXPECT_FALSE(basic->exists);
    EXPECT_TRUE(basic->active && basic->visible);
    EXPECT_EQ(basic->toString(), "(active: true | visible: true | alive: false | exists: false)");
    basic->revive();
    EXPECT_TRUE(basic->alive && basic->exists && basic->active && basic->visible);
}

TEST(NyxBasicTest, KillAndReviveGoThroughTheVirtualSetters) {
    struct Recorder : NyxBasic {
        std::string calls;
        bool set_exists(bool v) override {
            calls += v ? "E" : "e";
            return NyxBasic::set_exists(v);
        }
        bool set_alive(bool v) override {
            calls += v ? "A" : "a";
            return NyxBasic::set_alive(v);
        }
    };
    auto r = std::make_shared<Recorder>();
    // kill clears alive and then exists, revive sets them in the same order, and destroy clears
    // only exists, which gives aeAEe.
    r->kill();
    r->revive();
    r->destroy();
    EXPECT_EQ(r->calls, "aeAEe");
}

TEST(NyxBasicTest, DestroyDropsTheCollisionTypeAndKeepsTheRest) {
    auto object = std::make_shared<nyx::NyxObject>();
    object->ID = 7;
    object->destroy();
    // The collision type becomes an empty optional, not NONE.
    EXPECT_FALSE(object->collisionType.has_value());
    EXPECT_FALSE(object->exists);
    EXPECT_TRUE(object->alive);
    EXPECT_EQ(object->ID, 7);
}

TEST(NyxBasicTest, CollisionTypeTextNamesTheValue) {
    const std::pair<std::optional<NyxCollisionType>, const char*> cases[] = {
        {NyxCollisionType::NONE, "NyxCollisionType.NONE"},
        {NyxCollisionType::OBJECT, "NyxCollisionType.OBJECT"},
        {NyxCollisionType::GROUP, "NyxCollisionType.GROUP"},
        {NyxCollisionType::TILEMAP, "NyxCollisionType.TILEMAP"},
        {NyxCollisionType::SPRITEGROUP, "NyxCollisionType.SPRITEGROUP"},
        {std::nullopt, "null"},
    };
    // An empty optional prints as null, and each value prints as the type name, a dot and the
    // value name.
    for (const auto& [type, text] : cases) EXPECT_EQ(nyx::system::toString(type), text);
    EXPECT_EQ(static_cast<int>(NyxCollisionType::SPRITEGROUP), 4);
}

}  // namespace
