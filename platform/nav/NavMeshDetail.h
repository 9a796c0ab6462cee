#pragma once
// Detour's objects behind a NavMesh. Only the navigation's own sources include this: Recast
// and Detour stay out of every header the game sees.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <array>
#include <memory>

#include "platform/math/Vector.h"
#include "platform/nav/NavMesh.h"

namespace platform {

struct NavMeshFree {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

struct NavMesh::Detail {
    NavMeshSettings settings;
    std::unique_ptr<dtNavMesh, NavMeshFree> mesh;
    std::unique_ptr<dtNavMeshQuery, NavMeshFree> query;
    dtQueryFilter filter;  // every polygon, at cost one
    int polygonCount = 0;

    // The half size of the box searched around a position for the nearest polygon.
    Vector3 SearchBox(float reach) const { return {reach, settings.agentHeight * 2, reach}; }
    // The polygon nearest to position in the box and the point on it; ref 0 when none.
    dtPolyRef Nearest(Vector3 position, Vector3 halfBox, Vector3* point) const;
};

// Detour takes positions as three floats.
inline std::array<float, 3> Floats(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 ToVector(const float* v) { return {v[0], v[1], v[2]}; }

}  // namespace platform
