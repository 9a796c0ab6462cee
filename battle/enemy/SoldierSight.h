#pragma once
// What a soldier's eyes and gun share with its chase: the height it looks and shoots from, the
// layers a sight line or a shot meets (the player and the level: walls block it, other
// soldiers and props do not), the point it aims at on a body, and the upright turn toward it.

#include "platform/math/Vector.h"
#include "platform/physics/LayerMask.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace SoldierSight {

// The sight line leaves at a man's eyes, not along the floor his feet stand on.
inline constexpr float EYE_HEIGHT = 1.5f;

// "Player" and "Road".
platform::LayerMask Mask();
// Where a soldier standing there looks from.
platform::Vector3 EyesOf(const platform::Transform& soldier);
// Soldiers aim at the chest, this far above the middle of a standing man's collider (its origin
// when it has none): the head and shoulders of a man behind low cover are his to see and hit. A
// body of another height, a crouching one, is aimed at as high up its own height: halfway from
// its middle to its top, so a sight line at eye height does not pass over it.
inline constexpr float CHEST_HEIGHT = 0.5f;
inline constexpr float STANDING_HEIGHT = 2.0f;  // the body CHEST_HEIGHT is measured on

// Where a soldier looks and aims at on the target.
platform::Vector3 AimPointOf(const platform::GameObject& target);
// Turns about the soldier's own vertical only, however high or low the target stands.
void TurnUpright(platform::Transform& soldier, platform::Vector3 target);

}  // namespace SoldierSight
