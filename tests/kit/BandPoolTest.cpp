// The threads that share large copies by bands of rows.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "kit/internal/BandPool.h"

using kit::BandPool;

namespace {

TEST(BandPool, EveryBandRunsOncePerJob) {
    for (unsigned bands : {1u, 3u, BandPool::MAX_BANDS + 4}) {
        SCOPED_TRACE(bands);
        BandPool pool(bands);
        EXPECT_EQ(pool.bands(), std::min(bands, BandPool::MAX_BANDS));
        for (int round = 0; round < 3; ++round) {
            std::vector<std::atomic<int>> runs(pool.bands());
            pool.run([&](unsigned band) { runs[band]++; });
            for (const auto& r : runs) EXPECT_EQ(r.load(), 1);
        }
    }
}

// When the caller's band throws, run waits for the others before passing the exception on:
// they must never be left running a job that is gone.
TEST(BandPool, ACallersBandThatThrowsWaitsForTheOthers) {
    BandPool pool(4);
    std::atomic<int> finished{0};
    EXPECT_THROW(pool.run([&](unsigned band) {
        if (band == 0) throw std::runtime_error("band 0");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        finished++;
    }),
                 std::runtime_error);
    EXPECT_EQ(finished.load(), 3);
    std::atomic<int> again{0};
    pool.run([&](unsigned) { again++; });
    EXPECT_EQ(again.load(), 4);
}

}  // namespace
