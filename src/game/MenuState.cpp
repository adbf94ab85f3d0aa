/*
 * Runs the title screen and holds the helpers the instruction screen also calls. update first
 * drops particles below the world. A released SPACE or Q sets that prompt's ready flag and bleeds
 * the prompt into gibs. A shared counter then switches to the match or the instruction pages once
 * it reaches a second. Each second the title card moves one bob phase and sheds gibs from both
 * lower corners.
 */
#include "game/MenuState.h"

#include <cmath>
#include <vector>

#include "game/InstructState.h"
#include "game/Particle.h"
#include "game/PlayState.h"
#include "game/Reg.h"
#include "kit/Num.h"
#include "nyx/NyxG.h"
#include "nyx/NyxSprite.h"
#include "nyx/input/keyboard/NyxKey.h"
#include "nyx/input/keyboard/NyxKeyboard.h"
#include "nyx/system/frontEnds/CameraFrontEnd.h"
#include "nyx/text/NyxText.h"
#include "nyx/util/NyxPoint.h"
#include "nyx/util/NyxRect.h"
#include "nyx/util/NyxReflect.h"
#include "utils/GameRandom.h"

namespace game {

using nyx::NyxG;
using nyx::input::keyboard::NyxKey;

namespace {
constexpr int32_t BLACK = 0x000000;
// The text prompts take the plain RGB value BLACK, while the camera background needs this opaque
// ARGB value.
const int32_t OPAQUE_BLACK = kit::fromBits(0xFF000000u);
}  // namespace

void MenuState::registerClass() {
    nyx::util::NyxReflect::define<MenuState, nyx::NyxState>("MenuState").factory<>().done();
}

std::shared_ptr<nyx::NyxSprite> MenuState::makeBackground() {
    auto sprite = std::make_shared<nyx::NyxSprite>(-580, -330, "assets/images/background.png");
    if (Reg::zoom > 0) {
        sprite->scale->x /= Reg::zoom;
        sprite->scale->y /= Reg::zoom;
    }
    return sprite;
}

void MenuState::create() {
    bg = makeBackground();
    add(bg);
    NyxG::cameras->set_bgColor(OPAQUE_BLACK);

    title = std::make_shared<nyx::NyxSprite>(Reg::gameWidth * 0.5 - 225, -50, "assets/images/titleCard.png");
    title->scale->x = 0.7;
    title->scale->y = 0.7;
    add(title);

    _text1 = std::make_shared<nyx::text::NyxText>(Reg::gameWidth * 0.5 - 100, Reg::gameHeight * 0.25 + 200, 295,
                                                  "PRESS SPACE TO START");
    _text1->set_size(20);
    _text1->set_color(BLACK);
    add(_text1);

    _text2 = std::make_shared<nyx::text::NyxText>(Reg::gameWidth * 0.5 - 95, Reg::gameHeight * 0.25 + 225, 300,
                                                  "PRESS Q TO READ INSTRUCTIONS");
    _text2->set_size(14);
    _text2->set_color(BLACK);
    add(_text2);

    particles = std::make_shared<nyx::group::NyxGroup>();
    add(particles);
    nyx::NyxState::create();
}

void MenuState::update() {
    nyx::NyxState::update();
    dropFallen(*particles);

    auto& keys = *NyxG::keys;
    if (keys.checkKeyStatus({"SPACE"}, NyxKey::JUST_RELEASED)) {
        pReady = true;
        bleedPrompt(*_text1, *particles);
    }
    if (keys.checkKeyStatus({"Q"}, NyxKey::JUST_RELEASED)) {
        qReady = true;
        bleedPrompt(*_text2, *particles);
    }
    // Both keys released make the counter run twice as fast; the later request wins.
    if (pReady) {
        counter += NyxG::elapsed;
        if (counter >= 1) NyxG::switchState(std::make_shared<PlayState>());
    }
    if (qReady) {
        counter += NyxG::elapsed;
        if (counter >= 1) NyxG::switchState(std::make_shared<InstructState>());
    }

    titleCounter += NyxG::elapsed;
    if (titleCounter >= 1) {
        // moveCount starts at 0, so the first tick sets it to 1 and uses BOB[0]. After phase 4 it
        // wraps to 1, which keeps the index within 0 to 3.
        moveCount = moveCount >= 4 ? 1 : moveCount + 1;
        // Up, down, down, up: back where it started every four seconds.
        static constexpr double BOB[] = {-6, 6, 6, -6};
        title->set_y(title->y + BOB[moveCount - 1]);
        // The gibs start 125 pixels above the card's bottom edge, 50 pixels in from each side.
        const double cornerY = title->y + title->get_height() - 125;
        // There are five calls per corner, and each call adds one to six particles.
        for (int i = 0; i < 5; ++i) makeGibs(title->x + 50, cornerY);
        for (int i = 0; i < 5; ++i) makeGibs(title->x + title->get_width() - 50, cornerY);
        titleCounter = 0;
    }
}

void MenuState::destroy() {
    _text1 = NyxG::safeDestroy(_text1);
    _text2 = NyxG::safeDestroy(_text2);
    nyx::NyxState::destroy();
}

void MenuState::makeGibs(double x, double y) { addGibs(*particles, x, y); }

void MenuState::addGibs(nyx::group::NyxGroup& particles, double x, double y) {
    particles.add(std::make_shared<Particle>(x, y));
    // Each extra particle needs a draw above a threshold that rises each time. The first failed
    // draw ends the burst, so a fifth extra can only come after four successes.
    for (double threshold : {0.1, 0.2, 0.3, 0.4, 0.5}) {
        if (!(utils::GameRandom::random() > threshold)) break;
        particles.add(std::make_shared<Particle>(x, y));
    }
}

void MenuState::bleedPrompt(nyx::text::NyxText& prompt, nyx::group::NyxGroup& particles) {
    prompt.set_alpha(0);
    // floor(x + 0.5) rounds to the nearest pixel. For example, x = 139.6 with width 200 gives the
    // columns 140 to 339, one burst each.
    const auto from = static_cast<int64_t>(std::floor(prompt.x + 0.5));
    const auto to = static_cast<int64_t>(std::floor(prompt.x + prompt.get_width() + 0.5));
    for (int64_t i = from; i < to; ++i) addGibs(particles, static_cast<double>(i), prompt.y);
}

void MenuState::dropFallen(nyx::group::NyxGroup& particles) {
    const auto& bounds = *NyxG::worldBounds;
    const double bottom = bounds.y + bounds.height;
    const auto& members = particles.get_members();
    // A group with no member list has nothing to drop.
    if (!members) return;
    // Fallen members are gathered first and removed afterwards, because removing them during the
    // walk would change the list being walked.
    std::vector<std::shared_ptr<nyx::NyxBasic>> fallen;
    for (const auto& member : *members) {
        // Members that are not objects have no position, so they are skipped.
        auto particle = std::dynamic_pointer_cast<nyx::NyxObject>(member);
        if (particle && particle->y > bottom) fallen.push_back(member);
    }
    // Emptied slots are filled again by the next particles, so the list stops growing.
    for (const auto& member : fallen) {
        particles.remove(member);
        member->destroy();
    }
}

}  // namespace game
