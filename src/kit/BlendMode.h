#pragma once
// How drawn pixels combine with those beneath.
#include <optional>
#include <string_view>

namespace kit {

enum class BlendMode {
    NORMAL,
    ADD,
    MULTIPLY,
    SCREEN,
    ALPHA,
    ERASE,
    DARKEN,
    LIGHTEN,
    DIFFERENCE,
    SUBTRACT,
    INVERT,
    OVERLAY,
    HARDLIGHT,
    LAYER,
};

// The lower-case text name ("normal", "add", ...).
std::string_view blendModeName(BlendMode mode);
// The mode of a text name; nothing for an unknown name.
std::optional<BlendMode> blendModeFromName(std::string_view name);

}  // namespace kit
