#pragma once
// The flat-shaded primitives the 3D view is made of, as world-space triangles: boxes, spheres
// and capsules placed by an object's transform (its scale stretches them). Private to
// platform/render.

#include <array>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/ui/Color.h"

namespace platform {

struct MeshTriangle {
    std::array<Vector3, 3> corners;
    Color color;
};

// Where a shape's own space lies in the world: scaled first, then turned, then moved.
struct Placement {
    Vector3 position;
    Quaternion rotation = Quaternion::Identity();
    Vector3 scale = Vector3::One();
    Vector3 ToWorld(Vector3 local) const { return position + rotation * Vector3::Scale(local, scale); }
    Vector3 ToLocal(Vector3 world) const;
};

// A box of edge lengths size centred on centre.
void AddBox(std::vector<MeshTriangle>& mesh, const Placement& placement, Vector3 centre, Vector3 size, Color color);
// A capsule of radius standing on the y axis, its straight part 2 x halfStraight long
// (0: a sphere), centred on centre; stretch scales its own axes (an ellipsoid from a sphere).
void AddRounded(std::vector<MeshTriangle>& mesh, const Placement& placement, Vector3 centre, float radius, float halfStraight,
                Color color, Vector3 stretch = Vector3::One());

}  // namespace platform
