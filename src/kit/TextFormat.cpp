#include "kit/TextFormat.h"

#include <utility>

namespace kit {

TextFormat::TextFormat(std::optional<std::string> font, std::optional<double> size, std::optional<uint32_t> color,
                       std::optional<bool> bold, std::optional<bool> italic, std::optional<bool> underline,
                       std::optional<std::string> url, std::optional<std::string> target,
                       std::optional<std::string> align, std::optional<double> leftMargin,
                       std::optional<double> rightMargin, std::optional<double> indent, std::optional<double> leading)
    : font(std::move(font)),
      size(size),
      color(color),
      bold(bold),
      italic(italic),
      underline(underline),
      url(std::move(url)),
      target(std::move(target)),
      align(std::move(align)),
      leftMargin(leftMargin),
      rightMargin(rightMargin),
      indent(indent),
      leading(leading) {}

namespace {
// Calls fn(mine, theirs) for every member of the two formats; the one list of members.
template <class Fn>
void eachMember(TextFormat& a, const TextFormat& b, Fn fn) {
    fn(a.font, b.font);
    fn(a.size, b.size);
    fn(a.color, b.color);
    fn(a.bold, b.bold);
    fn(a.italic, b.italic);
    fn(a.underline, b.underline);
    fn(a.url, b.url);
    fn(a.target, b.target);
    fn(a.align, b.align);
    fn(a.leftMargin, b.leftMargin);
    fn(a.rightMargin, b.rightMargin);
    fn(a.indent, b.indent);
    fn(a.blockIndent, b.blockIndent);
    fn(a.leading, b.leading);
    fn(a.letterSpacing, b.letterSpacing);
}
}  // namespace

void TextFormat::merge(const TextFormat& other) {
    eachMember(*this, other, [](auto& mine, const auto& theirs) {
        if (theirs) mine = theirs;
    });
}

void TextFormat::keepCommon(const TextFormat& other) {
    eachMember(*this, other, [](auto& mine, const auto& theirs) {
        if (mine != theirs) mine.reset();
    });
}

}  // namespace kit
