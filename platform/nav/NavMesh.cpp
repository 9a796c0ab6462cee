/*
 * Turns level triangles into a one-tile Detour mesh and answers point and path queries on it.
 * Build makes the tile data, gives it to the mesh and then ties a query object to that mesh; a
 * failure at any step returns an error instead of a half-made NavMesh. Queries first snap
 * positions to a polygon through Detail::Nearest, where a zero reference means nothing was found.
 * They share the one query object and its search nodes, even though they are const.
 */
#include "platform/nav/NavMesh.h"

#include <cmath>
#include <utility>

#include "platform/nav/NavMeshDetail.h"
#include "platform/nav/RecastBuild.h"

namespace platform {

namespace {

// A search that runs out of nodes before the goal yields a partial path, which FindPath turns into
// an empty one.
constexpr int kSearchNodes = 4096;
constexpr int kMaxPathPolygons = 1024;

}  // namespace

// Detour reports success even when the box holds no polygon, so ref is tested as well as the
// status. On a miss, point is left unwritten.
dtPolyRef NavMesh::Detail::Nearest(Vector3 position, Vector3 halfBox, Vector3* point) const {
    dtPolyRef ref = 0;
    std::array<float, 3> nearest{};
    const dtStatus status =
        query->findNearestPoly(Floats(position).data(), Floats(halfBox).data(), &filter, &ref, nearest.data());
    if (dtStatusFailed(status) || ref == 0) return 0;
    if (point != nullptr) *point = ToVector(nearest.data());
    return ref;
}

Result<NavMesh> NavMesh::Build(const TriangleSoup& geometry, const NavMeshSettings& settings) {
    Result<TileData> tile = BuildTileData(geometry, settings);
    if (!tile) return Result<NavMesh>::Fail(tile.error());
    auto detail = std::make_unique<Detail>();
    detail->settings = settings;
    detail->polygonCount = tile->polygonCount;
    detail->mesh.reset(dtAllocNavMesh());
    detail->query.reset(dtAllocNavMeshQuery());
    if (!detail->mesh || !detail->query) return Result<NavMesh>::Fail("out of memory for the navigation mesh");
    // The mesh takes over the bytes only when init succeeds. Until then tile owns them, so
    // releasing them before this check would leak them on failure.
    if (dtStatusFailed(detail->mesh->init(tile->bytes.get(), tile->size, DT_TILE_FREE_DATA))) {
        return Result<NavMesh>::Fail("the navigation mesh refused its tile");
    }
    tile->bytes.release();  // the mesh frees it now
    if (dtStatusFailed(detail->query->init(detail->mesh.get(), kSearchNodes))) {
        return Result<NavMesh>::Fail("out of memory for the path search");
    }
    return Result<NavMesh>::Ok(NavMesh(std::move(detail)));
}

NavMesh::NavMesh(std::unique_ptr<Detail> detail) : m_detail(std::move(detail)) {}
// Defaulted here, where Detail is a complete type, as unique_ptr needs to delete it. A moved-from
// NavMesh holds no Detail and must not be queried.
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;
NavMesh::~NavMesh() = default;

const NavMeshSettings& NavMesh::GetSettings() const { return m_detail->settings; }
size_t NavMesh::PolygonCount() const { return static_cast<size_t>(m_detail->polygonCount); }

std::optional<Vector3> NavMesh::NearestPoint(Vector3 position, float reach) const {
    Vector3 point;
    if (m_detail->Nearest(position, m_detail->SearchBox(reach), &point) == 0) return std::nullopt;
    return point;
}

bool NavMesh::IsOnMesh(Vector3 point, float tolerance) const {
    const std::optional<Vector3> nearest = NearestPoint(point, tolerance);
    if (!nearest) return false;
    // Distance across the ground and height are judged apart: with tolerance 0.1, a point 0.06 off
    // in x and 0.08 in z is exactly at the limit, while its height may differ by up to agentClimb.
    const float across = std::hypot(nearest->x - point.x, nearest->z - point.z);
    return across <= tolerance && std::abs(nearest->y - point.y) <= GetSettings().agentClimb;
}

std::vector<Vector3> NavMesh::FindPath(Vector3 from, Vector3 to) const {
    const Detail& d = *m_detail;
    const Vector3 box = d.SearchBox(d.settings.agentRadius * 2);
    Vector3 start;
    Vector3 end;
    const dtPolyRef startRef = d.Nearest(from, box, &start);
    const dtPolyRef endRef = d.Nearest(to, box, &end);
    if (startRef == 0 || endRef == 0) return {};
    std::vector<dtPolyRef> polygons(kMaxPathPolygons);
    int polygonCount = 0;
    const dtStatus found = d.query->findPath(startRef, endRef, Floats(start).data(), Floats(end).data(), &d.filter,
                                             polygons.data(), &polygonCount, kMaxPathPolygons);
    // A partial path ends short of the goal: the goal cannot be walked to.
    if (dtStatusFailed(found) || dtStatusDetail(found, DT_PARTIAL_RESULT) || polygonCount == 0) return {};
    // Three floats a corner. The null arguments below decline the corners' flags and polygon
    // references, which are not needed here.
    std::vector<float> corners(static_cast<size_t>(kMaxPathPolygons) * 3);
    int cornerCount = 0;
    d.query->findStraightPath(Floats(start).data(), Floats(end).data(), polygons.data(), polygonCount, corners.data(), nullptr,
                              nullptr, &cornerCount, kMaxPathPolygons);
    std::vector<Vector3> path;
    for (int i = 0; i < cornerCount; ++i) path.push_back(ToVector(&corners[static_cast<size_t>(i) * 3]));
    return path;
}

}  // namespace platform
