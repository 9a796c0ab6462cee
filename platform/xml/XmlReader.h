#pragma once
// A forward-only XML reader over libxml2's text reader, shaped after what the table loaders
// need: step one node, look at it, pull an element's text, consume an end tag.
//
// Errors are sticky: after malformed XML (or a failed ReadEndElement) Failed() is true,
// Error() says why and where, and every further Read() returns false.
//
// Every length is bounded before anyone uses it: a name, an attribute's value, a text node and
// the attributes of one element past the limits below are an error at their line.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// A name content gives in a value (an object, a picture, a weapon, a template path): a file name
// is formed from some, and the file system refuses long ones.
inline constexpr size_t kMaxContentNameChars = 128;

enum class XmlNodeType {
    None,  // before the first Read() and after the end of the document
    Element,
    EndElement,
    Text,
    CData,
    Whitespace,  // white space between markup, significant or not
    Comment,
    ProcessingInstruction,
    DocumentType,
    Other,  // entity references and the rest: content the tables never use
};

class XmlReader {
public:
    static constexpr size_t kMaxNameChars = 64;         // an element's or an attribute's name
    static constexpr size_t kMaxAttributeChars = 1024;  // the longest the content writes is under 200
    static constexpr size_t kMaxTextChars = 4096;       // a table's comment is a few sentences
    static constexpr size_t kMaxAttributes = 64;        // of one element

    // Parses text held in memory; documentName appears in error messages.
    XmlReader(std::string text, std::string documentName);
    ~XmlReader();
    XmlReader(const XmlReader&) = delete;
    XmlReader& operator=(const XmlReader&) = delete;

    // Advances one node. False at the end of the document or on an error.
    bool Read();
    bool IsEOF() const { return m_bEOF; }
    bool Failed() const { return !m_strError.empty(); }
    const std::string& Error() const { return m_strError; }

    XmlNodeType NodeType() const { return m_eType; }
    const std::string& Name() const { return m_strName; }
    const std::string& Value() const { return m_strValue; }  // text of a text-like node
    bool IsEmptyElement() const { return m_bEmpty; }
    int LineNumber() const { return m_nLine; }

    // Attribute of the element the reader stands on; absent gives nullopt.
    std::optional<std::string> GetAttribute(std::string_view name) const;
    // Every attribute of the element the reader stands on, in document order.
    std::vector<std::pair<std::string, std::string>> GetAttributes() const;

    // Skips white space, comments, processing instructions and the document type.
    XmlNodeType MoveToContent();
    // MoveToContent, then: does the reader stand on a start element of this name?
    bool IsStartElement(std::string_view name);
    // On an element: its text content (text, CDATA and white space up to the first markup);
    // the reader is left on that markup, normally the element's end tag. On a text node:
    // the text from here on. Elsewhere: the empty text.
    std::string ReadString();
    // MoveToContent, then consumes one end tag (or the empty element ReadString just read).
    // Anything else is an error naming what was found.
    bool ReadEndElement();

    // A short description of the current node for messages: <name>, </name>, text "..."
    std::string Describe() const;

private:
    void Fail(std::string message);
    void CacheNode();
    // The first length of the node just cached that is past its limit, as a message.
    std::string LengthFault() const;

    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::string m_strDocument;
    std::string m_strError;
    XmlNodeType m_eType = XmlNodeType::None;
    std::string m_strName;
    std::string m_strValue;
    bool m_bEmpty = false;
    bool m_bEOF = false;
    bool m_bEmptyRead = false;  // ReadString took the text of the empty element we stand on
    int m_nLine = 0;
};

}  // namespace platform
