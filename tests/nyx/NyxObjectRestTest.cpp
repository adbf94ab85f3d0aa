// An object at rest skips the motion step; the result must be the step's own, bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "nyx/NyxG.h"
#include "nyx/NyxObject.h"
#include "nyx/NyxSprite.h"
#include "nyx/util/NyxPoint.h"

using nyx::NyxG;
using nyx::NyxObject;

namespace {

// Tests change the global elapsed time, so the fixture saves it before each test and restores it
// afterwards.
class NyxObjectRestTest : public ::testing::Test {
protected:
    void SetUp() override { saved = NyxG::elapsed; }
    void TearDown() override { NyxG::elapsed = saved; }
    double saved = 0;
};

// Both zeros compare equal to 0, and only the sign bit tells -0 apart.
bool negativeZero(double v) { return v == 0 && std::signbit(v); }

TEST_F(NyxObjectRestTest, AStepWithoutMotionStillWritesWhatTheIntegrationWrites) {
    NyxG::elapsed = 0.016;
    // Each case sets up a fresh object at (3, 4), runs one update of 0.016 s and checks the
    // result.
    struct Case {
        const char* name;
        std::function<void(NyxObject&)> setUp;
        std::function<void(const NyxObject&)> check;
    };
    constexpr double inf = std::numeric_limits<double>::infinity();
    const std::vector<Case> cases = {
        {"still: nothing changes", [](NyxObject& o) { o.drag->set(5, 5); },
         [](const NyxObject& o) {
             EXPECT_EQ(o.x, 3);
             EXPECT_EQ(o.y, 4);
             EXPECT_EQ(o.velocity->x, 0);
             EXPECT_EQ(o.angle, 0);
         }},
        // Adding a zero move turns -0 into +0.
        {"negative zeros become positive",
         [](NyxObject& o) {
             o.x = -0.0;
             o.y = -0.0;
             o.angle = -0.0;
             o.velocity->set(-0.0, -0.0);
             o.angularVelocity = -0.0;
         },
         [](const NyxObject& o) {
             EXPECT_FALSE(negativeZero(o.x));
             EXPECT_FALSE(negativeZero(o.y));
             EXPECT_FALSE(negativeZero(o.angle));
             EXPECT_FALSE(negativeZero(o.velocity->x));
             EXPECT_FALSE(negativeZero(o.velocity->y));
             EXPECT_FALSE(negativeZero(o.angularVelocity));
         }},
        // A negative drag pushes a still object away from 0: -(-10 * 0.016) = 0.16.
        {"negative drag sets it moving", [](NyxObject& o) { o.drag->set(-10, 0); },
         [](const NyxObject& o) {
             EXPECT_DOUBLE_EQ(o.velocity->x, 0.16);
             // The mean velocity over the step is (0 + 0.16) / 2 = 0.08, so x moves by 0.08 ×
             // 0.016.
             EXPECT_DOUBLE_EQ(o.x, 3 + 0.08 * 0.016);
         }},
        {"negative angular drag turns it", [](NyxObject& o) { o.angularDrag = -10; },
         [](const NyxObject& o) { EXPECT_DOUBLE_EQ(o.angularVelocity, 0.16); }},
        {"infinite position stays", [](NyxObject& o) { o.x = inf; },
         [](const NyxObject& o) { EXPECT_EQ(o.x, std::numeric_limits<double>::infinity()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto o = std::make_shared<NyxObject>(3, 4);
        c.setUp(*o);
        o->update();
        c.check(*o);
    }
}

TEST_F(NyxObjectRestTest, AStepOfNoFiniteLengthStillMovesToNaN) {
    // With an infinite step, a zero velocity times infinity is NaN. A NaN step gives NaN whatever
    // the speed, so neither counts as a zero move.
    for (const double dt : {std::numeric_limits<double>::infinity(), std::nan("")}) {
        NyxG::elapsed = dt;
        auto o = std::make_shared<NyxObject>(3, 4);
        o->update();
        EXPECT_TRUE(std::isnan(o->x)) << dt;
        EXPECT_TRUE(std::isnan(o->y)) << dt;
    }
}

// A turn still marks a sprite's angle as changed, a zero step does not.
TEST_F(NyxObjectRestTest, ASpriteAtRestKeepsItsAngleUnchanged) {
    NyxG::elapsed = 0.016;
    auto s = std::make_shared<nyx::NyxSprite>();
    // The flag is cleared by hand so the test can see that a zero step does not set it.
    s->_angleChanged = false;
    s->update();
    EXPECT_FALSE(s->_angleChanged);
    s->angularVelocity = 90;
    s->update();
    EXPECT_TRUE(s->_angleChanged);
    // There is no angular acceleration, so the mean turn rate is 90 and the angle moves by 90 ×
    // 0.016 = 1.44.
    EXPECT_DOUBLE_EQ(s->angle, 90 * 0.016);
}

}  // namespace
