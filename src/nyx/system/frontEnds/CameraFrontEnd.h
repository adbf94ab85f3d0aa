#pragma once
// Minimal camera list: one default camera per state switch, and the per-frame hooks.
#include <cstdint>
#include <memory>

#include "nyx/NyxBasic.h"

namespace nyx::system::frontEnds {

class CameraFrontEnd {
public:
    // Objects adopt this very list, so it is emptied and refilled in place.
    std::shared_ptr<NyxCameraList> list = std::make_shared<NyxCameraList>();

    virtual ~CameraFrontEnd() = default;

    virtual std::shared_ptr<NyxCamera> add(const std::shared_ptr<NyxCamera>& camera);
    // Drops every camera and installs the given one, or a new full-size camera, as
    // NyxG::camera; the new camera keeps the background colour of the one it replaces.
    virtual void reset(const std::shared_ptr<NyxCamera>& NewCamera = nullptr);
    virtual void lock();
    virtual void render();
    virtual void unlock();
    virtual void update();

    // The main camera's colour, opaque black without cameras; setting colours every camera.
    virtual int32_t get_bgColor() const;
    virtual int32_t set_bgColor(int32_t Color);
};

}  // namespace nyx::system::frontEnds
