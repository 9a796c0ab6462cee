#pragma once
// Makes its object's collider a moving body (props, grenades): the physics then moves the
// object, with gravity, collisions, forces and impulses. Needs a collider on the same object;
// without one it has no body and forces do nothing.

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace platform {

struct ColliderBody;

enum class ForceMode {
    Force,           // mass times acceleration, over the next physics step
    Acceleration,    // the same without the mass
    Impulse,         // a change of momentum at once
    VelocityChange,  // a change of velocity at once
};

class Rigidbody : public Component {
public:
    float GetMass() const { return m_mass; }
    void SetMass(float mass);
    bool UsesGravity() const { return m_useGravity; }
    void SetUseGravity(bool useGravity);

    Vector3 GetVelocity() const;
    void SetVelocity(Vector3 velocity);
    Vector3 GetPosition() const;  // of its centre of mass, as the last step left it

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // A push away from position, full at it and falling off linearly to nothing at radius; an
    // upwards modifier moves the blast's centre that far down, so bodies also lift.
    void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    void Awake() override;

private:
    ColliderBody* Body() const;  // its collider's, when it has joined the world
    void Rebuild();

    float m_mass = 1.0f;
    bool m_useGravity = true;
    bool m_awake = false;  // changes reach the body only once there can be one
};

}  // namespace platform
