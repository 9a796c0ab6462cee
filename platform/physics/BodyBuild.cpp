// How a collider becomes a Bullet body: its shape at its object's scale, its motion, its place.

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsImpl.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace platform {

namespace {

// No shape collapses to nothing or grows past any level, whatever its numbers say (a file's
// "nan" included): the broadphase must never see a box without a size.
constexpr float kSmallest = 0.001f;
constexpr float kLargest = 10000.0f;  // ten kilometres: more than any map

// NaN is caught first because clamp would hand it back unchanged. Zero and negative values become
// kSmallest, and infinity becomes kLargest.
float Measure(float value) { return std::isnan(value) ? kSmallest : std::clamp(value, kSmallest, kLargest); }

// A mirrored object has a negative scale; without its sign dropped, the extent would be clamped to
// kSmallest.
Vector3 AbsoluteScale(const Collider& collider) {
    const Vector3 scale = collider.GetTransform().GetLossyScale();
    return {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape, Vector3 scale) {
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            const Vector3 half = Vector3::Scale(shape.size, scale) * 0.5f;
            return std::make_unique<btBoxShape>(btVector3(Measure(half.x), Measure(half.y), Measure(half.z)));
        }
        case ColliderShape::Kind::Sphere:
            // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 1)
            // becomes 1.
            return std::make_unique<btSphereShape>(Measure(shape.radius * std::max({scale.x, scale.y, scale.z})));
        case ColliderShape::Kind::Capsule: {
            const float radius = Measure(shape.radius * std::max(scale.x, scale.z));
            const float height = Measure(shape.height * scale.y);
            // Height 2 with radius 0.5 leaves a cylinder of 1. With radius 1.5 the difference is
            // negative, and the zero makes it a sphere.
            return std::make_unique<btCapsuleShape>(radius, std::max(height - 2.0f * radius, 0.0f));  // Bullet's height leaves out the caps
        }
    }
    return nullptr;
}

// Static geometry wins even when the object also has a Rigidbody.
BodyMotion MotionOf(const Collider& collider) {
    if (collider.IsStaticGeometry()) return BodyMotion::Static;
    return collider.GetGameObject().GetComponent<Rigidbody>() != nullptr ? BodyMotion::Dynamic : BodyMotion::Kinematic;
}

// A body that moves further in one step than the sphere inside it reaches (a thrown grenade)
// is swept along its path, so that it stops at a wall instead of passing into it.
void SweepWhenFast(btRigidBody& body, const btCollisionShape& shape) {
    btVector3 low, high;
    shape.getAabb(btTransform::getIdentity(), low, high);
    const btVector3 half = (high - low) * 0.5f;
    const float inner = std::min({half.x(), half.y(), half.z()});
    body.setCcdMotionThreshold(inner);
    body.setCcdSweptSphereRadius(inner);
}

std::unique_ptr<btCollisionObject> MakeRigidBody(const Rigidbody& rigidbody, btCollisionShape& shape) {
    const float mass = Measure(rigidbody.GetMass());
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    shape.calculateLocalInertia(mass, inertia);
    auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, &shape, inertia));
    if (!rigidbody.UsesGravity()) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    SweepWhenFast(*body, shape);
    return body;
}

}  // namespace

std::unique_ptr<ColliderBody> MakeBody(const Collider& collider) {
    auto body = std::make_unique<ColliderBody>();
    // The object made below keeps a bare pointer to this shape, so the shape must live as long as
    // it does.
    body->shape = MakeShape(collider.GetShape(), AbsoluteScale(collider));
    body->motion = MotionOf(collider);
    if (body->motion == BodyMotion::Dynamic) {
        body->object = MakeRigidBody(*collider.GetGameObject().GetComponent<Rigidbody>(), *body->shape);
    } else {
        body->object = std::make_unique<btCollisionObject>();
        body->object->setCollisionShape(body->shape.get());
        body->object->setCollisionFlags(body->motion == BodyMotion::Static ? btCollisionObject::CF_STATIC_OBJECT
                                                                           : btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet skips pairs in which both bodies sleep; staying awake keeps a kinematic body's
        // contacts coming.
        if (body->motion == BodyMotion::Kinematic) body->object->setActivationState(DISABLE_DEACTIVATION);
    }
    if (collider.IsTrigger()) {
        // Added to the flags already there, so the motion set above survives; overlaps are still
        // found but push nothing.
        body->object->setCollisionFlags(body->object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    body->object->setWorldTransform(BodyPlace(collider));
    return body;
}

// The body's origin is the collider's centre, not the object's position. Scale is already in the
// shape.
btTransform BodyPlace(const Collider& collider) {
    const Transform& transform = collider.GetTransform();
    return btTransform(ToBullet(transform.GetRotation()), ToBullet(transform.TransformPoint(collider.GetCenter())));
}

// Undoes BodyPlace. With centre (0, 1, 0), scale 2 and no rotation, a body at (5, 2, 0) puts the
// object at (5, 0, 0). The scale keeps its sign here, since a mirrored object's centre lies on the
// other side.
void PlaceObject(Collider& collider, const btTransform& bodyPlace) {
    Transform& transform = collider.GetTransform();
    const Quaternion rotation = FromBullet(bodyPlace.getRotation());
    const Vector3 offset = rotation * Vector3::Scale(collider.GetCenter(), transform.GetLossyScale());
    transform.SetPositionAndRotation(FromBullet(bodyPlace.getOrigin()) - offset, rotation);
}

}  // namespace platform
