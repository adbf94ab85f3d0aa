// The replay text: writing records, reading lines and whole texts, and text that is not
// trustworthy (hostile numbers, malformed and out-of-order lines).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "nyx/system/replay/FrameRecord.h"
#include "nyx/system/replay/NyxReplay.h"

namespace {

using nyx::system::replay::CodeValuePair;
using nyx::system::replay::CodeValuePairs;
using nyx::system::replay::FrameRecord;
using nyx::system::replay::MouseRecord;
using nyx::system::replay::NyxReplay;
using nyx::system::replay::ReplayInteger;

using Pairs = std::vector<std::pair<int, int>>;

struct Mouse {
    double x, y;
    int button, wheel;
    bool operator==(const Mouse&) const = default;
};

std::shared_ptr<CodeValuePairs> pairs(const Pairs& list) {
    auto result = std::make_shared<CodeValuePairs>();
    for (auto [code, value] : list) result->push_back(std::make_shared<CodeValuePair>(code, value));
    return result;
}

Pairs pairsOf(const FrameRecord& record) {
    Pairs result;
    if (record.keys) {
        for (const auto& pair : *record.keys) result.emplace_back(pair->code, pair->value);
    }
    return result;
}

std::optional<Mouse> mouseOf(const FrameRecord& record) {
    if (!record.mouse) return std::nullopt;
    return Mouse{record.mouse->x, record.mouse->y, record.mouse->button, record.mouse->wheel};
}

TEST(ReplayTextTest, RecordLinesOfTheExamples) {
    FrameRecord step12;
    step12.create(12, pairs({{65, 2}}), std::make_shared<MouseRecord>(100, 50, 0, 0));
    EXPECT_EQ(step12.save(), "12k65:2m100,50,0,0");

    FrameRecord step40;
    step40.create(40, pairs({{37, 1}, {38, 1}}));
    EXPECT_EQ(step40.save(), "40k37:1,38:1m");

    FrameRecord step7;
    step7.create(7, nullptr, std::make_shared<MouseRecord>(3, 4, 2, 0));
    EXPECT_EQ(step7.save(), "7km3,4,2,0");

    // A key and no mouse report: nothing after the "m".
    FrameRecord keyOnly;
    keyOnly.create(5, pairs({{65, 1}}));
    EXPECT_EQ(keyOnly.save(), "5k65:1m");

    // Negative numbers carry their sign; an empty key list writes nothing.
    FrameRecord negative;
    negative.create(0, std::make_shared<CodeValuePairs>(), std::make_shared<MouseRecord>(-3, -7, -2, -120));
    EXPECT_EQ(negative.save(), "0km-3,-7,-2,-120");
}

TEST(ReplayTextTest, CreateRoundsTheFrameDown) {
    const std::vector<std::pair<double, int>> cases = {
        {4.7, 4}, {4.0, 4}, {0.2, 0}, {-0.5, -1}, {NAN, 0}, {1e12, std::numeric_limits<int32_t>::max()}};
    for (auto [given, expected] : cases) {
        FrameRecord record;
        EXPECT_EQ(record.create(given).frame, expected) << given;
    }
}

TEST(ReplayTextTest, PositionsAreWrittenAsTenSignificantDigitsAndReadAsIntegers) {
    FrameRecord record;
    auto mouse = std::make_shared<MouseRecord>(0, 0, 1, 0);
    mouse->x = 2.5;
    mouse->y = 1e15;
    record.create(3, nullptr, mouse);
    EXPECT_EQ(record.save(), "3km2.5,1e+15,1,0");
    mouse->x = 1.0 / 3.0;
    mouse->y = 123456789012.0;
    EXPECT_EQ(record.save(), "3km0.3333333333,1.23456789e+11,1,0");

    // Read back like strtol: the leading digits only.
    FrameRecord read;
    read.load("3km2.5,1e+15,1,0");
    EXPECT_EQ(mouseOf(read), (Mouse{2, 1, 1, 0}));
}

TEST(ReplayTextTest, IntegersReadLikeStrtol) {
    const int64_t big = int64_t{1} << 40;  // beyond 32 bits either way
    struct Case {
        const char* text;
        int64_t value;
        bool digits;
    };
    const Case cases[] = {
        {"42", 42, true},          {"  42", 42, true},     {" \t-17", -17, true},   {"+5", 5, true},
        {"12abc", 12, true},       {"3.9", 3, true},       {"1e5", 1, true},        {"0x1F", 31, true},
        {"0X1f", 31, true},        {"-0x10", -16, true},   {" 0xff", 255, true},    {"0x", 0, true},
        {"0xg", 0, true},          {"", 0, false},         {"abc", 0, false},       {"-", 0, false},
        {"--5", 0, false},         {"x12", 0, false},      {"2147483647", 2147483647, true},
        {"99999999999999999999999", big, true},            {"-99999999999999999999999", -big, true},
    };
    for (const auto& c : cases) {
        const auto read = ReplayInteger::read(c.text);
        EXPECT_EQ(read.value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(read.digits, c.digits) << '"' << c.text << '"';
    }
    EXPECT_EQ(ReplayInteger::read("99999999999").clamped(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(ReplayInteger::read("-99999999999").clamped(), std::numeric_limits<int32_t>::min());
}

struct LineCase {
    std::string line;
    bool usable;
    int frame;
    Pairs keys;
    std::optional<Mouse> mouse;
};

void expectLines(const std::vector<LineCase>& cases) {
    for (const auto& c : cases) {
        FrameRecord record;
        EXPECT_EQ(record.read(c.line), c.usable) << c.line;
        EXPECT_EQ(record.frame, c.frame) << c.line;
        EXPECT_EQ(pairsOf(record), c.keys) << c.line;
        EXPECT_EQ(mouseOf(record), c.mouse) << c.line;
        // A pair list exists only when it holds a pair.
        EXPECT_EQ(record.keys == nullptr, c.keys.empty()) << c.line;
    }
}

TEST(ReplayTextTest, ReadingLines) {
    const std::vector<LineCase> cases = {
        // The Part's own lines.
        {"12k65:2m100,50,0,0", true, 12, {{65, 2}}, Mouse{100, 50, 0, 0}},
        {"40k37:1,38:1m", true, 40, {{37, 1}, {38, 1}}, std::nullopt},
        {"7km3,4,2,0", true, 7, {}, Mouse{3, 4, 2, 0}},
        {"12km", true, 12, {}, std::nullopt},
        {"3k65:1:2,66:2m", true, 3, {{66, 2}}, std::nullopt},
        {"3k65:2m10,20,1", true, 3, {{65, 2}}, std::nullopt},
        // Further mouse numbers are ignored.
        {"3k65:2m10,20,1,0,99", true, 3, {{65, 2}}, Mouse{10, 20, 1, 0}},
        // Hexadecimal after "0x", blanks and signs as strtol takes them.
        {"0x1Fk0x41:2m0x10,-5,-2,-3", true, 31, {{65, 2}}, Mouse{16, -5, -2, -3}},
        {"  7k 65:+1m", true, 7, {{65, 1}}, std::nullopt},
        // No "k": a frame only; no "m": keys only.
        {"9", true, 9, {}, std::nullopt},
        {"8k65:1", true, 8, {{65, 1}}, std::nullopt},
        // Only the first two "k" pieces and "m" parts count.
        {"5k65:2k66:2m1,2,0,0", true, 5, {{65, 2}}, std::nullopt},
        {"5k65:2m1,2,0,0m3,4,0,0", true, 5, {{65, 2}}, Mouse{1, 2, 0, 0}},
        // A line feed's carriage return ends a number like any other character.
        {"5k65:2m1,2,0,0\r", true, 5, {{65, 2}}, Mouse{1, 2, 0, 0}},
        {"5k65:2\r", true, 5, {{65, 2}}, std::nullopt},
        // Malformed numbers read as 0; negative positions and wheels are real.
        {"5k65:xm", true, 5, {{65, 0}}, std::nullopt},
        {"5k:m", true, 5, {{0, 0}}, std::nullopt},
        {"5k,,::,m", true, 5, {}, std::nullopt},
        {"5km-4,-6,1,-120", true, 5, {}, Mouse{-4, -6, 1, -120}},
        {"5km,,,", true, 5, {}, Mouse{0, 0, 0, 0}},
        {"2147483647k", true, 2147483647, {}, std::nullopt},
    };
    expectLines(cases);
}

TEST(ReplayTextTest, HostileLinesAreSkippedOrTrimmedToWhatPlaybackCanTake) {
    const std::vector<LineCase> cases = {
        // A frame that is no step number: the whole line is unusable.
        {"-1k65:2m", false, 0, {}, std::nullopt},
        {"-0x5k65:2m", false, 0, {}, std::nullopt},
        {"2147483648k65:2m", false, 0, {}, std::nullopt},
        {"99999999999999999999k65:2m", false, 0, {}, std::nullopt},
        {"abck65:2m1,2,0,0", false, 0, {}, std::nullopt},
        {"k65:2m1,2,0,0", false, 0, {}, std::nullopt},
        {"hello world", false, 0, {}, std::nullopt},
        {std::string("\0\xff\x80k65:2m", 9), false, 0, {}, std::nullopt},
        // Codes outside 0..255 and values that are no key state are dropped pair by pair.
        {"5k256:1,-1:1,99999999999:2,0x100:1,65:3,65:-2,66:1,0xFF:2,0:2m", true, 5, {{66, 1}, {255, 2}, {0, 2}},
         std::nullopt},
        {"5k4294967361:2m", true, 5, {}, std::nullopt},  // 2^32 + 65 must not wrap to 65
        {"5k65:4294967298m", true, 5, {}, std::nullopt},
        {"5k65:-1,66:0m", true, 5, {{65, -1}, {66, 0}}, std::nullopt},
        // A mouse whose button is no button state, or whose numbers pass 32 bits, is dropped.
        {"5km1,2,7,0", true, 5, {}, std::nullopt},
        {"5km1,2,-3,0", true, 5, {}, std::nullopt},
        {"5km1,2,-2,0", true, 5, {}, Mouse{1, 2, -2, 0}},
        {"5km99999999999,2,0,0", true, 5, {}, std::nullopt},
        {"5km1,-99999999999,0,0", true, 5, {}, std::nullopt},
        {"5km1,2,0,4294967296", true, 5, {}, std::nullopt},
    };
    expectLines(cases);
    // load() reads the same way and hands back the record.
    FrameRecord record;
    EXPECT_EQ(&record.load("12k65:2m"), &record);
    EXPECT_EQ(pairsOf(record), (Pairs{{65, 2}}));
    EXPECT_EQ(record.load("-1k65:2m").keys, nullptr);
}

std::vector<int> framesOf(const NyxReplay& replay) {
    std::vector<int> frames;
    for (const auto& record : *replay._frames) frames.push_back(record->frame);
    return frames;
}

TEST(ReplayTextTest, LoadingAndSavingAWholeText) {
    NyxReplay replay;
    replay.load("42\n1k65:2m\n3k66:1m100,50,0,0\n");
    EXPECT_EQ(replay.seed, 42);
    EXPECT_EQ(replay.frameCount, 2);
    EXPECT_EQ(framesOf(replay), (std::vector<int>{1, 3}));
    EXPECT_EQ(replay.save(), "42\n1k65:2m\n3k66:1m100,50,0,0\n");

    // Lines of three characters or fewer are skipped, "12km" is read.
    replay.load("7\n8km\n\n12km\n");
    EXPECT_EQ(replay.seed, 7);
    EXPECT_EQ(framesOf(replay), (std::vector<int>{12}));
    EXPECT_EQ(replay.save(), "7\n12km\n");

    // A record with neither keys nor mouse below frame 10, read from a longer line, writes a
    // line that reads back as the same record instead of one reading would skip.
    replay.load("7\n1k,m\n4k65:2m\n9k,,m\n");
    EXPECT_EQ(framesOf(replay), (std::vector<int>{1, 4, 9}));
    const auto saved = replay.save();
    EXPECT_EQ(saved, "7\n1k,m\n4k65:2m\n9k,m\n");
    NyxReplay again;
    again.load(saved.value_or(""));
    EXPECT_EQ(framesOf(again), (std::vector<int>{1, 4, 9}));
    EXPECT_EQ(again.save(), saved);
    FrameRecord empty;
    EXPECT_EQ(empty.create(0).save(), "0k,m");
    EXPECT_EQ(empty.create(10).save(), "10km");

    // Only the seed: no records, and save gives nothing rather than the seed alone.
    replay.load("99\n");
    EXPECT_EQ(replay.frameCount, 0);
    EXPECT_EQ(replay.save(), std::nullopt);
    replay.load("");
    EXPECT_EQ(replay.seed, 0);
    EXPECT_EQ(replay.save(), std::nullopt);

    // Windows line ends, a hexadecimal and a saturated seed.
    replay.load("0x10\r\n1k65:2m\r\n");
    EXPECT_EQ(replay.seed, 16);
    EXPECT_EQ(replay.frameCount, 1);
    replay.load("99999999999\n");
    EXPECT_EQ(replay.seed, std::numeric_limits<int32_t>::max());
}

TEST(ReplayTextTest, LoadSkipsUnusableAndOutOfOrderLinesAndRewinds) {
    NyxReplay replay;
    replay.frame = 9;
    replay._marker = 3;
    replay.finished = true;
    // A record not after the one before would never come due and would hold up the rest.
    replay.load("5\n"
                "garbage line\n"
                "-4k65:2m\n"
                "2k65:2m\n"
                "2k66:2m\n"
                "1k67:2m\n"
                "99999999999k68:2m\n"
                "6k69:2m\n"
                "4k70:2m\n"
                "7k71:2m\n");
    EXPECT_EQ(framesOf(replay), (std::vector<int>{2, 6, 7}));
    EXPECT_EQ(replay.frameCount, 3);
    EXPECT_EQ(replay._marker, 0);
    EXPECT_EQ(replay.frame, 0);
    EXPECT_FALSE(replay.finished);
    EXPECT_EQ(replay.save(), "5\n2k65:2m\n6k69:2m\n7k71:2m\n");
}

TEST(ReplayTextTest, CapacityDoublesAsRecordsArrive) {
    auto textOf = [](int records) {
        std::string text = "1\n";
        for (int i = 0; i < records; i++) text += std::to_string(i) + "k65:2m\n";
        return text;
    };
    NyxReplay replay;
    replay.load(textOf(99));
    EXPECT_EQ(replay._capacity, 100);
    replay.load(textOf(100));
    EXPECT_EQ(replay._capacity, 200);
    replay.load(textOf(250));
    EXPECT_EQ(replay._capacity, 400);
    EXPECT_EQ(replay.frameCount, 250);
}

TEST(ReplayTextTest, DestroyReleasesTheRecords) {
    NyxReplay replay;
    replay.load("3\n1k65:2m1,2,0,0\n2k66:1m\n");
    auto first = (*replay._frames)[0];
    replay.destroy();
    EXPECT_EQ(replay._frames, nullptr);
    EXPECT_EQ(first->keys, nullptr);
    EXPECT_EQ(first->mouse, nullptr);
    // A destroyed replay saves nothing.
    EXPECT_EQ(replay.save(), std::nullopt);
    replay.destroy();  // twice is harmless
}

// Random text over the replay's own alphabet never throws, and what is read is always fit
// for playback: frames rising from 0, key codes 0..255, key and button states on their scales.
TEST(ReplayTextTest, ArbitraryTextLoadsIntoPlayableRecords) {
    const std::string alphabet = "0123456789kmx:,-+ \n\r\tKMaf";
    std::mt19937 random(20261214);
    for (int round = 0; round < 2000; round++) {
        std::string text;
        const int length = static_cast<int>(random() % 200);
        for (int i = 0; i < length; i++) text += alphabet[random() % alphabet.size()];
        NyxReplay replay;
        ASSERT_NO_THROW(replay.load(text)) << text;
        int previous = -1;
        for (const auto& record : *replay._frames) {
            EXPECT_GT(record->frame, previous) << text;
            previous = record->frame;
            for (auto [code, value] : pairsOf(*record)) {
                EXPECT_TRUE(code >= 0 && code <= 255) << text;
                EXPECT_TRUE(value >= -1 && value <= 2) << text;
            }
            if (record->mouse) {
                EXPECT_TRUE(record->mouse->button >= -2 && record->mouse->button <= 2) << text;
            }
        }
        // What was read writes out and reads back the same.
        if (auto saved = replay.save()) {
            NyxReplay again;
            again.load(*saved);
            EXPECT_EQ(again.save(), saved) << text;
        }
    }
}

}  // namespace
