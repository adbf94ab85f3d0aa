#pragma once
// The engine's built-in short beep (the sound tray's). A kit sound loaded from the executable's resource table;
// empty when the resource is missing.
#include "kit/Sound.h"

namespace nyx::system {

class BeepSound : public kit::Sound {
public:
    static constexpr const char* resourceName = "__ASSET__:sound_nyx_system_BeepSound";

    // The stream and context are accepted and not read, as the kit's sound takes them.
    explicit BeepSound(const void* stream = nullptr, const void* context = nullptr,
                       bool forcePlayAsMusic = false);
};

}  // namespace nyx::system
