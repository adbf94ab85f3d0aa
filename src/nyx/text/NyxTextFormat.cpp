/*
 * Builds the per-range formats that NyxText applies on top of its default format, and registers
 * the type with the reflection layer. The reflection factory reads up to six positional dynamic
 * arguments: colour, bold, italic, border colour, start and end.
 */
#include "nyx/text/NyxTextFormat.h"

namespace nyx::text {

NyxTextFormat::NyxTextFormat(std::optional<int32_t> FontColor, std::optional<bool> Bold, std::optional<bool> Italic,
                             std::optional<int32_t> BorderColor, int32_t Start, int32_t End) {
    std::optional<uint32_t> color;
    // Example: a FontColor of 0x7F336699 becomes 0x336699; an absent one stays null, so the range
    // keeps the text's colour.
    if (FontColor) color = static_cast<uint32_t>(*FontColor) & 0xFFFFFFu;
    // Font and size stay null, so a range overrides only colour, bold and italic.
    format = std::make_shared<kit::TextFormat>(std::nullopt, std::nullopt, color, Bold, Italic);
    if (Start > -1) start = Start;
    if (End > -1) end = End;
    // An absent border colour gives 0, black; a given one is masked the same way as the font
    // colour.
    borderColor = BorderColor ? (*BorderColor & 0xFFFFFF) : 0;
}

// Only the kit format is dropped; start, end and borderColor keep their values.
void NyxTextFormat::destroy() { format = nullptr; }

void NyxTextFormat::registerClass() {
    util::NyxReflect::define<NyxTextFormat>("nyx.text.NyxTextFormat")
        .factory([](const util::DynamicArray& args) -> std::shared_ptr<util::Reflectable> {
            // A missing position or a null dynamic counts as absent, so a script may pass fewer
            // than six arguments.
            const auto opt = [&](size_t i) -> const util::Dynamic* {
                return i < args.size() && !args[i].isNull() ? &args[i] : nullptr;
            };
            std::optional<int32_t> color, border;
            std::optional<bool> bold, italic;
            if (auto* v = opt(0)) color = v->asInt();
            if (auto* v = opt(1)) bold = v->asBool();
            if (auto* v = opt(2)) italic = v->asBool();
            if (auto* v = opt(3)) border = v->asInt();
            // An absent start or end becomes -1, which leaves the field at -1.
            const int32_t s = opt(4) ? opt(4)->asInt() : -1;
            const int32_t e = opt(5) ? opt(5)->asInt() : -1;
            return std::make_shared<NyxTextFormat>(color, bold, italic, border, s, e);
        })
        .field("borderColor", &NyxTextFormat::borderColor)
        .field("start", &NyxTextFormat::start)
        .field("end", &NyxTextFormat::end)
        .method("destroy", &NyxTextFormat::destroy)
        .done();
}

}  // namespace nyx::text
