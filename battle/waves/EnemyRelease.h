#pragma once
// Brings one soldier into the battle where a spawn point stands, as both kinds of spawn point
// do: the template of its type at the point's position and rotation, without its blood effect
// on the lowest graphics levels, with the health it is given.

#include "platform/scene/GameObject.h"

namespace platform {
class Engine;
class Transform;
}  // namespace platform

// Graphics levels at or below this one show no blood effects.
inline constexpr int LOW_GRAPHICS_LEVEL = 1;

// The new soldier, or nullptr (and a log line) when the game has no template of that type.
platform::GameObject* ReleaseEnemy(platform::Engine& engine, int nType, const platform::Transform& at, float fHealth);
