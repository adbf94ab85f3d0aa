#pragma once
// The engine's list of cameras (NyxG::cameras): puts their sprites on the game's display
// below the input container, numbers them, installs the default camera NyxG::camera at
// every state switch, broadcasts the background colour and the effects, and runs the
// cameras' per-step and per-frame work.
#include <cstdint>
#include <functional>
#include <memory>

#include "kit/Num.h"
#include "nyx/NyxBasic.h"
#include "nyx/NyxCamera.h"

namespace nyx::system::frontEnds {

class CameraFrontEnd {
public:
    // Display order, bottom first; a camera's ID is its index. Objects adopt this very
    // list, so it is emptied and refilled in place, never replaced.
    std::shared_ptr<NyxCameraList> list = std::make_shared<NyxCameraList>();

    CameraFrontEnd() = default;
    virtual ~CameraFrontEnd() = default;

    // The default camera's colour, opaque black while there is none.
    virtual int32_t get_bgColor() const;
    // Every camera in the list takes the colour.
    virtual int32_t set_bgColor(int32_t Color);
    // Per step: update the active cameras, place and show or hide every existing one.
    virtual void update();
    // Per frame, after the batches: flash, fade and shake.
    virtual void unlock();
    // Per frame: hand the batches to the kit.
    virtual void render();
    // Per frame, first: empty the draw stacks, clear the canvases, paint the background.
    virtual void lock();
    virtual void shake(double Intensity = 0.05, double Duration = 0.5, NyxCamera::Callback OnComplete = nullptr,
                       bool Force = true, int32_t Direction = NyxCamera::SHAKE_BOTH_AXES);
    virtual void fade(int32_t Color = kit::fromBits(0xFF000000u), double Duration = 1, bool FadeIn = false,
                      NyxCamera::Callback OnComplete = nullptr, bool Force = false);
    virtual void flash(int32_t Color = kit::fromBits(0xFFFFFFFFu), double Duration = 1,
                       NyxCamera::Callback OnComplete = nullptr, bool Force = false);
    // Destroys every camera and installs NewCamera, or a new camera of the game's size that
    // keeps the replaced default camera's background colour, as NyxG::camera.
    virtual void reset(const std::shared_ptr<NyxCamera>& NewCamera = nullptr);
    // A camera whose sprite is not on the game's display stays listed; the list is
    // renumbered either way.
    virtual void remove(const std::shared_ptr<NyxCamera>& Camera, bool Destroy = true);

    // Puts the camera's sprite directly below the input container and appends it.
    std::shared_ptr<NyxCamera> add(const std::shared_ptr<NyxCamera>& NewCamera);
};

}  // namespace nyx::system::frontEnds
