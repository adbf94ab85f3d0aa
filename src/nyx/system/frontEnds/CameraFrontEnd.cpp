#include "nyx/system/frontEnds/CameraFrontEnd.h"

#include "kit/Num.h"
#include "nyx/NyxCamera.h"
#include "nyx/NyxG.h"

namespace nyx::system::frontEnds {

std::shared_ptr<NyxCamera> CameraFrontEnd::add(const std::shared_ptr<NyxCamera>& camera) {
    if (!camera) return camera;
    camera->ID = static_cast<int32_t>(list->size());
    list->push_back(camera);
    return camera;
}

void CameraFrontEnd::reset(const std::shared_ptr<NyxCamera>& NewCamera) {
    const int32_t color = get_bgColor();
    for (auto& c : *list) {
        if (c) c->destroy();
    }
    list->clear();
    auto camera = NewCamera ? NewCamera : std::make_shared<NyxCamera>(0, 0, NyxG::width, NyxG::height);
    NyxG::camera = camera;
    camera->bgColor = color;
    add(camera);
}

void CameraFrontEnd::lock() {
    for (auto& c : *list) {
        if (!c || !c->exists || !c->visible) continue;
        c->clearDrawStack();
        const uint32_t bits = static_cast<uint32_t>(c->bgColor);
        c->fill(kit::fromBits(bits & 0xFFFFFFu), c->useBgAlphaBlending, ((bits >> 24) & 0xFFu) / 255.0);
    }
}

void CameraFrontEnd::render() {
    for (auto& c : *list) {
        if (c && c->exists && c->visible) c->render();
    }
}

void CameraFrontEnd::unlock() {
    for (auto& c : *list) {
        if (c && c->exists && c->visible) c->drawFX();
    }
}

void CameraFrontEnd::update() {
    for (auto& c : *list) {
        if (c && c->exists && c->active) c->update();
    }
}

int32_t CameraFrontEnd::get_bgColor() const {
    if (NyxG::camera) return NyxG::camera->bgColor;
    return kit::fromBits(0xFF000000u);
}

int32_t CameraFrontEnd::set_bgColor(int32_t Color) {
    for (auto& c : *list) {
        if (c) c->bgColor = Color;
    }
    return Color;
}

}  // namespace nyx::system::frontEnds
