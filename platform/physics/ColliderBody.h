#pragma once
// Internal to platform/physics: what a collider is in the collision world.

#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {

enum class BodyMotion {
    Static,     // level geometry
    Kinematic,  // follows its object
    Dynamic,    // moves its object
};

struct ColliderBody {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody when dynamic
    BodyMotion motion = BodyMotion::Kinematic;
    uint64_t serial = 0;  // the order colliders joined: contacts are reported in it
    size_t slot = 0;      // its box among the queries' moving boxes, unless it is static

    btRigidBody* Rigid() const { return motion == BodyMotion::Dynamic ? static_cast<btRigidBody*>(object.get()) : nullptr; }
};

}  // namespace platform
