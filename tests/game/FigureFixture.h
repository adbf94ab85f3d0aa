#pragma once
// A stage for figures: a kit window, clean engine globals, the game's zoom of 8/3 on a
// 720 x 405 screen, a seeded random source, and blank limb sheets of the game's sizes listed
// in a scratch manifest (so the figures do not depend on the generated pictures).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/Launchwright.h"
#include "game/Reg.h"
#include "game/TwoDArray.h"
#include "kit/Assets.h"
#include "kit/BitmapData.h"
#include "kit/Lib.h"
#include "kit/SharedObject.h"
#include "kit/Stage.h"
#include "nyx/NyxG.h"
#include "utils/GameRandom.h"

namespace gametest {

class FigureFixture : public ::testing::Test {
protected:
    static constexpr double ZOOM = 8.0 / 3;

    static void SetUpTestSuite() {
        const auto& dir = sheetDir();
        if (std::filesystem::exists(dir / "full/manifest")) return;
        writeSheets("full", 544, 858, true);
        // The arm sheet of its stated height, without the rows below it that the arms use.
        writeSheets("shortArms", 544, 462, true);
        writeSheets("noLegs", 544, 858, false);
    }

    void SetUp() override {
        kit::SharedObject::setStorageRoot(::testing::TempDir());
        app::Launchwright::registerClasses();
        nyx::NyxG::staticInit();
        kit::Lib::create(nullptr, 320, 200, 60, 0, 0, "Test");
        game::Reg::gameWidth = 720;
        game::Reg::gameHeight = 405;
        game::Reg::zoom = ZOOM;
        useSheets("full");
        utils::GameRandom::seed(20261214);
    }
    void TearDown() override {
        game::Reg::aggressionMap = nullptr;
        game::Reg::zoom = 0;
        kit::Lib::shutdown();
        nyx::NyxG::staticInit();
        useManifest("manifest");
    }

    static void useManifest(const std::string& path) {
        ::testing::internal::CaptureStderr();
        kit::Assets::init(path);
        ::testing::internal::GetCapturedStderr();
    }
    // The manifest of one of the sheet folders: "full", "shortArms" or "noLegs".
    static void useSheets(const std::string& name) { useManifest((sheetDir() / name / "manifest").string()); }
    static int onStage() { return kit::Lib::stage()->get_numChildren(); }
    // A fresh 720 x 4 aggression map in the registry.
    static game::TwoDArray& newMap() {
        game::Reg::aggressionMap = std::make_shared<game::TwoDArray>(720, 4);
        return *game::Reg::aggressionMap;
    }

private:
    static void writeSheets(const std::string& name, int legsHeight, int armsHeight, bool withLegs) {
        const auto dir = sheetDir() / name;
        std::filesystem::create_directories(dir / "assets/images");
        if (withLegs) {
            ASSERT_TRUE(kit::BitmapData(1080, legsHeight, true, 0)
                            .savePNG((dir / "assets/images/legAnimationsHD.png").string()));
        }
        ASSERT_TRUE(
            kit::BitmapData(1500, armsHeight, true, 0).savePNG((dir / "assets/images/armAnimationsHD.png").string()));
        std::ofstream(dir / "manifest") << "assets/images/legAnimationsHD.png\nassets/images/armAnimationsHD.png\n";
    }

    static const std::filesystem::path& sheetDir() {
        // One folder for the whole run, removed when the program ends.
        static const struct Dir {
            std::filesystem::path path = std::filesystem::temp_directory_path() /
                                         ("game-figures-" + std::to_string(::getpid()));
            ~Dir() {
                std::error_code ec;
                std::filesystem::remove_all(path, ec);
            }
        } dir;
        return dir.path;
    }
};

}  // namespace gametest
