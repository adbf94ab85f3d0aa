/*
 * Checks NyxSort::byValues and the NyxArrayUtil helpers that work on std::vector. byValues must
 * return -1, 0 or 1 according to the sort order, and give 0 when a NaN is involved. setLength must
 * only truncate. indexOf must match by value, honour a start index, and compare shared pointers by
 * identity. fastSplice must remove an element by moving the last element into its slot.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "nyx/util/NyxArrayUtil.h"
#include "nyx/util/NyxSort.h"

using nyx::util::NyxArrayUtil;
using nyx::util::NyxSort;

TEST(NyxSort, ByValues) {
    // Descending order flips the sign of the ascending result; equal values and a NaN on either
    // side both give 0.
    struct Case { int32_t order; double a, b; int32_t expected; };
    const Case cases[] = {
        {NyxSort::ASCENDING, 1, 2, -1}, {NyxSort::ASCENDING, 2, 1, 1},
        {NyxSort::DESCENDING, 1, 2, 1}, {NyxSort::DESCENDING, 2, 1, -1},
        {NyxSort::ASCENDING, 3, 3, 0}, {NyxSort::DESCENDING, 3, 3, 0},
        {NyxSort::ASCENDING, std::nan(""), 3, 0}, {NyxSort::DESCENDING, 3, std::nan(""), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NyxSort::byValues(c.order, c.a, c.b), c.expected) << c.order << ": " << c.a << "," << c.b;
    }
}

TEST(NyxArrayUtil, SetLengthOnlyShrinks) {
    struct Case { int32_t length; std::vector<int> expected; };
    // A length past the end, or a negative one, leaves the vector unchanged; only lengths below
    // the size cut it.
    const Case cases[] = {{5, {1, 2, 3}}, {3, {1, 2, 3}}, {1, {1}}, {0, {}}, {-1, {1, 2, 3}}};
    for (const auto& c : cases) {
        std::vector<int> a = {1, 2, 3};
        NyxArrayUtil::setLength(a, c.length);
        EXPECT_EQ(a, c.expected) << c.length;
    }
}

TEST(NyxArrayUtil, IndexOfValues) {
    const std::vector<int32_t> a = {4, 7, 7};
    EXPECT_EQ(NyxArrayUtil::indexOf(a, 7), 1);
    // Starting at index 2 skips the 7 at index 1; starts of 3 or 99 lie past the end and give -1.
    EXPECT_EQ(NyxArrayUtil::indexOf(a, 7, 2), 2);
    EXPECT_EQ(NyxArrayUtil::indexOf(a, 7, 3), -1);
    EXPECT_EQ(NyxArrayUtil::indexOf(a, 7, 99), -1);
    EXPECT_EQ(NyxArrayUtil::indexOf(a, 5), -1);
    // A negative start still finds 4 at index 0.
    EXPECT_EQ(NyxArrayUtil::indexOf(a, 4, -3), 0);
    // NaN never equals itself, so the search fails even though the value is present.
    EXPECT_EQ(NyxArrayUtil::indexOf(std::vector<double>{std::nan("")}, std::nan("")), -1);
    EXPECT_EQ(NyxArrayUtil::indexOf(std::vector<std::string>{"a", "b"}, std::string("b")), 1);
}

TEST(NyxArrayUtil, IndexOfObjectsByIdentity) {
    struct Base { virtual ~Base() = default; int v = 0; };
    struct Derived : Base {};
    auto a = std::make_shared<Derived>();
    auto b = std::make_shared<Derived>();
    const std::vector<std::shared_ptr<Base>> list = {a, nullptr, b};
    // `b` is passed as shared_ptr<Derived> while the list holds shared_ptr<Base>, and it is still
    // found at index 2 because the same object is matched.
    EXPECT_EQ(NyxArrayUtil::indexOf(list, b), 2);  // held as the base, asked as the derived
    EXPECT_EQ(NyxArrayUtil::indexOf(list, std::shared_ptr<Base>()), 1);  // null finds the empty slot
    EXPECT_EQ(NyxArrayUtil::indexOf(list, std::make_shared<Derived>()), -1);  // equal, not the same
}

TEST(NyxArrayUtil, FastSpliceMovesTheLastIntoTheGap) {
    struct Case { char removed; std::string expected; };
    // Removing 'b' moves the last 'd' into its slot, giving "adc"; removing the last element just
    // drops it, and an absent value leaves the vector unchanged.
    const Case cases[] = {{'b', "adc"}, {'d', "abc"}, {'a', "dbc"}, {'x', "abcd"}};
    for (const auto& c : cases) {
        std::vector<char> a = {'a', 'b', 'c', 'd'};
        // fastSplice returns a reference to the vector it was given.
        EXPECT_EQ(&NyxArrayUtil::fastSplice(a, c.removed), &a);
        EXPECT_EQ(std::string(a.begin(), a.end()), c.expected) << c.removed;
    }
    std::vector<int> one = {1};
    NyxArrayUtil::fastSplice(one, 1);
    EXPECT_TRUE(one.empty());
    // Splicing from an empty vector is a no-op.
    NyxArrayUtil::fastSplice(one, 1);
    EXPECT_TRUE(one.empty());
}
