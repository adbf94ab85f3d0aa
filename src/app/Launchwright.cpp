#include "app/Launchwright.h"

#include <filesystem>
#include <system_error>

#include "app/AssetCheck.h"
#include "app/Main.h"
#include "game/Entity.h"
#include "game/InstructState.h"
#include "game/MenuState.h"
#include "game/NPC.h"
#include "game/Particle.h"
#include "game/PlayState.h"
#include "game/Player.h"
#include "kit/Lib.h"
#include "kit/Stage.h"
#include "nyx/NyxClasses.h"
#include "nyx/util/NyxReflect.h"
#include "utils/GameRandom.h"

namespace app {

void Launchwright::registerClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    nyx::registerEngineClasses();
    Main::registerClass();
    game::MenuState::registerClass();
    game::InstructState::registerClass();
    game::Entity::registerClass();
    game::Player::registerClass();
    game::NPC::registerClass();
    game::Particle::registerClass();
    game::PlayState::registerClass();
}

void Launchwright::main() {
    // Every match differs: the game's one random source starts from the clock, once.
    utils::GameRandom::seedFromClock();
    kit::Lib::setPackage("Corvalith", "Wrenfield", PACKAGE, "0.0.1");
    // The install is checked while the window opens (decoding the pictures takes about as long).
    enterProgramFolder();
    AssetCheck::start();
    try {
        kit::Lib::create(onWindowReady, 1920, 1080, 60.0, 0,
                         kit::Lib::FULLSCREEN | kit::Lib::RESIZABLE | kit::Lib::HARDWARE | kit::Lib::VSYNC |
                             kit::Lib::ALLOW_SHADERS,
                         "Wrenfield");
    } catch (...) {
        // The check's thread reads the assets: it must end before the program does.
        AssetCheck::abandon();
        throw;
    }
}

void Launchwright::enterProgramFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && exe.has_parent_path()) std::filesystem::current_path(exe.parent_path(), ec);
}

void Launchwright::onWindowReady() {
    if (auto stage = kit::Lib::stage()) {
        stage->set_align(kit::StageAlign::TOP_LEFT);
        stage->set_scaleMode(kit::StageScaleMode::NO_SCALE);
    }
    enterProgramFolder();
    // A broken install stops here, naming the file, rather than when the file is first used.
    AssetCheck::verify();
    const nyx::util::NyxClass* mainClass = nyx::util::NyxReflect::resolveClass("Main");
    if (!mainClass) throw nyx::util::NyxError("Class not found: Main");
    mainClass->callStatic("main");
}

}  // namespace app
