// The camera: construction, properties, follow styles and dead zones, bounds and effects.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CameraFixture.h"
#include "kit/ColorTransform.h"
#include "kit/Tilesheet.h"
#include "nyx/NyxObject.h"
#include "nyx/NyxSprite.h"
#include "nyx/util/NyxMath.h"
#include "nyx/util/NyxPoint.h"
#include "nyx/util/NyxRandom.h"
#include "nyx/util/NyxRect.h"

using nyx::NyxCamera;
using nyx::NyxG;
using nyx::NyxObject;
using nyx::util::NyxPoint;
using nyx::util::NyxRandom;
using nyx::util::NyxRect;

namespace nyxtest {
namespace {

class NyxCameraTest : public CameraFixture {
protected:
    // Steps until `seconds` of game time have passed at 0.016 s a step.
    static void steps(NyxCamera& camera, int count) {
        // Each update advances effects and follow by NyxG::elapsed; the expected values in these
        // tests take 0.016 s per step.
        for (int i = 0; i < count; ++i) camera.update();
    }
    // The fills painted on the canvas: colour and opacity, in order.
    static std::vector<std::pair<uint32_t, double>> fills(const NyxCamera& camera) {
        // Reads the fills painted on the camera's canvas graphics.
        return drawing::viewFills(camera);
    }
};

TEST_F(NyxCameraTest, DefaultCameraHasGameSizeAndDefaultZoom) {
    NyxCamera::defaultZoom = 2;
    // Zero size and zoom fall back to the game's 720 x 405 and to defaultZoom 2.
    NyxCamera camera(0, 0, 0, 0, 0);
    EXPECT_EQ(camera.width, 720);
    EXPECT_EQ(camera.height, 405);
    EXPECT_EQ(camera.zoom, 2);
    // The sprite sits at half the scaled view (720 x 2 / 2, 405 x 2 / 2), and the canvas is
    // shifted back by half the unscaled view (-360, -202.5), so the view turns and scales about
    // its centre.
    EXPECT_EQ(camera.flashSprite->get_x(), 720);
    EXPECT_EQ(camera.flashSprite->get_y(), 405);
    EXPECT_EQ(camera.flashSprite->get_scaleX(), 2);
    EXPECT_EQ(camera.flashSprite->get_scaleY(), 2);
    EXPECT_EQ(camera.canvas->get_x(), -360);
    EXPECT_EQ(camera.canvas->get_y(), -202.5);
    EXPECT_EQ(camera.canvas->get_parent(), camera.flashSprite.get());
    ASSERT_TRUE(camera.canvas->get_scrollRect().has_value());
    EXPECT_EQ(*camera.canvas->get_scrollRect(), kit::Rectangle(0, 0, 720, 405));
    EXPECT_EQ(camera._headOfDrawStack.get(), camera._currentStackItem);
    EXPECT_NE(camera._headOfDrawStack, nullptr);
    EXPECT_EQ(static_cast<uint32_t>(camera.bgColor), 0xFF000000u);
    EXPECT_EQ(static_cast<uint32_t>(camera.color), 0xFFFFFFFFu);
    EXPECT_TRUE(camera.useBgAlphaBlending);
    EXPECT_EQ(camera.alpha, 1);
}

TEST_F(NyxCameraTest, PositionAndSizeGiven) {
    NyxCamera camera(10, 20, 100, 50, 3);
    EXPECT_EQ(camera.width, 100);
    EXPECT_EQ(camera.height, 50);
    EXPECT_EQ(camera.zoom, 3);
    // The flash offset is size x zoom / 2: 100 x 3 / 2 = 150 and 50 x 3 / 2 = 75. The sprite adds
    // the camera's position: 10 + 150 = 160 and 20 + 75 = 95.
    EXPECT_EQ(camera._flashOffset->x, 150);
    EXPECT_EQ(camera._flashOffset->y, 75);
    EXPECT_EQ(camera.flashSprite->get_x(), 160);
    EXPECT_EQ(camera.flashSprite->get_y(), 95);
}

TEST_F(NyxCameraTest, SizeSettersIgnoreNonPositiveSizes) {
    NyxCamera camera(0, 0, 100, 50, 2);
    // The setters return what they were given even when they ignore it, so their return value does
    // not show whether the size changed.
    EXPECT_EQ(camera.set_width(-5), -5);
    EXPECT_EQ(camera.set_height(0), 0);
    EXPECT_EQ(camera.width, 100);
    EXPECT_EQ(camera.height, 50);
    EXPECT_EQ(camera.set_width(60), 60);
    camera.set_height(30);
    EXPECT_EQ(*camera.canvas->get_scrollRect(), kit::Rectangle(0, 0, 60, 30));
    // At zoom 2 the offset is 60 x 2 / 2 = 60 and 30 x 2 / 2 = 30, while the canvas moves by minus
    // half the view: -30 and -15.
    EXPECT_EQ(camera._flashOffset->x, 60);
    EXPECT_EQ(camera._flashOffset->y, 30);
    EXPECT_EQ(camera.canvas->get_x(), -30);
    EXPECT_EQ(camera.canvas->get_y(), -15);
}

TEST_F(NyxCameraTest, AlphaIsBoundedButCanvasGetsTheValue) {
    struct Case {
        double given, stored;
    };
    // The stored alpha is held to 0..1 (1.5 gives 1, -1 gives 0), but the setter's return value
    // and the canvas receive the raw argument.
    for (const Case& c : {Case{1.5, 1}, Case{-1, 0}, Case{0.25, 0.25}}) {
        NyxCamera camera;
        EXPECT_EQ(camera.set_alpha(c.given), c.given);
        EXPECT_EQ(camera.alpha, c.stored);
        EXPECT_EQ(camera.canvas->get_alpha(), c.given);
    }
}

TEST_F(NyxCameraTest, ColorKeepsRgbAndTintsCanvas) {
    NyxCamera camera;
    EXPECT_EQ(static_cast<uint32_t>(camera.set_color(kit::fromBits(0xFF00FF00u))), 0xFF00FF00u);
    // Only the RGB part is stored, dropping the given alpha byte, and each canvas multiplier is
    // its channel divided by 255.
    EXPECT_EQ(camera.color, 0x00FF00);
    kit::ColorTransform ct = camera.canvas->get_transform().get_colorTransform();
    EXPECT_EQ(ct.redMultiplier, 0);
    EXPECT_EQ(ct.greenMultiplier, 1);
    EXPECT_EQ(ct.blueMultiplier, 0);
    camera.set_color(0x336699);
    ct = camera.canvas->get_transform().get_colorTransform();
    EXPECT_DOUBLE_EQ(ct.redMultiplier, 0x33 / 255.0);
    EXPECT_DOUBLE_EQ(ct.greenMultiplier, 0x66 / 255.0);
    EXPECT_DOUBLE_EQ(ct.blueMultiplier, 0x99 / 255.0);
}

TEST_F(NyxCameraTest, ZoomAngleAndScale) {
    NyxCamera::defaultZoom = 1.5;
    NyxCamera camera(0, 0, 100, 40, 2);
    // A zoom of 0 falls back to defaultZoom 1.5 and returns it. The offset becomes 100 x 1.5 / 2 =
    // 75.
    EXPECT_EQ(camera.set_zoom(0), 1.5);
    EXPECT_EQ(camera.flashSprite->get_scaleX(), 1.5);
    EXPECT_EQ(camera._flashOffset->x, 75);
    // setScale leaves zoom alone but rescales the offset per axis: 100 x 3 / 2 = 150 and 40 x 4 /
    // 2 = 80.
    camera.setScale(3, 4);
    EXPECT_EQ(camera.zoom, 1.5);
    EXPECT_EQ(camera._flashOffset->x, 150);
    EXPECT_EQ(camera._flashOffset->y, 80);
    NyxPoint& scale = camera.getScale();
    EXPECT_EQ(scale.x, 3);
    EXPECT_EQ(scale.y, 4);
    // getScale returns the same stored point each time, not a copy.
    EXPECT_EQ(&camera.getScale(), &scale);
    EXPECT_EQ(camera.set_angle(30), 30);
    EXPECT_DOUBLE_EQ(camera.flashSprite->get_rotation(), 30);
}

TEST_F(NyxCameraTest, FocusOnCentresThePoint) {
    NyxCamera camera;
    // Scroll is the point minus half the view: 1000 - 360 = 640 and 300 - 202.5 = 97.5.
    camera.focusOn(NyxPoint(1000, 300));
    EXPECT_EQ(camera.scroll->x, 640);
    EXPECT_EQ(camera.scroll->y, 97.5);
}

// Dead zones of every style on a 720 x 405 view.
struct DeadZoneCase {
    const char* name;
    int32_t style;
    bool withTarget;
    double ox, oy;
    bool none;
    // When `none` is set the style must leave no dead zone, and `zone` is not checked.
    NyxRect zone;
};

class DeadZoneTest : public NyxCameraTest, public ::testing::WithParamInterface<DeadZoneCase> {};

TEST_P(DeadZoneTest, FollowSetsTheDeadZone) {
    const DeadZoneCase& c = GetParam();
    NyxCamera camera;
    auto target = c.withTarget ? std::make_shared<NyxObject>(0, 0, 20, 30) : nullptr;
    auto offset = c.ox != 0 || c.oy != 0 ? std::make_shared<NyxPoint>(c.ox, c.oy) : nullptr;
    // follow also stores the style, target and lerp, and clears any recorded target position.
    camera.follow(target, c.style, offset, 0.5);
    EXPECT_EQ(camera.style, c.style);
    EXPECT_EQ(camera.target, target);
    EXPECT_EQ(camera.followLerp, 0.5);
    EXPECT_EQ(camera._lastTargetPosition, nullptr);
    if (c.none) {
        EXPECT_EQ(camera.deadzone, nullptr);
        return;
    }
    ASSERT_NE(camera.deadzone, nullptr);
    EXPECT_DOUBLE_EQ(camera.deadzone->x, c.zone.x);
    EXPECT_DOUBLE_EQ(camera.deadzone->y, c.zone.y);
    EXPECT_DOUBLE_EQ(camera.deadzone->width, c.zone.width);
    EXPECT_DOUBLE_EQ(camera.deadzone->height, c.zone.height);
}

// Platformer: 720 / 8 = 90 wide and 405 / 3 = 135 high, at ((720 - 90) / 2, (405 - 135) / 2 - 135
// / 4) = (315, 101.25). Topdown uses a square of max(720, 405) / 4 = 180 at (270, 112.5); the
// tight variant uses / 8 = 90 at (315, 157.5). Screen-by-screen takes the whole view. Without a
// target, lock-on gives a zero-sized zone at the view's centre. An offset widens and heightens the
// target's box before the zone is sized.
INSTANTIATE_TEST_SUITE_P(
    Styles, DeadZoneTest,
    ::testing::Values(
        // w = 20, h = 30: ((720 - 20) / 2, (405 - 30) / 2 - 30 / 4)
        DeadZoneCase{"lockon", NyxCamera::STYLE_LOCKON, true, 0, 0, false, NyxRect(350, 180, 20, 30)},
        // w = 30, h = 36: (345, 184.5 - 9)
        DeadZoneCase{"lockonOffset", NyxCamera::STYLE_LOCKON, true, 10, 6, false, NyxRect(345, 175.5, 30, 36)},
        DeadZoneCase{"lockonNoTarget", NyxCamera::STYLE_LOCKON, false, 0, 0, false, NyxRect(360, 202.5, 0, 0)},
        // w = 90, h = 135
        DeadZoneCase{"platformer", NyxCamera::STYLE_PLATFORMER, true, 0, 0, false, NyxRect(315, 101.25, 90, 135)},
        // w = 100, h = 150: (310, 127.5 - 37.5)
        DeadZoneCase{"platformerOffset", NyxCamera::STYLE_PLATFORMER, true, 10, 15, false, NyxRect(310, 90, 100, 150)},
        DeadZoneCase{"topdown", NyxCamera::STYLE_TOPDOWN, true, 0, 0, false, NyxRect(270, 112.5, 180, 180)},
        DeadZoneCase{"topdownTight", NyxCamera::STYLE_TOPDOWN_TIGHT, true, 0, 0, false, NyxRect(315, 157.5, 90, 90)},
        DeadZoneCase{"screenByScreen", NyxCamera::STYLE_SCREEN_BY_SCREEN, true, 0, 0, false, NyxRect(0, 0, 720, 405)},
        DeadZoneCase{"noDeadZone", NyxCamera::STYLE_NO_DEAD_ZONE, true, 0, 0, true, NyxRect()},
        DeadZoneCase{"unknownStyle", 99, true, 0, 0, true, NyxRect()}),
    [](const auto& test) { return std::string(test.param.name); });

// One follow step from scroll (0, 0) with a 10 x 10 target (LOCKON: 20 x 30).
struct FollowCase {
    const char* name;
    int32_t style;
    double tx, ty;
    // The expected scroll after one update.
    double sx, sy;
};

class FollowStepTest : public NyxCameraTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(FollowStepTest, TargetLeavingTheZoneDragsTheScroll) {
    const FollowCase& c = GetParam();
    NyxCamera camera;
    const bool lockon = c.style == NyxCamera::STYLE_LOCKON;
    auto target = std::make_shared<NyxObject>(c.tx, c.ty, lockon ? 20 : 10, lockon ? 30 : 10);
    camera.follow(target, c.style);
    camera.update();
    EXPECT_DOUBLE_EQ(camera.scroll->x, c.sx);
    EXPECT_DOUBLE_EQ(camera.scroll->y, c.sy);
}

// Lock-on: 400 - 350 = 50 and 300 - 180 = 120. Platformer: the right edge gives 600 + 10 - (315 +
// 90) = 205, the top 20 - 101.25 = -81.25. Topdown left/top: 100 - 270 = -170 and 50 - 112.5 =
// -62.5. Tight: 510 - 405 = 105. Screen-by-screen moves by whole views (720, 405). No dead zone:
// the midpoint minus half the view, 505 - 360 = 145 and 205 - 202.5 = 2.5.
INSTANTIATE_TEST_SUITE_P(
    Styles, FollowStepTest,
    ::testing::Values(
        // zone (350, 180, 20, 30): the target sits exactly in it.
        FollowCase{"lockon", NyxCamera::STYLE_LOCKON, 400, 300, 50, 120},
        // zone (315, 101.25, 90, 135): right edge pulls x, top edge pulls y.
        FollowCase{"platformer", NyxCamera::STYLE_PLATFORMER, 600, 20, 205, -81.25},
        // zone (270, 112.5, 180, 180): right edge pulls x; y inside.
        FollowCase{"topdownRight", NyxCamera::STYLE_TOPDOWN, 500, 200, 60, 0},
        // left and top edges pull.
        FollowCase{"topdownLeftTop", NyxCamera::STYLE_TOPDOWN, 100, 50, -170, -62.5},
        // inside the zone: no movement.
        FollowCase{"topdownInside", NyxCamera::STYLE_TOPDOWN, 300, 150, 0, 0},
        // zone (315, 157.5, 90, 90)
        FollowCase{"topdownTight", NyxCamera::STYLE_TOPDOWN_TIGHT, 500, 200, 105, 0},
        // past the right edge of the view: one view to the right.
        FollowCase{"screenRight", NyxCamera::STYLE_SCREEN_BY_SCREEN, 800, 100, 720, 0},
        FollowCase{"screenLeftDown", NyxCamera::STYLE_SCREEN_BY_SCREEN, -5, 500, -720, 405},
        FollowCase{"screenInside", NyxCamera::STYLE_SCREEN_BY_SCREEN, 720, 405, 0, 0},
        // midpoint (505, 205) centred.
        FollowCase{"noDeadZone", NyxCamera::STYLE_NO_DEAD_ZONE, 500, 200, 145, 2.5}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(NyxCameraTest, TargetWiderThanZoneKeepsItsRightEdge) {
    NyxCamera camera;
    auto target = std::make_shared<NyxObject>(300, 150, 400, 10);
    // The 400-wide target is far wider than the 90-wide zone, so its left and right edges ask for
    // different scrolls in the same step.
    camera.follow(target, NyxCamera::STYLE_TOPDOWN_TIGHT);  // zone (315, 157.5, 90, 90)
    camera.update();
    // Left edge asks for -15, right edge for 300 + 400 - 405 = 295: the right edge wins.
    EXPECT_EQ(camera.scroll->x, 295);
}

TEST_F(NyxCameraTest, WithoutTargetNothingFollows) {
    NyxCamera camera;
    // A null target leaves the scroll where it was put, with no follow and no dead-zone pull.
    camera.follow(nullptr, NyxCamera::STYLE_TOPDOWN);
    camera.scroll->set(7, 8);
    camera.update();
    EXPECT_EQ(camera.scroll->x, 7);
    EXPECT_EQ(camera.scroll->y, 8);
}

TEST_F(NyxCameraTest, SmoothingCoversItsShareOfTheWay) {
    struct Case {
        double lerp, elapsed, expected;
    };
    // Target 10 x 10 at 480: the follow position is 480 + 10 - 270 - 180 = 40.
    for (const Case& c : {Case{0, 0.016, 40}, Case{1, 0.016, 20}, Case{3, 0.016, 10}, Case{1, 0.5, 20}}) {
        NyxG::elapsed = c.elapsed;
        NyxCamera camera;
        camera.follow(std::make_shared<NyxObject>(480, 150, 10, 10), NyxCamera::STYLE_TOPDOWN, nullptr, c.lerp);
        camera.update();
        EXPECT_DOUBLE_EQ(camera.scroll->x, c.expected) << c.lerp;
        EXPECT_DOUBLE_EQ(camera._scrollTarget->x, 40);
    }
}

TEST_F(NyxCameraTest, SmoothedFollowInAStepOfNoTimeStaysPut) {
    NyxG::elapsed = 0;
    NyxCamera camera;
    camera.scroll->set(5, 6);
    camera.follow(std::make_shared<NyxObject>(480, 0, 10, 10), NyxCamera::STYLE_TOPDOWN, nullptr, 1);
    // With elapsed 0 a smoothed follow does not move, even though the target lies well outside the
    // zone.
    camera.update();
    EXPECT_EQ(camera.scroll->x, 5);
    EXPECT_EQ(camera.scroll->y, 6);
}

TEST_F(NyxCameraTest, PlainObjectTargetGetsNoLead) {
    NyxCamera camera;
    auto target = std::make_shared<NyxObject>(480, 150, 10, 10);
    camera.followLead->set(3, 0);
    camera.follow(target, NyxCamera::STYLE_TOPDOWN);
    camera.update();
    target->x += 4;
    camera.update();
    // A plain object gets no lead: 484 + 10 - 450 = 44 is the dead-zone pull alone, and no target
    // position is recorded.
    EXPECT_EQ(camera.scroll->x, 44);
    EXPECT_EQ(camera._lastTargetPosition, nullptr);
}

TEST_F(NyxCameraTest, SpriteTargetIsLedAheadOfItsMovement) {
    NyxCamera camera;
    auto target = std::make_shared<nyx::NyxSprite>(480, 150);
    target->set_width(10);
    target->set_height(10);
    camera.followLead->set(3, 0);
    camera.follow(target, NyxCamera::STYLE_TOPDOWN);  // zone (270, 112.5, 180, 180)
    camera.update();
    // The first step only records the position: 480 + 10 - 450 = 40.
    EXPECT_EQ(camera.scroll->x, 40);
    ASSERT_NE(camera._lastTargetPosition, nullptr);
    for (int step = 1; step <= 3; ++step) {
        target->x += 4;
        camera.update();
        // The zone's right edge asks for 44 at the first move; the lead adds 3 x 4 = 12 on
        // top each step, which keeps the follow position past the edge afterwards.
        EXPECT_EQ(camera.scroll->x, 44 + 12 * step) << step;
    }
    // Three moves of 4 take the recorded x from 480 to 492.
    EXPECT_EQ(camera._lastTargetPosition->x, 492);
    // Target y 150..160 lies inside the zone's 112.5..292.5, so the vertical scroll stays put.
    EXPECT_EQ(camera.scroll->y, 0);
}

TEST_F(NyxCameraTest, BoundsLimitTheScrollUpperLimitLast) {
    NyxCamera camera(0, 0, 100, 50, 1);
    camera.setBounds(0, 0, 400, 300);
    camera.scroll->set(-20, 290);
    camera.update();
    // The scroll is held in bounds minus the view: x -20 rises to 0, and y 290 falls to 300 - 50 =
    // 250.
    EXPECT_EQ(camera.scroll->x, 0);
    EXPECT_EQ(camera.scroll->y, 250);
    // Narrower than the view: the scroll ends at right - width.
    camera.setBounds(10, 0, 60, 300);
    // setBounds takes effect at once. The lower limit is 10, but the upper limit 70 - 100 = -30 is
    // applied after it and wins.
    EXPECT_EQ(camera.scroll->x, -30);
}

TEST_F(NyxCameraTest, SetBoundsCanUpdateTheWorldAndStepsTheEffects) {
    NyxCamera camera;
    camera.flash(kit::fromBits(0xFFFFFFFFu), 1);
    camera.setBounds(1, 2, 3000, 4000, true);
    EXPECT_EQ(NyxG::worldBounds->x, 1);
    EXPECT_EQ(NyxG::worldBounds->y, 2);
    EXPECT_EQ(NyxG::worldBounds->width, 3000);
    EXPECT_EQ(NyxG::worldBounds->height, 4000);
    // setBounds runs a full step: the 1 s flash has already lost one step's 0.016.
    EXPECT_DOUBLE_EQ(camera._fxFlashAlpha, 1 - 0.016);
    camera.setBounds(0, 0, 10, 10);
    // Without the last argument the world bounds are left as they were.
    EXPECT_EQ(NyxG::worldBounds->width, 3000);
}

TEST_F(NyxCameraTest, ShakeDrawsFromTheEnginesGenerator) {
    NyxCamera camera(0, 0, 720, 405, 2);
    NyxRandom::_internalSeed = 12345;
    camera.shake(0.05, 0.5);
    camera.update();
    // One update consumes exactly two draws from the shared generator, x then y, which is why the
    // seed matches after two float_() calls.
    const int32_t after = NyxRandom::_internalSeed;
    NyxRandom::_internalSeed = 12345;
    const double rx = NyxRandom::float_();
    const double ry = NyxRandom::float_();
    EXPECT_EQ(after, NyxRandom::_internalSeed);
    // Each axis draws r in 0..1 and maps it to -intensity x size .. +intensity x size (here ±36),
    // then multiplies by the zoom of 2.
    EXPECT_DOUBLE_EQ(camera._fxShakeOffset->x, (rx * 0.05 * 720 * 2 - 0.05 * 720) * 2);
    EXPECT_DOUBLE_EQ(camera._fxShakeOffset->y, (ry * 0.05 * 405 * 2 - 0.05 * 405) * 2);
}

TEST_F(NyxCameraTest, ShakeDirectionsDrawOnlyTheirAxes) {
    struct Case {
        int32_t direction;
        int draws;
        bool x, y;
    };
    for (const Case& c : {Case{NyxCamera::SHAKE_HORIZONTAL_ONLY, 1, true, false},
                          Case{NyxCamera::SHAKE_VERTICAL_ONLY, 1, false, true}, Case{7, 0, false, false}}) {
        NyxCamera camera;
        NyxRandom::_internalSeed = 777;
        camera.shake(0.05, 0.5, nullptr, true, c.direction);
        camera.update();
        int32_t expectedSeed = 777;
        // Horizontal-only and vertical-only each take one draw and move only their own axis.
        // Direction 7 takes no draw and moves nothing.
        for (int i = 0; i < c.draws; ++i) expectedSeed = NyxRandom::step(expectedSeed);
        EXPECT_EQ(NyxRandom::_internalSeed, expectedSeed);
        EXPECT_EQ(camera._fxShakeOffset->x != 0, c.x);
        EXPECT_EQ(camera._fxShakeOffset->y != 0, c.y);
    }
}

TEST_F(NyxCameraTest, ShakeStaysWithinRangeAndEndsWithOneCallback) {
    NyxCamera camera;
    int calls = 0;
    camera.shake(0.05, 0.5, [&] { ++calls; });
    int shown = 0;
    for (int i = 0; i < 31; ++i) {
        camera.update();
        // This camera's limits are 0.05 x 720 = 36 and 0.05 x 405 = 20.25.
        EXPECT_LE(std::abs(camera._fxShakeOffset->x), 36);
        EXPECT_LE(std::abs(camera._fxShakeOffset->y), 20.25);
        shown += camera._fxShakeOffset->x != 0 ? 1 : 0;
    }
    // A nonzero x on more than 25 of the 31 steps shows the offset is drawn anew on most of them.
    EXPECT_GT(shown, 25);
    // 31 steps make 0.496 s, just under the 0.5 s duration, so the callback has not run yet.
    EXPECT_EQ(calls, 0);
    camera.update();  // 32 steps of 0.016 s pass 0.5 s
    EXPECT_EQ(camera._fxShakeOffset->x, 0);
    EXPECT_EQ(camera._fxShakeOffset->y, 0);
    EXPECT_EQ(calls, 1);
    steps(camera, 5);
    EXPECT_EQ(calls, 1);
}

TEST_F(NyxCameraTest, UnforcedShakeWaitsForTheRunningOne) {
    NyxCamera camera;
    camera.shake(0.05, 0.5);
    camera.update();
    // A shake that is not forced is ignored while another runs. A forced one, the default,
    // replaces it and zeroes the current offset.
    camera.shake(0.2, 3, nullptr, false);
    EXPECT_EQ(camera._fxShakeIntensity, 0.05);
    camera.shake(0.2, 3);
    EXPECT_EQ(camera._fxShakeIntensity, 0.2);
    EXPECT_EQ(camera._fxShakeDuration, 3);
    EXPECT_EQ(camera._fxShakeOffset->x, 0);
}

TEST_F(NyxCameraTest, ShakeWithTargetPlacesTheSprite) {
    NyxCamera camera(5, 6, 100, 50, 1);
    camera.follow(std::make_shared<NyxObject>(0, 0, 1, 1), NyxCamera::STYLE_NO_DEAD_ZONE);
    camera.flashSprite->set_x(-99);
    camera.shake();
    camera.update();
    // The update puts the sprite at the position plus the flash offset, 5 + 50 and 6 + 25,
    // discarding the -99 and with no shake offset added.
    EXPECT_EQ(camera.flashSprite->get_x(), 55);
    EXPECT_EQ(camera.flashSprite->get_y(), 31);
}

TEST_F(NyxCameraTest, FadeOutCoversTheViewAndStays) {
    NyxCamera camera;
    int calls = 0;
    camera.fade(kit::fromBits(0xFF000000u), 1, false, [&] { ++calls; });
    // A fade-out starts at MIN_VALUE rather than 0.
    EXPECT_EQ(camera._fxFadeAlpha, nyx::util::NyxMath::MIN_VALUE);
    steps(camera, 62);
    // 62 x 0.016 = 0.992 (MIN_VALUE is too small to show at this tolerance). Step 63 passes 1,
    // clamps to 1 and calls back once.
    EXPECT_NEAR(camera._fxFadeAlpha, 62 * 0.016, 1e-9);
    EXPECT_EQ(calls, 0);
    steps(camera, 1);
    EXPECT_EQ(camera._fxFadeAlpha, 1);
    EXPECT_EQ(calls, 1);
    steps(camera, 10);
    EXPECT_EQ(camera._fxFadeAlpha, 1);
    EXPECT_EQ(calls, 1);
    // While the finished fade-out still covers the view, a new unforced fade is ignored: the
    // colour stays black.
    camera.fade(kit::fromBits(0xFFFF0000u), 1);
    EXPECT_EQ(static_cast<uint32_t>(camera._fxFadeColor), 0xFF000000u);
    camera.drawFX();
    ASSERT_EQ(fills(camera).size(), 1u);
    // A finished fade-out keeps painting its colour at full opacity.
    EXPECT_EQ(fills(camera)[0], std::make_pair(0x000000u, 1.0));
}

TEST_F(NyxCameraTest, FadeInUncoversTheView) {
    NyxCamera camera;
    int calls = 0;
    camera.fade(kit::fromBits(0xFF0000FFu), 0.5, true, [&] { ++calls; });
    // A fade-in starts just below 1. 32 steps x 0.016 = 0.512 s pass the 0.5 s duration, reaching
    // 0 with one callback, and nothing is painted at 0.
    EXPECT_EQ(camera._fxFadeAlpha, 0.999999);
    steps(camera, 32);
    EXPECT_EQ(camera._fxFadeAlpha, 0);
    EXPECT_EQ(calls, 1);
    camera.drawFX();
    EXPECT_TRUE(fills(camera).empty());
}

TEST_F(NyxCameraTest, FadeOfNoDurationEndsAtItsFirstStep) {
    NyxCamera camera;
    camera.fade(kit::fromBits(0xFF000000u), 0);
    // A zero duration is replaced by MIN_VALUE, so the first update takes the fade all the way to
    // 1.
    EXPECT_EQ(camera._fxFadeDuration, nyx::util::NyxMath::MIN_VALUE);
    camera.update();
    EXPECT_EQ(camera._fxFadeAlpha, 1);
}

TEST_F(NyxCameraTest, FlashRunsOutOnceAndIsNotReplacedUnlessForced) {
    NyxCamera camera;
    int calls = 0;
    camera.flash(kit::fromBits(0xFFFFFFFFu), 0.5, [&] { ++calls; });
    EXPECT_EQ(camera._fxFlashAlpha, 1);
    camera.update();
    camera.flash(kit::fromBits(0xFFFF0000u), 2);
    EXPECT_EQ(static_cast<uint32_t>(camera._fxFlashColor), 0xFFFFFFFFu);
    // The 0.5 s flash loses 0.016 / 0.5 = 0.032 per step, and the unforced second flash left it
    // running.
    EXPECT_DOUBLE_EQ(camera._fxFlashAlpha, 1 - 0.032);
    steps(camera, 31);
    // 32 steps in all give 32 x 0.032 = 1.024, so alpha is at or below 0 and the callback has run
    // exactly once.
    EXPECT_LE(camera._fxFlashAlpha, 0);
    EXPECT_EQ(calls, 1);
    steps(camera, 3);
    EXPECT_EQ(calls, 1);
    camera.flash(kit::fromBits(0xFFFFFFFFu), 1);
    camera.update();
    // A forced flash replaces a running one at once, taking the new colour and restarting at alpha
    // 1.
    camera.flash(kit::fromBits(0xFFFF0000u), 2, nullptr, true);
    EXPECT_EQ(static_cast<uint32_t>(camera._fxFlashColor), 0xFFFF0000u);
    EXPECT_EQ(camera._fxFlashAlpha, 1);
}

TEST_F(NyxCameraTest, FlashOfNoDurationIsUsedUpByTheNextUpdate) {
    NyxCamera camera;
    int calls = 0;
    camera.flash(kit::fromBits(0xFFFFFFFFu), 0, [&] { ++calls; });
    camera.update();
    // A zero-length flash ends on the first update, with its callback, and paints nothing
    // afterwards.
    EXPECT_EQ(calls, 1);
    camera.drawFX();
    EXPECT_TRUE(fills(camera).empty());
}

TEST_F(NyxCameraTest, EffectOpacityComesFromTheColourAlphaByte) {
    struct Case {
        uint32_t color;
        double flashAlpha;
        double expected;
    };
    // Opacity is alpha byte / 255 x flash alpha, except that a zero alpha byte counts as fully
    // opaque (0x00FF0000 gives 1, 0x00123456 at 0.25 gives 0.25). The fill colour is the RGB part
    // only.
    for (const Case& c : {Case{0x80FFFFFFu, 1, 128 / 255.0}, Case{0x00FF0000u, 1, 1}, Case{0xFF00FF00u, 0.5, 0.5},
                          Case{0x00123456u, 0.25, 0.25}}) {
        NyxCamera camera;
        camera.flash(kit::fromBits(c.color));
        camera._fxFlashAlpha = c.flashAlpha;
        camera.drawFX();
        const auto f = fills(camera);
        ASSERT_EQ(f.size(), 1u);
        EXPECT_EQ(f[0].first, c.color & 0xFFFFFFu);
        EXPECT_DOUBLE_EQ(f[0].second, c.expected);
    }
}

TEST_F(NyxCameraTest, FadeIsPaintedOverTheFlashAndCoversTheView) {
    NyxCamera camera(0, 0, 30, 20, 1);
    camera.flash(kit::fromBits(0xFFFFFFFFu));
    camera.fade(kit::fromBits(0xFF000000u));
    camera.drawFX();
    const auto f = fills(camera);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].first, 0xFFFFFFu);
    EXPECT_EQ(f[1].first, 0x000000u);
    // Every rectangle painted covers exactly the 30 x 20 view from its origin.
    for (const auto& c : camera.canvas->get_graphics().commands()) {
        if (c.op != kit::Graphics::Command::Op::RECT) continue;
        EXPECT_EQ(c.v[0], 0);
        EXPECT_EQ(c.v[1], 0);
        EXPECT_EQ(c.v[2], 30);
        EXPECT_EQ(c.v[3], 20);
    }
}

TEST_F(NyxCameraTest, FillOfNoOpacityPaintsNothing) {
    NyxCamera camera;
    // Zero opacity adds no command at all. When another Graphics is given, the fill goes there and
    // the canvas stays empty.
    camera.fill(0xFF0000, true, 0);
    EXPECT_TRUE(camera.canvas->get_graphics().commands().empty());
    kit::Graphics other;
    camera.fill(0xFF0000, true, 0.5, &other);
    EXPECT_TRUE(camera.canvas->get_graphics().commands().empty());
    EXPECT_FALSE(other.commands().empty());
}

TEST_F(NyxCameraTest, DrawFXMovesTheSpriteByTheShake) {
    NyxCamera camera(0, 0, 100, 50, 1);
    camera.flashSprite->set_x(50);
    camera._fxShakeOffset->set(3, -2);
    camera.drawFX();
    // Here both 50 and 25 equal the flash offset (100 / 2, 50 / 2). drawFX adds the shake offset
    // to them: 50 + 3 and 25 - 2.
    EXPECT_EQ(camera.flashSprite->get_x(), 53);
    EXPECT_EQ(camera.flashSprite->get_y(), 23);
}

TEST_F(NyxCameraTest, StopFXEndsEverythingWithoutCallbacks) {
    NyxCamera camera(4, 5, 100, 50, 1);
    int calls = 0;
    camera.shake(0.05, 1, [&] { ++calls; });
    camera.flash(kit::fromBits(0xFFFFFFFFu), 1, [&] { ++calls; });
    camera.fade(kit::fromBits(0xFF000000u), 1, false, [&] { ++calls; });
    camera.update();
    camera.drawFX();
    // stopFX drops all three effects without their callbacks and puts the sprite back at the
    // position plus the offset: 4 + 50 and 5 + 25.
    camera.stopFX();
    EXPECT_EQ(camera._fxFlashAlpha, 0);
    EXPECT_EQ(camera._fxFadeAlpha, 0);
    EXPECT_EQ(camera._fxShakeDuration, 0);
    EXPECT_EQ(camera._fxShakeOffset->x, 0);
    EXPECT_EQ(camera._fxShakeOffset->y, 0);
    EXPECT_EQ(camera.flashSprite->get_x(), 54);
    EXPECT_EQ(camera.flashSprite->get_y(), 30);
    steps(camera, 100);
    EXPECT_EQ(calls, 0);
}

TEST_F(NyxCameraTest, CopyFromTakesBoundsTargetAndDeadZone) {
    NyxCamera source;
    auto target = std::make_shared<NyxObject>(0, 0, 10, 10);
    source.follow(target, NyxCamera::STYLE_TOPDOWN);
    source.setBounds(1, 2, 3, 4);
    source.scroll->set(9, 9);
    NyxCamera camera;
    EXPECT_EQ(&camera.copyFrom(source), &camera);
    EXPECT_EQ(camera.target, target);
    ASSERT_NE(camera.bounds, nullptr);
    // Bounds and dead zone are the camera's own copies with the source's values: width 3 and the
    // topdown x of 270.
    EXPECT_NE(camera.bounds, source.bounds);
    EXPECT_EQ(camera.bounds->width, 3);
    ASSERT_NE(camera.deadzone, nullptr);
    EXPECT_NE(camera.deadzone, source.deadzone);
    EXPECT_EQ(camera.deadzone->x, 270);
    // The style stays at lock-on, while the dead zone is the source's topdown one. The scroll is
    // not copied either: it stays 0, not 9.
    EXPECT_EQ(camera.style, NyxCamera::STYLE_LOCKON);
    EXPECT_EQ(camera.scroll->x, 0);

    // Without a target the dead zone stays; null bounds are copied.
    NyxCamera plain;
    // Copying from a camera without a target or bounds clears both, but leaves the dead zone in
    // place.
    camera.copyFrom(plain);
    EXPECT_EQ(camera.target, nullptr);
    EXPECT_EQ(camera.bounds, nullptr);
    ASSERT_NE(camera.deadzone, nullptr);
    EXPECT_EQ(camera.deadzone->x, 270);
}

TEST_F(NyxCameraTest, DestroyDropsEverythingAndMayRunTwice) {
    auto camera = std::make_shared<NyxCamera>();
    auto canvas = camera->canvas;
    canvas->addChild(std::make_shared<kit::Sprite>());
    camera->follow(std::make_shared<NyxObject>(), NyxCamera::STYLE_TOPDOWN);
    camera->setBounds(0, 0, 10, 10);
    camera->shake(0.05, 1, [] {});
    camera->bgColor = 0x123456;
    camera->destroy();
    EXPECT_EQ(camera->target, nullptr);
    EXPECT_EQ(camera->scroll, nullptr);
    EXPECT_EQ(camera->deadzone, nullptr);
    EXPECT_EQ(camera->bounds, nullptr);
    EXPECT_EQ(camera->_fxShakeOffset, nullptr);
    EXPECT_FALSE(camera->_fxShakeComplete);
    // Destroy takes the canvas off its parent and empties it. bgColor is left untouched.
    EXPECT_EQ(canvas->get_parent(), nullptr);
    EXPECT_EQ(canvas->get_numChildren(), 0);
    EXPECT_EQ(camera->bgColor, 0x123456);
    EXPECT_NO_THROW(camera->destroy());
    EXPECT_FALSE(camera->exists);
}

// A picture drawn first over the whole view, opaque and upright, hides the background fill:
// the fill is dropped. Anything less leaves it in place.
struct BackdropCase {
    const char* name;
    uint32_t argb;          // the 4 x 4 picture, centred on its middle
    // With a 4 x 4 picture, a = 180 gives 720 and d = 101.25 gives 405, exactly the view, and the
    // record is centred at (360, 202.5).
    double a, b, c, d;      // the record's matrix; a = 180, d = 101.25 spans 720 x 405
    double alpha;
    int32_t blend;
    bool smooth;
    double cameraAlpha;
    bool emptyBatchFirst;   // a batch of another picture with no records comes first
    bool fillKept;
};

class BackdropTest : public NyxCameraTest, public ::testing::WithParamInterface<BackdropCase> {};

// The fill is dropped only when the first batch with records is an opaque, unblended, unsmoothed
// picture with no rotation or skew and record alpha 1, covering at least the view, in a camera at
// alpha 1. Mirroring and overreach still count; 179.9 x 4 = 719.6 falls short.
TEST_P(BackdropTest, FillUnderAFullViewOpaqueBackdropIsDropped) {
    const BackdropCase& k = GetParam();
    NyxCamera camera(0, 0, 720, 405, 1);
    camera.set_alpha(k.cameraAlpha);
    camera.fill(kit::fromBits(0xFF000000u), true, 1.0);
    // A batch with no records ahead of the backdrop does not stop it counting as first.
    if (k.emptyBatchFirst) camera.getDrawStackItem(drawing::picture(0xFF00FF00u), true, 0);
    auto backdrop = drawing::picture(k.argb);
    drawing::record(*camera.getDrawStackItem(backdrop, false, k.blend, k.smooth),
                    {360, 202.5, 0, k.a, k.b, k.c, k.d, k.alpha});
    camera.render();
    EXPECT_EQ(fills(camera).size(), k.fillKept ? 1u : 0u);
    const auto calls = drawing::tileCalls(camera);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back()->bitmap, backdrop->bitmap);  // the backdrop itself is always drawn
}

INSTANTIATE_TEST_SUITE_P(
    Backdrops, BackdropTest,
    ::testing::Values(BackdropCase{"opaque", 0xFFFF0000u, 180, 0, 0, 101.25, 1, 0, false, 1, false, false},
                      BackdropCase{"mirrored", 0xFFFF0000u, -180, 0, 0, -101.25, 1, 0, false, 1, false, false},
                      BackdropCase{"larger", 0xFFFF0000u, 200, 0, 0, 120, 1, 0, false, 1, false, false},
                      BackdropCase{"afterEmptyBatch", 0xFFFF0000u, 180, 0, 0, 101.25, 1, 0, false, 1, true, false},
                      BackdropCase{"translucentPicture", 0xFEFF0000u, 180, 0, 0, 101.25, 1, 0, false, 1, false, true},
                      BackdropCase{"shortByAFraction", 0xFFFF0000u, 179.9, 0, 0, 101.25, 1, 0, false, 1, false, true},
                      BackdropCase{"turned", 0xFFFF0000u, 180, 1, 0, 101.25, 1, 0, false, 1, false, true},
                      BackdropCase{"recordAlpha", 0xFFFF0000u, 180, 0, 0, 101.25, 0.99, 0, false, 1, false, true},
                      BackdropCase{"added", 0xFFFF0000u, 180, 0, 0, 101.25, 1, kit::Tilesheet::TILE_BLEND_ADD, false,
                                   1, false, true},
                      BackdropCase{"smoothed", 0xFFFF0000u, 180, 0, 0, 101.25, 1, 0, true, 1, false, true},
                      BackdropCase{"cameraAlpha", 0xFFFF0000u, 180, 0, 0, 101.25, 1, 0, false, 0.5, false, true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(NyxCameraTest, BackdropKeepsTheFillWhenSomethingElseIsOnTheCanvas) {
    NyxCamera camera(0, 0, 720, 405, 1);
    camera.fill(kit::fromBits(0xFF000000u), true, 1.0);
    // The extra beginFill between fill and render keeps the background fill, and is counted too,
    // so two fills are seen.
    camera.canvas->get_graphics().beginFill(0xFF);  // drawn by someone between fill and render
    drawing::record(*camera.getDrawStackItem(drawing::picture(), false, 0),
                    {360, 202.5, 0, 180, 0, 0, 101.25, 1});
    camera.render();
    EXPECT_EQ(fills(camera).size(), 2u);
}

}  // namespace
}  // namespace nyxtest
