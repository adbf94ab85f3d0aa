#pragma once
// The root sprite: aligns the stage and adds the game.
#include "kit/EventDispatcher.h"
#include "kit/Sprite.h"
#include "nyx/util/NyxReflect.h"

namespace app {

class Main : public kit::Sprite, public nyx::util::Reflectable {
public:
    Main();
    ~Main() override = default;

    // Adds a new Main to the kit's root clip.
    static void main();
    static void registerClass();

    virtual void initialize();
    virtual void init(kit::Event* event = nullptr);

private:
    kit::ListenerId _addedListener = 0;
};

}  // namespace app
