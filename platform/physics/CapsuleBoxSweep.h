#pragma once
// Internal to platform/physics: a capsule moved in a straight line against a box, worked out
// exactly in the box's frame (the box centred at the origin, along its axes). The first touch
// is always one of: an end cap on a face, an end cap on an edge, a corner on the capsule, or the
// capsule's side across an edge; the earliest of them is the answer. A capsule that already
// touches the box has no first touch: CapsuleTouchesBox tells the caller to ask otherwise.

#include <btBulletDynamicsCommon.h>

#include <optional>

namespace platform {

// The points within radius of the segment from a to b.
struct Capsule {
    btVector3 a;
    btVector3 b;
    btScalar radius = 0;
};

struct SweepContact {
    btScalar fraction = 1;  // of the motion
    btVector3 normal;       // the box's, toward the capsule
    btVector3 point;        // where they touch
};

// Whether the capsule comes nearer than slack to the box with half extents half.
bool CapsuleTouchesBox(const Capsule& capsule, const btVector3& half, btScalar slack);
// Where a capsule clear of the box first touches it, moved by motion; none when it passes.
std::optional<SweepContact> SweepCapsuleAgainstBox(const Capsule& capsule, const btVector3& motion, const btVector3& half);

}  // namespace platform
