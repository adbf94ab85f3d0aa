/*
 * Tests the global engine facade against a game built by the harness. The frame-rate setters turn
 * rates into a whole-millisecond step and an accumulation cap. Init and reset set the size, bounds
 * and time globals, and reset also reseeds the random generator. Other tests cover version text,
 * safeDestroy, overlap and collide. Rate tests read the game's step fields straight after each
 * setter, so the order of setter calls decides what they see. Overlap tests start the game first
 * so a current state and world bounds exist.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include "nyx/NyxG.h"
#include "nyx/NyxObject.h"
#include "nyx/group/NyxGroup.h"
#include "nyx/input/keyboard/NyxKeyboard.h"
#include "nyx/input/mouse/NyxMouse.h"
#include "nyx/system/NyxVersion.h"
#include "nyx/system/frontEnds/InputFrontEnd.h"
#include "nyx/util/NyxPoint.h"
#include "nyx/util/NyxRandom.h"
#include "nyx/util/NyxRect.h"
#include "system/GameHarness.h"

using namespace nyx;

namespace {

// Plain fixture: the harness supplies game, stage, frame() and count().
class NyxGTest : public nyxtest::GameHarness {};

// One row of the rate table: the rates to set, whether draw is set before update, and the expected
// step in ms, cap in ms and update rate read back.
struct RateCase {
    int update;
    int draw;
    bool drawFirst;
    int stepMS;
    int cap;
    int readBack;
};

class RateTest : public nyxtest::GameHarness, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateTest, SettersWriteStepAndCap) {
    const RateCase& c = GetParam();
    game = NyxGame::make(720, 405, nyxtest::recordingStateClass(), 1, 60, 60, true, false);
    // Start from a cap below every step of the table.
    game->_maxAccumulation = 0;
    // With drawFirst the draw setter computes the cap while the step is still 16 ms, so only the
    // later update setter can raise it to the new step.
    if (c.drawFirst) {
        NyxG::set_drawFramerate(c.draw);
        NyxG::set_updateFramerate(c.update);
    } else {
        NyxG::set_updateFramerate(c.update);
        NyxG::set_drawFramerate(c.draw);
    }
    EXPECT_EQ(game->_stepMS, c.stepMS);
    EXPECT_DOUBLE_EQ(game->_stepSeconds, c.stepMS / 1000.0);
    EXPECT_EQ(game->_maxAccumulation, c.cap);
    // The rate is read back from the whole-ms step: 1000 / 16 = 62.5 gives 62, and 1000 / 142
    // gives 7.
    EXPECT_EQ(NyxG::get_updateFramerate(), c.readBack);
    game = nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Rates, RateTest,
    ::testing::Values(RateCase{60, 60, false, 16, 32, 62},   // Int(33.33) - 1 = 32
                      RateCase{60, 120, false, 16, 16, 62},  // Int(16.66) - 1 = 15, raised to 16
                      RateCase{30, 60, true, 33, 33, 30},    // the step raises the cap from 32
                      RateCase{1000, 60, false, 1, 32, 1000},
                      RateCase{7, 60, false, 142, 142, 7},
                      // A negative rate counts as its absolute value.
                      RateCase{-60, -60, false, 16, 32, 62},
                      RateCase{-30, 60, true, 33, 33, 30},
                      RateCase{60, -120, false, 16, 16, 62}));

TEST_F(NyxGTest, NegativeDrawRateReachesTheStageAsItsMagnitude) {
    game = NyxGame::make(720, 405, nyxtest::recordingStateClass(), 1, 60, 60, true, false);
    stage->addChild(game);
    // The setter hands back the argument as given, while the stored rate and the stage frame rate
    // take its magnitude.
    EXPECT_EQ(NyxG::set_drawFramerate(-30), -30);
    EXPECT_EQ(NyxG::drawFramerate, 30);
    EXPECT_DOUBLE_EQ(stage->get_frameRate(), 30);
    EXPECT_EQ(game->_maxAccumulation, 65);  // Int(66.66) - 1
}

// A game made with rates of 0 still gets a step: it never sits in a loop of 0-ms steps.
TEST_F(NyxGTest, ZeroRatesAtConstructionLeaveAStep) {
    game = NyxGame::make(720, 405, nyxtest::recordingStateClass(), 1, 0, 0, true, false);
    // Rates of 0 fall back to the 16-ms step, the 32-ms cap and a draw rate of 60.
    EXPECT_EQ(game->_stepMS, 16);
    EXPECT_EQ(game->_maxAccumulation, 32);
    EXPECT_EQ(NyxG::drawFramerate, 60);
    stage->addChild(game);
    nyxtest::journal().clear();
    // The 50-ms frame is cut to the 32-ms cap, and one 16-ms step leaves exactly 16, which does
    // not step again.
    frame(50);
    EXPECT_EQ(count("state1.update"), 1);
}

TEST_F(NyxGTest, RatesOutOfRangeAreIgnored) {
    game = NyxGame::make(720, 405, nyxtest::recordingStateClass(), 1, 60, 60, true, false);
    // None of these values lies in the accepted range, which takes 1000 but not 1001 or 0. The
    // setters return them unchanged and touch nothing else.
    for (int bad : {0, 1001, -1001, 100000, INT32_MIN}) {
        EXPECT_EQ(NyxG::set_updateFramerate(bad), bad);
        EXPECT_EQ(NyxG::set_drawFramerate(bad), bad);
        EXPECT_EQ(game->_stepMS, 16) << bad;
        EXPECT_EQ(game->_maxAccumulation, 32) << bad;
        EXPECT_EQ(NyxG::drawFramerate, 60) << bad;
    }
    // The loop still ends with a 1-ms step.
    NyxG::set_updateFramerate(1000);
    stage->addChild(game);
    nyxtest::journal().clear();
    frame(100);
    EXPECT_EQ(count("state1.update"), 31);  // capped at 32, steps while more than 1 remains
}

TEST_F(NyxGTest, InitAndResetSetSizesBoundsAndTime) {
    // A negative width is taken as its magnitude, and the zoom of 2.5 leaves width and height at
    // 720 and 405.
    game = NyxGame::make(-720, 405, nyxtest::recordingStateClass(), 2.5, 60, 60, true, false);
    EXPECT_EQ(NyxG::width, 720);
    EXPECT_EQ(NyxG::height, 405);
    EXPECT_EQ(NyxG::game, game);
    ASSERT_EQ(NyxG::inputs->list.size(), 4u);
    EXPECT_EQ(NyxG::inputs->list[0], std::static_pointer_cast<interfaces::INyxInput>(NyxG::keys));
    EXPECT_EQ(NyxG::inputs->list[1], std::static_pointer_cast<interfaces::INyxInput>(NyxG::mouse));
    // Divisions stay 0 until reset runs, so making the game alone does not set them.
    EXPECT_EQ(NyxG::worldDivisions, 0);
    NyxG::timeScale = 2;
    NyxG::elapsed = 5;
    // Reset puts the world bounds 10 past each edge of the game, -10 to 730 by -10 to 415. It also
    // sets divisions to 6, time scale to 1 and elapsed to 0.
    NyxG::reset();
    EXPECT_DOUBLE_EQ(NyxG::worldBounds->x, -10);
    EXPECT_DOUBLE_EQ(NyxG::worldBounds->y, -10);
    EXPECT_DOUBLE_EQ(NyxG::worldBounds->width, 740);
    EXPECT_DOUBLE_EQ(NyxG::worldBounds->height, 425);
    EXPECT_EQ(NyxG::worldDivisions, 6);
    EXPECT_DOUBLE_EQ(NyxG::timeScale, 1);
    EXPECT_DOUBLE_EQ(NyxG::elapsed, 0);
}

TEST_F(NyxGTest, ResetReseedsRandomGenerator) {
    game = NyxGame::make(720, 405, nyxtest::recordingStateClass(), 1, 60, 60, true, false);
    // Seeding with 1 first lets the test tell that reset chose a new seed rather than keeping the
    // old one.
    util::NyxRandom::set_globalSeed(1);
    NyxG::reset();
    const int32_t first = util::NyxRandom::get_globalSeed();
    NyxG::reset();
    const int32_t second = util::NyxRandom::get_globalSeed();
    // Two draws of 31 random bits are equal (or equal to 1) only by a one-in-two-billion chance.
    EXPECT_NE(first, 1);
    EXPECT_NE(first, second);
    EXPECT_GE(first, 1);
}

TEST_F(NyxGTest, VersionText) {
    // The text is a fixed prefix, then major.minor.patch, then a hyphen and the suffix when one is
    // given.
    EXPECT_EQ(NyxG::VERSION->toString(), "Corvalith 3.2.2");
    EXPECT_EQ(system::NyxVersion(3, 2, 2, "rc").toString(), "Corvalith 3.2.2-rc");
}

TEST_F(NyxGTest, SafeDestroyDestroysAndReturnsNull) {
    auto object = std::make_shared<NyxObject>();
    // safeDestroy destroys a live object, clearing exists, and returns null so the caller can drop
    // its handle in one assignment. A null handle also gives null.
    EXPECT_EQ(NyxG::safeDestroy(object), nullptr);
    EXPECT_FALSE(object->exists);
    EXPECT_EQ(NyxG::safeDestroy(std::shared_ptr<NyxObject>()), nullptr);
}

class OverlapTest : public nyxtest::GameHarness {
protected:
    // Starting the game runs create, which resets the globals, so overlap has world bounds and a
    // current state.
    void SetUp() override {
        GameHarness::SetUp();
        start();
    }
    // Sets last to the position, so overlap sees no movement this step and tests only the box
    // itself.
    static std::shared_ptr<NyxObject> box(double x, double y, double w = 10, double h = 10) {
        auto o = std::make_shared<NyxObject>(x, y, w, h);
        o->last->set(x, y);
        return o;
    }
};

TEST_F(OverlapTest, PairsAreTestedOneByOneWithStrictEdges) {
    // On x the boxes span 0 to 10, 5 to 15 and 10 to 20, and d lies far away.
    auto a = box(0, 0), b = box(5, 5), c = box(10, 0), d = box(100, 100);
    auto group = std::make_shared<group::NyxGroup>();
    for (auto& o : {a, b, c, d}) group->add(o);
    std::vector<std::pair<NyxObject*, NyxObject*>> pairs;
    // A null second argument tests the group against itself, and the callback records each counted
    // pair in order.
    const bool result = NyxG::overlap(group, nullptr, [&](const auto& x, const auto& y) {
        pairs.emplace_back(x.get(), y.get());
    });
    EXPECT_TRUE(result);
    // a-b and b-c overlap; a and c only touch at x = 10; d is alone.
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0], std::make_pair(a.get(), b.get()));
    EXPECT_EQ(pairs[1], std::make_pair(b.get(), c.get()));
}

TEST_F(OverlapTest, SameGroupTwiceIsTestedAgainstItself) {
    auto group = std::make_shared<group::NyxGroup>();
    group->add(box(0, 0));
    group->add(box(5, 0));
    int calls = 0;
    // The same group on both sides counts the single pair once, not once per direction.
    EXPECT_TRUE(NyxG::overlap(group, group, [&](const auto&, const auto&) { calls++; }));
    EXPECT_EQ(calls, 1);
}

TEST_F(OverlapTest, ProcessCallbackDecidesWhetherPairCounts) {
    auto a = box(0, 0), b = box(5, 0);
    int notified = 0;
    // A process callback that returns false stops the pair from counting: notify is skipped and
    // overlap returns false.
    EXPECT_FALSE(NyxG::overlap(a, b, [&](const auto&, const auto&) { notified++; },
                               [](const auto&, const auto&) { return false; }));
    EXPECT_EQ(notified, 0);
    EXPECT_TRUE(NyxG::overlap(a, b, [&](const auto&, const auto&) { notified++; },
                              [](const auto&, const auto&) { return true; }));
    EXPECT_EQ(notified, 1);
}

TEST_F(OverlapTest, NoArgumentsTestsCurrentStateMembers) {
    game->_state->add(box(0, 0));
    game->_state->add(box(5, 0));
    game->_state->add(box(50, 0));
    int calls = 0;
    // Two null arguments fall back to the members of the current state. Of the boxes at 0, 5 and
    // 50, only the first two overlap.
    EXPECT_TRUE(NyxG::overlap(nullptr, nullptr, [&](const auto&, const auto&) { calls++; }));
    EXPECT_EQ(calls, 1);
}

TEST_F(OverlapTest, MovementOfTheStepCountsAndObjectsOutsideWorldAreSkipped) {
    auto mover = box(30, 0);
    mover->last->set(-5, 0);  // swept from -5 to 30 this step
    auto still = box(12, 0);
    // The mover's swept span, -5 to 40, covers the still box at 12 to 22, though its box now
    // starts at 30.
    EXPECT_TRUE(NyxG::overlap(mover, still));
    auto far = box(5000, 5000), far2 = box(5002, 5000);
    // These two boxes overlap, but both lie outside the world bounds of -10 to 730 by -10 to 415,
    // so they are skipped.
    EXPECT_FALSE(NyxG::overlap(far, far2));
}

TEST_F(OverlapTest, CollideSeparatesOverlappingObjects) {
    auto wall = box(10, 0);
    wall->immovable = true;
    auto mover = box(4, 0);
    mover->last->set(0, 0);  // moved right by 4 into the wall
    mover->velocity->set(240, 0);
    // The mover (4 to 14) overlaps the wall (10 to 20) by 4. The wall is immovable, so the mover
    // takes the whole separation: it goes back to 0, touches on its right and loses its x
    // velocity.
    EXPECT_TRUE(NyxG::collide(mover, wall));
    EXPECT_DOUBLE_EQ(mover->x, 0);
    EXPECT_DOUBLE_EQ(wall->x, 10);
    EXPECT_TRUE(mover->isTouching(NyxObject::RIGHT));
    EXPECT_DOUBLE_EQ(mover->velocity->x, 0);
}

}  // namespace
