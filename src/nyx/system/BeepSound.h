#pragma once
// The engine's built-in short beep. Holds the embedded WAV bytes; playing arrives with the
// kit's sounds.
#include <cstddef>
#include <span>
#include <string>

namespace nyx::system {

class BeepSound {
public:
    static constexpr const char* resourceName = "__ASSET__:sound_nyx_system_BeepSound";

    // Both arguments are accepted and not read.
    explicit BeepSound(const void* stream = nullptr, const void* context = nullptr);
    virtual ~BeepSound() = default;

    // The WAV bytes; empty when the resource is not registered.
    std::span<const unsigned char> get_data() const { return _data; }

private:
    std::span<const unsigned char> _data;
};

}  // namespace nyx::system
