#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../tweens/TweenTestSupport.h"
#include "nyx/NyxObject.h"

using namespace nyx;
using nyx::effects::NyxFlicker;
using nyx::util::NyxTimer;

namespace {

class NyxFlickerTest : public nyxtest::ManagersTest {
protected:
    void SetUp() override {
        ManagersTest::SetUp();
        NyxG::elapsed = 0.04;
    }
};

TEST_F(NyxFlickerTest, DefaultsToggle25TimesThenEndVisible) {
    auto object = std::make_shared<NyxObject>();
    int completions = 0, progress = 0;
    NyxFlicker::flicker(object, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                        [&](NyxFlicker&) { completions++; }, [&](NyxFlicker&) { progress++; });
    EXPECT_TRUE(NyxFlicker::isFlickering(object));
    for (int i = 1; i < 25; i++) {
        step();
        EXPECT_EQ(object->visible, i % 2 == 0) << "step " << i;
    }
    EXPECT_EQ(completions, 0);
    step();  // 1 s
    EXPECT_TRUE(object->visible);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(progress, 25);
    EXPECT_FALSE(NyxFlicker::isFlickering(object));
    EXPECT_TRUE(timers()._timers.empty());
    step(5);
    EXPECT_TRUE(object->visible);
    EXPECT_EQ(completions, 1);
}

TEST_F(NyxFlickerTest, LoopCountIsTheTruncatedQuotient) {
    auto object = std::make_shared<NyxObject>();
    bool done = false;
    NyxFlicker::flicker(object, 0.5, 0.04, false, true, [&](NyxFlicker&) { done = true; });
    step(11);
    EXPECT_FALSE(done);
    step();  // 12 loops: 0.48 s
    EXPECT_TRUE(done);
    EXPECT_FALSE(object->visible);  // end visibility false
}

TEST_F(NyxFlickerTest, ADurationBelowOneIntervalFlickersUntilStopped) {
    auto object = std::make_shared<NyxObject>();
    bool done = false;
    NyxFlicker::flicker(object, 0.01, 0.04, true, true, [&](NyxFlicker&) { done = true; });
    step(101);
    EXPECT_FALSE(object->visible);
    EXPECT_TRUE(NyxFlicker::isFlickering(object));
    NyxFlicker::stopFlickering(object);
    EXPECT_TRUE(object->visible);
    EXPECT_FALSE(NyxFlicker::isFlickering(object));
    EXPECT_FALSE(done);
    EXPECT_TRUE(timers()._timers.empty());
}

TEST_F(NyxFlickerTest, StopMakesTheObjectVisibleWithoutTheCompletion) {
    auto object = std::make_shared<NyxObject>();
    bool done = false;
    NyxFlicker::flicker(object, 1, 0.04, false, true, [&](NyxFlicker&) { done = true; });
    step();
    EXPECT_FALSE(object->visible);
    NyxFlicker::stopFlickering(object);
    EXPECT_TRUE(object->visible);
    EXPECT_FALSE(done);
    NyxFlicker::stopFlickering(object);  // not flickering: nothing
    NyxFlicker::stopFlickering(std::make_shared<NyxObject>());
}

TEST_F(NyxFlickerTest, ForceRestartStartsAgainOtherwiseNothingChanges) {
    auto object = std::make_shared<NyxObject>();
    auto first = NyxFlicker::flicker(object, 1, 0.04);
    step();
    EXPECT_FALSE(object->visible);
    EXPECT_EQ(NyxFlicker::flicker(object, 0.2, 0.04, true, false), first);
    EXPECT_FALSE(object->visible);
    EXPECT_DOUBLE_EQ(first->duration, 1);

    auto second = NyxFlicker::flicker(object, 0.2, 0.04);
    EXPECT_TRUE(object->visible);  // the first flicker was stopped
    EXPECT_EQ(timers()._timers.size(), 1u);
    bool ended = false;
    second->completionCallback = [&](NyxFlicker&) { ended = true; };
    step(4);
    EXPECT_FALSE(ended);
    step();
    EXPECT_TRUE(ended);
}

// Restarting from the completion callback runs the new flicker to its end, and leaves no
// orphaned timer behind that would toggle some later flicker a second time per step.
TEST_F(NyxFlickerTest, ARestartFromTheCompletionCallbackRunsToItsEnd) {
    auto object = std::make_shared<NyxObject>();
    int firstDone = 0, secondDone = 0;
    NyxFlicker::flicker(object, 0.2, 0.04, true, true, [&](NyxFlicker&) {
        firstDone++;
        NyxFlicker::flicker(object, 0.2, 0.04, false, true, [&](NyxFlicker&) { secondDone++; });
    });
    step(5);
    EXPECT_EQ(firstDone, 1);
    EXPECT_TRUE(object->visible);
    EXPECT_TRUE(NyxFlicker::isFlickering(object));
    EXPECT_EQ(timers()._timers.size(), 1u);

    // An unrelated flicker started meanwhile toggles once per step.
    auto other = std::make_shared<NyxObject>();
    NyxFlicker::flicker(other, 1, 0.04);
    std::vector<bool> seen, otherSeen;
    for (int i = 0; i < 5; i++) {
        step();
        seen.push_back(object->visible);
        otherSeen.push_back(other->visible);
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true, false}));  // last: end visibility
    // On the fifth step the ending timer's slot goes to the other one, which the manager's
    // pass has already left: that one is next advanced in the following step.
    EXPECT_EQ(otherSeen, (std::vector<bool>{false, true, false, true, true}));
    EXPECT_EQ(secondDone, 1);
    EXPECT_EQ(firstDone, 1);
    EXPECT_FALSE(NyxFlicker::isFlickering(object));
    EXPECT_EQ(timers()._timers.size(), 1u);  // the other flicker's only

    // A flicker that reuses the pooled ones also toggles once per step.
    auto later = std::make_shared<NyxObject>();
    NyxFlicker::flicker(later, 1, 0.04);
    step();
    EXPECT_FALSE(later->visible);
    step();
    EXPECT_TRUE(later->visible);
    EXPECT_EQ(timers()._timers.size(), 2u);
}

// Stopping its own flicker from the completion callback releases it once only.
TEST_F(NyxFlickerTest, AStopFromTheCompletionCallbackPoolsTheFlickerOnce) {
    auto object = std::make_shared<NyxObject>();
    NyxFlicker::flicker(object, 0.08, 0.04, false, true,
                        [&](NyxFlicker&) { NyxFlicker::stopFlickering(object); });
    const auto pooled = NyxFlicker::_pool->get_length();
    step(2);
    EXPECT_TRUE(object->visible);  // stop overrides the end visibility
    EXPECT_EQ(NyxFlicker::_pool->get_length(), pooled + 1);
    auto a = NyxFlicker::flicker(std::make_shared<NyxObject>(), 1, 0.04);
    auto b = NyxFlicker::flicker(std::make_shared<NyxObject>(), 1, 0.04);
    EXPECT_NE(a, b);
    EXPECT_EQ(timers()._timers.size(), 2u);
}

TEST_F(NyxFlickerTest, ANonPositiveIntervalTogglesOncePerStep) {
    NyxG::elapsed = 0.25;
    auto object = std::make_shared<NyxObject>();
    int progress = 0;
    NyxFlicker::flicker(object, 1, 0, true, true, nullptr, [&](NyxFlicker&) { progress++; });
    step(2);
    EXPECT_EQ(progress, 2);
    step(2);
    EXPECT_EQ(progress, 4);
    EXPECT_FALSE(NyxFlicker::isFlickering(object));
}

TEST_F(NyxFlickerTest, AStaleFlickerAfterAStateSwitchLeavesReusedTimersAlone) {
    auto object = std::make_shared<NyxObject>();
    NyxFlicker::flicker(object, 0, 0.04);
    step();
    NyxG::plugins->onStateSwitch();
    EXPECT_FALSE(NyxFlicker::isFlickering(object));
    // The pooled timer goes to another owner.
    int fired = 0;
    auto other = NyxTimer::start(0.04, [&](const std::shared_ptr<NyxTimer>&) { fired++; }, 0);
    NyxFlicker::stopFlickering(object);
    EXPECT_TRUE(object->visible);
    EXPECT_FALSE(other->finished);
    step();
    EXPECT_EQ(fired, 1);
    // The object can flicker again, also without force restart.
    NyxFlicker::flicker(std::make_shared<NyxObject>(), 1, 0.04);
    NyxFlicker::flicker(object, 1, 0.04, true, false);
    EXPECT_TRUE(NyxFlicker::isFlickering(object));
}

}  // namespace
