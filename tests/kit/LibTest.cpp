/*
 * Exercises Lib, which owns the window, the stage and the root clip, through a fixture that fakes
 * its clock and URL opener. Input is queued through InputInjector and reaches the stage only when
 * Lib::runFrame runs, which dispatches the queue in arrival order and then, if the clock says one
 * is due, one enterFrame. The plain TESTs set and clear Lib's global hooks themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/Error.h"
#include "kit/Event.h"
#include "kit/InputInjector.h"
#include "kit/KeyboardEvent.h"
#include "kit/Lib.h"
#include "kit/Mouse.h"
#include "kit/MouseEvent.h"
#include "kit/Sprite.h"
#include "kit/Stage.h"

namespace {

using kit::Event;
using kit::Lib;
using Inject = kit::InputInjector;

// A window of 320 x 200 at 10 frames per second, on a clock the test moves.
class LibTest : public ::testing::Test {
protected:
    // Both hooks are installed before create, so nothing Lib times or opens after creation uses
    // the real clock or opener.
    void SetUp() override {
        Lib::setTimerSource([this] { return now; });
        Lib::setURLOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        // At 10 frames per second a frame is due every 100 ms of `now`; `ready` counts calls of
        // the callback.
        Lib::create([this] { ++ready; }, 320, 200, 10, 0x123456, Lib::RESIZABLE, "Test");
        Inject::flush();
    }

    // Both hooks capture `this`, so they are reset after shutdown; otherwise Lib would keep
    // calling into a destroyed fixture.
    void TearDown() override {
        Lib::shutdown();
        Lib::resetTimerSource();
        Lib::setURLOpener(nullptr);
    }

    // Records the types the stage hears, in order.
    void record(const std::vector<std::string>& types) {
        // Every listener appends to the one `heard` list, so a test can compare how different
        // event types interleave.
        for (const auto& type : types) {
            Lib::stage()->addEventListener(type, [this](Event& e) { heard.push_back(e.get_type()); });
        }
    }

    // Starting at 0, the first runFrame of a test is at time 0, which the frame-rate steps show is
    // due a frame.
    int now = 0;
    int ready = 0;
    std::vector<std::string> opened;
    std::vector<std::string> heard;
};

TEST_F(LibTest, CreateMakesTheStageAndRootClipBeforeTheReadyCallback) {
    EXPECT_EQ(ready, 1);
    auto stage = Lib::stage();
    ASSERT_NE(stage, nullptr);
    ASSERT_NE(Lib::current(), nullptr);
    EXPECT_EQ(Lib::current()->get_parent(), stage.get());
    EXPECT_EQ(Lib::current()->get_stage(), stage.get());
    EXPECT_EQ(stage->get_stageWidth(), 320);
    EXPECT_EQ(stage->get_stageHeight(), 200);
    EXPECT_EQ(stage->get_frameRate(), 10);
    EXPECT_EQ(stage->get_color(), 0x123456u);
    EXPECT_NE(Lib::window(), nullptr);
    // A second create while one exists throws, and its callback does not run, so `ready` stays 1.
    EXPECT_THROW(Lib::create(nullptr, 10, 10), kit::Error);
    EXPECT_EQ(ready, 1);
}

TEST_F(LibTest, ReadyCallbackSeesTheStage) {
    // The fixture's Lib is shut down so create can run again; TearDown then shuts down this second
    // one.
    Lib::shutdown();
    bool sawStage = false;
    Lib::create([&] { sawStage = Lib::stage() && Lib::current() && Lib::current()->get_stage(); }, 64, 48);
    EXPECT_TRUE(sawStage);
}

// At 10 fps frames fall at 0, 100 and 200. At 20 fps from 249 the 50 ms beat still counts from
// 200, so 250 and 300 are due. The jump to 1000 gives one frame and restarts the beat there: 1049
// is not due, 1050 is. At 60 fps beats from 1100 fall near 1116.7, 1133.3 and 1150, so 1150 is due
// only 16 ms after 1134.
TEST_F(LibTest, FramesFollowTheStageFrameRateOnTheTimer) {
    struct Step {
        int time;
        double frameRate;  // set before the pass
        bool frame;
    };
    const Step steps[] = {
        {0, 10, true},     {50, 10, false},   {99, 10, false},   {100, 10, true},  {199, 10, false},
        {200, 10, true},   {249, 20, false},  {250, 20, true},   {300, 20, true},  // faster: every 50 ms
        {1000, 20, true},  {1049, 20, false}, {1050, 20, true},  // a stall starts a fresh beat
        {1100, 60, true},  {1110, 60, false}, {1117, 60, true},  {1134, 60, true},  {1150, 60, true},
    };
    int frames = 0;
    Lib::stage()->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++frames; });
    for (const auto& s : steps) {
        now = s.time;
        Lib::stage()->set_frameRate(s.frameRate);
        int before = frames;
        EXPECT_EQ(Lib::runFrame(), s.frame) << "t=" << s.time;
        EXPECT_EQ(frames - before, s.frame ? 1 : 0) << "t=" << s.time;
    }
}

// enterFrame is broadcast, not bubbled: the stage hears it first as its own target, then each
// listening object on the stage in tree order.
TEST_F(LibTest, EnterFrameReachesEveryListeningDisplayObjectOnTheStage) {
    auto child = std::make_shared<kit::Sprite>();
    auto grandchild = std::make_shared<kit::Sprite>();
    auto offStage = std::make_shared<kit::Sprite>();
    Lib::current()->addChild(child);
    child->addChild(grandchild);
    std::vector<std::string> order;
    Lib::stage()->addEventListener(Event::ENTER_FRAME, [&](Event& e) {
        order.push_back("stage");
        EXPECT_EQ(e.get_target(), Lib::stage().get());
    });
    child->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        order.push_back("child");
        if (child->contains(grandchild)) child->removeChild(grandchild);  // it still hears this frame's event
    });
    grandchild->addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("grandchild"); });
    offStage->addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("offStage"); });
    // The root clip has no listener and hears nothing; a bubbling enterFrame would reach the stage twice.
    ASSERT_TRUE(Lib::runFrame());
    EXPECT_EQ(order, (std::vector<std::string>{"stage", "child", "grandchild"}));
    order.clear();
    // This is one full interval after the frame at 0; the grandchild, removed during that frame,
    // is no longer reached.
    now = 100;
    ASSERT_TRUE(Lib::runFrame());
    EXPECT_EQ(order, (std::vector<std::string>{"stage", "child"}));
}

// All five queued inputs are dispatched in this one pass, in injection order, before enterFrame. A
// press and release of the left button at the same point adds a click straight after mouseUp.
// `codes` holds one key code per press, Space first.
TEST_F(LibTest, QueuedEventsAreDispatchedInArrivalOrderBeforeTheFrame) {
    record({"keyDown", "keyUp", "mouseDown", "mouseUp", "click", "enterFrame"});
    std::vector<int> codes;
    Lib::stage()->addEventListener(kit::KeyboardEvent::KEY_DOWN,
                                   [&](Event& e) { codes.push_back(e.as<kit::KeyboardEvent>()->keyCode); });
    Inject::key(true, "Space");
    Inject::mouseButton(true, Inject::BUTTON_LEFT, 5, 5);
    Inject::key(true, "Return");
    Inject::mouseButton(false, Inject::BUTTON_LEFT, 5, 5);
    Inject::key(false, "Space");
    Lib::runFrame();
    EXPECT_EQ(heard, (std::vector<std::string>{"keyDown", "mouseDown", "keyDown", "mouseUp", "click", "keyUp",
                                               "enterFrame"}));
    EXPECT_EQ(codes, (std::vector<int>{32, 13}));
}

TEST_F(LibTest, WindowFocusBecomesFocusEventsOnTheStage) {
    record({"focusIn", "focusOut"});
    // Focus changes are queued like other input, so the stage hears them in the order reported.
    Inject::window(Inject::Window::FOCUS_LOST);
    Inject::window(Inject::Window::FOCUS_GAINED);
    Lib::runFrame();
    EXPECT_EQ(heard, (std::vector<std::string>{"focusOut", "focusIn"}));
}

TEST_F(LibTest, MouseEventsTargetTheSpriteUnderThePointer) {
    auto box = std::make_shared<kit::Sprite>();
    // The box covers 100..140 by 50..80, so (110, 60) hits it, at local (110 − 100, 60 − 50) =
    // (10, 10).
    box->get_graphics().beginFill(0xFF0000);
    box->get_graphics().drawRect(0, 0, 40, 30);
    box->set_x(100);
    box->set_y(50);
    Lib::current()->addChild(box);
    std::vector<std::pair<double, double>> local;
    box->addEventListener(kit::MouseEvent::MOUSE_DOWN, [&](Event& e) {
        auto* m = e.as<kit::MouseEvent>();
        local.emplace_back(m->localX, m->localY);
    });
    std::vector<kit::EventDispatcher*> targets;
    // The stage listener also receives the press that targets the box, so `targets` gets one entry
    // per press.
    Lib::stage()->addEventListener(kit::MouseEvent::MOUSE_DOWN, [&](Event& e) { targets.push_back(e.get_target()); });

    Inject::mouseButton(true, Inject::BUTTON_LEFT, 110, 60);  // on the box
    Inject::mouseButton(true, Inject::BUTTON_LEFT, 10, 10);   // on nothing: the stage
    Lib::runFrame();
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0], box.get());
    EXPECT_EQ(targets[1], Lib::stage().get());
    EXPECT_EQ(local, (std::vector<std::pair<double, double>>{{10, 10}}));

    // With mouse input disabled on the box, the same point picks some other target.
    box->set_mouseEnabled(false);
    targets.clear();
    Inject::mouseButton(true, Inject::BUTTON_LEFT, 110, 60);
    Lib::runFrame();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_NE(targets[0], box.get());
}

TEST_F(LibTest, ClosingTheWindowEndsTheLoop) {
    EXPECT_FALSE(Lib::get_exitRequested());
    Inject::window(Inject::Window::CLOSE);
    // The close request is queued input, so the exit flag is set only once runFrame handles it;
    // run must then not block, or this test would hang.
    Lib::runFrame();
    EXPECT_TRUE(Lib::get_exitRequested());
    Lib::run();  // returns at once
}

TEST_F(LibTest, FullScreenResizesTheStageAndAnnouncesIt) {
    std::vector<std::pair<int, int>> sizes{{320, 200}};
    Lib::stage()->addEventListener(Event::RESIZE, [&](Event&) {
        auto stage = Lib::stage();
        std::pair<int, int> size{stage->get_stageWidth(), stage->get_stageHeight()};
        // Each size is compared with the previous one, starting from 320 x 200, so a resize
        // without a change fails.
        EXPECT_NE(size, sizes.back()) << "a resize without a new size";
        sizes.push_back(size);
    });
    // The headless driver's full screen is its display, larger than the window.
    Lib::stage()->set_displayState(kit::StageDisplayState::FULL_SCREEN);
    // The display state is applied during the pass, which must announce exactly one resize wider
    // than 320.
    Lib::runFrame();
    EXPECT_EQ(Lib::stage()->get_displayState(), kit::StageDisplayState::FULL_SCREEN);
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_GT(sizes[1].first, 320);
    Lib::stage()->set_displayState(kit::StageDisplayState::NORMAL);
    Lib::runFrame();
    EXPECT_EQ(Lib::stage()->get_displayState(), kit::StageDisplayState::NORMAL);
}

// An installed source's value comes back exactly; after reset the built-in timer gives
// non-negative readings that never go back.
TEST(LibTimerTest, TimerIsInjectableAndOtherwiseMonotonic) {
    int fake = 12345;
    Lib::setTimerSource([&] { return fake; });
    EXPECT_EQ(Lib::getTimer(), 12345);
    fake = 12400;
    EXPECT_EQ(Lib::getTimer(), 12400);
    Lib::resetTimerSource();
    int a = Lib::getTimer();
    int b = Lib::getTimer();
    EXPECT_GE(a, 0);
    EXPECT_GE(b, a);
}

// Only what sanitizeURL returns reaches the opener, and getURL succeeds only when that is
// non-empty and the opener agrees; a refusal prints "refused". The scheme is lowercased but the
// host's case kept; space, backtick, quote, '|', '>' and non-ASCII bytes are percent-encoded,
// while '$', '(', ';' and '~' pass. Other schemes, no scheme, an empty host, control bytes and
// leading whitespace are refused.
TEST(LibUrlTest, OnlyHttpAndHttpsAddressesOpen) {
    struct Case {
        std::string url;
        std::string opened;  // "" when refused
    };
    const std::vector<Case> cases = {
        {"http://example.com/", "http://example.com/"},
        {"https://example.com/a?b=1&c=2#top", "https://example.com/a?b=1&c=2#top"},
        {"HTTPS://Example.com", "https://Example.com"},
        // Characters an address may not hold are encoded, so none reaches anything verbatim.
        {"http://example.com/a b", "http://example.com/a%20b"},
        {"https://x.org/`rm -rf ~`", "https://x.org/%60rm%20-rf%20~%60"},
        {"http://x.org/\";touch /tmp/p;\"", "http://x.org/%22;touch%20/tmp/p;%22"},
        {"http://x.org/$(reboot)|cat>y", "http://x.org/$(reboot)%7Ccat%3Ey"},
        {"https://x.org/\xC3\xA9", "https://x.org/%C3%A9"},
        // Refused.
        {"javascript:alert(1)", ""},
        {"file:///etc/passwd", ""},
        {"ftp://example.com/", ""},
        {"example.com", ""},
        {"", ""},
        {"http://", ""},
        {"http:///etc/passwd", ""},
        {"https://x.org/\nrm -rf /", ""},
        {"https://x.org/\x7F", ""},
        {" http://example.com", ""},
    };
    std::vector<std::string> opened;
    Lib::setURLOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    for (const auto& c : cases) {
        opened.clear();
        testing::internal::CaptureStderr();
        bool ok = Lib::getURL(kit::URLRequest(c.url));
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(ok, !c.opened.empty()) << c.url;
        EXPECT_EQ(Lib::sanitizeURL(c.url), c.opened) << c.url;
        if (c.opened.empty()) {
            EXPECT_TRUE(opened.empty()) << c.url;
            EXPECT_NE(err.find("refused"), std::string::npos) << c.url;
        } else {
            EXPECT_EQ(opened, std::vector<std::string>{c.opened}) << c.url;
        }
    }
    // A failing opener makes getURL return false even for an address that passes sanitizing.
    Lib::setURLOpener([](const std::string&) { return false; });
    EXPECT_FALSE(Lib::getURL(kit::URLRequest("https://example.com")));  // the opener's failure is reported
    // The opener refers to the local `opened`; clearing it keeps later code from reaching a
    // destroyed vector.
    Lib::setURLOpener(nullptr);
}

// An exception escaping start or the loop becomes "Error: " plus its message on stderr and exit
// code 1, and a thrown int gives "unknown error". A start that calls Lib::exit, or none at all,
// gives 0 silently.
TEST(LibMainTest, EscapingExceptionIsReportedAndGivesFailure) {
    struct Case {
        std::function<void()> start;
        int code;
        std::string message;
    };
    const std::vector<Case> cases = {
        {[] { throw std::runtime_error("boom"); }, 1, "Error: boom\n"},
        {[] { throw kit::Error("kit says no"); }, 1, "Error: kit says no\n"},
        {[] { throw 42; }, 1, "Error: unknown error\n"},
        // A handler that throws inside the loop.
        {[] {
             // The exception arises only once a frame runs the handler.
             Lib::create(nullptr, 32, 32);
             Lib::stage()->addEventListener(Event::ENTER_FRAME, [](Event&) { throw std::logic_error("in frame"); });
         },
         1, "Error: in frame\n"},
        // A program that asks to end leaves normally.
        {[] {
             Lib::create(nullptr, 32, 32);
             Lib::exit();
         },
         0, ""},
        {nullptr, 0, ""},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        int code = Lib::runMain(c.start);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, c.code) << c.message;
        EXPECT_EQ(err, c.message);
        // Each case must leave Lib shut down, so the next case can create it again.
        EXPECT_FALSE(Lib::isCreated());  // the window is closed either way
    }
}

TEST(LibPackageTest, PackageIdentityIsKept) {
    Lib::setPackage("Corvalith", "Wrenfield", "com.example.wrenfield", "0.0.1");
    EXPECT_EQ(Lib::get_company(), "Corvalith");
    EXPECT_EQ(Lib::get_file(), "Wrenfield");
    EXPECT_EQ(Lib::get_packageName(), "com.example.wrenfield");
    EXPECT_EQ(Lib::get_version(), "0.0.1");
}

TEST(MouseTest, CursorVisibilityFollowsShowAndHide) {
    kit::Mouse::hide();
    EXPECT_FALSE(kit::Mouse::get_visible());
    kit::Mouse::show();
    EXPECT_TRUE(kit::Mouse::get_visible());
}

}  // namespace
