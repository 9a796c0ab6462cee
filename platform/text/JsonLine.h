#pragma once
// One JSON object on one line, written field by field and closed (with a line feed) when the
// writer goes. Values are JSON text already (JsonQuote, JsonNumber, "true", "null").

#include <ostream>
#include <string_view>

#include "platform/text/Json.h"

namespace platform {

enum class JsonSpacing {
    Compact,  // {"a":1,"b":2}
    Spaced,   // {"a": 1, "b": 2}
};

class JsonLine {
public:
    explicit JsonLine(std::ostream& out, JsonSpacing spacing = JsonSpacing::Compact) : m_out(out), m_spacing(spacing) {
        m_out << '{';
    }
    ~JsonLine() { m_out << "}\n"; }
    JsonLine(const JsonLine&) = delete;
    JsonLine& operator=(const JsonLine&) = delete;

    void Field(std::string_view key, std::string_view json) {
        const bool spaced = m_spacing == JsonSpacing::Spaced;
        if (!m_first) m_out << (spaced ? ", " : ",");
        m_out << JsonQuote(key) << (spaced ? ": " : ":") << json;
        m_first = false;
    }

private:
    std::ostream& m_out;
    const JsonSpacing m_spacing;
    bool m_first = true;
};

}  // namespace platform
