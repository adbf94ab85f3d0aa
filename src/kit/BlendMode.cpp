/*
 * Maps each BlendMode to its lower-case name and back through one shared table. Both lookups scan
 * that table in order, so adding a mode means adding one entry there.
 */
#include "kit/BlendMode.h"

#include <array>
#include <utility>

namespace kit {

namespace {
constexpr std::array<std::pair<BlendMode, std::string_view>, 14> NAMES = {{
    {BlendMode::NORMAL, "normal"},
    {BlendMode::ADD, "add"},
    {BlendMode::MULTIPLY, "multiply"},
    {BlendMode::SCREEN, "screen"},
    {BlendMode::ALPHA, "alpha"},
    {BlendMode::ERASE, "erase"},
    {BlendMode::DARKEN, "darken"},
    {BlendMode::LIGHTEN, "lighten"},
    {BlendMode::DIFFERENCE, "difference"},
    {BlendMode::SUBTRACT, "subtract"},
    {BlendMode::INVERT, "invert"},
    {BlendMode::OVERLAY, "overlay"},
    {BlendMode::HARDLIGHT, "hardlight"},
    {BlendMode::LAYER, "layer"},
}};
}  // namespace

// A value that has no entry in the table falls back to "normal" instead of failing.
std::string_view blendModeName(BlendMode mode) {
    for (const auto& [m, n] : NAMES)
        if (m == mode) return n;
    return "normal";
}

// Matching is exact and case-sensitive, so "Normal" or " add" gives nothing.
std::optional<BlendMode> blendModeFromName(std::string_view name) {
    for (const auto& [m, n] : NAMES)
        if (n == name) return m;
    return std::nullopt;
}

}  // namespace kit
