/*
 * Parses integers from text the way strtol does, but without exceptions, and splits text on a
 * single separator character. ParsedInteger::read walks over blanks, a sign, an optional hex
 * prefix and then digits, and records whether any digit was seen. clamped narrows the saturated
 * 64-bit value to 32 bits.
 */
#include "nyx/util/NyxParse.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace nyx::util {

namespace {

// Far outside 32 bits, so a saturated number is still seen as out of range.
constexpr int64_t SATURATION = int64_t{1} << 40;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

ParsedInteger ParsedInteger::read(const std::string& text, int base) {
    ParsedInteger result;
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) i++;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const bool prefix = i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X');
    if (base == 0) {
        base = 10;
        // A "0x" with no hex digit after it stays decimal, so "0xg" reads as 0 and the x ends the
        // digits.
        if (prefix && i + 2 < text.size() && hexDigit(text[i + 2]) >= 0) {
            base = 16;
            i += 2;
        }
    } else if (base == 16 && prefix) {
        // Here the prefix is skipped even when nothing follows it, so "0x" gives no digits.
        i += 2;
    }
    for (; i < text.size(); i++) {
        const int digit = hexDigit(text[i]);
        if (digit < 0 || digit >= base) break;
        result.digits = true;
        // Capping each step at 2^40 keeps the next multiplication far from 64-bit overflow.
        result.value = std::min(result.value * base + digit, SATURATION);
    }
    if (negative) result.value = -result.value;
    return result;
}

int32_t ParsedInteger::clamped() const {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Empty text gives one empty piece, and "a,,b" gives "a", "", "b".
std::vector<std::string> splitText(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace nyx::util
