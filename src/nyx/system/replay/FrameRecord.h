#pragma once
// The input of one recorded step: its number, the keys not released and the mouse. Its text
// is one line: the frame, "k", the pairs "code:value" separated by ",", "m", then
// "x,y,button,wheel" when there is a mouse (for example 12k65:2m100,50,0,0).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "nyx/system/replay/CodeValuePair.h"
#include "nyx/system/replay/MouseRecord.h"

namespace nyx::system::replay {

// An integer read as C's strtol reads it: leading blanks and a sign, then decimal digits up
// to the first other character, or hexadecimal digits after a leading "0x"/"0X". `digits` is
// false when no digit was read (the value is then 0); the value saturates far beyond 32 bits,
// so an out-of-range number stays out of range.
struct ReplayInteger {
    int64_t value = 0;
    bool digits = false;

    static ReplayInteger read(const std::string& text);
    // The value when it fits 32 bits, else the nearest 32-bit bound.
    int32_t clamped() const;
    bool fits(int64_t lowest, int64_t highest) const { return value >= lowest && value <= highest; }
};

// The pieces of a text between every separator (n separators give n + 1 pieces).
std::vector<std::string> splitReplayText(const std::string& text, char separator);

class FrameRecord {
public:
    // Null when the mouse reported nothing in this step.
    std::shared_ptr<MouseRecord> mouse;
    // Null when no key was down.
    std::shared_ptr<CodeValuePairs> keys;
    // The step's number within the recording, from 0.
    int32_t frame = 0;

    FrameRecord() = default;
    virtual ~FrameRecord() = default;

    // Reads a line into this record (see read); returns the record.
    virtual FrameRecord& load(const std::string& Data);
    // The record's line, without its line feed.
    virtual std::string save() const;
    virtual void destroy();
    // frame = Frame rounded down (NaN gives 0, the 32-bit range saturates).
    virtual FrameRecord& create(double Frame, std::shared_ptr<CodeValuePairs> Keyboard = nullptr,
                                std::shared_ptr<MouseRecord> Mouse = nullptr);

    // Reads a line; false, with an empty record at frame 0, when the line is unusable: its
    // frame holds no number or is negative or beyond 32 bits. Key pairs whose code is not a
    // key code (0 to 255) or whose value is not a key state, and a mouse with a button that is
    // no button state or a number beyond 32 bits, are dropped.
    bool read(const std::string& Data);
};

}  // namespace nyx::system::replay
