#include "nyx/system/replay/FrameRecord.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "kit/Num.h"
#include "nyx/input/keyboard/NyxKey.h"
#include "nyx/input/keyboard/NyxKeyboard.h"
#include "nyx/input/mouse/NyxMouseButton.h"

namespace nyx::system::replay {

using input::keyboard::NyxKey;
using input::keyboard::NyxKeyboard;
using input::mouse::NyxMouseButton;

namespace {

constexpr int64_t INT32_LOWEST = std::numeric_limits<int32_t>::min();
constexpr int64_t INT32_HIGHEST = std::numeric_limits<int32_t>::max();
// Far outside 32 bits, so a saturated number is still seen as out of range.
constexpr int64_t SATURATION = int64_t{1} << 40;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

ReplayInteger ReplayInteger::read(const std::string& text) {
    ReplayInteger result;
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) i++;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        hexDigit(text[i + 2]) >= 0) {
        base = 16;
        i += 2;
    }
    for (; i < text.size(); i++) {
        const int digit = hexDigit(text[i]);
        if (digit < 0 || digit >= base) break;
        result.digits = true;
        result.value = std::min(result.value * base + digit, SATURATION);
    }
    if (negative) result.value = -result.value;
    return result;
}

int32_t ReplayInteger::clamped() const {
    return static_cast<int32_t>(std::clamp(value, INT32_LOWEST, INT32_HIGHEST));
}

std::vector<std::string> splitReplayText(const std::string& text, char separator) {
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

FrameRecord& FrameRecord::create(double Frame, std::shared_ptr<CodeValuePairs> Keyboard,
                                 std::shared_ptr<MouseRecord> Mouse) {
    frame = kit::toInt(std::floor(Frame));
    keys = std::move(Keyboard);
    mouse = std::move(Mouse);
    return *this;
}

void FrameRecord::destroy() {
    keys = nullptr;
    mouse = nullptr;
}

std::string FrameRecord::save() const {
    std::string line = std::to_string(frame);
    line += 'k';
    if (keys) {
        bool first = true;
        for (const auto& pair : *keys) {
            if (!pair) continue;
            if (!first) line += ',';
            first = false;
            line += std::to_string(pair->code) + ':' + std::to_string(pair->value);
        }
    }
    line += 'm';
    if (mouse) {
        line += kit::formatFloat(mouse->x) + ',' + kit::formatFloat(mouse->y) + ',' +
                std::to_string(mouse->button) + ',' + std::to_string(mouse->wheel);
    }
    return line;
}

FrameRecord& FrameRecord::load(const std::string& Data) {
    read(Data);
    return *this;
}

bool FrameRecord::read(const std::string& Data) {
    frame = 0;
    keys = nullptr;
    mouse = nullptr;
    const auto pieces = splitReplayText(Data, 'k');
    const auto number = ReplayInteger::read(pieces[0]);
    // A line whose frame is no step number would be played at the wrong step, or hold up
    // every record after it.
    if (!number.digits || !number.fits(0, INT32_HIGHEST)) return false;
    frame = static_cast<int32_t>(number.value);
    if (pieces.size() < 2) return true;

    const auto parts = splitReplayText(pieces[1], 'm');
    if (!parts[0].empty()) {
        for (const auto& piece : splitReplayText(parts[0], ',')) {
            const auto codeValue = splitReplayText(piece, ':');
            if (codeValue.size() != 2) continue;
            const auto code = ReplayInteger::read(codeValue[0]);
            const auto value = ReplayInteger::read(codeValue[1]);
            // Only key codes and key states: playback writes them into the key records.
            if (!code.fits(0, NyxKeyboard::TOTAL - 1)) continue;
            if (!value.fits(NyxKey::JUST_RELEASED, NyxKey::JUST_PRESSED)) continue;
            if (!keys) keys = std::make_shared<CodeValuePairs>();
            keys->push_back(std::make_shared<CodeValuePair>(static_cast<int32_t>(code.value),
                                                            static_cast<int32_t>(value.value)));
        }
    }
    if (parts.size() >= 2 && !parts[1].empty()) {
        const auto numbers = splitReplayText(parts[1], ',');
        if (numbers.size() >= 4) {
            const auto x = ReplayInteger::read(numbers[0]);
            const auto y = ReplayInteger::read(numbers[1]);
            const auto button = ReplayInteger::read(numbers[2]);
            const auto wheel = ReplayInteger::read(numbers[3]);
            if (x.fits(INT32_LOWEST, INT32_HIGHEST) && y.fits(INT32_LOWEST, INT32_HIGHEST) &&
                wheel.fits(INT32_LOWEST, INT32_HIGHEST) &&
                button.fits(NyxMouseButton::FAST_PRESS_RELEASE, NyxMouseButton::JUST_PRESSED)) {
                mouse = std::make_shared<MouseRecord>(x.clamped(), y.clamped(), button.clamped(), wheel.clamped());
            }
        }
    }
    return true;
}

}  // namespace nyx::system::replay
