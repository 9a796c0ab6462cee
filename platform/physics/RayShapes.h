#pragma once
// Internal to platform/physics: where a ray first meets a round shape, worked out exactly. A ray
// runs from `from` by `delta` (fraction 0 to 1); it meets a shape only from outside: one that
// starts inside passes through, as Bullet's ray test lets it.

#include <btBulletDynamicsCommon.h>

#include <optional>

namespace platform {

struct RayMeet {
    btScalar fraction = 1;
    btVector3 normal;  // the shape's outward normal where the ray meets it
};

std::optional<RayMeet> RayMeetsSphere(const btVector3& from, const btVector3& delta, const btVector3& center, btScalar radius);
// A capsule: every point within radius of the segment from a to b.
std::optional<RayMeet> RayMeetsCapsule(const btVector3& from, const btVector3& delta, const btVector3& a, const btVector3& b,
                                       btScalar radius);

}  // namespace platform
