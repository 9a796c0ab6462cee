#pragma once
// How content files write property values, one form per value type: "true" or "false", whole
// and decimal numbers as the data tables write them, vectors as numbers apart by white space
// ("0 -200", "1 1 1"), colours as hexadecimal "RRGGBB" or "RRGGBBAA", texts as they stand.
// A list in one attribute, such as clips with their lengths ("Idle:1.2;Run:0.8"), is a form of
// its own module's, taken through FormProperty.

#include <optional>
#include <string>
#include <string_view>

#include "platform/content/ComponentType.h"

namespace platform {

template <typename T>
struct PropertyText;

template <>
struct PropertyText<bool> {
    static constexpr std::string_view kTakes = "true or false";
    static std::optional<bool> Parse(std::string_view text);
};
template <>
struct PropertyText<int> {
    static constexpr std::string_view kTakes = "a whole number";
    static std::optional<int> Parse(std::string_view text);
};
template <>
struct PropertyText<float> {
    static constexpr std::string_view kTakes = "a decimal number";
    static std::optional<float> Parse(std::string_view text);
};
template <>
struct PropertyText<std::string> {
    static constexpr std::string_view kTakes = "a text";
    static std::optional<std::string> Parse(std::string_view text) { return std::string(text); }
};
template <>
struct PropertyText<Vector2> {
    static constexpr std::string_view kTakes = "two numbers \"X Y\"";
    static std::optional<Vector2> Parse(std::string_view text);
};
template <>
struct PropertyText<Vector3> {
    static constexpr std::string_view kTakes = "three numbers \"X Y Z\"";
    static std::optional<Vector3> Parse(std::string_view text);
};
template <>
struct PropertyText<Color> {
    static constexpr std::string_view kTakes = "a colour \"RRGGBB\" or \"RRGGBBAA\"";
    static std::optional<Color> Parse(std::string_view text) { return Color::FromHex(text); }
};
template <>
struct PropertyText<TextId> {
    static constexpr std::string_view kTakes = "a text id";
    static std::optional<TextId> Parse(std::string_view text);
};

// The parse a PropertyDef keeps: the typed value, or nullopt when the text is not of its form.
template <typename T>
std::optional<PropertyValue> ParseProperty(std::string_view text) {
    std::optional<T> value = PropertyText<T>::Parse(text);
    if (!value) return std::nullopt;
    return PropertyValue(std::move(*value));
}

// A property in a form a PropertyValue does not hold (a list of clips, an animator's
// transitions): parse checks the text when the file loads, which keeps it as it stands, and
// parses it again for the setter each time the object is built.
template <typename T, typename Value>
PropertyDef FormProperty(std::string name, std::string_view takes, std::optional<Value> (*parse)(std::string_view),
                         void (T::*setter)(Value)) {
    return {std::move(name), takes,
            [parse](std::string_view text) -> std::optional<PropertyValue> {
                if (!parse(text)) return std::nullopt;
                return PropertyValue(std::string(text));
            },
            [parse, setter](Component& component, const PropertyValue& value) {
                (static_cast<T&>(component).*setter)(*parse(std::get<std::string>(value)));
            }};
}

}  // namespace platform
