#pragma once
// Internal to platform/physics: a ray cast through the colliders' boxes (BroadphaseWalk.h)
// like Bullet's own rayTest, with boxes (the level's floors, walls, cover, stairs) met by the
// slab test in the box's frame and spheres and capsules (props, characters, enemies) worked out
// exactly (RayShapes.h) instead of by Bullet's general convex cast, which is many times dearer
// for the same answer. Any other shape still goes to Bullet's ray test; the callback filters
// and keeps the closest hit either way.

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BroadphaseWalk.h"

namespace platform {

void CastRay(const QueryBoxes& boxes, const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result);

}  // namespace platform
