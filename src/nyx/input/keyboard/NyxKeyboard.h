#pragma once
// The keyboard device (NyxG::keys): one NyxKey record per registered key code. The stage's
// key events write a record's current state between steps; update() ages the "just" states
// once per step. Keys are asked for by name (upper-cased), by code, or through the views
// pressed, justPressed and justReleased.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "nyx/input/StageListeners.h"
#include "nyx/input/keyboard/NyxKey.h"
#include "nyx/input/keyboard/NyxKeyList.h"
#include "nyx/interfaces/INyxInput.h"
#include "nyx/system/replay/CodeValuePair.h"
#include "nyx/util/NyxReflect.h"

namespace kit {
class KeyboardEvent;
}

namespace nyx::input::keyboard {

class NyxKeyboard : public interfaces::INyxInput, public util::Reflectable {
public:
    static void registerClass();
    using KeyNames = std::vector<std::string>;

    // Key codes 0 to 255, the range record() and the ANY views scan.
    static constexpr int32_t TOTAL = 256;

    // The record of each registered code at the index equal to the code; holes are null.
    std::vector<std::shared_ptr<NyxKey>> _keyList;
    // Name to code; names compare case-sensitively.
    std::unordered_map<std::string, int32_t> _keyLookup;
    std::shared_ptr<NyxKeyList> justReleased;
    std::shared_ptr<NyxKeyList> justPressed;
    std::shared_ptr<NyxKeyList> pressed;
    // While false both key handlers ignore every event.
    bool enabled = true;

    // Registers the key table and listens to the stage's "keyDown" and "keyUp".
    NyxKeyboard();
    ~NyxKeyboard() override = default;

    // The step's recorded keys (every key not RELEASED), or null when all are released.
    virtual std::shared_ptr<system::replay::CodeValuePairs> record();
    // Puts recorded states back; pairs for codes without a record are skipped.
    virtual void playback(const system::replay::CodeValuePairs& Record);
    void onFocusLost() override;
    void onFocus() override;
    // The key-state rules of one event; no handler calls it.
    virtual void updateKeyStates(int32_t KeyCode, bool Down);
    // Whether the code belongs to a name of the list: "ANY" matches every code, other names
    // compare exactly (no upper-casing). A null list matches nothing.
    virtual bool inKeyArray(const KeyNames* KeyArray, int32_t KeyCode);
    virtual void onKeyDown(kit::KeyboardEvent& FlashEvent);
    // Serves the mute and volume keys first, then changes the key's state.
    virtual void onKeyUp(kit::KeyboardEvent& FlashEvent);
    // Some listed key (names upper-cased) has the status; PRESSED also matches JUST_PRESSED
    // and RELEASED matches JUST_RELEASED. A null or empty list gives false.
    virtual bool checkKeyStatus(const KeyNames* KeyArray, int32_t Status);
    void update() override;
    // Maps the name to the code and stores a fresh record at that code; a negative code
    // stores no record.
    virtual void addKey(const std::string& KeyName, int32_t KeyCode);
    void reset() override;
    // Drops the records and the name table; the stage listeners stay.
    void destroy() override;
    // The records held down, in code order.
    virtual std::vector<std::shared_ptr<NyxKey>> getIsDown();
    // The code of exactly that name, 0 when there is none.
    virtual int32_t getKeyCode(const std::string& KeyName);
    virtual bool checkStatus(int32_t KeyCode, int32_t Status);
    virtual bool anyJustReleased(const KeyNames* KeyArray);
    virtual bool anyJustPressed(const KeyNames* KeyArray);
    virtual bool anyPressed(const KeyNames* KeyArray);

    // The same queries given a list by value: checkKeyStatus({"A", "LEFT"}, NyxKey::PRESSED).
    bool inKeyArray(const KeyNames& KeyArray, int32_t KeyCode) { return inKeyArray(&KeyArray, KeyCode); }
    bool checkKeyStatus(const KeyNames& KeyArray, int32_t Status) { return checkKeyStatus(&KeyArray, Status); }
    bool anyJustReleased(const KeyNames& KeyArray) { return anyJustReleased(&KeyArray); }
    bool anyJustPressed(const KeyNames& KeyArray) { return anyJustPressed(&KeyArray); }
    bool anyPressed(const KeyNames& KeyArray) { return anyPressed(&KeyArray); }

    // The record at a code, or null (out of range, a hole, or after destroy).
    std::shared_ptr<NyxKey> getKey(int32_t KeyCode) const;

private:
    // The engine's mute and volume keys, served on key-up.
    void serveSoundKeys(int32_t KeyCode);

    StageListeners _listeners;
};

}  // namespace nyx::input::keyboard
