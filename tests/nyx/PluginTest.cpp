/*
 * Tests PluginFrontEnd, the list that holds plugins and forwards update, draw, state-switch and
 * resize hooks to them, and also the VCR front end's pause and resume. A new front end starts with
 * the timer, tween and path managers. add refuses a second plugin of a class already present, and
 * get, removeType and remove find plugins by reflected class, subclasses included, or by identity.
 * The reflection registrations below run before the tests so that class lookups can see the test
 * plugins. Every test ends with NyxG::staticInit(); the managers a front end lists are static
 * members shared across front ends.
 */
#include <gtest/gtest.h>

#include "kit/Mouse.h"
#include "nyx/NyxG.h"
#include "nyx/input/mouse/NyxMouse.h"
#include "nyx/plugin/NyxPlugin.h"
#include "nyx/plugin/PathManager.h"
#include "nyx/plugin/TimerManager.h"
#include "nyx/plugin/TweenManager.h"
#include "nyx/system/frontEnds/PluginFrontEnd.h"
#include "nyx/system/frontEnds/VCRFrontEnd.h"
#include "nyx/tweens/NyxTween.h"
#include "nyx/util/NyxPath.h"
#include "nyx/util/NyxReflect.h"
#include "nyx/util/NyxTimer.h"

using namespace nyx;
using nyx::plugin::NyxPlugin;
using nyx::system::frontEnds::PluginFrontEnd;
using nyx::util::NyxReflect;

namespace {

// Counts the hooks it receives.
class CountingPlugin : public NyxPlugin {
public:
    // One counter per forwarded hook, so a test can see which hooks the front end let through.
    int updates = 0, draws = 0, switches = 0, resizes = 0;
    void update() override { updates++; }
    void draw() override { draws++; }
    void onStateSwitch() override { switches++; }
    void onResize(int32_t, int32_t) override { resizes++; }
};
class OtherPlugin : public CountingPlugin {};

// Registers both test plugins with NyxReflect during static initialisation, before any test body
// runs. Naming CountingPlugin as OtherPlugin's parent is what lets class lookups for
// CountingPlugin match an OtherPlugin.
const bool registered = [] {
    NyxReflect::define<CountingPlugin, NyxPlugin>("nyxtest.CountingPlugin").done();
    NyxReflect::define<OtherPlugin, CountingPlugin>("nyxtest.sub.OtherPlugin").done();
    return true;
}();

TEST(PluginFrontEndTest, StartsWithTimerTweenAndPathManagersInOrder) {
    PluginFrontEnd plugins;
    ASSERT_EQ(plugins.list.size(), 3u);
    // The order is fixed: timer first, then tween, then path.
    EXPECT_EQ(plugins.list[0], std::static_pointer_cast<NyxPlugin>(util::NyxTimer::manager));
    EXPECT_EQ(plugins.list[1], std::static_pointer_cast<NyxPlugin>(tweens::NyxTween::manager));
    EXPECT_EQ(plugins.list[2], std::static_pointer_cast<NyxPlugin>(util::NyxPath::manager));
    NyxG::staticInit();
}

TEST(PluginFrontEndTest, OnePluginPerSimpleClassName) {
    PluginFrontEnd plugins;
    auto second = std::make_shared<plugin::TweenManager>();
    // A second TweenManager is refused because one is already listed, yet it is still handed back;
    // only the list size shows whether it was kept.
    EXPECT_EQ(plugins.add_nyx_plugin_TweenManager(second), second);
    EXPECT_EQ(plugins.list.size(), 3u);
    auto counting = std::make_shared<CountingPlugin>();
    EXPECT_EQ(plugins.add(counting), counting);
    EXPECT_EQ(plugins.list.size(), 4u);
    auto refused = std::make_shared<CountingPlugin>();
    EXPECT_EQ(plugins.add(refused), refused);
    EXPECT_EQ(plugins.list.size(), 4u);
    // The first CountingPlugin stays; the refused one never replaced it.
    EXPECT_EQ(plugins.list.back(), std::static_pointer_cast<NyxPlugin>(counting));
    NyxG::staticInit();
}

TEST(PluginFrontEndTest, HooksFollowTheLifeFlags) {
    PluginFrontEnd plugins;
    auto live = plugins.add(std::make_shared<CountingPlugin>());
    auto inactive = plugins.add(std::make_shared<OtherPlugin>());
    inactive->active = false;
    plugins.update();
    plugins.draw();
    plugins.onStateSwitch();
    plugins.onResize(10, 10);
    // update needs active, but draw, state switch and resize still reach the inactive plugin.
    EXPECT_EQ((std::vector<int>{live->updates, live->draws, live->switches, live->resizes}),
              (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ((std::vector<int>{inactive->updates, inactive->draws, inactive->switches, inactive->resizes}),
              (std::vector<int>{0, 1, 1, 1}));
    live->exists = false;
    inactive->visible = false;
    plugins.update();
    plugins.draw();
    plugins.onStateSwitch();
    plugins.onResize(10, 10);
    // With exists false the live plugin gets no hook at all; visible false stops only draw, so the
    // inactive one still counts switch and resize.
    EXPECT_EQ((std::vector<int>{live->updates, live->draws, live->switches, live->resizes}),
              (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ((std::vector<int>{inactive->updates, inactive->draws, inactive->switches, inactive->resizes}),
              (std::vector<int>{0, 1, 2, 2}));
    NyxG::staticInit();
}

TEST(PluginFrontEndTest, GetAndRemoveTypeSeeSubclasses) {
    PluginFrontEnd plugins;
    auto other = plugins.add(std::make_shared<OtherPlugin>());
    auto counting = plugins.add(std::make_shared<CountingPlugin>());
    const auto* base = NyxReflect::classOf<CountingPlugin>();
    // get returns the first match in list order, and OtherPlugin was added first, so a lookup by
    // the base class yields the subclass.
    EXPECT_EQ(plugins.get(base), std::static_pointer_cast<NyxPlugin>(other));
    EXPECT_EQ(plugins.get(NyxReflect::classOf<OtherPlugin>()), std::static_pointer_cast<NyxPlugin>(other));
    // removeType takes out every match, both test plugins here, and leaves the three managers;
    // with nothing left to match it returns false.
    EXPECT_TRUE(plugins.removeType(base));
    EXPECT_EQ(plugins.list.size(), 3u);
    EXPECT_EQ(plugins.get(base), nullptr);
    EXPECT_FALSE(plugins.removeType(base));
    // remove takes out that very object and returns it.
    auto timer = plugins.list[0];
    EXPECT_EQ(plugins.remove(timer), timer);
    EXPECT_EQ(plugins.list.size(), 2u);
    // Removing an object that is no longer listed still returns it and leaves the list as it was.
    EXPECT_EQ(plugins.remove(timer), timer);
    EXPECT_EQ(plugins.list.size(), 2u);
    NyxG::staticInit();
}

// The base class, reached by name, finds and removes every plugin (the managers included).
TEST(PluginFrontEndTest, TheBaseClassByNameFindsAndRemovesEveryPlugin) {
    PluginFrontEnd plugins;
    auto counting = plugins.add(std::make_shared<CountingPlugin>());
    const auto* base = NyxReflect::resolveClass("nyx.plugin.NyxPlugin");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base, NyxReflect::classOf<NyxPlugin>());
    // Every plugin is a NyxPlugin, so get by the base returns list[0], the timer manager.
    EXPECT_EQ(plugins.get(base), plugins.list[0]);
    EXPECT_EQ(plugins.get(NyxReflect::classOf<CountingPlugin>()), std::static_pointer_cast<NyxPlugin>(counting));
    EXPECT_EQ(plugins.get(NyxReflect::resolveClass("nyx.plugin.TweenManager")), plugins.list[1]);
    // This removes the managers too, leaving an empty list.
    EXPECT_TRUE(plugins.removeType(base));
    EXPECT_TRUE(plugins.list.empty());
    EXPECT_EQ(plugins.get(base), nullptr);
    EXPECT_FALSE(plugins.removeType(base));
    NyxG::staticInit();
}

TEST(VCRFrontEndTest, PauseShowsCursorOnceUnlessSystemCursorInUse) {
    NyxG::staticInit();
    // A fresh NyxMouse replaces whatever earlier tests left in NyxG::mouse.
    NyxG::mouse = std::make_shared<input::mouse::NyxMouse>();
    auto& vcr = *NyxG::vcr;
    kit::Mouse::hide();
    vcr.pause();
    EXPECT_TRUE(vcr.paused);
    // Pausing showed the cursor that was hidden just before.
    EXPECT_TRUE(kit::Mouse::get_visible());
    kit::Mouse::hide();
    vcr.pause();  // already paused: nothing
    EXPECT_FALSE(kit::Mouse::get_visible());
    vcr.resume();
    EXPECT_FALSE(vcr.paused);
    // With the system cursor in use, a pause and a resume leave the shown cursor visible and the
    // VCR unpaused.
    NyxG::mouse->useSystemCursor = true;
    kit::Mouse::show();
    vcr.pause();
    vcr.resume();
    EXPECT_TRUE(kit::Mouse::get_visible());
    EXPECT_FALSE(vcr.paused);
    NyxG::staticInit();
}

}  // namespace
