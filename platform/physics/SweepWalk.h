#pragma once
// Internal to platform/physics: a convex shape swept through the colliders' boxes
// (BroadphaseWalk.h) like Bullet's own convexSweepTest, with a capsule (every character)
// against a box (the level's floors, walls, cover, stairs) or another capsule (the other
// characters) worked out exactly (CapsuleSweep.h) instead of by Bullet's general convex cast,
// which is many times dearer. Any other pair, and a capsule already touching what it meets,
// still go to Bullet's cast; the callback filters and keeps the closest hit either way.

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BroadphaseWalk.h"

namespace platform {

void SweepShape(const QueryBoxes& boxes, const btConvexShape& shape, const btTransform& from, const btTransform& to,
                btCollisionWorld::ConvexResultCallback& result);

}  // namespace platform
