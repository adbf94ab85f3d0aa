#pragma once
// A recording of the keyboard and mouse, step by step, with a seed stored beside it. A game
// or tool calls recordFrame() or playNextFrame() once per engine step, after the input
// devices' update and before game code reads them (from a plugin or its state's update), and
// seeds NyxRandom with `seed` when it starts recording and again when it starts playing.
// Steps without input are left out of the recording; their numbers are skipped.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "nyx/system/replay/FrameRecord.h"

namespace nyx::system::replay {

class NyxReplay {
public:
    using FrameRecords = std::vector<std::shared_ptr<FrameRecord>>;

    // Index in _frames of the next record to play.
    int32_t _marker = 0;
    // 100 after init(), doubled each time frameCount reaches it.
    int32_t _capacity = 0;
    // The records in frame order; null until create() or load().
    std::shared_ptr<FrameRecords> _frames;
    // Playback has passed the last record.
    bool finished = false;
    int32_t frameCount = 0;
    // The step counter of recording or playback.
    int32_t frame = 0;
    // Stored with the recording (its text's first line); not used here.
    int32_t seed = 0;

    NyxReplay() = default;
    virtual ~NyxReplay() = default;

    virtual void init();
    virtual void rewind();
    // Plays the present step: every device is reset, then the record of this step (if any)
    // is put back into the keyboard and the mouse.
    virtual void playNextFrame();
    // Records the present step from NyxG::keys and NyxG::mouse.
    virtual void recordFrame();
    // The replay text: the seed, then one line per record, each ended by "\n"; nullopt when
    // nothing was recorded.
    virtual std::optional<std::string> save() const;
    // Reads a replay text, skipping unusable lines and records not after the one before,
    // then rewinds. Never throws on bad text.
    virtual void load(const std::string& FileContents);
    // A fresh recording with that seed. It also makes the mouse report its position at the
    // first recorded step, so playback starts from where the recording did.
    virtual void create(int32_t Seed);
    virtual void destroy();

private:
    void append(std::shared_ptr<FrameRecord> record);
    // Puts the mouse back to the last played report for steps the recording left out: the
    // recorder left a step out only when the mouse still matched that report, with the left
    // button released.
    void holdMouse();

    int32_t _mouseX = 0;
    int32_t _mouseY = 0;
    int32_t _mouseWheel = 0;
};

}  // namespace nyx::system::replay
