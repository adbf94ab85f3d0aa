#pragma once
// Reading numbers and pieces out of outside text (tilemap CSV, replay text) the way the
// platform's integer parse does, without ever throwing.
#include <cstdint>
#include <string>
#include <vector>

namespace nyx::util {

// An integer read as C's strtol reads it: leading blanks and a sign, then digits up to the first
// other character. Base 0 reads hexadecimal after a leading "0x"/"0X" that a hex digit follows,
// decimal otherwise; base 16 takes an optional "0x"; base 10 only decimal digits. `digits` is
// false when no digit was read (the value is then 0); the value saturates far beyond 32 bits, so
// an out-of-range number stays out of range.
struct ParsedInteger {
    int64_t value = 0;
    bool digits = false;

    static ParsedInteger read(const std::string& text, int base = 0);
    // The value when it fits 32 bits, else the nearest 32-bit bound.
    int32_t clamped() const;
    bool fits(int64_t lowest, int64_t highest) const { return value >= lowest && value <= highest; }
};

// The pieces of a text between every separator (n separators give n + 1 pieces).
std::vector<std::string> splitText(const std::string& text, char separator);

}  // namespace nyx::util
