/*
 * Tests NyxRandom, a seeded generator whose state and last results are static and shared, against
 * exact values. The fixture reseeds to 1 before each test, and drawsSince counts the steps a call
 * made by replaying step from a known state, so draw counts are checked without hooking the
 * generator. Ranged helpers scale float_, the state divided by 2147483647, and leave their result
 * in fields such as _intHelper and _floatHelper. Tests set _internalSeed directly to force the
 * smallest draw (state 0) or the largest (BEFORE_LARGEST).
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "nyx/util/NyxRandom.h"
#include "nyx/util/NyxReflect.h"

using nyx::util::NyxRandom;

namespace {

class NyxRandomTest : public ::testing::Test {
protected:
    // _intHelper is reset too, since some calls leave it unchanged and tests then read it.
    void SetUp() override {
        NyxRandom::set_globalSeed(1);
        NyxRandom::_intHelper = 0;
    }

    // The number of steps that lead from `from` to the current state (up to a bound).
    static int drawsSince(int32_t from) {
        // Gives 0 when nothing was drawn and -1 when the state is not reached within 1001 steps.
        int32_t state = from;
        for (int n = 0; n <= 1000; n++) {
            if (state == NyxRandom::_internalSeed) return n;
            state = NyxRandom::step(state);
        }
        return -1;
    }
};

// A state whose next step gives 2147483646, the largest raw value.
constexpr int32_t BEFORE_LARGEST = 1097743138;

}  // namespace

TEST_F(NyxRandomTest, SequenceFromSeedOneWrapsThe32BitProduct) {
    // From 1 the first step gives 48271; the exact square modulo 2147483647 would be 182605794, so
    // the expected 182605793 pins the wrapped 32-bit product.
    const int32_t expected[] = {48271, 182605793, 1291342511, 1533981633, 1591223503};
    for (int32_t value : expected) EXPECT_EQ(NyxRandom::int_(), value);
    NyxRandom::set_globalSeed(1);
    // Reseeding restarts the sequence, and generate advances it one step as int_ does.
    EXPECT_EQ(NyxRandom::generate(), 48271);
}

TEST_F(NyxRandomTest, FloatDividesTheStateByTheModulus) {
    // 48271 / 2147483647 is about 0.0000225; even the largest raw value, 2147483646, divides to
    // just under 1.
    EXPECT_DOUBLE_EQ(NyxRandom::float_(), 48271.0 / 2147483647.0);
    NyxRandom::_internalSeed = BEFORE_LARGEST;
    EXPECT_LT(NyxRandom::float_(), 1.0);
}

TEST_F(NyxRandomTest, SeedsBelowOneBecomeOneAndReplayTheSequence) {
    for (int32_t seed : {0, -5}) {
        // Seeds 0 and -5 both become 1, which is returned and stored as both the global seed and
        // the current state.
        EXPECT_EQ(NyxRandom::set_globalSeed(seed), 1);
        EXPECT_EQ(NyxRandom::get_globalSeed(), 1);
        EXPECT_EQ(NyxRandom::_internalSeed, 1);
    }
    NyxRandom::set_globalSeed(12345);
    const int32_t a = NyxRandom::int_(), b = NyxRandom::int_();
    NyxRandom::set_globalSeed(12345);
    EXPECT_EQ(NyxRandom::int_(), a);
    EXPECT_EQ(NyxRandom::int_(), b);
    EXPECT_EQ(NyxRandom::get_globalSeed(), 12345);
}

TEST_F(NyxRandomTest, ResetGlobalSeedStoresAPositiveSeed) {
    const int32_t seed = NyxRandom::resetGlobalSeed();
    EXPECT_GE(seed, 1);
    EXPECT_EQ(NyxRandom::get_globalSeed(), seed);
    EXPECT_EQ(NyxRandom::_internalSeed, seed);
}

TEST_F(NyxRandomTest, ZeroIsAnAbsorbingState) {
    // The first assertion shows this state steps to 0; each later step stays at 0, so float_ is 0
    // too.
    NyxRandom::_internalSeed = 1622613393;
    EXPECT_EQ(NyxRandom::int_(), 0);
    EXPECT_EQ(NyxRandom::int_(), 0);
    EXPECT_EQ(NyxRandom::float_(), 0.0);
}

TEST_F(NyxRandomTest, IntRangedEqualBoundsMakeNoDraw) {
    // Equal bounds return at once with no draw, even though {3} excludes the only value, which
    // would otherwise raise the error tested below.
    EXPECT_EQ(NyxRandom::intRanged(3, 3, {3}), 3);
    EXPECT_EQ(NyxRandom::_internalSeed, 1);
    EXPECT_EQ(NyxRandom::_intHelper, 3);
}

TEST_F(NyxRandomTest, IntRangedFollowsFloorOfTheDraw) {
    // The first float from seed 1 is 48271 / 2147483647.
    struct Case { int32_t min, max, expected; };
    // The result is the floor of low plus r times the span high - low + 1: 2..5 has span 4, giving
    // 2.00009, floored to 2; the largest draw over 0..9 gives about 9.9999999995, floored to 9.
    const Case cases[] = {
        {0, 2147483647, 48271},  // span 2^31: r * span = 48271.00002...
        {2, 5, 2},
        {5, 2, 2},               // bounds are ordered
        {-10, 10, -10},
    };
    for (const auto& c : cases) {
        NyxRandom::set_globalSeed(1);
        EXPECT_EQ(NyxRandom::intRanged(c.min, c.max), c.expected) << c.min << ".." << c.max;
        EXPECT_EQ(drawsSince(1), 1);
        EXPECT_EQ(NyxRandom::_intHelper, c.expected);
    }
    NyxRandom::_internalSeed = BEFORE_LARGEST;
    EXPECT_EQ(NyxRandom::intRanged(0, 9), 9);
}

TEST_F(NyxRandomTest, IntRangedNeverLeavesItsBounds) {
    // Near 2^31 the sum r * span + low rounds up to high + 1.
    NyxRandom::_internalSeed = BEFORE_LARGEST;
    // For the full range the sum is -2^31 + 2^32 * 2147483646 / 2147483647, about
    // 2147483645.999999999, which rounds to 2147483646 in double.
    EXPECT_EQ(NyxRandom::intRanged(2147483645, 2147483646), 2147483646);
    NyxRandom::_internalSeed = BEFORE_LARGEST;
    EXPECT_EQ(NyxRandom::intRanged(2147483646, 2147483647), 2147483647);
    NyxRandom::_internalSeed = BEFORE_LARGEST;
    EXPECT_EQ(NyxRandom::intRanged(-2147483647 - 1, 2147483647), 2147483646);
    // Reversed bounds are ordered, and intRanged with no arguments never goes below 0.
    for (int i = 0; i < 2000; i++) {
        const int32_t v = NyxRandom::intRanged(5, 2);
        ASSERT_GE(v, 2);
        ASSERT_LE(v, 5);
        ASSERT_GE(NyxRandom::intRanged(), 0);
    }
}

TEST_F(NyxRandomTest, IntRangedDrawsAgainUntilAValueIsNotExcluded) {
    const std::vector<int32_t> excludes = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    // Every value but 9 is excluded, so draws repeat until one floors to 9, which takes more than
    // one step from seed 1.
    EXPECT_EQ(NyxRandom::intRanged(0, 9, excludes), 9);
    EXPECT_GT(drawsSince(1), 1);
}

TEST_F(NyxRandomTest, AnExclusionListCoveringTheRangeIsAnError) {
    // Reversed bounds and an extra excluded value outside the range, like 7, make no difference;
    // the error comes before any draw.
    EXPECT_THROW(NyxRandom::intRanged(0, 3, {3, 1, 0, 2}), nyx::util::NyxError);
    EXPECT_THROW(NyxRandom::intRanged(3, 0, {0, 1, 2, 3, 7}), nyx::util::NyxError);
    EXPECT_EQ(NyxRandom::_internalSeed, 1);  // no draw was made
    try {
        NyxRandom::intRanged(4, 5, {4, 5});
        FAIL();
    } catch (const nyx::util::NyxError& e) {
        EXPECT_NE(std::string(e.what()).find("excluded"), std::string::npos);
    }
    const double one = 1.0;
    // The half-open range from 1 to the next double holds only 1.0, so excluding it leaves
    // nothing.
    EXPECT_THROW(NyxRandom::floatRanged(one, std::nextafter(one, 2.0), {one}), nyx::util::NyxError);
}

TEST_F(NyxRandomTest, AStuckStateWithAnExcludedValueIsAnError) {
    // 0 and 2^30 step to themselves, so the same excluded value would come back for ever.
    NyxRandom::_internalSeed = 0;
    EXPECT_THROW(NyxRandom::intRanged(0, 9, {0}), nyx::util::NyxError);
    NyxRandom::_internalSeed = 0;
    EXPECT_THROW(NyxRandom::floatRanged(0, 1, {0.0}), nyx::util::NyxError);
    NyxRandom::_internalSeed = 1073741824;  // draws about 0.5 for ever
    EXPECT_THROW(NyxRandom::intRanged(0, 1, {1}), nyx::util::NyxError);
    NyxRandom::_internalSeed = 0;
    // A stuck state is an error only when its value is excluded: state 0 draws 0, which {5}
    // allows.
    EXPECT_EQ(NyxRandom::intRanged(0, 9, {5}), 0);
}

TEST_F(NyxRandomTest, FloatRanged) {
    // Equal bounds return the bound without a draw and still set _floatHelper.
    EXPECT_EQ(NyxRandom::floatRanged(2, 2), 2);
    EXPECT_EQ(NyxRandom::_floatHelper, 2);
    EXPECT_EQ(NyxRandom::_internalSeed, 1);

    const double r = 48271.0 / 2147483647.0;
    // Bounds are ordered, so 180..-180 draws -180 + r * 360, and the loop shows 180 itself is
    // never reached.
    EXPECT_DOUBLE_EQ(NyxRandom::floatRanged(180, -180), -180 + r * 360);
    EXPECT_DOUBLE_EQ(NyxRandom::_floatHelper, -180 + r * 360);
    for (int i = 0; i < 2000; i++) {
        const double v = NyxRandom::floatRanged(180, -180);
        ASSERT_GE(v, -180);
        ASSERT_LT(v, 180);
    }
}

TEST_F(NyxRandomTest, FloatRangedNeverReturnsItsUpperBound) {
    // Here low + r * (high - low) rounds to high.
    NyxRandom::_internalSeed = BEFORE_LARGEST;
    // 2147483645 + r is just below 2147483646 but rounds up to it in double, yet the result stays
    // below high.
    const double v = NyxRandom::floatRanged(2147483645, 2147483646);
    EXPECT_LT(v, 2147483646.0);
    EXPECT_GE(v, 2147483645.0);
    // A range wider than the largest double does not overflow to infinity.
    NyxRandom::_internalSeed = 0;
    // high - low is 3.4e308, beyond the largest double, yet results stay finite; state 0 gives low
    // exactly.
    EXPECT_EQ(NyxRandom::floatRanged(-1.7e308, 1.7e308), -1.7e308);
    NyxRandom::_internalSeed = BEFORE_LARGEST;
    const double w = NyxRandom::floatRanged(-1.7e308, 1.7e308);
    EXPECT_TRUE(std::isfinite(w));
    EXPECT_LT(w, 1.7e308);
}

TEST_F(NyxRandomTest, FloatRangedExcludesExactValues) {
    const double excluded = NyxRandom::floatRanged(0, 10);
    NyxRandom::set_globalSeed(1);
    // The first draw from seed 1 is the excluded value, so a second draw is made; -1.0 lies
    // outside the range and has no effect.
    const double v = NyxRandom::floatRanged(0, 10, {excluded, -1.0});
    EXPECT_NE(v, excluded);
    EXPECT_EQ(drawsSince(1), 2);
}

TEST_F(NyxRandomTest, ChanceRollAndSignMakeOneDrawEach) {
    // chanceRoll draws even at 0 and 100, where the outcome is fixed, so 50 rounds make 100 draws.
    for (int i = 0; i < 50; i++) {
        EXPECT_FALSE(NyxRandom::chanceRoll(0));
        EXPECT_TRUE(NyxRandom::chanceRoll(100));
    }
    EXPECT_EQ(drawsSince(1), 100);
    NyxRandom::set_globalSeed(1);
    EXPECT_EQ(NyxRandom::sign(100), 1);
    EXPECT_EQ(NyxRandom::sign(0), -1);
    // sign also draws once per call; with no argument it gives -1 for a roll of about 0.60.
    EXPECT_EQ(NyxRandom::sign(), -1);  // the third float from seed 1 is about 0.60
    EXPECT_EQ(drawsSince(1), 3);
}

TEST_F(NyxRandomTest, WeightedPick) {
    NyxRandom::_intHelper = 7;
    // An empty or all-zero list returns the earlier _intHelper, here 7, and makes no draw.
    EXPECT_EQ(NyxRandom::weightedPick({}), 7);
    EXPECT_EQ(NyxRandom::weightedPick({0, 0}), 7);
    EXPECT_EQ(NyxRandom::_internalSeed, 1);  // a zero sum makes no draw

    // The first draw from seed 1 is tiny, so the first weight above 0 wins.
    EXPECT_EQ(NyxRandom::weightedPick({0, 5, 5}), 1);
    EXPECT_EQ(NyxRandom::_intHelper, 1);
    EXPECT_EQ(drawsSince(1), 1);
    NyxRandom::_internalSeed = BEFORE_LARGEST;
    // The largest draw falls in the last quarter of four equal weights, giving index 3.
    EXPECT_EQ(NyxRandom::weightedPick({1, 1, 1, 1}), 3);
}

TEST_F(NyxRandomTest, ColorDrawCountsAndAlpha) {
    struct Case { int32_t min, max, alpha; bool grey; int draws; uint32_t alphaBits; };
    // Each channel takes one draw, grey one for all three, equal bounds none; alpha is bounded to
    // 0..255, and as the rows show, 1 gives FF like 255 while 128 gives 80.
    const Case cases[] = {
        {0, 255, 255, false, 3, 0xFF000000u},
        {0, 255, 255, true, 1, 0xFF000000u},
        {0, 255, 1, false, 3, 0xFF000000u},
        {0, 255, 0, false, 3, 0x00000000u},
        {0, 255, 128, false, 3, 0x80000000u},
        {300, -4, 999, false, 3, 0xFF000000u},  // bounded to 0..255 and ordered
        {9, 9, 255, false, 0, 0xFF000000u},
    };
    for (const auto& c : cases) {
        NyxRandom::set_globalSeed(1);
        const uint32_t color = static_cast<uint32_t>(NyxRandom::color(c.min, c.max, c.alpha, c.grey));
        EXPECT_EQ(drawsSince(1), c.draws);
        EXPECT_EQ(color & 0xFF000000u, c.alphaBits);
        if (c.grey) {
            EXPECT_EQ((color >> 16) & 0xFF, (color >> 8) & 0xFF);
            EXPECT_EQ((color >> 8) & 0xFF, color & 0xFF);
        }
    }
    NyxRandom::set_globalSeed(1);
    // With both bounds 9 each channel is 9 and alpha defaults to 255.
    EXPECT_EQ(static_cast<uint32_t>(NyxRandom::color(9, 9)), 0xFF090909u);
}

TEST_F(NyxRandomTest, ColorExtDrawsNoAlphaByDefault) {
    const uint32_t color = static_cast<uint32_t>(NyxRandom::colorExt());
    // By default colorExt draws red, green and blue and leaves alpha at 255 without a draw.
    EXPECT_EQ(drawsSince(1), 3);
    EXPECT_EQ(color >> 24, 0xFFu);
    EXPECT_EQ(NyxRandom::_alpha, 255);

    NyxRandom::set_globalSeed(1);
    // Fixed channel ranges take no draw, so the single draw goes to alpha over 0..1, and its tiny
    // value gives 0.
    NyxRandom::colorExt(10, 10, 20, 20, 30, 30, 0, 1);
    EXPECT_EQ(drawsSince(1), 1);
    EXPECT_EQ(NyxRandom::_red, 10);
    EXPECT_EQ(NyxRandom::_green, 20);
    EXPECT_EQ(NyxRandom::_blue, 30);
    EXPECT_EQ(NyxRandom::_alpha, 0);  // the first draw is tiny
}

TEST_F(NyxRandomTest, GetObjectPicksWithinTheGivenIndices) {
    std::vector<std::shared_ptr<int>> empty;
    // An empty vector gives nullptr without a draw.
    EXPECT_EQ(NyxRandom::getObject(empty), nullptr);
    EXPECT_EQ(NyxRandom::_internalSeed, 1);

    const std::vector<int> ten = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    struct Case { int32_t start, end, low, high; };
    // Elements equal their indices, so the value picked is the index drawn: 5..0 picks from 0..5,
    // an end of 99 or 0 from the whole vector, and a start of -3 from 0.
    const Case cases[] = {{2, 4, 2, 4}, {5, 0, 0, 5}, {0, 99, 0, 9}, {0, 0, 0, 9}, {-3, 2, 0, 2}};
    for (const auto& c : cases) {
        // The smallest draw gives the lower bound, the largest the upper.
        NyxRandom::_internalSeed = 0;
        EXPECT_EQ(NyxRandom::getObject(ten, c.start, c.end), c.low) << c.start << "," << c.end;
        NyxRandom::_internalSeed = BEFORE_LARGEST;
        EXPECT_EQ(NyxRandom::getObject(ten, c.start, c.end), c.high) << c.start << "," << c.end;
    }
}

TEST_F(NyxRandomTest, GetObjectPastTheEndGivesNothing) {
    std::vector<std::shared_ptr<int>> three = {std::make_shared<int>(0), std::make_shared<int>(1),
                                               std::make_shared<int>(2)};
    // start 5 and end 7: end becomes the last index 2, the draw runs over 2..5.
    NyxRandom::_internalSeed = BEFORE_LARGEST;
    // The largest draw lands on index 5, past the three elements, giving nullptr; the smallest
    // lands on index 2.
    EXPECT_EQ(NyxRandom::getObject(three, 5, 7), nullptr);
    NyxRandom::_internalSeed = 0;
    EXPECT_EQ(NyxRandom::getObject(three, 5, 7), three[2]);
}

TEST_F(NyxRandomTest, ShuffleDrawsTwicePerSwap) {
    std::vector<int> a = {1, 2, 3, 4, 5};
    // A count of zero or less, a single element or an empty vector makes no draw and returns the
    // vector as given.
    EXPECT_EQ(&NyxRandom::shuffleArray(a, 0), &a);
    EXPECT_EQ(NyxRandom::_internalSeed, 1);
    NyxRandom::shuffleArray(a, -3);
    EXPECT_EQ(NyxRandom::_internalSeed, 1);

    std::vector<int> one = {42};
    NyxRandom::shuffleArray(one, 10);
    EXPECT_EQ(NyxRandom::_internalSeed, 1);
    EXPECT_EQ(one, std::vector<int>{42});

    std::vector<int> empty;
    NyxRandom::shuffleArray(empty, 10);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(NyxRandom::_internalSeed, 1);

    // From seed 1: the first two draws give indices 0 and 0 (r tiny and r = 0.085).
    NyxRandom::shuffleArray(a, 1);
    EXPECT_EQ(drawsSince(1), 2);
    EXPECT_EQ(NyxRandom::_intHelper2, 0);
    EXPECT_EQ(NyxRandom::_intHelper3, 0);
    NyxRandom::set_globalSeed(1);
    NyxRandom::shuffleArray(a, 4);
    EXPECT_EQ(drawsSince(1), 8);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    // Swaps only reorder, so sorting gives back the original values.
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5}));
}
