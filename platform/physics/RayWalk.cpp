#include "platform/physics/RayWalk.h"

#include <LinearMath/btAabbUtil2.h>

#include <optional>

#include "platform/physics/RayShapes.h"

namespace platform {

namespace {

class RayWalk : public btBroadphaseRayCallback {
public:
    RayWalk(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result)
        : m_from(from), m_to(to), m_fromPlace(btQuaternion::getIdentity(), from), m_toPlace(btQuaternion::getIdentity(), to),
          m_result(result) {
        AimWalk(*this, from, to);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (m_result.m_closestHitFraction == 0) return false;  // nothing can be nearer
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!m_result.needsCollision(object->getBroadphaseHandle())) return true;
        const btCollisionShape* shape = object->getCollisionShape();
        switch (shape->getShapeType()) {
            case BOX_SHAPE_PROXYTYPE:
                HitBox(*object, static_cast<const btBoxShape&>(*shape));
                break;
            case SPHERE_SHAPE_PROXYTYPE:
                HitRound(*object, SphereMeet(*object, static_cast<const btSphereShape&>(*shape)));
                break;
            case CAPSULE_SHAPE_PROXYTYPE:
                HitRound(*object, CapsuleMeet(*object, static_cast<const btCapsuleShape&>(*shape)));
                break;
            default:
                btCollisionWorld::rayTestSingle(m_fromPlace, m_toPlace, object, shape, object->getWorldTransform(), m_result);
        }
        return true;
    }

private:
    void HitBox(const btCollisionObject& object, const btBoxShape& box) {
        const btTransform& place = object.getWorldTransform();
        const btVector3 half = box.getHalfExtentsWithMargin();
        btScalar fraction = m_result.m_closestHitFraction;  // only a nearer hit counts
        btVector3 normal(0, 0, 0);
        if (!btRayAabb(place.invXform(m_from), place.invXform(m_to), -half, half, fraction, normal)) return;
        // A ray that starts inside the box has no face to meet: Bullet's cast passes it too.
        if (normal.isZero()) return;
        // The slab test names the face's inward normal; a hit's faces the ray.
        btCollisionWorld::LocalRayResult hit(&object, nullptr, place.getBasis() * -normal, fraction);
        m_result.addSingleResult(hit, true);
    }

    std::optional<RayMeet> SphereMeet(const btCollisionObject& object, const btSphereShape& sphere) const {
        return RayMeetsSphere(m_from, m_to - m_from, object.getWorldTransform().getOrigin(), sphere.getRadius());
    }

    // In world space: the capsule's segment runs along its local axis, half its height each way.
    std::optional<RayMeet> CapsuleMeet(const btCollisionObject& object, const btCapsuleShape& capsule) const {
        const btTransform& place = object.getWorldTransform();
        const btVector3 half = place.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
        return RayMeetsCapsule(m_from, m_to - m_from, place.getOrigin() - half, place.getOrigin() + half, capsule.getRadius());
    }

    void HitRound(const btCollisionObject& object, const std::optional<RayMeet>& meet) {
        if (!meet || meet->fraction >= m_result.m_closestHitFraction) return;
        btCollisionWorld::LocalRayResult hit(&object, nullptr, meet->normal, meet->fraction);
        m_result.addSingleResult(hit, true);
    }

    btVector3 m_from;
    btVector3 m_to;
    btTransform m_fromPlace;
    btTransform m_toPlace;
    btCollisionWorld::RayResultCallback& m_result;
};

}  // namespace

void AimWalk(btBroadphaseRayCallback& walk, const btVector3& from, const btVector3& to) {
    const btVector3 delta = to - from;
    const btVector3 direction = delta.fuzzyZero() ? btVector3(0, 0, 0) : delta.normalized();
    for (int i = 0; i < 3; ++i) {
        walk.m_rayDirectionInverse[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
        walk.m_signs[i] = walk.m_rayDirectionInverse[i] < 0 ? 1 : 0;
    }
    walk.m_lambda_max = direction.dot(delta);
}

void CastRay(btCollisionWorld& world, const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result) {
    RayWalk walk(from, to, result);
    world.getBroadphase()->rayTest(from, to, walk);
}

}  // namespace platform
