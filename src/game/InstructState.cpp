/*
 * Runs the instruction screen. create stacks the shared background, the first page scaled against
 * the zoom, a white prompt and an empty particle group. update then does three things each step:
 * it drops particles that fell out of the world, starts a one-second countdown back to the title
 * screen once Q is released, and turns the page every second. The page changes keep going while
 * the countdown runs.
 */
#include "game/InstructState.h"

#include <string>

#include "game/MenuState.h"
#include "game/Reg.h"
#include "kit/Num.h"
#include "nyx/NyxG.h"
#include "nyx/NyxSprite.h"
#include "nyx/input/keyboard/NyxKey.h"
#include "nyx/input/keyboard/NyxKeyboard.h"
#include "nyx/system/frontEnds/CameraFrontEnd.h"
#include "nyx/text/NyxText.h"
#include "nyx/util/NyxPoint.h"
#include "nyx/util/NyxReflect.h"

namespace game {

using nyx::NyxG;
using nyx::input::keyboard::NyxKey;

void InstructState::registerClass() {
    nyx::util::NyxReflect::define<InstructState, nyx::NyxState>("InstructState").factory<>().done();
}

std::string InstructState::pagePath(int32_t page) {
    return "assets/images/instructions" + std::to_string(page) + ".png";
}

void InstructState::create() {
    ready = false;
    bg = MenuState::makeBackground();
    add(bg);
    NyxG::cameras->set_bgColor(kit::fromBits(0xFF000000u));

    instructions = std::make_shared<nyx::NyxSprite>(Reg::gameWidth * 0.5 - 260, 0, pagePath(1));
    // The zoom guard keeps the division away from zero and negative factors. At zoom 3 the divisor
    // is 2, so the page is drawn at half its scale.
    if (Reg::zoom > 0) {
        instructions->scale->x /= Reg::zoom / 1.5;
        instructions->scale->y /= Reg::zoom / 1.5;
    }
    add(instructions);

    _text1 = std::make_shared<nyx::text::NyxText>(Reg::gameWidth * 0.5 - 100, 360, 290, "PRESS Q TO GO BACK");
    _text1->set_size(20);
    _text1->set_color(0xFFFFFF);
    add(_text1);

    particles = std::make_shared<nyx::group::NyxGroup>();
    add(particles);
    nyx::NyxState::create();
}

void InstructState::update() {
    nyx::NyxState::update();
    MenuState::dropFallen(*particles);

    if (NyxG::keys->checkKeyStatus({"Q"}, NyxKey::JUST_RELEASED)) {
        ready = true;
        MenuState::bleedPrompt(*_text1, *particles);
    }
    if (ready) {
        // counter only starts to grow once ready is set. The switch is asked for on each step from
        // the one where a full second has passed.
        counter += NyxG::elapsed;
        if (counter >= 1) NyxG::switchState(std::make_shared<MenuState>());
    }

    instructCounter += NyxG::elapsed;
    if (instructCounter >= 1) {
        // The page cycles 1, 2, 3, 4, then back to 1.
        screenCount = screenCount >= PAGES ? 1 : screenCount + 1;
        instructions->loadGraphic(pagePath(screenCount));
        // The counter is set back to zero rather than reduced by one, so any time over the second
        // is dropped.
        instructCounter = 0;
    }
}

void InstructState::destroy() {
    _text1 = NyxG::safeDestroy(_text1);
    nyx::NyxState::destroy();
}

void InstructState::makeGibs(double x, double y) { MenuState::addGibs(*particles, x, y); }

}  // namespace game
