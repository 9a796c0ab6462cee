#pragma once
// Reads one row element of a table: its attributes, then its child elements in the order
// the table asks for them. Each child is read by advancing one node, taking the element's
// text when it has the expected name, and consuming one end tag; a child that is not there
// keeps its default. The first error (a number that does not parse, a desynchronised
// reader, malformed XML) is kept, and every later read just returns its default.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/xml/XmlReader.h"

class XmlRow {
public:
    XmlRow(platform::XmlReader& reader, std::string_view resource);

    // Attributes of the row element; absent gives nullopt, and 0 when read as a number.
    std::optional<std::string> Text(std::string_view attribute) const;
    int32_t Int(std::string_view attribute);

    // The next child element.
    std::optional<std::string> ChildText(std::string_view name, std::optional<std::string> fallback);
    int32_t ChildInt(std::string_view name, int32_t fallback);
    float ChildDecimal(std::string_view name, float fallback);
    float ChildWholeNumber(std::string_view name, float fallback);  // written as an integer, kept as float

    bool Failed() const { return !m_strError.empty(); }
    const std::string& Error() const { return m_strError; }

private:
    std::optional<std::string> NextChild(std::string_view name);
    template <typename Number, typename Parse>
    Number ChildNumber(std::string_view name, Number fallback, Parse parse, std::string_view kind);
    void FailNumber(int line, const std::string& text, std::string_view kind, std::string_view what);

    platform::XmlReader& m_reader;
    std::string m_strResource;
    std::string m_strError;
    int m_nChildLine = 0;  // where the child just read starts, for messages
};
