/*
 * Walks an XML document node by node, tracking depth, and hands each item element to the caller's
 * function. Depth decides what is allowed: the root at 0, items at 1, nothing deeper. The first
 * fault is stored in m_error, which ends the loop and becomes the result.
 */
#include "platform/audio/ElementList.h"

#include <algorithm>

#include "platform/text/TrimSpace.h"

namespace platform {

namespace {

// The document, read node by node; the first fault ends it.
class ListReader {
public:
    ListReader(std::string text, const std::string& documentName, ElementListForm form, const TakeListItem& take)
        : m_reader(std::move(text), documentName), m_document(documentName), m_form(form), m_take(take) {}

    std::optional<std::string> Read() {
        while (!m_error && m_reader.Read()) Step();
        // A read that returns false means either the end or malformed XML, so the reader is asked
        // which before a missing root is reported.
        if (!m_error && m_reader.Failed()) return m_reader.Error();
        if (!m_error && !m_sawRoot) m_error = m_document + ": no <" + std::string(m_form.root) + "> element";
        return m_error;
    }

private:
    void Step() {
        switch (m_reader.NodeType()) {
            case XmlNodeType::Element: return Element();
            case XmlNodeType::EndElement: --m_depth; return;
            case XmlNodeType::Text:
            case XmlNodeType::CData:
                if (!TrimSpace(m_reader.Value()).empty()) FailAt(TextLine(), "text outside any attribute");
                return;
            default: return;
        }
    }

    void Element() {
        // m_sawRoot makes a second root an unexpected element, even after the first has closed.
        if (m_depth == 0 && !m_sawRoot && m_reader.Name() == m_form.root) {
            m_sawRoot = true;
        } else if (m_depth == 1 && m_reader.Name() == m_form.item) {
            // The function gets the reader while it stands on the item, so the attributes must be
            // read during the call.
            if (std::optional<std::string> refused = m_take(m_reader)) return Fail(*refused);
        } else {
            return Fail("unexpected element <" + m_reader.Name() + ">");
        }
        // An element closed in its own tag brings no EndElement to lower the depth again, so it
        // must not raise it.
        if (!m_reader.IsEmptyElement()) ++m_depth;
    }

    void Fail(const std::string& message) { FailAt(m_reader.LineNumber(), message); }
    void FailAt(int line, const std::string& message) { m_error = m_document + " line " + std::to_string(line) + ": " + message; }

    // The reader gives a text node the line where it ends; its words start earlier by the line
    // breaks that follow them.
    int TextLine() const {
        const std::string& text = m_reader.Value();
        const size_t words = text.find_first_not_of(" \t\r\n");
        return m_reader.LineNumber() - static_cast<int>(std::count(text.begin() + static_cast<long>(words), text.end(), '\n'));
    }

    XmlReader m_reader;
    std::string m_document;
    ElementListForm m_form;
    // Held by reference: the caller's function must outlive the reader, which ReadElementList
    // ensures by finishing within its own call.
    const TakeListItem& m_take;
    std::optional<std::string> m_error;
    int m_depth = 0;  // open elements around the reader
    bool m_sawRoot = false;
};

}  // namespace

std::optional<std::string> ReadElementList(std::string text, const std::string& documentName, ElementListForm form,
                                           const TakeListItem& take) {
    return ListReader(std::move(text), documentName, form, take).Read();
}

}  // namespace platform
