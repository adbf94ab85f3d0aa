/*
 * Tests the timing shared by all tweens and the manager that lists and steps them. Tweens are
 * mostly made with NyxTween::num from 0 to a target, set up by a DynamicRecord of options such as
 * "type", "startDelay", "loopDelay", "ease" and "complete", and then driven by the fixture's
 * step(). Checks read the public timing fields (scale, value, active, executions,
 * _secondsSinceStart, _delayToUse) after each step, and the manager's list after add, remove,
 * clear, cancel and a state switch. Completions records what a tween looks like each time its
 * complete callback runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TweenTestSupport.h"
#include "nyx/tweens/misc/MultiVarTween.h"
#include "nyx/tweens/misc/NumTween.h"
#include "nyx/tweens/misc/VarTween.h"

using namespace nyx;
using nyx::tweens::DynamicRecord;
using nyx::tweens::NyxTween;
using nyx::tweens::misc::NumTween;
using nyx::util::Dynamic;

namespace {

class NyxTweenTest : public nyxtest::ManagersTest {};

// One type case: the value passed, the value the tween keeps, and whether it should then run
// backward.
struct TypeCase {
    int32_t given;
    int32_t stored;
    bool backward;
};

class TweenTypeTest : public ::testing::TestWithParam<TypeCase> {};

// The constructor and set_type must normalise the same way; set_type also returns the value it
// stored.
TEST_P(TweenTypeTest, NormalisesTheType) {
    const TypeCase& c = GetParam();
    auto t = std::make_shared<NyxTween>(1.0, c.given);
    EXPECT_EQ(t->type, c.stored);
    EXPECT_EQ(t->backward, c.backward);
    EXPECT_EQ(t->set_type(c.given), c.stored);
}

// 0 becomes 8 and 16 becomes 17 with backward set, while 24 and 20 keep their value and read as
// backward; 1, 2 and 6 pass through unchanged and run forward.
INSTANTIATE_TEST_SUITE_P(Types, TweenTypeTest,
                         ::testing::Values(TypeCase{0, 8, false}, TypeCase{16, 17, true},
                                           TypeCase{24, 24, true}, TypeCase{20, 20, true},
                                           TypeCase{1, 1, false}, TypeCase{2, 2, false},
                                           TypeCase{6, 6, false}));

// "complete" option that counts calls and records the tween's state at that moment.
struct Completions {
    int calls = 0;
    std::vector<int32_t> executions;
    std::vector<double> scales;
    std::vector<bool> finished;
    // The callback captures this, so the Completions must outlive any tween that can still
    // complete; it records executions, scale and finished as seen inside the callback.
    Dynamic value() {
        return NyxTween::completeValue([this](const std::shared_ptr<NyxTween>& t) {
            calls++;
            executions.push_back(t->executions);
            scales.push_back(t->scale);
            finished.push_back(t->finished);
        });
    }
};

// num runs from 0 to 10 here, so the value is always ten times the scale, and complete must fire
// only on the twelfth step.
TEST_F(NyxTweenTest, StartDelayHoldsTheStartThenRunsToExactlyOne) {
    Completions done;
    auto t = NyxTween::num(0, 10, 2, DynamicRecord::make({{"startDelay", 1.0}, {"complete", done.value()}}));
    // Steps of 0.25 s: the delay covers steps 1..4, the run steps 5..12.
    const double expected[] = {0, 0, 0, 0, 0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 1};
    for (int i = 0; i < 12; i++) {
        step();
        EXPECT_DOUBLE_EQ(t->scale, expected[i]) << "step " << i + 1;
        EXPECT_DOUBLE_EQ(t->value, 10 * expected[i]) << "step " << i + 1;
        EXPECT_EQ(done.calls, i == 11 ? 1 : 0) << "step " << i + 1;
    }
    // Inside the callback the run already counts as one execution with scale 1 and finished set;
    // the destruction that follows clears finished, complete and userData, as checked below.
    ASSERT_EQ(done.executions.size(), 1u);
    EXPECT_EQ(done.executions[0], 1);
    EXPECT_DOUBLE_EQ(done.scales[0], 1);
    EXPECT_TRUE(done.finished[0]);
    // One-shot: removed and destroyed.
    EXPECT_FALSE(t->active);
    EXPECT_FALSE(t->finished);
    EXPECT_TRUE(tweens().list.empty());
    EXPECT_EQ(t->complete, nullptr);
    EXPECT_TRUE(t->userData.isNull());
}

// One run-kind case: a label, the type flags, the scale expected after each step, and whether the
// tween is active and still listed when the steps are done.
struct RunKindCase {
    const char* name;
    int32_t type;
    // scale after each of 6 steps of 0.25 s on a 1-s tween
    std::vector<double> scales;
    bool activeAfter;
    bool listedAfter;
};

// Combines the manager fixture with the parameter interface, since TestWithParam alone would not
// give step() or tweens().
class RunKindTest : public nyxtest::ManagersTest, public ::testing::WithParamInterface<RunKindCase> {};

TEST_P(RunKindTest, ScalesAndEndOfRun) {
    const RunKindCase& c = GetParam();
    auto t = NyxTween::num(0, 1, 1, DynamicRecord::make({{"type", c.type}}));
    for (size_t i = 0; i < c.scales.size(); i++) {
        step();
        EXPECT_DOUBLE_EQ(t->scale, c.scales[i]) << c.name << " step " << i + 1;
    }
    EXPECT_EQ(t->active, c.activeAfter) << c.name;
    EXPECT_EQ(tweens().list.size(), c.listedAfter ? 1u : 0u) << c.name;
}

// Six steps cover 1.5 s of a 1-s tween: persist stops at 1 but stays listed, a one-shot backward
// run leaves the list, looping wraps to 0 at 1 s and starts over, and ping-pong turns back at the
// end (at 0 when backward) and keeps going.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RunKindTest,
    ::testing::Values(
        RunKindCase{"persist", NyxTween::PERSIST, {0.25, 0.5, 0.75, 1, 1, 1}, false, true},
        RunKindCase{"backwardAlone", NyxTween::BACKWARD, {0.75, 0.5, 0.25, 0, 0, 0}, false, true},
        RunKindCase{"oneshotBackward", NyxTween::ONESHOT | NyxTween::BACKWARD, {0.75, 0.5, 0.25, 0, 0, 0}, false,
                    false},
        RunKindCase{"looping", NyxTween::LOOPING, {0.25, 0.5, 0.75, 0, 0.25, 0.5}, true, true},
        RunKindCase{"pingpong", NyxTween::PINGPONG, {0.25, 0.5, 0.75, 1, 0.75, 0.5}, true, true},
        RunKindCase{"pingpongBackward", NyxTween::PINGPONG | NyxTween::BACKWARD, {0.75, 0.5, 0.25, 0, 0.25, 0.5},
                    true, true}));

// One step of start delay, four steps of run, then each wrap is followed by two steps of loop
// delay that hold the scale at 0; two runs have completed by step 14, so executions reads 2.
TEST_F(NyxTweenTest, LoopsWaitForTheLoopDelayNotTheStartDelay) {
    auto t = NyxTween::num(0, 1, 1,
                           DynamicRecord::make({{"type", NyxTween::LOOPING}, {"startDelay", 0.25},
                                                {"loopDelay", 0.5}}));
    // The end of each run wraps the time at once: the scale reads the overshoot (none here).
    const double expected[] = {0, 0.25, 0.5, 0.75, 0, 0, 0, 0.25, 0.5, 0.75, 0, 0, 0, 0.25};
    for (int i = 0; i < 14; i++) {
        step();
        EXPECT_DOUBLE_EQ(t->scale, expected[i]) << "step " << i + 1;
    }
    EXPECT_EQ(t->executions, 2);
}

// elapsed 0.375 makes each step 0.375 s. After three steps the run is past its end by 0.125 s; the
// scale shows quadIn of that overshoot, 0.015625, but the time restarts at 0, so the next step
// reads quadIn(0.375) = 0.140625 rather than quadIn(0.5).
TEST_F(NyxTweenTest, LoopKeepsTheEasedOvershootUntilTheNextUpdate) {
    NyxG::elapsed = 0.375;
    auto t = NyxTween::num(0, 1, 1,
                           DynamicRecord::make({{"type", NyxTween::LOOPING},
                                                {"ease", tweens::NyxEase::value(tweens::NyxEase::quadIn)}}));
    step(3);  // 1.125 s: the end is passed by 0.125 s
    EXPECT_DOUBLE_EQ(t->scale, 0.125 * 0.125);
    EXPECT_DOUBLE_EQ(t->_secondsSinceStart, 0);
    step();
    EXPECT_DOUBLE_EQ(t->scale, 0.375 * 0.375);
}

// Negative delays are stored as their absolute value and the setters return what they stored;
// passing nullopt to setDelays sets both delays to 0.
TEST_F(NyxTweenTest, DelaysAreStoredAsAbsoluteValues) {
    auto t = std::make_shared<NyxTween>(2.0);
    EXPECT_DOUBLE_EQ(t->set_startDelay(-2), 2);
    EXPECT_DOUBLE_EQ(*t->startDelay, 2);
    EXPECT_DOUBLE_EQ(t->set_loopDelay(-0.5), 0.5);
    EXPECT_DOUBLE_EQ(*t->loopDelay, 0.5);
    t->setDelays(std::nullopt, std::nullopt);
    EXPECT_DOUBLE_EQ(*t->startDelay, 0);
    EXPECT_DOUBLE_EQ(*t->loopDelay, 0);
}

// Retiming keeps the progress through the run: at 1 s of a 2-s run (percent 0.5), a new 1-s delay
// moves the elapsed time to 1 + 0.5·2 = 2 s, so the run still ends 1 s, four steps, later.
TEST_F(NyxTweenTest, ChangingTheStartDelayRetimesTheCurrentRun) {
    auto t = NyxTween::num(0, 1, 2, nullptr);
    step(4);  // 1 s of the run
    EXPECT_DOUBLE_EQ(t->set_startDelay(1), 1);
    EXPECT_DOUBLE_EQ(t->get_percent(), 0.5);
    EXPECT_DOUBLE_EQ(t->_secondsSinceStart, 2);
    EXPECT_DOUBLE_EQ(t->_delayToUse, 1);
    step(3);
    EXPECT_TRUE(t->active);
    step();  // the end, 1 s after the change
    EXPECT_FALSE(t->active);

    // Inside the delay the elapsed time is left as it is: at 1 s of a 2-s delay the new 3-s delay
    // leaves 2 s to wait, eight steps, and the ninth step gives 0.25 / 2 = 0.125.
    auto u = NyxTween::num(0, 1, 2, DynamicRecord::make({{"startDelay", 2.0}}));
    step(4);  // 1 s of the 2-s delay
    u->set_startDelay(3);
    EXPECT_DOUBLE_EQ(u->_secondsSinceStart, 1);
    EXPECT_DOUBLE_EQ(u->_delayToUse, 3);
    step(8);  // 2 s still to wait
    EXPECT_DOUBLE_EQ(u->scale, 0);
    step();
    EXPECT_DOUBLE_EQ(u->scale, 0.125);
}

// Percent reads 0 while inside the 1-s delay; setting it to 0.25 of the 4-s run puts the elapsed
// time at 1 + 0.25·4 = 2 s.
TEST_F(NyxTweenTest, PercentMapsToTimeAfterTheDelay) {
    auto t = NyxTween::num(0, 1, 4, DynamicRecord::make({{"startDelay", 1.0}}));
    step();
    EXPECT_DOUBLE_EQ(t->get_percent(), 0);  // within the delay
    t->set_percent(0.25);
    EXPECT_DOUBLE_EQ(t->_secondsSinceStart, 2);
    EXPECT_DOUBLE_EQ(t->get_percent(), 0.25);
}

// With a duration of 0 the tween is never started, so steps neither call complete nor move the
// value off its start.
TEST_F(NyxTweenTest, ZeroDurationNeverBecomesActive) {
    Completions done;
    auto t = NyxTween::num(0, 1, 0, DynamicRecord::make({{"complete", done.value()}}));
    EXPECT_FALSE(t->active);
    step(10);
    EXPECT_EQ(done.calls, 0);
    EXPECT_DOUBLE_EQ(t->value, 0);
}

// Type 6 on a 0.5-s tween: it first finishes on step 2, then finishes again on each of the next
// three steps, giving four completions and four executions while it stays active.
TEST_F(NyxTweenTest, TwoRunKindsAtOnceFinishAgainEveryStep) {
    Completions done;
    auto t = NyxTween::num(0, 1, 0.5, DynamicRecord::make({{"type", 6}, {"complete", done.value()}}));
    step(2);
    EXPECT_EQ(done.calls, 1);
    step(3);
    EXPECT_EQ(done.calls, 4);
    EXPECT_TRUE(t->active);
    EXPECT_EQ(t->executions, 4);
}

// clear(true) empties the list and destroys each tween, which makes it inactive and drops its
// complete callback.
TEST_F(NyxTweenTest, ClearDestroysAndUnlistsEveryTween) {
    std::vector<std::shared_ptr<NumTween>> made;
    Completions done;
    for (int i = 0; i < 7; i++) made.push_back(NyxTween::num(0, 1, 1, DynamicRecord::make({{"complete", done.value()}})));
    ASSERT_EQ(tweens().list.size(), 7u);
    tweens().clear(true);
    EXPECT_TRUE(tweens().list.empty());
    for (const auto& t : made) {
        EXPECT_FALSE(t->active);
        EXPECT_EQ(t->complete, nullptr);
    }
}

// A state switch through NyxG::plugins empties the list and drops each tween's callback, so later
// steps never call complete.
TEST_F(NyxTweenTest, StateSwitchDropsTweensWithoutTheirCallbacks) {
    Completions done;
    auto t = NyxTween::num(0, 1, 1, DynamicRecord::make({{"complete", done.value()}}));
    step(2);
    NyxG::plugins->onStateSwitch();
    EXPECT_TRUE(tweens().list.empty());
    step(10);
    EXPECT_EQ(done.calls, 0);
    EXPECT_EQ(t->complete, nullptr);
}

// add with true starts the tween; without it the tween is listed but stays inactive. Adding one
// that is already listed returns it unchanged, and null passes through both add and remove.
TEST_F(NyxTweenTest, AddListsATweenOnce) {
    auto a = std::make_shared<NyxTween>(1.0);
    auto b = std::make_shared<NyxTween>(1.0);
    EXPECT_EQ(tweens().add(a, true), a);
    EXPECT_TRUE(a->active);
    tweens().add(b);
    EXPECT_FALSE(b->active);
    a->active = false;
    EXPECT_EQ(tweens().add(a, true), a);  // already listed: not started again
    EXPECT_FALSE(a->active);
    EXPECT_EQ(tweens().list.size(), 2u);
    EXPECT_EQ(tweens().add(nullptr), nullptr);
    EXPECT_EQ(tweens().remove(nullptr), nullptr);
}

// Removal moves the last entry into the removed slot instead of shifting, so list order is not
// kept: [t0, t1, t2, t3] becomes [t0, t3, t2].
TEST_F(NyxTweenTest, RemovingFromTheMiddleMovesTheLastIntoItsPlace) {
    std::vector<std::shared_ptr<NyxTween>> t;
    for (int i = 0; i < 4; i++) t.push_back(tweens().add(std::make_shared<NyxTween>(1.0), true));
    tweens().remove(t[1]);
    ASSERT_EQ(tweens().list.size(), 3u);
    EXPECT_EQ(tweens().list[0], t[0]);
    EXPECT_EQ(tweens().list[1], t[3]);
    EXPECT_EQ(tweens().list[2], t[2]);
    EXPECT_FALSE(t[1]->active);
    // Removing an unlisted tween only makes it inactive (and destroys it when asked).
    t[1]->active = true;
    tweens().remove(t[1]);
    EXPECT_FALSE(t[1]->active);
    EXPECT_EQ(tweens().list.size(), 3u);
}

// cancel unlists and stops the tween but keeps its complete callback, unlike clear or a state
// switch; since it is no longer stepped, the callback never runs.
TEST_F(NyxTweenTest, CancelUnlistsWithoutDestroying) {
    Completions done;
    auto t = NyxTween::num(0, 1, 1, DynamicRecord::make({{"complete", done.value()}}));
    step();
    t->cancel();
    EXPECT_FALSE(t->active);
    EXPECT_TRUE(tweens().list.empty());
    EXPECT_NE(t->complete, nullptr);
    step(10);
    EXPECT_EQ(done.calls, 0);
}

// first is listed before other and finishes in the first step, yet its callback already sees other
// at 0.25, so the manager updates every tween before it runs any completion.
TEST_F(NyxTweenTest, EveryActiveTweenIsUpdatedBeforeAnyFinishes) {
    double otherScaleSeen = -1;
    std::shared_ptr<NumTween> other;
    auto first = NyxTween::num(0, 1, 0.25, DynamicRecord::make({{"complete", NyxTween::completeValue(
        [&](const std::shared_ptr<NyxTween>&) { otherScaleSeen = other->scale; })}}));
    other = NyxTween::num(0, 1, 1, nullptr);
    step();
    EXPECT_DOUBLE_EQ(otherScaleSeen, 0.25);
}

// A tween made inside a completion callback is listed and started but not advanced in that same
// step; it first moves in the next one.
TEST_F(NyxTweenTest, ATweenAddedByACompletionCallbackStartsInTheNextStep) {
    std::shared_ptr<NumTween> added;
    NyxTween::num(0, 1, 0.25, DynamicRecord::make({{"complete", NyxTween::completeValue(
        [&](const std::shared_ptr<NyxTween>&) { added = NyxTween::num(0, 1, 1, nullptr); })}}));
    step();
    ASSERT_NE(added, nullptr);
    EXPECT_DOUBLE_EQ(added->scale, 0);
    step();
    EXPECT_DOUBLE_EQ(added->scale, 0.25);
}

TEST_F(NyxTweenTest, PersistentTweenRunsAgainWithTheLoopDelay) {
    auto t = NyxTween::num(0, 1, 0.5,
                           DynamicRecord::make({{"type", NyxTween::PERSIST}, {"startDelay", 0.25},
                                                {"loopDelay", 0.5}}));
    step(3);
    EXPECT_FALSE(t->active);
    EXPECT_DOUBLE_EQ(t->_secondsSinceStart, 0.75);
    t->start();
    EXPECT_DOUBLE_EQ(t->_delayToUse, 0.5);
    step(2);
    EXPECT_DOUBLE_EQ(t->scale, 0);
    step();
    EXPECT_DOUBLE_EQ(t->scale, 0.5);
}

// A single field gives a VarTween on that property whose range is target minus current, 8 - 0 = 8;
// two fields, or none at all, give a MultiVarTween, and all three are listed.
TEST_F(NyxTweenTest, TweenChoosesBetweenSingleAndMultiVarByTheNumberOfFields) {
    auto target = DynamicRecord::make({{"x", 0.0}, {"y", 0.0}});
    auto one = NyxTween::tween(target, DynamicRecord::make({{"x", 8}}), 1);
    auto single = std::dynamic_pointer_cast<tweens::misc::VarTween>(one);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->_property, "x");
    EXPECT_DOUBLE_EQ(single->_range, 8);
    EXPECT_EQ(one->type, NyxTween::ONESHOT);

    EXPECT_NE(std::dynamic_pointer_cast<tweens::misc::MultiVarTween>(
                  NyxTween::tween(target, DynamicRecord::make({{"x", 1}, {"y", 2}}), 1)),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<tweens::misc::MultiVarTween>(
                  NyxTween::tween(target, DynamicRecord::make(), 1)),
              nullptr);
    EXPECT_EQ(tweens().list.size(), 3u);
}

// Without options the tween is one-shot and already active once made.
TEST_F(NyxTweenTest, NullOptionsMakeAOneShotTween) {
    auto t = NyxTween::num(0, 1, 1, nullptr);
    EXPECT_EQ(t->type, NyxTween::ONESHOT);
    EXPECT_TRUE(t->active);
    auto u = NyxTween::num(0, 1, 1, DynamicRecord::make({{"startDelay", 0.5}}));
    EXPECT_EQ(u->type, NyxTween::ONESHOT);  // missing "type" reads as 0
}

}  // namespace
