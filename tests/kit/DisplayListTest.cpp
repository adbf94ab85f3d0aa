/*
 * Tests the display tree as the kit keeps it: the order of children and the errors for bad calls,
 * moving a child between parents, the events sent when objects join or leave the stage, coordinate
 * conversion, bounds and sizes, how rotation and the transform matrix are stored, hit testing, and
 * stage settings. The helpers give each sprite a name so the event log and the lookups by name can
 * tell objects apart. The box helper gives a sprite a filled rectangle, so it has bounds and can
 * be hit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/Bitmap.h"
#include "kit/BitmapData.h"
#include "kit/Error.h"
#include "kit/Shape.h"
#include "kit/Sprite.h"
#include "kit/Stage.h"

using namespace kit;

namespace {

// Records the events of interest on an object, tagged with its name.
void record(const std::shared_ptr<DisplayObject>& obj, std::vector<std::string>& log) {
    // One listener is added for each of the four membership events. It captures a raw pointer
    // rather than the shared pointer, because a listener stored on the object and holding its own
    // shared pointer would keep the object alive for good.
    for (const char* type : {Event::ADDED, Event::REMOVED, Event::ADDED_TO_STAGE, Event::REMOVED_FROM_STAGE}) {
        DisplayObject* raw = obj.get();
        obj->addEventListener(type, [raw, &log](Event& e) {
            // Bubbling events are logged once, at their target.
            if (e.get_target() == raw) log.push_back(raw->get_name() + ":" + e.get_type());
        });
    }
}

std::shared_ptr<Sprite> named(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->set_name(name);
    return s;
}

// The rectangle is drawn at the local origin and the sprite is then moved, so its bounds in the
// parent are (x, y, w, h).
std::shared_ptr<Sprite> box(const std::string& name, double x, double y, double w, double h) {
    auto s = named(name);
    s->get_graphics().beginFill(0xFFFFFF);
    s->get_graphics().drawRect(0, 0, w, h);
    s->set_x(x);
    s->set_y(y);
    return s;
}

}  // namespace

// addChild appends, and addChildAt inserts before the given index. Adding a child that is already
// present moves it to the top and keeps the count at 3. removeChildAt and removeChild return the
// removed child and clear its parent.
TEST(DisplayList, ChildIndexOperations) {
    auto root = named("root");
    auto a = named("a"), b = named("b"), c = named("c");
    root->addChild(a);
    root->addChild(b);
    root->addChildAt(c, 0);  // c, a, b
    EXPECT_EQ(root->get_numChildren(), 3);
    EXPECT_EQ(root->getChildAt(0), c);
    EXPECT_EQ(root->getChildIndex(a), 1);
    EXPECT_EQ(root->getChildByName("b"), b);
    root->setChildIndex(c, 2);  // a, b, c
    EXPECT_EQ(root->getChildIndex(c), 2);
    root->addChild(a);  // to the top again: b, c, a
    EXPECT_EQ(root->getChildIndex(a), 2);
    EXPECT_EQ(root->get_numChildren(), 3);
    root->swapChildren(a, b);  // a, c, b
    EXPECT_EQ(root->getChildAt(0), a);
    EXPECT_EQ(root->removeChildAt(1), c);
    EXPECT_EQ(c->get_parent(), nullptr);
    EXPECT_EQ(root->removeChild(a), a);
    EXPECT_EQ(root->get_numChildren(), 1);
    EXPECT_EQ(b->get_parent(), root.get());
}

// Each bad call throws Error and leaves the list as it was, which is checked by the count of 1 at
// the end. Index 5 and index 3 lie beyond a single child. Adding root to itself or to its own
// child would make a cycle.
TEST(DisplayList, BadCallsRaiseErrors) {
    auto root = named("root");
    auto child = named("child");
    auto stranger = named("stranger");
    root->addChild(child);
    EXPECT_THROW(root->addChild(nullptr), Error);
    EXPECT_THROW(root->addChildAt(stranger, 5), Error);
    EXPECT_THROW(root->addChild(root), Error);
    EXPECT_THROW(child->addChild(root), Error);  // an ancestor
    EXPECT_THROW(root->removeChild(stranger), Error);
    EXPECT_THROW(root->removeChildAt(1), Error);
    EXPECT_THROW(root->getChildAt(-1), Error);
    EXPECT_THROW(root->getChildIndex(stranger), Error);
    EXPECT_THROW(root->setChildIndex(child, 3), Error);
    EXPECT_EQ(root->get_numChildren(), 1);
}

// Adding to a new parent takes the child out of the old one first, so it is never listed in two
// parents.
TEST(DisplayList, ReparentingMovesTheChild) {
    auto a = named("a"), b = named("b"), child = named("child");
    a->addChild(child);
    b->addChild(child);
    EXPECT_EQ(a->get_numChildren(), 0);
    EXPECT_EQ(child->get_parent(), b.get());
}

// contains counts the object itself as well as every descendant, but not an ancestor or an
// unrelated object.
TEST(DisplayList, ContainsAncestry) {
    auto root = named("root"), mid = named("mid"), leaf = named("leaf"), other = named("other");
    root->addChild(mid);
    mid->addChild(leaf);
    EXPECT_TRUE(root->contains(leaf));
    EXPECT_TRUE(root->contains(root));
    EXPECT_FALSE(mid->contains(root));
    EXPECT_FALSE(root->contains(other));
}

// Off stage, only added is sent. Joining the stage sends added to the joined object, then
// addedToStage to it and then to each descendant. Leaving mirrors this with removed and
// removedFromStage. The stage pointer is set and cleared for the whole subtree.
TEST(DisplayList, StageEventsReachTheWholeSubtree) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto parent = named("parent"), child = named("child");
    std::vector<std::string> log;
    record(parent, log);
    record(child, log);
    parent->addChild(child);
    EXPECT_EQ(log, (std::vector<std::string>{"child:added"}));
    log.clear();
    stage->addChild(parent);
    EXPECT_EQ(log, (std::vector<std::string>{"parent:added", "parent:addedToStage", "child:addedToStage"}));
    EXPECT_EQ(child->get_stage(), stage.get());
    log.clear();
    stage->removeChild(parent);
    EXPECT_EQ(log, (std::vector<std::string>{"parent:removed", "parent:removedFromStage", "child:removedFromStage"}));
    EXPECT_EQ(child->get_stage(), nullptr);
    EXPECT_EQ(parent->get_parent(), nullptr);
}

// added bubbles, so the parent's listener sees it with the child as target.
TEST(DisplayList, AddedEventBubblesToTheParent) {
    auto parent = named("parent"), child = named("child");
    int seen = 0;
    parent->addEventListener(Event::ADDED, [&](Event& e) {
        if (e.get_target() == child.get()) ++seen;
    });
    parent->addChild(child);
    EXPECT_EQ(seen, 1);
}

// The child added from inside the addedToStage listener still ends up on the stage. removeChildren
// then clears the stage from the grandchild too.
TEST(DisplayList, AListenerMayAddChildrenWhileOnStage) {
    auto stage = std::make_shared<Stage>(10, 10);
    auto game = named("game");
    auto later = named("later");
    game->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { game->addChild(later); });
    stage->addChild(game);
    EXPECT_EQ(later->get_stage(), stage.get());
    stage->removeChildren();
    EXPECT_EQ(later->get_stage(), nullptr);
    EXPECT_EQ(stage->get_numChildren(), 0);
}

// Worked example: inner's point (5, 0) turned by 90 degrees becomes (0, 5). Adding inner's x gives
// (10, 5). Outer's scale of 2 gives (20, 10), and outer's offset gives (120, 60). The pointer at
// (110, 70) maps into outer as ((110 - 100) / 2, (70 - 50) / 2), which is (5, 10).
TEST(DisplayList, CoordinateConversions) {
    auto stage = std::make_shared<Stage>(200, 200);
    auto outer = named("outer");
    outer->set_x(100);
    outer->set_y(50);
    outer->set_scaleX(2);
    outer->set_scaleY(2);
    auto inner = named("inner");
    inner->set_x(10);
    inner->set_rotation(90);
    outer->addChild(inner);
    stage->addChild(outer);
    const Point g = inner->localToGlobal(Point(5, 0));
    EXPECT_DOUBLE_EQ(g.x, 120);  // x: 100 + 2 * 10; the turned x axis points down
    EXPECT_DOUBLE_EQ(g.y, 60);
    const Point back = inner->globalToLocal(g);
    EXPECT_NEAR(back.x, 5, 1e-12);
    EXPECT_NEAR(back.y, 0, 1e-12);
    stage->setPointer(110, 70);
    EXPECT_DOUBLE_EQ(outer->get_mouseX(), 5);
    EXPECT_DOUBLE_EQ(outer->get_mouseY(), 10);
}

// The child's rectangle spans 0 to 30, and the grandchild spans 50 to 60, so the child's own
// bounds are (0, 0, 60, 40). In root these are shifted by (10, 20). Setting a width divides it by
// the unscaled width, so 120 / 60 gives a scaleX of 2.
TEST(DisplayList, BoundsInTheParentsSpace) {
    auto root = named("root");
    auto child = box("child", 10, 20, 30, 40);
    auto grandchild = box("grandchild", 50, 0, 10, 10);
    child->addChild(grandchild);
    root->addChild(child);
    EXPECT_EQ(child->getBounds(root.get()), Rectangle(10, 20, 60, 40));
    EXPECT_EQ(child->getBounds(child.get()), Rectangle(0, 0, 60, 40));
    EXPECT_DOUBLE_EQ(child->get_width(), 60);
    child->set_scaleY(0.5);
    EXPECT_DOUBLE_EQ(child->get_height(), 20);
    child->set_width(120);
    EXPECT_DOUBLE_EQ(child->get_scaleX(), 2);
    // An empty sprite measures 0 and ignores new sizes.
    auto empty = named("empty");
    // With an unscaled width of 0 there is nothing to divide by, so set_width leaves scaleX at 1.
    EXPECT_DOUBLE_EQ(empty->get_width(), 0);
    empty->set_width(50);
    EXPECT_DOUBLE_EQ(empty->get_scaleX(), 1);
}

// A Bitmap's size is its picture's size times its scale, so 24 * 2 gives 48. A Bitmap with no
// picture measures 0.
TEST(DisplayList, BitmapMeasuresItsPicture) {
    auto bmp = std::make_shared<Bitmap>(std::make_shared<BitmapData>(24, 32));
    bmp->set_scaleX(2);
    EXPECT_DOUBLE_EQ(bmp->get_width(), 48);
    EXPECT_DOUBLE_EQ(bmp->get_height(), 32);
    EXPECT_TRUE(std::make_shared<Bitmap>()->get_bitmapData() == nullptr);
    EXPECT_DOUBLE_EQ(std::make_shared<Bitmap>()->get_width(), 0);
}

// Rotation is stored in (-180, 180]. So 270 becomes -90, -190 becomes 170, 765 becomes 45, and 180
// stays 180.
TEST(DisplayList, RotationIsKeptWithinAHalfTurn) {
    Sprite s;
    struct Case {
        double in, out;
    } cases[] = {{90, 90}, {270, -90}, {-190, 170}, {360, 0}, {180, 180}, {720 + 45, 45}};
    for (const Case& c : cases) {
        s.set_rotation(c.in);
        EXPECT_DOUBLE_EQ(s.get_rotation(), c.out) << c.in;
    }
}

// With scaleX 2 and a turn of 90 degrees, a = 2 cos 90 = 0, b = 2 sin 90 = 2 and c = -sin 90 = -1.
// set_matrix splits such a matrix back into scales, rotation and position.
TEST(DisplayList, TransformMatrixRoundTrip) {
    Sprite s;
    s.set_x(3);
    s.set_y(4);
    s.set_scaleX(2);
    s.set_rotation(90);
    const Matrix m = s.get_transform().get_matrix();
    EXPECT_DOUBLE_EQ(m.a, 0);
    EXPECT_DOUBLE_EQ(m.b, 2);
    EXPECT_DOUBLE_EQ(m.c, -1);
    EXPECT_DOUBLE_EQ(m.tx, 3);
    Sprite t;
    t.get_transform().set_matrix(m);
    EXPECT_DOUBLE_EQ(t.get_scaleX(), 2);
    EXPECT_DOUBLE_EQ(t.get_scaleY(), 1);
    EXPECT_DOUBLE_EQ(t.get_rotation(), 90);
    EXPECT_DOUBLE_EQ(t.get_y(), 4);
}

// The child added last is on top and wins where the boxes overlap. An invisible child, or one with
// mouseEnabled false, is passed over for the one below. Where nothing is hit, the stage itself is
// returned.
TEST(DisplayList, HitTestFindsTheTopmostTarget) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto low = box("low", 0, 0, 50, 50);
    auto high = box("high", 25, 25, 50, 50);
    stage->addChild(low);
    stage->addChild(high);
    EXPECT_EQ(stage->hitTest(10, 10), low);
    EXPECT_EQ(stage->hitTest(30, 30), high);
    EXPECT_EQ(stage->hitTest(90, 10), stage);  // nothing there: the stage itself
    high->set_visible(false);
    EXPECT_EQ(stage->hitTest(30, 30), low);
    high->set_visible(true);
    high->set_mouseEnabled(false);  // passed over
    EXPECT_EQ(stage->hitTest(30, 30), low);
}

// With mouseChildren false, a hit on a child is reported as the group. With mouseEnabled also
// false, it goes to the stage.
TEST(DisplayList, HitTestWithMouseChildren) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto group = named("group");
    auto button = box("button", 10, 10, 20, 20);
    group->addChild(button);
    stage->addChild(group);
    EXPECT_EQ(stage->hitTest(15, 15), button);
    group->set_mouseChildren(false);  // the children's hits are the group's
    EXPECT_EQ(stage->hitTest(15, 15), group);
    group->set_mouseEnabled(false);  // and now nobody's
    EXPECT_EQ(stage->hitTest(15, 15), stage);
}

// A Shape is never returned itself: its hit goes to its container. The circle's outline is tested,
// not its box. (42, 42) lies about 11.3 from the centre, which is outside the radius of 10.
TEST(DisplayList, HitOnAPlainShapeGoesToItsContainer) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto holder = named("holder");
    auto shape = std::make_shared<Shape>();
    shape->get_graphics().beginFill(0);
    shape->get_graphics().drawCircle(50, 50, 10);
    holder->addChild(shape);
    stage->addChild(holder);
    EXPECT_EQ(stage->hitTest(50, 50), holder);
    EXPECT_EQ(stage->hitTest(42, 42), stage);  // inside the circle's box only
    holder->set_mouseEnabled(false);
    EXPECT_EQ(stage->hitTest(50, 50), stage);
}

// The content reaches to 50, but hits outside the 10 x 10 scroll rect do not reach it.
TEST(DisplayList, HitTestRespectsScrollRects) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto view = named("view");
    view->set_scrollRect(Rectangle(0, 0, 10, 10));
    auto inside = box("content", 0, 0, 50, 50);
    view->addChild(inside);
    stage->addChild(view);
    EXPECT_EQ(stage->hitTest(5, 5), inside);
    EXPECT_EQ(stage->hitTest(20, 20), stage);
}

TEST(DisplayList, HitTestPointByBoundsOrShape) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto s = named("s");
    s->get_graphics().beginFill(0);
    s->get_graphics().drawCircle(10, 10, 10);
    s->set_x(100);
    stage->addChild(s);
    EXPECT_TRUE(s->hitTestPoint(101, 1));
    EXPECT_FALSE(s->hitTestPoint(101, 1, true));
    EXPECT_TRUE(s->hitTestPoint(110, 10, true));
    EXPECT_FALSE(s->hitTestPoint(99, 10));
}

// The stage is its own stage. A frame rate of 0 and an unknown display state are both ignored and
// keep the earlier value. A valid display state is passed to onDisplayStateChange as its string.
TEST(DisplayList, StageSettings) {
    auto stage = std::make_shared<Stage>(1920, 1080, 0);
    EXPECT_EQ(stage->get_stage(), stage.get());
    stage->set_align(StageAlign::TOP_LEFT);
    stage->set_scaleMode(StageScaleMode::NO_SCALE);
    EXPECT_EQ(stage->get_align(), "TL");
    EXPECT_EQ(stage->get_scaleMode(), "noScale");
    stage->set_frameRate(10);
    stage->set_frameRate(0);  // ignored
    EXPECT_DOUBLE_EQ(stage->get_frameRate(), 10);
    std::string asked;
    stage->onDisplayStateChange = [&](const std::string& s) { asked = s; };
    stage->set_displayState(StageDisplayState::FULL_SCREEN_INTERACTIVE);
    EXPECT_EQ(asked, "fullScreenInteractive");
    stage->set_displayState("sideways");
    EXPECT_EQ(stage->get_displayState(), "fullScreenInteractive");
    stage->setStageSize(1366, 768);
    EXPECT_EQ(stage->get_stageWidth(), 1366);
    EXPECT_EQ(stage->get_stageHeight(), 768);
}

// The child outlives the stage, and once the stage is destroyed it reports no stage.
TEST(DisplayList, ObjectsOutlivingTheStageForgetIt) {
    std::shared_ptr<Sprite> child = named("child");
    {
        auto stage = std::make_shared<Stage>(10, 10);
        auto mid = named("mid");
        mid->addChild(child);
        stage->addChild(mid);
        EXPECT_EQ(child->get_stage(), stage.get());
    }
    EXPECT_EQ(child->get_stage(), nullptr);
}
