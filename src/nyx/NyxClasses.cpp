/*
 * Registers the engine's classes that are looked up by name, in one pass that a function-local
 * flag guards, so the program's entry and each test program can call it without registering
 * anything twice. A lookup such as NyxG::resetState, which rebuilds the current state from its
 * registered class, finds nothing for a class left out of this list. The calls run in a fixed
 * order, so any class that names a registered base finds that base already in place.
 */
#include "nyx/NyxClasses.h"

#include "nyx/GraphicDefault.h"
#include "nyx/NyxBasic.h"
#include "nyx/NyxCamera.h"
#include "nyx/NyxObject.h"
#include "nyx/NyxSprite.h"
#include "nyx/NyxState.h"
#include "nyx/NyxSubState.h"
#include "nyx/effects/NyxFlicker.h"
#include "nyx/effects/particles/NyxParticle.h"
#include "nyx/group/NyxGroup.h"
#include "nyx/group/NyxTypedGroup.h"
#include "nyx/input/gamepad/NyxGamepadManager.h"
#include "nyx/input/keyboard/NyxKeyboard.h"
#include "nyx/input/mouse/GraphicCursor.h"
#include "nyx/input/mouse/NyxMouse.h"
#include "nyx/input/touch/NyxTouchManager.h"
#include "nyx/plugin/NyxPlugin.h"
#include "nyx/plugin/PathManager.h"
#include "nyx/plugin/TimerManager.h"
#include "nyx/plugin/TweenManager.h"
#include "nyx/system/GraphicLogo.h"
#include "nyx/system/NyxBGSprite.h"
#include "nyx/system/NyxSound.h"
#include "nyx/system/ui/NyxFocusLostScreen.h"
#include "nyx/system/ui/NyxSoundTray.h"
#include "nyx/system/ui/NyxSystemButton.h"
#include "nyx/tile/GraphicAuto.h"
#include "nyx/tile/GraphicAutoAlt.h"
#include "nyx/tile/NyxTile.h"
#include "nyx/tile/NyxTileblock.h"
#include "nyx/tile/NyxTilemap.h"
#include "nyx/tweens/DynamicRecord.h"
#include "nyx/tweens/NyxEase.h"
#include "nyx/tweens/NyxTween.h"
#include "nyx/tweens/misc/AngleTween.h"
#include "nyx/tweens/misc/ColorTween.h"
#include "nyx/tweens/misc/MultiVarTween.h"
#include "nyx/tweens/misc/NumTween.h"
#include "nyx/tweens/misc/VarTween.h"
#include "nyx/tweens/motion/CircularMotion.h"
#include "nyx/tweens/motion/CubicMotion.h"
#include "nyx/tweens/motion/LinearMotion.h"
#include "nyx/tweens/motion/LinearPath.h"
#include "nyx/tweens/motion/Motion.h"
#include "nyx/tweens/motion/QuadMotion.h"
#include "nyx/tweens/motion/QuadPath.h"
#include "nyx/tweens/sound/Fader.h"
#include "nyx/system/NyxSplash.h"
#include "nyx/ui/GraphicButton.h"
#include "nyx/ui/NyxButton.h"
#include "nyx/ui/NyxButtonEvent.h"
#include "nyx/ui/NyxTypedButton.h"
#include "nyx/text/NyxText.h"
#include "nyx/text/nyxText/NyxBitmapFont.h"

namespace nyx {

void registerEngineClasses() {
    // The flag is raised before the first registration. A call made while registration is still
    // running returns at once instead of starting over. If a registerClass throws, the flag stays
    // set, and later calls do not retry the classes that were not reached.
    static bool done = false;
    if (done) return;
    done = true;
    // Parents before children: each class's registerClass() names its registered base.
    NyxBasic::registerClass();
    NyxObject::registerClass();
    NyxSprite::registerClass();
    GraphicDefault::registerClass();
    // Each template instance is its own class, so only the NyxBasic instance of the typed group is
    // registered here, ahead of NyxGroup.
    group::NyxTypedGroup<NyxBasic>::registerClass();
    group::NyxGroup::registerClass();
    // The state classes come after NyxBasic and the groups, and NyxCamera comes after NyxBasic,
    // its base in its declaration.
    NyxState::registerClass();
    NyxSubState::registerClass();
    NyxCamera::registerClass();
    effects::NyxFlicker::registerClass();
    effects::particles::NyxParticle::registerClass();
    tile::NyxTile::registerClass();
    tile::NyxTilemap::registerClass();
    tile::NyxTileblock::registerClass();
    tile::GraphicAuto::registerClass();
    tile::GraphicAutoAlt::registerClass();
    plugin::NyxPlugin::registerClass();
    plugin::TimerManager::registerClass();
    plugin::TweenManager::registerClass();
    plugin::PathManager::registerClass();
    // The ease and record helpers come before NyxTween, and NyxTween comes before each tween class
    // after it, so a tween class naming NyxTween as its base finds it registered.
    tweens::NyxEase::registerClass();
    tweens::DynamicRecord::registerClass();
    tweens::NyxTween::registerClass();
    tweens::misc::NumTween::registerClass();
    tweens::misc::VarTween::registerClass();
    tweens::misc::MultiVarTween::registerClass();
    tweens::misc::AngleTween::registerClass();
    tweens::misc::ColorTween::registerClass();
    tweens::sound::Fader::registerClass();
    // Motion is registered before the motion classes listed after it, which keeps the parent-first
    // order for any of them that name it as base.
    tweens::motion::Motion::registerClass();
    tweens::motion::LinearMotion::registerClass();
    tweens::motion::LinearPath::registerClass();
    tweens::motion::QuadMotion::registerClass();
    tweens::motion::QuadPath::registerClass();
    tweens::motion::CubicMotion::registerClass();
    tweens::motion::CircularMotion::registerClass();
    input::keyboard::NyxKeyboard::registerClass();
    input::mouse::NyxMouse::registerClass();
    input::mouse::GraphicCursor::registerClass();
    input::gamepad::NyxGamepadManager::registerClass();
    input::touch::NyxTouchManager::registerClass();
    system::GraphicLogo::registerClass();
    system::NyxBGSprite::registerClass();
    system::NyxSound::registerClass();
    system::ui::NyxSoundTray::registerClass();
    system::ui::NyxFocusLostScreen::registerClass();
    system::NyxSplash::registerClass();
    ui::GraphicButton::registerClass();
    ui::NyxButtonEvent::registerClass();
    // Only the NyxSprite instance of the typed button is registered, and it comes before
    // NyxSystemButton.
    ui::NyxTypedButton<NyxSprite>::registerClass();
    system::ui::NyxSystemButton::registerClass();
    // The text format, the text class and the font symbol classes come before the bitmap font that
    // uses them.
    text::NyxTextFormat::registerClass();
    text::NyxText::registerClass();
    text::nyxText::NyxFontSymbol::registerClass();
    text::nyxText::_NyxBitmapFont::HelperSymbol::registerClass();
    text::nyxText::NyxBitmapFont::registerClass();
    // NyxButton is registered last, after the typed button instance and all the text classes are
    // already in place.
    ui::NyxButton::registerClass();
}

}  // namespace nyx
