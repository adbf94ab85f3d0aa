/*
 * Keeps the camera list and the game's display in step. add slots each camera's sprite just below
 * the input container and appends the camera, and remove and reset take sprites off the display.
 * After each of those changes, IDs are set from list positions. Per-step, per-frame and effect
 * methods walk the list by index, copying each camera's pointer first. reset also replaces
 * NyxG::camera, and the background-colour getter reads from that camera.
 */
#include "nyx/system/frontEnds/CameraFrontEnd.h"

#include "kit/Graphics.h"
#include "nyx/NyxG.h"
#include "nyx/NyxGame.h"

namespace nyx::system::frontEnds {

// Takes the camera's sprite off the game's display when the game holds it.
static void takeOffDisplay(const NyxCamera& camera) {
    const auto& game = NyxG::game;
    // A sprite parented elsewhere, or a missing game, leaves the display untouched.
    if (game && camera.flashSprite && camera.flashSprite->get_parent() == game.get()) {
        game->removeChild(camera.flashSprite);
    }
}

std::shared_ptr<NyxCamera> CameraFrontEnd::add(const std::shared_ptr<NyxCamera>& NewCamera) {
    // A null camera is returned unchanged and is not listed.
    if (!NewCamera) return NewCamera;
    const auto& game = NyxG::game;
    if (game && NewCamera->flashSprite) {
        // A camera added again is first lifted out, so the index below is its new place.
        takeOffDisplay(*NewCamera);
        const auto& input = game->_inputContainer;
        // Example: with the input container at child index 3, the sprite goes to 3 and pushes the
        // container to 4, so the container stays above every camera. Without the container on the
        // display, the sprite goes on top.
        const int index = input && input->get_parent() == game.get() ? game->getChildIndex(input)
                                                                     : game->get_numChildren();
        game->addChildAt(NewCamera->flashSprite, index);
    }
    // A camera is listed even without a game or a sprite. A camera added twice is listed twice.
    list->push_back(NewCamera);
    // Example: the third camera appended gets ID 2.
    NewCamera->ID = static_cast<int32_t>(list->size()) - 1;
    return NewCamera;
}

void CameraFrontEnd::remove(const std::shared_ptr<NyxCamera>& Camera, bool Destroy) {
    const auto& game = NyxG::game;
    if (Camera && game && Camera->flashSprite && Camera->flashSprite->get_parent() == game.get()) {
        game->removeChild(Camera->flashSprite);
        for (auto it = list->begin(); it != list->end(); ++it) {
            if (*it == Camera) {
                // Only the first listing goes; a camera listed twice keeps its second place.
                list->erase(it);
                break;
            }
        }
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        // Null slots keep their place, so every index and ID still line up.
        if ((*list)[i]) (*list)[i]->ID = static_cast<int32_t>(i);
    }
    if (Destroy && Camera) Camera->destroy();
}

void CameraFrontEnd::reset(const std::shared_ptr<NyxCamera>& NewCamera) {
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::shared_ptr<NyxCamera> camera = (*list)[i];
        if (!camera) continue;
        takeOffDisplay(*camera);
        // A camera listed twice is destroyed twice; destroy allows that.
        camera->destroy();
    }
    // Cleared in place, so holders of this list see the reset.
    list->clear();
    // Made before NyxG::camera is replaced, so it takes the old default camera's colour.
    std::shared_ptr<NyxCamera> camera =
        NewCamera ? NewCamera : std::make_shared<NyxCamera>(0, 0, NyxG::width, NyxG::height);
    // add appends to the now-empty list, so the camera gets index 0.
    NyxG::camera = add(camera);
    camera->ID = 0;
}

int32_t CameraFrontEnd::get_bgColor() const {
    return NyxG::camera ? NyxG::camera->bgColor : kit::fromBits(0xFF000000u);
}

int32_t CameraFrontEnd::set_bgColor(int32_t Color) {
    for (const auto& camera : *list) {
        // Only listed cameras change. Since reset lists NyxG::camera, the getter then reads the
        // new colour back.
        if (camera) camera->bgColor = Color;
    }
    return Color;
}

// The loops index the list and hold each camera while it works: a callback may add or
// remove cameras.
void CameraFrontEnd::update() {
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::shared_ptr<NyxCamera> camera = (*list)[i];
        if (!camera || !camera->exists) continue;
        if (camera->active) camera->update();
        // A camera without a sprite is still updated but never placed.
        if (!camera->flashSprite) continue;
        // A camera with a target is not positioned here.
        if (!camera->target) {
            camera->flashSprite->set_x(camera->x + camera->_flashOffset->x);
            camera->flashSprite->set_y(camera->y + camera->_flashOffset->y);
        }
        camera->flashSprite->set_visible(camera->visible);
    }
}

void CameraFrontEnd::lock() {
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::shared_ptr<NyxCamera> camera = (*list)[i];
        if (!camera || !camera->exists || !camera->visible || !camera->canvas) continue;
        camera->clearDrawStack();
        camera->canvas->get_graphics().clear();
        const uint32_t bits = static_cast<uint32_t>(camera->bgColor);
        // The top byte becomes the alpha. Example: 0x80FF0000 fills with 0xFF0000 at alpha 128 /
        // 255 ≈ 0.502.
        camera->fill(kit::fromBits(bits & 0xFFFFFFu), camera->useBgAlphaBlending, ((bits >> 24) & 0xFFu) / 255.0);
    }
}

void CameraFrontEnd::render() {
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::shared_ptr<NyxCamera> camera = (*list)[i];
        if (camera && camera->exists && camera->visible) camera->render();
    }
}

void CameraFrontEnd::unlock() {
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::shared_ptr<NyxCamera> camera = (*list)[i];
        if (camera && camera->exists && camera->visible) camera->drawFX();
    }
}

void CameraFrontEnd::shake(double Intensity, double Duration, NyxCamera::Callback OnComplete, bool Force,
                           int32_t Direction) {
    for (std::size_t i = 0; i < list->size(); ++i) {
        // Cameras that do not exist or are not visible receive the effect too; only null slots are
        // skipped.
        if (const std::shared_ptr<NyxCamera> camera = (*list)[i])
            camera->shake(Intensity, Duration, OnComplete, Force, Direction);
    }
}

void CameraFrontEnd::fade(int32_t Color, double Duration, bool FadeIn, NyxCamera::Callback OnComplete,
                          bool Force) {
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (const std::shared_ptr<NyxCamera> camera = (*list)[i])
            camera->fade(Color, Duration, FadeIn, OnComplete, Force);
    }
}

void CameraFrontEnd::flash(int32_t Color, double Duration, NyxCamera::Callback OnComplete, bool Force) {
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (const std::shared_ptr<NyxCamera> camera = (*list)[i]) camera->flash(Color, Duration, OnComplete, Force);
    }
}

}  // namespace nyx::system::frontEnds
