#pragma once
// The base of every shape the physics world knows: it joins the scene's collision world when
// it awakes and leaves when its object goes. Its object's transform places it (the centre is
// an offset in the object's own space, scaled with it); its object's tag and layer are what
// queries report and filter on. A trigger takes no part in collisions or ray casts: it only
// reports contacts (TriggerListener.h).
//
// With a Rigidbody on the same object the physics moves the object; without one the object
// moves the collider (a door, a player's capsule); a StaticBox never moves.

#include <memory>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace platform {

struct ColliderBody;  // the collision world's part of it (physics/ColliderBody.h)
class Physics;

// The shape in the object's own space, before its scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vector3 size = Vector3::One();  // Box: full edge lengths
    float radius = 0.5f;            // Sphere, Capsule
    float height = 2.0f;            // Capsule: end to end, along the object's y axis
};

class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return m_trigger; }
    void SetTrigger(bool trigger);
    Vector3 GetCenter() const { return m_center; }
    void SetCenter(Vector3 center);

    virtual ColliderShape GetShape() const = 0;
    // Level geometry: placed once, never moved, handed to the navigation mesh.
    virtual bool IsStaticGeometry() const { return false; }

    void Awake() override;
    void OnDestroy() override;

protected:
    Collider();  // made where ColliderBody is known, as the destructor is
    // A changed shape takes effect at once when the collider has joined its world.
    void Reshape();

private:
    friend class Physics;
    friend class Rigidbody;
    friend class CharacterController;
    friend class TriggerContacts;

    bool m_trigger = false;
    Vector3 m_center;
    std::unique_ptr<ColliderBody> m_body;  // set while the collider is in the world
    Physics* m_physics = nullptr;
};

}  // namespace platform
