#pragma once
// Reads one row element of a table: its attributes, then its child elements in the order
// the table asks for them. Each child is read by advancing one node, taking the element's
// text when it has the expected name, and consuming one end tag; a child that is not there
// keeps its default. The first error (a number that does not parse or is out of its range, a
// name past kMaxContentNameChars, a desynchronised reader, malformed XML) is kept, and every
// later read just returns its default.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/xml/XmlReader.h"

// The plausible values of a number the game reads.
struct NumberRange {
    double min = 0;
    double max = 0;
};
inline constexpr NumberRange kAnyInt32{-2147483648.0, 2147483647.0};
// A price, damage, health, a speed, a count or a time: never negative, and far below a billion.
inline constexpr NumberRange kAmount{0, 1e9};

class XmlRow {
public:
    XmlRow(platform::XmlReader& reader, std::string_view resource);

    // Attributes of the row element; absent gives nullopt, and 0 when read as a number.
    std::optional<std::string> Text(std::string_view attribute) const;
    // A text attribute that names something (a weapon, a picture): at most kMaxContentNameChars.
    std::optional<std::string> Name(std::string_view attribute);
    int32_t Int(std::string_view attribute, NumberRange range = kAnyInt32);

    // The next child element.
    std::optional<std::string> ChildText(std::string_view name, std::optional<std::string> fallback);
    int32_t ChildInt(std::string_view name, int32_t fallback, NumberRange range = kAnyInt32);
    float ChildDecimal(std::string_view name, float fallback, NumberRange range = kAnyInt32);
    float ChildWholeNumber(std::string_view name, float fallback, NumberRange range = kAnyInt32);  // written as an integer, kept as float

    bool Failed() const { return !m_strError.empty(); }
    const std::string& Error() const { return m_strError; }

private:
    std::optional<std::string> NextChild(std::string_view name);
    template <typename Number, typename Parse>
    Number ChildNumber(std::string_view name, Number fallback, Parse parse, std::string_view kind, NumberRange range);
    // The value when it parses and lies in range; else the fallback, with the fault kept.
    template <typename Number>
    Number Checked(std::optional<Number> value, Number fallback, NumberRange range, int line, const std::string& text,
                   std::string_view kind, std::string_view what);
    void Fail(int line, const std::string& message);

    platform::XmlReader& m_reader;
    std::string m_strResource;
    std::string m_strError;
    int m_nChildLine = 0;  // where the child just read starts, for messages
};
