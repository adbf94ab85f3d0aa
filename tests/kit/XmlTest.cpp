/*
 * Tests parseXml, which returns a wrapper element whose children are the document's top-level
 * elements, each holding its name, attributes and child elements. The tests check what is kept
 * (elements and attributes in order, decoded references) and what is dropped or refused, with
 * every refusal thrown as kit::Error whose text names the reason.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/Error.h"
#include "kit/Xml.h"

using kit::parseXml;
using kit::XmlElement;

namespace {

TEST(Xml, ElementsAndAttributesComeInDocumentOrder) {
    const XmlElement doc = parseXml(R"(<?xml version="1.0" encoding="UTF-8"?>
        <!-- a comment -->
        <font>
          text between
          <info face="A &amp; B" size="8"/>
          <chars count="2"><char id="65"/><char id="66" x='1'/></chars>
        </font>)");
    // The declaration, the comment and the text between elements leave no trace: the wrapper has
    // one child, and font has exactly two.
    ASSERT_EQ(doc.children.size(), 1u);
    const XmlElement& font = doc.children[0];
    EXPECT_EQ(font.name, "font");
    ASSERT_EQ(font.children.size(), 2u);
    EXPECT_EQ(font.children[0].name, "info");
    EXPECT_EQ(font.children[0].attribute("face"), "A & B");
    EXPECT_EQ(font.children[0].attribute("size"), "8");
    // attribute returns an optional that is empty for a name the element lacks; single and double
    // quotes both work.
    EXPECT_EQ(font.children[0].attribute("missing"), std::nullopt);
    const XmlElement& chars = font.children[1];
    ASSERT_EQ(chars.children.size(), 2u);
    EXPECT_EQ(chars.children[1].attribute("id"), "66");
    EXPECT_EQ(chars.children[1].attribute("x"), "1");
    EXPECT_EQ(chars.children[1].attributes.size(), 2u);
}

TEST(Xml, CharacterReferencesAreReadAndUnknownEntitiesAreLeftAlone) {
    const XmlElement doc = parseXml(R"(<a v="&#65;&#x42;&lt;&unknown;"/>)");
    // Decimal and hex character references and the predefined lt entity are decoded, while an
    // unknown entity stays exactly as written.
    EXPECT_EQ(doc.children[0].attribute("v"), "AB<&unknown;");
}

TEST(Xml, BadOrHostileTextIsAnErrorThatSaysWhy) {
    std::string deep, deepOk;
    // 50 000 levels, far past XML_MAX_DEPTH, while deepOk nests exactly to the limit.
    for (int i = 0; i < 50000; ++i) deep += "<a>";
    for (int i = 0; i < 50000; ++i) deep += "</a>";
    for (int i = 0; i < kit::XML_MAX_DEPTH; ++i) deepOk += "<a>";
    for (int i = 0; i < kit::XML_MAX_DEPTH; ++i) deepOk += "</a>";
    struct Case {
        const char* what;
        std::string xml;
        const char* says;
    };
    // Any document type declaration is refused with a message about the document type, whether it
    // defines entities that expand into each other, points outside the file or names an external
    // DTD; the binary case gives its length so the embedded zero bytes are kept.
    const std::vector<Case> cases = {
        {"empty", "", "cannot be read"},
        {"text only", "just words", "cannot be read"},
        {"cut short", "<font><chars><char id=\"65", "cannot be read"},
        {"mismatched", "<a><b></a></b>", "cannot be read"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11), "cannot be read"},
        {"entity bomb", "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY x \"xxxxxxxx\"><!ENTITY y \"&x;&x;&x;&x;\">]>"
                        "<a v=\"&y;\"/>", "document type"},
        {"external entity", "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>", "document type"},
        {"external dtd", "<!DOCTYPE a SYSTEM \"http://example.invalid/a.dtd\"><a/>", "document type"},
        {"too deep", deep, "nested deeper"},
    };
    for (const Case& c : cases) {
        try {
            parseXml(c.xml);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const kit::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.what << ": " << e.what();
        }
    }
    // The deepest nesting allowed is read whole.
    const XmlElement whole = parseXml(deepOk);
    const XmlElement* e = &whole;
    int depth = 0;
    while (!e->children.empty()) {
        e = &e->children[0];
        ++depth;
    }
    // Counting down from the wrapper, the chain is exactly XML_MAX_DEPTH elements long, so the
    // limit counts elements and the wrapper is not one of them.
    EXPECT_EQ(depth, kit::XML_MAX_DEPTH);
}

}  // namespace
