/*
 * Checks the debug front ends after the engine's static setup: the predefined log styles and the
 * defaults of a style built without arguments, how traces reach standard output while the log does
 * or does not redirect them, and the starting settings of the debugger and the console. Each test
 * first calls the static initialisers it relies on.
 */
#include <gtest/gtest.h>

#include "nyx/NyxG.h"
#include "nyx/system/debug/LogStyle.h"
#include "nyx/system/debug/Trace.h"
#include "nyx/system/frontEnds/ConsoleFrontEnd.h"
#include "nyx/system/frontEnds/DebuggerFrontEnd.h"
#include "nyx/system/frontEnds/LogFrontEnd.h"

using namespace nyx;
using nyx::system::debug::LogStyle;
using nyx::system::debug::PosInfos;
using nyx::system::debug::trace;

namespace {

TEST(DebugFrontEndTest, LogStylesHoldTheirLook) {
    LogStyle::staticInit();
    EXPECT_EQ(LogStyle::WARNING->prefix, "[WARNING] ");
    EXPECT_EQ(LogStyle::WARNING->color, "FFFF00");
    EXPECT_TRUE(LogStyle::WARNING->openConsole);
    ASSERT_NE(LogStyle::WARNING->errorSound, nullptr);
    ASSERT_NE(LogStyle::ERROR->errorSound, nullptr);
    // Both sounds must exist and must also be distinct objects.
    EXPECT_NE(LogStyle::WARNING->errorSound, LogStyle::ERROR->errorSound);
    EXPECT_EQ(LogStyle::CONSOLE->prefix, "&#62; ");
    EXPECT_EQ(LogStyle::CONSOLE->color, "0000ff");
    EXPECT_EQ(LogStyle::NOTICE->color, "008000");
    LogStyle plain;
    EXPECT_EQ(plain.prefix, LogStyle::NORMAL->prefix);
    EXPECT_EQ(plain.color, "FFFFFF");
    EXPECT_EQ(plain.size, 12);
    // One check covers all four flags, so a failure does not say which one was set.
    EXPECT_FALSE(plain.bold || plain.italic || plain.underlined || plain.openConsole);
    EXPECT_EQ(plain.errorSound, nullptr);
}

TEST(DebugFrontEndTest, RedirectedTracesAreDroppedUntilRestored) {
    NyxG::staticInit();
    LogStyle::staticInit();
    testing::internal::CaptureStdout();
    trace("before", {"Main.hx", 7, {}});
    // The warning goes somewhere other than stdout; the captured text holds only the two traces.
    NyxG::log->warn("ignored");
    EXPECT_TRUE(NyxG::log->set_redirectTraces(true));
    trace("hidden", {"Main.hx", 8, {"extra"}});
    EXPECT_FALSE(NyxG::log->set_redirectTraces(false));
    trace("after", {"Main.hx", 9, {}});
    // Each trace prints as file:line: message, and the custom parameters of a trace never appear.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Main.hx:7: before\nMain.hx:9: after\n");
}

TEST(DebugFrontEndTest, DebuggerSettings) {
    NyxG::staticInit();
    EXPECT_EQ(NyxG::debugger->precision, 3);
    // With no icon and no callback, no button is made.
    EXPECT_EQ(NyxG::debugger->addButton(system::debug::ButtonAlignment::LEFT, nullptr, nullptr), nullptr);
    EXPECT_TRUE(NyxG::debugger->set_visible(true));
    EXPECT_TRUE(NyxG::debugger->visible);
    EXPECT_EQ(NyxG::debugger->toggleKeys, (std::vector<std::string>{"GRAVEACCENT", "BACKSLASH"}));
    EXPECT_TRUE(NyxG::console->autoPause);
}

}  // namespace
