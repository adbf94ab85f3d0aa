/*
 * Checks NyxStringUtil's static formatting and parsing helpers by comparing each call with a fixed
 * expected string or vector. Most cases sit in small tables and run through one loop per test. The
 * parsers return an optional, and the tests show that empty input yields no value rather than an
 * empty vector. Debug output uses a variant of values, and the tests show how each alternative is
 * printed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "nyx/util/NyxStringUtil.h"

using nyx::util::LabelValuePair;
using nyx::util::NyxStringUtil;

namespace {
// A type that has only a toString method; formatArray and getDebugString print a pointer to it
// through that method and print an empty pointer as "null".
struct Named {
    std::string toString() const { return "named"; }
};
}  // namespace

TEST(NyxStringUtil, FormatTime) {
    // showMS adds two hundredths digits after minutes:seconds; they are truncated, not rounded:
    // 125.456 gives "2:05.45" and 59.999 gives "0:59.99" rather than "1:00.00".
    struct Case { double seconds; bool showMS; const char* text; };
    const Case cases[] = {
        {65.5, false, "1:05"}, {65.5, true, "1:05.50"}, {125.456, true, "2:05.45"},
        {59.999, true, "0:59.99"}, {600, false, "10:00"}, {0, true, "0:00.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(NyxStringUtil::formatTime(c.seconds, c.showMS), c.text);
}

TEST(NyxStringUtil, FormatTicks) {
    // The result is the absolute gap in ticks over 1000 with an "s" suffix, so the order of the
    // arguments does not matter, and a whole number prints with no decimals.
    EXPECT_EQ(NyxStringUtil::formatTicks(1000, 2500), "1.5s");
    EXPECT_EQ(NyxStringUtil::formatTicks(2500, 1000), "1.5s");
    EXPECT_EQ(NyxStringUtil::formatTicks(0, 2000), "2s");
    // The minimum and maximum 32-bit ints are 4294967295 ticks apart; the expected text shows the
    // gap is computed without wrapping.
    EXPECT_EQ(NyxStringUtil::formatTicks(-2147483647 - 1, 2147483647), "4294967.295s");
}

TEST(NyxStringUtil, FormatArrayUsesTheGeneralConversion) {
    EXPECT_EQ(NyxStringUtil::formatArray(std::vector<int32_t>{1, 2, 3}), "1, 2, 3");
    EXPECT_EQ(NyxStringUtil::formatArray(std::vector<int32_t>{}), "");
    // 0.1 + 0.2 is not exactly 0.3 as a double, yet it prints as "0.3", so doubles are written in
    // a short form rather than at full precision.
    EXPECT_EQ(NyxStringUtil::formatArray(std::vector<double>{1.5, 2.0, 0.1 + 0.2}), "1.5, 2, 0.3");
    std::vector<std::shared_ptr<Named>> objects = {std::make_shared<Named>(), nullptr};
    EXPECT_EQ(NyxStringUtil::formatArray(objects), "named, null");
    // The list holds one value of each alternative that DebugValue can hold: bool, null, string,
    // int and double.
    std::vector<nyx::util::DebugValue> mixed = {true, nullptr, std::string("a"), 7, 2.5};
    EXPECT_EQ(NyxStringUtil::formatArray(mixed), "true, null, a, 7, 2.5");
}

TEST(NyxStringUtil, FormatStringMapListsKeys) {
    std::map<std::string, int> map = {{"a", 1}, {"b", 2}};
    // Only the keys are printed, in the map's sorted order; the values are ignored.
    EXPECT_EQ(NyxStringUtil::formatStringMap(map), "a, b");
    EXPECT_EQ(NyxStringUtil::formatStringMap(std::map<std::string, int>{}), "");
}

TEST(NyxStringUtil, FormatMoney) {
    struct Case { double amount; bool showDecimal, english; const char* text; };
    // Amounts below one lose their leading zero (0.5 gives ".50"), and the non-English form swaps
    // the roles of the comma and the point.
    const Case cases[] = {
        {1234567.891, true, true, "1,234,567.89"},
        {1234567.891, true, false, "1.234.567,89"},
        {1234567.891, false, true, "1,234,567"},
        {1005.05, true, true, "1,005.05"},
        {12.5, true, true, "12.50"},
        {0.5, true, true, ".50"},
        {0, true, true, ".00"},
        {1000000, false, true, "1,000,000"},
        {3000000000.25, true, true, "3,000,000,000.25"},  // past the 32-bit range
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NyxStringUtil::formatMoney(c.amount, c.showDecimal, c.english), c.text) << c.amount;
    }
    // An infinite amount prints as the largest 32-bit signed int, with the default separators
    // giving commas.
    EXPECT_EQ(NyxStringUtil::formatMoney(INFINITY, false), "2,147,483,647");
}

TEST(NyxStringUtil, FilterDigits) {
    // Only the digits are kept, so a sign, a decimal point and an exponent letter are all dropped:
    // "-4.5e2" becomes "452".
    EXPECT_EQ(NyxStringUtil::filterDigits("a1b2c3"), "123");
    EXPECT_EQ(NyxStringUtil::filterDigits(""), "");
    EXPECT_EQ(NyxStringUtil::filterDigits("-4.5e2"), "452");
}

TEST(NyxStringUtil, HtmlFormatNestsTagsOutward) {
    EXPECT_EQ(NyxStringUtil::htmlFormat("Hi"), "<font size='12' color='#FFFFFF'>Hi</font>");
    // The three flags are bold, italic and underline, in that order; the font tag is always
    // innermost, then b, i and u going outward.
    EXPECT_EQ(NyxStringUtil::htmlFormat("Hi", 12, "FFFFFF", true, false, true),
              "<u><b><font size='12' color='#FFFFFF'>Hi</font></b></u>");
    EXPECT_EQ(NyxStringUtil::htmlFormat("x", 8, "00FF00", true, true, true),
              "<u><i><b><font size='8' color='#00FF00'>x</font></b></i></u>");
}

TEST(NyxStringUtil, GetDomain) {
    struct Case { const char* url; const char* domain; };
    // The scheme, port and path are dropped, and only the last two labels of the host are kept; a
    // file URL gives "local".
    const Case cases[] = {
        {"http://www.example.com/index.html", "example.com"},
        {"https://a.b.example.org:8080/x", "example.org"},
        {"http://localhost:8000/", "localhost"},
        {"file:///home/user", "local"},
        {"http://example.com/", "example.com"},
    };
    for (const auto& c : cases) EXPECT_EQ(NyxStringUtil::getDomain(c.url), c.domain) << c.url;
}

TEST(NyxStringUtil, ToIntArray) {
    // A field that does not start with a number becomes 0, and so does an empty field; surrounding
    // spaces are allowed.
    EXPECT_EQ(NyxStringUtil::toIntArray("1,2, 3,x"), (std::vector<int32_t>{1, 2, 3, 0}));
    EXPECT_EQ(NyxStringUtil::toIntArray("0x1F"), (std::vector<int32_t>{31}));
    // Either hex prefix is accepted, and 0xFFFFFFFF wraps to -1 as a 32-bit int. A leading sign is
    // read, and trailing junk after the digits is ignored, so "12abc" gives 12.
    EXPECT_EQ(NyxStringUtil::toIntArray("0XFFFFFFFF,-7,+8,12abc"), (std::vector<int32_t>{-1, -7, 8, 12}));
    EXPECT_EQ(NyxStringUtil::toIntArray("1,,2"), (std::vector<int32_t>{1, 0, 2}));
    EXPECT_FALSE(NyxStringUtil::toIntArray("").has_value());
}

TEST(NyxStringUtil, ToFloatArray) {
    EXPECT_EQ(NyxStringUtil::toFloatArray("1.5,2"), (std::vector<double>{1.5, 2}));
    // The leading number of each field is read (" -2.5e1x" gives -25, ".5" gives 0.5); a field
    // with no number gives NaN, and so does "inf" rather than infinity.
    auto parsed = NyxStringUtil::toFloatArray(" -2.5e1x, .5,abc,inf");
    ASSERT_TRUE(parsed.has_value());
    ASSERT_EQ(parsed->size(), 4u);
    EXPECT_EQ((*parsed)[0], -25);
    EXPECT_EQ((*parsed)[1], 0.5);
    EXPECT_TRUE(std::isnan((*parsed)[2]));
    EXPECT_TRUE(std::isnan((*parsed)[3]));
    EXPECT_FALSE(NyxStringUtil::toFloatArray("").has_value());
}

TEST(NyxStringUtil, ArrayToCSV) {
    const std::vector<int32_t> grid = {1, 0, 1, 0, 0, 1};
    EXPECT_EQ(NyxStringUtil::arrayToCSV(grid, 3), "1, 0, 1\n0, 0, 1");
    EXPECT_EQ(NyxStringUtil::arrayToCSV(grid, 3, true), "0, 1, 0\n1, 1, 0");
    // An incomplete last row is dropped: 5 values at width 2 give two rows, and 5 is lost.
    EXPECT_EQ(NyxStringUtil::arrayToCSV({1, 2, 3, 4, 5}, 2), "1, 2\n3, 4");
    EXPECT_EQ(NyxStringUtil::arrayToCSV({2, 0, 5}, 3, true), "2, 1, 5");
    // A width larger than the array, zero or negative gives an empty string.
    EXPECT_EQ(NyxStringUtil::arrayToCSV(grid, 7), "");
    EXPECT_EQ(NyxStringUtil::arrayToCSV(grid, 0), "");
    EXPECT_EQ(NyxStringUtil::arrayToCSV(grid, -2), "");
}

TEST(NyxStringUtil, DebugString) {
    // Doubles are rounded to three decimals (1.23456 gives 1.235), pairs are joined by " | ", and
    // the whole is wrapped in parentheses.
    EXPECT_EQ(NyxStringUtil::getDebugString({{"x", 1.23456}, {"visible", true}}),
              "(x: 1.235 | visible: true)");
    EXPECT_EQ(NyxStringUtil::getDebugString({{"y", 2}}), "(y: 2)");
    // An empty list prints only the closing parenthesis.
    EXPECT_EQ(NyxStringUtil::getDebugString({}), ")");
    EXPECT_EQ(NyxStringUtil::getDebugString({{"name", std::string("a b")}, {"none", nullptr}}),
              "(name: a b | none: null)");
    std::shared_ptr<Named> missing;
    EXPECT_EQ(NyxStringUtil::getDebugString({{"o", std::make_shared<Named>()}, {"m", missing}}),
              "(o: named | m: null)");
    // A NaN value passed through LabelValuePair::weak prints as "nan".
    EXPECT_EQ(NyxStringUtil::getDebugString({LabelValuePair::weak("n", std::nan(""))}), "(n: nan)");
}
