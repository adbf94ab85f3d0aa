/*
 * Tests the keyboard through the fixture's stage. Each key event updates the key's record at once
 * by the rules updateKeyStates applies, and step() runs one engine step in which game code reads
 * the keys and states move on. States are 2 just pressed, 1 pressed, -1 just released and 0
 * released. The tests also cover the name-to-code table, status queries by name and by code, and
 * the pressed, justPressed and justReleased views that read NyxG::keys. They further cover the
 * volume and mute keys served on key-up, record and playback, and the order in which InputFrontEnd
 * calls its devices.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "InputFixture.h"
#include "kit/FocusEvent.h"
#include "kit/InputInjector.h"
#include "nyx/input/keyboard/NyxKey.h"
#include "nyx/input/keyboard/NyxKeyList.h"
#include "nyx/input/keyboard/NyxKeyboard.h"
#include "nyx/system/frontEnds/InputFrontEnd.h"
#include "nyx/system/frontEnds/SoundFrontEnd.h"
#include "nyx/system/replay/CodeValuePair.h"
#include "nyx/system/ui/NyxSoundTray.h"

namespace {

using nyx::NyxG;
using nyx::input::keyboard::NyxKey;
using nyx::input::keyboard::NyxKeyboard;
using nyx::system::replay::CodeValuePair;
using nyx::system::replay::CodeValuePairs;

// Key code for the letter A; TheKeyTable checks that it equals NyxKey::A.
constexpr int A = 65;

class KeyboardTest : public nyxtest::InputFixture {
protected:
    NyxKeyboard& keys() { return *NyxG::keys; }
    // A code without a record reads 99.
    int stateOf(int code) {
        // getKey is null for codes past the list or without a record. 99 lies outside the state
        // range -1..2, so it can never be mistaken for a state.
        auto k = keys().getKey(code);
        return k ? k->current : 99;
    }

    // Runs a script of key-down "D", key-up "U" and step "S" on one key; the key's state
    // after each step.
    std::vector<int> run(const std::string& script, int code = A) {
        std::vector<int> states;
        for (char c : script) {
            if (c == 'D') key(true, code);
            if (c == 'U') key(false, code);
            if (c == 'S') {
                step();
                // Read after the step, so each entry is the state that step leaves.
                states.push_back(stateOf(code));
            }
        }
        return states;
    }
};

// Each S records A's state after the step. For "DSUSDSS": the down and a step give 2, the up and a
// step give -1, the down and a step give 2 again, and one more step gives 1.
TEST_F(KeyboardTest, KeyStatesPerStep) {
    struct Case {
        const char* script;
        std::vector<int> states;
    };
    const Case cases[] = {
        // Held: just pressed for exactly one step; released: just released for one step.
        {"DSSSUSS", {2, 1, 1, -1, 0}},
        // Down and up between two steps: never seen as just pressed.
        {"DUSS", {-1, 0}},
        // Key repeat before the step that would see it: that press is never just pressed.
        {"DDSS", {1, 1}},
        // Pressed again after its release, before the next step.
        {"DSSUDSS", {2, 1, 2, 1}},
        {"DSUSDSS", {2, -1, 2, 1}},
        // A release of a key that was never down.
        {"USS", {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // Sets every key back to released between cases; the records stay.
        keys().reset();
        EXPECT_EQ(run(c.script), c.states);
    }
}

TEST_F(KeyboardTest, StatusQueriesByNameFollowTheScale) {
    // PRESSED also matches JUST_PRESSED, RELEASED also JUST_RELEASED; the "just" ones only
    // themselves.
    struct Row {
        const char* script;
        bool pressed, justPressed, justReleased, released;
    };
    const Row rows[] = {
        {"DS", true, true, false, false},   // JUST_PRESSED
        {"S", true, false, false, false},   // PRESSED
        {"US", false, false, true, true},   // JUST_RELEASED
        {"S", false, false, false, true},   // RELEASED
    };
    // Q is never pressed, so every match comes from "a", which only counts because names are
    // upper-cased.
    const std::vector<std::string> names{"Q", "a"};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.script);
        // The rows share key A, so each script continues from the previous row's state.
        run(r.script);
        EXPECT_EQ(keys().checkKeyStatus(names, NyxKey::PRESSED), r.pressed);
        EXPECT_EQ(keys().anyPressed(names), r.pressed);
        EXPECT_EQ(keys().checkKeyStatus(names, NyxKey::JUST_PRESSED), r.justPressed);
        EXPECT_EQ(keys().anyJustPressed(names), r.justPressed);
        EXPECT_EQ(keys().checkKeyStatus(names, NyxKey::JUST_RELEASED), r.justReleased);
        EXPECT_EQ(keys().anyJustReleased(names), r.justReleased);
        // By code, RELEASED matches both the JUST_RELEASED row and the RELEASED row.
        EXPECT_EQ(keys().checkStatus(A, NyxKey::RELEASED), r.released);
        // Each view getter gives the same answer as the name query for A.
        EXPECT_EQ(keys().pressed->get_A(), r.pressed);
        EXPECT_EQ(keys().justPressed->get_A(), r.justPressed);
        EXPECT_EQ(keys().justReleased->get_A(), r.justReleased);
    }
}

TEST_F(KeyboardTest, GameCodeInAStepSeesTheEventsBeforeIt) {
    std::vector<bool> seen;
    // Replaces the fixture's swipe recorder for this test. The space goes down before the first
    // step, so only the first update sees it just pressed.
    nyxtest::ProbeState::onUpdate = [&] { seen.push_back(NyxG::keys->checkKeyStatus({"SPACE"}, NyxKey::JUST_PRESSED)); };
    key(true, 32);
    step();
    step();
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(KeyboardTest, NamesAreUpperCasedForStatusButNotForTheSoundKeyLists) {
    key(true, 32);
    step();
    // checkKeyStatus upper-cases names, while inKeyArray compares them as given.
    EXPECT_TRUE(keys().checkKeyStatus({"space"}, NyxKey::PRESSED));
    EXPECT_TRUE(keys().checkKeyStatus({"Space"}, NyxKey::JUST_PRESSED));
    EXPECT_FALSE(keys().inKeyArray({"space"}, 32));
    EXPECT_TRUE(keys().inKeyArray({"SPACE"}, 32));
    EXPECT_FALSE(keys().inKeyArray({"SPACE"}, 33));
    // "ANY" is no key name for status queries, but matches every code in a sound-key list.
    EXPECT_FALSE(keys().checkKeyStatus({"ANY"}, NyxKey::PRESSED));
    EXPECT_TRUE(keys().inKeyArray({"ANY"}, 999));
    // The space is still down, so the view's ANY is true.
    EXPECT_TRUE(keys().pressed->get_ANY());
    // Names the table does not have.
    key(true, 27);
    key(true, 109);
    step();
    for (const char* name : {"ESC", "NUMPADMINUS", "NUMPADPLUS", "F1", ""}) {
        EXPECT_FALSE(keys().checkKeyStatus({name}, NyxKey::PRESSED)) << name;
        EXPECT_EQ(keys().getKeyCode(name), 0) << name;
    }
    EXPECT_TRUE(keys().checkKeyStatus({"ESCAPE"}, NyxKey::PRESSED));
    // Null and empty lists.
    EXPECT_FALSE(keys().checkKeyStatus(nullptr, NyxKey::PRESSED));
    EXPECT_FALSE(keys().checkKeyStatus(std::vector<std::string>{}, NyxKey::PRESSED));
    EXPECT_FALSE(keys().inKeyArray(nullptr, 32));
    // getKeyCode is case-sensitive.
    EXPECT_EQ(keys().getKeyCode("SPACE"), 32);
    EXPECT_EQ(keys().getKeyCode("space"), 0);
}

// Each named code must map both ways: getKeyCode(name) gives the code, the NyxKey constant equals
// it where one is checked (-1 marks none), and the code has a record.
TEST_F(KeyboardTest, TheKeyTable) {
    struct Named {
        const char* name;
        int code;
        int constant;
    };
    const Named table[] = {
        {"ZERO", 48, NyxKey::ZERO}, {"ONE", 49, NyxKey::ONE}, {"TWO", 50, NyxKey::TWO},
        {"THREE", 51, NyxKey::THREE}, {"FOUR", 52, NyxKey::FOUR}, {"FIVE", 53, NyxKey::FIVE},
        {"SIX", 54, NyxKey::SIX}, {"SEVEN", 55, NyxKey::SEVEN}, {"EIGHT", 56, NyxKey::EIGHT},
        {"NINE", 57, NyxKey::NINE}, {"NUMPADZERO", 96, -1}, {"NUMPADONE", 97, -1}, {"NUMPADTWO", 98, -1},
        {"NUMPADTHREE", 99, -1}, {"NUMPADFOUR", 100, -1}, {"NUMPADFIVE", 101, -1}, {"NUMPADSIX", 102, -1},
        {"NUMPADSEVEN", 103, -1}, {"NUMPADEIGHT", 104, -1}, {"NUMPADNINE", 105, -1},
        {"PAGEUP", 33, NyxKey::PAGEUP}, {"PAGEDOWN", 34, NyxKey::PAGEDOWN}, {"HOME", 36, NyxKey::HOME},
        {"END", 35, NyxKey::END}, {"INSERT", 45, NyxKey::INSERT}, {"ESCAPE", 27, NyxKey::ESCAPE},
        {"MINUS", 189, NyxKey::MINUS}, {"PLUS", 187, NyxKey::PLUS}, {"DELETE", 46, NyxKey::DELETE},
        {"BACKSPACE", 8, NyxKey::BACKSPACE}, {"LBRACKET", 219, NyxKey::LBRACKET},
        {"RBRACKET", 221, NyxKey::RBRACKET}, {"BACKSLASH", 220, NyxKey::BACKSLASH},
        {"CAPSLOCK", 20, NyxKey::CAPSLOCK}, {"SEMICOLON", 186, NyxKey::SEMICOLON}, {"QUOTE", 222, NyxKey::QUOTE},
        {"ENTER", 13, NyxKey::ENTER}, {"SHIFT", 16, NyxKey::SHIFT}, {"COMMA", 188, NyxKey::COMMA},
        {"PERIOD", 190, NyxKey::PERIOD}, {"SLASH", 191, NyxKey::SLASH}, {"NUMPADSLASH", 191, NyxKey::NUMPADSLASH},
        {"GRAVEACCENT", 192, NyxKey::GRAVEACCENT}, {"CONTROL", 17, NyxKey::CONTROL}, {"ALT", 18, NyxKey::ALT},
        {"SPACE", 32, NyxKey::SPACE}, {"UP", 38, NyxKey::UP}, {"DOWN", 40, NyxKey::DOWN},
        {"LEFT", 37, NyxKey::LEFT}, {"RIGHT", 39, NyxKey::RIGHT}, {"TAB", 9, NyxKey::TAB},
    };
    for (const auto& k : table) {
        EXPECT_EQ(keys().getKeyCode(k.name), k.code) << k.name;
        if (k.constant >= 0) {
            EXPECT_EQ(k.constant, k.code) << k.name;
        }
        ASSERT_NE(keys().getKey(k.code), nullptr) << k.name;
    }
    // Letters 65 to 90 are named by their single upper-case character.
    for (int code = 65; code <= 90; code++) {
        const std::string letter(1, static_cast<char>(code));
        EXPECT_EQ(keys().getKeyCode(letter), code);
        EXPECT_EQ(keys().getKey(code)->name, letter);
    }
    EXPECT_EQ(NyxKey::A, 65);
    EXPECT_EQ(NyxKey::Z, 90);
    // 77 names on 76 codes: the later NUMPADSLASH keeps the shared record; highest code 222.
    EXPECT_EQ(keys()._keyLookup.size(), 77u);
    int records = 0;
    for (int code = 0; code < NyxKeyboard::TOTAL; code++) records += keys().getKey(code) ? 1 : 0;
    EXPECT_EQ(records, 76);
    // The list runs up to QUOTE's 222, so it holds 223 slots.
    EXPECT_EQ(keys()._keyList.size(), 223u);
    EXPECT_EQ(keys().getKey(191)->name, "NUMPADSLASH");
    // Negative codes, codes past 222 and the unassigned 112 all give nullptr.
    for (int code : {-1, 0, 112, 223, 255, 256, 100000}) EXPECT_EQ(keys().getKey(code), nullptr) << code;
}

// Codes with no record, whether negative, in a gap or past the list, are ignored. No record is
// made, nothing is down, and even RELEASED is false for 112.
TEST_F(KeyboardTest, EventsForCodesWithoutARecordChangeNothing) {
    for (int code : {-5, 0, 112, 255, 4096}) {
        key(true, code);
        key(false, code);
    }
    step();
    EXPECT_TRUE(keys().getIsDown().empty());
    EXPECT_FALSE(keys().pressed->get_ANY());
    EXPECT_FALSE(keys().justReleased->get_ANY());
    EXPECT_FALSE(keys().checkStatus(112, NyxKey::RELEASED));
}

// Both names map to code 191 and one record, so either name and either view getter reads the same
// state.
TEST_F(KeyboardTest, SlashAndNumpadSlashAreOneKey) {
    key(true, 191);
    step();
    EXPECT_TRUE(keys().pressed->get_SLASH());
    EXPECT_TRUE(keys().pressed->get_NUMPADSLASH());
    EXPECT_TRUE(keys().checkKeyStatus({"SLASH"}, NyxKey::JUST_PRESSED));
    EXPECT_TRUE(keys().checkKeyStatus({"NUMPADSLASH"}, NyxKey::JUST_PRESSED));
    key(false, 191);
    step();
    EXPECT_FALSE(keys().pressed->get_SLASH());
    EXPECT_EQ(keys().justReleased->get_SLASH(), keys().justReleased->get_NUMPADSLASH());
    EXPECT_TRUE(keys().justReleased->get_NUMPADSLASH());
}

// ANY is true while any key is pressed, and justPressed's ANY is true only on the first step.
TEST_F(KeyboardTest, ViewsAnyAndTheKeyboardTheyConsult) {
    EXPECT_FALSE(keys().pressed->get_ANY());
    key(true, 222);
    step();
    EXPECT_TRUE(keys().pressed->get_ANY());
    EXPECT_TRUE(keys().justPressed->get_ANY());
    EXPECT_TRUE(keys().pressed->get_QUOTE());
    step();
    EXPECT_TRUE(keys().pressed->get_ANY());
    EXPECT_FALSE(keys().justPressed->get_ANY());
    // A view asks NyxG::keys, whichever keyboard made it.
    auto other = std::make_shared<NyxKeyboard>();
    EXPECT_TRUE(other->pressed->get_QUOTE());
    const auto saved = NyxG::keys;
    NyxG::keys = other;
    EXPECT_FALSE(saved->pressed->get_QUOTE());
    // Restores the game's keyboard so TearDown sees it.
    NyxG::keys = saved;
}

// After "DS", A is just pressed. While the keyboard is disabled, the up for A, the down for 66 and
// the up on 48 do nothing. A ends PRESSED after two steps, 66 stays released, and mute and volume
// keep their values.
TEST_F(KeyboardTest, DisabledKeyboardIgnoresEventsUntilEnabledAgain) {
    run("DS");
    keys().enabled = false;
    const double volume = NyxG::sound->volume;
    key(false, A);
    key(true, 66);
    key(false, 48);  // the mute key is not served either
    step();
    keys().enabled = true;
    step();
    EXPECT_EQ(stateOf(A), NyxKey::PRESSED);
    EXPECT_EQ(stateOf(66), NyxKey::RELEASED);
    EXPECT_FALSE(NyxG::sound->muted);
    EXPECT_EQ(NyxG::sound->volume, volume);
    // Once the keyboard is enabled, events act again.
    EXPECT_EQ(run("US"), (std::vector<int>{NyxKey::JUST_RELEASED}));
}

// reset sets both current and last to RELEASED, also for 66, which was pressed without a step.
TEST_F(KeyboardTest, ResetAndFocusLossReleaseEveryKey) {
    run("DSS");
    key(true, 66);
    keys().reset();
    EXPECT_EQ(stateOf(A), NyxKey::RELEASED);
    EXPECT_EQ(keys().getKey(A)->last, NyxKey::RELEASED);
    EXPECT_EQ(stateOf(66), NyxKey::RELEASED);

    // Through the game: a focus-out with auto-pause resets the keys.
    run("DS");
    kit::FocusEvent out(kit::FocusEvent::FOCUS_OUT);
    dispatch(out);
    EXPECT_EQ(stateOf(A), NyxKey::RELEASED);
    EXPECT_EQ(keys().getKey(A)->last, NyxKey::RELEASED);
}

// addKey points the name at the new code and grows the list to code + 1 slots. Code 65's record
// stays and is still driven by 65, but the name A no longer reaches it.
TEST_F(KeyboardTest, AddKeyReplacesAndGrows) {
    keys().addKey("A", 300);
    EXPECT_EQ(keys().getKeyCode("A"), 300);
    EXPECT_EQ(keys()._keyList.size(), 301u);
    EXPECT_EQ(keys().getKey(300)->name, "A");
    // The old record at 65 stays and is still driven by code 65.
    run("DS", 65);
    EXPECT_FALSE(keys().checkKeyStatus({"A"}, NyxKey::PRESSED));
    run("DS", 300);
    EXPECT_TRUE(keys().checkKeyStatus({"A"}, NyxKey::JUST_PRESSED));
    // A record replaced at a code starts released.
    keys().addKey("SECOND", 300);
    EXPECT_EQ(stateOf(300), NyxKey::RELEASED);
    EXPECT_EQ(keys().getKey(300)->name, "SECOND");
    // A negative code maps the name but stores no record.
    const auto size = keys()._keyList.size();
    keys().addKey("NOWHERE", -4);
    EXPECT_EQ(keys().getKeyCode("NOWHERE"), -4);
    EXPECT_EQ(keys()._keyList.size(), size);
    EXPECT_FALSE(keys().checkKeyStatus({"NOWHERE"}, NyxKey::RELEASED));
}

// Events arrive as 90, 32, 65, but the list comes in ascending code order. Just-pressed keys count
// as down; A, just released by the last event, does not.
TEST_F(KeyboardTest, GetIsDownListsHeldKeysInCodeOrder) {
    key(true, 90);
    key(true, 32);
    key(true, 65);
    step();
    key(false, 65);
    auto down = keys().getIsDown();
    ASSERT_EQ(down.size(), 2u);
    EXPECT_EQ(down[0]->name, "SPACE");
    EXPECT_EQ(down[1]->name, "Z");
}

// The rules: a down from released or just released gives 2, and from pressed or just pressed gives
// 1. An up from pressed or just pressed gives -1, and otherwise gives 0.
TEST_F(KeyboardTest, UpdateKeyStatesAppliesTheEventRules) {
    struct Case {
        int from;
        bool down;
        int to;
    };
    const Case cases[] = {
        {0, true, 2}, {-1, true, 2}, {1, true, 1}, {2, true, 1},
        {1, false, -1}, {2, false, -1}, {0, false, 0}, {-1, false, 0},
    };
    for (const auto& c : cases) {
        // Sets the state directly, so each case starts from its own state without any steps.
        keys().getKey(A)->current = c.from;
        keys().updateKeyStates(A, c.down);
        EXPECT_EQ(stateOf(A), c.to) << c.from << (c.down ? " down" : " up");
    }
    keys().updateKeyStates(500, true);  // no record: nothing
}

// Before any event record is null. Afterwards it lists the non-released keys in ascending code
// order with their current states: 37 just pressed, 38 pressed after a down and two steps, and 65
// just released.
TEST_F(KeyboardTest, RecordAndPlayback) {
    EXPECT_EQ(keys().record(), nullptr);
    run("DSS", 38);
    key(true, 37);
    step();
    key(false, 65 + 1);  // never down: stays RELEASED, not recorded
    key(true, 65);
    key(false, 65);  // JUST_RELEASED
    auto record = keys().record();
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->size(), 3u);
    EXPECT_EQ((*record)[0]->code, 37);
    EXPECT_EQ((*record)[0]->value, NyxKey::JUST_PRESSED);
    EXPECT_EQ((*record)[1]->code, 38);
    EXPECT_EQ((*record)[1]->value, NyxKey::PRESSED);
    EXPECT_EQ((*record)[2]->code, 65);
    EXPECT_EQ((*record)[2]->value, NyxKey::JUST_RELEASED);

    keys().reset();
    // last is set here to show that playback writes only current.
    keys().getKey(40)->last = NyxKey::PRESSED;
    const CodeValuePairs pairs{std::make_shared<CodeValuePair>(40, NyxKey::JUST_PRESSED),
                               std::make_shared<CodeValuePair>(500, NyxKey::PRESSED), nullptr};
    // The pair for 500 has no record and the null entry is skipped. Keys not listed, like 38, keep
    // the state reset gave them.
    keys().playback(pairs);
    EXPECT_EQ(stateOf(40), NyxKey::JUST_PRESSED);
    EXPECT_EQ(keys().getKey(40)->last, NyxKey::PRESSED);  // untouched
    EXPECT_EQ(stateOf(38), NyxKey::RELEASED);
}

// Counts tray shows and checks that none of them is silent.
class RecordingTray : public nyx::system::ui::NyxSoundTray {
public:
    int shows = 0;
    void show(bool Silent) override {
        EXPECT_FALSE(Silent);
        shows++;
    }
};

// On key-up, ZERO, NUMPADZERO, MINUS and PLUS act before the key's own state changes, so the
// handler still reads PRESSED. Muting tells the handler 0 and unmuting tells it the volume. MINUS
// and PLUS unmute and move by 0.1 within 0 and 1: 0.95 goes to 1.0 and 0.05 to 0.0.
TEST_F(KeyboardTest, VolumeKeysAreServedBeforeTheKeyStateChanges) {
    struct Case {
        int code;
        double volume;
        bool muted;
        double volumeAfter;
        bool mutedAfter;
        bool served;
        double told;  // what the volume handler hears
    };
    const Case cases[] = {
        {48, 0.5, false, 0.5, true, true, 0},     // ZERO mutes
        {48, 0.5, true, 0.5, false, true, 0.5},   // and unmutes
        {96, 0.7, false, 0.7, true, true, 0},     // NUMPADZERO
        {189, 0.5, true, 0.4, false, true, 0.4},  // MINUS unmutes and lowers
        {187, 0.5, true, 0.6, false, true, 0.6},  // PLUS unmutes and raises
        {187, 0.95, false, 1.0, false, true, 1.0},
        {189, 0.05, false, 0.0, false, true, 0.0},
        {109, 0.5, false, 0.5, false, false, -1},  // the numeric pad's minus has no name
        {65, 0.5, true, 0.5, true, false, -1},
    };
    auto tray = std::make_shared<RecordingTray>();
    game->soundTray = tray;
    auto& sound = *NyxG::sound;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Brings the key to PRESSED so the up below makes it just released; volume and mute are
        // set afterwards to the case's start values.
        run("DSS", c.code);
        sound.volume = c.volume;
        sound.muted = c.muted;
        tray->shows = 0;
        std::vector<double> told;
        int stateWhenTold = 99;
        sound.volumeHandler = [&](double v) {
            told.push_back(v);
            stateWhenTold = stateOf(c.code);
        };
        key(false, c.code);
        EXPECT_DOUBLE_EQ(sound.volume, c.volumeAfter);
        EXPECT_EQ(sound.muted, c.mutedAfter);
        EXPECT_EQ(tray->shows, c.served ? 1 : 0);
        if (c.served) {
            ASSERT_EQ(told.size(), 1u);
            EXPECT_DOUBLE_EQ(told[0], c.told);
            EXPECT_EQ(stateWhenTold, NyxKey::PRESSED);  // not yet released
        } else {
            EXPECT_TRUE(told.empty());
        }
        // The key's own state changes in every case.
        EXPECT_EQ(stateOf(c.code), keys().getKey(c.code) ? NyxKey::JUST_RELEASED : 99);
        // Lets the key settle to released before the next case.
        step();
    }
    // Lists that are null match nothing; without a tray the keys still act.
    sound.muteKeys = nullptr;
    sound.volumeHandler = nullptr;
    game->soundTray = nullptr;
    sound.muted = false;
    key(false, 48);
    EXPECT_FALSE(sound.muted);
    sound.volume = 0.5;
    // PLUS raises 0.5 to 0.6 even with no tray and no handler.
    key(false, 187);
    EXPECT_DOUBLE_EQ(sound.volume, 0.6);
}

// InputInjector queues real key events by the kit's names, and runFrame delivers them to the stage
// before the step.
TEST_F(KeyboardTest, RealKeyEventsThroughTheKit) {
    ASSERT_TRUE(kit::InputInjector::key(true, "A"));
    ASSERT_TRUE(kit::InputInjector::key(true, "Left"));
    kit::Lib::runFrame();
    step();
    EXPECT_TRUE(keys().checkKeyStatus({"A", "LEFT"}, NyxKey::JUST_PRESSED));
    EXPECT_TRUE(keys().justPressed->get_LEFT());
    ASSERT_TRUE(kit::InputInjector::key(false, "A"));
    kit::Lib::runFrame();
    step();
    EXPECT_TRUE(keys().justReleased->get_A());
    EXPECT_TRUE(keys().pressed->get_LEFT());
}

// destroy also drops the name table, so getKeyCode("A") is 0 and later events find no record.
TEST_F(KeyboardTest, DestroyDropsTheRecordsAndLaterEventsAreHarmless) {
    run("DS");
    keys().destroy();
    key(true, A);
    key(false, A);
    step();
    EXPECT_FALSE(keys().checkKeyStatus({"A"}, NyxKey::PRESSED));
    EXPECT_TRUE(keys().getIsDown().empty());
    EXPECT_EQ(keys().record(), nullptr);
    EXPECT_EQ(keys().getKeyCode("A"), 0);
    EXPECT_FALSE(keys().pressed->get_ANY());
}

// Dropping the last shared pointer frees the extra keyboard, while NyxG::keys goes on working
// normally.
TEST_F(KeyboardTest, AKeyboardThatIsGoneNoLongerListens) {
    auto extra = std::make_shared<NyxKeyboard>();
    std::weak_ptr<NyxKeyboard> watch = extra;
    extra = nullptr;
    EXPECT_TRUE(watch.expired());
    key(true, A);  // must not reach the freed keyboard
    step();
    EXPECT_EQ(stateOf(A), NyxKey::JUST_PRESSED);
}

// A device that counts its calls and adds another device during its first update.
class CountingDevice : public nyx::interfaces::INyxInput {
public:
    // Shared log; its entries read "name.call" in call order.
    std::vector<std::string>* log;
    std::string name;
    // A device appended to NyxG::inputs->list during the first update and then cleared.
    std::shared_ptr<nyx::interfaces::INyxInput> addOnUpdate;
    CountingDevice(std::vector<std::string>* Log, std::string Name) : log(Log), name(std::move(Name)) {}
    void destroy() override { log->push_back(name + ".destroy"); }
    void onFocusLost() override { log->push_back(name + ".onFocusLost"); }
    void onFocus() override { log->push_back(name + ".onFocus"); }
    void update() override {
        log->push_back(name + ".update");
        // std::exchange hands the device over and empties the member, so a later update adds
        // nothing.
        if (addOnUpdate) NyxG::inputs->list.push_back(std::exchange(addOnUpdate, nullptr));
    }
    void reset() override { log->push_back(name + ".reset"); }
};

// Each call walks the list in order. update rereads the length while looping, so "late", added
// during first's update, is updated in the same pass and takes part in every later call.
TEST(InputFrontEndTest, CallsEveryDeviceInOrderAndRereadsTheLength) {
    nyx::system::frontEnds::InputFrontEnd inputs;
    const auto saved = NyxG::inputs;
    // The no-op deleter keeps the shared_ptr from deleting the stack object; the saved pointer is
    // restored at the end.
    NyxG::inputs = std::shared_ptr<nyx::system::frontEnds::InputFrontEnd>(&inputs, [](auto*) {});
    std::vector<std::string> log;
    auto first = std::make_shared<CountingDevice>(&log, "first");
    first->addOnUpdate = std::make_shared<CountingDevice>(&log, "late");
    inputs.list.push_back(first);
    inputs.update();
    inputs.reset();
    inputs.onFocusLost();
    inputs.onFocus();
    inputs.destroy();
    EXPECT_EQ(log, (std::vector<std::string>{"first.update", "late.update", "first.reset", "late.reset",
                                             "first.onFocusLost", "late.onFocusLost", "first.onFocus",
                                             "late.onFocus", "first.destroy", "late.destroy"}));
    NyxG::inputs = saved;
}

// The fixture's game lists four devices. Adding a second NyxKeyboard returns it but leaves the
// list unchanged, since one is already listed.
TEST_F(KeyboardTest, ASecondDeviceOfAListedClassIsReturnedButNotListed) {
    const auto listed = NyxG::inputs->list;
    ASSERT_EQ(listed.size(), 4u);
    auto second = std::make_shared<NyxKeyboard>();
    EXPECT_EQ(NyxG::inputs->add_nyx_input_keyboard_NyxKeyboard(second), second);
    EXPECT_EQ(NyxG::inputs->list, listed);
    // Its own listeners still run, but the list never updates it.
    key(true, A);
    step();
    step();
    // Two steps leave second at JUST_PRESSED, while the listed keyboard has moved on to PRESSED.
    EXPECT_EQ(second->getKey(A)->current, NyxKey::JUST_PRESSED);
    EXPECT_EQ(stateOf(A), NyxKey::PRESSED);
}

}  // namespace
