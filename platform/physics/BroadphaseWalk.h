#pragma once
// Internal to platform/physics: a line (a ray, or a swept shape's centre) through the boxes of
// every collider, the level's tree first, nearer boxes first, and no box entered beyond the
// nearest hit found so far. Bullet's own walk goes the whole length of the line through every
// box it crosses, whatever was already hit; a shot or a step mostly meets something near and
// stops there.

#include <btBulletDynamicsCommon.h>

#include "platform/physics/LineThroughBoxes.h"
#include "platform/physics/MovingBoxes.h"
#include "platform/physics/StaticTree.h"

namespace platform {

// The boxes the queries walk: the level's fixed colliders and the ones that may move.
struct QueryBoxes {
    const StaticTree& level;
    const MovingBoxes& moving;
};

// Calls visitor.Visit(object) for every object whose box, grown by the swept shape's box
// [low, high] about its centre (zero for a ray), the line from..to enters before
// visitor.Nearest(), the nearest hit so far as a fraction of the line.
template <typename Visitor>
void WalkNearestFirst(const QueryBoxes& boxes, const btVector3& from, const btVector3& to, const btVector3& low, const btVector3& high,
                      Visitor& visitor) {
    const LineThroughBoxes line(from, to, low, high);
    const auto nearest = [&visitor] { return visitor.Nearest(); };
    const auto visit = [&visitor](btCollisionObject& object) { visitor.Visit(object); };
    boxes.level.Walk(line, nearest, visit);
    boxes.moving.Walk(line, nearest, visit);
}

}  // namespace platform
