/*
 * Builds the focus-lost overlay hidden, with its logo child, and redraws its shapes in draw().
 * draw() sizes the game area from the game's scale, the logical size and the default camera zoom,
 * then sets its own scale to the inverse of the game's, cancelling that scale.
 */
#include "nyx/system/ui/NyxFocusLostScreen.h"

#include <algorithm>

#include "kit/Graphics.h"
#include "nyx/NyxCamera.h"
#include "nyx/NyxG.h"
#include "nyx/NyxGame.h"
#include "nyx/system/NyxAssets.h"

namespace nyx::system::ui {

void NyxFocusLostScreen::registerClass() {
    util::NyxReflect::define<NyxFocusLostScreen>("nyx.system.ui.NyxFocusLostScreen").factory<>().done();
}

NyxFocusLostScreen::NyxFocusLostScreen() {
    // Drawn before the logo exists; later draw() calls clear only this sprite's own graphics, so
    // the logo child stays.
    draw();
    auto logo = std::make_shared<kit::Sprite>();
    NyxAssets::drawLogo(logo->get_graphics());
    logo->set_scaleX(0.2);
    logo->set_scaleY(0.2);
    logo->set_x(5);
    logo->set_y(5);
    logo->set_alpha(0.35);
    addChild(logo);
    set_visible(false);
}

void NyxFocusLostScreen::draw() {
    // Without a game the game's scale counts as 1.
    const double gameScaleX = NyxG::game ? NyxG::game->get_scaleX() : 1;
    const double gameScaleY = NyxG::game ? NyxG::game->get_scaleY() : 1;
    const int w = static_cast<int>(gameScaleX * NyxG::width * NyxCamera::defaultZoom);
    const int h = static_cast<int>(gameScaleY * NyxG::height * NyxCamera::defaultZoom);

    kit::Graphics& gfx = get_graphics();
    gfx.clear();
    gfx.moveTo(0, 0);
    gfx.beginFill(0x000000, 0.5);
    gfx.drawRect(0, 0, w, h);
    gfx.endFill();

    const int hw = static_cast<int>(w * 0.5);
    const int hh = static_cast<int>(h * 0.5);
    // For a 640x480 area: hw=320, hh=240, s=80, so the triangle runs (240,160), (400,240),
    // (240,320), pointing right.
    const int s = std::min(hw, hh) / 3;
    gfx.beginFill(0xFFFFFF, 0.65);
    gfx.moveTo(hw - s, hh - s);
    gfx.lineTo(hw + s, hh);
    gfx.lineTo(hw - s, hh + s);
    gfx.lineTo(hw - s, hh - s);
    gfx.endFill();

    set_scaleX(1 / gameScaleX);
    set_scaleY(1 / gameScaleY);
}

}  // namespace nyx::system::ui
