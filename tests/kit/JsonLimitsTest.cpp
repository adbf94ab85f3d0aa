#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ScratchDir.h"
#include "kit/SharedObject.h"
#include "kit/Value.h"

using kit::SharedObject;
using kit::Value;
namespace fs = std::filesystem;

namespace {

// `depth` lists nested in each other around `inner`.
std::string nestedLists(int depth, const std::string& inner = "") {
    return std::string(static_cast<std::size_t>(depth), '[') + inner + std::string(static_cast<std::size_t>(depth), ']');
}

// A valid settings record of exactly `size` bytes, wide and deep: thousands of small records in
// one list (each closed record once made the parser rescan the list so far) and a branch nested
// near the depth limit; a string pads it to the size.
std::string wideAndDeepRecord(std::size_t size) {
    std::string text = R"({"volume":0.3,"mute":true,"deep":)" + nestedLists(Value::MAX_JSON_DEPTH - 2, "{}") +
                       R"(,"rows":[)";
    for (int i = 0; text.size() < size - 64; ++i) {
        if (i > 0) text += ',';
        text += i % 8 == 7 ? R"({"at":{"x":1,"y":[2,{"z":3}]}})" : "{}";
    }
    text += R"(],"pad":")";
    text += std::string(size - text.size() - 2, 'p');
    text += "\"}";
    return text;
}

}  // namespace

// Nesting is bounded exactly at the limit, lists and records alike; what is read keeps the
// parser's meaning (a repeated key keeps its last value).
TEST(JsonLimits, NestingDeeperThanTheLimitIsRefused) {
    struct Case {
        std::string text;
        bool reads;
    };
    std::string records;
    for (int i = 0; i < Value::MAX_JSON_DEPTH; ++i) records += R"({"a":)";
    const Case cases[] = {
        {nestedLists(Value::MAX_JSON_DEPTH), true},
        {nestedLists(Value::MAX_JSON_DEPTH, "1"), true},
        {nestedLists(Value::MAX_JSON_DEPTH + 1), false},
        {records + "0" + std::string(Value::MAX_JSON_DEPTH, '}'), true},
        {records + R"({})" + std::string(Value::MAX_JSON_DEPTH, '}'), false},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto value = Value::parseJSON(c.text, &error);
        EXPECT_EQ(value.has_value(), c.reads) << c.text.size() << " bytes";
        if (!c.reads) {
            EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
        }
    }
    const auto twice = Value::parseJSON(R"({"k":1,"k":[true,null,"s"]})");
    ASSERT_TRUE(twice);
    EXPECT_EQ(*twice, Value(Value::Record{{"k", Value(Value::List{true, nullptr, "s"})}}));
}

// A settings file up to the size limit is read, however wide and deep; one byte more is set
// aside as damaged, its bytes kept, and the store starts empty.
TEST(JsonLimits, ASettingsFileOverTheSizeLimitIsSetAsideWhole) {
    ScratchDir dir;
    SharedObject::setStorageRoot(dir.path.string());
    const std::string largest = wideAndDeepRecord(SharedObject::MAX_FILE_BYTES);
    ASSERT_EQ(largest.size(), SharedObject::MAX_FILE_BYTES);

    dir.write("nyx.json", largest);
    {
        const auto so = SharedObject::getLocal("nyx");
        EXPECT_EQ(so->get_data()->get("volume")->asNumber(), 0.3);
        EXPECT_GT(so->get_data()->get("rows")->size(), 150000u);
    }
    EXPECT_FALSE(fs::exists(dir.file("nyx.json.bad")));

    const std::string over = largest + "\n";  // still valid JSON
    dir.write("nyx.json", over);
    ::testing::internal::CaptureStderr();
    {
        const auto so = SharedObject::getLocal("nyx");
        EXPECT_EQ(so->get_data()->size(), 0u);
    }
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("damaged"), std::string::npos) << messages;
    EXPECT_NE(messages.find("larger than"), std::string::npos) << messages;
    EXPECT_FALSE(fs::exists(dir.file("nyx.json")));
    EXPECT_EQ(dir.read("nyx.json.bad"), over);
}
