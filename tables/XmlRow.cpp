/*
 * Reads a single row through the table's shared reader, attributes first and children after, since
 * each child read moves the reader on. Text and number reads alike pass through Failed(), so the
 * first error turns the rest of the row into defaults and the caller needs to check just once, at
 * the end.
 */
#include "tables/XmlRow.h"

#include "platform/text/NumberText.h"

XmlRow::XmlRow(platform::XmlReader& reader, std::string_view resource) : m_reader(reader), m_strResource(resource) {}

std::optional<std::string> XmlRow::Text(std::string_view attribute) const {
    return Failed() ? std::nullopt : m_reader.GetAttribute(attribute);
}

int32_t XmlRow::Int(std::string_view attribute) {
    const std::optional<std::string> text = Text(attribute);
    // An absent attribute is no error, but one that is present and does not parse fails the row.
    if (!text) return 0;
    if (auto value = platform::ParseInt32(*text)) return *value;
    FailNumber(m_reader.LineNumber(), *text, "32-bit integer", "attribute \"" + std::string(attribute) + "\"");
    return 0;
}

std::optional<std::string> XmlRow::NextChild(std::string_view name) {
    if (Failed()) return std::nullopt;
    if (!m_reader.Read()) {
        if (m_reader.Failed()) m_strError = m_reader.Error();
        return std::nullopt;  // the end of the document: the child keeps its default
    }
    std::optional<std::string> text;
    if (m_reader.IsStartElement(name)) {
        // Noted before ReadString moves the reader, so that a bad number is reported at the line
        // where its element starts.
        m_nChildLine = m_reader.LineNumber();
        text = m_reader.ReadString();
    }
    // Runs whether or not the name matched. If no end tag can be consumed, the error is kept and
    // the text just read is dropped.
    if (!m_reader.ReadEndElement()) m_strError = m_reader.Error();
    if (Failed()) return std::nullopt;
    return text;
}

std::optional<std::string> XmlRow::ChildText(std::string_view name, std::optional<std::string> fallback) {
    std::optional<std::string> text = NextChild(name);
    return text ? text : fallback;
}

template <typename Number, typename Parse>
Number XmlRow::ChildNumber(std::string_view name, Number fallback, Parse parse, std::string_view kind) {
    const std::optional<std::string> text = NextChild(name);
    if (!text) return fallback;
    // The cast lets ChildWholeNumber share this code: "12" is parsed as an integer and returned as
    // 12.0f.
    if (auto value = parse(*text)) return static_cast<Number>(*value);
    FailNumber(m_nChildLine, *text, kind, "<" + std::string(name) + ">");
    return fallback;
}

int32_t XmlRow::ChildInt(std::string_view name, int32_t fallback) {
    return ChildNumber(name, fallback, platform::ParseInt32, "32-bit integer");
}

float XmlRow::ChildDecimal(std::string_view name, float fallback) {
    return ChildNumber(name, fallback, platform::ParseDecimal, "decimal number");
}

float XmlRow::ChildWholeNumber(std::string_view name, float fallback) {
    return ChildNumber(name, fallback, platform::ParseInt32, "whole number");
}

void XmlRow::FailNumber(int line, const std::string& text, std::string_view kind, std::string_view what) {
    if (Failed()) return;
    m_strError = m_strResource + " line " + std::to_string(line) + ": \"" + text + "\" in " + std::string(what) +
                 " is not a " + std::string(kind);
}
