#pragma once
// Sound effects by name and the match's generative music, played on kit sounds directly
// (outside the engine's volume, mute and focus-loss pause). A song is six segments, each the
// clips in an order of its own; a repeating 500-ms timer plays one clip per tick, walking
// segments and clips together.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kit {
class Sound;
class SoundChannel;
class Timer;
}  // namespace kit

namespace utils {

class SoundManager {
public:
    using Segment = std::vector<std::shared_ptr<kit::Sound>>;
    using Song = std::vector<Segment>;

    static constexpr int32_t SEGMENTS = 6;
    static constexpr double TICK_MS = 500;

    // Ticks every 500 ms from construction; idle until playSong. Null after destroy.
    std::shared_ptr<kit::Timer> yourTimer;
    // The segment whose clip plays next, and the clip within it.
    int32_t songSegmentCounter = 0;
    int32_t songCounter = 0;
    std::shared_ptr<kit::SoundChannel> soundChannel;
    std::map<std::string, Song> songs;
    std::map<std::string, std::shared_ptr<kit::Sound>> sounds;

    SoundManager();
    virtual ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Plays a stored sound once; an unknown name plays nothing.
    virtual void playSound(const std::string& name);
    // From the next tick on, each tick plays one clip of the song.
    virtual void playSong(const std::string& name);
    // One tick of the sequencer; an unknown name does nothing.
    virtual void playSongInteral(const std::string& name);
    // A copy in which each position was swapped with a uniformly drawn one.
    virtual std::vector<int32_t> randomArray(const std::vector<int32_t>& list);
    // [0, 1, ..., n - 1].
    virtual std::vector<int32_t> createArray(int32_t n);
    // Six segments of the clips in random orders; the sixth repeats the third's order. Every
    // segment has sounds of its own, but each file is decoded once and its samples shared.
    virtual void addSong(const std::string& name, const std::vector<std::string>& paths);
    virtual void addSound(const std::string& name, const std::string& path);
    // Stops the sequencer and releases the timer and every sound. Safe to call twice.
    virtual void destroy();
};

}  // namespace utils
