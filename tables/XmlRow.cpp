/*
 * Turns the attributes and children of one row element into checked values, and words the error
 * when one is refused. Attributes are read from the element the reader stands on, so a table must
 * ask for them before its first child, which moves the reader on. Child reads go through
 * NextChild, and numbers from attributes and children alike meet in Checked, which returns the
 * value or the fallback.
 */
#include "tables/XmlRow.h"

#include "platform/text/NumberText.h"

namespace {

// std::to_string writes six decimals, so 1e9 starts as "1000000000.000000". The loop stops once
// the point is gone, which keeps the zeros of the whole part: "1000000000".
std::string Shown(double number) {
    std::string text = std::to_string(number);
    while (text.find('.') != std::string::npos && (text.back() == '0' || text.back() == '.')) text.pop_back();
    return text;
}

}  // namespace

XmlRow::XmlRow(platform::XmlReader& reader, std::string_view resource) : m_reader(reader), m_strResource(resource) {}

std::optional<std::string> XmlRow::Text(std::string_view attribute) const {
    return Failed() ? std::nullopt : m_reader.GetAttribute(attribute);
}

std::optional<std::string> XmlRow::Name(std::string_view attribute) {
    std::optional<std::string> text = Text(attribute);
    if (!text || text->size() <= platform::kMaxContentNameChars) return text;
    Fail(m_reader.LineNumber(), "attribute \"" + std::string(attribute) + "\" is " + std::to_string(text->size()) +
                                    " characters long; the limit is " + std::to_string(platform::kMaxContentNameChars));
    return std::nullopt;
}

int32_t XmlRow::Int(std::string_view attribute, NumberRange range) {
    const std::optional<std::string> text = Text(attribute);
    // An absent attribute gives 0 without a range check, even where the range would exclude 0.
    if (!text) return 0;
    return Checked(platform::ParseInt32(*text), 0, range, m_reader.LineNumber(), *text, "32-bit integer",
                   "attribute \"" + std::string(attribute) + "\"");
}

std::optional<std::string> XmlRow::NextChild(std::string_view name) {
    if (Failed()) return std::nullopt;
    if (!m_reader.Read()) {
        if (m_reader.Failed()) m_strError = m_reader.Error();
        return std::nullopt;  // the end of the document: the child keeps its default
    }
    std::optional<std::string> text;
    if (m_reader.IsStartElement(name)) {
        // Noted before ReadString moves the reader on, so that a message names the line where the
        // child starts.
        m_nChildLine = m_reader.LineNumber();
        text = m_reader.ReadString();
    }
    if (!m_reader.ReadEndElement()) m_strError = m_reader.Error();
    if (Failed()) return std::nullopt;
    return text;
}

std::optional<std::string> XmlRow::ChildText(std::string_view name, std::optional<std::string> fallback) {
    std::optional<std::string> text = NextChild(name);
    return text ? text : fallback;
}

template <typename Number, typename Parse>
Number XmlRow::ChildNumber(std::string_view name, Number fallback, Parse parse, std::string_view kind, NumberRange range) {
    const std::optional<std::string> text = NextChild(name);
    if (!text) return fallback;
    const auto parsed = parse(*text);
    // The cast comes before the range check, so Checked tests the very value that is returned.
    const std::optional<Number> value = parsed ? std::optional<Number>(static_cast<Number>(*parsed)) : std::nullopt;
    return Checked(value, fallback, range, m_nChildLine, *text, kind, "<" + std::string(name) + ">");
}

template <typename Number>
Number XmlRow::Checked(std::optional<Number> value, Number fallback, NumberRange range, int line, const std::string& text,
                       std::string_view kind, std::string_view what) {
    if (!value) {
        // The test below is a negated "inside" rather than "below min or above max" because every
        // comparison with NaN is false: this way NaN is refused. Both ends belong to the range, so
        // with kAmount 0 passes and -5 fails.
        Fail(line, "\"" + text + "\" in " + std::string(what) + " is not a " + std::string(kind));
    } else if (!(*value >= range.min && *value <= range.max)) {
        Fail(line, "\"" + text + "\" in " + std::string(what) + " is out of range: expected " + Shown(range.min) + " to " +
                       Shown(range.max));
    } else {
        return *value;
    }
    return fallback;
}

int32_t XmlRow::ChildInt(std::string_view name, int32_t fallback, NumberRange range) {
    return ChildNumber(name, fallback, platform::ParseInt32, "32-bit integer", range);
}

float XmlRow::ChildDecimal(std::string_view name, float fallback, NumberRange range) {
    return ChildNumber(name, fallback, platform::ParseDecimal, "decimal number", range);
}

// Parsed as an integer and then stored as a float, which is exact up to 16777216.
float XmlRow::ChildWholeNumber(std::string_view name, float fallback, NumberRange range) {
    return ChildNumber(name, fallback, platform::ParseInt32, "whole number", range);
}

// The first error wins, since later ones may only follow from it.
void XmlRow::Fail(int line, const std::string& message) {
    if (Failed()) return;
    m_strError = m_strResource + " line " + std::to_string(line) + ": " + message;
}
