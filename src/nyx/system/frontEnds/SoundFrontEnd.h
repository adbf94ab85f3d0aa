#pragma once
// Minimal sound front-end: the global volume and mute and the per-step hooks; the music and
// the sound list arrive with the sounds.
namespace nyx::system::frontEnds {

class SoundFrontEnd {
public:
    double volume = 1;
    bool muted = false;

    SoundFrontEnd() = default;
    virtual ~SoundFrontEnd() = default;

    virtual void update() {}
    virtual void destroy(bool ForceDestroy = false) {}
    virtual void onFocus() {}
    virtual void onFocusLost() {}
    // Volume (default 0.5) and mute (default false) from the save slot.
    virtual void loadSavedPrefs();
};

}  // namespace nyx::system::frontEnds
