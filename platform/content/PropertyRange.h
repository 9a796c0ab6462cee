#pragma once
// The plausible range of a component's numbers (one, or a vector's) and an object's point as a
// file writes them. Every number is finite and within a million either way; a property that
// measures an amount (damage, health, a speed, a time, a distance, a count, a size) is never
// negative: a soldier's negative damage heals the player.
// The rule goes by the property's name across every type, since a name means one kind of
// amount throughout the project.

#include <string>

#include "platform/content/ComponentType.h"

namespace platform {

// Why the value is out of range, for "Type.property \"-5\": ..."; empty when it is plausible.
std::string PropertyRangeFault(const PropertyDef& property, const PropertyValue& value);
// The same for an object's position, rotation or scale: a mirroring scale may be negative.
std::string PointRangeFault(const Vector3& point);

}  // namespace platform
