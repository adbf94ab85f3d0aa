#pragma once
// The game's one random source: every choice the game makes (level, looks, crowd, particles,
// music, screens) draws from it, so a seeded run replays exactly. The engine keeps its own
// generator (NyxRandom); the two never share state.
#include <cstdint>

namespace utils {

class GameRandom {
public:
    GameRandom() = delete;

    // A uniform real in [0, 1), 53 bits.
    static double random();
    // A uniform integer 0 <= r < n; 0 when n <= 0, without using a draw.
    static int32_t random(int32_t n);
    // floor(v + 0.5).
    static double nearest(double v);

    // Seeds the stream; the program seeds it once at start from the clock, tests with a number.
    static void seed(uint64_t value);
    static void seedFromClock();
    static uint64_t currentSeed() { return _seed; }

private:
    static inline uint64_t _seed = 0;
    static inline uint64_t _s[4] = {0x9E3779B97F4A7C15ULL, 0xBF58476D1CE4E5B9ULL, 0x94D049BB133111EBULL, 1};
    static uint64_t next();
};

}  // namespace utils
