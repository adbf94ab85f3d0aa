#pragma once
// Minimal volume tray: a hidden kit sprite that is never active until the sound keys arrive.
#include "kit/Sprite.h"
#include "nyx/util/NyxReflect.h"

namespace nyx::system::ui {

class NyxSoundTray : public kit::Sprite, public util::Reflectable {
public:
    bool active = false;

    NyxSoundTray();
    ~NyxSoundTray() override = default;

    // Advances the tray's display by that many milliseconds.
    virtual void update(double MS) {}
    virtual void show(bool Silent = false) {}
    virtual void screenCenter() {}
};

}  // namespace nyx::system::ui
