/*
 * Registers with the reflection layer both the glyph record that rendering reads and the AngelCode
 * record filled while loading. Each gets a no-argument factory and exposes all of its fields by
 * name.
 */
#include "nyx/text/nyxText/NyxFontSymbol.h"

namespace nyx::text::nyxText {

void NyxFontSymbol::registerClass() {
    util::NyxReflect::define<NyxFontSymbol>("nyx.text.nyxText.NyxFontSymbol")
        .factory<>()
        .field("xoffset", &NyxFontSymbol::xoffset)
        .field("yoffset", &NyxFontSymbol::yoffset)
        .field("xadvance", &NyxFontSymbol::xadvance)
        .field("tileID", &NyxFontSymbol::tileID)
        .done();
}

namespace _NyxBitmapFont {

// These fields mirror the attributes of an AngelCode "char" element; charCode is read from "id".
// They are exposed under the same names.
void HelperSymbol::registerClass() {
    util::NyxReflect::define<HelperSymbol>("nyx.text.nyxText._NyxBitmapFont.HelperSymbol")
        .factory<>()
        .field("x", &HelperSymbol::x)
        .field("y", &HelperSymbol::y)
        .field("width", &HelperSymbol::width)
        .field("height", &HelperSymbol::height)
        .field("xoffset", &HelperSymbol::xoffset)
        .field("yoffset", &HelperSymbol::yoffset)
        .field("xadvance", &HelperSymbol::xadvance)
        .field("charCode", &HelperSymbol::charCode)
        .done();
}

}  // namespace _NyxBitmapFont

}  // namespace nyx::text::nyxText
