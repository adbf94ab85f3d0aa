#pragma once
// A small XML reader: the element tree of a document with its attributes, nothing else
// (text, comments and processing instructions are dropped). Documents with a document type
// declaration are refused, and no entity other than the five predefined ones and numeric
// character references is known, so nothing is ever loaded from elsewhere or expanded.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kit {

struct XmlElement {
    std::string name;
    // In document order.
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlElement> children;

    // The value of the first attribute of that name, or nothing.
    std::optional<std::string> attribute(std::string_view attributeName) const;
};

// Elements nested deeper than this are refused.
inline constexpr int XML_MAX_DEPTH = 256;

// The document's top-level elements as the children of an unnamed root. Raises kit::Error with
// the reason and the byte offset for text that is not well-formed XML, a document type
// declaration, or nesting deeper than XML_MAX_DEPTH.
XmlElement parseXml(std::string_view text);

}  // namespace kit
