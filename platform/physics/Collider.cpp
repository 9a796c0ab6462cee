/*
 * Ties a collider's life to the physics world: waking joins it, and a changed trigger flag or
 * centre rebuilds its body while it is joined.
 */
#include "platform/physics/Collider.h"

#include "platform/engine/Engine.h"
#include "platform/physics/ColliderBody.h"
#include "platform/physics/Physics.h"

namespace platform {

Collider::Collider() = default;

Collider::~Collider() {
    // Leave clears m_physics, so once OnDestroy has run the destructor finds null and does not
    // leave twice.
    if (m_physics != nullptr) m_physics->Leave(*this);
}

void Collider::SetTrigger(bool trigger) {
    m_trigger = trigger;
    Reshape();
}

void Collider::SetCenter(Vector3 center) {
    m_center = center;
    Reshape();
}

void Collider::Awake() { GetEngine().GetPhysics().Join(*this); }

void Collider::OnDestroy() {
    if (m_physics != nullptr) m_physics->Leave(*this);
}

void Collider::Reshape() {
    if (m_physics != nullptr) m_physics->Rebuild(*this);
}

}  // namespace platform
