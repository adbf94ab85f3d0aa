// The sound settings of the last second before the program ends: written on every normal end
// (the window closed, SIGTERM, SIGINT) although the tray has not finished hiding.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "kit/InputInjector.h"
#include "kit/Lib.h"
#include "kit/SharedObject.h"
#include "kit/Sprite.h"
#include "kit/Value.h"
#include "nyx/NyxG.h"
#include "nyx/NyxGame.h"
#include "nyx/system/GameHarness.h"
#include "nyx/system/frontEnds/SoundFrontEnd.h"
#include "nyx/system/ui/NyxSoundTray.h"
#include "nyx/util/NyxSave.h"

namespace fs = std::filesystem;

namespace {

enum class End { CLOSE, SIGTERM_, SIGINT_ };

struct Case {
    const char* name;
    End end;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SettingsAtExitTest : public ::testing::TestWithParam<Case> {
protected:
    fs::path root;

    struct sigaction ignoredTerm {}, ignoredInt {};
    bool termWasIgnored = false, intWasIgnored = false;

    // A program started in the background by a shell may inherit ignored signals, which SDL
    // leaves alone; started from a terminal they are not ignored.
    static bool unignore(int sig, struct sigaction& was) {
        if (::sigaction(sig, nullptr, &was) != 0 || was.sa_handler != SIG_IGN) return false;
        ::signal(sig, SIG_DFL);
        return true;
    }

    void SetUp() override {
        termWasIgnored = unignore(SIGTERM, ignoredTerm);
        intWasIgnored = unignore(SIGINT, ignoredInt);
        root = fs::path(::testing::TempDir()) / ("settings-at-exit-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        kit::SharedObject::setStorageRoot(root.string());
        nyx::NyxG::staticInit();
    }
    void TearDown() override {
        if (kit::Lib::isCreated()) kit::Lib::shutdown();
        nyx::NyxG::staticInit();
        kit::InputInjector::flush();
        kit::SharedObject::setStorageRoot(::testing::TempDir());
        fs::remove_all(root);
        if (termWasIgnored) ::sigaction(SIGTERM, &ignoredTerm, nullptr);
        if (intWasIgnored) ::sigaction(SIGINT, &ignoredInt, nullptr);
    }
    std::string saved() const {
        std::ifstream in(root / "nyx.json", std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

bool handledBySdl(int signal) {
    struct sigaction now {};
    return ::sigaction(signal, nullptr, &now) == 0 && now.sa_handler != SIG_DFL && now.sa_handler != SIG_IGN;
}

TEST_P(SettingsAtExitTest, AVolumeKeyJustBeforeTheEndIsSaved) {
    const Case c = GetParam();
    kit::Lib::create(nullptr, 720, 405, 60, 0, 0, "settings");
    kit::InputInjector::flush();
    {
        auto game = nyx::NyxGame::make(720, 405, nyxtest::recordingStateClass(), 1, 60, 60, true, false);
        kit::Lib::current()->addChild(game);
    }
    ASSERT_TRUE(nyx::NyxG::save->checkBinding());
    ASSERT_DOUBLE_EQ(nyx::NyxG::sound->volume, 0.5);  // a first run

    kit::InputInjector::key(true, "-");
    kit::InputInjector::key(false, "-");
    switch (c.end) {
        case End::CLOSE:
            kit::InputInjector::window(kit::InputInjector::Window::CLOSE);
            break;
        case End::SIGTERM_:
        case End::SIGINT_: {
            // SDL turns the signal into a quit event; without its handler the test would die.
            const int sig = c.end == End::SIGTERM_ ? SIGTERM : SIGINT;
            ASSERT_TRUE(handledBySdl(sig));
            ::raise(sig);
            break;
        }
    }
    kit::Lib::run();  // the key, then the end: the loop stops within a frame or two
    EXPECT_TRUE(kit::Lib::get_exitRequested());
    EXPECT_NEAR(nyx::NyxG::sound->volume, 0.4, 1e-9);
    ASSERT_TRUE(nyx::NyxG::game->soundTray->active);  // well within its second
    EXPECT_FALSE(fs::exists(root / "nyx.json"));

    kit::Lib::shutdown();
    const std::string text = saved();
    std::string error;
    const auto value = kit::Value::parseJSON(text, &error);
    ASSERT_TRUE(value) << text << " " << error;
    ASSERT_TRUE(value->get("volume")) << text;
    EXPECT_NEAR(value->get("volume")->asNumber(), 0.4, 1e-9) << text;
    ASSERT_TRUE(value->get("mute")) << text;
    EXPECT_FALSE(value->get("mute")->asBool()) << text;
}

INSTANTIATE_TEST_SUITE_P(Ends, SettingsAtExitTest,
                         ::testing::Values(Case{"WindowClosed", End::CLOSE}, Case{"Sigterm", End::SIGTERM_},
                                           Case{"Sigint", End::SIGINT_}),
                         [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace
