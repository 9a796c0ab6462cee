/*
 * Moves a convex shape along a straight line and reports what it meets to a Bullet callback. The
 * walk offers the objects near the path; a capsule against a box or another capsule is solved
 * directly, and other pairs go to Bullet's general cast. The direct tests return true once a pair
 * is settled, whether it hit or missed, and false to hand it to Bullet. Both ways measure against
 * the callback's closest fraction.
 */
#include "platform/physics/SweepWalk.h"

#include "platform/physics/BroadphaseWalk.h"
#include "platform/physics/CapsuleSweep.h"

namespace platform {

namespace {

// Nearer than this to what it meets, a capsule is left to Bullet's cast, which sorts out overlaps.
constexpr btScalar kTouching = 1e-4f;

class SweepWalk {
public:
    SweepWalk(const btConvexShape& shape, const btTransform& from, const btTransform& to, btCollisionWorld::ConvexResultCallback& result)
        : m_shape(shape), m_from(from), m_to(to), m_result(result) {}

    btScalar Nearest() const { return m_result.m_closestHitFraction; }

    void Visit(btCollisionObject& object) {
        // Neither the direct tests nor Bullet's single-object query applies the callback's filter,
        // so it is asked here.
        if (!m_result.needsCollision(object.getBroadphaseHandle())) return;
        const btCollisionShape* shape = object.getCollisionShape();
        if (m_shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
            // The capsule is posed at the start and then only shifted by Motion(), so the rotation
            // in m_to plays no part in the direct tests.
            const Capsule moving = CapsuleAt(static_cast<const btCapsuleShape&>(m_shape), m_from);
            if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE && SweepBox(moving, object, static_cast<const btBoxShape&>(*shape))) return;
            if (shape->getShapeType() == CAPSULE_SHAPE_PROXYTYPE &&
                SweepCapsule(moving, object, CapsuleAt(static_cast<const btCapsuleShape&>(*shape), object.getWorldTransform()))) {
                return;
            }
        }
        btCollisionWorld::objectQuerySingle(&m_shape, m_from, m_to, &object, shape, object.getWorldTransform(), m_result, 0);
    }

private:
    btVector3 Motion() const { return m_to.getOrigin() - m_from.getOrigin(); }

    // False when the capsule already touches the box.
    bool SweepBox(const Capsule& moving, const btCollisionObject& object, const btBoxShape& box) {
        const btTransform& place = object.getWorldTransform();
        // The sweep is solved in the box's frame, where the box is axis-aligned about the origin.
        // Moving between the frames keeps lengths, so the radius and the resulting fraction need
        // no conversion.
        const btTransform toBox = place.inverse();
        const Capsule local{toBox(moving.a), toBox(moving.b), moving.radius};
        const btVector3 extents = box.getHalfExtentsWithMargin();
        // A motion is a difference of points: it takes the rotation alone, whereas the capsule's
        // ends above take the whole transform.
        const btVector3 motion = toBox.getBasis() * Motion();
        // Out of reach counts as settled: true without a report keeps Bullet's cast from running
        // for nothing.
        if (!CapsuleMayReachBox(local, motion, extents)) return true;
        // Has to come before the sweep, because returning false after a report would let Bullet
        // report the same object again.
        if (CapsuleTouchesBox(local, extents, kTouching)) return false;
        if (const std::optional<SweepContact> contact = SweepCapsuleAgainstBox(local, motion, extents)) {
            Report(object, {contact->fraction, place.getBasis() * contact->normal, place(contact->point)});
        }
        return true;
    }

    // False when the capsules already touch.
    bool SweepCapsule(const Capsule& moving, const btCollisionObject& object, const Capsule& still) {
        if (CapsulesTouch(moving, still, kTouching)) return false;
        if (const std::optional<SweepContact> contact = SweepCapsuleAgainstCapsule(moving, Motion(), still)) Report(object, *contact);
        return true;
    }

    // Drops hits no nearer than the closest so far, so on a tie the first object visited stays.
    // The normal and point must already be in world space, as the final true tells the callback
    // for the normal.
    void Report(const btCollisionObject& object, const SweepContact& contact) {
        if (contact.fraction >= m_result.m_closestHitFraction) return;
        btCollisionWorld::LocalConvexResult hit(&object, nullptr, contact.normal, contact.point, contact.fraction);
        m_result.addSingleResult(hit, true);
    }

    // Held by reference, like the callback: both need to outlive the walk, which ends within
    // SweepShape.
    const btConvexShape& m_shape;
    btTransform m_from;
    btTransform m_to;
    btCollisionWorld::ConvexResultCallback& m_result;
};

}  // namespace

void SweepShape(const QueryBoxes& boxes, const btConvexShape& shape, const btTransform& from, const btTransform& to,
                btCollisionWorld::ConvexResultCallback& result) {
    // The walk follows the line between the centres with the shape's box about it.
    btVector3 low;
    btVector3 high;
    // The box is taken with the starting rotation but no position, which gives offsets from the
    // centre. For a box 1 wide at x = 10 that is -0.5 to 0.5 rather than 9.5 to 10.5; the line
    // already carries the position, which would otherwise count twice.
    shape.getAabb(btTransform(from.getBasis()), low, high);
    SweepWalk walk(shape, from, to, result);
    WalkNearestFirst(boxes, from.getOrigin(), to.getOrigin(), low, high, walk);
}

}  // namespace platform
