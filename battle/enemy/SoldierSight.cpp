/*
 * Works out where a soldier looks from, what its line can meet and where it aims, from the
 * transforms and colliders passed in.
 */
#include "battle/enemy/SoldierSight.h"

#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerNames.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace SoldierSight {

platform::LayerMask Mask() {
    static const platform::LayerMask mask = platform::Layers::GetMask({"Player", "Road"});
    return mask;
}

platform::Vector3 EyesOf(const platform::Transform& soldier) {
    return soldier.GetPosition() + platform::Vector3::Up() * EYE_HEIGHT;
}

platform::Vector3 AimPointOf(const platform::GameObject& target) {
    const platform::Transform& transform = target.GetTransform();
    const auto* collider = target.GetComponent<platform::Collider>();
    const platform::Vector3 middle = collider != nullptr ? transform.TransformPoint(collider->GetCenter()) : transform.GetPosition();
    const auto* body = target.GetComponent<platform::CharacterController>();
    const float height = body != nullptr ? body->GetHeight() : STANDING_HEIGHT;
    // A body 2 high is aimed at 0.5 above its middle; one 1.2 high at 0.5 * 1.2 / 2 = 0.3. Without
    // a CharacterController the standing height is assumed.
    return middle + platform::Vector3::Up() * (CHEST_HEIGHT * height / STANDING_HEIGHT);
}

void TurnUpright(platform::Transform& soldier, platform::Vector3 target) {
    // Giving the target the soldier's own height makes the look direction level, so the body does
    // not tilt.
    target.y = soldier.GetPosition().y;
    soldier.LookAt(target);
}

}  // namespace SoldierSight
