/*
 * Finds what a ray hits by visiting the objects whose boxes lie along it and testing each shape in
 * the way its type allows. One short-lived visitor serves the whole cast: the walk asks it how far
 * the ray still matters and hands it objects, and hits go straight to the caller's callback. That
 * callback's closest fraction is the state the tests share, so a hit found early spares work on
 * later objects.
 */
#include "platform/physics/RayWalk.h"

#include <LinearMath/btAabbUtil2.h>

#include <optional>

#include "platform/physics/BroadphaseWalk.h"
#include "platform/physics/CapsuleSweep.h"
#include "platform/physics/RayShapes.h"

namespace platform {

namespace {

class RayWalk {
public:
    RayWalk(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result)
        : m_from(from), m_to(to), m_fromPlace(btQuaternion::getIdentity(), from), m_toPlace(btQuaternion::getIdentity(), to),
          m_result(result) {}

    // Read from the callback on each call, never cached. A callback that lowers its fraction on a
    // hit shortens the rest of the walk; one that leaves it alone, like Bullet's all-hits
    // callback, keeps the full ray in play.
    btScalar Nearest() const { return m_result.m_closestHitFraction; }

    void Visit(btCollisionObject& object) {
        // The filter has to come first: none of the branches below asks the callback whether it
        // wants this object.
        if (!m_result.needsCollision(object.getBroadphaseHandle())) return;
        const btCollisionShape* shape = object.getCollisionShape();
        switch (shape->getShapeType()) {
            case BOX_SHAPE_PROXYTYPE:
                HitBox(object, static_cast<const btBoxShape&>(*shape));
                break;
            case SPHERE_SHAPE_PROXYTYPE:
                HitRound(object, SphereMeet(object, static_cast<const btSphereShape&>(*shape)));
                break;
            case CAPSULE_SHAPE_PROXYTYPE:
                HitRound(object, CapsuleMeet(object, static_cast<const btCapsuleShape&>(*shape)));
                break;
            default:
                btCollisionWorld::rayTestSingle(m_fromPlace, m_toPlace, &object, shape, object.getWorldTransform(), m_result);
        }
    }

private:
    // In the box's own frame the box is axis-aligned about the origin, and a fraction of the ray
    // means the same there as in the world. With half extents of 1, a ray from x = -3 to x = 5
    // enters at (-1 + 3) / 8 = 0.25; the slab normal is +x and the hit reports -x, turned into
    // world space.
    void HitBox(const btCollisionObject& object, const btBoxShape& box) {
        const btTransform& place = object.getWorldTransform();
        const btVector3 half = box.getHalfExtentsWithMargin();
        // Goes in as the farthest fraction allowed and comes out as the point of entry.
        btScalar fraction = m_result.m_closestHitFraction;  // only a nearer hit counts
        btVector3 normal(0, 0, 0);
        if (!btRayAabb(place.invXform(m_from), place.invXform(m_to), -half, half, fraction, normal)) return;
        // A ray that starts inside the box has no face to meet: Bullet's cast passes it too.
        if (normal.isZero()) return;
        // The slab test names the face's inward normal; a hit's faces the ray.
        btCollisionWorld::LocalRayResult hit(&object, nullptr, place.getBasis() * -normal, fraction);
        // True says that the normal is already in world space, so the callback must not rotate it
        // again.
        m_result.addSingleResult(hit, true);
    }

    std::optional<RayMeet> SphereMeet(const btCollisionObject& object, const btSphereShape& sphere) const {
        // The whole ray is passed as the delta, not a unit direction, so the fraction compares
        // directly with the callback's.
        return RayMeetsSphere(m_from, m_to - m_from, object.getWorldTransform().getOrigin(), sphere.getRadius());
    }

    std::optional<RayMeet> CapsuleMeet(const btCollisionObject& object, const btCapsuleShape& shape) const {
        const Capsule capsule = CapsuleAt(shape, object.getWorldTransform());
        return RayMeetsCapsule(m_from, m_to - m_from, capsule.a, capsule.b, capsule.radius);
    }

    // Bullet's closest-hit callback takes whatever it is given, so farther hits must be dropped
    // here. At equal fractions the object visited first stays.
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

void CastRay(const QueryBoxes& boxes, const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result) {
    RayWalk walk(from, to, result);
    // A ray has no width, so the box carried along the line is a single point.
    const btVector3 point(0, 0, 0);
    WalkNearestFirst(boxes, from, to, point, point, walk);
}

}  // namespace platform
