/*
 * Tests timers that tick from a clock the test controls. The fixture replaces Lib's timer source
 * with a lambda that returns the member now, and at() moves that clock and calls
 * Timer::dispatchDue, so ticks happen only inside at() or, in the last test, inside Lib::runFrame.
 * Each test keeps its timers alive through shared_ptr, checks when run or the TIMER events fire,
 * and TearDown puts the default source back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/Event.h"
#include "kit/Lib.h"
#include "kit/Timer.h"

namespace {

using kit::Lib;
using kit::Timer;

class TimerTest : public ::testing::Test {
protected:
    // The lambda captures this, so each read returns the current now; it is set before the test
    // body builds any timer, so the first delay is counted from 1000.
    void SetUp() override { Lib::setTimerSource([this] { return now; }); }
    void TearDown() override { Lib::resetTimerSource(); }

    // Moves the clock to t and lets due timers tick.
    void at(int t) {
        now = t;
        Timer::dispatchDue();
    }

    // Every test starts at 1000, so a Timer(500) made first is due at 1500.
    int now = 1000;
};

TEST_F(TimerTest, TicksEveryDelayFromConstruction) {
    auto timer = std::make_shared<Timer>(500);
    std::vector<int> ticks;
    timer->run = [&] { ticks.push_back(now); };
    EXPECT_TRUE(timer->get_running());
    // Due at 1500, 2000, 2500 and 3000; the call at 3010 is late but still gives exactly one tick,
    // for a count of 4.
    for (int t : {1200, 1499, 1500, 1700, 2000, 2499, 2500, 3010}) at(t);
    EXPECT_EQ(ticks, (std::vector<int>{1500, 2000, 2500, 3010}));
    EXPECT_EQ(timer->get_currentCount(), 4);
}

TEST_F(TimerTest, KeepsTheBeatWhenLateAndStartsAfreshAfterAStall) {
    auto timer = std::make_shared<Timer>(500);
    std::vector<int> ticks;
    timer->run = [&] { ticks.push_back(now); };
    // 1510 is late by 10: the next is still due at 2000. At 4000 three beats were missed:
    // one tick, and the next a full delay later.
    for (int t : {1510, 1999, 2000, 4000, 4400, 4500}) at(t);
    EXPECT_EQ(ticks, (std::vector<int>{1510, 2000, 4000, 4500}));
}

TEST_F(TimerTest, SendsTimerEventsAndStopsAfterItsRepeats) {
    auto timer = std::make_shared<Timer>(100, 3);
    std::vector<std::string> heard;
    timer->addEventListener(Timer::TIMER, [&](kit::Event& e) { heard.push_back(e.get_type()); });
    timer->addEventListener(Timer::TIMER_COMPLETE, [&](kit::Event& e) { heard.push_back(e.get_type()); });
    for (int t = 1100; t <= 1800; t += 100) at(t);
    // Three ticks at 1100, 1200 and 1300, the complete event straight after the third, and nothing
    // from the later calls.
    EXPECT_EQ(heard, (std::vector<std::string>{"timer", "timer", "timer", "timerComplete"}));
    EXPECT_FALSE(timer->get_running());
    EXPECT_EQ(timer->get_currentCount(), 3);
    EXPECT_EQ(timer->get_repeatCount(), 3);
}

TEST_F(TimerTest, HandlerCanBeReplaced) {
    auto timer = std::make_shared<Timer>(500);
    std::string log;
    timer->run = [&] { log += "a"; };
    at(1500);
    timer->run = [&] { log += "b"; };
    at(2000);
    // A handler replacing itself finishes its own run first.
    timer->run = [&] {
        timer->run = [&] { log += "d"; };
        log += "c";
    };
    at(2500);
    at(3000);
    // A new handler takes effect at the next tick: a at 1500, b at 2000, c at 2500 from the
    // handler that installs d, and d at 3000.
    EXPECT_EQ(log, "abcd");
}

TEST_F(TimerTest, StopAndStart) {
    auto timer = std::make_shared<Timer>(500);
    int ticks = 0;
    timer->run = [&] { ++ticks; };
    timer->stop();
    at(5000);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(timer->get_running());
    timer->start();  // the next a full delay from now
    at(5499);
    EXPECT_EQ(ticks, 0);
    at(5500);
    EXPECT_EQ(ticks, 1);
    timer->stop();
    timer->stop();
    at(9000);
    EXPECT_EQ(ticks, 1);
}

TEST_F(TimerTest, HandlerMayStopOrDropTimers) {
    auto first = std::make_shared<Timer>(100);
    auto second = std::make_shared<Timer>(100);
    int firstTicks = 0, secondTicks = 0;
    first->run = [&] {
        ++firstTicks;
        second.reset();  // destroyed before its turn in the same pass
        first.reset();   // drops the timer that is ticking
    };
    if (second) second->run = [&] { ++secondTicks; };
    // Both timers are due at 1100; dispatchDue must cope with the ticking handler destroying a
    // timer it has not reached yet as well as the one it is running, and at 1200 neither ticks.
    at(1100);
    at(1200);
    EXPECT_EQ(firstTicks, 1);
    EXPECT_EQ(secondTicks, 0);
}

TEST_F(TimerTest, TimerStartedByAHandlerWaitsItsDelay) {
    auto timer = std::make_shared<Timer>(100);
    std::shared_ptr<Timer> later;
    int laterTicks = 0;
    timer->run = [&] {
        if (later) return;
        later = std::make_shared<Timer>(50);
        later->run = [&] { ++laterTicks; };
    };
    // The timer made during the 1100 pass is due at 1100 + 50 = 1150 and does not tick in the pass
    // that created it.
    at(1100);
    EXPECT_EQ(laterTicks, 0);
    at(1149);
    EXPECT_EQ(laterTicks, 0);
    at(1150);
    EXPECT_EQ(laterTicks, 1);
}

TEST_F(TimerTest, TicksThroughTheFrameLoop) {
    Lib::create(nullptr, 32, 32, 10);
    auto timer = std::make_shared<Timer>(500);
    int ticks = 0;
    timer->run = [&] { ++ticks; };
    now += 499;
    // runFrame fires due timers from the same test clock: 1499 is one short of the 500 delay, and
    // 1500 reaches it.
    Lib::runFrame();
    EXPECT_EQ(ticks, 0);
    now += 1;
    Lib::runFrame();
    EXPECT_EQ(ticks, 1);
    Lib::shutdown();
}

}  // namespace
