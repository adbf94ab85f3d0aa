/*
 * Holds named effects and prebuilt songs, and drives a song from the timer made in the
 * constructor. playSong installs a run handler that calls playSongInteral with the song name on
 * every tick. destroy stops the timer and clears that handler before it releases the sounds. The
 * two counters belong to the manager, not to a song, so switching songs carries on from the
 * current positions.
 */
#include "utils/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kit/Sound.h"
#include "kit/Timer.h"
#include "kit/URLRequest.h"
#include "utils/GameRandom.h"

namespace utils {

namespace {
std::shared_ptr<kit::Sound> loadSound(const std::string& path) {
    auto sound = std::make_shared<kit::Sound>();
    sound->load(kit::URLRequest(path));
    return sound;
}
}  // namespace

SoundManager::SoundManager() : yourTimer(std::make_shared<kit::Timer>(TICK_MS)) {}

SoundManager::~SoundManager() { destroy(); }

void SoundManager::destroy() {
    if (yourTimer) {
        yourTimer->stop();
        // The handler points at this manager; someone else may still hold the timer.
        yourTimer->run = nullptr;
        yourTimer = nullptr;
    }
    songs.clear();
    sounds.clear();
    soundChannel = nullptr;
}

void SoundManager::addSound(const std::string& name, const std::string& path) { sounds[name] = loadSound(path); }

void SoundManager::playSound(const std::string& name) {
    auto it = sounds.find(name);
    if (it != sounds.end() && it->second) it->second->play();
}

std::vector<int32_t> SoundManager::createArray(int32_t n) {
    std::vector<int32_t> list;
    for (int32_t i = 0; i < n; ++i) list.push_back(i);
    return list;
}

std::vector<int32_t> SoundManager::randomArray(const std::vector<int32_t>& list) {
    std::vector<int32_t> copy = list;
    const double n = static_cast<double>(copy.size());
    for (std::size_t i = 0; i < copy.size(); ++i) {
        // Each index i is swapped with a j drawn in [0, size). For an empty list the loop never
        // runs and no draw is used.
        const auto j = static_cast<std::size_t>(std::floor(GameRandom::random() * n));
        std::swap(copy[i], copy[j]);
    }
    return copy;
}

void SoundManager::addSong(const std::string& name, const std::vector<std::string>& paths) {
    const int32_t n = static_cast<int32_t>(paths.size());
    Song song;
    std::vector<std::string> third;
    std::map<std::string, std::shared_ptr<kit::Sound>> decoded;
    for (int32_t s = 0; s < SEGMENTS; ++s) {
        const std::vector<int32_t> order = randomArray(createArray(n));
        std::vector<std::string> list;
        for (int32_t j = 0; j < n; ++j) {
            // Each path is inserted at its drawn position, clamped to the current list length. For
            // example, order [2, 0, 1] gives [p0], then p1 at 0 gives [p1, p0], then p2 at 1 gives
            // [p1, p2, p0].
            const auto at = static_cast<std::size_t>(std::max(order[j], 0));
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(at, list.size())), paths[j]);
        }
        // The third segment's order is saved so the sixth can reuse it. Segment six still makes
        // its own draw first, so the number of draws is the same for every segment.
        if (s == 2) third = list;
        if (s == 5) list = third;
        Segment segment;
        for (const auto& path : list) {
            // Each segment has sounds of its own; a file is decoded once and its samples shared.
            if (const auto first = decoded.find(path); first != decoded.end()) {
                segment.push_back(kit::Sound::sharing(*first->second));
            } else {
                segment.push_back(decoded.emplace(path, loadSound(path)).first->second);
            }
        }
        song.push_back(std::move(segment));
    }
    songs[name] = std::move(song);
}

void SoundManager::playSong(const std::string& name) {
    if (!yourTimer) return;
    yourTimer->run = [this, name] { playSongInteral(name); };
}

void SoundManager::playSongInteral(const std::string& name) {
    auto it = songs.find(name);
    if (it == songs.end()) return;
    const Song& song = it->second;
    const auto segments = static_cast<int32_t>(song.size());
    if (songSegmentCounter >= segments) return;
    const Segment& segment = song[static_cast<std::size_t>(songSegmentCounter)];
    const auto clips = static_cast<int32_t>(segment.size());
    // A clip plays only when songCounter falls inside this segment. With no paths every segment is
    // empty and nothing plays, but the segment counter still advances.
    if (songCounter < clips) {
        if (const auto& clip = segment[static_cast<std::size_t>(songCounter)]) clip->play();
        if (++songCounter >= clips) songCounter = 0;
    }
    if (++songSegmentCounter >= segments) songSegmentCounter = 0;
}

}  // namespace utils
