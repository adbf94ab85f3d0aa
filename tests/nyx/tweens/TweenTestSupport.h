#pragma once
// A clean engine for the tween, timer, path and flicker tests: fresh managers, empty pools,
// a fixed step length, and a step that runs the plugins as the frame loop does.
#include <gtest/gtest.h>

#include "nyx/NyxG.h"
#include "nyx/effects/NyxFlicker.h"
#include "nyx/plugin/PathManager.h"
#include "nyx/plugin/TimerManager.h"
#include "nyx/plugin/TweenManager.h"
#include "nyx/system/frontEnds/PluginFrontEnd.h"
#include "nyx/tweens/NyxTween.h"
#include "nyx/util/NyxPath.h"
#include "nyx/util/NyxTimer.h"

namespace nyxtest {

class ManagersTest : public ::testing::Test {
protected:
    void SetUp() override {
        nyx::NyxG::staticInit();
        nyx::NyxG::elapsed = 0.25;
        nyx::util::NyxTimer::pool->clear();
        nyx::util::NyxPath::pool->clear();
        nyx::effects::NyxFlicker::_pool->clear();
        nyx::effects::NyxFlicker::_boundObjects.clear();
    }
    void TearDown() override {
        nyx::effects::NyxFlicker::_boundObjects.clear();
        nyx::NyxG::staticInit();
    }
    // One engine step of the plugins: timers, tweens, paths.
    static void step(int times = 1) {
        for (int i = 0; i < times; i++) nyx::NyxG::plugins->update();
    }
    static nyx::plugin::TweenManager& tweens() { return *nyx::tweens::NyxTween::manager; }
    static nyx::plugin::TimerManager& timers() { return *nyx::util::NyxTimer::manager; }
    static nyx::plugin::PathManager& paths() { return *nyx::util::NyxPath::manager; }
};

}  // namespace nyxtest
