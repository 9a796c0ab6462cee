#include "platform/content/PropertyRange.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace platform {

namespace {

constexpr double kMaxMagnitude = 1e6;

constexpr std::array<std::string_view, 31> kAmounts = {
    "acceleration", "aimSensitivity", "alpha",          "angularSpeed",  "damage",        "damageScale",
    "farClipPlane", "fieldOfView",    "fill",           "fireInterval",  "fontSize",      "grenades",
    "health",       "height",         "inaccuracy",     "lifeSeconds",   "mass",          "maxPerLine",
    "nearClipPlane", "pitch",         "radius",         "range",         "regenerationPerSecond",
    "sensitivity",  "skinWidth",      "spatialBlend",   "speed",         "stepOffset",    "stoppingDistance",
    "volume",       "slopeLimit",
};

bool IsAmount(std::string_view name) { return std::find(kAmounts.begin(), kAmounts.end(), name) != kAmounts.end(); }

}  // namespace

std::string PropertyRangeFault(const PropertyDef& property, const PropertyValue& value) {
    double number = 0;
    if (const int* whole = std::get_if<int>(&value)) {
        number = *whole;
    } else if (const float* decimal = std::get_if<float>(&value)) {
        number = *decimal;
    } else {
        return {};
    }
    if (!std::isfinite(number) || std::fabs(number) > kMaxMagnitude) return "expected a number within a million either way";
    if (number < 0 && IsAmount(property.name)) return "an amount cannot be negative";
    return {};
}

}  // namespace platform
