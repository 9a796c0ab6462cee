#include "platform/physics/SweepWalk.h"

#include "platform/physics/CapsuleBoxSweep.h"
#include "platform/physics/BroadphaseWalk.h"

namespace platform {

namespace {

// Nearer than this to a box, a capsule is left to Bullet's cast, which sorts out overlaps.
constexpr btScalar kTouching = 1e-4f;

class SweepWalk : public BroadphaseVisitor {
public:
    SweepWalk(const btConvexShape& shape, const btTransform& from, const btTransform& to, btCollisionWorld::ConvexResultCallback& result)
        : m_shape(shape), m_from(from), m_to(to), m_result(result) {}

    btScalar Nearest() const override { return m_result.m_closestHitFraction; }

    void Visit(btCollisionObject& object) override {
        if (!m_result.needsCollision(object.getBroadphaseHandle())) return;
        const btCollisionShape* shape = object.getCollisionShape();
        const bool exact = m_shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE && shape->getShapeType() == BOX_SHAPE_PROXYTYPE &&
                           SweepBox(object, static_cast<const btBoxShape&>(*shape));
        if (!exact) {
            btCollisionWorld::objectQuerySingle(&m_shape, m_from, m_to, &object, shape, object.getWorldTransform(), m_result, 0);
        }
    }

private:
    // False when the capsule already touches the box.
    bool SweepBox(const btCollisionObject& object, const btBoxShape& box) {
        const auto& capsule = static_cast<const btCapsuleShape&>(m_shape);
        const btTransform& place = object.getWorldTransform();
        const btTransform toBox = place.inverse();
        const btVector3 half = m_from.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
        const Capsule local{toBox(m_from.getOrigin() - half), toBox(m_from.getOrigin() + half), capsule.getRadius()};
        const btVector3 extents = box.getHalfExtentsWithMargin();
        if (CapsuleTouchesBox(local, extents, kTouching)) return false;
        const btVector3 motion = toBox.getBasis() * (m_to.getOrigin() - m_from.getOrigin());
        const std::optional<SweepContact> contact = SweepCapsuleAgainstBox(local, motion, extents);
        if (!contact || contact->fraction >= m_result.m_closestHitFraction) return true;
        btCollisionWorld::LocalConvexResult hit(&object, nullptr, place.getBasis() * contact->normal, place(contact->point),
                                                contact->fraction);
        m_result.addSingleResult(hit, true);
        return true;
    }

    const btConvexShape& m_shape;
    btTransform m_from;
    btTransform m_to;
    btCollisionWorld::ConvexResultCallback& m_result;
};

}  // namespace

void SweepShape(const btDbvtBroadphase& broadphase, const btConvexShape& shape, const btTransform& from, const btTransform& to,
                btCollisionWorld::ConvexResultCallback& result) {
    // The broadphase walks the line between the centres with the shape's box about it.
    btVector3 low;
    btVector3 high;
    shape.getAabb(btTransform(from.getBasis()), low, high);
    SweepWalk walk(shape, from, to, result);
    WalkNearestFirst(broadphase, from.getOrigin(), to.getOrigin(), low, high, walk);
}

}  // namespace platform
