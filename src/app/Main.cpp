/*
 * Root sprite that sets the stage up and adds the game once it is on the stage: made off the
 * stage, it waits for the added-to-stage event, then removes that listener, aligns the stage
 * top-left with show-all scaling and adds a new GameClass.
 */
#include "app/Main.h"

#include "app/GameClass.h"
#include "kit/Event.h"
#include "kit/Lib.h"
#include "kit/Stage.h"

namespace app {

void Main::registerClass() {
    // Registered under the name Main so start-up can reach main() by name; the returned Dynamic is
    // empty.
    nyx::util::NyxReflect::define<Main>("Main")
        .factory<>()
        .staticMethod("main",
                      [](const nyx::util::DynamicArray&) -> nyx::util::Dynamic {
                          Main::main();
                          return {};
                      })
        .done();
}

void Main::main() {
    auto current = kit::Lib::current();
    if (!current) return;
    current->addChild(std::make_shared<Main>());
}

Main::Main() {
    if (get_stage()) {
        init();
    } else {
        _addedListener = addEventListener(kit::Event::ADDED_TO_STAGE, [this](kit::Event& e) { init(&e); });
    }
}

void Main::init(kit::Event*) {
    if (hasEventListener(kit::Event::ADDED_TO_STAGE)) {
        removeEventListener(kit::Event::ADDED_TO_STAGE, _addedListener);
    }
    initialize();
    addChild(GameClass::make());
}

void Main::initialize() {
    kit::Stage* stage = get_stage();
    if (!stage) return;
    stage->set_align(kit::StageAlign::TOP_LEFT);
    stage->set_scaleMode(kit::StageScaleMode::SHOW_ALL);
}

}  // namespace app
