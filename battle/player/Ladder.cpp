/*
 * Writes the ladder's hold point and directions into the touching player's fields on entering and
 * on staying, and clears the climb flag on leaving. The player's own movement code does the
 * climbing.
 */
#include "battle/player/Ladder.h"

#include <cmath>

#include "battle/player/PlayerController.h"
#include "platform/content/ComponentTypeOf.h"
#include "platform/physics/Colliders.h"
#include "platform/scene/GameObject.h"

namespace {

// Null for a collider whose object has no player controller, so other bodies pass through the
// trigger without effect.
playercontroller* BodyOf(const platform::Collider& other) { return other.GetGameObject().GetComponent<playercontroller>(); }

}  // namespace

platform::ComponentType Ladder::ContentType() { return platform::ComponentTypeOf<Ladder>("Ladder").Done(); }

void Ladder::OnTriggerEnter(platform::Collider& other) {
    if (playercontroller* body = BodyOf(other)) Hold(*body);
}

// The body's height changes as it climbs; the point it is held to follows it.
void Ladder::OnTriggerStay(platform::Collider& other) {
    if (playercontroller* body = BodyOf(other)) Hold(*body);
}

void Ladder::OnTriggerExit(platform::Collider& other) {
    if (playercontroller* body = BodyOf(other)) body->climbladder = false;
}

void Ladder::Hold(playercontroller& body) const {
    const platform::Transform& self = GetTransform();
    const platform::BoxCollider* box = GetGameObject().GetComponent<platform::BoxCollider>();
    // Half the box's depth in world units, positive even under a mirrored scale: a depth of 0.4 at
    // scale 2 gives 0.4.
    const float fHalfDepth = box != nullptr ? 0.5f * std::fabs(box->GetSize().z * self.GetLossyScale().z) : 0.0f;
    const platform::Vector3 forward = self.Forward();
    platform::Vector3 front = self.TransformPoint(box != nullptr ? box->GetCenter() : platform::Vector3::Zero()) - forward * fHalfDepth;
    // Taking the body's own height keeps the hold point from pulling it up or down the ladder.
    front.y = body.GetTransform().GetPosition().y;
    body.climbladder = true;
    body.ladderposition = front;
    body.ladderforward = forward;
    body.climbdirection = self.Up();
}
