/*
 * Tests that registerEngineClasses makes each listed engine class resolvable by its dotted name
 * through NyxReflect, with the right parent link. Registration runs twice to show that repeating
 * it is harmless; then each name is resolved and its parent's name compared, with an absent parent
 * standing for the empty string.
 */
#include <gtest/gtest.h>

#include <string>

#include "nyx/NyxClasses.h"
#include "nyx/util/NyxReflect.h"

using nyx::util::NyxReflect;

namespace {

// One expected class: its dotted name and the dotted name of its registered parent.
struct ClassCase {
    const char* name;
    const char* parent;  // empty: no registered base
};

// Every engine class reached by name comes from the one registration list, even in a program
// that references none of its object files; each names its registered base.
TEST(NyxClassesTest, EveryEngineClassIsRegisteredWithItsBase) {
    nyx::registerEngineClasses();
    nyx::registerEngineClasses();  // a second call changes nothing
    const ClassCase cases[] = {
        {"nyx.NyxBasic", ""},
        {"nyx.NyxObject", "nyx.NyxBasic"},
        {"nyx.NyxSprite", "nyx.NyxObject"},
        {"nyx._NyxSprite.GraphicDefault", ""},
        {"nyx.group.NyxTypedGroup", "nyx.NyxBasic"},
        {"nyx.group.NyxGroup", "nyx.group.NyxTypedGroup"},
        {"nyx.NyxState", "nyx.group.NyxGroup"},
        {"nyx.NyxSubState", "nyx.NyxState"},
        {"nyx.NyxCamera", "nyx.NyxBasic"},
        {"nyx.effects.NyxFlicker", ""},
        {"nyx.effects.particles.NyxParticle", "nyx.NyxSprite"},
        {"nyx.tile.NyxTile", "nyx.NyxObject"},
        {"nyx.tile.NyxTilemap", "nyx.NyxObject"},
        {"nyx.tile.NyxTileblock", "nyx.NyxSprite"},
        {"nyx.tile.GraphicAuto", ""},
        {"nyx.tile.GraphicAutoAlt", ""},
        {"nyx.plugin.NyxPlugin", "nyx.NyxBasic"},
        {"nyx.plugin.TimerManager", "nyx.plugin.NyxPlugin"},
        {"nyx.plugin.TweenManager", "nyx.plugin.NyxPlugin"},
        {"nyx.plugin.PathManager", "nyx.plugin.NyxPlugin"},
        {"nyx.tweens.NyxEase", ""},
        {"nyx.tweens.DynamicRecord", ""},
        {"nyx.tweens.NyxTween", ""},
        {"nyx.tweens.misc.NumTween", "nyx.tweens.NyxTween"},
        {"nyx.tweens.misc.VarTween", "nyx.tweens.NyxTween"},
        {"nyx.tweens.misc.MultiVarTween", "nyx.tweens.NyxTween"},
        {"nyx.tweens.misc.AngleTween", "nyx.tweens.NyxTween"},
        {"nyx.tweens.misc.ColorTween", "nyx.tweens.NyxTween"},
        {"nyx.tweens.sound.Fader", "nyx.tweens.NyxTween"},
        {"nyx.tweens.motion.Motion", "nyx.tweens.NyxTween"},
        {"nyx.tweens.motion.LinearMotion", "nyx.tweens.motion.Motion"},
        {"nyx.tweens.motion.LinearPath", "nyx.tweens.motion.Motion"},
        {"nyx.tweens.motion.QuadMotion", "nyx.tweens.motion.Motion"},
        {"nyx.tweens.motion.QuadPath", "nyx.tweens.motion.Motion"},
        {"nyx.tweens.motion.CubicMotion", "nyx.tweens.motion.Motion"},
        {"nyx.tweens.motion.CircularMotion", "nyx.tweens.motion.Motion"},
        {"nyx.input.keyboard.NyxKeyboard", ""},
        {"nyx.input.mouse.NyxMouse", ""},
        {"nyx.input.mouse._NyxMouse.GraphicCursor", ""},
        {"nyx.input.gamepad.NyxGamepadManager", ""},
        {"nyx.input.touch.NyxTouchManager", ""},
        {"nyx.system.GraphicLogo", ""},
        {"nyx.system.NyxBGSprite", "nyx.NyxSprite"},
        {"nyx.system.NyxSound", "nyx.NyxBasic"},
        {"nyx.system.ui.NyxSoundTray", ""},
        {"nyx.system.ui.NyxFocusLostScreen", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A null result means the name was never registered; ASSERT ends the test there, so a
        // parent is never read through a null pointer.
        const auto* cls = NyxReflect::resolveClass(c.name);
        ASSERT_NE(cls, nullptr);
        const auto* parent = cls->get_parent();
        // A class with no parent is compared as an empty string, which matches the empty entries
        // in the table.
        EXPECT_EQ(parent ? parent->get_name() : std::string(), c.parent);
    }
}

}  // namespace
