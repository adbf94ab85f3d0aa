/*
 * Implements the single static random stream. seed turns one 64-bit value into the four state
 * words by running a splitmix step four times, and next advances those words and scrambles one of
 * them into its output. random() and random(n) only scale that output. Every caller shares the
 * static state, so all draws come from one stream, and seeding again restarts it.
 */
#include "utils/GameRandom.h"

#include <chrono>
#include <cmath>

namespace utils {

namespace {
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

// xoshiro256**: small, fast and the same on every standard library.
uint64_t GameRandom::next() {
    const uint64_t result = rotl(_s[1] * 5, 7) * 9;
    const uint64_t t = _s[1] << 17;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = rotl(_s[3], 45);
    return result;
}

// Keeps the top 53 bits and multiplies by 2^-53, so the result is k/2^53 for an integer k in [0,
// 2^53) and never reaches 1.
double GameRandom::random() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

int32_t GameRandom::random(int32_t n) {
    if (n <= 0) return 0;
    // Because random() is below 1, the floor is at most n - 1; for example, n = 3 and a draw of
    // 0.7 give floor(2.1) = 2.
    return static_cast<int32_t>(std::floor(random() * n));
}

double GameRandom::nearest(double v) { return std::floor(v + 0.5); }

void GameRandom::seed(uint64_t value) {
    _seed = value;
    uint64_t x = value;
    for (auto& s : _s) s = splitmix(x);
}

void GameRandom::seedFromClock() {
    seed(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
         static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

}  // namespace utils
