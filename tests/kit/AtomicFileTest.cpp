/*
 * Checks the two whole-file helpers. readWholeFile returns the bytes of a regular file, or nothing
 * plus a message naming the reason and the path for folders, pipes, devices, missing files and
 * files over the size limit. writeFileAtomically writes through a file named after the target with
 * ".tmp" appended and then puts it in place of the target, so a link or a stale file at that name
 * is replaced and the temporary name is gone afterwards. The size-limit case runs in a child
 * process so the lowered limit never touches the test runner.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "ScratchDir.h"
#include "kit/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

// Views the string's bytes without copying; the span is valid only while the string lives, which
// for the temporaries passed here is the whole call.
std::span<const unsigned char> bytesOf(const std::string& s) {
    return {reinterpret_cast<const unsigned char*>(s.data()), s.size()};
}

// "<nothing>" marks a failed read, so it can't be mistaken for an empty file's "".
std::string text(const std::optional<std::vector<unsigned char>>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<nothing>";
}

// In a child process: 7 when a save past a 1000-byte file-size limit fails with its reason.
int saveOverTheLimit(const std::string& path) {
    // Soft and hard limits are both 1000 bytes, below the 5000 written.
    rlimit limit{1000, 1000};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string error;
    const bool ok = kit::writeFileAtomically(path, bytesOf(std::string(5000, 'x')), &error);
    // Exit code 7 needs the write to return false with the large-file error text; any other
    // ending, including being killed by SIGXFSZ, fails the parent's check.
    return !ok && error.find("File too large") != std::string::npos ? 7 : 1;
}

}  // namespace

TEST(ReadWholeFile, ReadsRegularFilesWhole) {
    ScratchDir dir;
    dir.write("empty", "");
    // The last byte differs so a read cut short at the end would not compare equal.
    std::string big(100000, 'x');
    big[99999] = 'y';
    dir.write("big", big);
    EXPECT_EQ(text(kit::readWholeFile(dir.file("empty"))), "");
    EXPECT_EQ(text(kit::readWholeFile(dir.file("big"))), big);
}

// Reads that cannot succeed come back as nothing with a message, never as an exception, and
// never block.
TEST(ReadWholeFile, FoldersPipesMissingAndOversizedFilesAreErrors) {
    ScratchDir dir;
    fs::create_directory(dir.file("folder"));
    // A FIFO with no writer would block a plain open for reading, which is what this case guards
    // against.
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    dir.write("ten", "0123456789");
    struct Case {
        const char* name;
        std::string path;
        std::size_t limit;
        const char* says;
    };
    const Case cases[] = {
        {"folder", dir.file("folder"), kit::MAX_WHOLE_FILE_BYTES, "folder"},
        {"pipe without a writer", dir.file("pipe"), kit::MAX_WHOLE_FILE_BYTES, "not a regular file"},
        {"missing", dir.file("absent"), kit::MAX_WHOLE_FILE_BYTES, "No such file"},
        {"device", "/dev/zero", kit::MAX_WHOLE_FILE_BYTES, "not a regular file"},
        {"over the limit", dir.file("ten"), 9, "larger than 9 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        std::optional<std::vector<unsigned char>> got;
        EXPECT_NO_THROW(got = kit::readWholeFile(c.path, &error, c.limit));
        EXPECT_FALSE(got);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
    }
    // The limit is inclusive: 10 bytes under a limit of 10 read fine, while the same file under a
    // limit of 9 is refused above.
    EXPECT_EQ(text(kit::readWholeFile(dir.file("ten"), nullptr, 10)), "0123456789");
}

TEST(WriteFileAtomically, ALinkPlantedAtTheTemporaryNameIsReplacedNotFollowed) {
    ScratchDir dir;
    dir.write("victim", "keep me");
    dir.write("save.json", "old");
    // The temporary name points at another file; writing through it would overwrite "victim".
    fs::create_symlink(dir.file("victim"), dir.file("save.json.tmp"));
    std::string error;
    ASSERT_TRUE(kit::writeFileAtomically(dir.file("save.json"), bytesOf("new"), &error)) << error;
    EXPECT_EQ(dir.read("victim"), "keep me");
    EXPECT_EQ(dir.read("save.json"), "new");
    EXPECT_FALSE(fs::is_symlink(dir.file("save.json")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir.file("save.json.tmp"))));
}

TEST(WriteFileAtomically, AStaleTemporaryFileIsReplaced) {
    ScratchDir dir;
    // The stale file is longer than the new text, so an in-place overwrite would leave trailing
    // bytes; the exact "{}" shows it is replaced.
    dir.write("save.json.tmp", "left over by a crash, and longer than the new text");
    ASSERT_TRUE(kit::writeFileAtomically(dir.file("save.json"), bytesOf("{}")));
    EXPECT_EQ(dir.read("save.json"), "{}");
    EXPECT_FALSE(fs::exists(dir.file("save.json.tmp")));
    // An empty span writes an empty file rather than failing.
    EXPECT_TRUE(kit::writeFileAtomically(dir.file("empty"), {}));
    EXPECT_EQ(dir.read("empty"), "");
}

// Past the process's file-size limit a save fails with a message; the process lives on and
// the previous save stays whole.
TEST(WriteFileAtomically, FileSizeLimitIsAReportedFailure) {
    ScratchDir dir;
    dir.write("save.json", "previous");
    const std::string path = dir.file("save.json");
    // std::_Exit ends the child with the helper's code at once, running no destructors or atexit
    // handlers there.
    EXPECT_EXIT(std::_Exit(saveOverTheLimit(path)), ::testing::ExitedWithCode(7), "");
    // Back in the parent, the old save is intact and no temporary file is left.
    EXPECT_EQ(dir.read("save.json"), "previous");
    EXPECT_FALSE(fs::exists(dir.file("save.json.tmp")));
}
