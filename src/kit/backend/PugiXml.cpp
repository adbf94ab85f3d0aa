#include "kit/Xml.h"

#include <pugixml.hpp>

#include "kit/Error.h"

namespace kit {

std::optional<std::string> XmlElement::attribute(std::string_view attributeName) const {
    for (const auto& [n, v] : attributes)
        if (n == attributeName) return v;
    return std::nullopt;
}

namespace {

// Copies the element children of `from` into `to`; iterative, so a deep document cannot
// exhaust the stack.
void copyTree(const pugi::xml_node& from, XmlElement& to) {
    struct Step {
        pugi::xml_node node;
        XmlElement* element;
        int depth;
    };
    std::vector<Step> pending{{from, &to, 0}};
    while (!pending.empty()) {
        const Step step = pending.back();
        pending.pop_back();
        for (pugi::xml_node child = step.node.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_doctype)
                throw Error("XML with a document type declaration is not read");
            if (child.type() != pugi::node_element) continue;
            if (step.depth + 1 > XML_MAX_DEPTH)
                throw Error("XML nested deeper than " + std::to_string(XML_MAX_DEPTH) + " elements");
            XmlElement& e = step.element->children.emplace_back();
            e.name = child.name();
            for (pugi::xml_attribute a = child.first_attribute(); a; a = a.next_attribute())
                e.attributes.emplace_back(a.name(), a.value());
        }
        // Children are complete before their own children are visited, so the addresses hold.
        std::size_t i = 0;
        for (pugi::xml_node child = step.node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            pending.push_back({child, &step.element->children[i++], step.depth + 1});
        }
    }
}

}  // namespace

XmlElement parseXml(std::string_view text) {
    pugi::xml_document doc;
    // Escapes and attribute values as in XML; the doctype is kept as a node only to refuse it.
    const unsigned options = pugi::parse_escapes | pugi::parse_wconv_attribute | pugi::parse_eol |
                             pugi::parse_doctype;
    const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!result)
        throw Error(std::string("XML cannot be read: ") + result.description() + " at byte " +
                    std::to_string(result.offset));
    if (!doc.document_element()) throw Error("XML cannot be read: no element");
    XmlElement root;
    copyTree(doc, root);
    return root;
}

}  // namespace kit
