#pragma once
// Internal to platform/physics: a line (a ray, or a swept shape's centre) through the world's
// broadphase trees, nearer boxes first, and no box entered beyond the nearest hit found so far.
// Bullet's own walk goes the whole length of the line through every box it crosses, whatever
// was already hit; a shot or a step mostly meets something near and stops there.

#include <btBulletDynamicsCommon.h>

namespace platform {

class BroadphaseVisitor {
public:
    virtual ~BroadphaseVisitor() = default;
    // The nearest hit so far, as a fraction of the line.
    virtual btScalar Nearest() const = 0;
    virtual void Visit(btCollisionObject& object) = 0;
};

// Visits every object whose box, grown by the swept shape's box [low, high] about its centre
// (zero for a ray), the line from..to enters before visitor.Nearest().
void WalkNearestFirst(const btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to, const btVector3& low,
                      const btVector3& high, BroadphaseVisitor& visitor);

}  // namespace platform
