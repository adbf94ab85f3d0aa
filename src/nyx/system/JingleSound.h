#pragma once
// The engine's built-in jingle (the splash screen's). A kit sound loaded from the executable's resource table;
// empty when the resource is missing.
#include "kit/Sound.h"

namespace nyx::system {

class JingleSound : public kit::Sound {
public:
    static constexpr const char* resourceName = "__ASSET__:sound_nyx_system_JingleSound";

    // The stream and context are accepted and not read, as the kit's sound takes them.
    explicit JingleSound(const void* stream = nullptr, const void* context = nullptr,
                       bool forcePlayAsMusic = false);
};

}  // namespace nyx::system
