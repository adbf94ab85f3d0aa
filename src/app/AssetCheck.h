#pragma once
// The start-up check of the install: every picture and sound the game loads must be listed in
// the kit's manifest and readable, every picture must decode at a size fit for the game and
// every sound must decode, so a broken install stops at once with the file's name instead of
// failing later, when the game happens to use the file.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

class AssetCheck {
public:
    AssetCheck() = delete;

    // The largest picture the check lets through: the game's largest is its 1920 x 1280
    // background, and a few times that still decodes in well under 100 MB.
    static constexpr uint64_t MAX_PICTURE_SIDE = 8192;
    static constexpr uint64_t MAX_PICTURE_PIXELS = uint64_t{4} * 1920 * 1080;

    // Every asset id the game loads.
    static const std::vector<std::string>& required();
    // The first fault among the ids, as a message naming the file; nothing when all are fine.
    static std::optional<std::string> findFault(const std::vector<std::string>& ids = required());
    // Begins the check of every required asset on a thread of its own, so that it runs while
    // the window opens; verify() then waits for its answer.
    static void start();
    // Waits for a check begun by start() and drops its answer (the start failed otherwise).
    static void abandon();
    // Raises kit::Error with the first fault's message (the fatal "Error" box at the entry).
    static void verify();
};

}  // namespace app
