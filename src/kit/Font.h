#pragma once
// Fonts and the font registry. Text fields draw only with registered fonts (TrueType or
// OpenType, from embedded resources or bytes); a font name that no registered font has draws
// with the default font, the first one registered.
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kit {

class FontFace;

namespace FontStyle {
inline constexpr const char* REGULAR = "regular";
inline constexpr const char* BOLD = "bold";
inline constexpr const char* ITALIC = "italic";
inline constexpr const char* BOLD_ITALIC = "boldItalic";
}  // namespace FontStyle

namespace FontType {
inline constexpr const char* EMBEDDED = "embedded";
inline constexpr const char* DEVICE = "device";
}  // namespace FontType

class Font {
public:
    // A font description without glyphs; registration fills in a registered font's own.
    explicit Font(const std::string& name = "", const std::string& style = FontStyle::REGULAR,
                  const std::string& type = FontType::DEVICE);
    virtual ~Font();

    // The name text formats use to ask for this font.
    const std::string& get_fontName() const { return _fontName; }
    // One of FontStyle.
    const std::string& get_fontStyle() const { return _fontStyle; }
    // One of FontType.
    const std::string& get_fontType() const { return _fontType; }
    // Whether every character of the UTF-8 text has a glyph (false for a font without glyphs).
    bool hasGlyphs(const std::string& text) const;

    // Registers the font in the embedded resource of that name and returns it. Registering a
    // font whose name and style are already registered returns the one registered first.
    // Raises kit::Error when no resource has that name or its bytes are no readable font.
    static std::shared_ptr<Font> registerFont(const std::string& resourceName);
    // Registers a font from its bytes (copied); errors as above.
    static std::shared_ptr<Font> registerFont(std::span<const unsigned char> bytes);
    // The registered fonts in registration order. There are no device fonts to add.
    static std::vector<std::shared_ptr<Font>> enumerateFonts(bool enumerateDeviceFonts = false);

    // The registered font of that name (its fontName or the family name in its file, in any
    // case), the one of the asked style first; null when none has the name.
    static std::shared_ptr<Font> find(const std::string& name, bool bold = false, bool italic = false);
    // As find, falling back to the default font; null only while no font is registered.
    static std::shared_ptr<Font> resolve(const std::string& name, bool bold = false, bool italic = false);
    // The first registered font, or null.
    static std::shared_ptr<Font> get_defaultFont();

    // Glyphs and metrics; null for a font that was not registered. Inside the kit only.
    const std::shared_ptr<FontFace>& face() const { return _face; }

private:
    static std::shared_ptr<Font> _register(std::span<const unsigned char> bytes, const std::string& origin);

    std::string _fontName;
    std::string _fontStyle;
    std::string _fontType;
    std::shared_ptr<FontFace> _face;
};

}  // namespace kit
