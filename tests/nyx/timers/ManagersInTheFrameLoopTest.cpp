/*
 * Checks that the timer, tween and path managers run inside the game's frame loop. The harness's
 * start and frame drive the game, and each callback and each state hook writes to a shared
 * journal, whose order shows that timers, then tweens, then paths act before the state updates and
 * draws. A second test checks what a state switch does to all three managers. The timer and path
 * pools and the flicker bindings are static, so they are cleared around each test to keep pool
 * counts from carrying over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../system/GameHarness.h"
#include "nyx/NyxObject.h"
#include "nyx/effects/NyxFlicker.h"
#include "nyx/plugin/PathManager.h"
#include "nyx/plugin/TimerManager.h"
#include "nyx/plugin/TweenManager.h"
#include "nyx/tweens/NyxTween.h"
#include "nyx/tweens/misc/NumTween.h"
#include "nyx/util/NyxPath.h"
#include "nyx/util/NyxPoint.h"
#include "nyx/util/NyxTimer.h"

using namespace nyx;
using nyxtest::journal;

namespace {

class ManagersInTheFrameLoopTest : public nyxtest::GameHarness {
protected:
    // The pools are cleared after the harness's own SetUp, so the pool lengths asserted below
    // count only what this test returns.
    void SetUp() override {
        GameHarness::SetUp();
        util::NyxTimer::pool->clear();
        util::NyxPath::pool->clear();
        effects::NyxFlicker::_boundObjects.clear();
    }
    void TearDown() override {
        effects::NyxFlicker::_boundObjects.clear();
        GameHarness::TearDown();
    }
};

TEST_F(ManagersInTheFrameLoopTest, TimersThenTweensThenPathsBeforeTheState) {
    start();
    journal().clear();
    // The durations are short enough for the timer and the tween to finish within the single
    // frame(17) below.
    util::NyxTimer::start(0.001, [](const std::shared_ptr<util::NyxTimer>&) { journal().push_back("timer"); }, 1);
    tweens::NyxTween::num(0, 1, 0.001,
                          tweens::DynamicRecord::make({{"complete", tweens::NyxTween::completeValue(
                              [](const std::shared_ptr<tweens::NyxTween>&) { journal().push_back("tween"); })}}));
    auto object = std::make_shared<NyxObject>();
    auto nodes = std::make_shared<util::NyxPointArray>();
    nodes->push_back(std::make_shared<util::NyxPoint>(0, 0));
    // With only one node and LOOP_FORWARD, the path reaches its end in the first update, so
    // onComplete writes its entry in that frame.
    auto path = util::NyxPath::start(object, nodes, 100, util::NyxPath::LOOP_FORWARD);
    path->onComplete = [](const std::shared_ptr<util::NyxPath>&) { journal().push_back("path"); };
    frame(17);
    EXPECT_EQ(journal(), (std::vector<std::string>{"timer", "tween", "path", "state1.update", "state1.draw"}));
}

TEST_F(ManagersInTheFrameLoopTest, AStateSwitchPoolsTimersAndPathsAndDestroysTweens) {
    start();
    int calls = 0;
    // Loop count 0, so this timer would keep firing if it were not cleared.
    auto timer = util::NyxTimer::start(1, [&](const std::shared_ptr<util::NyxTimer>&) { calls++; }, 0);
    auto tween = tweens::NyxTween::num(0, 1, 1,
                                       tweens::DynamicRecord::make({{"complete", tweens::NyxTween::completeValue(
                                           [&](const std::shared_ptr<tweens::NyxTween>&) { calls++; })}}));
    auto object = std::make_shared<NyxObject>();
    auto nodes = std::make_shared<util::NyxPointArray>();
    nodes->push_back(std::make_shared<util::NyxPoint>(500, 0));
    auto path = util::NyxPath::start(object, nodes, 100);
    frame(17);
    // One frame in, the path has set the object heading towards (500, 0) at its speed of 100.
    EXPECT_DOUBLE_EQ(object->velocity->x, 100);

    NyxG::switchState(std::make_shared<nyxtest::RecordingState>());
    // The switch acts during this frame; the checks follow it.
    frame(17);
    EXPECT_TRUE(util::NyxTimer::manager->_timers.empty());
    EXPECT_TRUE(tweens::NyxTween::manager->list.empty());
    EXPECT_TRUE(util::NyxPath::manager->_paths.empty());
    // Timers and paths are put back in their pools; the tween is only removed from its manager's
    // list.
    EXPECT_EQ(util::NyxTimer::pool->get_length(), 1);
    EXPECT_EQ(util::NyxPath::pool->get_length(), 1);
    EXPECT_EQ(timer->complete, nullptr);
    EXPECT_EQ(tween->complete, nullptr);
    EXPECT_EQ(path->object, nullptr);
    // The switch clears the path's object but leaves the velocity it last set.
    EXPECT_DOUBLE_EQ(object->velocity->x, 100);
    // Over a hundred further frames, none of the cleared callbacks is called.
    for (int i = 0; i < 100; i++) frame(17);
    EXPECT_EQ(calls, 0);
}

}  // namespace
