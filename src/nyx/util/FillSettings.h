#pragma once
// A fill colour that replaces a NyxSpriteUtil shape's colour argument when hasFill is true.
#include <cstdint>
#include <optional>

namespace nyx::util {

struct FillSettings {
    std::optional<bool> hasFill;
    // ARGB.
    std::optional<int32_t> color;
};

}  // namespace nyx::util
