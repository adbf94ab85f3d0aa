/*
 * Each answer is read from NyxG::keys at call time, so every query is false while no keyboard is
 * set.
 */
#include "nyx/input/keyboard/NyxKeyList.h"

#include "nyx/NyxG.h"
#include "nyx/input/keyboard/NyxKeyboard.h"

namespace nyx::input::keyboard {

bool NyxKeyList::check(int32_t KeyCode) const {
    return NyxG::keys && NyxG::keys->checkStatus(KeyCode, checkStatus);
}

bool NyxKeyList::get_ANY() const {
    const auto& keys = NyxG::keys;
    if (!keys) return false;
    // Holes and codes past the registered range give null from getKey and are skipped.
    for (int32_t code = NyxKeyboard::TOTAL - 1; code >= 0; code--) {
        if (keys->getKey(code) && keys->checkStatus(code, checkStatus)) return true;
    }
    return false;
}

}  // namespace nyx::input::keyboard
