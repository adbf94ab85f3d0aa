/*
 * Checks the easing functions of NyxEase as plain double-to-double functions. A parameterised
 * table compares each function at chosen inputs with its formula worked out by hand, and separate
 * tests check shared shapes: every in-out function gives 0.5 at 0.5, the in and out functions map
 * 0 to 0 and 1 to 1, and inputs outside 0..1 are not clamped. Other tests show that the static
 * constants B1 and ELASTIC_AMPLITUDE are read on each call, writing them back afterwards, and that
 * the functions can be reached by name through NyxReflect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "nyx/tweens/NyxEase.h"

using nyx::tweens::NyxEase;

namespace {

// One table row: a label for the test name, the function, its input and the output expected within
// 1e-9.
struct EaseCase {
    const char* name;
    double (*fn)(double);
    double t;
    double expected;
};

// Appending the row index keeps test names unique, since several functions appear more than once,
// for example quadInOut_2 and quadInOut_3.
std::string caseName(const ::testing::TestParamInfo<EaseCase>& info) {
    std::string n = info.param.name + std::string("_") + std::to_string(info.index);
    return n;
}

class EaseValueTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValueTest, GivesTheValueOfItsFormula) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(c.fn(c.t), c.expected, 1e-9) << c.name << "(" << c.t << ")";
}

// Expected values are the formulas evaluated by hand, such as quadInOut(0.25) = 2·0.25² = 0.125;
// the bounceOut(0.8) row spells out the piece used there, the expo rows show expoIn(0) is 2^-10
// rather than 0, and the last row, quadIn(2) = 4, shows an input above 1 passing straight through.
INSTANTIATE_TEST_SUITE_P(
    FixedPoints, EaseValueTest,
    ::testing::Values(
        EaseCase{"quadIn", NyxEase::quadIn, 0.5, 0.25}, EaseCase{"quadOut", NyxEase::quadOut, 0.5, 0.75},
        EaseCase{"quadInOut", NyxEase::quadInOut, 0.25, 0.125},
        EaseCase{"quadInOut", NyxEase::quadInOut, 0.75, 0.875},
        EaseCase{"cubeIn", NyxEase::cubeIn, 0.5, 0.125}, EaseCase{"cubeOut", NyxEase::cubeOut, 0.5, 0.875},
        EaseCase{"cubeInOut", NyxEase::cubeInOut, 0.75, 0.9375},
        EaseCase{"quartIn", NyxEase::quartIn, 0.5, 0.0625},
        EaseCase{"quartOut", NyxEase::quartOut, 0.5, 0.9375},
        EaseCase{"quartInOut", NyxEase::quartInOut, 0.25, 0.03125},
        EaseCase{"quartInOut", NyxEase::quartInOut, 0.75, 0.96875},
        EaseCase{"quintIn", NyxEase::quintIn, 0.5, 0.03125},
        EaseCase{"quintOut", NyxEase::quintOut, 0.5, 0.96875},
        EaseCase{"quintInOut", NyxEase::quintInOut, 0.25, 0.015625},
        EaseCase{"sineIn", NyxEase::sineIn, 0.5, 1 - std::sqrt(0.5)},
        EaseCase{"sineOut", NyxEase::sineOut, 0.5, std::sqrt(0.5)},
        EaseCase{"sineInOut", NyxEase::sineInOut, 0.25, 0.5 - 0.5 * std::sqrt(0.5)},
        EaseCase{"bounceOut", NyxEase::bounceOut, 0.2, 7.5625 * 0.04},
        EaseCase{"bounceOut", NyxEase::bounceOut, 0.5, 0.765625},
        EaseCase{"bounceOut", NyxEase::bounceOut, 0.8, 7.5625 * (0.8 - 2.25 / 2.75) * (0.8 - 2.25 / 2.75) + 0.9375},
        EaseCase{"bounceOut", NyxEase::bounceOut, 1, 1},
        EaseCase{"bounceIn", NyxEase::bounceIn, 0.5, 1 - 0.765625},
        EaseCase{"bounceInOut", NyxEase::bounceInOut, 0.25, (1 - 0.765625) / 2},
        EaseCase{"bounceInOut", NyxEase::bounceInOut, 0.75, 0.765625 / 2 + 0.5},
        EaseCase{"circIn", NyxEase::circIn, 0.5, 1 - std::sqrt(0.75)},
        EaseCase{"circOut", NyxEase::circOut, 0.5, std::sqrt(0.75)},
        EaseCase{"circInOut", NyxEase::circInOut, 0.25, 0.5 - 0.5 * std::sqrt(0.75)},
        EaseCase{"expoIn", NyxEase::expoIn, 0, 0.0009765625}, EaseCase{"expoIn", NyxEase::expoIn, 1, 1},
        EaseCase{"expoOut", NyxEase::expoOut, 1, 0.9990234375},
        EaseCase{"expoOut", NyxEase::expoOut, 0, 0},
        EaseCase{"expoInOut", NyxEase::expoInOut, 0, 0.00048828125},
        EaseCase{"expoInOut", NyxEase::expoInOut, 1, 0.99951171875},
        EaseCase{"backIn", NyxEase::backIn, 0, 0}, EaseCase{"backIn", NyxEase::backIn, 1, 1},
        EaseCase{"backIn", NyxEase::backIn, 0.5, 0.25 * (1.35079 - 1.70158)},
        EaseCase{"backOut", NyxEase::backOut, 0.5, 1 - 0.25 * (1.35079 - 1.70158)},
        EaseCase{"backInOut", NyxEase::backInOut, 0.25, 0.125 * (1.35079 - 1.70158)},
        EaseCase{"backInOut", NyxEase::backInOut, 0.75, 0.5 * (1 - 0.25 * (1.35079 - 1.70158)) + 0.5},
        EaseCase{"elasticOut", NyxEase::elasticOut, 0, 0},
        EaseCase{"elasticOut", NyxEase::elasticOut, 1, 1 + 0.0009765625 * std::sin(4.5 * std::numbers::pi)},
        EaseCase{"elasticIn", NyxEase::elasticIn, 0, -0.0009765625},
        EaseCase{"elasticIn", NyxEase::elasticIn, 1, 1},
        EaseCase{"elasticInOut", NyxEase::elasticInOut, 0.25,
                 -0.5 * std::pow(2, -2.5) * std::sin((-0.25 - 0.1) * 2 * std::numbers::pi / 0.4)},
        EaseCase{"quadIn", NyxEase::quadIn, 2, 4}),
    caseName);

// The 1e-12 tolerance is far tighter than the table's, so each in-out function must meet its
// midpoint almost exactly.
TEST(NyxEaseTest, EveryInOutGivesOneHalfAtOneHalf) {
    for (auto fn : {NyxEase::quadInOut, NyxEase::cubeInOut, NyxEase::quartInOut, NyxEase::quintInOut,
                    NyxEase::sineInOut, NyxEase::bounceInOut, NyxEase::circInOut, NyxEase::expoInOut,
                    NyxEase::backInOut, NyxEase::elasticInOut}) {
        EXPECT_NEAR(fn(0.5), 0.5, 1e-12);
    }
}

// The expo and elastic functions are left out because the table gives expoIn(0) = 2^-10 and
// elasticIn(0) = -2^-10, not 0.
TEST(NyxEaseTest, InAndOutMembersRunFromZeroToOne) {
    for (auto fn : {NyxEase::quadIn, NyxEase::quadOut, NyxEase::cubeIn, NyxEase::cubeOut, NyxEase::quartIn,
                    NyxEase::quartOut, NyxEase::quintIn, NyxEase::quintOut, NyxEase::sineIn,
                    NyxEase::sineOut, NyxEase::circIn, NyxEase::circOut, NyxEase::backIn,
                    NyxEase::backOut, NyxEase::bounceIn, NyxEase::bounceOut}) {
        EXPECT_NEAR(fn(0), 0, 1e-12);
        EXPECT_NEAR(fn(1), 1, 1e-12);
    }
}

TEST(NyxEaseTest, NoClampingOutsideZeroToOne) {
    // With the form 1 - √(1 - t²) that the table's circIn(0.5) row matches, t = 2 needs √-3, hence
    // NaN.
    EXPECT_TRUE(std::isnan(NyxEase::circIn(2)));
    // backIn dips below 0 for small t, to about -0.1.
    double lowest = 0;
    // Sampling 101 points finds the dip; with backIn(0.5) = 0.25·(1.35079 - 1.70158) from the
    // table, the low point lies near t ≈ 0.42 at about -0.1.
    for (int i = 0; i <= 100; i++) lowest = std::min(lowest, NyxEase::backIn(i / 100.0));
    EXPECT_NEAR(lowest, -0.1, 0.001);
}

// Checks that an input exactly equal to B1 is given the second-branch formula with B3, and that
// this result is within 1e-12 of 1.
TEST(NyxEaseTest, TheFirstBounceBoundaryTakesTheSecondBranch) {
    const double b1 = NyxEase::B1;
    EXPECT_NEAR(NyxEase::bounceOut(b1), 7.5625 * (b1 - NyxEase::B3) * (b1 - NyxEase::B3) + 0.75, 1e-15);
    EXPECT_NEAR(NyxEase::bounceOut(b1), 1, 1e-12);
}

// B1 and ELASTIC_AMPLITUDE are static and shared by every test in the process, so each is saved
// and written back before the test ends.
TEST(NyxEaseTest, ConstantsAreReadAtEveryCall) {
    const double b1 = NyxEase::B1;
    NyxEase::B1 = 0.5;
    // 0.45 now falls in the first branch of all three bounce functions.
    EXPECT_DOUBLE_EQ(NyxEase::bounceOut(0.45), 7.5625 * 0.45 * 0.45);
    // bounceIn(0.55) is 1 - bounceOut(0.45), and bounceInOut(0.275) is half of bounceIn(0.55), so
    // all three land on the same first-branch value.
    EXPECT_DOUBLE_EQ(NyxEase::bounceIn(0.55), 1 - 7.5625 * 0.45 * 0.45);
    EXPECT_DOUBLE_EQ(NyxEase::bounceInOut(0.275), (1 - 7.5625 * 0.45 * 0.45) / 2);
    NyxEase::B1 = b1;

    const double amplitude = NyxEase::ELASTIC_AMPLITUDE;
    // With the amplitude at 0.5 both elasticIn and elasticOut give NaN at 0.3, while elasticInOut
    // still returns exactly 0.5 at its midpoint.
    NyxEase::ELASTIC_AMPLITUDE = 0.5;
    EXPECT_TRUE(std::isnan(NyxEase::elasticIn(0.3)));
    EXPECT_TRUE(std::isnan(NyxEase::elasticOut(0.3)));
    EXPECT_DOUBLE_EQ(NyxEase::elasticInOut(0.5), 0.5);
    NyxEase::ELASTIC_AMPLITUDE = amplitude;
}

// The class is found under the dotted name and its statics are called with Dynamic arguments,
// whose results are read back with asFloat.
TEST(NyxEaseTest, FunctionsAreReachableByNameAsValues) {
    const auto* cls = nyx::util::NyxReflect::resolveClass("nyx.tweens.NyxEase");
    ASSERT_NE(cls, nullptr);
    EXPECT_DOUBLE_EQ(cls->callStatic("quadOut", {nyx::util::Dynamic(0.5)}).asFloat(), 0.75);
    // A null argument computes the function of 0.
    EXPECT_DOUBLE_EQ(cls->callStatic("expoIn", {nyx::util::Dynamic()}).asFloat(), 0.0009765625);
    // An empty argument list gives the same result as bounceInOut(0).
    EXPECT_DOUBLE_EQ(cls->callStatic("bounceInOut", {}).asFloat(), NyxEase::bounceInOut(0));
    // The entry findStatic returns, wrapped in a Dynamic, turns back into a callable through
    // fromValue.
    auto fn = NyxEase::fromValue(nyx::util::Dynamic(*cls->findStatic("cubeIn")));
    EXPECT_DOUBLE_EQ(fn(0.5), 0.125);
}

}  // namespace
