#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Launchwright.h"
#include "kit/Resources.h"

int main(int argc, char** argv) {
    // Tests never need a display or a sound card.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Each test program keeps its saved settings in a folder of its own: test programs run in
    // parallel, and none may touch the settings of the person running them.
    std::string data = (std::filesystem::temp_directory_path() / "nyx-tests-XXXXXX").string();
    const bool ownData = mkdtemp(data.data()) != nullptr;
    if (ownData) setenv("XDG_DATA_HOME", data.c_str(), 1);
    // The tests read the game's assets beside the programs, as the game does, wherever they are
    // started from.
    app::Launchwright::enterProgramFolder();
    nyxRegisterEmbeddedResources();
    app::Launchwright::registerClasses();
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (ownData) {
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    return result;
}
