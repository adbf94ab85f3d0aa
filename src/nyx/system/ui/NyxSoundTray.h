#pragma once
// The volume indicator the mute and volume keys show: a dark panel with "VOLUME" and ten bars.
// It sits at the top of the screen for a second, slides up, and saves the settings once gone,
// or at once when it leaves the stage (the program ends) with the settings unsaved.
#include <memory>
#include <vector>

#include "kit/Bitmap.h"
#include "kit/Sprite.h"
#include "nyx/util/NyxReflect.h"

namespace nyx::system::ui {

class NyxSoundTray : public kit::Sprite, public util::Reflectable {
public:
    static void registerClass();
    // Shown or sliding; the game updates the tray only while true.
    bool active = false;

    NyxSoundTray();
    ~NyxSoundTray() override = default;

    // Cancels the game's scale and centres the tray on the stage.
    virtual void screenCenter();
    // Shows the present volume for one second; beeps unless Silent.
    virtual void show(bool Silent = false);
    // MS: the frame's elapsed milliseconds.
    virtual void update(double MS);
    // Hides the tray and saves the settings now when they are not saved yet (the tray is
    // active); called when the tray leaves the stage, as at the end of the program.
    void savePending();

private:
    // Hides the tray, writes the volume and mute into the save slot and flushes it.
    void save();

    // A failed save was reported on standard error: later ones are not.
    bool _saveFailureReported = false;
    double _defaultScale = 2.0;
    int _width = 80;
    std::vector<std::shared_ptr<kit::Bitmap>> _bars;
    double _timer = 0;
};

}  // namespace nyx::system::ui
