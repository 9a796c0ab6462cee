/*
 * Steps through an XML document held in memory and keeps a copy of the current node's type, name,
 * value and line. Read drives libxml2, CacheNode copies the node out, and LengthFault checks it
 * against the limits before Read reports success. MoveToContent, ReadString and ReadEndElement are
 * built on Read, so they share its cached node and its sticky error. A caller must Read once
 * before looking at a node, and attributes are fetched from libxml2 while the reader stands on
 * their element.
 */
#include "platform/xml/XmlReader.h"

#include <libxml/xmlreader.h>

#include <climits>
#include <string>

namespace platform {

struct XmlReader::Impl {
    std::string text;  // libxml2 reads from this buffer; it must outlive the reader
    xmlTextReaderPtr reader = nullptr;
    std::string parseError;  // first error libxml2 reported, with its line

    // The body runs before the members are destroyed, so the reader is freed while its text buffer
    // still exists.
    ~Impl() {
        if (reader != nullptr) xmlFreeTextReader(reader);
    }
};

namespace {

// Entities are not expanded and nothing is fetched: a table is plain text and markup.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// Called by libxml2 during a read. Warnings are ignored and only the first error is kept; Read
// picks it up from parseError once libxml2 returns.
void OnParseError(void* userData, xmlErrorPtr error) {
    auto* firstError = static_cast<std::string*>(userData);
    if (error == nullptr || error->level < XML_ERR_ERROR || !firstError->empty()) return;
    std::string message = error->message != nullptr ? error->message : "malformed XML";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    for (char& c : message) {
        if (c == '\n') c = ' ';  // one line per error
    }
    *firstError = "line " + std::to_string(error->line) + ": " + message;
}

XmlNodeType ToNodeType(int type) {
    switch (type) {
        case XML_READER_TYPE_ELEMENT: return XmlNodeType::Element;
        case XML_READER_TYPE_END_ELEMENT: return XmlNodeType::EndElement;
        case XML_READER_TYPE_TEXT: return XmlNodeType::Text;
        case XML_READER_TYPE_CDATA: return XmlNodeType::CData;
        case XML_READER_TYPE_WHITESPACE:
        case XML_READER_TYPE_SIGNIFICANT_WHITESPACE: return XmlNodeType::Whitespace;
        case XML_READER_TYPE_COMMENT: return XmlNodeType::Comment;
        case XML_READER_TYPE_PROCESSING_INSTRUCTION:
        case XML_READER_TYPE_XML_DECLARATION: return XmlNodeType::ProcessingInstruction;
        case XML_READER_TYPE_DOCUMENT_TYPE: return XmlNodeType::DocumentType;
        // MoveToContent does not skip Other and ReadString does not collect it, so such a node
        // ends a text and makes ReadEndElement fail.
        default: return XmlNodeType::Other;
    }
}

bool IsTextLike(XmlNodeType type) {
    return type == XmlNodeType::Text || type == XmlNodeType::CData || type == XmlNodeType::Whitespace;
}

// A std::string must not be built from a null pointer, which libxml2 returns for a node without a
// name or value.
std::string AsString(const xmlChar* text) { return text != nullptr ? reinterpret_cast<const char*>(text) : ""; }

}  // namespace

// Problems found here are recorded rather than thrown, so a caller learns of them from Failed() or
// the first Read(). The libxml2 reader may then be null, which is why the methods that use it test
// Failed() first.
XmlReader::XmlReader(std::string text, std::string documentName)
    : m_impl(std::make_unique<Impl>()), m_strDocument(std::move(documentName)) {
    m_impl->text = std::move(text);
    if (m_impl->text.find_first_not_of(" \t\r\n") == std::string::npos) {
        Fail("line 1: the document is empty");
        return;
    }
    // xmlReaderForMemory takes the size as an int, so a larger size would not survive the cast.
    if (m_impl->text.size() > static_cast<size_t>(INT_MAX)) {
        Fail("the document is too large");
        return;
    }
    m_impl->reader = xmlReaderForMemory(m_impl->text.data(), static_cast<int>(m_impl->text.size()),
                                        m_strDocument.c_str(), "UTF-8", kParseOptions);
    if (m_impl->reader == nullptr) {
        Fail("cannot start the XML reader");
        return;
    }
    // The handler keeps a pointer to parseError, whose address stays fixed because Impl is on the
    // heap.
    xmlTextReaderSetStructuredErrorHandler(m_impl->reader, OnParseError, &m_impl->parseError);
}

// Defined here because unique_ptr needs the complete Impl to delete it.
XmlReader::~XmlReader() = default;

void XmlReader::Fail(std::string message) {
    if (m_strError.empty()) m_strError = m_strDocument + " " + std::move(message);
}

bool XmlReader::Read() {
    // The mark ReadString leaves on an empty element holds only until the next step.
    m_bEmptyRead = false;
    if (Failed() || m_bEOF) return false;
    const int status = xmlTextReaderRead(m_impl->reader);
    // A reported error counts even when libxml2 still delivers a node.
    if (status == 1 && m_impl->parseError.empty()) {
        CacheNode();
        // This comes after CacheNode because both the check and the message use the cached fields.
        if (const std::string fault = LengthFault(); !fault.empty()) {
            Fail("line " + std::to_string(m_nLine) + ": " + fault);
            return false;
        }
        return true;
    }
    // At the end or after a parse error the old node is cleared, so that the loops in
    // MoveToContent and ReadString cannot take it for a current one.
    m_eType = XmlNodeType::None;
    m_strName.clear();
    m_strValue.clear();
    m_bEmpty = false;
    if (status == 0 && m_impl->parseError.empty()) {
        m_bEOF = true;
    } else {
        // Without a message from libxml2, the line of the last cached node has to serve.
        Fail(m_impl->parseError.empty() ? "line " + std::to_string(m_nLine) + ": malformed XML" : m_impl->parseError);
    }
    return false;
}

void XmlReader::CacheNode() {
    xmlTextReaderPtr reader = m_impl->reader;
    m_eType = ToNodeType(xmlTextReaderNodeType(reader));
    m_strName = AsString(xmlTextReaderConstName(reader));
    m_strValue = AsString(xmlTextReaderConstValue(reader));
    m_bEmpty = xmlTextReaderIsEmptyElement(reader) == 1;
    const xmlNodePtr node = xmlTextReaderCurrentNode(reader);
    const long line = node != nullptr ? xmlGetLineNo(node) : -1;
    // When the node has no usable line number, the parser's own position stands in.
    m_nLine = line > 0 ? static_cast<int>(line) : xmlTextReaderGetParserLineNumber(reader);
}

std::string XmlReader::LengthFault() const {
    // The limit itself is allowed: a text of 4096 passes and one of 4097 is a fault. The lengths
    // are byte counts of the UTF-8 text.
    const auto tooLong = [](const std::string& what, size_t length, size_t limit) {
        if (length <= limit) return std::string();
        return what + " is " + std::to_string(length) + " characters long; the limit is " + std::to_string(limit);
    };
    if (m_strName.size() > kMaxNameChars) return tooLong("a name", m_strName.size(), kMaxNameChars);
    // A comment is never read, so it may run long; text is.
    const bool text = m_eType == XmlNodeType::Text || m_eType == XmlNodeType::CData;
    if (text && m_strValue.size() > kMaxTextChars) return tooLong("a text", m_strValue.size(), kMaxTextChars);
    if (m_eType != XmlNodeType::Element) return {};
    xmlTextReaderPtr reader = m_impl->reader;
    const int count = xmlTextReaderAttributeCount(reader);
    if (count > static_cast<int>(kMaxAttributes)) {
        return "<" + m_strName + "> has " + std::to_string(count) + " attributes; the limit is " + std::to_string(kMaxAttributes);
    }
    std::string fault;
    // This moves libxml2's cursor from the element onto its attributes, and the loop stops at the
    // first fault.
    for (int more = xmlTextReaderMoveToFirstAttribute(reader); more == 1 && fault.empty();
         more = xmlTextReaderMoveToNextAttribute(reader)) {
        const std::string name = AsString(xmlTextReaderConstName(reader));
        const size_t length = AsString(xmlTextReaderConstValue(reader)).size();
        fault = name.size() > kMaxNameChars ? tooLong("the attribute name \"" + name.substr(0, kMaxNameChars) + "...\"",
                                                      name.size(), kMaxNameChars)
                                            : tooLong("the attribute \"" + name + "\"", length, kMaxAttributeChars);
    }
    // Without this step back, later calls would find the cursor on an attribute instead of the
    // element.
    xmlTextReaderMoveToElement(reader);
    return fault;
}

std::optional<std::string> XmlReader::GetAttribute(std::string_view name) const {
    if (Failed() || m_eType != XmlNodeType::Element) return std::nullopt;
    // libxml2 needs a terminated string, which a string_view does not promise.
    const std::string key(name);
    xmlChar* value = xmlTextReaderGetAttribute(m_impl->reader, reinterpret_cast<const xmlChar*>(key.c_str()));
    if (value == nullptr) return std::nullopt;
    std::string result = AsString(value);
    // libxml2 hands over its own allocation, which the caller must release with xmlFree.
    xmlFree(value);
    return result;
}

std::vector<std::pair<std::string, std::string>> XmlReader::GetAttributes() const {
    std::vector<std::pair<std::string, std::string>> attributes;
    if (Failed() || m_eType != XmlNodeType::Element) return attributes;
    xmlTextReaderPtr reader = m_impl->reader;
    for (int more = xmlTextReaderMoveToFirstAttribute(reader); more == 1; more = xmlTextReaderMoveToNextAttribute(reader)) {
        attributes.emplace_back(AsString(xmlTextReaderConstName(reader)), AsString(xmlTextReaderConstValue(reader)));
    }
    xmlTextReaderMoveToElement(reader);  // back on the element, as the other calls expect
    return attributes;
}

XmlNodeType XmlReader::MoveToContent() {
    // A reader already on content does not move, so asking again, as with several IsStartElement
    // calls in a row, consumes nothing.
    while (m_eType == XmlNodeType::Whitespace || m_eType == XmlNodeType::Comment ||
           m_eType == XmlNodeType::ProcessingInstruction || m_eType == XmlNodeType::DocumentType) {
        if (!Read()) break;
    }
    return m_eType;
}

bool XmlReader::IsStartElement(std::string_view name) {
    return MoveToContent() == XmlNodeType::Element && m_strName == name;
}

std::string XmlReader::ReadString() {
    if (m_eType == XmlNodeType::Element) {
        if (m_bEmpty) {
            // An empty element has no end tag node. The reader stays on it, and this flag lets
            // ReadEndElement step past it as if it had one.
            m_bEmptyRead = true;
            return {};
        }
        if (!Read()) return {};
    }
    std::string text;
    // Any other node ends the text, even a comment: "ab<!-- x -->cd" yields "ab" and leaves the
    // reader on the comment.
    while (IsTextLike(m_eType)) {
        text += m_strValue;
        if (!Read()) break;
    }
    return text;
}

bool XmlReader::ReadEndElement() {
    if (m_bEmptyRead) return Read() || IsEOF();
    if (MoveToContent() != XmlNodeType::EndElement) {
        Fail("line " + std::to_string(m_nLine) + ": expected an end tag, found " + Describe());
        return false;
    }
    // After the root's end tag Read() returns false because the document is over, which still
    // counts as success; an error leaves IsEOF() false.
    return Read() || IsEOF();
}

std::string XmlReader::Describe() const {
    switch (m_eType) {
        case XmlNodeType::Element: return "<" + m_strName + ">";
        case XmlNodeType::EndElement: return "</" + m_strName + ">";
        case XmlNodeType::None: return m_bEOF ? "the end of the document" : "nothing";
        default: {
            constexpr size_t kMaxShown = 40;
            std::string shown = m_strValue.substr(0, kMaxShown);
            // A value of 50 characters is shown as its first 40 followed by "...", which keeps
            // messages short.
            if (m_strValue.size() > kMaxShown) shown += "...";
            return "text \"" + shown + "\"";
        }
    }
}

}  // namespace platform
