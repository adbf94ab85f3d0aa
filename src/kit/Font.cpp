/*
 * Keeps a process-wide list of registered fonts and looks fonts up in it by name and style.
 * Registration loads a FontFace from an embedded resource or from raw bytes. It names the font
 * after the family plus any style word that is not plain, and maps the face's bold and italic
 * flags to a FontStyle. It returns an existing entry when the name and style are already
 * registered. Lookups walk the list in registration order, so the first registered font is the
 * default and wins ties.
 */
#include "kit/Font.h"

#include <algorithm>
#include <cctype>

#include "kit/Error.h"
#include "kit/backend/FreeTypeGlyphs.h"
#include "kit/Resources.h"
#include "kit/TextLayout.h"

namespace kit {

namespace {

// A function-local static, so the list is built on first use.
std::vector<std::shared_ptr<Font>>& registry() {
    static std::vector<std::shared_ptr<Font>> fonts;
    return fonts;
}

std::string lower(std::string s) {
    // Each byte goes through unsigned char, so bytes above 127 never reach tolower as negative
    // values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// A style name that only says regular, bold or italic; any other word in it (a font's
// "Small", "Condensed") belongs to the name of the family text formats ask for.
bool isPlainStyle(const std::string& style) {
    static const char* const plain[] = {"", "regular", "normal", "book", "roman", "bold", "italic", "oblique",
                                        "bold italic", "bold oblique", "italic bold"};
    const std::string s = lower(style);
    // The style is lowercased before the comparison, so "Bold" and "BOLD" both count as plain.
    return std::any_of(std::begin(plain), std::end(plain), [&](const char* p) { return s == p; });
}

const char* styleOf(bool bold, bool italic) {
    if (bold && italic) return FontStyle::BOLD_ITALIC;
    if (bold) return FontStyle::BOLD;
    if (italic) return FontStyle::ITALIC;
    return FontStyle::REGULAR;
}

}  // namespace

Font::Font(const std::string& name, const std::string& style, const std::string& type)
    : _fontName(name), _fontStyle(style), _fontType(type) {}

Font::~Font() = default;

bool Font::hasGlyphs(const std::string& text) const {
    // A font built directly, without registration, has no face and so reports no glyphs.
    if (!_face) return false;
    // Each decoded code point must have a glyph; empty text yields true whenever a face exists.
    for (uint32_t c : decodeUtf8(text))
        if (!_face->hasGlyph(c)) return false;
    return true;
}

std::shared_ptr<Font> Font::registerFont(const std::string& resourceName) {
    // The resource is checked first, so the error message names the missing resource.
    if (!Resources::exists(resourceName)) throw Error("No embedded font resource \"" + resourceName + "\"");
    return _register(Resources::get(resourceName), "\"" + resourceName + "\"");
}

std::shared_ptr<Font> Font::registerFont(std::span<const unsigned char> bytes) {
    return _register(bytes, "data");
}

std::shared_ptr<Font> Font::_register(std::span<const unsigned char> bytes, const std::string& origin) {
    std::shared_ptr<FontFace> face = FontFace::load(bytes, origin);
    std::string name = face->familyName();
    // For example, family "Foo" with style "Small Bold" registers as "Foo Small Bold", while style
    // "Bold" leaves the name "Foo".
    if (!isPlainStyle(face->styleName())) name += " " + face->styleName();
    // The FontStyle comes from the face's bold and italic flags, not from its style text.
    const std::string style = styleOf(face->isBold(), face->isItalic());
    for (const auto& f : registry())
        if (lower(f->_fontName) == lower(name) && f->_fontStyle == style) return f;
    auto font = std::make_shared<Font>(name, style, FontType::EMBEDDED);
    font->_face = std::move(face);
    registry().push_back(font);
    return font;
}

// The flag is ignored; the caller gets a copy of the list.
std::vector<std::shared_ptr<Font>> Font::enumerateFonts(bool) { return registry(); }

std::shared_ptr<Font> Font::find(const std::string& name, bool bold, bool italic) {
    const std::string wanted = lower(name);
    const std::string style = styleOf(bold, italic);
    std::shared_ptr<Font> regular, any;
    for (const auto& f : registry()) {
        // Every font in the registry has a face, because only _register adds fonts. Matching the
        // file's family name as well lets "Foo" find a font registered as "Foo Small".
        if (lower(f->_fontName) != wanted && lower(f->_face->familyName()) != wanted) continue;
        // An exact style returns at once; otherwise the first regular font of the name is used,
        // and failing that the first font of the name. For example, asking for bold when only
        // regular and italic exist gives the regular font.
        if (f->_fontStyle == style) return f;
        if (!regular && f->_fontStyle == FontStyle::REGULAR) regular = f;
        if (!any) any = f;
    }
    return regular ? regular : any;
}

std::shared_ptr<Font> Font::resolve(const std::string& name, bool bold, bool italic) {
    if (auto f = find(name, bold, italic)) return f;
    const auto def = get_defaultFont();
    // No font is registered at all.
    if (!def) return nullptr;
    // The default font's own family, in the asked style when registered.
    return find(def->_fontName, bold, italic);
}

// The first font ever registered, because registrations are only appended.
std::shared_ptr<Font> Font::get_defaultFont() { return registry().empty() ? nullptr : registry().front(); }

}  // namespace kit
