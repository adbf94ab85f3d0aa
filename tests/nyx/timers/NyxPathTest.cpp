/*
 * Tests NyxPath, which moves an object towards its nodes one at a time by setting its velocity in
 * each manager step. The modes forward, backward, loop, yoyo and horizontal-only choose the order
 * of the nodes and the axes that are steered. At speed 100 an object moves 25 pixels a step, so
 * each step is 0.25 s. A path calls onComplete at its ends, is removed and pooled when it finishes
 * or aborts, and is cleared on a state switch. Nodes can also be edited directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../tweens/TweenTestSupport.h"
#include "nyx/NyxObject.h"
#include "nyx/util/NyxPoint.h"

using namespace nyx;
using nyx::util::NyxPath;
using nyx::util::NyxPoint;
using nyx::util::NyxPointArray;

namespace {

class NyxPathTest : public nyxtest::ManagersTest {
protected:
    // A step as the frame loop runs it: the managers, then the object's own motion.
    void stepWith(const std::shared_ptr<NyxObject>& object, int times = 1) {
        for (int i = 0; i < times; i++) {
            step();
            object->update();
        }
    }
};

std::shared_ptr<NyxPointArray> nodes(std::initializer_list<std::pair<double, double>> xy) {
    auto v = std::make_shared<NyxPointArray>();
    for (const auto& [x, y] : xy) v->push_back(std::make_shared<NyxPoint>(x, y));
    return v;
}

// Heading right counts as angle 90. The object moves 25 pixels a step and reaches x = 100 after
// four steps. The fifth step registers arrival at the last node: onComplete runs once, the
// velocity is zeroed, and the path drops its object and nodes and goes to the pool.
TEST_F(NyxPathTest, ForwardPathReachesItsEndAndGoesBackToThePool) {
    auto object = std::make_shared<NyxObject>();
    int completions = 0;
    auto path = NyxPath::start(object, nodes({{0, 0}, {100, 0}}), 100);
    path->onComplete = [&](const std::shared_ptr<NyxPath>&) { completions++; };
    // Starting a path sets the object immovable.
    EXPECT_TRUE(object->immovable);
    stepWith(object);
    EXPECT_DOUBLE_EQ(path->angle, 90);
    EXPECT_DOUBLE_EQ(object->velocity->x, 100);
    EXPECT_DOUBLE_EQ(object->velocity->y, 0);
    EXPECT_DOUBLE_EQ(object->x, 25);
    stepWith(object, 3);
    EXPECT_DOUBLE_EQ(object->x, 100);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(paths()._paths.size(), 1u);
    stepWith(object);  // about one second in: the last node is reached
    EXPECT_EQ(completions, 1);
    EXPECT_DOUBLE_EQ(object->x, 100);
    EXPECT_DOUBLE_EQ(object->velocity->x, 0);
    EXPECT_DOUBLE_EQ(object->velocity->y, 0);
    EXPECT_DOUBLE_EQ(path->angle, -90);
    EXPECT_TRUE(paths()._paths.empty());
    EXPECT_EQ(NyxPath::pool->get_length(), 1);
    EXPECT_EQ(path->object, nullptr);
    EXPECT_EQ(path->nodes, nullptr);
}

struct HeadingCase {
    double nodeX, nodeY;
    // The target node, the expected velocity at speed 40, and the heading in degrees.
    double vx, vy, angle;
};

class PathHeadingTest : public NyxPathTest, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(PathHeadingTest, SteersTowardsTheTarget) {
    const HeadingCase& c = GetParam();
    // A 10 x 10 object whose centre (5, 5) lies on the first node, so the first step heads
    // straight for the second node.
    auto object = std::make_shared<NyxObject>(0, 0, 10, 10);
    // The centre (5, 5) is on the first node.
    auto path = NyxPath::start(object, nodes({{5, 5}, {c.nodeX, c.nodeY}}), 40);
    step();
    EXPECT_NEAR(object->velocity->x, c.vx, 0.05);
    EXPECT_NEAR(object->velocity->y, c.vy, 0.05);
    EXPECT_NEAR(path->angle, c.angle, 0.2);
}

// Angle 0 points up (negative y), 90 points right, 180 down and -90 left. For (105, 105), the
// offset from (5, 5) is (100, 100), so each axis gets 40 / √2 ≈ 28.28 at a heading of 135.
INSTANTIATE_TEST_SUITE_P(Headings, PathHeadingTest,
                         ::testing::Values(HeadingCase{5, 100, 0, 40, 180}, HeadingCase{5, -100, 0, -40, 0},
                                           HeadingCase{-100, 5, -40, 0, -90}, HeadingCase{100, 5, 40, 0, 90},
                                           HeadingCase{105, 105, 28.28, 28.28, 135}));

TEST_F(NyxPathTest, AutoRotateTurnsTheObject) {
    auto object = std::make_shared<NyxObject>();
    object->angularVelocity = 5;
    object->angularAcceleration = 2;
    // The fifth argument true turns the object to the heading, 180 for straight down, and zeroes
    // its angular velocity and acceleration.
    NyxPath::start(object, nodes({{0, 0}, {0, 100}}), 40, NyxPath::FORWARD, true);
    step();
    EXPECT_DOUBLE_EQ(object->angle, 180);
    EXPECT_DOUBLE_EQ(object->angularVelocity, 0);
    EXPECT_DOUBLE_EQ(object->angularAcceleration, 0);
}

TEST_F(NyxPathTest, YoyoVisitsTheNodesBackAndForth) {
    auto path = NyxPath::start(std::make_shared<NyxObject>(), nodes({{0, 0}, {1, 0}, {2, 0}}), 1, NyxPath::YOYO);
    std::vector<int> completedAt;
    std::vector<int> visited{path->_nodeIndex};
    path->onComplete = [&](const std::shared_ptr<NyxPath>& p) { completedAt.push_back(p->_nodeIndex); };
    // The comma expression advances first, then records the new index.
    for (int i = 0; i < 6; i++) visited.push_back((path->advancePath(), path->_nodeIndex));
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 1, 0, 1, 2}));
    // Called on reaching index 2 and index 0 again.
    EXPECT_EQ(completedAt, (std::vector<int>{1, 1}));

    // With a single node, every advance is an end: onComplete runs each time and the index stays
    // 0.
    auto single = NyxPath::start(std::make_shared<NyxObject>(), nodes({{0, 0}}), 1, NyxPath::YOYO);
    int calls = 0;
    single->onComplete = [&](const std::shared_ptr<NyxPath>&) { calls++; };
    for (int i = 0; i < 3; i++) single->advancePath();
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(single->_nodeIndex, 0);
}

TEST_F(NyxPathTest, LoopBackwardWrapsToTheLastNode) {
    auto path = NyxPath::start(std::make_shared<NyxObject>(), nodes({{0, 0}, {1, 0}, {2, 0}}), 1,
                               NyxPath::LOOP_BACKWARD);
    // LOOP_BACKWARD starts at the last node, index 2.
    EXPECT_EQ(path->_nodeIndex, 2);
    int calls = 0;
    path->onComplete = [&](const std::shared_ptr<NyxPath>&) { calls++; };
    std::vector<int> visited;
    for (int i = 0; i < 6; i++) visited.push_back((path->advancePath(), path->_nodeIndex));
    // Each wrap from 0 back to 2 calls onComplete, which happens twice in six advances. The path
    // never finishes.
    EXPECT_EQ(visited, (std::vector<int>{1, 0, 2, 1, 0, 2}));
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(path->finished);
}

TEST_F(NyxPathTest, LoopForwardNeverFinishes) {
    auto object = std::make_shared<NyxObject>();
    auto path = NyxPath::start(object, nodes({{0, 0}, {50, 0}}), 100, NyxPath::LOOP_FORWARD);
    int calls = 0;
    path->onComplete = [&](const std::shared_ptr<NyxPath>&) { calls++; };
    // The nodes are 50 pixels apart, two steps at 25 pixels, so twenty steps go round the loop
    // several times while the path stays registered.
    stepWith(object, 20);
    EXPECT_GE(calls, 2);
    EXPECT_EQ(paths()._paths.size(), 1u);
}

TEST_F(NyxPathTest, BackwardHorizontalOnlyLeavesTheVerticalAlone) {
    auto object = std::make_shared<NyxObject>(50, 40);
    object->velocity->y = 7;
    auto path = NyxPath::start(object, nodes({{0, 0}, {100, 300}}), 10,
                               NyxPath::BACKWARD | NyxPath::HORIZONTAL_ONLY);
    // With autoCenter off, the object's own x of 50 is steered towards the node's x of 100, which
    // gives vx = +10.
    path->autoCenter = false;
    EXPECT_EQ(path->_nodeIndex, 1);
    step();
    EXPECT_DOUBLE_EQ(object->velocity->x, 10);
    EXPECT_DOUBLE_EQ(object->velocity->y, 7);
    EXPECT_DOUBLE_EQ(path->angle, 90);
    path->setNode(1);  // snaps x only
    EXPECT_DOUBLE_EQ(object->x, 100);
    EXPECT_DOUBLE_EQ(object->y, 40);
    // Going backward, the node after 1 is 0, so the next step heads left at -10.
    EXPECT_EQ(path->_nodeIndex, 0);
    step();
    EXPECT_DOUBLE_EQ(object->velocity->x, -10);
    EXPECT_DOUBLE_EQ(object->velocity->y, 7);
}

TEST_F(NyxPathTest, ANodeCloserThanOneStepIsReachedWithoutOvershoot) {
    auto object = std::make_shared<NyxObject>();
    auto path = NyxPath::start(object, nodes({{0, 0}, {10, 0}, {10, 100}}), 100);
    path->autoCenter = false;
    stepWith(object);  // the first node, then heading right to (10, 0)
    EXPECT_DOUBLE_EQ(object->x, 25);
    // The node at x = 10 is 7 pixels away, closer than one step. The step snaps the object onto
    // the node and heads straight for node 2 instead of overshooting.
    object->x = 3;  // 7 px left, less than the 25 px of a step
    step();
    EXPECT_DOUBLE_EQ(object->x, 10);
    EXPECT_EQ(path->_nodeIndex, 2);
    EXPECT_DOUBLE_EQ(object->velocity->x, 0);
    EXPECT_DOUBLE_EQ(object->velocity->y, 100);
}

TEST_F(NyxPathTest, SetNodePastTheEndCompletesTwice) {
    auto object = std::make_shared<NyxObject>();
    auto path = NyxPath::start(object, nodes({{0, 0}, {10, 0}, {20, 0}}), 10);
    path->autoCenter = false;
    int calls = 0;
    path->onComplete = [&](const std::shared_ptr<NyxPath>&) { calls++; };
    // An index past the end snaps to the last node (x = 20) and finishes the path at once, calling
    // onComplete. The next manager step calls it again and removes the path.
    path->setNode(9);
    EXPECT_DOUBLE_EQ(object->x, 20);
    EXPECT_TRUE(path->finished);
    EXPECT_EQ(calls, 1);
    step();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(paths()._paths.empty());
}

TEST_F(NyxPathTest, NodeEditing) {
    auto path = NyxPath::recycle();
    EXPECT_EQ(path->head(), nullptr);
    EXPECT_EQ(path->tail(), nullptr);
    // An empty path has no head or tail, and removeAt on it gives null.
    EXPECT_EQ(path->removeAt(0), nullptr);
    // addAt inserts at the given index, and an index past the end appends. As the count of 4
    // shows, -1 adds nothing, leaving (0, 0), (1, 0), (2, 0), (9, 9).
    path->add(0, 0)->add(2, 0)->addAt(1, 0, 1)->addAt(9, 9, 99)->addAt(5, 5, -1);
    ASSERT_EQ(path->nodes->size(), 4u);
    EXPECT_DOUBLE_EQ((*path->nodes)[1]->x, 1);
    EXPECT_DOUBLE_EQ(path->tail()->x, 9);
    auto own = std::make_shared<NyxPoint>(3, 3);
    // With true, the given pointer itself is stored; without it, a separate point is stored.
    path->addPoint(own, true)->addPoint(own);
    EXPECT_EQ((*path->nodes)[4], own);
    EXPECT_NE((*path->nodes)[5], own);
    path->addPointAt(own, 0, true);
    EXPECT_EQ(path->head(), own);
    // An equal but different point removes nothing.
    EXPECT_EQ(path->remove(std::make_shared<NyxPoint>(9, 9)), nullptr);
    // Only the matching pointer is removed; the head was own.
    EXPECT_EQ(path->remove(own), own);
    // The end removes (3, 3), the copy added second: seven nodes minus these two leaves five.
    EXPECT_DOUBLE_EQ(path->removeAt(99)->x, 3);  // past the end: the last
    EXPECT_EQ(path->nodes->size(), 5u);
}

TEST_F(NyxPathTest, EmptyPathIsPausedAndZeroSpeedNeverEnds) {
    auto empty = NyxPath::start(std::make_shared<NyxObject>(), std::make_shared<NyxPointArray>(), 100);
    // A path with no nodes is paused but stays registered.
    EXPECT_TRUE(empty->paused);
    EXPECT_EQ(paths()._paths.size(), 1u);

    auto object = std::make_shared<NyxObject>();
    // At speed 0 the object never moves and the path never finishes, so both paths remain
    // registered.
    auto still = NyxPath::start(object, nodes({{50, 50}, {100, 50}}), 0);
    stepWith(object, 10);
    EXPECT_DOUBLE_EQ(object->velocity->x, 0);
    EXPECT_FALSE(still->finished);
    EXPECT_EQ(paths()._paths.size(), 2u);
}

TEST_F(NyxPathTest, StateSwitchPoolsPathsAndKeepsVelocities) {
    auto object = std::make_shared<NyxObject>();
    int calls = 0;
    auto path = NyxPath::start(object, nodes({{0, 0}, {100, 0}}), 100);
    path->onComplete = [&](const std::shared_ptr<NyxPath>&) { calls++; };
    step();
    // The plugin's state-switch hook is called directly, without a frame. It pools the path
    // without calling onComplete and leaves the velocity set by the first step.
    NyxG::plugins->onStateSwitch();
    EXPECT_TRUE(paths()._paths.empty());
    EXPECT_EQ(NyxPath::pool->get_length(), 1);
    EXPECT_DOUBLE_EQ(object->velocity->x, 100);
    EXPECT_EQ(calls, 0);
}

TEST_F(NyxPathTest, ACallbackMayAbortItsPathDuringTheUpdate) {
    auto object = std::make_shared<NyxObject>();
    auto path = NyxPath::start(object, nodes({{0, 0}, {100, 0}}), 100, NyxPath::LOOP_FORWARD);
    path->onComplete = [](const std::shared_ptr<NyxPath>& p) { p->abort(); };
    // setNode, called outside any manager step, reaches the end; onComplete aborts the path, and
    // the abort removes it at once.
    path->setNode(1);
    EXPECT_TRUE(paths()._paths.empty());
    object->setPosition(0, 0);
    // A one-node path reaches its end within the step, so its onComplete aborts it while the
    // manager is updating. The step must not throw, and it leaves the path removed and the
    // velocity 0.
    auto other = NyxPath::start(object, nodes({{0, 0}}), 100, NyxPath::LOOP_FORWARD);
    other->onComplete = [](const std::shared_ptr<NyxPath>& p) { p->abort(); };
    EXPECT_NO_THROW(step());
    EXPECT_TRUE(paths()._paths.empty());
    EXPECT_DOUBLE_EQ(object->velocity->x, 0);
}

TEST_F(NyxPathTest, AbortingTwicePoolsOnce) {
    auto path = NyxPath::start(std::make_shared<NyxObject>(), nodes({{0, 0}}), 1);
    path->abort();
    path->abort();
    // The second abort adds nothing to the pool. The next recycle hands back the same path with
    // autoCenter true.
    EXPECT_EQ(NyxPath::pool->get_length(), 1);
    EXPECT_EQ(NyxPath::recycle(), path);
    EXPECT_TRUE(path->autoCenter);
}

}  // namespace
