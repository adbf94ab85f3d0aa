/*
 * Drives a NyxState parent and a NyxSubState through tryUpdate, draw and destroy, and records each
 * hook in a shared Journal string so the call order can be compared as text. Requests from
 * openSubState, closeSubState or close take effect during a tryUpdate, once the parent's own
 * update has run or been skipped, not at the call. A parent with an open sub-state skips its own
 * update unless persistentUpdate is set. A ResetCounter in the global input list counts the input
 * resets that opening a sub-state causes. Each test gets a fresh parent, sub-state and journal,
 * and TearDown destroys the parent and takes the counter back out of the shared list.
 */
#include "nyx/NyxState.h"

#include <gtest/gtest.h>

#include "kit/BitmapData.h"
#include "nyx/NyxCamera.h"
#include "nyx/NyxG.h"
#include "nyx/NyxSubState.h"
#include "nyx/interfaces/INyxInput.h"
#include "nyx/system/NyxBGSprite.h"
#include "nyx/system/frontEnds/CameraFrontEnd.h"
#include "nyx/system/frontEnds/InputFrontEnd.h"

using nyx::NyxBasic;
using nyx::NyxG;
using nyx::NyxState;
using nyx::NyxSubState;

namespace {

// Writes each call into a shared journal.
struct Journal {
    std::string text;
};

// A state or sub-state that writes its create, update and destroy into the journal.
template <class Base>
class Journaled : public Base {
public:
    // Shared with the fixture and every probe, so one string holds the order across all objects.
    std::shared_ptr<Journal> journal;
    std::string name;
    // Runs after the journal entry, which lets a test open or close sub-states from inside a step.
    std::function<void()> onUpdate;
    template <class... A>
    Journaled(std::shared_ptr<Journal> j, std::string n, A... args)
        : Base(args...), journal(std::move(j)), name(std::move(n)) {}
    void create() override { journal->text += name + ".create "; }
    void update() override {
        journal->text += name + ".update ";
        if (onUpdate) onUpdate();
    }
    void destroy() override {
        journal->text += name + ".destroy ";
        // The entry is written before the base destroy, so an open sub-state's destroy reached
        // through it comes later (P.destroy S.destroy).
        Base::destroy();
    }
};
using JournalState = Journaled<NyxState>;
using JournalSubState = Journaled<NyxSubState>;

// Counts the draws of a state's members.
class DrawProbe : public NyxBasic {
public:
    std::shared_ptr<Journal> journal;
    std::string name;
    DrawProbe(std::shared_ptr<Journal> j, std::string n) : journal(std::move(j)), name(std::move(n)) {}
    // Lets draw tests read the order in which a parent's members and its sub-state's members are
    // drawn.
    void draw() override { journal->text += name + ".draw "; }
};

// Input stub whose only effect is counting reset calls; SetUp puts it into NyxG::inputs so resets
// sent through the global input list reach it.
class ResetCounter : public nyx::interfaces::INyxInput {
public:
    int resets = 0;
    void destroy() override {}
    void onFocusLost() override {}
    void onFocus() override {}
    void update() override {}
    void reset() override { resets++; }
};

class NyxStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        input = std::make_shared<ResetCounter>();
        NyxG::inputs->list.push_back(input);
        parent = std::make_shared<JournalState>(journal, "P");
        sub = std::make_shared<JournalSubState>(journal, "S");
    }
    void TearDown() override {
        // An open sub-state and its parent hold each other until the parent is destroyed.
        parent->destroy();
        auto& list = NyxG::inputs->list;
        // The list is global and outlives the fixture, so the counter is removed by identity to
        // keep later tests from seeing it.
        list.erase(std::remove(list.begin(), list.end(), input), list.end());
    }
    // The journal since the last call.
    std::string take() {
        std::string t = journal->text;
        journal->text.clear();
        return t;
    }
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<ResetCounter> input;
    std::shared_ptr<JournalState> parent;
    std::shared_ptr<JournalSubState> sub;
};

TEST_F(NyxStateTest, SubStateOpenedDuringUpdateIsCreatedInTheSameStep) {
    parent->onUpdate = [this] {
        // The guard keeps the second step from requesting the same sub-state again.
        if (!parent->subState) parent->openSubState(sub);
    };
    parent->tryUpdate();
    // The request made during P.update is applied in the same tryUpdate, so S is created before
    // the step ends.
    EXPECT_EQ(take(), "P.update S.create ");
    EXPECT_EQ(parent->subState, sub);
    EXPECT_EQ(sub->_parentState, parent);
    // Without persistentUpdate set, opening the sub-state reset the inputs once.
    EXPECT_EQ(input->resets, 1);
    parent->tryUpdate();  // the parent no longer updates; the sub-state does
    EXPECT_EQ(take(), "S.update ");
}

TEST_F(NyxStateTest, PersistentUpdateKeepsTheParentStepping) {
    parent->persistentUpdate = true;
    parent->openSubState(sub);
    parent->tryUpdate();
    EXPECT_EQ(take(), "P.update S.create ");
    // persistentUpdate keeps the inputs from being reset: the count stays 0 here, against 1 in the
    // test above.
    EXPECT_EQ(input->resets, 0);
    parent->tryUpdate();
    EXPECT_EQ(take(), "P.update S.update ");
}

TEST_F(NyxStateTest, DrawOrderFollowsPersistentDraw) {
    parent->add(std::make_shared<DrawProbe>(journal, "p"));
    sub->add(std::make_shared<DrawProbe>(journal, "s"));
    parent->openSubState(sub);
    parent->tryUpdate();
    take();
    parent->draw();
    // With persistentDraw left as it is, the parent's member draws first and the sub-state's after
    // it.
    EXPECT_EQ(take(), "p.draw s.draw ");
    parent->persistentDraw = false;
    parent->draw();
    EXPECT_EQ(take(), "s.draw ");
}

TEST_F(NyxStateTest, ClosingRunsTheCallbackBeforeDestroying) {
    sub->closeCallback = [this] { journal->text += "callback "; };
    parent->openSubState(sub);
    parent->tryUpdate();
    take();
    // close is requested during S.update, so it is not applied in this step.
    sub->onUpdate = [this] { sub->close(); };
    parent->tryUpdate();
    EXPECT_EQ(take(), "S.update ");
    parent->tryUpdate();  // applied after the parent's skipped update
    EXPECT_EQ(take(), "callback S.destroy ");
    EXPECT_EQ(parent->subState, nullptr);
    parent->tryUpdate();
    EXPECT_EQ(take(), "P.update ");
}

TEST_F(NyxStateTest, KeptSubStateReopensWithoutASecondCreate) {
    parent->destroySubStates = false;
    parent->openSubState(sub);
    parent->tryUpdate();
    parent->closeSubState();
    parent->tryUpdate();
    parent->openSubState(sub);
    parent->tryUpdate();
    // Step 2 skips the parent (a sub-state is open) and closes; step 3 updates the parent.
    EXPECT_EQ(take(), "P.update S.create P.update ");
    EXPECT_EQ(parent->subState, sub);
    EXPECT_TRUE(sub->exists);
}

TEST_F(NyxStateTest, ReopeningTheOpenSubStateNeverInstallsADestroyedOne) {
    int callbacks = 0;
    sub->closeCallback = [&callbacks] { callbacks++; };
    parent->openSubState(sub);
    parent->tryUpdate();
    // destroySubStates is on here, so a close of S would destroy it; the checks below show that a
    // reopen of the installed S does not.
    ASSERT_TRUE(parent->destroySubStates);
    parent->openSubState(sub);
    parent->tryUpdate();
    // Reopening the installed sub-state ran its close callback once, yet the journal shows no
    // destroy and no second create.
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(parent->subState, sub);
    EXPECT_TRUE(sub->exists);
    EXPECT_NE(sub->get_members(), nullptr);
    EXPECT_EQ(take(), "P.update S.create ");
    parent->tryUpdate();
    EXPECT_EQ(take(), "S.update ");
}

TEST_F(NyxStateTest, LastRequestWinsAndCloseOfAnUninstalledSubStateDoesNothing) {
    auto other = std::make_shared<JournalSubState>(journal, "O");
    other->close();
    // other has no parent, so its close sets no reset request on this parent.
    EXPECT_FALSE(parent->_requestSubStateReset);
    parent->openSubState(sub);
    parent->openSubState(other);
    parent->tryUpdate();
    EXPECT_EQ(parent->subState, other);
    EXPECT_EQ(take(), "P.update O.create ");
    parent->openSubState(sub);
    // A close after an open in the same step wins: sub is never created and the installed O is
    // destroyed.
    parent->closeSubState();
    parent->tryUpdate();
    EXPECT_EQ(parent->subState, nullptr);
    EXPECT_EQ(take(), "O.destroy ");
}

TEST_F(NyxStateTest, DestroyingTheParentDestroysAnOpenSubStateAlways) {
    parent->destroySubStates = false;
    parent->openSubState(sub);
    parent->tryUpdate();
    take();
    parent->destroy();
    EXPECT_EQ(take(), "P.destroy S.destroy ");
    EXPECT_EQ(parent->subState, nullptr);
    EXPECT_EQ(sub->_bgSprite, nullptr);
    EXPECT_EQ(sub->_parentState, nullptr);
    // _created stays true after destroy; only the links to the background sprite and the parent
    // are cleared.
    EXPECT_TRUE(sub->_created);
}

TEST_F(NyxStateTest, SubStateBackgroundHoldsItsColourWithAlpha) {
    auto tinted = std::make_shared<NyxSubState>(kit::fromBits(0x80FF0000u));
    EXPECT_EQ(tinted->get_bgColor(), kit::fromBits(0x80FF0000u));
    // The background sprite's pixel holds the full 32-bit colour, alpha included, and set_bgColor
    // repaints it.
    EXPECT_EQ(tinted->_bgSprite->get_pixels()->getPixel32(0, 0), 0x80FF0000u);
    tinted->set_bgColor(0x11223344);
    EXPECT_EQ(tinted->_bgSprite->get_pixels()->getPixel32(0, 0), 0x11223344u);
    // A sub-state built without a colour reports 0.
    EXPECT_EQ(std::make_shared<NyxSubState>()->get_bgColor(), 0);
}

TEST_F(NyxStateTest, PlainStateColourIsTheCameraListColour) {
    NyxG::cameras->reset();
    // The camera list colour is global, so it is read after a reset and restored at the end.
    const int32_t saved = NyxG::cameras->get_bgColor();
    // A plain state keeps no colour of its own: setting it writes through to NyxG::cameras.
    parent->set_bgColor(kit::fromBits(0xFF336699u));
    EXPECT_EQ(NyxG::cameras->get_bgColor(), kit::fromBits(0xFF336699u));
    EXPECT_EQ(parent->get_bgColor(), kit::fromBits(0xFF336699u));
    parent->set_bgColor(saved);
}

}  // namespace
