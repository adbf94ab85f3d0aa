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
#include "nyx/util/NyxParse.h"

namespace nyx::system::replay {

// Replay text reads its numbers and fields like the rest of the engine's outside text.
using ReplayInteger = util::ParsedInteger;
inline std::vector<std::string> splitReplayText(const std::string& text, char separator) {
    return util::splitText(text, separator);
}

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
    // The record's line, without its line feed; "7k,m" for a record with neither keys nor
    // mouse below frame 10, whose plain line ("7km") reading would skip.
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
