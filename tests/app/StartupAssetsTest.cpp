#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

// End to end: the game without its assets stops at once with the fatal error and exit code 1.
TEST(AssetCheckInstall, TheGameRefusesToStartWithoutItsAssets) {
    if (!fs::exists("Wrenfield")) GTEST_SKIP() << "the game is not built beside the tests";
    const fs::path dir = fs::temp_directory_path() / ("assetcheck-game-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file("Wrenfield", dir / "Wrenfield");
    fs::permissions(dir / "Wrenfield", fs::perms::owner_all);
    const std::string command = "cd '" + dir.string() +
                                "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 60 ./Wrenfield 2>&1";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = ::pclose(pipe);
    fs::remove_all(dir);
    EXPECT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 1) << output;
    EXPECT_NE(output.find("Error: The asset manifest \"manifest\" is missing"), std::string::npos) << output;
}
