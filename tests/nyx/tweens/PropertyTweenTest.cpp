/*
 * Checks the tweens that write numbers into objects by creating each through a NyxTween factory
 * and driving it with ManagersTest's step. The tweens covered are single-property, multi-property,
 * plain number, angle, colour and global-volume fade. Each step updates the plugins once with an
 * elapsed of 0.25 s, so a one-second tween finishes on its fourth step. A reflected Target type is
 * registered once at static start-up, and its setters log each write so tests can check how many
 * writes happened and in which order. Errors are caught as NyxError and compared by their exact
 * message text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "nyx/NyxSprite.h"
#include "nyx/system/frontEnds/SoundFrontEnd.h"
#include "nyx/tweens/misc/AngleTween.h"
#include "nyx/tweens/misc/ColorTween.h"
#include "nyx/tweens/misc/MultiVarTween.h"
#include "nyx/tweens/misc/NumTween.h"
#include "nyx/tweens/misc/VarTween.h"
#include "nyx/tweens/sound/Fader.h"
#include "nyx/util/NyxRandom.h"

using namespace nyx;
using nyx::tweens::DynamicRecord;
using nyx::tweens::NyxTween;
using nyx::util::Dynamic;
using nyx::util::NyxError;

namespace {

// An object with named properties whose setters log the order of writes.
class Target : public util::Reflectable {
public:
    double x = 0;
    double y = 0;
    double alphaLike = 1;
    std::string label = "text";
    // Left as a default Dynamic; it is registered as a field, yet singleVar rejects it with the
    // same text as a missing property.
    Dynamic empty;
    std::vector<std::string> writes;
    // Each setter returns the stored value and appends the property name, so writes.size() counts
    // setter calls and its order is the write order; direct assignments such as target->x = 10 are
    // not logged.
    double set_x(double v) {
        writes.push_back("x");
        return x = v;
    }
    double set_y(double v) {
        writes.push_back("y");
        return y = v;
    }
};

// Runs during static initialisation, before any test; x and y are written through their setters,
// while label and empty are registered as plain fields.
const bool registered = [] {
    util::NyxReflect::define<Target>("nyxtest.TweenTarget")
        .property("x", &Target::x, &Target::set_x)
        .property("y", &Target::y, &Target::set_y)
        .field("label", &Target::label)
        .field("empty", &Target::empty)
        .done();
    return true;
}();

class PropertyTweenTest : public nyxtest::ManagersTest {};

// Returns what() of a thrown NyxError, or an empty string when f returns normally; any other
// exception passes through to the test.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const NyxError& e) {
        return e.what();
    }
    return "";
}

TEST_F(PropertyTweenTest, VarTweenWritesThePropertyThroughItsSetter) {
    auto target = std::make_shared<Target>();
    target->x = 10;
    // From 10 to 30 over 1 s: _start is the value read at creation and _range the difference, 30 -
    // 10 = 20.
    auto t = NyxTween::singleVar(target, "x", 30, 1);
    EXPECT_DOUBLE_EQ(t->_start, 10);
    EXPECT_DOUBLE_EQ(t->_range, 20);
    const double expected[] = {15, 20, 25, 30};
    // Each 0.25 s step adds a quarter of the range: 10 + 20 × 0.25 = 15, then 20, 25 and 30.
    for (double e : expected) {
        step();
        EXPECT_DOUBLE_EQ(target->x, e);
    }
    EXPECT_EQ(target->writes.size(), 4u);
    // A finished tween is removed from the manager's list.
    EXPECT_TRUE(tweens().list.empty());
}

TEST_F(PropertyTweenTest, VarTweenTweensAFieldOfARecord) {
    auto record = DynamicRecord::make({{"volume", 1.0}});
    // Record fields are tweened as well: two steps are half the second, so 1 falls to 0.5.
    NyxTween::singleVar(record, "volume", 0, 1);
    step(2);
    EXPECT_DOUBLE_EQ(record->get("volume").asFloat(), 0.5);
}

TEST_F(PropertyTweenTest, VarTweenErrorsHaveTheirFixedTexts) {
    auto target = std::make_shared<Target>();
    EXPECT_EQ(errorOf([&] { NyxTween::singleVar(target, "alpha", 1, 1); }),
              "The Object does not have the property\"alpha\", or it is not accessible.");
    EXPECT_EQ(errorOf([&] { NyxTween::singleVar(target, "empty", 1, 1); }),
              "The Object does not have the property\"empty\", or it is not accessible.");
    // A field that exists but holds a string gets its own message.
    EXPECT_EQ(errorOf([&] { NyxTween::singleVar(target, "label", 1, 1); }),
              "The property \"label\" is not numeric.");
    // A non-object Dynamic and a null Dynamic are refused with the same text.
    EXPECT_EQ(errorOf([&] { NyxTween::singleVar(Dynamic(5), "x", 1, 1); }), "A valid object was not passed.");
    EXPECT_EQ(errorOf([&] { NyxTween::singleVar(Dynamic(), "x", 1, 1); }), "A valid object was not passed.");
    // The failed tweens are neither started nor registered.
    EXPECT_TRUE(tweens().list.empty());
}

TEST_F(PropertyTweenTest, MultiVarTweenRaisesItsErrorsAtTheFirstUpdate) {
    auto target = std::make_shared<Target>();
    // Unlike singleVar, multiVar checks nothing at creation: the tween is registered, and its
    // errors are thrown from the first step.
    auto t = NyxTween::multiVar(target, DynamicRecord::make({{"alpha", 0}}), 1);
    EXPECT_EQ(tweens().list.size(), 1u);
    EXPECT_EQ(errorOf([] { step(); }),
              "The Object does not have the property \"alpha\", or it is not accessible.");
    // Clearing the manager keeps the failing tween from being stepped again in the next case.
    tweens().clear(true);

    NyxTween::multiVar(target, DynamicRecord::make({{"label", 0}}), 1);
    EXPECT_EQ(errorOf([] { step(); }), "The property \"label\" is not numeric.");
    tweens().clear(true);

    // A number instead of a record is not accepted as a set of properties.
    NyxTween::multiVar(target, Dynamic(3), 1);
    EXPECT_EQ(errorOf([] { step(); }),
              "Unsupported MultiVar properties container - use Object containing key/value pairs.");
    tweens().clear(true);

    NyxTween::multiVar(Dynamic(), DynamicRecord::make({{"x", 0}}), 1);
    EXPECT_EQ(errorOf([] { step(); }),
              "The Object does not have the property \"x\", or it is not accessible.");
}

TEST_F(PropertyTweenTest, MultiVarTweenWritesInReverseOrderFromValuesReadAtTheFirstUpdate) {
    auto target = std::make_shared<Target>();
    // The 0.5 s start delay lasts two steps; the null target for y counts as 0.
    auto t = NyxTween::multiVar(target, DynamicRecord::make({{"x", 4.0}, {"y", Dynamic()}}), 1,
                                DynamicRecord::make({{"startDelay", 0.5}}));
    // Moved during the delay: the start values are read at the first update.
    target->x = 2;
    target->y = 8;
    // This first update, still inside the delay, reads x = 2 and y = 8 as start values and writes
    // both, y before x.
    step();
    EXPECT_EQ(t->_vars, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(target->writes, (std::vector<std::string>{"y", "x"}));
    step(3);  // 0.5 s into the run
    // Halfway through the run, x going 2 → 4 is at 3 and y going 8 → 0 is at 4.
    EXPECT_DOUBLE_EQ(target->x, 3);
    EXPECT_DOUBLE_EQ(target->y, 4);  // a null target value tweens towards 0
    // Two more steps finish the run exactly on the targets.
    step(2);
    EXPECT_DOUBLE_EQ(target->x, 4);
    EXPECT_DOUBLE_EQ(target->y, 0);
}

TEST_F(PropertyTweenTest, ADestroyedMultiVarTweenWritesNothing) {
    auto target = std::make_shared<Target>();
    auto t = NyxTween::multiVar(target, DynamicRecord::make({{"x", 4.0}}), 1);
    step();
    // After destroy, a later step must neither throw nor call the setters.
    t->destroy();
    const size_t writes = target->writes.size();
    EXPECT_NO_THROW(step());
    EXPECT_EQ(target->writes.size(), writes);
}

TEST_F(PropertyTweenTest, NumTweenKeepsItsValue) {
    // From 5 to 5 over 0.5 s, which is two steps: the value never moves, the tween is active after
    // one step and finished after the second.
    auto t = NyxTween::num(5, 5, 0.5, nullptr);
    step();
    EXPECT_DOUBLE_EQ(t->value, 5);
    EXPECT_TRUE(t->active);
    step();
    EXPECT_DOUBLE_EQ(t->value, 5);
    EXPECT_FALSE(t->active);
}

struct AngleCase {
    double from;
    double to;
    double range;
    double endAngle;
};

class AngleTweenTest : public nyxtest::ManagersTest, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(AngleTweenTest, TakesTheShorterWayAndStaysInZeroTo360) {
    const AngleCase& c = GetParam();
    // With a null target only angle is computed; _range is the signed shorter turn, so 10 → 350 is
    // -20 rather than +340.
    auto t = NyxTween::angle(nullptr, c.from, c.to, 1, nullptr);
    EXPECT_DOUBLE_EQ(t->_range, c.range);
    // Four steps finish the tween, and every angle along the way is wrapped into [0, 360), so 0 →
    // -90 ends at 270.
    for (int i = 0; i < 4; i++) {
        step();
        EXPECT_GE(t->angle, 0);
        EXPECT_LT(t->angle, 360);
    }
    EXPECT_DOUBLE_EQ(t->angle, c.endAngle);
}

// 540 is 180 past a full turn, and 90 → 0 turns back by 90.
INSTANTIATE_TEST_SUITE_P(Angles, AngleTweenTest,
                         ::testing::Values(AngleCase{10, 350, -20, 350}, AngleCase{350, 10, 20, 10},
                                           AngleCase{0, -90, -90, 270}, AngleCase{0, 540, 180, 180},
                                           AngleCase{90, 0, -90, 0}));

TEST_F(PropertyTweenTest, AngleTweenAboutHalfATurnAwayTakesARandomTurn) {
    // Reseeding before both the expected draw and the tween makes the tween's random turn equal to
    // that draw; the turn lies within ±180.
    for (double to : {179.0, 180.0, 181.0}) {
        util::NyxRandom::set_globalSeed(1234);
        const double expected = util::NyxRandom::floatRanged(180, -180);
        util::NyxRandom::set_globalSeed(1234);
        auto t = NyxTween::angle(nullptr, 0, to, 1, nullptr);
        EXPECT_DOUBLE_EQ(t->_range, expected) << to;
        EXPECT_GE(t->_range, -180);
        EXPECT_LE(t->_range, 180);
    }
}

TEST_F(PropertyTweenTest, ColorTweenInterpolatesEachChannel) {
    // The alpha byte of the ARGB inputs is left out of color: 0xFFFF0000 starts as 0xFF0000.
    auto t = NyxTween::color(nullptr, 1, static_cast<int32_t>(0xFFFF0000), static_cast<int32_t>(0x120000FF));
    EXPECT_EQ(t->color, 0xFF0000);
    step(2);
    // Halfway, 255 × 0.5 = 127.5 is held as 127 in each channel that changes.
    EXPECT_EQ(t->red, 127);
    EXPECT_EQ(t->green, 0);
    EXPECT_EQ(t->blue, 127);
    EXPECT_EQ(t->color, 0x7F007F);
    // The differing alpha bytes of the two colours leave alpha at 1.
    EXPECT_DOUBLE_EQ(t->alpha, 1);
    step(2);
    EXPECT_EQ(t->color, 0x0000FF);
}

TEST_F(PropertyTweenTest, ColorTweenWritesTheSpritesColourAndAlpha) {
    auto sprite = std::make_shared<NyxSprite>();
    // With a sprite, the last two arguments take its alpha from 1 to 0 alongside the colour.
    NyxTween::color(sprite, 1, 0xFFFFFF, 0x000000, 1, 0);
    step(2);
    EXPECT_EQ(sprite->color, 0x7F7F7F);
    EXPECT_DOUBLE_EQ(sprite->alpha, 0.5);
    step(2);
    EXPECT_EQ(sprite->color, 0);
    EXPECT_DOUBLE_EQ(sprite->alpha, 0);
}

TEST_F(PropertyTweenTest, FaderFadesTheGlobalVolumeWithinZeroToOne) {
    // The fader writes NyxG::sound->volume directly; fading towards -1 from 1 shows 0.5 at half
    // time and ends at 0.
    NyxG::sound->volume = 1;
    NyxTween::fader(-1, 1);
    step(2);
    EXPECT_DOUBLE_EQ(NyxG::sound->volume, 0.5);
    step(2);
    EXPECT_DOUBLE_EQ(NyxG::sound->volume, 0);

    NyxG::sound->volume = 0.5;
    // From 0.5 towards 2 the range is 1.5, so one step gives 0.5 + 1.5 × 0.25 = 0.875, and the end
    // is held at 1.
    auto up = NyxTween::fader(2, 1);
    EXPECT_DOUBLE_EQ(up->_range, 1.5);
    step();
    EXPECT_DOUBLE_EQ(NyxG::sound->volume, 0.875);
    step(3);
    EXPECT_DOUBLE_EQ(NyxG::sound->volume, 1);
}

}  // namespace
