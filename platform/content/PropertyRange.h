#pragma once
// The plausible range of a component's number as a file writes it. Every number is finite and
// within a million either way; a property that measures an amount (damage, health, a speed, a
// time, a distance, a count) is never negative: a soldier's negative damage heals the player.
// The rule goes by the property's name across every type, since a name means one kind of
// amount throughout the project.

#include <string>

#include "platform/content/ComponentType.h"

namespace platform {

// Why the value is out of range, for "Type.property \"-5\": ..."; empty when it is plausible.
std::string PropertyRangeFault(const PropertyDef& property, const PropertyValue& value);

}  // namespace platform
