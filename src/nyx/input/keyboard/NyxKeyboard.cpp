/*
 * Builds the key records and the name table, turns stage key events into state changes on those
 * records, ages the states once per update, and answers name or code queries against them.
 * Key-down and key-up only write a record's current value. update() then demotes JUST_ states seen
 * on two updates in a row and copies current into last. record() and playback() carry a step's
 * current values into and out of a replay, and key-up also serves the sound system's mute and
 * volume keys.
 */
#include "nyx/input/keyboard/NyxKeyboard.h"

#include <cctype>

#include "kit/KeyboardEvent.h"
#include "nyx/NyxG.h"
#include "nyx/NyxGame.h"
#include "nyx/system/frontEnds/SoundFrontEnd.h"
#include "nyx/system/ui/NyxSoundTray.h"

namespace nyx::input::keyboard {

using system::replay::CodeValuePair;
using system::replay::CodeValuePairs;

// Registered for reflection under this name with the no-argument factory.
void NyxKeyboard::registerClass() {
    util::NyxReflect::define<NyxKeyboard>("nyx.input.keyboard.NyxKeyboard").factory<>().done();
}

namespace {

// A name and code pair of the static table; the names point to string literals.
struct NamedCode {
    const char* name;
    int32_t code;
};

// The names after "A" to "Z", in registration order: a later name on a shared code
// (NUMPADSLASH after SLASH) keeps the record.
const NamedCode KEY_TABLE[] = {
    {"ZERO", 48},
    {"ONE", 49},
    {"TWO", 50},
    {"THREE", 51},
    {"FOUR", 52},
    {"FIVE", 53},
    {"SIX", 54},
    {"SEVEN", 55},
    {"EIGHT", 56},
    {"NINE", 57},
    {"NUMPADZERO", 96},
    {"NUMPADONE", 97},
    {"NUMPADTWO", 98},
    {"NUMPADTHREE", 99},
    {"NUMPADFOUR", 100},
    {"NUMPADFIVE", 101},
    {"NUMPADSIX", 102},
    {"NUMPADSEVEN", 103},
    {"NUMPADEIGHT", 104},
    {"NUMPADNINE", 105},
    {"PAGEUP", 33},
    {"PAGEDOWN", 34},
    {"HOME", 36},
    {"END", 35},
    {"INSERT", 45},
    {"ESCAPE", 27},
    {"MINUS", 189},
    {"PLUS", 187},
    {"DELETE", 46},
    {"BACKSPACE", 8},
    {"LBRACKET", 219},
    {"RBRACKET", 221},
    {"BACKSLASH", 220},
    {"CAPSLOCK", 20},
    {"SEMICOLON", 186},
    {"QUOTE", 222},
    {"ENTER", 13},
    {"SHIFT", 16},
    {"COMMA", 188},
    {"PERIOD", 190},
    {"SLASH", 191},
    {"NUMPADSLASH", 191},
    {"GRAVEACCENT", 192},
    {"CONTROL", 17},
    {"ALT", 18},
    {"SPACE", 32},
    {"UP", 38},
    {"DOWN", 40},
    {"LEFT", 37},
    {"RIGHT", 39},
    {"TAB", 9},
};

std::string upperCase(const std::string& text) {
    std::string result = text;
    // The unsigned char cast keeps toupper defined for bytes above 127. The result feeds the
    // case-sensitive _keyLookup.
    for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

}  // namespace

NyxKeyboard::NyxKeyboard() {
    // Letters come first: codes 65 to 90 are named by the one character with that code, so code 65
    // becomes "A".
    for (int32_t code = 65; code <= 90; code++) addKey(std::string(1, static_cast<char>(code)), code);
    // Table order matters only for shared codes: SLASH's record at 191 is replaced by
    // NUMPADSLASH's, while both names stay in _keyLookup mapping to 191. The largest code, 222,
    // makes _keyList 223 entries long.
    for (const auto& key : KEY_TABLE) addKey(key.name, key.code);
    // Only events that convert to KeyboardEvent reach the handlers.
    _listeners.add(kit::KeyboardEvent::KEY_DOWN, [this](kit::Event& e) {
        if (auto* key = e.as<kit::KeyboardEvent>()) onKeyDown(*key);
    });
    _listeners.add(kit::KeyboardEvent::KEY_UP, [this](kit::Event& e) {
        if (auto* key = e.as<kit::KeyboardEvent>()) onKeyUp(*key);
    });
    // The views are made last and hold only a status. They query NyxG::keys, not this object.
    pressed = std::make_shared<NyxKeyList>(NyxKey::PRESSED);
    justPressed = std::make_shared<NyxKeyList>(NyxKey::JUST_PRESSED);
    justReleased = std::make_shared<NyxKeyList>(NyxKey::JUST_RELEASED);
}

std::shared_ptr<NyxKey> NyxKeyboard::getKey(int32_t KeyCode) const {
    // Codes 223 to 255 lie past the largest registered code and give null here, as does every code
    // once destroy() has emptied the list.
    if (KeyCode < 0 || static_cast<size_t>(KeyCode) >= _keyList.size()) return nullptr;
    return _keyList[static_cast<size_t>(KeyCode)];
}

void NyxKeyboard::addKey(const std::string& KeyName, int32_t KeyCode) {
    _keyLookup[KeyName] = KeyCode;
    if (KeyCode < 0) return;
    const auto index = static_cast<size_t>(KeyCode);
    // Growing fills the gap with null holes, which every loop over _keyList skips.
    if (index >= _keyList.size()) _keyList.resize(index + 1);
    // Re-adding a code replaces its record and drops any state it held.
    _keyList[index] = std::make_shared<NyxKey>(KeyName);
}

void NyxKeyboard::onKeyDown(kit::KeyboardEvent& FlashEvent) {
    if (!enabled) return;
    if (auto key = getKey(FlashEvent.keyCode)) {
        // A repeated key-down on a held key (current 1 or 2) gives PRESSED; from RELEASED or
        // JUST_RELEASED it gives JUST_PRESSED.
        key->current = key->current > 0 ? NyxKey::PRESSED : NyxKey::JUST_PRESSED;
    }
}

void NyxKeyboard::onKeyUp(kit::KeyboardEvent& FlashEvent) {
    if (!enabled) return;
    const int32_t code = FlashEvent.keyCode;
    // Sound keys are served for every code, recorded or not, and only on key-up.
    serveSoundKeys(code);
    if (auto key = getKey(code)) {
        // Only a held key becomes JUST_RELEASED; a key-up for a key that is not held leaves it
        // RELEASED.
        key->current = key->current > 0 ? NyxKey::JUST_RELEASED : NyxKey::RELEASED;
    }
}

void NyxKeyboard::serveSoundKeys(int32_t KeyCode) {
    const auto& sound = NyxG::sound;
    if (!sound) return;
    // The lists are tried in this order, so a code in more than one list only does the first
    // action. "ANY" in muteKeys catches every key.
    if (inKeyArray(sound->muteKeys.get(), KeyCode)) {
        sound->muted = !sound->muted;
        // The handler gets 0 while muted and the stored volume otherwise; muting does not change
        // the stored volume.
        if (sound->volumeHandler) sound->volumeHandler(sound->muted ? 0 : sound->volume);
    } else if (inKeyArray(sound->volumeDownKeys.get(), KeyCode)) {
        sound->muted = false;
        // Each press moves the volume by 0.1 and unmutes; the resulting level is whatever
        // set_volume keeps.
        sound->set_volume(sound->volume - 0.1);
    } else if (inKeyArray(sound->volumeUpKeys.get(), KeyCode)) {
        sound->muted = false;
        sound->set_volume(sound->volume + 0.1);
    } else {
        // Keys in no list return here, so the sound tray is shown only after a served key.
        return;
    }
    if (NyxG::game && NyxG::game->soundTray) NyxG::game->soundTray->show();
}

void NyxKeyboard::updateKeyStates(int32_t KeyCode, bool Down) {
    auto key = getKey(KeyCode);
    if (!key) return;
    // Same table as the two handlers combined: held keys go to PRESSED or JUST_RELEASED, others to
    // JUST_PRESSED or RELEASED.
    if (key->current > 0) {
        key->current = Down ? NyxKey::PRESSED : NyxKey::JUST_RELEASED;
    } else {
        key->current = Down ? NyxKey::JUST_PRESSED : NyxKey::RELEASED;
    }
}

void NyxKeyboard::update() {
    for (const auto& key : _keyList) {
        if (!key) continue;
        // Trace: key-down sets current to 2 with last at 0. This update keeps 2 and sets last to
        // 2, and the next update sees 2 twice and writes PRESSED. So a JUST_ state stays visible
        // for one full step after the update that first sees it.
        if (key->last == NyxKey::JUST_RELEASED && key->current == NyxKey::JUST_RELEASED) {
            key->current = NyxKey::RELEASED;
        } else if (key->last == NyxKey::JUST_PRESSED && key->current == NyxKey::JUST_PRESSED) {
            key->current = NyxKey::PRESSED;
        }
        key->last = key->current;
    }
}

void NyxKeyboard::reset() {
    for (const auto& key : _keyList) {
        if (!key) continue;
        // Both fields are cleared so the next update starts from plain RELEASED with no JUST_
        // state pending.
        key->current = NyxKey::RELEASED;
        key->last = NyxKey::RELEASED;
    }
}

// Keys held when focus goes would never get their key-up, so all of them are released.
void NyxKeyboard::onFocusLost() { reset(); }

void NyxKeyboard::onFocus() {}

void NyxKeyboard::destroy() {
    _keyList.clear();
    _keyLookup.clear();
}

bool NyxKeyboard::checkStatus(int32_t KeyCode, int32_t Status) {
    auto key = getKey(KeyCode);
    if (!key) return false;
    // Example: current JUST_PRESSED matches PRESSED and JUST_PRESSED but not RELEASED; current
    // JUST_RELEASED matches RELEASED and JUST_RELEASED.
    return key->current == Status || (Status == NyxKey::PRESSED && key->current == NyxKey::JUST_PRESSED) ||
           (Status == NyxKey::RELEASED && key->current == NyxKey::JUST_RELEASED);
}

bool NyxKeyboard::checkKeyStatus(const KeyNames* KeyArray, int32_t Status) {
    if (!KeyArray) return false;
    for (const auto& name : *KeyArray) {
        const auto found = _keyLookup.find(upperCase(name));
        // An unknown name falls back to code 0, which has no record (the lowest registered code is
        // 8), so it tests false.
        const int32_t code = found == _keyLookup.end() ? 0 : found->second;
        if (checkStatus(code, Status)) return true;
    }
    return false;
}

bool NyxKeyboard::anyPressed(const KeyNames* KeyArray) { return checkKeyStatus(KeyArray, NyxKey::PRESSED); }

bool NyxKeyboard::anyJustPressed(const KeyNames* KeyArray) {
    return checkKeyStatus(KeyArray, NyxKey::JUST_PRESSED);
}

bool NyxKeyboard::anyJustReleased(const KeyNames* KeyArray) {
    return checkKeyStatus(KeyArray, NyxKey::JUST_RELEASED);
}

bool NyxKeyboard::inKeyArray(const KeyNames* KeyArray, int32_t KeyCode) {
    if (!KeyArray) return false;
    for (const auto& name : *KeyArray) {
        // "ANY" is checked before the lookup, so it matches even codes that have no record.
        if (name == "ANY") return true;
        const auto found = _keyLookup.find(name);
        if (found != _keyLookup.end() && found->second == KeyCode) return true;
    }
    return false;
}

int32_t NyxKeyboard::getKeyCode(const std::string& KeyName) {
    const auto found = _keyLookup.find(KeyName);
    return found == _keyLookup.end() ? 0 : found->second;
}

std::vector<std::shared_ptr<NyxKey>> NyxKeyboard::getIsDown() {
    std::vector<std::shared_ptr<NyxKey>> down;
    for (const auto& key : _keyList) {
        // Held means PRESSED or JUST_PRESSED.
        if (key && key->current > NyxKey::RELEASED) down.push_back(key);
    }
    return down;
}

std::shared_ptr<CodeValuePairs> NyxKeyboard::record() {
    std::shared_ptr<CodeValuePairs> data;
    for (int32_t code = 0; code < TOTAL; code++) {
        auto key = getKey(code);
        // JUST_RELEASED (-1) is kept, so a release is replayed too.
        if (!key || key->current == NyxKey::RELEASED) continue;
        // The list is made only on the first key that is not RELEASED, which is why a quiet step
        // gives null.
        if (!data) data = std::make_shared<CodeValuePairs>();
        data->push_back(std::make_shared<CodeValuePair>(code, key->current));
    }
    return data;
}

void NyxKeyboard::playback(const CodeValuePairs& Record) {
    for (const auto& pair : Record) {
        if (!pair) continue;
        // Only current is written and last stays, so the next update ages played-back states
        // exactly as it ages live ones.
        if (auto key = getKey(pair->code)) key->current = pair->value;
    }
}

}  // namespace nyx::input::keyboard
