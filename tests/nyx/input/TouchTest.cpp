/*
 * Unit tests for touch input, driven through the shared input fixture: each test dispatches kit
 * touch events for numbered touch points and calls step() to run a game update, then reads the
 * touch manager's list, the state of each touch record, positions, overlaps and swipes. A record
 * lives in the manager's list from its begin until the update after its release has been seen,
 * then moves to an inactive stack from which later touches of any id take records again. Swipe
 * angle and distance are also checked on swipes built by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "InputFixture.h"
#include "kit/FocusEvent.h"
#include "kit/Multitouch.h"
#include "kit/TouchEvent.h"
#include "nyx/NyxObject.h"
#include "nyx/group/NyxGroup.h"
#include "nyx/input/NyxSwipe.h"
#include "nyx/input/keyboard/NyxKey.h"
#include "nyx/input/touch/NyxTouch.h"
#include "nyx/input/touch/NyxTouchManager.h"

namespace {

using nyx::NyxG;
using nyx::input::NyxSwipe;
using nyx::input::keyboard::NyxKey;
using nyx::input::touch::NyxTouch;
using nyx::input::touch::NyxTouchManager;
using nyx::util::NyxPoint;

class TouchTest : public nyxtest::InputFixture {
protected:
    NyxTouchManager& touches() { return *NyxG::touches; }

    // The touch point id goes into the event constructor and the stage position is set on the
    // event afterwards, so the default (0, 0) applies wherever a position is not given.
    void touch(const char* type, int id, double x = 0, double y = 0) {
        kit::TouchEvent e(type, true, false, id);
        e.stageX = x;
        e.stageY = y;
        dispatch(e);
    }
    void begin(int id, double x = 0, double y = 0) { touch(kit::TouchEvent::TOUCH_BEGIN, id, x, y); }
    void end(int id) { touch(kit::TouchEvent::TOUCH_END, id); }
    void move(int id, double x, double y) { touch(kit::TouchEvent::TOUCH_MOVE, id, x, y); }

    // Turns a touch list into its touch point ids in list order, so whole lists can be compared at
    // once.
    std::vector<int> ids(const NyxTouchManager::Touches& list) {
        std::vector<int> result;
        for (const auto& t : list) result.push_back(t->touchPointID);
        return result;
    }
};

TEST_F(TouchTest, TheManagerTurnsOnTouchPointMode) {
    kit::Multitouch::set_inputMode(kit::MultitouchInputMode::NONE);
    NyxTouchManager another;
    // Building a manager switches the kit's multitouch input mode to TOUCH_POINT even when it was
    // set to NONE before.
    EXPECT_EQ(kit::Multitouch::get_inputMode(), kit::MultitouchInputMode::TOUCH_POINT);
    EXPECT_EQ(NyxTouchManager::maxTouchPoints, kit::Multitouch::get_maxTouchPoints());
}

TEST_F(TouchTest, ATapHeldOverSeveralSteps) {
    std::vector<std::vector<int>> started, released;
    std::vector<bool> pressed;
    nyxtest::ProbeState::onUpdate = [&] {
        started.push_back(ids(NyxG::touches->justStarted()));
        released.push_back(ids(NyxG::touches->justReleased()));
        auto first = NyxG::touches->getFirst();
        // Counts as not pressed when no touch is listed at all.
        pressed.push_back(first && first->get_pressed());
        swipesSeen.push_back(NyxG::swipes);
    };
    begin(7, 30, 40);
    step();
    step();
    end(7);
    step();  // just released, with its swipe
    step();  // released, still listed
    EXPECT_EQ(touches().list.size(), 1u);
    EXPECT_NE(touches().getByID(7), nullptr);
    // A released touch stays listed through one more update and is moved to the inactive stack by
    // the update after that.
    step();  // retired
    EXPECT_TRUE(touches().list.empty());
    EXPECT_EQ(touches().getByID(7), nullptr);
    EXPECT_EQ(touches()._inactiveTouches.size(), 1u);

    // The id appears in justStarted only in the update that first saw the begin, and in
    // justReleased only in the update that first saw the end.
    EXPECT_EQ(started, (std::vector<std::vector<int>>{{7}, {}, {}, {}, {}}));
    EXPECT_EQ(released, (std::vector<std::vector<int>>{{}, {}, {7}, {}, {}}));
    EXPECT_EQ(pressed, (std::vector<bool>{true, true, false, false, false}));
    ASSERT_EQ(swipesSeen[2].size(), 1u);
    EXPECT_EQ(swipesSeen[2][0]->ID, 7);
    EXPECT_DOUBLE_EQ(swipesSeen[2][0]->startPosition->x, 30);
    EXPECT_DOUBLE_EQ(swipesSeen[2][0]->startPosition->y, 40);
    for (size_t i : {0u, 1u, 3u, 4u}) EXPECT_TRUE(swipesSeen[i].empty()) << i;
}

TEST_F(TouchTest, TouchStateTransitions) {
    struct Case {
        const char* script;  // B begin, E end, S step
        std::vector<int> states;  // 99: no longer listed
    };
    const Case cases[] = {
        {"BSSES", {2, 1, -1}},
        {"BBSS", {1, 1}},   // a second begin before the step
        {"BSEBSS", {2, 1, 1}},  // ended and begun again before the next step
        {"BSSESBSS", {2, 1, -1, 2, 1}},  // begun again while still listed: the same record
        // A second end makes it RELEASED at once: retired by the next update, unseen (99).
        {"BSSEES", {2, 1, 99}},
    };
    // Every case resets the manager first, and all cases use touch point 3 at (10, 10).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        touches().reset();
        std::vector<int> states;
        std::shared_ptr<NyxTouch> record;
        for (char ch : std::string(c.script)) {
            if (ch == 'B') begin(3, 10, 10);
            if (ch == 'E') end(3);
            if (ch == 'S') {
                step();
                auto t = touches().getByID(3);
                // 99 marks a step after which id 3 is no longer listed.
                if (!t) {
                    states.push_back(99);
                    continue;
                }
                // The first record seen is kept so that every later step can check that the same
                // object is still in use.
                if (!record) record = t;
                EXPECT_EQ(t, record);
                states.push_back(t->_current);
            }
        }
        EXPECT_EQ(states, c.states);
    }
}

TEST_F(TouchTest, ATapBetweenTwoStepsOnANewRecord) {
    std::vector<std::vector<int>> started;
    nyxtest::ProbeState::onUpdate = [&] {
        started.push_back(ids(NyxG::touches->justStarted()));
        swipesSeen.push_back(NyxG::swipes);
    };
    begin(4, 50, 60);
    end(4);
    step();
    // A begin and an end before one update go straight to JUST_RELEASED, and the touch never shows
    // in justStarted.
    EXPECT_EQ(touches().getByID(4)->_current, NyxKey::JUST_RELEASED);
    EXPECT_TRUE(started[0].empty());
    ASSERT_EQ(swipesSeen[0].size(), 1u);
    // The swipe of a tap on a new record starts at (0, 0) with start time 0, since no update
    // recorded a press position or time for it.
    EXPECT_DOUBLE_EQ(swipesSeen[0][0]->startPosition->x, 0);
    EXPECT_DOUBLE_EQ(swipesSeen[0][0]->startPosition->y, 0);
    EXPECT_EQ(swipesSeen[0][0]->_startTimeInTicks, 0);
    EXPECT_DOUBLE_EQ(swipesSeen[0][0]->endPosition->x, 50);
    step();
    EXPECT_EQ(touches().getByID(4)->_current, NyxKey::RELEASED);
}

TEST_F(TouchTest, TwoFingersInTheOrderTheyBegan) {
    begin(9, 1, 1);
    begin(2, 5, 5);
    step();
    EXPECT_EQ(ids(touches().list), (std::vector<int>{9, 2}));
    end(9);
    step();
    step();
    step();
    // Ending id 9 takes three steps to remove it: seen as released, released and still listed,
    // then retired; id 2 keeps its place and its pressed state.
    EXPECT_EQ(ids(touches().list), (std::vector<int>{2}));
    EXPECT_EQ(touches().getByID(2)->_current, NyxKey::PRESSED);
    EXPECT_EQ(touches().getFirst()->touchPointID, 2);
}

TEST_F(TouchTest, RetiredRecordsAreReusedByAnyIdLastInFirstOut) {
    begin(1);
    begin(2);
    step();
    auto one = touches().getByID(1);
    auto two = touches().getByID(2);
    // reset() sets every listed record to RELEASED and moves it to the inactive stack at once, in
    // list order, so record two ends up on top.
    touches().reset();
    EXPECT_TRUE(touches().list.empty());
    EXPECT_EQ(touches().getByID(1), nullptr);
    EXPECT_EQ(one->_current, NyxKey::RELEASED);
    EXPECT_EQ(touches()._inactiveTouches.size(), 2u);
    begin(30, 12, 14);
    // The next begin takes the most recently retired record whatever its old id, and gives it the
    // new id, the JUST_PRESSED state and the new position.
    EXPECT_EQ(touches().getByID(30), two);
    EXPECT_EQ(two->touchPointID, 30);
    EXPECT_EQ(two->_current, NyxKey::JUST_PRESSED);
    EXPECT_EQ(two->screenX, 12);
    begin(31);
    EXPECT_EQ(touches().getByID(31), one);

    // Focus loss retires every touch too.
    kit::FocusEvent out(kit::FocusEvent::FOCUS_OUT);
    // Focus loss also retires every touch.
    dispatch(out);
    EXPECT_TRUE(touches().list.empty());
}

TEST_F(TouchTest, MoveAndEndOfUnknownIdsAreIgnored) {
    // Move and end for an id with no record are dropped without creating one.
    move(5, 10, 10);
    end(5);
    step();
    EXPECT_TRUE(touches().list.empty());
    begin(5, 10, 10);
    move(5, 20, 30);
    EXPECT_EQ(touches().getByID(5)->screenX, 20);
    // A move updates the position but keeps the state.
    EXPECT_EQ(touches().getByID(5)->_current, NyxKey::JUST_PRESSED);  // a move keeps the state
}

TEST_F(TouchTest, PositionsThroughTheZoomedCamera) {
    zoomedCamera();
    begin(1, 101.0, 51.0);
    auto t = touches().getByID(1);
    EXPECT_EQ(t->screenX, 50);
    EXPECT_EQ(t->screenY, 25);
    // x is 150, not 150.5: the world coordinate adds the scroll to the whole screen coordinate,
    // while getScreenPosition and getWorldPosition keep the fraction.
    EXPECT_DOUBLE_EQ(t->x, 150);
    EXPECT_DOUBLE_EQ(t->y, 75);
    auto screen = t->getScreenPosition();
    EXPECT_DOUBLE_EQ(screen->x, 50.5);
    EXPECT_DOUBLE_EQ(screen->y, 25.5);
    auto world = t->getWorldPosition();
    EXPECT_DOUBLE_EQ(world->x, 150.5);
    EXPECT_DOUBLE_EQ(world->y, 75.5);
    // A negative screen coordinate floors (the mouse truncates instead).
    NyxG::camera->x = 1;
    move(1, 0, 0);
    // With the camera at x 1, pixel 0 gives screen -0.5, which floors to -1 and gives world x 100
    // - 1 = 99.
    EXPECT_EQ(t->screenX, -1);
    EXPECT_DOUBLE_EQ(t->x, 99);
}

TEST_F(TouchTest, JustStartedEmptiesTheGivenList) {
    begin(6);
    NyxTouchManager::Touches given{touches().getByID(6), touches().getByID(6)};
    // The given list is emptied before it is filled, so the two copies of record 6 become one
    // entry.
    touches().justStarted(&given);
    EXPECT_EQ(ids(given), (std::vector<int>{6}));
    // No touch has been released, so the list comes back empty.
    touches().justReleased(&given);
    EXPECT_TRUE(given.empty());
}

TEST_F(TouchTest, OverlapsWalksNestedGroupsAndSkipsMembersThatDoNotExist) {
    auto inside = std::make_shared<nyx::NyxObject>(10, 10, 10, 10);
    auto elsewhere = std::make_shared<nyx::NyxObject>(100, 100, 10, 10);
    auto hidden = std::make_shared<nyx::NyxObject>(10, 10, 10, 10);
    hidden->set_exists(false);
    auto inner = std::make_shared<nyx::group::NyxGroup>();
    inner->add(elsewhere);
    inner->add(inside);
    auto outer = std::make_shared<nyx::group::NyxGroup>();
    outer->add(hidden);
    outer->add(inner);
    auto onlyHidden = std::make_shared<nyx::group::NyxGroup>();
    onlyHidden->add(hidden);

    begin(1, 15, 15);
    auto t = touches().getByID(1);
    EXPECT_TRUE(t->overlaps(inside));
    EXPECT_FALSE(t->overlaps(elsewhere));
    // A group counts as overlapped when any member that exists overlaps, searched through nested
    // groups; the hidden member at the same spot does not count.
    EXPECT_TRUE(t->overlaps(outer));
    EXPECT_FALSE(t->overlaps(onlyHidden));
    EXPECT_FALSE(t->overlaps(nullptr));
    // Null and an object of the basic class, with no position or size, both give false.
    EXPECT_FALSE(t->overlaps(std::make_shared<nyx::NyxBasic>()));
    inner->set_exists(false);
    // A group that does not exist is skipped with all its members.
    EXPECT_FALSE(t->overlaps(outer));
}

TEST(NyxSwipeTest, AngleZeroIsUpAndDistance) {
    struct Case {
        double x, y, angle;
    };
    const Case cases[] = {
        {0, -10, 0}, {10, 0, 90}, {0, 10, 180}, {-10, 0, -90},
        {10, 10, 135}, {-10, 10, -135}, {-10, -10, -45}, {0, 0, 0},
    };
    for (const auto& c : cases) {
        NyxSwipe swipe(1, std::make_shared<NyxPoint>(0, 0), std::make_shared<NyxPoint>(c.x, c.y), 0);
        EXPECT_NEAR(swipe.get_angle(), c.angle, 1e-9) << c.x << ", " << c.y;
    }
    NyxSwipe swipe(1, std::make_shared<NyxPoint>(0, 0), std::make_shared<NyxPoint>(3, 4), 0);
    EXPECT_DOUBLE_EQ(swipe.get_distance(), 5);
    NyxSwipe moved(1, std::make_shared<NyxPoint>(-1, 2), std::make_shared<NyxPoint>(5, 10), 0);
    // Distance is the straight line between the points: from (-1, 2) to (5, 10) the offsets 6 and
    // 8 give 10.
    EXPECT_DOUBLE_EQ(moved.get_distance(), 10);
}

TEST_F(TouchTest, SwipeDurationIsMillisecondsAndItsTextSeconds) {
    begin(3, 0, 0);
    step();
    step();
    end(3);
    step();
    ASSERT_EQ(swipesSeen.back().size(), 1u);
    const auto swipe = swipesSeen.back()[0];
    // From the press step to the current frame.
    EXPECT_DOUBLE_EQ(swipe->get_duration(), 2 * 17);
    const std::string text = swipe->toString();
    EXPECT_NE(text.find("ID: 3"), std::string::npos) << text;
    EXPECT_NE(text.find("duration: 0.034"), std::string::npos) << text;
    step();
    // The duration is not frozen at release: one more step makes it 3 * 17.
    EXPECT_DOUBLE_EQ(swipe->get_duration(), 3 * 17);

    // The start is the record's own point: a reuse of the record moves it.
    step();
    step();  // retired
    begin(8, 44, 22);
    step();
    // Once the record retires, the begin of id 8 reuses it, so the old swipe's start point moves
    // to (44, 22).
    EXPECT_DOUBLE_EQ(swipe->startPosition->x, 44);
}

TEST_F(TouchTest, DestroyDropsTheRecordsAndLaterEventsAreHarmless) {
    begin(1);
    step();
    auto t = touches().getByID(1);
    touches().destroy();
    EXPECT_TRUE(touches().list.empty());
    // destroy() empties the list and clears the positions held by the records; a later begin still
    // creates a listed touch.
    EXPECT_EQ(t->_globalScreenPosition, nullptr);
    begin(2, 5, 5);
    step();
    EXPECT_NE(touches().getByID(2), nullptr);
}

}  // namespace
