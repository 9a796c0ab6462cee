/*
 * Passes mass, gravity, velocity and forces on to the Bullet body held by the collider on the same
 * object. The component stores only its settings and looks the body up on each call, so it holds
 * no pointer that could go stale. A changed setting asks the physics to rebuild the collider,
 * while velocities and forces act on the live body directly. Neither path does anything before
 * Awake.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderBody.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"

namespace platform {

void Rigidbody::SetMass(float mass) {
    m_mass = mass;
    Rebuild();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    m_useGravity = useGravity;
    Rebuild();
}

// A collider that joined before this component existed becomes a moving body now.
void Rigidbody::Awake() {
    // Must be set before the call, since Rebuild returns at once while it is false.
    m_awake = true;
    Rebuild();
}

// Without a collider, or with one that has no physics, nothing happens; the setters have stored
// their value by then.
void Rigidbody::Rebuild() {
    if (!m_awake) return;
    Collider* collider = GetGameObject().GetComponent<Collider>();
    if (collider != nullptr && collider->m_physics != nullptr) collider->m_physics->Rebuild(*collider);
}

// Null before Awake, without a collider, or while the collider has no body. Even a body that
// exists may have no rigid part, so callers check Rigid() too.
ColliderBody* Rigidbody::Body() const {
    if (!m_awake) return nullptr;
    const Collider* collider = GetGameObject().GetComponent<Collider>();
    return collider != nullptr ? collider->m_body.get() : nullptr;
}

Vector3 Rigidbody::GetVelocity() const {
    const ColliderBody* body = Body();
    return body != nullptr && body->Rigid() != nullptr ? FromBullet(body->Rigid()->getLinearVelocity()) : Vector3::Zero();
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    const ColliderBody* body = Body();
    if (body == nullptr || body->Rigid() == nullptr) return;
    body->Rigid()->setLinearVelocity(ToBullet(velocity));
    // Setting a velocity does not wake a sleeping body, and Bullet would leave it where it is.
    body->Rigid()->activate(true);
}

Vector3 Rigidbody::GetPosition() const {
    const ColliderBody* body = Body();
    return body != nullptr ? FromBullet(body->object->getWorldTransform().getOrigin()) : GetTransform().GetPosition();
}

// For a mass of 2, an Acceleration of 10 goes in as a force of 20, an Impulse of 10 adds 5 to the
// velocity at once, and a VelocityChange of 10 adds 10.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    const ColliderBody* body = Body();
    btRigidBody* rigid = body != nullptr ? body->Rigid() : nullptr;
    if (rigid == nullptr) return;
    switch (mode) {
        case ForceMode::Force: rigid->applyCentralForce(ToBullet(force)); break;
        case ForceMode::Acceleration: rigid->applyCentralForce(ToBullet(force * m_mass)); break;
        case ForceMode::Impulse: rigid->applyCentralImpulse(ToBullet(force)); break;
        case ForceMode::VelocityChange: rigid->setLinearVelocity(rigid->getLinearVelocity() + ToBullet(force)); break;
    }
    rigid->activate(true);
}

// The falloff uses the distance to the unmoved position; the modifier only tilts the direction.
// Force 100 at distance 2 of radius 5 gives 100 * (1 - 0.4) = 60.
void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier, ForceMode mode) {
    const Vector3 at = GetPosition();
    const float distance = Vector3::Distance(at, position);
    // A zero or negative radius also ends here, so the division below has a positive divisor.
    if (!(distance < radius)) return;  // out of reach (or a radius that is no number)
    const Vector3 away = (at - (position - Vector3::Up() * upwardsModifier)).Normalized();
    const Vector3 direction = away != Vector3::Zero() ? away : Vector3::Up();  // at the blast itself: straight up
    AddForce(direction * (force * (1.0f - distance / radius)), mode);
}

}  // namespace platform
