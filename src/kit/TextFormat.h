#pragma once
// Character and paragraph formatting of text: a record of members that are each either set
// or null. Applying a format to text changes only its set members.
#include <cstdint>
#include <optional>
#include <string>

namespace kit {

class TextFormat {
public:
    explicit TextFormat(std::optional<std::string> font = std::nullopt, std::optional<double> size = std::nullopt,
                        std::optional<uint32_t> color = std::nullopt, std::optional<bool> bold = std::nullopt,
                        std::optional<bool> italic = std::nullopt, std::optional<bool> underline = std::nullopt,
                        std::optional<std::string> url = std::nullopt,
                        std::optional<std::string> target = std::nullopt,
                        std::optional<std::string> align = std::nullopt,
                        std::optional<double> leftMargin = std::nullopt,
                        std::optional<double> rightMargin = std::nullopt,
                        std::optional<double> indent = std::nullopt, std::optional<double> leading = std::nullopt);

    // Font name: a registered font's fontName (an unknown name draws with the default font).
    std::optional<std::string> font;
    // Pixels per em.
    std::optional<double> size;
    // 0xRRGGBB.
    std::optional<uint32_t> color;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<std::string> url;
    std::optional<std::string> target;
    // One of TextFormatAlign; a paragraph takes the alignment of its first character.
    std::optional<std::string> align;
    // Pixels kept free left and right of a paragraph's lines.
    std::optional<double> leftMargin;
    std::optional<double> rightMargin;
    // Pixels the first line of a paragraph is moved in; blockIndent moves every line.
    std::optional<double> indent;
    std::optional<double> blockIndent;
    // Pixels between a line and the next.
    std::optional<double> leading;
    // Pixels added after each character.
    std::optional<double> letterSpacing;

    // Sets every member that `other` has set.
    void merge(const TextFormat& other);
    // Nulls every member whose value differs from `other`'s.
    void keepCommon(const TextFormat& other);

    bool operator==(const TextFormat& other) const = default;
};

}  // namespace kit
