/*
 * Tests kit::SharedObject, a named store of Value data saved under a storage root, and kit::Value
 * on its own. Each fixture test points the storage root at a fresh ScratchDir before calling
 * getLocal, so a flushed object named nyx ends up in nyx.json inside it. The tests cover round
 * trips of values, one shared object per name while it is held, name checks, damaged files moved
 * aside to .bad and then .bad2, a failed flush that throws and keeps the old file, and clear. The
 * Value tests cover typed access with fallbacks, JSON parsing limits and JSON writing.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "ScratchDir.h"
#include "kit/Error.h"
#include "kit/SharedObject.h"
#include "kit/Value.h"

using kit::SharedObject;
using kit::Value;

namespace {

class SharedObjectTest : public ::testing::Test {
protected:
    // The dir member is built before SetUp runs, so the folder already exists when it becomes the
    // storage root, and this happens before any getLocal in the test body.
    void SetUp() override { SharedObject::setStorageRoot(dir.path.string()); }
    ScratchDir dir;
};

}  // namespace

TEST_F(SharedObjectTest, ValuesComeBackBitForBitAndTypeForType) {
    {
        auto so = SharedObject::getLocal("nyx");
        Value& data = *so->get_data();
        EXPECT_TRUE(data.isRecord());
        EXPECT_EQ(data.size(), 0u);
        // These values test the saved form: a double that needs all of its significant digits, the
        // smallest subnormal 5e-324, a whole number that must stay a number, text with escaped
        // quotes and non-ASCII letters, and a negative zero whose sign must survive.
        data["volume"] = 0.7000000000000001;
        data["mute"] = true;
        data["whole"] = 3.0;
        data["tiny"] = 5e-324;
        data["name"] = "Wrenfield \"ü\"";
        data["list"] = Value(Value::List{1, false, nullptr, "x"});
        // operator[] on a missing key creates it, so this builds the nested record on the way
        // down.
        data["nested"]["deep"] = -0.0;
        EXPECT_EQ(so->flush(), kit::SharedObjectFlushStatus::FLUSHED);
        EXPECT_GT(so->get_size(), 0);
    }
    // Reopening the name after the first handle has gone out of scope checks what the saved form
    // gives back.
    auto so = SharedObject::getLocal("nyx");
    const Value& data = *so->get_data();
    ASSERT_TRUE(data.get("volume") && data.get("volume")->isNumber());
    // bit_cast compares the raw 64 bits, so the stored number must be exactly the same double and
    // not just one that prints alike.
    EXPECT_EQ(std::bit_cast<uint64_t>(data.get("volume")->asNumber()), std::bit_cast<uint64_t>(0.7000000000000001));
    ASSERT_TRUE(data.get("mute")->isBool());
    EXPECT_TRUE(data.get("mute")->asBool());
    EXPECT_TRUE(data.get("whole")->isNumber());
    EXPECT_EQ(data.get("whole")->asNumber(), 3.0);
    EXPECT_EQ(data.get("tiny")->asNumber(), 5e-324);
    EXPECT_EQ(data.get("name")->asText(), "Wrenfield \"ü\"");
    EXPECT_EQ(*data.get("list"), Value(Value::List{1, false, nullptr, "x"}));
    // -0.0 == 0.0 is true, so signbit is the only way to see that the sign was kept.
    EXPECT_TRUE(std::signbit(data.get("nested")->get("deep")->asNumber()));
}

TEST_F(SharedObjectTest, OneObjectPerNameWhileHeld) {
    auto a = SharedObject::getLocal("slot");
    auto b = SharedObject::getLocal("slot");
    // While a is held, a second getLocal for the same name returns the same shared_ptr, so both
    // handles also see the same data object.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->get_data(), b->get_data());
    EXPECT_NE(SharedObject::getLocal("other"), a);
}

TEST_F(SharedObjectTest, NamesAreChecked) {
    // The rejected names are empty, path separators of either kind, a parent reference, a space,
    // non-ASCII text, a colon and a newline. The accepted names keep to letters, digits, dot,
    // underscore and hyphen, and even "..." passes.
    for (const char* bad : {"", "a/b", "../x", "a\\b", "a b", "ü", "a:b", "nyx\n"})
        EXPECT_THROW(SharedObject::getLocal(bad), kit::Error) << bad;
    for (const char* good : {"nyx", "a.b_c-1", "...", "Z9"})
        EXPECT_NO_THROW(SharedObject::getLocal(good)) << good;
    // The rejected "../x" must not have produced x.json one level above the storage root.
    EXPECT_FALSE(std::filesystem::exists(dir.path.parent_path() / "x.json"));
}

TEST_F(SharedObjectTest, ADamagedFileGivesEmptyDataAndIsKeptAside) {
    // Cases: truncated JSON, a list where a record is expected at the top, binary bytes, an empty
    // file, and 100000 open brackets nested deeply.
    const std::string damaged[] = {"{\"volume\": 0.5, ", "[1, 2]", "\x89PNG garbage", "",
                                   std::string(100000, '[')};
    for (const auto& text : damaged) {
        dir.write("nyx.json", text);
        ::testing::internal::CaptureStderr();
        {
            auto so = SharedObject::getLocal("nyx");
            EXPECT_EQ(so->get_data()->size(), 0u);
            (*so->get_data())["volume"] = 0.3;
            so->flush();
        }
        // The warning goes to stderr and contains the word "damaged".
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("damaged"), std::string::npos);
        // The damaged text is kept byte for byte as nyx.json.bad, while the flush writes a fresh
        // nyx.json.
        EXPECT_EQ(dir.read("nyx.json.bad"), text);
        EXPECT_EQ(SharedObject::getLocal("nyx")->get_data()->get("volume")->asNumber(), 0.3);
        // Removing the .bad file frees the plain .bad name for the next case.
        std::filesystem::remove(dir.file("nyx.json.bad"));
    }
    // A second damaged file does not replace the first one set aside.
    dir.write("nyx.json", "first");
    ::testing::internal::CaptureStderr();
    // getLocal alone, with no flush, sets the damaged file aside. The handle is dropped at once,
    // so the next call reads nyx.json again.
    SharedObject::getLocal("nyx");
    dir.write("nyx.json", "second");
    SharedObject::getLocal("nyx");
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(dir.read("nyx.json.bad"), "first");
    // With .bad already taken, the second damaged file goes to .bad2.
    EXPECT_EQ(dir.read("nyx.json.bad2"), "second");
}

TEST_F(SharedObjectTest, AFailedFlushRaisesAndKeepsThePreviousSave) {
    auto so = SharedObject::getLocal("nyx");
    (*so->get_data())["volume"] = 0.25;
    so->flush();
    const std::string saved = dir.read("nyx.json");
    // The temporary file cannot be made: a folder stands in its place.
    std::filesystem::create_directory(dir.file("nyx.json.tmp"));
    (*so->get_data())["volume"] = 0.75;
    // The failed flush throws kit::Error, and nyx.json still holds the 0.25 save byte for byte.
    EXPECT_THROW(so->flush(), kit::Error);
    EXPECT_EQ(dir.read("nyx.json"), saved);
}

TEST_F(SharedObjectTest, ClearEmptiesTheDataAndTheStore) {
    {
        auto so = SharedObject::getLocal("nyx");
        const auto data = so->get_data();
        (*data)["mute"] = true;
        so->flush();
        // clear empties the record in place: the pointer held in data stays the one get_data
        // returns, and it now shows no keys.
        so->clear();
        EXPECT_EQ(data->size(), 0u);  // holders of the data see it emptied
        EXPECT_EQ(so->get_data(), data);
    }
    // The store is emptied as well, so reopening the name after the handle is gone finds no keys.
    EXPECT_EQ(SharedObject::getLocal("nyx")->get_data()->size(), 0u);
}

TEST(SharedObjectRoot, NoFolderIsTheKitsError) {
    // This plain TEST has no fixture, so nothing sets a folder before the root is set to the empty
    // string.
    SharedObject::setStorageRoot("");
    EXPECT_THROW(SharedObject::getLocal("nyx"), kit::Error);
}

TEST(Value, TypedAccessAndFallbacks) {
    Value v;
    EXPECT_TRUE(v.isNull());
    v["a"] = 1;
    EXPECT_TRUE(v.isRecord());
    EXPECT_EQ(v.get("a")->asNumber(), 1.0);
    // asText on a number gives back the fallback instead of throwing, whereas operator[] and
    // getList on text do throw.
    EXPECT_EQ(v.get("a")->asText("none"), "none");
    EXPECT_EQ(v.get("b"), nullptr);
    EXPECT_TRUE(v.remove("a"));
    EXPECT_FALSE(v.remove("a"));
    // Unsigned, int64 and float arguments are all stored as numbers, so 7u compares equal to 7.0.
    EXPECT_EQ(Value(7u), Value(7.0));
    EXPECT_EQ(Value(int64_t{-3}), Value(-3.0));
    EXPECT_TRUE(Value(0.5f).isNumber());
    Value text("t");
    EXPECT_THROW(text["x"], kit::Error);
    EXPECT_THROW(text.getList(), kit::Error);
    EXPECT_EQ(text.asBool(true), true);
}

TEST(Value, JsonReadsNumbersAsNumbersAndRefusesBrokenText) {
    // 18446744073709551615 is 2^64-1, which is past the int64 range; it must still parse, to the
    // nearest double.
    const auto v = Value::parseJSON(R"({"i": 42, "big": 18446744073709551615, "f": 0.1, "b": false})");
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->get("i")->isNumber());
    EXPECT_EQ(v->get("i")->asNumber(), 42.0);
    EXPECT_EQ(v->get("big")->asNumber(), 18446744073709551615.0);
    EXPECT_TRUE(v->get("b")->isBool());
    // A value written with toJSON and parsed again must compare equal to the first parse.
    EXPECT_EQ(Value::parseJSON(v->toJSON()), v);

    // Each bad input must fail and also fill the error text. The inputs are an unclosed record, a
    // misspelled literal, very deep nesting, a trailing comma, and a string holding a byte that is
    // not valid UTF-8.
    for (const std::string& bad : {std::string("{"), std::string("nul"), std::string(100000, '['),
                                   std::string("[1,]"), std::string("\"\xff\"")}) {
        std::string error;
        EXPECT_FALSE(Value::parseJSON(bad, &error)) << bad.substr(0, 10);
        EXPECT_FALSE(error.empty());
    }
    // Not finite: no JSON form, written as null.
    EXPECT_EQ(Value(Value::List{std::nan(""), 1.5}).toJSON(), "[null,1.5]");
    // Text that is not valid UTF-8 has no JSON form, so toJSON throws instead of writing it.
    EXPECT_THROW(Value(std::string("\xff")).toJSON(), kit::Error);
}
