// The level's static boxes as world-space triangles, for whatever needs the level's shape.

#include <array>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsImpl.h"
#include "platform/scene/GameObject.h"

namespace platform {

namespace {

// Corner i of a box has x from bit 0, y from bit 1, z from bit 2 (set: the positive side).
// Each face lists its corners so that Cross(b - a, c - a) points out of the box: top faces up.
constexpr std::array<std::array<int, 4>, 6> kFaces{{
    {2, 6, 7, 3},  // +y
    {0, 1, 5, 4},  // -y
    {1, 3, 7, 5},  // +x
    {0, 4, 6, 2},  // -x
    {4, 5, 7, 6},  // +z
    {0, 2, 3, 1},  // -z
}};

void AddBox(const Collider& box, TriangleSoup& soup) {
    const Vector3 half = box.GetShape().size * 0.5f;
    const int first = static_cast<int>(soup.vertices.size());
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 local{(corner & 1) != 0 ? half.x : -half.x, (corner & 2) != 0 ? half.y : -half.y,
                            (corner & 4) != 0 ? half.z : -half.z};
        soup.vertices.push_back(box.GetTransform().TransformPoint(box.GetCenter() + local));
    }
    for (const auto& face : kFaces) {
        for (int corner : {face[0], face[1], face[2], face[0], face[2], face[3]}) soup.indices.push_back(first + corner);
    }
}

}  // namespace

TriangleSoup Physics::StaticGeometry() const {
    TriangleSoup soup;
    for (const Collider* collider : m_impl->colliders) {
        if (collider->IsStaticGeometry() && collider->GetShape().kind == ColliderShape::Kind::Box) AddBox(*collider, soup);
    }
    return soup;
}

}  // namespace platform
