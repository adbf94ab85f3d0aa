#include <gtest/gtest.h>

#include <filesystem>

#include "ScratchDir.h"
#include "kit/Error.h"
#include "kit/SharedObject.h"

using kit::SharedObject;
namespace fs = std::filesystem;

namespace {

class SharedObjectHostileTest : public ::testing::Test {
protected:
    void SetUp() override { SharedObject::setStorageRoot(dir.path.string()); }
    ScratchDir dir;
};

}  // namespace

// A save that cannot be read is set aside like a damaged one: the game starts with empty
// settings and saves anew.
TEST_F(SharedObjectHostileTest, AnUnreadableSaveIsSetAside) {
    fs::create_directories(dir.file("nyx.json/inner"));
    ::testing::internal::CaptureStderr();
    {
        std::shared_ptr<SharedObject> so;
        ASSERT_NO_THROW(so = SharedObject::getLocal("nyx"));
        EXPECT_EQ(so->get_data()->size(), 0u);
        (*so->get_data())["mute"] = true;
        EXPECT_NO_THROW(so->flush());
    }
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("folder"), std::string::npos) << messages;
    EXPECT_TRUE(fs::is_directory(dir.file("nyx.json.bad/inner")));
    EXPECT_TRUE(SharedObject::getLocal("nyx")->get_data()->get("mute")->asBool());
}

// Every name that passes the check can be saved, set aside when damaged, and read back.
TEST_F(SharedObjectHostileTest, NameLengthIsBoundedSoEveryAcceptedNameCanBeSaved) {
    for (std::size_t n : {247u, 250u, 201u}) EXPECT_THROW(SharedObject::getLocal(std::string(n, 'a')), kit::Error) << n;
    const std::string longest(200, 'b');
    {
        auto so = SharedObject::getLocal(longest);
        (*so->get_data())["v"] = 1.0;
        EXPECT_NO_THROW(so->flush());
    }
    EXPECT_EQ(SharedObject::getLocal(longest)->get_data()->get("v")->asNumber(), 1.0);
    for (int i = 0; i < 3; ++i) {
        dir.write(longest + ".json", "damaged");
        ::testing::internal::CaptureStderr();
        auto so = SharedObject::getLocal(longest);
        (*so->get_data())["v"] = 2.0;
        EXPECT_NO_THROW(so->flush());
        ::testing::internal::GetCapturedStderr();
    }
    EXPECT_TRUE(fs::exists(dir.file(longest + ".json.bad3")));
}

// A link planted at the temporary name neither receives the save nor becomes the save.
TEST_F(SharedObjectHostileTest, FlushDoesNotFollowALinkAtTheTemporaryName) {
    dir.write("elsewhere.txt", "untouched");
    fs::create_symlink(dir.file("elsewhere.txt"), dir.file("nyx.json.tmp"));
    auto so = SharedObject::getLocal("nyx");
    (*so->get_data())["volume"] = 0.5;
    so->flush();
    EXPECT_EQ(dir.read("elsewhere.txt"), "untouched");
    EXPECT_FALSE(fs::is_symlink(dir.file("nyx.json")));
    EXPECT_NE(dir.read("nyx.json").find("volume"), std::string::npos);
}
