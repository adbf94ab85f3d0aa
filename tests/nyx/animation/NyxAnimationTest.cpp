// Frame animation: timing, looping, forced and resumed play, the controller's frame choice
// and callback, adding by index and by atlas name, baked rotations and copying.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "nyx/NyxG.h"
#include "nyx/NyxSprite.h"
#include "nyx/animation/NyxAnimation.h"
#include "nyx/animation/NyxAnimationController.h"
#include "nyx/animation/NyxPrerotatedAnimation.h"
#include "nyx/loaders/GraphicsFixture.h"
#include "nyx/system/frontEnds/BitmapFrontEnd.h"
#include "nyx/system/layer/frames/NyxFrame.h"
#include "nyx/system/layer/frames/NyxSpriteFrames.h"
#include "nyx/util/NyxRandom.h"
#include "nyx/util/loaders/CachedGraphics.h"
#include "nyx/util/loaders/TexturePackerData.h"

using nyx::NyxG;
using nyx::NyxSprite;
using nyx::animation::NyxAnimation;
using nyx::animation::NyxAnimationController;
using nyx::animation::NyxPrerotatedAnimation;

namespace nyxtest {
namespace {

// Each test runs against freshly reset engine statics with a fixed 0.016 s step, so the timings
// the tests expect can be worked out by hand; the helpers build a sprite, read back which frame it
// shows, and run controller updates.
class NyxAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Resets global engine state so no test sees what an earlier one left behind.
        NyxG::staticInit();
        // Each update() adds this amount to the current animation's frame timer, unless a test
        // sets another value.
        NyxG::elapsed = 0.016;
    }
    // Resets again so changes to NyxG::elapsed and other statics do not reach later suites.
    void TearDown() override { NyxG::staticInit(); }

    // A sprite of `count` 4 x 4 frames in a row.
    static std::shared_ptr<NyxSprite> strip(int count) {
        auto s = std::make_shared<NyxSprite>();
        // Cutting a 4 * count x 4 bitmap into 4 x 4 frames gives count frames numbered 0 to count
        // - 1 from left to right; strip(4), for example, makes a 16 x 4 bitmap with four frames.
        s->loadGraphic(markedBitmap(4 * count, 4), false, false, 4, 4);
        return s;
    }
    // The sprite frame shown, as an index into its frame list.
    static int shown(const NyxSprite& s) {
        // Matches the frame pointer against the list by identity and returns -1 when the sprite
        // shows none of the listed frames, for example a null frame.
        const auto& list = s.framesData->frames;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == s.frame) return static_cast<int>(i);
        return -1;
    }
    static void steps(NyxSprite& s, int n) {
        // Each call adds one NyxG::elapsed to the timer, so n steps at 0.016 add 0.016 * n.
        for (int i = 0; i < n; ++i) s.animation->update();
    }
};

TEST_F(NyxAnimationTest, NewAnimationIsPausedAndFinished) {
    auto s = strip(4);
    // Built directly rather than through add() or play(), so it starts stopped; a rate of 10 gives
    // a delay of 1/10 = 0.1.
    NyxAnimation a(s->animation, "a", std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{1, 2}), 10, false);
    EXPECT_TRUE(a.paused);
    EXPECT_TRUE(a.finished);
    EXPECT_FALSE(a.looped);
    EXPECT_EQ(a.curFrame, 0);
    EXPECT_EQ(a.curIndex, 0);
    EXPECT_EQ(a.delay, 0.1);
    EXPECT_EQ(a.get_numFrames(), 2);
}

TEST_F(NyxAnimationTest, FrameRateSetsTheDelay) {
    struct Case {
        int rate;
        double delay;
    };
    // The delay is 1 / rate for a positive rate and 0 for zero or a negative one, while frameRate
    // keeps the raw value, even -5.
    for (const Case& c : {Case{60, 1.0 / 60}, Case{1, 1}, Case{0, 0}, Case{-5, 0}}) {
        auto s = strip(2);
        // A null frame list is enough for the setter checks below.
        NyxAnimation a(s->animation, "a", nullptr);
        EXPECT_EQ(a.set_frameRate(c.rate), c.rate);
        EXPECT_EQ(a.delay, c.delay);
        EXPECT_EQ(a.frameRate, c.rate);
    }
}

TEST_F(NyxAnimationTest, SixtyFramesPerSecondAtTheEngineStep) {
    auto s = strip(4);
    // At 60 frames per second the delay is 1/60, about 0.016667, which is just above one engine
    // step.
    s->animation->add("run", {0, 1, 2, 3}, 60);
    s->animation->play("run", true);
    EXPECT_EQ(shown(*s), 0);
    steps(*s, 1);  // 0.016 < 1/60
    EXPECT_EQ(shown(*s), 0);
    steps(*s, 1);  // 0.032 > 1/60
    EXPECT_EQ(shown(*s), 1);
    // The frame timer is reduced by the delay and not reset to zero: 0.032 - 0.016667 = 0.015333
    // is carried into the next frame.
    EXPECT_NEAR(s->animation->_curAnim->_frameTimer, 0.032 - 1.0 / 60, 1e-12);
    EXPECT_NEAR(s->animation->_curAnim->_frameTimer, 0.015333, 1e-6);
}

TEST_F(NyxAnimationTest, TimerEqualToTheDelayDoesNotStep) {
    auto s = strip(4);
    s->animation->add("run", {0, 1, 2, 3}, 4);  // delay 0.25, exact in binary
    s->animation->play("run", true);
    NyxG::elapsed = 0.25;
    steps(*s, 1);
    EXPECT_EQ(shown(*s), 0);
    NyxG::elapsed = 0.5;  // 0.75: several frames in one step
    steps(*s, 1);
    EXPECT_EQ(shown(*s), 2);
    EXPECT_EQ(s->animation->_curAnim->_frameTimer, 0.25);
}

TEST_F(NyxAnimationTest, NonLoopingAnimationEndsOnItsLastFrame) {
    auto s = strip(4);
    s->animation->add("once", {1, 2, 3}, 10, false);
    s->animation->play("once", true);
    const auto& anim = s->animation->_curAnim;
    struct Step {
        double elapsed;
        int frame;
        bool finished;
    };
    // Trace with delay 0.1: at 0.1 the timer is not yet above the delay, so entry 0 (frame 1)
    // stays. At 0.1001 it steps to frame 2 and keeps 0.0001. The next 0.1 gives 0.1001 again and
    // steps to frame 3. The last 0.1 would pass the final entry, so the animation finishes there
    // instead.
    const Step script[] = {{0.1, 1, false}, {0.0001, 2, false}, {0.1, 3, false}, {0.1, 3, true}};
    for (const Step& step : script) {
        NyxG::elapsed = step.elapsed;
        steps(*s, 1);
        EXPECT_EQ(shown(*s), step.frame);
        EXPECT_EQ(anim->finished, step.finished);
    }
    EXPECT_EQ(anim->curFrame, 2);
    EXPECT_TRUE(s->animation->get_finished());
    // get_curAnim reports nothing once the animation has finished, although _curAnim, which anim
    // refers to, still holds it.
    EXPECT_EQ(s->animation->get_curAnim(), nullptr);
    // The remainder stays in the timer; an ended animation no longer steps.
    const double left = anim->_frameTimer;
    steps(*s, 3);
    EXPECT_EQ(anim->_frameTimer, left);
}

TEST_F(NyxAnimationTest, LoopedAnimationWrapsAndAReversedListPlaysBackwards) {
    auto s = strip(4);
    s->animation->add("back", {3, 2, 1, 0}, 10);
    s->animation->play("back", true);
    std::vector<int> seen{shown(*s)};
    // Just over the delay, so each step advances exactly one position; the 0.0001 remainders add
    // up to only 0.0005 over five steps.
    NyxG::elapsed = 0.1001;
    for (int i = 0; i < 5; ++i) {
        steps(*s, 1);
        seen.push_back(shown(*s));
    }
    // After entry 0 the looped list wraps back to its first entry, frame 3.
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 1, 0, 3, 2}));
    EXPECT_FALSE(s->animation->get_finished());
    EXPECT_EQ(s->animation->get_curAnim(), s->animation->get("back"));
}

TEST_F(NyxAnimationTest, RateZeroNeverAdvances) {
    auto s = strip(4);
    // A rate of 0 gives a delay of 0, and playing it marks it finished straight away.
    s->animation->add("still", {2, 3}, 0);
    s->animation->play("still", true);
    EXPECT_TRUE(s->animation->_curAnim->finished);
    EXPECT_EQ(s->animation->get_curAnim(), nullptr);
    NyxG::elapsed = 10;
    steps(*s, 3);
    // Even 10 s per step leaves the first entry, frame 2, on screen.
    EXPECT_EQ(shown(*s), 2);
}

TEST_F(NyxAnimationTest, ForcedPlayStartFrames) {
    struct Case {
        int frame;
        int curFrame;  // -1: any valid position
        bool finished;
    };
    // Positions 0 to 2 are used as given, and position 2 is the last of the non-looping list, so
    // it is finished. Positions 3 and 99 lie outside the list and fall back to 0.
    const Case cases[] = {{0, 0, false}, {2, 2, true}, {1, 1, false}, {3, 0, false}, {99, 0, false}, {-1, -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        auto s = strip(4);
        s->animation->add("a", {0, 1, 2}, 10, false);
        s->animation->play("a", true, c.frame);
        const auto& anim = s->animation->_curAnim;
        if (c.curFrame < 0) {
            EXPECT_GE(anim->curFrame, 0);
            EXPECT_LT(anim->curFrame, 3);
            // The last position marks it finished only when asked for explicitly.
            EXPECT_FALSE(anim->finished);
        } else {
            EXPECT_EQ(anim->curFrame, c.curFrame);
            EXPECT_EQ(anim->finished, c.finished);
        }
        EXPECT_FALSE(anim->paused);
        // Holds because the list {0, 1, 2} maps each position to the frame of the same index.
        EXPECT_EQ(shown(*s), anim->curFrame);
    }
}

TEST_F(NyxAnimationTest, PlayingTheCurrentNameAgainKeepsTheTimer) {
    auto s = strip(4);
    s->animation->add("run", {0, 1, 2, 3}, 10);
    s->animation->play("run", true);
    // 0.15 passes the 0.1 delay once and leaves 0.05 in the timer.
    NyxG::elapsed = 0.15;
    steps(*s, 1);
    EXPECT_EQ(shown(*s), 1);
    // Playing the current name without force leaves both the position and the timer as they are.
    s->animation->play("run");
    EXPECT_NEAR(s->animation->_curAnim->_frameTimer, 0.05, 1e-12);
    EXPECT_EQ(shown(*s), 1);
    // Forced: from the start.
    s->animation->play("run", true);
    EXPECT_EQ(s->animation->_curAnim->_frameTimer, 0);
    EXPECT_EQ(shown(*s), 0);
}

TEST_F(NyxAnimationTest, EndedAnimationRestartsWithoutForce) {
    auto s = strip(4);
    s->animation->add("once", {1, 2}, 10, false);
    // Position 1 is the last entry of the two, so the forced play ends it at once.
    s->animation->play("once", true, 1);
    EXPECT_TRUE(s->animation->get_finished());
    // The finished animation restarts even without force; entry 0 of {1, 2} is frame 1.
    s->animation->play("once", false, 0);
    EXPECT_FALSE(s->animation->get_finished());
    EXPECT_EQ(shown(*s), 1);
}

TEST_F(NyxAnimationTest, PlayingAnotherNameStopsTheCurrentOne) {
    auto s = strip(4);
    s->animation->add("a", {0, 1}, 10);
    s->animation->add("b", {2, 3}, 10);
    s->animation->play("a");
    const auto a = s->animation->get("a");
    // Switching names pauses and finishes the old animation and shows the first entry of the new
    // one, frame 2.
    s->animation->play("b");
    EXPECT_TRUE(a->paused);
    EXPECT_TRUE(a->finished);
    EXPECT_EQ(s->animation->get_name(), "b");
    EXPECT_EQ(shown(*s), 2);
    // An unknown name changes nothing; none stops and drops the current one.
    s->animation->play("nothing");
    EXPECT_EQ(s->animation->get_name(), "b");
    const auto b = s->animation->get("b");
    // std::nullopt is the "none" name: it pauses the current animation and clears it.
    s->animation->play(std::nullopt);
    EXPECT_EQ(s->animation->_curAnim, nullptr);
    EXPECT_TRUE(b->paused);
    EXPECT_FALSE(s->animation->get_name().has_value());
}

TEST_F(NyxAnimationTest, PauseAndResume) {
    auto s = strip(4);
    // With no current animation, pause and resume have nothing to act on, and get_paused reports
    // false.
    s->animation->pause();
    s->animation->resume();
    EXPECT_FALSE(s->animation->get_paused());
    s->animation->add("run", {0, 1, 2, 3}, 10);
    // Setting the name starts the animation, so the update below runs it.
    s->animation->set_name("run");
    NyxG::elapsed = 0.06;
    steps(*s, 1);
    s->animation->pause();
    EXPECT_TRUE(s->animation->get_paused());
    // While paused, the five updates move neither the frame nor the timer.
    steps(*s, 5);
    EXPECT_EQ(shown(*s), 0);
    s->animation->resume();
    steps(*s, 1);
    EXPECT_EQ(shown(*s), 1);  // 0.06 kept + 0.06
    // The setter pauses the current animation itself, not only the controller's view of it.
    s->animation->set_paused(true);
    EXPECT_TRUE(s->animation->_curAnim->paused);
}

TEST_F(NyxAnimationTest, AddFiltersTheCallersOwnList) {
    auto s = strip(4);
    // Frame 5 does not exist on a four-frame strip.
    auto list = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{0, 1, 5, 2});
    s->animation->add("a", list, 10);
    // add filters the caller's own vector in place, dropping each entry at or above the frame
    // count.
    EXPECT_EQ(*list, (std::vector<int32_t>{0, 1, 2}));
    // The animation keeps the same shared vector rather than a copy.
    EXPECT_EQ(s->animation->get("a")->_frames, list);
    // Negative entries stay.
    s->animation->add("b", {-1, 7, 3});
    EXPECT_EQ(*s->animation->get("b")->_frames, (std::vector<int32_t>{-1, 3}));
    // New animations are neither played nor current.
    EXPECT_EQ(s->animation->_curAnim, nullptr);
    EXPECT_TRUE(s->animation->get("a")->paused);
}

// A sprite without frames rejects every entry, so the list is emptied and no animation is made.
TEST_F(NyxAnimationTest, AddOnASpriteWithoutFramesAddsNothing) {
    auto s = std::make_shared<NyxSprite>();
    auto list = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{0, 1});
    s->animation->add("a", list);
    EXPECT_TRUE(list->empty());
    EXPECT_EQ(s->animation->get("a"), nullptr);
    // An empty list leaves an animation of that name in place.
    auto t = strip(2);
    t->animation->add("a", {0, 1});
    const auto before = t->animation->get("a");
    // {5} filters to an empty list, so the earlier "a" is neither replaced nor removed.
    t->animation->add("a", {5});
    EXPECT_EQ(t->animation->get("a"), before);
    EXPECT_EQ(t->animation->getByName("a"), before);
}

TEST_F(NyxAnimationTest, FrameIndexWrapsAndTheCallbackSeesTheOldIndex) {
    auto s = strip(4);
    struct Call {
        bool named;
        std::string name;
        int number, index, stored;
    };
    std::vector<Call> calls;
    auto* controller = s->animation.get();
    // The callback records what it received, together with the controller's frameIndex at the
    // moment of the call.
    s->animation->callback = [&](std::optional<std::string_view> name, int32_t number, int32_t index) {
        calls.push_back({name.has_value(), name ? std::string(*name) : std::string(), number, index,
                         controller->frameIndex});
    };
    // The index wraps modulo the frame count, so 5 on four frames becomes 1.
    EXPECT_EQ(s->animation->set_frameIndex(5), 1);
    EXPECT_EQ(shown(*s), 1);
    EXPECT_EQ(s->animation->frameIndex, 1);
    ASSERT_EQ(calls.size(), 1u);
    // With no current animation the name is empty, and both number and index are the frame index.
    EXPECT_FALSE(calls[0].named);
    EXPECT_EQ(calls[0].number, 1);
    EXPECT_EQ(calls[0].index, 1);
    // stored is 0, so the callback runs before frameIndex takes the new value.
    EXPECT_EQ(calls[0].stored, 0);
    // A negative index stays negative and selects no frame: the sprite shows its first.
    EXPECT_EQ(s->animation->set_frameIndex(-6), -2);
    EXPECT_EQ(shown(*s), 0);
    // The same index again still calls back.
    s->animation->set_frameIndex(-2);
    // -6 and then -2 each added one call, making three.
    EXPECT_EQ(calls.size(), 3u);
    // With a playing animation: its name and position.
    s->animation->add("run", {3, 2}, 10);
    // Forced play at position 1 of {3, 2} shows frame 2. The callback receives the position 1 as
    // the number and frame 2 as the index.
    s->animation->play("run", true, 1);
    EXPECT_TRUE(calls.back().named);
    EXPECT_EQ(calls.back().name, "run");
    EXPECT_EQ(calls.back().number, 1);
    EXPECT_EQ(calls.back().index, 2);
}

TEST_F(NyxAnimationTest, FrameCountOfZeroDoesNotDivideByZero) {
    auto s = strip(4);
    // With a count of 0 the index is stored without wrapping.
    s->frames = 0;  // frame data present, but no frames counted
    EXPECT_EQ(s->animation->set_frameIndex(3), 3);
    // Frame 3 is still in the four-entry frame list, so it is shown.
    EXPECT_EQ(shown(*s), 3);
    EXPECT_EQ(s->animation->set_frameIndex(9), 9);
    // 9 lies past the list, and the sprite falls back to its first frame.
    EXPECT_EQ(shown(*s), 0);
    // Without frame data the index is only stored.
    auto bare = std::make_shared<NyxSprite>();
    EXPECT_EQ(bare->animation->set_frameIndex(7), 7);
    EXPECT_EQ(bare->frame, nullptr);
    // Runs with no frame data, to show that it returns without selecting a frame.
    bare->animation->randomFrame();
}

TEST_F(NyxAnimationTest, FinishedTrueShowsTheLastEntry) {
    auto s = strip(8);
    s->animation->add("a", {4, 5, 6}, 10);
    s->animation->play("a", true);
    EXPECT_EQ(shown(*s), 4);
    // Setting it to false leaves the shown entry alone.
    s->animation->set_finished(false);
    EXPECT_EQ(shown(*s), 4);
    // Setting it to true jumps to the last entry, frame 6, and marks the animation finished.
    s->animation->set_finished(true);
    EXPECT_EQ(shown(*s), 6);
    EXPECT_TRUE(s->animation->get("a")->finished);
}

TEST_F(NyxAnimationTest, CurAnimAssignmentShowsItsFrameFromItsNextStep) {
    auto s = strip(8);
    s->animation->add("a", {5, 6, 7}, 10);
    const auto a = s->animation->get("a");
    // Assigning the animation unpauses it but does not change the sprite's frame: frame 0 stays
    // until the next update.
    EXPECT_EQ(s->animation->set_curAnim(a), a);
    EXPECT_EQ(shown(*s), 0);
    EXPECT_FALSE(a->paused);
    NyxG::elapsed = 0.11;
    // 0.11 passes the 0.1 delay once, so entry 1, frame 6, is shown.
    steps(*s, 1);
    EXPECT_EQ(shown(*s), 6);
    // Assigning none drops it without stopping it.
    s->animation->set_curAnim(nullptr);
    EXPECT_EQ(s->animation->_curAnim, nullptr);
    EXPECT_FALSE(a->paused);
}

TEST_F(NyxAnimationTest, RandomFrameDropsTheAnimation) {
    auto s = strip(4);
    s->animation->add("a", {0, 1}, 10);
    s->animation->play("a");
    // Fixing the global seed makes the random choice repeat from run to run.
    nyx::util::NyxRandom::set_globalSeed(42);
    s->animation->randomFrame();
    // A random frame pauses the current animation and drops it, then shows a frame index from 0 to
    // 3.
    EXPECT_EQ(s->animation->_curAnim, nullptr);
    EXPECT_TRUE(s->animation->get("a")->paused);
    EXPECT_GE(s->animation->frameIndex, 0);
    EXPECT_LT(s->animation->frameIndex, 4);
    EXPECT_EQ(shown(*s), s->animation->frameIndex);
}

TEST_F(NyxAnimationTest, ClearAnimationsDestroysThem) {
    auto s = strip(4);
    s->animation->add("a", {0, 1}, 10);
    const auto a = s->animation->get("a");
    s->animation->play("a");
    // The test's shared pointer keeps the animation object alive, so the checks below can see that
    // its list, name and parent were cleared.
    s->animation->clearAnimations();
    EXPECT_EQ(s->animation->get("a"), nullptr);
    EXPECT_EQ(s->animation->_curAnim, nullptr);
    EXPECT_EQ(a->_frames, nullptr);
    EXPECT_TRUE(a->name.empty());
    EXPECT_EQ(a->parent.lock(), nullptr);
}

TEST_F(NyxAnimationTest, PrerotatedIndexFollowsTheAngle) {
    struct Case {
        double angle;
        int index;
    };
    // Each rotation covers 22.5 degrees, and the boundary between rotations 0 and 1 lies between
    // 11.99 and 12. Angles wrap around 360, so 349, 725 (5 after wrapping) and -10 give 0, and -12
    // gives the last rotation, 15.
    const Case cases[] = {{0, 0}, {11.9, 0}, {11.99, 0}, {12, 1}, {90, 4}, {349, 0}, {-10, 0}, {-12, 15}, {725, 0}};
    auto s = strip(16);
    s->bakedRotationAngle = 22.5;
    // 360 / 22.5 gives 16 baked rotations, one for each frame of the strip.
    s->animation->createPrerotated();
    ASSERT_NE(s->animation->_prerotated, nullptr);
    EXPECT_EQ(s->animation->_prerotated->rotations, 16);
    EXPECT_EQ(s->animation->_prerotated->name, NyxPrerotatedAnimation::PREROTATED);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        s->set_angle(c.angle);
        // The controller's update hands the sprite's angle to the prerotated animation.
        s->animation->update();
        EXPECT_EQ(s->animation->_prerotated->curIndex, c.index);
        EXPECT_EQ(shown(*s), c.index);
        // The angle is stored exactly as given, even when it lies outside 0 to 360.
        EXPECT_EQ(s->animation->_prerotated->angle, c.angle);
    }
}

TEST_F(NyxAnimationTest, PrerotatedWithATooLargeStepShowsRotationZero) {
    auto s = strip(2);
    // A step of 1000 degrees fits no rotation into a circle, so rotations is 0.
    NyxPrerotatedAnimation p(s->animation, 1000);
    EXPECT_EQ(p.rotations, 0);
    EXPECT_EQ(p.set_angle(200), 200);
    // With no rotations, any angle shows index 0.
    EXPECT_EQ(p.curIndex, 0);
}

TEST_F(NyxAnimationTest, CreatePrerotatedClearsTheAnimations) {
    auto s = strip(4);
    s->animation->add("a", {0, 1}, 10);
    s->bakedRotationAngle = 90;
    // Creating the prerotated animation removes the named animations; 90 degrees gives 4
    // rotations.
    s->animation->createPrerotated();
    EXPECT_EQ(s->animation->get("a"), nullptr);
    EXPECT_EQ(s->animation->_prerotated->baked, 90);
    EXPECT_EQ(s->animation->_prerotated->rotations, 4);
    s->animation->clearPrerotated();
    EXPECT_EQ(s->animation->_prerotated, nullptr);
}

TEST_F(NyxAnimationTest, CopyFromTakesTheAnimationsThePlayingNameAndTheFrame) {
    auto from = strip(8);
    from->animation->add("a", {0, 1, 7}, 12, false);
    from->animation->add("b", {2, 3}, 5);
    from->animation->play("b", true, 1);
    auto to = strip(4);
    to->animation->add("old", {0});
    // copyFrom replaces the target's animations instead of merging, so "old" disappears.
    to->animation->copyFrom(*from->animation);
    EXPECT_EQ(to->animation->get("old"), nullptr);
    const auto a = to->animation->get("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->frameRate, 12);
    EXPECT_FALSE(a->looped);
    // The filtering of add acts on the shared list, the other sprite's too.
    EXPECT_EQ(*a->_frames, (std::vector<int32_t>{0, 1}));
    // The two controllers share one list, so the target's four-frame filter also removed 7 from
    // the source.
    EXPECT_EQ(a->_frames, from->animation->get("a")->_frames);
    EXPECT_EQ(to->animation->get_name(), "b");
    // Position 1 of "b" is frame 3, and that frame is copied as well.
    EXPECT_EQ(to->animation->frameIndex, 3);
    EXPECT_EQ(shown(*to), 3);
}

TEST_F(NyxAnimationTest, CloneOfAnAnimationSharesItsListAndStartsStopped) {
    auto s = strip(4);
    s->animation->add("a", {0, 1, 2}, 10, false);
    s->animation->play("a");
    auto other = strip(4);
    // The clone is given a different controller as its parent.
    auto copy = std::dynamic_pointer_cast<NyxAnimation>(s->animation->get("a")->clone(other->animation));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->_frames, s->animation->get("a")->_frames);
    // The source was playing, yet the clone starts paused and finished, while keeping its looping
    // setting.
    EXPECT_TRUE(copy->paused);
    EXPECT_TRUE(copy->finished);
    EXPECT_FALSE(copy->looped);
    EXPECT_EQ(copy->parent.lock(), other->animation);
    NyxPrerotatedAnimation p(s->animation, 45);
    // A prerotated clone keeps its baked step.
    EXPECT_EQ(std::dynamic_pointer_cast<NyxPrerotatedAnimation>(p.clone(other->animation))->baked, 45);
}

// --- atlas frames ---

class NyxAnimationAtlasTest : public NyxAnimationTest {
protected:
    // The atlas lists run10, run2 and run1 as frames 0 to 2, followed by jump_03_end as 3 and
    // jump_0x1_end as 4. The 16 x 8 bitmap is registered as "atlas" with this data attached before
    // the sprite loads it.
    void SetUp() override {
        NyxAnimationTest::SetUp();
        auto data = std::make_shared<nyx::util::loaders::TexturePackerData>("", "");
        data->parseText(R"({"frames": [
          {"filename": "run10.png", "frame": {"x": 0, "y": 0, "w": 4, "h": 4}, "sourceSize": {"w": 4, "h": 4}},
          {"filename": "run2.png", "frame": {"x": 4, "y": 0, "w": 4, "h": 4}, "sourceSize": {"w": 4, "h": 4}},
          {"filename": "run1.png", "frame": {"x": 8, "y": 0, "w": 4, "h": 4}, "sourceSize": {"w": 4, "h": 4}},
          {"filename": "jump_03_end", "frame": {"x": 12, "y": 0, "w": 4, "h": 4}, "sourceSize": {"w": 4, "h": 4}},
          {"filename": "jump_0x1_end", "frame": {"x": 0, "y": 4, "w": 4, "h": 4}, "sourceSize": {"w": 4, "h": 4}}
        ]})");
        auto entry = NyxG::bitmap->add(markedBitmap(16, 8), false, "atlas");
        entry->data = data;
        sprite = std::make_shared<NyxSprite>();
        sprite->loadGraphicFromTexture(entry);
        // ASSERT in SetUp stops the test if the atlas did not give five frames.
        ASSERT_EQ(sprite->frames, 5);
    }
    std::vector<int32_t> framesOf(const std::string& name) const {
        const auto a = sprite->animation->get(name);
        // Returns an empty list when no animation of that name exists.
        return a ? *a->_frames : std::vector<int32_t>{};
    }
    std::shared_ptr<NyxSprite> sprite;
};

TEST_F(NyxAnimationAtlasTest, ByPrefixPlaysInNumericOrder) {
    sprite->animation->addByPrefix("run", "run", 10);
    // Frames are ordered by the number after the prefix: run1 (frame 2), run2 (1), run10 (0).
    // Plain string order would put run10 before run2.
    EXPECT_EQ(framesOf("run"), (std::vector<int32_t>{2, 1, 0}));
    // The static lengths match "run" and ".png" as recorded by the call above.
    EXPECT_EQ(NyxAnimationController::prefixLength, 3);
    EXPECT_EQ(NyxAnimationController::postfixLength, 4);
    // No frame starts with "walk", so no animation is added.
    sprite->animation->addByPrefix("none", "walk");
    EXPECT_EQ(sprite->animation->get("none"), nullptr);
}

TEST_F(NyxAnimationAtlasTest, ByNamesAndByStringIndices) {
    sprite->animation->addByNames("n", {"run1.png", "missing", "run10.png"});
    // Names keep the given order, and an unknown name is skipped: run1.png is 2, run10.png is 0.
    EXPECT_EQ(framesOf("n"), (std::vector<int32_t>{2, 0}));
    sprite->animation->addByStringIndicies("s", "run", {"2", "3", "10"}, ".png");
    // Each name is built from prefix, string and postfix: run2.png is 1, run3.png is missing and
    // skipped, run10.png is 0.
    EXPECT_EQ(framesOf("s"), (std::vector<int32_t>{1, 0}));
}

TEST_F(NyxAnimationAtlasTest, ByIndicesParsesTheNumberBetweenPrefixAndPostfix) {
    // Index 3 has no frame and is skipped, and the rest keep the given order.
    sprite->animation->addByIndicies("i", "run", {1, 2, 3, 10}, ".png");
    EXPECT_EQ(framesOf("i"), (std::vector<int32_t>{2, 1, 0}));
    // Leading zeros count as decimal; "0x" reads hexadecimal.
    EXPECT_EQ(sprite->animation->findSpriteFrame("jump_", 3, "_end"), 3);
    EXPECT_EQ(sprite->animation->findSpriteFrame("jump_", 1, "_end"), 4);
    // No jump frame reads as 2, and -1 reports that.
    EXPECT_EQ(sprite->animation->findSpriteFrame("jump_", 2, "_end"), -1);
}

TEST_F(NyxAnimationAtlasTest, FrameNameSelectsAnAtlasFrame) {
    sprite->animation->add("a", {0, 1}, 10);
    sprite->animation->play("a");
    // Selecting a frame by name drops the current animation and shows that atlas frame.
    EXPECT_EQ(sprite->animation->set_frameName("run1.png"), "run1.png");
    EXPECT_EQ(sprite->animation->_curAnim, nullptr);
    EXPECT_EQ(sprite->frame->name, "run1.png");
    EXPECT_EQ(sprite->animation->get_frameName(), "run1.png");
    // frameIndex becomes the frame's position in the atlas: run1.png is third, index 2.
    EXPECT_EQ(sprite->animation->frameIndex, 2);
    sprite->animation->set_frameName("missing");
    // An unknown name leaves the previous frame selected.
    EXPECT_EQ(sprite->animation->get_frameName(), "run1.png");
}

TEST_F(NyxAnimationAtlasTest, AtlasOperationsNeedAnAtlas) {
    auto plain = strip(4);
    plain->animation->addByPrefix("a", "");
    plain->animation->addByNames("b", {});
    plain->animation->addByIndicies("c", "", {0}, "");
    plain->animation->addByStringIndicies("d", "", {"0"}, "");
    // A strip loaded from a plain bitmap has no atlas, so none of the four name-based adds creates
    // an animation.
    EXPECT_TRUE(plain->animation->_animations.empty());
}

}  // namespace
}  // namespace nyxtest
