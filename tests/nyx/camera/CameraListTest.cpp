// The camera list: display order, numbering, the default camera across state switches,
// the background colour, broadcasts and the per-step and per-frame loops.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "../system/GameHarness.h"
#include "CameraFixture.h"
#include "kit/Graphics.h"
#include "nyx/NyxCamera.h"
#include "nyx/NyxG.h"
#include "nyx/NyxGame.h"
#include "nyx/NyxObject.h"
#include "nyx/system/frontEnds/CameraFrontEnd.h"

using nyx::NyxCamera;
using nyx::NyxG;

namespace nyxtest {
namespace {

// Starts a game through the harness and keeps the camera front end at hand; camera() builds a 100
// x 50 camera at zoom 1.
class CameraListTest : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        start();
        cameras = NyxG::cameras.get();
        NyxG::elapsed = 0.016;
    }
    std::shared_ptr<NyxCamera> camera(double x = 0, double y = 0) {
        return std::make_shared<NyxCamera>(x, y, 100, 50, 1);
    }
    // The position of a display object among the game's children, used to check stacking order.
    int indexOf(const std::shared_ptr<kit::DisplayObject>& sprite) const { return game->getChildIndex(sprite); }
    // Any command on the canvas means something was drawn.
    static bool painted(const NyxCamera& c) { return !c.canvas->get_graphics().commands().empty(); }

    nyx::system::frontEnds::CameraFrontEnd* cameras = nullptr;
};

TEST_F(CameraListTest, StartInstallsOneDefaultCameraOfTheGameSize) {
    ASSERT_EQ(cameras->list->size(), 1u);
    const auto& main = (*cameras->list)[0];
    EXPECT_EQ(main, NyxG::camera);
    EXPECT_EQ(main->ID, 0);
    EXPECT_EQ(main->width, 720);
    EXPECT_EQ(main->height, 405);
    EXPECT_EQ(static_cast<uint32_t>(main->bgColor), 0xFF000000u);
    // The default camera's sprite lies directly below the input container.
    EXPECT_EQ(indexOf(main->flashSprite) + 1, indexOf(game->_inputContainer));
}

TEST_F(CameraListTest, BackgroundColourSurvivesStateSwitches) {
    auto old = NyxG::camera;
    cameras->set_bgColor(kit::fromBits(0xFF336699u));
    // The state switch takes effect during the frame that follows.
    NyxG::switchState(std::make_shared<RecordingState>());
    frame(17);
    ASSERT_NE(NyxG::camera, old);
    // The old default camera is destroyed and its sprite dropped, yet the new one keeps the
    // colour.
    EXPECT_FALSE(old->exists);
    EXPECT_EQ(old->flashSprite, nullptr);
    ASSERT_EQ(cameras->list->size(), 1u);
    EXPECT_EQ((*cameras->list)[0], NyxG::camera);
    EXPECT_EQ(static_cast<uint32_t>(NyxG::camera->bgColor), 0xFF336699u);
    EXPECT_EQ(static_cast<uint32_t>(cameras->get_bgColor()), 0xFF336699u);
    EXPECT_EQ(game->get_numChildren(), 4);
}

TEST_F(CameraListTest, ResetInstallsTheGivenCamera) {
    auto extra = cameras->add(camera());
    auto given = camera();
    // reset destroys every listed camera and installs the given one as the only, default camera.
    cameras->reset(given);
    EXPECT_FALSE(extra->exists);
    ASSERT_EQ(cameras->list->size(), 1u);
    EXPECT_EQ(NyxG::camera, given);
    EXPECT_EQ(given->ID, 0);
    EXPECT_EQ(given->flashSprite->get_parent(), game.get());
}

TEST_F(CameraListTest, BackgroundColourWithoutDefaultCameraIsOpaqueBlack) {
    NyxG::camera = nullptr;
    // Without a default camera, the getter falls back to opaque black.
    EXPECT_EQ(static_cast<uint32_t>(cameras->get_bgColor()), 0xFF000000u);
}

TEST_F(CameraListTest, SetBackgroundColourReachesEveryCamera) {
    auto a = cameras->add(camera());
    // The setter returns its value and passes it to each listed camera.
    EXPECT_EQ(cameras->set_bgColor(0x112233), 0x112233);
    EXPECT_EQ(a->bgColor, 0x112233);
    EXPECT_EQ(NyxG::camera->bgColor, 0x112233);
    // A camera made later takes the default camera's colour.
    EXPECT_EQ(camera()->bgColor, 0x112233);
}

TEST_F(CameraListTest, AddedCamerasLieBelowTheInputContainerInOrder) {
    auto a = cameras->add(camera());
    auto b = cameras->add(camera());
    // IDs follow list positions, and each new sprite is inserted just below the input container,
    // which ends at index 3.
    EXPECT_EQ(a->ID, 1);
    EXPECT_EQ(b->ID, 2);
    EXPECT_EQ(indexOf(NyxG::camera->flashSprite), 0);
    EXPECT_EQ(indexOf(a->flashSprite), 1);
    EXPECT_EQ(indexOf(b->flashSprite), 2);
    EXPECT_EQ(indexOf(game->_inputContainer), 3);
}

TEST_F(CameraListTest, RemovingTheFirstRenumbersTheRest) {
    auto first = NyxG::camera;
    auto a = cameras->add(camera());
    auto b = cameras->add(camera());
    auto sprite = first->flashSprite;
    // Removing with destruction renumbers the remaining cameras from 0 and takes the sprite off
    // the game.
    cameras->remove(first);
    ASSERT_EQ(cameras->list->size(), 2u);
    EXPECT_EQ(a->ID, 0);
    EXPECT_EQ(b->ID, 1);
    EXPECT_FALSE(first->exists);
    EXPECT_EQ(first->flashSprite, nullptr);
    EXPECT_FALSE(game->contains(sprite));
    EXPECT_EQ(indexOf(a->flashSprite), 0);
}

TEST_F(CameraListTest, RemovedWithoutDestroyStaysUsableAndReturnsLast) {
    auto a = cameras->add(camera());
    auto b = cameras->add(camera());
    // Without destruction, the camera keeps existing and its sprite is only detached.
    cameras->remove(a, false);
    EXPECT_TRUE(a->exists);
    EXPECT_EQ(a->flashSprite->get_parent(), nullptr);
    EXPECT_EQ(b->ID, 1);
    // Adding it again appends it at the end: ID 2, sprite just below the input container.
    cameras->add(a);
    EXPECT_EQ(a->ID, 2);
    EXPECT_EQ(indexOf(a->flashSprite) + 1, indexOf(game->_inputContainer));
}

TEST_F(CameraListTest, RemoveOfNullDoesNothing) {
    cameras->remove(nullptr);
    cameras->remove(nullptr, false);
    EXPECT_EQ(cameras->list->size(), 1u);
}

TEST_F(CameraListTest, CameraNotOnDisplayStaysListedButIsDestroyed) {
    auto a = cameras->add(camera());
    game->removeChild(a->flashSprite);
    (*cameras->list)[0]->ID = 7;
    // The sprite is already off the display, so the camera is destroyed but stays in the list; the
    // other IDs are still renumbered, and 7 becomes 0.
    cameras->remove(a);
    ASSERT_EQ(cameras->list->size(), 2u);
    EXPECT_EQ((*cameras->list)[1], a);
    EXPECT_EQ((*cameras->list)[0]->ID, 0);
    EXPECT_FALSE(a->exists);
}

TEST_F(CameraListTest, CameraAddedTwiceSurvivesTheNextSwitch) {
    auto a = camera();
    cameras->add(a);
    // The same camera appears twice in the list and takes the ID of its later place.
    cameras->add(a);
    ASSERT_EQ(cameras->list->size(), 3u);
    EXPECT_EQ(a->ID, 2);
    EXPECT_EQ(indexOf(a->flashSprite) + 1, indexOf(game->_inputContainer));
    NyxG::switchState(std::make_shared<RecordingState>());
    // The switch destroys both entries of the same camera without throwing.
    EXPECT_NO_THROW(frame(17));
    EXPECT_FALSE(a->exists);
    EXPECT_EQ(cameras->list->size(), 1u);
    EXPECT_EQ(game->get_numChildren(), 4);
}

TEST_F(CameraListTest, TransparentBackgroundPaintsNothing) {
    // A fully transparent colour paints nothing at lock.
    cameras->set_bgColor(0);
    cameras->lock();
    EXPECT_FALSE(painted(*NyxG::camera));
    cameras->set_bgColor(kit::fromBits(0x80FF0000u));
    cameras->lock();
    const auto& commands = NyxG::camera->canvas->get_graphics().commands();
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands[0].op, kit::Graphics::Command::Op::BEGIN_FILL);
    EXPECT_EQ(commands[0].color, 0xFF0000u);
    // An alpha of 0x80 becomes a fill opacity of 128/255.
    EXPECT_DOUBLE_EQ(commands[0].alpha, 128 / 255.0);
}

TEST_F(CameraListTest, LockClearsEachFrame) {
    cameras->lock();
    // Each lock clears the canvas first, so a second lock does not stack a second background.
    cameras->lock();
    // One opaque black background, not two.
    const auto fills = drawing::viewFills(*NyxG::camera);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0], std::make_pair(0x000000u, 1.0));
}

TEST_F(CameraListTest, InvisibleCameraIsUpdatedAndPlacedButNotDrawn) {
    auto a = cameras->add(camera(10, 20));
    a->visible = false;
    a->flash();
    a->canvas->get_graphics().beginFill(0xFF);
    a->flashSprite->set_x(-1);
    cameras->update();
    // Updating goes on while the camera is invisible: the flash opacity falls by one step of
    // 0.016.
    EXPECT_DOUBLE_EQ(a->_fxFlashAlpha, 1 - 0.016);
    // The sprite is placed at the camera's centre: 10 + 100/2 = 60 and 20 + 50/2 = 45.
    EXPECT_EQ(a->flashSprite->get_x(), 60);
    EXPECT_EQ(a->flashSprite->get_y(), 45);
    EXPECT_FALSE(a->flashSprite->get_visible());
    cameras->lock();
    cameras->render();
    cameras->unlock();
    // Only the stray command written above: no clear, background or flash.
    EXPECT_EQ(a->canvas->get_graphics().commands().size(), 1u);
}

TEST_F(CameraListTest, CameraThatDoesNotExistIsSkipped) {
    auto a = cameras->add(camera(10, 20));
    // A camera that does not exist is neither updated, placed nor painted.
    a->exists = false;
    a->flash();
    a->flashSprite->set_x(-1);
    cameras->update();
    cameras->lock();
    EXPECT_EQ(a->_fxFlashAlpha, 1);
    EXPECT_EQ(a->flashSprite->get_x(), -1);
    EXPECT_FALSE(painted(*a));
}

TEST_F(CameraListTest, InactiveCameraIsPlacedNotUpdated) {
    auto a = cameras->add(camera(10, 20));
    // An inactive camera is placed, at 60, but its flash does not fade.
    a->active = false;
    a->flash();
    cameras->update();
    EXPECT_EQ(a->_fxFlashAlpha, 1);
    EXPECT_EQ(a->flashSprite->get_x(), 60);
}

TEST_F(CameraListTest, CameraWithTargetIsNotPlacedByTheList) {
    auto a = cameras->add(camera(10, 20));
    // A camera following a target is left for its own update to place, so the list does not move
    // the sprite.
    a->follow(std::make_shared<nyx::NyxObject>(), NyxCamera::STYLE_NO_DEAD_ZONE);
    a->flashSprite->set_x(-1);
    cameras->update();
    EXPECT_EQ(a->flashSprite->get_x(), -1);
}

TEST_F(CameraListTest, BroadcastCallbacksRunOncePerCamera) {
    cameras->add(camera());
    int shakes = 0, flashes = 0, fades = 0;
    cameras->shake(0.05, 0.1, [&] { ++shakes; });
    cameras->flash(kit::fromBits(0xFFFFFFFFu), 0.1, [&] { ++flashes; });
    cameras->fade(kit::fromBits(0xFF000000u), 0.1, false, [&] { ++fades; });
    // Twenty steps of 0.016 make 0.32 s, which outlasts each 0.1 s effect, so each callback runs
    // once per camera: two each.
    for (int i = 0; i < 20; ++i) cameras->update();
    EXPECT_EQ(shakes, 2);
    EXPECT_EQ(flashes, 2);
    EXPECT_EQ(fades, 2);
    for (const auto& c : *cameras->list) EXPECT_EQ(c->_fxFadeAlpha, 1);
}

TEST_F(CameraListTest, CallbackMayRemoveItsCameraDuringTheStep) {
    auto a = cameras->add(camera());
    // A 0.01 s flash ends within the first step, and its callback removes the camera while the
    // list is still updating.
    a->flash(kit::fromBits(0xFFFFFFFFu), 0.01, [&] { cameras->remove(a); });
    EXPECT_NO_THROW(cameras->update());
    EXPECT_EQ(cameras->list->size(), 1u);
    EXPECT_FALSE(a->exists);
}

}  // namespace
}  // namespace nyxtest
