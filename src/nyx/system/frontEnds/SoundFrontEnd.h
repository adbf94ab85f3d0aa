#pragma once
// Minimal sound front-end: the global volume and mute and the per-step hooks; the music and
// the sound list arrive with the sounds.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nyx::system::frontEnds {

class SoundFrontEnd {
public:
    double volume = 1;
    // Key names that the keyboard's key-up handler serves; a null list matches no key.
    std::shared_ptr<std::vector<std::string>> muteKeys =
        std::make_shared<std::vector<std::string>>(std::vector<std::string>{"ZERO", "NUMPADZERO"});
    std::shared_ptr<std::vector<std::string>> volumeDownKeys =
        std::make_shared<std::vector<std::string>>(std::vector<std::string>{"MINUS", "NUMPADMINUS"});
    std::shared_ptr<std::vector<std::string>> volumeUpKeys =
        std::make_shared<std::vector<std::string>>(std::vector<std::string>{"PLUS", "NUMPADPLUS"});
    // Told of every volume change: the new volume, or 0 while muted.
    std::function<void(double)> volumeHandler;
    bool muted = false;

    SoundFrontEnd() = default;
    virtual ~SoundFrontEnd() = default;

    // Clamps to 0 ... 1 and tells the volume handler.
    virtual void set_volume(double Value) {
        Value = Value < 0 ? 0 : (Value > 1 ? 1 : Value);
        if (volumeHandler) volumeHandler(muted ? 0 : Value);
        volume = Value;
    }
    virtual void update() {}
    virtual void destroy(bool ForceDestroy = false) {}
    virtual void onFocus() {}
    virtual void onFocusLost() {}
    // Volume (default 0.5) and mute (default false) from the save slot.
    virtual void loadSavedPrefs();
};

}  // namespace nyx::system::frontEnds
