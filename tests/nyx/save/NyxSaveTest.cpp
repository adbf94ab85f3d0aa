/*
 * Tests NyxSave, a named slot that binds to storage, holds a data record and writes it under the
 * storage root as "<name>.json". SetUp gives each test its own empty folder and makes it the
 * kit::SharedObject storage root. TearDown calls NyxG::staticInit and deletes the folder. Several
 * tests install the slot as NyxG::save and read it back through SoundFrontEnd::loadSavedPrefs, so
 * the saved file and the front-end's "volume" and "mute" defaults are checked together. Write
 * failures are made by replacing the storage folder with a plain file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "kit/SharedObject.h"
#include "kit/Value.h"
#include "nyx/NyxG.h"
#include "nyx/system/frontEnds/SoundFrontEnd.h"
#include "nyx/util/NyxSave.h"

using nyx::util::NyxSave;
namespace fs = std::filesystem;

namespace {

class NyxSaveTest : public ::testing::Test {
protected:
    // Folder named after the running test, so no two tests share saved files; the failure tests
    // turn it into a plain file.
    fs::path root;
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // For example, the test SettingsSurviveIntoTheNextRun gets
        // <TempDir>/nyxsave_SettingsSurviveIntoTheNextRun.
        root = fs::path(::testing::TempDir()) / (std::string("nyxsave_") + info->name());
        // Clears what an earlier run of the same test left, so every bind starts with no saved
        // file.
        fs::remove_all(root);
        fs::create_directories(root);
        // This must run before any bind in the test body, because the slot's files go under this
        // root.
        kit::SharedObject::setStorageRoot(root.string());
    }
    void TearDown() override {
        // prefsFrom leaves NyxG::save pointing at a test's slot, so the globals are set up again
        // before the folder goes.
        nyx::NyxG::staticInit();
        fs::remove_all(root);
    }
    // Reads the whole file as raw bytes, so it can be compared exactly with what a test wrote.
    static std::string readFile(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // The sound front-end's volume and mute after it reads the slot back.
    static std::pair<double, bool> prefsFrom(const std::shared_ptr<NyxSave>& save) {
        // The global stays set after this returns, which is why callers clear it when they are
        // done with a slot.
        nyx::NyxG::save = save;
        nyx::system::frontEnds::SoundFrontEnd sound;
        sound.loadSavedPrefs();
        return {sound.volume, sound.muted};
    }
};

// Two NyxSave objects bound to one name act as two runs. The first run sees the defaults 0.5 and
// false, then writes 0.3 and true, and the second run must read both back.
TEST_F(NyxSaveTest, SettingsSurviveIntoTheNextRun) {
    {
        auto first = std::make_shared<NyxSave>();
        ASSERT_TRUE(first->bind("nyx"));
        EXPECT_EQ(prefsFrom(first), std::make_pair(0.5, false));  // a first run: the defaults
        (*first->data)["volume"] = 0.3;
        (*first->data)["mute"] = true;
        EXPECT_TRUE(first->flush());
        // Dropping the global's reference lets the first slot be destroyed when the block ends,
        // before the second run reads the file.
        nyx::NyxG::save = nullptr;
    }
    auto next = std::make_shared<NyxSave>();
    ASSERT_TRUE(next->bind("nyx"));
    EXPECT_EQ(next->name, "nyx");
    // mute must come back as a bool, because a wrong type makes the front-end use its default (see
    // SaveOfTheWrongTypesFallsBackToDefaults).
    EXPECT_TRUE(next->data->get("mute")->isBool());
    EXPECT_EQ(prefsFrom(next), std::make_pair(0.3, true));
}

// Three ways to have no binding: never bound, bound then destroyed, or a bind refused for a name
// with a slash and a space. Each must report false everywhere, keep no data or name, and call no
// callback.
TEST_F(NyxSaveTest, UnboundSlotDoesNothingAndNeverCallsBack) {
    struct Case {
        const char* what;
        void (*prepare)(NyxSave&);
    };
    // prepare is a plain function pointer, so these lambdas cannot capture anything.
    const std::vector<Case> cases = {
        {"new", [](NyxSave&) {}},
        {"destroyed", [](NyxSave& s) { ASSERT_TRUE(s.bind("nyx")); s.destroy(); }},
        {"bad name", [](NyxSave& s) { EXPECT_FALSE(s.bind("no/such name")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NyxSave save;
        c.prepare(save);
        int calls = 0;
        EXPECT_FALSE(save.checkBinding());
        EXPECT_EQ(save.data, nullptr);
        EXPECT_EQ(save.name, "");
        EXPECT_FALSE(save.flush(0, [&](bool) { ++calls; }));
        EXPECT_FALSE(save.close(0, [&](bool) { ++calls; }));
        EXPECT_FALSE(save.erase());
        EXPECT_EQ(calls, 0);
    }
}

TEST_F(NyxSaveTest, ResultsReachTheCallbackAsSuccessOrNot) {
    struct Case {
        int result;
        bool expected;
    };
    // flush calls its callback once with true, and onDone then calls it again: SUCCESS gives true,
    // while PENDING and ERROR give false. For PENDING, heard ends as {true, false}.
    for (const Case c : {Case{NyxSave::SUCCESS, true}, Case{NyxSave::PENDING, false}, Case{NyxSave::ERROR, false}}) {
        SCOPED_TRACE(c.result);
        NyxSave save;
        ASSERT_TRUE(save.bind("nyx"));
        std::vector<bool> heard;
        // A flush leaves its callback in place for the result that reports it.
        ASSERT_TRUE(save.flush(0, [&](bool ok) { heard.push_back(ok); }));
        EXPECT_EQ(save.onDone(c.result), c.expected);
        EXPECT_EQ(heard, (std::vector<bool>{true, c.expected}));
        EXPECT_TRUE(save.checkBinding());
    }
}

// A flush to an unwritable root returns false and passes false to its callback. The slot stays
// bound, the record keeps 0.7, and no exception escapes the test.
TEST_F(NyxSaveTest, FailedWriteReportsErrorKeepsTheSlotAndThrowsNothing) {
    NyxSave save;
    ASSERT_TRUE(save.bind("nyx"));
    (*save.data)["volume"] = 0.7;
    // Storage that has become a plain file cannot be written to.
    fs::remove_all(root);
    // Creating a file at the folder's path leaves nowhere for the save file to go.
    std::ofstream(root) << "x";
    std::vector<bool> heard;
    EXPECT_FALSE(save.flush(0, [&](bool ok) { heard.push_back(ok); }));
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_TRUE(save.checkBinding());
    EXPECT_DOUBLE_EQ(save.data->get("volume")->asNumber(), 0.7);
    fs::remove(root);
}

// close reports the flush result both as its return value and to its callback, then unbinds
// whether or not the write worked. The loop runs a writable case and an unwritable one.
TEST_F(NyxSaveTest, CloseFlushesThenUnbindsWhateverTheResult) {
    for (bool writable : {true, false}) {
        SCOPED_TRACE(writable);
        // Both iterations share one root, and the unwritable case replaces it with a file, so the
        // folder is rebuilt each time.
        fs::remove_all(root);
        fs::create_directories(root);
        NyxSave save;
        ASSERT_TRUE(save.bind("nyx"));
        (*save.data)["mute"] = true;
        if (!writable) {
            fs::remove_all(root);
            std::ofstream(root) << "x";
        }
        std::vector<bool> heard;
        EXPECT_EQ(save.close(0, [&](bool ok) { heard.push_back(ok); }), writable);
        EXPECT_EQ(heard, std::vector<bool>{writable});
        EXPECT_FALSE(save.checkBinding());
        EXPECT_EQ(save.data, nullptr);
        EXPECT_EQ(save.name, "");
        // Only in the writable case can the file show that close wrote the data before unbinding.
        if (writable) EXPECT_NE(readFile(root / "nyx.json").find("\"mute\""), std::string::npos);
        else fs::remove(root);
        // Closed means a later flush is back to an ordinary one.
        ASSERT_TRUE(save.bind("nyx2"));
        EXPECT_TRUE(save.flush());
        EXPECT_TRUE(save.checkBinding());
    }
}

// Binding an already bound slot drops its record without writing it, so after a flush only
// second.json exists.
TEST_F(NyxSaveTest, RebindingForgetsTheFirstStoreWithoutFlushingIt) {
    NyxSave save;
    ASSERT_TRUE(save.bind("first"));
    (*save.data)["volume"] = 0.9;
    ASSERT_TRUE(save.bind("second"));
    EXPECT_EQ(save.name, "second");
    EXPECT_FALSE(save.data->has("volume"));
    EXPECT_TRUE(save.flush());
    EXPECT_FALSE(fs::exists(root / "first.json"));
    EXPECT_TRUE(fs::exists(root / "second.json"));
}

// erase empties the record and removes what was saved, yet the slot stays bound. A later bind to
// the same name therefore finds an empty record.
TEST_F(NyxSaveTest, EraseEmptiesTheStoreAndItsFile) {
    {
        NyxSave save;
        ASSERT_TRUE(save.bind("nyx"));
        (*save.data)["volume"] = 0.2;
        ASSERT_TRUE(save.flush());
        EXPECT_TRUE(save.erase());
        EXPECT_EQ(save.data->size(), 0u);
        EXPECT_TRUE(save.checkBinding());
    }
    NyxSave later;
    ASSERT_TRUE(later.bind("nyx"));
    EXPECT_EQ(later.data->size(), 0u);
}

// The save is cut off in the middle of a key. bind still succeeds with an empty record, so the
// front-end falls back to 0.5 and false, and the damaged bytes are kept unchanged in nyx.json.bad.
TEST_F(NyxSaveTest, DamagedSaveStartsWithDefaultsAndIsKeptAside) {
    const std::string damaged = "{\"volume\": 0.3, \"mu";
    std::ofstream(root / "nyx.json") << damaged;
    auto save = std::make_shared<NyxSave>();
    ASSERT_TRUE(save->bind("nyx"));
    EXPECT_EQ(save->data->size(), 0u);
    EXPECT_EQ(prefsFrom(save), std::make_pair(0.5, false));
    EXPECT_EQ(readFile(root / "nyx.json.bad"), damaged);
    // The next save writes anew and leaves the damaged copy alone.
    (*save->data)["volume"] = 0.6;
    EXPECT_TRUE(save->flush());
    EXPECT_EQ(readFile(root / "nyx.json.bad"), damaged);
}

// volume is a string and mute a number, so the front-end ignores both and uses 0.5 and false.
TEST_F(NyxSaveTest, SaveOfTheWrongTypesFallsBackToDefaults) {
    std::ofstream(root / "nyx.json") << R"({"volume": "loud", "mute": 3})";
    auto save = std::make_shared<NyxSave>();
    ASSERT_TRUE(save->bind("nyx"));
    EXPECT_EQ(prefsFrom(save), std::make_pair(0.5, false));
}

}  // namespace
