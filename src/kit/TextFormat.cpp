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
template <class T>
void take(std::optional<T>& to, const std::optional<T>& from) {
    if (from) to = from;
}
template <class T>
void common(std::optional<T>& mine, const std::optional<T>& theirs) {
    if (mine != theirs) mine.reset();
}
}  // namespace

void TextFormat::merge(const TextFormat& o) {
    take(font, o.font);
    take(size, o.size);
    take(color, o.color);
    take(bold, o.bold);
    take(italic, o.italic);
    take(underline, o.underline);
    take(url, o.url);
    take(target, o.target);
    take(align, o.align);
    take(leftMargin, o.leftMargin);
    take(rightMargin, o.rightMargin);
    take(indent, o.indent);
    take(blockIndent, o.blockIndent);
    take(leading, o.leading);
    take(letterSpacing, o.letterSpacing);
}

void TextFormat::keepCommon(const TextFormat& o) {
    common(font, o.font);
    common(size, o.size);
    common(color, o.color);
    common(bold, o.bold);
    common(italic, o.italic);
    common(underline, o.underline);
    common(url, o.url);
    common(target, o.target);
    common(align, o.align);
    common(leftMargin, o.leftMargin);
    common(rightMargin, o.rightMargin);
    common(indent, o.indent);
    common(blockIndent, o.blockIndent);
    common(leading, o.leading);
    common(letterSpacing, o.letterSpacing);
}

}  // namespace kit
