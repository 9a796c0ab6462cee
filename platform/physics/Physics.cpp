/*
 * Builds and drops the colliders' bodies and runs the world in fixed steps. Join and Rebuild lead
 * to Impl::Add, which enters a body in Bullet's world and in one of the queries' two box
 * structures; Leave, Rebuild and Reset lead to Impl::Remove, which takes it out of both. Each
 * fixed step brings followers to their objects, lets Bullet move the dynamic bodies, carries their
 * places back to their objects and then updates the trigger contacts, which are handed on in
 * DeliverContacts.
 */
#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsImpl.h"

namespace platform {

namespace {

// Which pairs the broadphase considers: level geometry meets only what moves, followers meet
// moving bodies and triggers, triggers meet everything but the level.
struct Filter {
    int group;
    int mask;
};

// Bullet pairs two bodies only when each one's group is in the other's mask. A kinematic door and
// a wall make no pair, as neither mask holds the other's group; a dynamic crate meets both, since
// its mask holds everything and theirs hold DefaultFilter. Motion is tested before the trigger
// flag, so the flag has a say only for kinematic bodies.
Filter FilterFor(const Collider& collider, BodyMotion motion) {
    using Proxy = btBroadphaseProxy;
    if (motion == BodyMotion::Static) return {Proxy::StaticFilter, Proxy::DefaultFilter | Proxy::SensorTrigger};
    if (motion == BodyMotion::Dynamic) return {Proxy::DefaultFilter, Proxy::AllFilter};
    if (collider.IsTrigger()) return {Proxy::SensorTrigger, Proxy::DefaultFilter | Proxy::KinematicFilter};
    return {Proxy::KinematicFilter, Proxy::DefaultFilter | Proxy::SensorTrigger};
}

}  // namespace

BulletWorld::BulletWorld() { world.setGravity(btVector3(0.0f, -9.81f, 0.0f)); }

Physics::Physics() : m_impl(std::make_unique<Impl>()) {}

Physics::~Physics() { Reset(); }

void Physics::Reset() {
    // The bodies leave the old world while it still exists. Clearing m_physics afterwards keeps a
    // collider that outlives this world from calling Leave on it in its destructor.
    for (Collider* collider : m_impl->colliders) m_impl->Remove(*collider);
    for (Collider* collider : m_impl->colliders) collider->m_physics = nullptr;
    m_impl->colliders.clear();
    m_impl->triggers.Clear();
    m_impl->bullet = std::make_unique<BulletWorld>();
    // A new BulletWorld starts with its own default, so the gravity last set is put back.
    m_impl->World().setGravity(ToBullet(m_impl->gravity));
    m_impl->nextSerial = 1;
    m_impl->owed = 0.0;
}

Vector3 Physics::GetGravity() const { return m_impl->gravity; }

void Physics::SetGravity(Vector3 gravity) {
    m_impl->gravity = gravity;
    m_impl->World().setGravity(ToBullet(gravity));
}

void Physics::Join(Collider& collider) {
    if (collider.m_physics != nullptr) return;
    collider.m_physics = this;
    m_impl->colliders.push_back(&collider);
    m_impl->Add(collider);
}

void Physics::Leave(Collider& collider) {
    if (collider.m_physics != this) return;
    m_impl->Remove(collider);
    std::erase(m_impl->colliders, &collider);
    collider.m_physics = nullptr;
}

void Physics::Rebuild(Collider& collider) {
    if (collider.m_physics != this) return;
    // Remove destroys the body and the serial with it, so the number is saved first. The collider
    // also keeps its place in the list of colliders, which neither Remove nor Add changes for it
    // beyond its body.
    const uint64_t serial = collider.m_body->serial;
    m_impl->Remove(collider);
    m_impl->Add(collider);
    collider.m_body->serial = serial;  // the same collider, reported in the same place
}

void Physics::Impl::Add(Collider& collider) {
    collider.m_body = MakeBody(collider);
    collider.m_body->serial = nextSerial++;
    // Queries, and Remove when a slot changes hands, get from a Bullet object back to its collider
    // through this pointer.
    collider.m_body->object->setUserPointer(&collider);
    const Filter filter = FilterFor(collider, collider.m_body->motion);
    btCollisionObject& object = *collider.m_body->object;
    if (btRigidBody* rigid = collider.m_body->Rigid()) {
        World().addRigidBody(rigid, filter.group, filter.mask);
    } else {
        World().addCollisionObject(&object, filter.group, filter.mask);
    }
    if (collider.m_body->motion == BodyMotion::Static) {
        bullet->level.Add(object);
    } else {
        collider.m_body->slot = bullet->moving.Add(object);
    }
}

void Physics::Impl::Remove(Collider& collider) {
    if (!collider.m_body) return;
    triggers.Forget(collider);
    if (collider.m_body->motion == BodyMotion::Static) {
        bullet->level.Remove(*collider.m_body->object);
    } else if (btCollisionObject* moved = bullet->moving.Remove(collider.m_body->slot)) {
        // The last moving object has taken the freed slot, so its collider must record the new
        // number: with slots 0 to 6 in use, removing slot 2 turns the collider at 6 into slot 2.
        // With the old number, its next Place or Remove would reach the wrong box.
        static_cast<Collider*>(moved->getUserPointer())->m_body->slot = collider.m_body->slot;
    }
    if (btRigidBody* rigid = collider.m_body->Rigid()) {
        World().removeRigidBody(rigid);
    } else {
        World().removeCollisionObject(collider.m_body->object.get());
    }
    // Destroyed last, as Bullet's world and the query boxes hold plain pointers to the object.
    collider.m_body.reset();
}

void Physics::Impl::FollowObjects() {
    for (Collider* collider : colliders) {
        if (collider->m_body->motion == BodyMotion::Kinematic) collider->m_body->object->setWorldTransform(BodyPlace(*collider));
    }
}

void Physics::Impl::MoveObjects() {
    for (Collider* collider : colliders) {
        if (collider->m_body->motion == BodyMotion::Dynamic) PlaceObject(*collider, collider->m_body->object->getWorldTransform());
    }
    // Followers need this too: FollowObjects set their transforms but not their query boxes.
    bullet->moving.RefreshAll();
}

// Not for static bodies: they have no slot among the moving boxes, and their 0 would overwrite
// another's box. Bullet's own box serves contacts and sphere overlaps, the moving box serves rays
// and sweeps; both are updated here, so a query made before the next step finds the body in its
// new place.
void Physics::Impl::Place(Collider& collider, const btTransform& place) {
    btCollisionObject& object = *collider.m_body->object;
    object.setWorldTransform(place);
    World().updateSingleAabb(&object);
    // Bullet has just worked out the box, grown by its contact threshold: more than
    // Bounds::Around grows it, which costs a query no more than a look at the object.
    const btBroadphaseProxy& proxy = *object.getBroadphaseHandle();
    bullet->moving.Refresh(collider.m_body->slot, Bounds::Of(proxy.m_aabbMin, proxy.m_aabbMax));
}

// A negative deltaTime counts as zero. With nothing owed before, a frame of 0.05 s runs two steps
// and leaves about 0.01 s for the next call.
int Physics::Step(float deltaTime) {
    m_impl->owed += std::max(deltaTime, 0.0f);
    int steps = 0;
    while (m_impl->owed >= kFixedDeltaTime && steps < kMaxStepsPerFrame) {
        m_impl->owed -= kFixedDeltaTime;
        m_impl->FollowObjects();
        m_impl->World().stepSimulation(kFixedDeltaTime, 0);  // no substeps: exactly one fixed step
        m_impl->MoveObjects();
        m_impl->triggers.Update(m_impl->bullet->dispatcher);
        ++steps;
    }
    // After a frame of one second, 8 steps pay for 0.16 s and the remaining 0.84 s is cut to 0.02
    // s, so the frames that follow do not have to work off the rest.
    if (steps == kMaxStepsPerFrame) m_impl->owed = std::min(m_impl->owed, double{kFixedDeltaTime});
    return steps;
}

void Physics::DeliverContacts() { m_impl->triggers.Deliver(); }

}  // namespace platform
