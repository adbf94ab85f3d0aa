// Recording from the live keyboard and mouse and playing back into them, one replay step per
// engine step of the real frame loop, with injected input events and an injected clock.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "../input/InputFixture.h"
#include "kit/InputInjector.h"
#include "kit/Lib.h"
#include "kit/Sprite.h"
#include "nyx/input/keyboard/NyxKey.h"
#include "nyx/input/keyboard/NyxKeyboard.h"
#include "nyx/input/mouse/NyxMouse.h"
#include "nyx/input/mouse/NyxMouseButton.h"
#include "nyx/system/frontEnds/VCRFrontEnd.h"
#include "nyx/system/replay/NyxReplay.h"
#include "nyx/util/NyxRandom.h"

namespace {

using kit::InputInjector;
using nyx::NyxG;
using nyx::input::keyboard::NyxKey;
using nyx::input::keyboard::NyxKeyboard;
using nyx::input::mouse::NyxMouseButton;
using nyx::system::replay::NyxReplay;
using nyx::util::NyxRandom;

// What game code sees in one step, and what a game that draws only from NyxRandom makes of it.
struct Seen {
    std::vector<int> keys;  // current of every key record, by code
    int globalX = 0, globalY = 0, screenX = 0, screenY = 0;
    double worldX = 0, worldY = 0, cursorX = 0, cursorY = 0;
    int left = 0, wheel = 0;
    int drawn = 0;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
    out << "keys";
    for (size_t code = 0; code < s.keys.size(); code++) {
        if (s.keys[code] != 0) out << ' ' << code << ':' << s.keys[code];
    }
    return out << " global " << s.globalX << ',' << s.globalY << " screen " << s.screenX << ',' << s.screenY
               << " world " << s.worldX << ',' << s.worldY << " cursor " << s.cursorX << ',' << s.cursorY
               << " left " << s.left << " wheel " << s.wheel << " drawn " << s.drawn;
}

class ReplayPlaybackTest : public nyxtest::InputFixture {
protected:
    enum class Mode { NONE, RECORD, PLAY };

    std::shared_ptr<NyxReplay> replay = std::make_shared<NyxReplay>();
    Mode mode = Mode::NONE;
    std::vector<Seen> seen;

    void SetUp() override {
        InputFixture::SetUp();
        // The replay runs where game code would read input: in the state's update, after the
        // devices' own update.
        nyxtest::ProbeState::onUpdate = [this] {
            if (mode == Mode::RECORD) replay->recordFrame();
            if (mode == Mode::PLAY) replay->playNextFrame();
            if (mode != Mode::NONE) seen.push_back(look());
        };
    }

    NyxKeyboard& keys() { return *NyxG::keys; }
    nyx::input::mouse::NyxMouse& mouse() { return *NyxG::mouse; }

    Seen look() {
        Seen s;
        for (int code = 0; code < NyxKeyboard::TOTAL; code++) {
            auto key = keys().getKey(code);
            s.keys.push_back(key ? key->current : 0);
        }
        s.globalX = static_cast<int>(mouse()._globalScreenPosition->x);
        s.globalY = static_cast<int>(mouse()._globalScreenPosition->y);
        s.screenX = mouse().screenX;
        s.screenY = mouse().screenY;
        s.worldX = mouse().x;
        s.worldY = mouse().y;
        s.cursorX = mouse().cursorContainer->get_x();
        s.cursorY = mouse().cursorContainer->get_y();
        s.left = mouse()._leftButton->current;
        s.wheel = mouse().wheel;
        // The game's chances depend on its input, so input played back wrongly shows here too.
        s.drawn = NyxRandom::intRanged(0, 999);
        if (keys().checkKeyStatus({"A"}, NyxKey::PRESSED)) s.drawn += 1000 * NyxRandom::intRanged(1, 9);
        if (mouse().get_justPressed()) s.drawn += 10000 * NyxRandom::intRanged(1, 9);
        s.drawn += 100000 * (mouse().screenX % 7) + 1000000 * (mouse().wheel + 3);
        return s;
    }

    // Pumps the queued events, then runs one engine step.
    void frame() {
        kit::Lib::runFrame();
        step();
    }

    // Runs the steps, injecting the timeline's events before the step of their index.
    void run(int steps, const std::map<int, std::function<void()>>& timeline) {
        for (int i = 0; i < steps; i++) {
            if (auto it = timeline.find(i); it != timeline.end()) it->second();
            frame();
        }
    }
};

TEST_F(ReplayPlaybackTest, ARecordedStretchPlaysBackExactly) {
    const int STEPS = 32;
    // An earlier recording left the mouse's last report at the pointer's present position.
    InputInjector::mouseMove(50, 60);
    frame();
    mouse().record();

    const std::map<int, std::function<void()>> timeline = {
        {1, [] { InputInjector::key(true, "A"); }},
        {3, [] { InputInjector::key(false, "A"), InputInjector::key(true, "Left"); }},
        {4, [] { InputInjector::mouseMove(120, 80); }},
        {5, [] { InputInjector::mouseButton(true, InputInjector::BUTTON_LEFT, 120, 80); }},
        {8, [] { InputInjector::mouseMove(130, 90); }},
        {10, [] { InputInjector::mouseButton(false, InputInjector::BUTTON_LEFT, 130, 90); }},
        // A click within one step, a key pressed and released within one step.
        {12,
         [] {
             InputInjector::mouseButton(true, InputInjector::BUTTON_LEFT, 130, 90);
             InputInjector::mouseButton(false, InputInjector::BUTTON_LEFT, 130, 90);
         }},
        {14, [] { InputInjector::key(true, "Space"), InputInjector::key(false, "Space"); }},
        // The same wheel turn in two steps running: the second gives no report of its own.
        {16, [] { InputInjector::mouseWheel(1); }},
        {17, [] { InputInjector::mouseWheel(1); }},
        {18, [] { InputInjector::key(false, "Left"); }},
        {20, [] { InputInjector::mouseWheel(-2); }},
        {22, [] { InputInjector::mouseMove(10, 200); }},
    };

    const int SEED = 12345;
    NyxRandom::set_globalSeed(SEED);
    replay->create(SEED);
    mode = Mode::RECORD;
    run(STEPS, timeline);
    mode = Mode::NONE;
    const std::vector<Seen> recorded = std::move(seen);
    seen.clear();
    const auto text = replay->save();
    ASSERT_TRUE(text.has_value());

    // The script did reach the game: the recording is not trivially empty.
    ASSERT_EQ(recorded.size(), static_cast<size_t>(STEPS));
    EXPECT_EQ(recorded[0].globalX, 50);
    EXPECT_EQ(recorded[1].keys[65], NyxKey::JUST_PRESSED);
    EXPECT_EQ(recorded[12].left, NyxMouseButton::FAST_PRESS_RELEASE);
    EXPECT_EQ(recorded[14].keys[32], NyxKey::JUST_RELEASED);
    EXPECT_EQ(recorded[17].wheel, 1);
    EXPECT_EQ(recorded[31].globalY, 200);
    // Step 0 is recorded for the pointer's position although the mouse last reported it.
    EXPECT_EQ(text->substr(0, text->find('\n', 6) + 1), "12345\n0km50,60,0,0\n");

    // Play it back from the text, with the live devices doing something else meanwhile.
    replay = std::make_shared<NyxReplay>();
    replay->load(*text);
    EXPECT_EQ(replay->seed, SEED);
    NyxRandom::set_globalSeed(999);  // whatever the game drew since
    NyxRandom::set_globalSeed(replay->seed);
    InputInjector::mouseMove(700, 400);
    frame();
    mode = Mode::PLAY;
    const std::map<int, std::function<void()>> live = {
        {2, [] { InputInjector::key(true, "D"), InputInjector::mouseMove(600, 300); }},
        {6, [] { InputInjector::mouseButton(true, InputInjector::BUTTON_LEFT, 600, 300); }},
        {9, [] { InputInjector::mouseWheel(3), InputInjector::key(true, "A"); }},
        {15, [] { InputInjector::mouseButton(false, InputInjector::BUTTON_LEFT, 600, 300); }},
        {24, [] { InputInjector::key(false, "D"), InputInjector::key(false, "A"); }},
        {27, [] { InputInjector::mouseMove(5, 5); }},
    };
    for (int i = 0; i < STEPS; i++) {
        if (auto it = live.find(i); it != live.end()) it->second();
        if (i == 11) {
            // Paused by the replay controls: frames pass, but no step and no replay step.
            NyxG::vcr->pause();
            for (int paused = 0; paused < 4; paused++) frame();
            EXPECT_EQ(seen.size(), 11u);
            EXPECT_EQ(replay->frame, 11);
            // One requested step while paused plays exactly one replay step.
            kit::Lib::runFrame();
            NyxG::vcr->stepRequested = true;
            step();
            EXPECT_EQ(seen.size(), 12u);
            frame();
            EXPECT_EQ(seen.size(), 12u);
            NyxG::vcr->resume();
            continue;
        }
        frame();
    }
    mode = Mode::NONE;

    ASSERT_EQ(seen.size(), recorded.size());
    for (size_t i = 0; i < recorded.size(); i++) EXPECT_EQ(seen[i], recorded[i]) << "step " << i;
    // The last record (the pointer's move at step 22) was played; step 23 found none left.
    EXPECT_TRUE(replay->finished);
}

TEST_F(ReplayPlaybackTest, FiveStepsWithInputInTwoAndTheirPlayback) {
    InputInjector::mouseMove(0, 0);
    frame();
    replay->create(77);
    mode = Mode::RECORD;
    // Keys pressed and released within steps 1 and 3; step 2 sees them released already.
    run(5, {{1, [] { InputInjector::key(true, "A"), InputInjector::key(false, "A"); }},
            {3, [] { InputInjector::key(true, "B"), InputInjector::key(false, "B"); }}});
    mode = Mode::NONE;
    EXPECT_EQ(replay->frameCount, 2);
    const auto text = replay->save();
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "77\n1k65:-1m\n3k66:-1m\n");

    replay = std::make_shared<NyxReplay>();
    replay->load(*text);
    seen.clear();
    mode = Mode::PLAY;
    // Keys held live the whole time are released by every replay step.
    InputInjector::key(true, "A");
    InputInjector::key(true, "B");
    std::vector<int> a, b;
    std::vector<bool> finished;
    for (int i = 0; i < 6; i++) {
        frame();
        a.push_back(seen.back().keys[65]);
        b.push_back(seen.back().keys[66]);
        finished.push_back(replay->finished);
    }
    EXPECT_EQ(a, (std::vector<int>{0, -1, 0, 0, 0, 0}));
    EXPECT_EQ(b, (std::vector<int>{0, 0, 0, -1, 0, 0}));
    // The fifth call is the first after the last record has been played.
    EXPECT_EQ(finished, (std::vector<bool>{false, false, false, false, true, true}));
}

TEST_F(ReplayPlaybackTest, ThePointerStaysWhereTheRecordingLeftIt) {
    replay->load("1\n0km40,30,0,0\n2km40,30,1,0\n");
    mode = Mode::PLAY;
    std::vector<int> xs, buttons;
    for (int i = 0; i < 5; i++) {
        // The live pointer wanders; the played one must not.
        InputInjector::mouseMove(300 + i * 10, 200);
        frame();
        xs.push_back(seen.back().globalX);
        buttons.push_back(seen.back().left);
    }
    EXPECT_EQ(xs, (std::vector<int>{40, 40, 40, 40, 40}));
    EXPECT_EQ(buttons, (std::vector<int>{0, 0, 1, 0, 0}));
    EXPECT_EQ(seen.back().cursorX, 40);
    EXPECT_EQ(seen.back().screenY, 30);
}

// Stepping a paused game one step at a time moves the replay one step each time, whatever
// time the frame measured.
TEST_F(ReplayPlaybackTest, ARequestedStepRunsExactlyOneReplayStep) {
    replay->create(1);
    mode = Mode::RECORD;
    frame();
    NyxG::vcr->pause();
    auto frameOf = [this](int ms) {
        now += ms;
        kit::Event e(kit::Event::ENTER_FRAME);
        dispatch(e);
    };
    std::vector<int> frames;
    for (int ms : {0, 1, 16, 17, 100, 1000}) {
        frameOf(ms);  // paused: nothing
        NyxG::vcr->stepRequested = true;
        frameOf(ms);
        frames.push_back(replay->frame);
        EXPECT_FALSE(NyxG::vcr->stepRequested);
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(seen.size(), 7u);
    NyxG::vcr->resume();
}

TEST_F(ReplayPlaybackTest, UnpreparedReplays) {
    // Playing a replay that was never prepared only finishes it.
    mode = Mode::PLAY;
    frame();
    EXPECT_TRUE(replay->finished);
    EXPECT_EQ(replay->frameCount, 0);

    // Recording into one starts its list rather than failing.
    replay = std::make_shared<NyxReplay>();
    mode = Mode::RECORD;
    InputInjector::key(true, "Z");
    frame();
    EXPECT_EQ(replay->frameCount, 1);
    const auto text = replay->save();
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->substr(text->find('\n') + 1, 6), "0k90:2");
}

// Hostile replay text played into the live keyboard: nothing outside the key records is
// written and every key stays on the key-state scale (the sanitizers watch the writes).
TEST_F(ReplayPlaybackTest, HostileTextPlaysOnlyIntoTheKeyRecords) {
    const std::string text =
        "0x7fffffff\n"
        "0k256:2,300:1,-1:2,-2147483648:1,4294967361:2,0x41:2,65:9,66:-7,222:2m99999999999,1,1,0\n"
        "1k0:2,8:1,191:2,255:2m-5,-5,5,0\n"
        "2k1:1:1,:,,,::m1,2\n"
        "3k65:2m1e9,2e9,-2,0\n";
    replay->load(text);
    mode = Mode::PLAY;
    for (int i = 0; i < 6; i++) frame();
    EXPECT_EQ(NyxG::keys->_keyList.size(), 223u);
    for (const auto& s : seen) {
        for (int value : s.keys) EXPECT_TRUE(value >= -1 && value <= 2);
        EXPECT_TRUE(s.left >= -2 && s.left <= 2);
    }
    EXPECT_EQ(seen[0].keys[65], NyxKey::JUST_PRESSED);
    EXPECT_EQ(seen[0].keys[222], NyxKey::JUST_PRESSED);
    EXPECT_EQ(seen[1].keys[191], NyxKey::JUST_PRESSED);
    EXPECT_EQ(seen[1].keys[8], NyxKey::PRESSED);
    EXPECT_EQ(seen[3].left, NyxMouseButton::FAST_PRESS_RELEASE);
    EXPECT_EQ(seen[3].globalX, 1);
    EXPECT_EQ(seen[3].globalY, 2);
}

// Random text over the replay's alphabet, loaded and played step after step.
TEST_F(ReplayPlaybackTest, ArbitraryTextPlaysSafely) {
    const std::string alphabet = "0123456789kmx:,-+ \n";
    std::mt19937 random(4242);
    mode = Mode::PLAY;
    for (int round = 0; round < 40; round++) {
        std::string text;
        for (int i = 0; i < 300; i++) text += alphabet[random() % alphabet.size()];
        replay = std::make_shared<NyxReplay>();
        replay->load(text);
        for (int i = 0; i < 8; i++) frame();
    }
    EXPECT_EQ(NyxG::keys->_keyList.size(), 223u);
    for (const auto& s : seen) {
        for (int value : s.keys) ASSERT_TRUE(value >= -1 && value <= 2);
        ASSERT_TRUE(s.left >= -2 && s.left <= 2);
    }
}

}  // namespace
