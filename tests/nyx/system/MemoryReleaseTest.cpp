#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "GameHarness.h"
#include "nyx/system/frontEnds/BitmapFrontEnd.h"
#include "nyx/util/loaders/CachedGraphics.h"

namespace {

using nyx::NyxG;

// Resident pages of the process, in bytes.
int64_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * 4096;
}

// A screen whose pictures are many small ones (each below the size that gets pages of its own),
// 64 MB in all.
class CrowdedState : public nyx::NyxState {
public:
    static constexpr int32_t PICTURES = 4096;
    void create() override {
        nyx::NyxState::create();
        for (int32_t i = 0; i < PICTURES; ++i) NyxG::bitmap->create(64, 64, static_cast<int32_t>(0xFF000000u | i));
    }
};

class MemoryReleaseTest : public nyxtest::GameHarness {};

// The pictures of a finished screen are freed by the switch; their pages go back to the system
// a couple of frames later, although later allocations lie above them in the heap.
TEST_F(MemoryReleaseTest, PagesOfAFinishedStatesPicturesGoBackAfterTheSwitch) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps freed memory and has its own allocator";
#endif
    start();
    frame(17);
    NyxG::switchState(std::make_shared<CrowdedState>());
    frame(17);
    ASSERT_NE(std::dynamic_pointer_cast<CrowdedState>(NyxG::get_state()), nullptr);
    // Something the next screen keeps, made after the pictures.
    void* (*volatile allocate)(std::size_t) = std::malloc;
    std::unique_ptr<void, void (*)(void*)> pin(allocate(64), std::free);
    const int64_t crowded = residentBytes();

    NyxG::switchState(std::make_shared<nyxtest::RecordingState>());
    for (int i = 0; i < 3; ++i) frame(17);
    EXPECT_EQ(NyxG::bitmap->_cache.size(), 0u);
    EXPECT_LT(residentBytes(), crowded - (48 << 20)) << "pages kept after the switch";
}

}  // namespace
