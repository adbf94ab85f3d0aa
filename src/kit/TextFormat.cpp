/*
 * Each member is optional, and null means unset. merge copies the other format's set members over
 * this one's, and keepCommon nulls every member on which the two differ, which finds the format a
 * whole range shares. Both walk the members through eachMember.
 */
#include "kit/TextFormat.h"

#include <utility>

namespace kit {

TextFormat::TextFormat(std::optional<std::string> FontName, std::optional<double> Size, std::optional<uint32_t> Color,
                       std::optional<bool> Bold, std::optional<bool> Italic, std::optional<bool> Underline,
                       std::optional<std::string> Url, std::optional<std::string> Target,
                       std::optional<std::string> Align, std::optional<double> LeftMargin,
                       std::optional<double> RightMargin, std::optional<double> Indent, std::optional<double> Leading)
    : font(std::move(FontName)),
      size(Size),
      color(Color),
      bold(Bold),
      italic(Italic),
      underline(Underline),
      url(std::move(Url)),
      target(std::move(Target)),
      align(std::move(Align)),
      leftMargin(LeftMargin),
      rightMargin(RightMargin),
      indent(Indent),
      leading(Leading) {}

namespace {
// Calls fn(mine, theirs) for every member of the two formats; the one list of members.
template <class Fn>
void eachMember(TextFormat& a, const TextFormat& b, Fn fn) {
    // A member left out of this list would be ignored by both merge and keepCommon.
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
        // An unset member in other leaves this format's value alone.
        if (theirs) mine = theirs;
    });
}

void TextFormat::keepCommon(const TextFormat& other) {
    eachMember(*this, other, [](auto& mine, const auto& theirs) {
        // An unset value compares unequal to a set one, so a member set on only one side becomes
        // null too.
        if (mine != theirs) mine.reset();
    });
}

}  // namespace kit
