/*
 * The keyboard builds three of these (PRESSED, JUST_PRESSED and JUST_RELEASED) and exposes them as
 * pressed, justPressed and justReleased. Each getter is a single call to check with a fixed code,
 * so all state lives in the keyboard's records and the list holds only the status to test.
 */
#pragma once
// A view of the keyboard for one status: NyxKeyList(PRESSED).get_SPACE() is true while SPACE
// is held. It always asks the keyboard in NyxG::keys, not the one that made it.
#include <cstdint>

#include "nyx/input/keyboard/NyxKey.h"

namespace nyx::input::keyboard {

class NyxKeyList {
public:
    // Compared by the keyboard's checkStatus, where PRESSED also accepts JUST_PRESSED and RELEASED
    // also accepts JUST_RELEASED. Example: with A at JUST_PRESSED, pressed.get_A() and
    // justPressed.get_A() are true and justReleased.get_A() is false.
    int32_t checkStatus;

    explicit NyxKeyList(int32_t Status) : checkStatus(Status) {}
    virtual ~NyxKeyList() = default;

    // The status test of the key with that code; false without a keyboard.
    virtual bool check(int32_t KeyCode) const;
    // Some registered key, codes 255 down to 0, has the status.
    virtual bool get_ANY() const;

    // One getter per key name; SLASH and NUMPADSLASH both test code 191.
    bool get_TAB() const { return check(NyxKey::TAB); }
    // The arrow getters test codes 37 to 40 (LEFT, UP, RIGHT, DOWN in code order).
    bool get_RIGHT() const { return check(NyxKey::RIGHT); }
    bool get_LEFT() const { return check(NyxKey::LEFT); }
    bool get_DOWN() const { return check(NyxKey::DOWN); }
    bool get_UP() const { return check(NyxKey::UP); }
    bool get_SPACE() const { return check(NyxKey::SPACE); }
    bool get_ALT() const { return check(NyxKey::ALT); }
    bool get_CONTROL() const { return check(NyxKey::CONTROL); }
    bool get_GRAVEACCENT() const { return check(NyxKey::GRAVEACCENT); }
    bool get_NUMPADSLASH() const { return check(NyxKey::NUMPADSLASH); }
    bool get_SLASH() const { return check(NyxKey::SLASH); }
    bool get_PERIOD() const { return check(NyxKey::PERIOD); }
    bool get_COMMA() const { return check(NyxKey::COMMA); }
    bool get_SHIFT() const { return check(NyxKey::SHIFT); }
    bool get_ENTER() const { return check(NyxKey::ENTER); }
    bool get_QUOTE() const { return check(NyxKey::QUOTE); }
    bool get_SEMICOLON() const { return check(NyxKey::SEMICOLON); }
    bool get_CAPSLOCK() const { return check(NyxKey::CAPSLOCK); }
    bool get_BACKSLASH() const { return check(NyxKey::BACKSLASH); }
    bool get_RBRACKET() const { return check(NyxKey::RBRACKET); }
    bool get_LBRACKET() const { return check(NyxKey::LBRACKET); }
    bool get_BACKSPACE() const { return check(NyxKey::BACKSPACE); }
    bool get_DELETE() const { return check(NyxKey::DELETE); }
    bool get_PLUS() const { return check(NyxKey::PLUS); }
    bool get_MINUS() const { return check(NyxKey::MINUS); }
    bool get_ESCAPE() const { return check(NyxKey::ESCAPE); }
    bool get_INSERT() const { return check(NyxKey::INSERT); }
    bool get_END() const { return check(NyxKey::END); }
    bool get_HOME() const { return check(NyxKey::HOME); }
    bool get_PAGEDOWN() const { return check(NyxKey::PAGEDOWN); }
    bool get_PAGEUP() const { return check(NyxKey::PAGEUP); }
    // The digit getters test the top-row codes 48 to 57. The numeric-pad digits (96 to 105) are
    // registered by name but have no getter here, so test them through the keyboard's name
    // queries.
    bool get_NINE() const { return check(NyxKey::NINE); }
    bool get_EIGHT() const { return check(NyxKey::EIGHT); }
    bool get_SEVEN() const { return check(NyxKey::SEVEN); }
    bool get_SIX() const { return check(NyxKey::SIX); }
    bool get_FIVE() const { return check(NyxKey::FIVE); }
    bool get_FOUR() const { return check(NyxKey::FOUR); }
    bool get_THREE() const { return check(NyxKey::THREE); }
    bool get_TWO() const { return check(NyxKey::TWO); }
    bool get_ONE() const { return check(NyxKey::ONE); }
    bool get_ZERO() const { return check(NyxKey::ZERO); }
    // The letter getters test codes 65 to 90, the same codes the keyboard registers for "A" to
    // "Z".
    bool get_Z() const { return check(NyxKey::Z); }
    bool get_Y() const { return check(NyxKey::Y); }
    bool get_X() const { return check(NyxKey::X); }
    bool get_W() const { return check(NyxKey::W); }
    bool get_V() const { return check(NyxKey::V); }
    bool get_U() const { return check(NyxKey::U); }
    bool get_T() const { return check(NyxKey::T); }
    bool get_S() const { return check(NyxKey::S); }
    bool get_R() const { return check(NyxKey::R); }
    bool get_Q() const { return check(NyxKey::Q); }
    bool get_P() const { return check(NyxKey::P); }
    bool get_O() const { return check(NyxKey::O); }
    bool get_N() const { return check(NyxKey::N); }
    bool get_M() const { return check(NyxKey::M); }
    bool get_L() const { return check(NyxKey::L); }
    bool get_K() const { return check(NyxKey::K); }
    bool get_J() const { return check(NyxKey::J); }
    bool get_I() const { return check(NyxKey::I); }
    bool get_H() const { return check(NyxKey::H); }
    bool get_G() const { return check(NyxKey::G); }
    bool get_F() const { return check(NyxKey::F); }
    bool get_E() const { return check(NyxKey::E); }
    bool get_D() const { return check(NyxKey::D); }
    bool get_C() const { return check(NyxKey::C); }
    bool get_B() const { return check(NyxKey::B); }
    bool get_A() const { return check(NyxKey::A); }
};

}  // namespace nyx::input::keyboard
