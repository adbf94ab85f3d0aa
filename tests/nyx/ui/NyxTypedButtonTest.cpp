/*
 * Drives a NyxTypedButton subclass with injected mouse input, kit touch events and frame steps,
 * then checks its status, shown frame, label placement and the events it fired. SetUp builds a
 * fresh button and appends a word to `fired` from each of the click, down, over and out callbacks,
 * so log() gives the order in which the events fired. Each input helper injects into kit and pumps
 * at once, so the button's listeners see every event in call order before the next step(). The
 * Button subclass counts updateStatus and onUpEventListener calls, so tests can see how often each
 * ran and whether the up listener is still attached.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/BitmapData.h"
#include "kit/InputInjector.h"
#include "kit/Input.h"
#include "kit/TouchEvent.h"
#include "nyx/NyxCamera.h"
#include "nyx/NyxSprite.h"
#include "nyx/input/InputFixture.h"
#include "nyx/system/BeepSound.h"
#include "nyx/system/NyxSound.h"
#include "nyx/system/frontEnds/SoundFrontEnd.h"
#include "nyx/system/layer/frames/NyxFrame.h"
#include "nyx/ui/NyxButtonEvent.h"
#include "nyx/ui/NyxTypedButton.h"

namespace {

using nyx::NyxG;
using nyx::NyxSprite;
using nyx::system::NyxSound;
using nyx::ui::NyxButtonEvent;

// Test double that keeps the base behaviour but counts calls: the counts show how many per-camera
// status updates ran, and whether mouse-up still reaches a button.
class Button : public nyx::ui::NyxTypedButton<NyxSprite> {
public:
    using NyxTypedButton::NyxTypedButton;
    // Each SetUp makes a new button, so this starts at 0; CamerasAreTestedInTurn also resets it by
    // hand between its two checks.
    int statusUpdates = 0;
    int upEvents = 0;
    void updateStatus(bool Overlap, bool JustPressed, bool Pressed,
                      const std::shared_ptr<nyx::input::touch::NyxTouch>& Touch = nullptr) override {
        ++statusUpdates;
        // The count is taken first and the base is then called, so the button behaves exactly as
        // it would without the counter.
        NyxTypedButton::updateStatus(Overlap, JustPressed, Pressed, Touch);
    }
    void onUpEventListener(kit::MouseEvent* E) override {
        ++upEvents;
        NyxTypedButton::onUpEventListener(E);
    }
};

// These aliases double as frame indices: shownFrame(status) is the face that status should show.
constexpr int NORMAL = Button::NORMAL;
constexpr int HIGHLIGHT = Button::HIGHLIGHT;
constexpr int PRESSED = Button::PRESSED;

// A button at (100, 50), 80 x 20, in the first state; every event it fires is logged.
class NyxTypedButtonTest : public nyxtest::InputFixture {
protected:
    std::shared_ptr<Button> button;
    std::vector<std::string> fired;

    void SetUp() override {
        InputFixture::SetUp();
        fired.clear();
        // The button is placed at (100, 50) with the third argument left empty, and the lambda
        // becomes its click callback.
        button = std::make_shared<Button>(100, 50, std::nullopt, [this] { fired.push_back("click"); });
        button->onDown->callback = [this] { fired.push_back("down"); };
        button->onOver->callback = [this] { fired.push_back("over"); };
        button->onOut->callback = [this] { fired.push_back("out"); };
        NyxG::get_state()->add(button);
    }
    void TearDown() override {
        // The button is released before the input fixture tears down.
        button = nullptr;
        InputFixture::TearDown();
    }

    // Injected events wait in a queue until pumped.
    void pump() { kit::Lib::input()->pumpEvents(); }
    void moveTo(int x, int y) {
        kit::InputInjector::mouseMove(x, y);
        pump();
    }
    void left(bool down, int x, int y) {
        kit::InputInjector::mouseButton(down, kit::InputInjector::BUTTON_LEFT, x, y);
        pump();
    }
    void right(bool down, int x, int y) {
        kit::InputInjector::mouseButton(down, kit::InputInjector::BUTTON_RIGHT, x, y);
        pump();
    }
    // SDL turns injected fingers into mouse events as well: touches are sent as kit events.
    void touch(const char* type, double x, double y) {
        // Only the stage coordinates are set before the event is handed to the fixture's dispatch.
        kit::TouchEvent e(type, true, false, 1);
        e.stageX = x;
        e.stageY = y;
        dispatch(e);
    }
    std::shared_ptr<nyx::system::layer::frames::NyxFrame> shownFrame(int i) const {
        return button->framesData->frames[static_cast<size_t>(i)];
    }
    std::string log() const {
        std::string s;
        // Words are joined with single spaces and no leading space, so {"over", "out"} gives "over
        // out" and an empty log gives "".
        for (const auto& f : fired) s += (s.empty() ? "" : " ") + f;
        return s;
    }
};

TEST_F(NyxTypedButtonTest, StartsNormalOnTheThreeFacePicture) {
    EXPECT_EQ(button->status, NORMAL);
    EXPECT_DOUBLE_EQ(button->get_width(), 80);
    EXPECT_DOUBLE_EQ(button->get_height(), 20);
    EXPECT_EQ(button->frames, 3);
    EXPECT_DOUBLE_EQ(button->scrollFactor->x, 0);
    EXPECT_DOUBLE_EQ(button->scrollFactor->y, 0);
    // The middle of each face: normal grey, lighter when highlighted, darker when pressed.
    const uint32_t faces[] = {0xFFC0C0C0, 0xFFD3D3D3, 0xFFA1A1A1};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The point (40, 12) lies inside each 80 x 20 face, so the colour it reads belongs to
        // frame i alone.
        EXPECT_EQ(shownFrame(i)->getBitmap()->getPixel32(40, 12), faces[i]);
    }
    // The test steps once before comparing the shown frame with frame 0.
    step();
    EXPECT_EQ(button->frame, shownFrame(0));
}

TEST_F(NyxTypedButtonTest, MouseScripts) {
    // m: move to (x, y); D / U: left button down / up at (x, y); R / r: right down / up; S: one step.
    struct Op {
        char what;
        int x = 0, y = 0;
    };
    struct Case {
        const char* name;
        std::vector<Op> ops;
        int status;
        const char* log;
    };
    // Example traces: in "released outside while still pressed", the press logs down and the
    // release at (300, 300) still logs click, and the button ends NORMAL because the pointer is
    // away. In "left before the release", moving off while pressed logs out and the later release
    // logs no click. In "right button", only hover is logged.
    const Case cases[] = {
        {"hover", {{'m', 140, 60}, {'S'}}, HIGHLIGHT, "over"},
        {"hover and leave", {{'m', 140, 60}, {'S'}, {'m', 300, 300}, {'S'}}, NORMAL, "over out"},
        {"click inside", {{'m', 140, 60}, {'S'}, {'D', 140, 60}, {'S'}, {'S'}, {'U', 140, 60}, {'S'}},
         HIGHLIGHT, "over down click over"},
        {"released outside while still pressed", {{'D', 140, 60}, {'S'}, {'U', 300, 300}, {'S'}},
         NORMAL, "down click"},
        {"left before the release", {{'D', 140, 60}, {'S'}, {'m', 300, 300}, {'S'}, {'U', 300, 300}, {'S'}},
         NORMAL, "down out"},
        {"held down and moved onto it", {{'D', 300, 300}, {'S'}, {'m', 140, 60}, {'S'}}, PRESSED, "down"},
        {"right button", {{'R', 140, 60}, {'S'}, {'r', 140, 60}, {'S'}}, HIGHLIGHT, "over"},
        // Down and up within one frame: the up comes while highlighted; the step then presses.
        {"press and release in one frame", {{'m', 140, 60}, {'S'}, {'D', 140, 60}, {'U', 140, 60}, {'S'}},
         PRESSED, "over down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // TearDown then SetUp rebuild the fixture for each case, so status, log and input carry
        // nothing over; gtest runs TearDown once more after the test body.
        TearDown();
        SetUp();
        for (const Op& op : c.ops) {
            if (op.what == 'm') moveTo(op.x, op.y);
            if (op.what == 'D' || op.what == 'U') left(op.what == 'D', op.x, op.y);
            if (op.what == 'R' || op.what == 'r') right(op.what == 'R', op.x, op.y);
            if (op.what == 'S') step();
        }
        EXPECT_EQ(button->status, c.status);
        EXPECT_EQ(log(), c.log);
        // This checks that the shown frame follows the final status as well.
        EXPECT_EQ(button->frame, shownFrame(c.status));
    }
}

TEST_F(NyxTypedButtonTest, FastClickIsCompletedByTheNextRelease) {
    moveTo(140, 60);
    step();
    left(true, 140, 60);
    // Press and release between two steps leave the button PRESSED after the step, as in the last
    // MouseScripts case.
    left(false, 140, 60);
    step();
    step();
    EXPECT_EQ(button->status, PRESSED);
    left(true, 140, 60);
    left(false, 140, 60);
    // Only one "down" is logged, because the button was already PRESSED when the second press
    // came. The second release completes the click and drops the status to NORMAL without a step.
    EXPECT_EQ(log(), "over down click");
    EXPECT_EQ(button->status, NORMAL);
}

TEST_F(NyxTypedButtonTest, WithoutSwipingAHeldPointerOnlyHighlights) {
    // The press starts off the button and is then dragged onto it. With allowSwiping on, the same
    // script ends PRESSED (see "held down and moved onto it"); here it only highlights.
    button->allowSwiping = false;
    left(true, 300, 300);
    step();
    moveTo(140, 60);
    step();
    EXPECT_EQ(button->status, HIGHLIGHT);
    EXPECT_EQ(log(), "over");
}

TEST_F(NyxTypedButtonTest, AnInvisibleButtonIgnoresThePointer) {
    button->set_visible(false);
    left(true, 140, 60);
    step();
    EXPECT_EQ(button->status, NORMAL);
    // set_status still works while the button is invisible, but the release that follows neither
    // clicks nor changes the status.
    button->set_status(PRESSED);
    left(false, 140, 60);
    EXPECT_EQ(button->status, PRESSED);
    EXPECT_EQ(log(), "");
}

TEST_F(NyxTypedButtonTest, ATouchPressesAndItsEndClicks) {
    // The mouse is parked away from the button, so the status comes from the touch alone.
    moveTo(400, 300);
    touch(kit::TouchEvent::TOUCH_BEGIN, 140, 60);
    step();
    EXPECT_EQ(button->status, PRESSED);
    // The button keeps the touch that pressed it (the first in NyxG::touches) and clears it again
    // when that touch ends.
    EXPECT_EQ(button->_pressedTouch, NyxG::touches->list.front());
    touch(kit::TouchEvent::TOUCH_END, 140, 60);
    step();
    EXPECT_EQ(button->status, NORMAL);
    EXPECT_EQ(button->_pressedTouch, nullptr);
    EXPECT_EQ(log(), "down click");
}

TEST_F(NyxTypedButtonTest, CamerasAreTestedInTurn) {
    // This camera spans 720 x 405 from the origin, so (140, 60) lies inside both cameras.
    auto second = std::make_shared<nyx::NyxCamera>(0, 0, 720, 405, 1);
    NyxG::cameras->add(second);
    // The mouse over the button in the first camera ends the test for all cameras.
    moveTo(140, 60);
    step();
    EXPECT_EQ(button->statusUpdates, 1);
    // A touch over it in both runs the status update once per camera.
    moveTo(400, 300);
    touch(kit::TouchEvent::TOUCH_BEGIN, 140, 60);
    // The count is reset after the touch is injected, so only the following step's updates are
    // counted.
    button->statusUpdates = 0;
    step();
    EXPECT_EQ(button->statusUpdates, 2);
}

TEST_F(NyxTypedButtonTest, LabelFollowsWithOffsetAndAlphaPerStatus) {
    auto label = std::make_shared<NyxSprite>();
    label->makeGraphic(10, 4);
    button->label = label;
    // Button alpha 0.5 scales the per-status factors: 0.5 × 0.8 = 0.4 away, 0.5 × 1.0 = 0.5 over,
    // 0.5 × 0.5 = 0.25 pressed.
    button->set_alpha(0.5);
    button->set_status(NORMAL);
    button->scrollFactor->set(0.25, 0.75);
    // Alpha factors 0.8, 1.0, 0.5 of the button's alpha; pressed, the label sits a pixel lower.
    struct Case {
        const char* name;
        std::function<void()> pointer;
        int status;
        double alpha, y;
    };
    const Case cases[] = {{"away", [this] { moveTo(400, 300); }, NORMAL, 0.4, 50},
                          {"over", [this] { moveTo(140, 60); }, HIGHLIGHT, 0.5, 50},
                          {"pressed", [this] { left(true, 140, 60); }, PRESSED, 0.25, 51}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.pointer();
        step();
        EXPECT_EQ(button->status, c.status);
        EXPECT_DOUBLE_EQ(label->alpha, c.alpha);
        EXPECT_DOUBLE_EQ(label->x, 100);
        EXPECT_DOUBLE_EQ(label->y, c.y);
    }
    // After the updates, the label carries the button's scroll factor.
    EXPECT_DOUBLE_EQ(label->scrollFactor->x, 0.25);
    EXPECT_DOUBLE_EQ(label->scrollFactor->y, 0.75);
    // The label draws through the button's cameras.
    NyxG::game->draw();
    EXPECT_EQ(label->cameras, button->cameras);
}

TEST_F(NyxTypedButtonTest, StatusBeyondTheListsKeepsTheLabelAndShowsTheLastFrame) {
    auto label = std::make_shared<NyxSprite>();
    button->label = label;
    button->set_status(HIGHLIGHT);
    // set_status accepts 3, past the three statuses, and returns it. The label alpha stays 1.0,
    // the HIGHLIGHT factor with the button alpha at 1.
    EXPECT_EQ(button->set_status(3), 3);
    EXPECT_EQ(button->status, 3);
    EXPECT_DOUBLE_EQ(label->alpha, 1.0);

    // A two-frame picture: the pressed status shows its last frame.
    button->loadGraphic(std::make_shared<kit::BitmapData>(80, 40, true, 0xFF112233), true, false, 80, 20);
    ASSERT_EQ(button->frames, 2);
    left(true, 140, 60);
    step();
    EXPECT_EQ(button->status, PRESSED);
    EXPECT_EQ(button->frame, shownFrame(1));
}

TEST_F(NyxTypedButtonTest, DestroyDropsEverythingAndStopsListening) {
    auto label = std::make_shared<NyxSprite>();
    button->label = label;
    auto sound = NyxG::sound->load(nyx::system::EmbeddedSound::of<nyx::system::BeepSound>());
    ASSERT_NE(sound, nullptr);
    button->onUp->sound = sound;
    auto onUp = button->onUp;
    button->set_status(PRESSED);
    // Before destroy, the button holds a label, an up event with a sound and a PRESSED status; the
    // checks below expect all of them dropped.
    button->destroy();
    EXPECT_EQ(button->label, nullptr);
    EXPECT_FALSE(label->exists);
    EXPECT_EQ(button->onUp, nullptr);
    EXPECT_EQ(onUp->callback, nullptr);
    EXPECT_EQ(onUp->sound, nullptr);
    EXPECT_FALSE(sound->exists);
    EXPECT_TRUE(button->labelOffsets.empty());
    // A click after destroy must not reach onUpEventListener, so upEvents stays 0.
    left(true, 140, 60);
    left(false, 140, 60);
    EXPECT_EQ(button->upEvents, 0);
    // A freed button leaves no listener behind either.
    NyxG::get_state()->remove(button, true);
    button = nullptr;
    // These clicks come after the fixture's pointer is dropped; they must run without touching the
    // removed button.
    left(true, 140, 60);
    left(false, 140, 60);
}

TEST_F(NyxTypedButtonTest, AButtonFreedWithoutDestroyLeavesNoListener) {
    {
        auto dropped = std::make_shared<Button>(0, 0);
        // The button is made PRESSED at the origin, then goes out of scope at the block's end
        // without destroy().
        dropped->set_status(PRESSED);
    }
    // A listener left behind would run on freed memory here (the sanitizer build catches it).
    left(true, 10, 10);
    left(false, 10, 10);
    // The fixture's own button, far from (10, 10), still gets exactly one up event, so mouse-up
    // listening as a whole still works.
    EXPECT_EQ(button->upEvents, 1);
}

TEST_F(NyxTypedButtonTest, AnEventFiresTheCallbackThenPlaysTheSound) {
    std::vector<std::string> order;
    NyxButtonEvent empty;
    empty.fire();  // neither callback nor sound: nothing happens

    auto sound = std::make_shared<NyxSound>();
    sound->loadEmbedded(nyx::system::EmbeddedSound::of<nyx::system::BeepSound>());
    // The callback records whether the sound is already playing. Seeing only "callback" shows that
    // fire() runs the callback before the sound starts.
    NyxButtonEvent event([&] { order.push_back(sound->get_playing() ? "callback while playing" : "callback"); },
                         sound);
    event.fire();
    EXPECT_EQ(order, std::vector<std::string>{"callback"});
    EXPECT_TRUE(sound->get_playing());
    // destroy() stops a sound that is playing.
    event.destroy();
    EXPECT_FALSE(sound->get_playing());
}

}  // namespace
