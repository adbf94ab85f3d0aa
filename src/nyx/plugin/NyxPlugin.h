#pragma once
// Base of the engine-wide objects updated and drawn every frame, whatever the state.
#include <cstdint>

#include "nyx/NyxBasic.h"

namespace nyx::plugin {

class NyxPlugin : public NyxBasic {
public:
    static void registerClass();
    NyxPlugin() = default;
    ~NyxPlugin() override = default;

    virtual void onResize(int32_t /*width*/, int32_t /*height*/) {}
    virtual void onStateSwitch() {}
};

}  // namespace nyx::plugin
