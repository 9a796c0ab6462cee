/*
 * Judges a value that has already been parsed: the variant is opened to find its numbers, and one
 * shared test checks them for limits and, when the property's name is on a list, for sign. The
 * first bad number decides the message, and an empty string means no fault.
 */
#include "platform/content/PropertyRange.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string_view>

namespace platform {

namespace {

// The limit itself is allowed: 1000000 passes, 1000001 does not.
constexpr double kMaxMagnitude = 1e6;

// The order is free, as the search is linear, but the count in the type must grow with the list.
constexpr std::array<std::string_view, 33> kAmounts = {
    "acceleration", "aimSensitivity", "alpha",          "angularSpeed",  "damage",        "damageScale",
    "farClipPlane", "fieldOfView",    "fill",           "fireInterval",  "fontSize",      "grenades",
    "health",       "height",         "inaccuracy",     "lifeSeconds",   "mass",          "maxPerLine",
    "nearClipPlane", "pitch",         "radius",         "range",         "regenerationPerSecond",
    "sensitivity",  "skinWidth",      "spatialBlend",   "speed",         "stepOffset",    "stoppingDistance",
    "volume",       "slopeLimit",     "size",           "cellSize",
};

bool IsAmount(std::string_view name) { return std::find(kAmounts.begin(), kAmounts.end(), name) != kAmounts.end(); }

// Why the numbers are out of range, or empty: amounts is whether none may be negative.
std::string NumbersFault(std::initializer_list<double> numbers, bool amounts) {
    for (const double number : numbers) {
        // NaN compares false with everything, so the magnitude test alone would let it through.
        if (!std::isfinite(number) || std::fabs(number) > kMaxMagnitude) return "every number must lie within a million either way";
        if (amounts && number < 0) return "an amount cannot be negative";
    }
    return {};
}

}  // namespace

std::string PropertyRangeFault(const PropertyDef& property, const PropertyValue& value) {
    const bool amounts = IsAmount(property.name);
    // The cast is required: an int variable in a braced list of doubles is a narrowing conversion.
    if (const int* whole = std::get_if<int>(&value)) return NumbersFault({static_cast<double>(*whole)}, amounts);
    if (const float* decimal = std::get_if<float>(&value)) return NumbersFault({*decimal}, amounts);
    if (const Vector2* flat = std::get_if<Vector2>(&value)) return NumbersFault({flat->x, flat->y}, amounts);
    if (const Vector3* point = std::get_if<Vector3>(&value)) return NumbersFault({point->x, point->y, point->z}, amounts);
    return {};
}

// Passing false allows a position such as "0 -200".
std::string PointRangeFault(const Vector3& point) { return NumbersFault({point.x, point.y, point.z}, false); }

}  // namespace platform
