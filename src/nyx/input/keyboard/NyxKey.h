/*
 * Each record lives in the keyboard's code-indexed list. Key events write current, and every
 * update copies current into last, so a JUST_ value still unchanged at the next update is demoted
 * to its plain state. The codes below are the same numbers the keyboard registers under the same
 * names.
 */
#pragma once
// One key's record on the key-state scale, with the state constants and the code of every
// named key the keyboard registers (the numeric-pad digits have names but no constant).
#include <cstdint>
#include <string>
#include <utility>

namespace nyx::input::keyboard {

class NyxKey {
public:
    // The states are ordered, and anything above RELEASED counts as held (the keyboard tests
    // current > 0). Each JUST_ state lasts until the update after the one that first sees it.
    static constexpr int32_t JUST_RELEASED = -1;
    static constexpr int32_t RELEASED = 0;
    static constexpr int32_t PRESSED = 1;
    static constexpr int32_t JUST_PRESSED = 2;

    static constexpr int32_t A = 65;
    static constexpr int32_t B = 66;
    static constexpr int32_t C = 67;
    static constexpr int32_t D = 68;
    static constexpr int32_t E = 69;
    static constexpr int32_t F = 70;
    static constexpr int32_t G = 71;
    static constexpr int32_t H = 72;
    static constexpr int32_t I = 73;
    static constexpr int32_t J = 74;
    static constexpr int32_t K = 75;
    static constexpr int32_t L = 76;
    static constexpr int32_t M = 77;
    static constexpr int32_t N = 78;
    static constexpr int32_t O = 79;
    static constexpr int32_t P = 80;
    static constexpr int32_t Q = 81;
    static constexpr int32_t R = 82;
    static constexpr int32_t S = 83;
    static constexpr int32_t T = 84;
    static constexpr int32_t U = 85;
    static constexpr int32_t V = 86;
    static constexpr int32_t W = 87;
    static constexpr int32_t X = 88;
    static constexpr int32_t Y = 89;
    static constexpr int32_t Z = 90;
    static constexpr int32_t ZERO = 48;
    static constexpr int32_t ONE = 49;
    static constexpr int32_t TWO = 50;
    static constexpr int32_t THREE = 51;
    static constexpr int32_t FOUR = 52;
    static constexpr int32_t FIVE = 53;
    static constexpr int32_t SIX = 54;
    static constexpr int32_t SEVEN = 55;
    static constexpr int32_t EIGHT = 56;
    static constexpr int32_t NINE = 57;
    static constexpr int32_t PAGEUP = 33;
    static constexpr int32_t PAGEDOWN = 34;
    static constexpr int32_t HOME = 36;
    static constexpr int32_t END = 35;
    static constexpr int32_t INSERT = 45;
    static constexpr int32_t ESCAPE = 27;
    static constexpr int32_t MINUS = 189;
    static constexpr int32_t PLUS = 187;
    static constexpr int32_t DELETE = 46;
    static constexpr int32_t BACKSPACE = 8;
    static constexpr int32_t LBRACKET = 219;
    static constexpr int32_t RBRACKET = 221;
    static constexpr int32_t BACKSLASH = 220;
    static constexpr int32_t CAPSLOCK = 20;
    static constexpr int32_t SEMICOLON = 186;
    static constexpr int32_t QUOTE = 222;
    static constexpr int32_t ENTER = 13;
    static constexpr int32_t SHIFT = 16;
    static constexpr int32_t COMMA = 188;
    static constexpr int32_t PERIOD = 190;
    static constexpr int32_t SLASH = 191;
    // Same code as SLASH. The keyboard keeps one record at 191, named NUMPADSLASH because that
    // name is registered later.
    static constexpr int32_t NUMPADSLASH = 191;
    static constexpr int32_t GRAVEACCENT = 192;
    static constexpr int32_t CONTROL = 17;
    static constexpr int32_t ALT = 18;
    static constexpr int32_t SPACE = 32;
    static constexpr int32_t UP = 38;
    static constexpr int32_t DOWN = 40;
    static constexpr int32_t LEFT = 37;
    static constexpr int32_t RIGHT = 39;
    static constexpr int32_t TAB = 9;

    // State at the end of the previous update.
    int32_t last = 0;
    // Written by key events and by playback between updates; update() may demote a JUST_ value
    // here before copying it into last.
    int32_t current = 0;
    std::string name;

    // The name is stored as given; the keyboard passes the registered name, which for letters is a
    // single upper-case character.
    explicit NyxKey(std::string Name) : name(std::move(Name)) {}
    virtual ~NyxKey() = default;
};

}  // namespace nyx::input::keyboard
