#pragma once
// The look of one character range of a text sprite: colour, bold and italic in the text
// passes, and its own colour in the border passes.
#include <cstdint>
#include <memory>
#include <optional>

#include "kit/TextFormat.h"
#include "nyx/interfaces/INyxDestroyable.h"
#include "nyx/util/NyxReflect.h"

namespace nyx::text {

class NyxTextFormat : public interfaces::INyxDestroyable, public util::Reflectable {
public:
    // 0xRRGGBB colour of the range in the border passes.
    int32_t borderColor = 0;
    // First character index of the range.
    int32_t start = -1;
    // Character index one past the range.
    int32_t end = -1;
    // Colour, bold and italic of the range; font and size stay null.
    std::shared_ptr<kit::TextFormat> format;

    // Colours are masked to 0xRRGGBB; a Start or End of -1 or less leaves the field at -1.
    explicit NyxTextFormat(std::optional<int32_t> FontColor = std::nullopt, std::optional<bool> Bold = std::nullopt,
                           std::optional<bool> Italic = std::nullopt,
                           std::optional<int32_t> BorderColor = std::nullopt, int32_t Start = -1,
                           int32_t End = -1);
    ~NyxTextFormat() override = default;

    void destroy() override;

    static void registerClass();
};

}  // namespace nyx::text
