#pragma once
// Internal to platform/physics: a capsule moved in a straight line against a box or another
// capsule, worked out exactly. Against a box, in the box's frame (the box centred at the origin,
// along its axes), the first touch is always one of: an end cap on a face, an end cap on an
// edge, a corner on the capsule, or the capsule's side across an edge; against a capsule, an end
// on the other's segment grown by both radii, the other's end on this one's, or the two sides
// across each other. The earliest of them is the answer. Shapes that already touch have no
// first touch: CapsuleTouchesBox and CapsulesTouch tell the caller to ask otherwise.

#include <btBulletDynamicsCommon.h>

#include <optional>

namespace platform {

// The points within radius of the segment from a to b.
struct Capsule {
    btVector3 a;
    btVector3 b;
    btScalar radius = 0;
};

// The capsule shape at place, in place's space: its segment along its own axis.
Capsule CapsuleAt(const btCapsuleShape& shape, const btTransform& place);

struct SweepContact {
    btScalar fraction = 1;  // of the motion
    btVector3 normal;       // the box's (the still shape's), toward the capsule
    btVector3 point;        // where they touch
};

// Whether the capsule comes nearer than slack to the box with half extents half.
bool CapsuleTouchesBox(const Capsule& capsule, const btVector3& half, btScalar slack);
// False when the capsule, moved by motion, cannot come near the box: a cheap first look.
bool CapsuleMayReachBox(const Capsule& capsule, const btVector3& motion, const btVector3& half);
// Where a capsule clear of the box first touches it, moved by motion; none when it passes.
std::optional<SweepContact> SweepCapsuleAgainstBox(const Capsule& capsule, const btVector3& motion, const btVector3& half);

// Whether the two capsules come nearer than slack to each other.
bool CapsulesTouch(const Capsule& one, const Capsule& other, btScalar slack);
// Where a capsule clear of a still one first touches it, moved by motion; none when it passes.
// The normal is the still one's, toward the moving one.
std::optional<SweepContact> SweepCapsuleAgainstCapsule(const Capsule& capsule, const btVector3& motion, const Capsule& still);

}  // namespace platform
