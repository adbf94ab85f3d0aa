#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Finished {
    int status = -1;
    std::string output;
};

// Runs a shell command line, its standard output and error together.
Finished run(const std::string& command) {
    Finished result;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) result.output += buffer;
    result.status = ::pclose(pipe);
    return result;
}

}  // namespace

// End to end: the game without its assets stops at once with the fatal error and exit code 1.
TEST(AssetCheckInstall, TheGameRefusesToStartWithoutItsAssets) {
    if (!fs::exists("Wrenfield")) GTEST_SKIP() << "the game is not built beside the tests";
    const fs::path dir = fs::temp_directory_path() / ("assetcheck-game-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file("Wrenfield", dir / "Wrenfield");
    fs::permissions(dir / "Wrenfield", fs::perms::owner_all);
    const Finished r = run("cd '" + dir.string() + "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 60 ./Wrenfield");
    fs::remove_all(dir);
    EXPECT_TRUE(WIFEXITED(r.status)) << r.output;
    EXPECT_EQ(WEXITSTATUS(r.status), 1) << r.output;
    EXPECT_NE(r.output.find("Error: The asset manifest \"manifest\" is missing"), std::string::npos) << r.output;
}

// With no display to reach and no video driver named, the game says so and ends, instead of
// running unseen on a headless driver.
TEST(Startup, WithoutADisplayTheGameSaysSoAndEnds) {
    if (!fs::exists("Wrenfield")) GTEST_SKIP() << "the game is not built beside the tests";
    struct Case {
        const char* name;
        std::string display;
        std::string says;
    };
    const Case cases[] = {
        {"no DISPLAY", "-u DISPLAY", "cannot open a window: no display is set"},
        {"an unreachable DISPLAY", "DISPLAY=:4711", "cannot open a window: the display \":4711\" cannot be reached"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A match would run for ever: the timeout ends it with 124.
        const Finished r = run("env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY " + c.display +
                          " SDL_AUDIODRIVER=dummy timeout 20 ./Wrenfield");
        EXPECT_TRUE(WIFEXITED(r.status)) << r.output;
        EXPECT_EQ(WEXITSTATUS(r.status), 1) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}
