/*
 * Checks a forward-only XML reader that is built from a string and a document name and then moved
 * from node to node. Some tests drain it with Read until it returns false, then use IsEOF, Failed
 * or Error to tell a finished document from a broken one. Others step through children the way a
 * data loader would: IsStartElement finds the child, ReadString takes its text and stops on the
 * end tag, and ReadEndElement moves past that tag. That order matters, because each call relies on
 * the node the previous one left current.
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
    // Read returns false both at the end and on an error, so the loop alone can't tell them apart;
    // the IsEOF check below does.
    while (reader.Read()) {
        switch (reader.NodeType()) {
            // An empty element gets a trailing slash because it is visited once, with no
            // EndElement node after it: <c/> yields "<c/" and nothing more.
            case XmlNodeType::Element: nodes.push_back("<" + reader.Name() + (reader.IsEmptyElement() ? "/" : "")); break;
            case XmlNodeType::EndElement: nodes.push_back("</" + reader.Name()); break;
            case XmlNodeType::Text: nodes.push_back("text:" + reader.Value()); break;
            case XmlNodeType::Whitespace: nodes.push_back("ws"); break;
            case XmlNodeType::Comment: nodes.push_back("comment"); break;
            default: nodes.push_back("other"); break;
        }
    }
    // A non-fatal check, so the nodes gathered before a failure are still returned and compared.
    EXPECT_TRUE(reader.IsEOF()) << reader.Error();
    return nodes;
}

}  // namespace

TEST(XmlReader, ReadVisitsEveryNodeWhitespaceAndCommentsIncluded) {
    // A run of white space is one node: the newline and space after <a> give a single "ws".
    const std::vector<std::string> expected = {"<a", "ws", "comment", "ws", "<b", "text:1", "</b", "ws", "<c/", "</a"};
    EXPECT_EQ(Walk("<a>\n <!-- note -->\n <b>1</b>\n<c/></a>"), expected);
}

TEST(XmlReader, AttributesAreDecodedAndAbsentOnesAreNull) {
    XmlReader reader(R"(<w id="7" name="A &amp; B" empty=""/>)", "doc");
    ASSERT_TRUE(reader.Read());
    EXPECT_EQ(reader.GetAttribute("id"), "7");
    EXPECT_EQ(reader.GetAttribute("name"), "A & B");
    // An attribute that is present but empty must stay distinct from an absent one, which is
    // nullopt.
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
    // ReadEndElement left the reader on the white space after </reload>; this moves it on to
    // <refire>.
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
    // With no separate end tag to find, the empty element itself is accepted and the reader moves
    // one node on.
    ASSERT_TRUE(reader.ReadEndElement());
    EXPECT_EQ(reader.NodeType(), XmlNodeType::Whitespace);  // past <comment/>, not past </w>
}

TEST(XmlReader, EndTagExpectedButOtherNodeFoundIsAStickyError) {
    XmlReader reader("<w>\n<reload>1</reload><refire>2</refire></w>", "weapon_data");
    ASSERT_TRUE(reader.Read());
    ASSERT_TRUE(reader.Read());
    ASSERT_TRUE(reader.IsStartElement("reload"));
    // The text isn't needed, but the call is: it moves the reader from the start tag to the end
    // tag that ReadEndElement expects.
    reader.ReadString();
    ASSERT_TRUE(reader.ReadEndElement());  // now on <refire>, no white space between
    ASSERT_TRUE(reader.Read());            // into refire's text
    EXPECT_FALSE(reader.IsStartElement("refire"));
    EXPECT_FALSE(reader.ReadEndElement());
    EXPECT_EQ(reader.Error(), "weapon_data line 2: expected an end tag, found text \"2\"");
    // Nodes remain in the document, yet reading can't resume after an error.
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
        while (reader.Read()) {
        }
        EXPECT_TRUE(reader.Failed()) << c.xml;
        EXPECT_FALSE(reader.IsEOF()) << c.xml;
        // rfind with position 0 tests for a prefix, so rows that give only the line leave the rest
        // of the message open.
        EXPECT_EQ(reader.Error().rfind(c.lineText, 0), 0u) << reader.Error();
    }
}

TEST(XmlReader, NeverExpandsExternalEntities) {
    XmlReader reader("<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/hostname\">]><a>[&e;]</a>", "doc");
    std::string text;
    while (reader.Read()) {
        // Appended, since the entity reference may split the text into several nodes; an expanded
        // entity would show up between the brackets.
        if (reader.NodeType() == XmlNodeType::Text) text += reader.Value();
    }
    EXPECT_EQ(text, "[]");
}

// Each length just at its limit reads; one past it is an error at its line that names the limit.
TEST(XmlReader, LengthsPastTheirLimitsAreErrorsAtTheirLine) {
    // Numbered names keep the attributes distinct, as XML forbids repeating one in an element: a
    // count of 2 gives a0 and a1.
    const auto attributes = [](size_t count) {
        std::string text;
        for (size_t i = 0; i < count; ++i) text += " a" + std::to_string(i) + "=\"\"";
        return text;
    };
    // Exactly at the limit, so one more "n" in a row below makes 65 characters against 64.
    const std::string longName(XmlReader::kMaxNameChars, 'n');
    // Inputs are sized from the reader's constants but the messages spell the numbers out, so
    // changing a limit also means changing the expected text.
    const struct {
        std::string element;  // the second line of the document
        std::string error;    // empty: it reads
    } cases[] = {
        {"<" + longName + "/>", ""},
        {"<" + longName + "n/>", "doc line 2: a name is 65 characters long; the limit is 64"},
        {"<w " + longName + "=\"\"/>", ""},
        {"<w " + longName + "n=\"\"/>", "doc line 2: the attribute name \"" + longName + "...\" is 65 characters long; the limit is 64"},
        {"<w v=\"" + std::string(XmlReader::kMaxAttributeChars, 'v') + "\"/>", ""},
        {"<w v=\"" + std::string(XmlReader::kMaxAttributeChars + 1, 'v') + "\"/>",
         "doc line 2: the attribute \"v\" is 1025 characters long; the limit is 1024"},
        {"<w v=\"" + std::string(200000, 'v') + "\"/>", "doc line 2: the attribute \"v\" is 200000 characters long; the limit is 1024"},
        {"<w>" + std::string(XmlReader::kMaxTextChars, 't') + "</w>", ""},
        {"<w>" + std::string(XmlReader::kMaxTextChars + 1, 't') + "</w>", "doc line 2: a text is 4097 characters long; the limit is 4096"},
        {"<w" + attributes(XmlReader::kMaxAttributes) + "/>", ""},
        {"<w" + attributes(XmlReader::kMaxAttributes + 1) + "/>", "doc line 2: <w> has 65 attributes; the limit is 64"},
        {"<!--" + std::string(100000, 'c') + "-->", ""},  // a comment is never read
    };
    for (const auto& c : cases) {
        // Cut to 80 characters, as some rows are up to 200000 long.
        SCOPED_TRACE(c.element.substr(0, 80));
        XmlReader reader("<doc>\n" + c.element + "\n</doc>", "doc");
        while (reader.Read()) {
        }
        EXPECT_EQ(reader.Error(), c.error);
        EXPECT_EQ(reader.IsEOF(), c.error.empty());
    }
}
