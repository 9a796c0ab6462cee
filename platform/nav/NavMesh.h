#pragma once
// The walkable surface of a level, built once from its static geometry, and the questions
// asked of it: the nearest walkable point to a position, whether a point stands on the mesh,
// and whether one point can be walked to from another.
//
// Geometry comes as a TriangleSoup; a triangle's front is the side its normal
// Cross(b - a, c - a) points to, so a floor's corners turn clockwise seen from above. Only
// front faces no steeper than the settings' slope are walkable.

#include <memory>
#include <optional>
#include <vector>

#include "platform/Result.h"
#include "platform/math/TriangleSoup.h"
#include "platform/math/Vector.h"
#include "platform/nav/NavMeshSettings.h"

namespace platform {

class NavMesh {
public:
    static Result<NavMesh> Build(const TriangleSoup& geometry, const NavMeshSettings& settings = {});

    NavMesh(NavMesh&&) noexcept;
    NavMesh& operator=(NavMesh&&) noexcept;
    ~NavMesh();

    const NavMeshSettings& GetSettings() const;
    size_t PolygonCount() const;

    // The closest point of the mesh to position within reach across the ground (and twice the
    // agent height up or down); nullopt when the mesh has none there.
    std::optional<Vector3> NearestPoint(Vector3 position, float reach) const;
    std::optional<Vector3> NearestPoint(Vector3 position) const { return NearestPoint(position, GetSettings().agentRadius * 2); }
    // Whether point lies on the mesh, off it by at most tolerance.
    bool IsOnMesh(Vector3 point, float tolerance = 0.1f) const;
    // The corners of the shortest walk from one point to another, both first snapped to the
    // mesh; empty when either is off the mesh or no walk joins them.
    std::vector<Vector3> FindPath(Vector3 from, Vector3 to) const;
    bool HasPath(Vector3 from, Vector3 to) const { return !FindPath(from, to).empty(); }

    // Recast and Detour's own objects, for the navigation service only (NavMeshDetail.h).
    struct Detail;
    Detail& GetDetail() const { return *m_detail; }

private:
    explicit NavMesh(std::unique_ptr<Detail> detail);

    std::unique_ptr<Detail> m_detail;
};

}  // namespace platform
