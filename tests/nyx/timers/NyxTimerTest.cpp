/*
 * Tests NyxTimer and NyxPool. A started timer is registered with the manager, and every step adds
 * NyxG::elapsed to it, 0.25 s unless a test sets another value. The callback fires once for each
 * whole period reached, and the remainder is carried over. After its loop count the timer is
 * finished, removed, stripped of its callback and put in the pool. Loop count 0 runs without end.
 * A state switch, the manager's destroy and abort also pool timers. NyxPool hands objects out last
 * in, first out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../tweens/TweenTestSupport.h"
#include "nyx/util/NyxPool.h"

using namespace nyx;
using nyx::util::NyxTimer;

namespace {

class NyxTimerTest : public nyxtest::ManagersTest {};

TEST_F(NyxTimerTest, FiresEveryPeriodForItsLoopsThenGoesBackToThePool) {
    // At 0.5 s a step, a 2 s period fires every fourth step.
    NyxG::elapsed = 0.5;
    std::vector<int> firedAt;
    int stepNo = 0;
    auto timer = NyxTimer::start(2, [&](const std::shared_ptr<NyxTimer>&) { firedAt.push_back(stepNo); }, 3);
    EXPECT_EQ(timers()._timers.size(), 1u);
    for (stepNo = 1; stepNo <= 16; stepNo++) step();
    // After three loops the timer ends, leaves the manager, loses its callback and is handed out
    // again by the next recycle.
    EXPECT_EQ(firedAt, (std::vector<int>{4, 8, 12}));  // 2 s, 4 s, 6 s
    EXPECT_TRUE(timer->finished);
    EXPECT_TRUE(timers()._timers.empty());
    EXPECT_EQ(NyxTimer::pool->get_length(), 1);
    EXPECT_EQ(timer->complete, nullptr);
    EXPECT_EQ(NyxTimer::recycle(), timer);  // handed out again
}

TEST_F(NyxTimerTest, LoopCountZeroFiresWithoutEnd) {
    int fired = 0;
    auto timer = NyxTimer::start(0.5, [&](const std::shared_ptr<NyxTimer>&) { fired++; }, 0);
    // 200 steps of 0.25 s make 50 s, which is 100 periods of 0.5 s. After abort, further steps add
    // nothing.
    step(200);
    EXPECT_EQ(fired, 100);
    EXPECT_FALSE(timer->finished);
    timer->abort();
    step(10);
    EXPECT_EQ(fired, 100);
}

struct AccumulateCase {
    double elapsed;
    double period;
    int firings;
    // The elapsed time per step, the period, the firings expected in one step, and the remainder
    // kept.
    double left;
};

class TimerAccumulateTest : public nyxtest::ManagersTest,
                            public ::testing::WithParamInterface<AccumulateCase> {};

TEST_P(TimerAccumulateTest, OneStepFiresOncePerWholePeriod) {
    const AccumulateCase& c = GetParam();
    NyxG::elapsed = c.elapsed;
    int fired = 0;
    auto timer = NyxTimer::start(c.period, [&](const std::shared_ptr<NyxTimer>&) { fired++; }, 0);
    step();
    EXPECT_EQ(fired, c.firings);
    EXPECT_DOUBLE_EQ(timer->get_elapsedTime(), c.left);
    EXPECT_EQ(timer->get_elapsedLoops(), c.firings);
}

INSTANTIATE_TEST_SUITE_P(Steps, TimerAccumulateTest,
                         ::testing::Values(AccumulateCase{1.25, 0.5, 2, 0.25},  // 2.5 periods
                                           AccumulateCase{0.5, 0.5, 1, 0},      // exactly one period
                                           AccumulateCase{0.25, 0.5, 0, 0.25},
                                           AccumulateCase{2, 0.5, 4, 0}));

TEST_F(NyxTimerTest, TheLastLoopsCallbackSeesTheTimerNotYetFinished) {
    bool finished = true;
    int elapsedLoops = -1, loopsLeft = -1;
    // Two loops of 0.25 s fire in two steps. During the last firing the counts already show both
    // loops done and none left, yet finished is still false.
    NyxTimer::start(0.25, [&](const std::shared_ptr<NyxTimer>& t) {
        finished = t->finished;
        elapsedLoops = t->get_elapsedLoops();
        loopsLeft = t->get_loopsLeft();
    }, 2);
    step(2);
    EXPECT_FALSE(finished);
    EXPECT_EQ(elapsedLoops, 2);
    EXPECT_EQ(loopsLeft, 0);
}

TEST_F(NyxTimerTest, ResetKeepsCallbackAndLoops) {
    int fired = 0;
    auto timer = NyxTimer::start(1, [&](const std::shared_ptr<NyxTimer>&) { fired++; }, 5);
    step(3);
    // Three steps made 0.75 s, short of the 1 s period, so nothing has fired yet. reset zeroes the
    // elapsed time.
    timer->reset();
    EXPECT_DOUBLE_EQ(timer->time, 1);
    EXPECT_DOUBLE_EQ(timer->get_elapsedTime(), 0);
    // A negative period leaves the period at 1; a positive one replaces it. The loop count is kept
    // either way.
    timer->reset(-7);
    EXPECT_DOUBLE_EQ(timer->time, 1);
    timer->reset(0.5);
    EXPECT_DOUBLE_EQ(timer->time, 0.5);
    EXPECT_EQ(timer->loops, 5);
    // Two steps are 0.5 s, exactly one new period, so the callback fires once.
    step(2);
    EXPECT_EQ(fired, 1);
}

TEST_F(NyxTimerTest, NegativePeriodAndLoopCountCountAsPositive) {
    // Negative values are stored as positive: 2 loops of 3 s are 6 s, or 24 steps. The timer is
    // still running after 23 steps and ends on the 24th.
    auto timer = NyxTimer::start(-3, nullptr, -2);
    EXPECT_DOUBLE_EQ(timer->time, 3);
    EXPECT_EQ(timer->loops, 2);
    step(23);
    EXPECT_FALSE(timer->finished);
    step();
    EXPECT_TRUE(timer->finished);
}

TEST_F(NyxTimerTest, PausedTimerKeepsItsCounters) {
    int fired = 0;
    auto timer = NyxTimer::start(1, [&](const std::shared_ptr<NyxTimer>&) { fired++; }, 0);
    step(3);
    timer->paused = true;
    // While paused, steps add no time; progress is 0.75 s over the 1 s period.
    step(8);
    EXPECT_EQ(fired, 0);
    EXPECT_DOUBLE_EQ(timer->get_elapsedTime(), 0.75);
    EXPECT_DOUBLE_EQ(timer->get_progress(), 0.75);
    timer->paused = false;
    // One more step reaches 1 s and fires.
    step();
    EXPECT_EQ(fired, 1);
}

TEST_F(NyxTimerTest, StateSwitchPoolsEveryTimerWithoutCallingIt) {
    int fired = 0;
    auto a = NyxTimer::start(1, [&](const std::shared_ptr<NyxTimer>&) { fired++; }, 0);
    auto b = NyxTimer::start(1, [&](const std::shared_ptr<NyxTimer>&) { fired++; }, 1);
    b->paused = true;
    // The hook pools both timers, including the paused one. It clears their callbacks without
    // calling them and without marking them finished.
    NyxG::plugins->onStateSwitch();
    EXPECT_TRUE(timers()._timers.empty());
    EXPECT_EQ(NyxTimer::pool->get_length(), 2);
    EXPECT_FALSE(a->finished);
    EXPECT_EQ(a->complete, nullptr);
    step(10);
    EXPECT_EQ(fired, 0);
}

TEST_F(NyxTimerTest, ProgressIsZeroWithoutAPeriod) {
    auto timer = std::make_shared<NyxTimer>();
    // A timer made directly has no period, and progress reports 0. Making it does not register it.
    EXPECT_DOUBLE_EQ(timer->get_progress(), 0);
    EXPECT_TRUE(timers()._timers.empty());  // construction registers nothing
}

TEST_F(NyxTimerTest, TimerOfPeriodZeroStaysRegisteredAndNeverFires) {
    int fired = 0;
    // With period 0, steps add no elapsed time, so the timer never fires and stays registered. A
    // direct update() does not fire it either.
    auto timer = NyxTimer::start(0, [&](const std::shared_ptr<NyxTimer>&) { fired++; }, 0);
    step(5);
    EXPECT_EQ(timers()._timers.size(), 1u);
    EXPECT_DOUBLE_EQ(timer->get_elapsedTime(), 0);
    timer->update();  // a direct call ends too
    EXPECT_EQ(fired, 0);
}

TEST_F(NyxTimerTest, ATimerStartedInACallbackCountsTheCurrentStep) {
    std::shared_ptr<NyxTimer> inner;
    // Two loops: the starting timer stays in its slot, so the new one is appended behind it.
    NyxTimer::start(0.25, [&](const std::shared_ptr<NyxTimer>&) { inner = NyxTimer::start(10, nullptr, 1); }, 2);
    step();
    ASSERT_NE(inner, nullptr);
    EXPECT_DOUBLE_EQ(inner->get_elapsedTime(), 0.25);
    // Started outside the plugins' pass: first advanced in the next step.
    auto outer = NyxTimer::start(10, nullptr, 1);
    EXPECT_DOUBLE_EQ(outer->get_elapsedTime(), 0);
    step();
    EXPECT_DOUBLE_EQ(outer->get_elapsedTime(), 0.25);
}

TEST_F(NyxTimerTest, ATimerMovedIntoAnAbortedTimersSlotWaitsForTheNextStep) {
    auto a = NyxTimer::start(0.25, nullptr, 1);  // ends in the first step
    auto b = NyxTimer::start(10, nullptr, 1);
    auto c = NyxTimer::start(10, nullptr, 1);
    step();
    // a finishes in the first step, and the last timer, c, is moved into its freed slot 0. The
    // update does not revisit that slot in the same step, so c gains time only from the next step.
    ASSERT_EQ(timers()._timers.size(), 2u);
    EXPECT_EQ(timers()._timers[0], c);
    EXPECT_DOUBLE_EQ(b->get_elapsedTime(), 0.25);
    EXPECT_DOUBLE_EQ(c->get_elapsedTime(), 0);
    step();
    EXPECT_DOUBLE_EQ(c->get_elapsedTime(), 0.25);
}

TEST_F(NyxTimerTest, ACallbackThatAbortsStopsFurtherFiringsInTheStep) {
    // A 2 s step holds four 0.5 s periods, but the abort in the second firing stops the remaining
    // two.
    NyxG::elapsed = 2;
    int fired = 0;
    NyxTimer::start(0.5, [&](const std::shared_ptr<NyxTimer>& t) {
        if (++fired == 2) t->abort();
    }, 0);
    step();
    EXPECT_EQ(fired, 2);
}

TEST_F(NyxTimerTest, AbortingTwicePoolsOnce) {
    auto timer = NyxTimer::start(1, nullptr, 0);
    timer->abort();
    timer->abort();
    // The second abort adds nothing to the pool, and the next start takes that same timer back.
    EXPECT_EQ(NyxTimer::pool->get_length(), 1);
    // Without pooling the timer only leaves the manager.
    auto kept = NyxTimer::start(1, nullptr, 0);
    EXPECT_EQ(kept, timer);
    // With usePooling off, abort only removes the timer from the manager; the pool stays empty.
    kept->usePooling = false;
    kept->abort();
    EXPECT_TRUE(timers()._timers.empty());
    EXPECT_EQ(NyxTimer::pool->get_length(), 0);
}

TEST_F(NyxTimerTest, ManagerDestroyPoolsItsTimers) {
    NyxTimer::start(1, nullptr, 0);
    NyxTimer::start(1, nullptr, 0);
    // destroy pools every registered timer and marks the manager as no longer existing.
    timers().destroy();
    EXPECT_TRUE(timers()._timers.empty());
    EXPECT_FALSE(timers().exists);
    EXPECT_EQ(NyxTimer::pool->get_length(), 2);
}

// A poolable object that counts its destroys.
struct Pooled {
    int destroyed = 0;
    // Counts its calls so the test can tell when the pool calls destroy.
    void destroy() { destroyed++; }
};

TEST(NyxPoolTest, GetPutClearAndLength) {
    util::NyxPool<Pooled> pool;
    // Getting from an empty pool makes a new object.
    auto a = pool.get();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(pool.get_length(), 0);
    // put calls destroy and stores the object once. Putting the same object again, or null, leaves
    // the length at 1 and the destroy count at 1.
    pool.put(a);
    pool.put(a);
    pool.put(nullptr);
    EXPECT_EQ(pool.get_length(), 1);
    EXPECT_EQ(a->destroyed, 1);
    auto b = std::make_shared<Pooled>();
    // putUnsafe also calls destroy before storing the object.
    pool.putUnsafe(b);
    EXPECT_EQ(b->destroyed, 1);
    EXPECT_EQ(pool.get(), b);  // last in, first out
    EXPECT_EQ(pool.get(), a);
    EXPECT_NE(pool.get(), a);  // empty: a new one
    pool.put(a);
    pool.put(b);
    // clear empties the pool and returns what it held.
    auto old = pool.clear();
    EXPECT_EQ(old.size(), 2u);
    EXPECT_EQ(pool.get_length(), 0);
}

}  // namespace
