// Ray casts, sphere overlaps and shape sweeps through the scene's colliders.

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsImpl.h"
#include "platform/physics/RayWalk.h"
#include "platform/physics/SweepWalk.h"
#include "platform/scene/GameObject.h"

namespace platform {

namespace {

// Reads back the pointer Impl::Add stored in the Bullet object; an object without one gives null,
// which Sees turns down.
Collider* ColliderOf(const btBroadphaseProxy* proxy) {
    return static_cast<Collider*>(static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
}

// Whether a query made with mask and triggers sees collider at all.
bool Sees(const Collider* collider, LayerMask mask, TriggerQuery triggers) {
    // Active state is checked at query time, so switching a collider off needs no rebuild to hide
    // it. A layer outside 0..31 has an empty bit, so a collider on one is not seen even with
    // kAllLayers.
    if (collider == nullptr || !collider->IsActiveAndEnabled()) return false;
    if (collider->IsTrigger() && triggers == TriggerQuery::Ignore) return false;
    return InMask(mask, collider->GetGameObject().GetLayer());
}

// Overriding needsCollision replaces Bullet's own group and mask test, so the pairs FilterFor
// allows play no part: active state, trigger flag and layer decide. The base class keeps the
// nearest hit.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, LayerMask mask, TriggerQuery triggers)
        : ClosestRayResultCallback(from, to), mask(mask), triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Sees(ColliderOf(proxy), mask, triggers); }
    LayerMask mask;
    TriggerQuery triggers;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject& probe, std::vector<Collider*>& found, LayerMask mask, TriggerQuery triggers)
        : probe(probe), found(found), mask(mask), triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Sees(ColliderOf(proxy), mask, triggers); }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int, const btCollisionObjectWrapper* b, int,
                             int) override {
        // The probe may stand on either side of the pair.
        const btCollisionObject* other = a->getCollisionObject() == &probe ? b->getCollisionObject() : a->getCollisionObject();
        auto* collider = static_cast<Collider*>(other->getUserPointer());
        // Bullet calls this for each contact point, and one collider can yield several, so one
        // already in the list is not added again.
        if (std::find(found.begin(), found.end(), collider) == found.end()) found.push_back(collider);
        return 0.0f;
    }
    const btCollisionObject& probe;
    std::vector<Collider*>& found;
    LayerMask mask;
    TriggerQuery triggers;
};

// Keeps the nearest hit that opposes the sweep. The two places must differ, as a sweep of no
// length has no direction to normalize.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const Collider& self, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self(self), direction((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Collider* collider = ColliderOf(proxy);
        // Without the test for self, the shape would meet its own body where it starts.
        return collider != &self && Sees(collider, kAllLayers, TriggerQuery::Ignore);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        // The direction is in world axes, so a normal given in the hit object's own axes is turned
        // by its rotation first.
        const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                    : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Returning without calling the base class leaves the nearest hit as it was, so a surface
        // further on can still count. Over a floor with normal (0, 1, 0), a sweep straight down
        // gives -1 and is a hit; one along it gives 0 and one upwards gives 1, and both pass.
        if (normal.dot(direction) >= -kLeaving) return 1.0f;  // moving away from it, or along it
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    // Slack for rounding: a slide along a floor whose dot product comes out as -0.00005 still
    // passes, while -0.001 is a hit.
    static constexpr float kLeaving = 1e-4f;
    const Collider& self;
    btVector3 direction;
};

}  // namespace

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float length, LayerMask mask,
                                           TriggerQuery triggers) const {
    const Vector3 unit = direction.Normalized();
    // Written as !(length > 0) so that a NaN length is refused along with zero and negative ones.
    if (!IsFinite(origin) || !IsFinite(unit) || unit == Vector3::Zero() || !(length > 0.0f) || !std::isfinite(length)) return std::nullopt;
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + unit * length);
    RayCallback callback(from, to, mask, triggers);
    CastRay(m_impl->Boxes(), from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    auto* collider = static_cast<Collider*>(callback.m_collisionObject->getUserPointer());
    // The fraction is of a line exactly length long, because the direction was made unit first:
    // direction (0, 0, 2) with length 10 and a hit at fraction 0.25 gives a distance of 2.5. The
    // collider is not null here, as Sees refuses null.
    return RaycastHit{.collider = collider,
                      .object = &collider->GetGameObject(),
                      .point = FromBullet(callback.m_hitPointWorld),
                      .normal = FromBullet(callback.m_hitNormalWorld.normalized()),
                      .distance = callback.m_closestHitFraction * length};
}

void Physics::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& found, LayerMask mask,
                            TriggerQuery triggers) const {
    // Cleared before the arguments are checked, so a bad centre or radius leaves an empty list and
    // not the last query's colliders.
    found.clear();
    if (!IsFinite(center) || !(radius > 0.0f) || !std::isfinite(radius)) return;
    btSphereShape sphere(radius);
    // The probe lives only for this call and is not added to the world, so no step or other query
    // meets it.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    OverlapCallback callback(probe, found, mask, triggers);
    m_impl->World().contactTest(&probe, callback);
    // Contacts come in whatever order Bullet's broadphase visits them; sorting by serial makes the
    // result repeatable. Rebuild keeps the serial, so a resized collider does not change its
    // place.
    std::sort(found.begin(), found.end(), [](const Collider* a, const Collider* b) { return a->m_body->serial < b->m_body->serial; });
}

// self must have joined the world, since its body gives the shape, which has to be convex for the
// cast to hold. from and to are places of the body itself, and its present rotation is kept for
// the whole sweep.
std::optional<SweepHit> Physics::Impl::Sweep(const Collider& self, Vector3 from, Vector3 to) const {
    const auto* shape = static_cast<const btConvexShape*>(self.m_body->shape.get());
    const btQuaternion rotation = self.m_body->object->getWorldTransform().getRotation();
    const btTransform start(rotation, ToBullet(from));
    const btTransform end(rotation, ToBullet(to));
    SweepCallback callback(self, start.getOrigin(), end.getOrigin());
    SweepShape(Boxes(), *shape, start, end, callback);
    // For a convex sweep Bullet counts a hit only at a fraction below 1, so touching just at the
    // end is none. A fraction of 0.25 on a sweep 2 units long means the shape gets 0.5 units
    // before it touches.
    if (!callback.hasHit()) return std::nullopt;
    return SweepHit{callback.m_closestHitFraction, FromBullet(callback.m_hitNormalWorld.normalized()), FromBullet(callback.m_hitPointWorld),
                    static_cast<const Collider*>(callback.m_hitCollisionObject->getUserPointer())};
}

}  // namespace platform
