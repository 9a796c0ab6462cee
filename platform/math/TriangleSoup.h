#pragma once
// Triangles in world space, three indices into the vertices each, as a map's static geometry
// hands them to whatever needs the shape of the level (the navigation mesh).

#include <vector>

#include "platform/math/Vector.h"

namespace platform {

struct TriangleSoup {
    std::vector<Vector3> vertices;
    std::vector<int> indices;  // a multiple of three

    size_t TriangleCount() const { return indices.size() / 3; }
};

}  // namespace platform
