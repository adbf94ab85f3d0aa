#pragma once
// The game's first state; empty until the title screen arrives.
#include "nyx/NyxState.h"

namespace game {

class MenuState : public nyx::NyxState {
public:
    MenuState() = default;
    ~MenuState() override = default;

    // Registers the class under its name, so the engine can make it from its class value.
    static void registerClass();
};

}  // namespace game
