/*
 * Turns one step's input to and from its text line. save writes the frame, the key pairs after "k"
 * and the mouse after "m". read splits the line at "k", then the rest at "m", then at "," and ":",
 * and keeps only values inside their ranges, so a record read back holds only key codes, key
 * states and button states. read resets the record first, so a rejected line leaves an empty
 * record at frame 0.
 */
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
}  // namespace

FrameRecord& FrameRecord::create(double Frame, std::shared_ptr<CodeValuePairs> Keyboard,
                                 std::shared_ptr<MouseRecord> Mouse) {
    // Flooring comes before toInt: 7.9 gives 7 and -0.5 gives -1.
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
            // Null pairs are skipped, and first tracks whether a comma is due, so a skipped pair
            // leaves no empty piece behind.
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
    // Reading skips lines of three characters or fewer, so a record with neither keys nor mouse
    // below frame 10 gets an empty key piece ("7k,m"), which reads back as the same record.
    if (line.size() <= 3) line.insert(line.size() - 1, 1, ',');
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
    // A line with no "k" is a valid record with neither keys nor mouse.
    if (pieces.size() < 2) return true;

    // The first "m" separates keys from mouse: "12k65:2m100,50,0,0" gives parts "65:2" and
    // "100,50,0,0".
    const auto parts = splitReplayText(pieces[1], 'm');
    if (!parts[0].empty()) {
        for (const auto& piece : splitReplayText(parts[0], ',')) {
            const auto codeValue = splitReplayText(piece, ':');
            // A piece with no ":" or more than one is dropped without failing the line.
            if (codeValue.size() != 2) continue;
            const auto code = ReplayInteger::read(codeValue[0]);
            const auto value = ReplayInteger::read(codeValue[1]);
            // Only key codes and key states: playback writes them into the key records.
            if (!code.fits(0, NyxKeyboard::TOTAL - 1)) continue;
            if (!value.fits(NyxKey::JUST_RELEASED, NyxKey::JUST_PRESSED)) continue;
            // keys stays null when no pair survives, the same as a step with no key down.
            if (!keys) keys = std::make_shared<CodeValuePairs>();
            keys->push_back(std::make_shared<CodeValuePair>(static_cast<int32_t>(code.value),
                                                            static_cast<int32_t>(value.value)));
        }
    }
    if (parts.size() >= 2 && !parts[1].empty()) {
        const auto numbers = splitReplayText(parts[1], ',');
        // Numbers past the fourth are ignored; fewer than four leave mouse null.
        if (numbers.size() >= 4) {
            const auto x = ReplayInteger::read(numbers[0]);
            const auto y = ReplayInteger::read(numbers[1]);
            const auto button = ReplayInteger::read(numbers[2]);
            const auto wheel = ReplayInteger::read(numbers[3]);
            // All four must pass; if any one fails, the whole mouse is dropped.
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
