#pragma once
// Internal to platform/physics: a ray cast through the world's broadphase like Bullet's own
// rayTest, with boxes (the level's floors, walls, cover, stairs) met by the slab test in the
// box's frame and spheres and capsules (props, characters, enemies) worked out exactly
// (RayShapes.h) instead of by Bullet's general convex cast, which is many times dearer for the
// same answer. Any other shape still goes to Bullet's ray test; the callback filters and keeps
// the closest hit either way.

#include <btBulletDynamicsCommon.h>

namespace platform {

// Sets what the broadphase's walk reads to cut the line from..to through its boxes.
void AimWalk(btBroadphaseRayCallback& walk, const btVector3& from, const btVector3& to);

void CastRay(btCollisionWorld& world, const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result);

}  // namespace platform
