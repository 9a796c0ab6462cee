#pragma once
// The scene messages of the battle's bodies: "Damage" carries the hit's damage up from the hit
// collider, "OnDead" tells a body's components that it has died.

#include "platform/scene/Message.h"

inline constexpr platform::Message<float> Damage{"Damage"};
inline constexpr platform::Message<> OnDead{"OnDead"};
