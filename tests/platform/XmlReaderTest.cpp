/*
 * Runs the XML reader over short documents held in strings and checks the nodes, attributes, text
 * and errors it reports. A new reader stands before the first node, so Read has to come before any
 * question about the root. ReadString and ReadEndElement move the same cursor as Read, so the
 * order of calls in a test is part of what it checks. The second constructor argument is the label
 * that begins the error messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/xml/XmlReader.h"

using platform::XmlNodeType;
using platform::XmlReader;

namespace {

// Every node the reader visits, as "kind:name" or "kind:value".
std::vector<std::string> Walk(const std::string& xml) {
    XmlReader reader(xml, "doc");
    std::vector<std::string> nodes;
    while (reader.Read()) {
        switch (reader.NodeType()) {
            // An empty element has no EndElement of its own, so the slash is its only mark: <c/>
            // gives "<c/" and no "</c".
            case XmlNodeType::Element: nodes.push_back("<" + reader.Name() + (reader.IsEmptyElement() ? "/" : "")); break;
            case XmlNodeType::EndElement: nodes.push_back("</" + reader.Name()); break;
            case XmlNodeType::Text: nodes.push_back("text:" + reader.Value()); break;
            case XmlNodeType::Whitespace: nodes.push_back("ws"); break;
            case XmlNodeType::Comment: nodes.push_back("comment"); break;
            default: nodes.push_back("other"); break;
        }
    }
    // Read returns false both at the end and on an error, and IsEOF tells the two apart. EXPECT
    // lets the nodes gathered so far still be returned and compared.
    EXPECT_TRUE(reader.IsEOF()) << reader.Error();
    return nodes;
}

}  // namespace

TEST(XmlReader, ReadVisitsEveryNodeWhitespaceAndCommentsIncluded) {
    const std::vector<std::string> expected = {"<a", "ws", "comment", "ws", "<b", "text:1", "</b", "ws", "<c/", "</a"};
    EXPECT_EQ(Walk("<a>\n <!-- note -->\n <b>1</b>\n<c/></a>"), expected);
}

TEST(XmlReader, AttributesAreDecodedAndAbsentOnesAreNull) {
    XmlReader reader(R"(<w id="7" name="A &amp; B" empty=""/>)", "doc");
    ASSERT_TRUE(reader.Read());
    EXPECT_EQ(reader.GetAttribute("id"), "7");
    EXPECT_EQ(reader.GetAttribute("name"), "A & B");
    EXPECT_EQ(reader.GetAttribute("empty"), "");
    EXPECT_EQ(reader.GetAttribute("price"), std::nullopt);
}

TEST(XmlReader, ChildReadTakesTextAndConsumesItsEndTag) {
    XmlReader reader("<w>\n  <!-- c -->\n  <reload>1.5</reload>\n  <refire><![CDATA[0.]]>25</refire>\n</w>", "doc");
    ASSERT_TRUE(reader.Read());
    ASSERT_TRUE(reader.Read());                   // the white space after <w>
    ASSERT_TRUE(reader.IsStartElement("reload"));  // skips white space and the comment
    EXPECT_EQ(reader.ReadString(), "1.5");
    EXPECT_EQ(reader.NodeType(), XmlNodeType::EndElement);
    ASSERT_TRUE(reader.ReadEndElement());
    // ReadEndElement stopped on the white space after </reload>, so this Read lands on <refire>.
    ASSERT_TRUE(reader.Read());
    ASSERT_TRUE(reader.IsStartElement("refire"));
    EXPECT_EQ(reader.ReadString(), "0.25");  // text and CDATA run together
    EXPECT_TRUE(reader.ReadEndElement());
    EXPECT_FALSE(reader.Failed());
}

TEST(XmlReader, EmptyElementHasEmptyTextAndIsItsOwnEndTag) {
    XmlReader reader("<w><comment/>\n</w>", "doc");
    ASSERT_TRUE(reader.Read());
    ASSERT_TRUE(reader.Read());
    ASSERT_TRUE(reader.IsStartElement("comment"));
    EXPECT_EQ(reader.ReadString(), "");
    ASSERT_TRUE(reader.ReadEndElement());
    EXPECT_EQ(reader.NodeType(), XmlNodeType::Whitespace);  // past <comment/>, not past </w>
}

TEST(XmlReader, EndTagExpectedButOtherNodeFoundIsAStickyError) {
    XmlReader reader("<w>\n<reload>1</reload><refire>2</refire></w>", "weapon_data");
    ASSERT_TRUE(reader.Read());
    ASSERT_TRUE(reader.Read());
    ASSERT_TRUE(reader.IsStartElement("reload"));
    reader.ReadString();
    ASSERT_TRUE(reader.ReadEndElement());  // now on <refire>, no white space between
    ASSERT_TRUE(reader.Read());            // into refire's text
    // Text that is not white space isn't skipped, so the reader stays on "2" and the next call
    // reports it.
    EXPECT_FALSE(reader.IsStartElement("refire"));
    EXPECT_FALSE(reader.ReadEndElement());
    EXPECT_EQ(reader.Error(), "weapon_data line 2: expected an end tag, found text \"2\"");
    // Nodes remain after the failure, yet Read gives no more of them.
    EXPECT_FALSE(reader.Read());
}

TEST(XmlReader, MalformedAndTruncatedDocumentsFailWithTheirLine) {
    const struct {
        const char* xml;
        const char* lineText;
    } cases[] = {
        {"<a>\n<b></a>", "doc line 2:"},
        {"<a>\n<b>1</b>\n", "doc line 2:"},  // cut short: the root is never closed
        {"", "doc line 1: the document is empty"},
        {"<a x=1/>", "doc line 1:"},
        {"<a>\xff</a>", "doc line 1:"},  // not UTF-8
    };
    for (const auto& c : cases) {
        XmlReader reader(c.xml, "doc");
        // The fault may lie behind good nodes, as <a> comes before the wrong end tag, so the
        // reader is run until it stops.
        while (reader.Read()) {
        }
        EXPECT_TRUE(reader.Failed()) << c.xml;
        EXPECT_FALSE(reader.IsEOF()) << c.xml;
        // rfind from position 0 can match only at the start, which makes this a prefix check.
        EXPECT_EQ(reader.Error().rfind(c.lineText, 0), 0u) << reader.Error();
    }
}

TEST(XmlReader, NeverExpandsExternalEntities) {
    XmlReader reader("<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/hostname\">]><a>[&e;]</a>", "doc");
    std::string text;
    while (reader.Read()) {
        // The text may arrive in pieces on either side of the reference, so they are joined.
        if (reader.NodeType() == XmlNodeType::Text) text += reader.Value();
    }
    EXPECT_EQ(text, "[]");
}
