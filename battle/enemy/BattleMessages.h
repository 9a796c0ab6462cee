#pragma once
// The scene messages of the battle's bodies: "Damage" carries the hit's damage up from the hit
// collider, "OnHurt" tells a body's components that a blow hurt it and left it standing,
// "OnDead" that it has died.

#include "platform/scene/Message.h"

inline constexpr platform::Message<float> Damage{"Damage"};
inline constexpr platform::Message<> OnHurt{"OnHurt"};
inline constexpr platform::Message<> OnDead{"OnDead"};
