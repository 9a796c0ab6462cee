/*
 * Turns a triangle list into the byte block of a single Detour tile, refusing bad input with a
 * message instead of passing it on to Recast. BuildTileData is the way in: it checks the settings
 * and the geometry, measures the level in cells, then hands the result of each stage to the next,
 * from voxels to polygons to the packed tile. The first stage to fail ends the build with its
 * reason. One BuildContext runs through the Recast stages to catch what the library reports, and
 * owning pointers hold the intermediate structures, so an early return frees them.
 */
#include "platform/nav/RecastBuild.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace platform {

// The bytes come from dtCreateNavMeshData, which uses Detour's allocator, so they must go back
// through dtFree and not delete. Defined here, it keeps Detour out of the header.
void TileData::Free::operator()(unsigned char* data) const { dtFree(data); }

namespace {

// The largest grid one tile is built on: 2048 cells a side (400 m at the default cell size)
// keeps the build's memory to a few tens of megabytes.
constexpr int kMaxGridSide = 2048;
// Detour's own limit; dtCreateNavMeshData refuses a mesh built with more.
constexpr int kMaxVerticesPerPolygon = 6;
// Regions smaller than this are joined to a neighbour where Recast can. It counts cells, so the
// area follows the cell size: 400 cells of 0.2 by 0.2 are 16 square units.
constexpr int kMergeRegionCells = 400;
// A dtQueryFilter passes only polygons that share a flag with its include mask, so a polygon
// without any bit is never found or walked.
constexpr unsigned short kWalkableFlag = 1;

// Keeps Recast's last error, the reason a step failed.
class BuildContext : public rcContext {
public:
    const std::string& LastError() const { return m_lastError; }

protected:
    // Progress and warnings are passed over, and a later error replaces an earlier one. The text
    // is copied because the buffer it arrives in does not outlive the call.
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_ERROR) m_lastError.assign(message, static_cast<size_t>(length));
    }

private:
    std::string m_lastError;
};

struct RecastFree {
    void operator()(rcHeightfield* field) const { rcFreeHeightField(field); }
    void operator()(rcCompactHeightfield* field) const { rcFreeCompactHeightfield(field); }
    void operator()(rcContourSet* contours) const { rcFreeContourSet(contours); }
    void operator()(rcPolyMesh* mesh) const { rcFreePolyMesh(mesh); }
    void operator()(rcPolyMeshDetail* mesh) const { rcFreePolyMeshDetail(mesh); }
};
template <typename T>
using Owned = std::unique_ptr<T, RecastFree>;

// Settings in cells, as Recast takes them.
struct Grid {
    std::array<float, 3> min{};
    std::array<float, 3> max{};
    int width = 0;
    int depth = 0;
    int walkableHeight = 0;
    int walkableClimb = 0;
    int walkableRadius = 0;
};

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The tests are negated comparisons so that a NaN, which compares false with everything, is
// refused too.
std::string CheckSettings(const NavMeshSettings& s) {
    if (!(s.cellSize > 0) || !(s.cellHeight > 0)) return "the cell size and cell height must be positive";
    if (!(s.agentRadius >= 0) || !(s.agentHeight > 0) || !(s.agentClimb >= 0)) {
        return "the agent needs a positive height and no negative radius or climb";
    }
    if (!(s.maxSlope >= 0 && s.maxSlope < 90)) return "the slope limit must be from 0 up to 90 degrees";
    if (!(s.minRegionArea >= 0)) return "the smallest region area must not be negative";
    return {};
}

// Later steps index the vertices without looking again. A list that passes also has at least one
// vertex, which rcCalcBounds needs: it starts from the first.
std::string CheckGeometry(const TriangleSoup& geometry) {
    if (geometry.indices.empty()) return "the geometry has no triangles";
    if (geometry.indices.size() % 3 != 0) return "the geometry's index count is not a multiple of three";
    for (const int index : geometry.indices) {
        if (index < 0 || static_cast<size_t>(index) >= geometry.vertices.size()) return "a triangle names a vertex that is not there";
    }
    for (const Vector3& vertex : geometry.vertices) {
        if (!Finite(vertex)) return "a vertex is not a finite position";
    }
    return {};
}

std::vector<float> Coordinates(const TriangleSoup& geometry) {
    std::vector<float> coordinates;
    coordinates.reserve(geometry.vertices.size() * 3);
    for (const Vector3& v : geometry.vertices) coordinates.insert(coordinates.end(), {v.x, v.y, v.z});
    return coordinates;
}

// The bounds cover every vertex, so one that no triangle names still stretches the grid.
Result<Grid> MakeGrid(const std::vector<float>& coordinates, const NavMeshSettings& s) {
    Grid grid;
    rcCalcBounds(coordinates.data(), static_cast<int>(coordinates.size() / 3), grid.min.data(), grid.max.data());
    const double across = std::max(grid.max[0] - grid.min[0], grid.max[2] - grid.min[2]) / s.cellSize;
    // Tested before the sizes become ints. At a cell size of 0.2, a level 300 units wide is 1500
    // cells and passes; one of 409.6 is 2048 and is refused.
    if (across >= kMaxGridSide) {
        return Result<Grid>::Fail("the level is too large for its cell size: over " + std::to_string(kMaxGridSide) + " cells across");
    }
    rcCalcGridSize(grid.min.data(), grid.max.data(), s.cellSize, &grid.width, &grid.depth);
    // Height and radius round up and climb rounds down, so the grid never grants an agent more
    // than its settings do. With the defaults that is 20 cells of height, 4 of climb and, from
    // 2.5, 3 of radius.
    grid.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    grid.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
    grid.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    return Result<Grid>::Ok(grid);
}

// A failed allocation leaves no Recast message, and then the step's name stands alone.
std::string Failure(const BuildContext& context, const char* step) {
    return context.LastError().empty() ? std::string(step) : std::string(step) + ": " + context.LastError();
}

// Triangles into voxels, with the spans an agent cannot stand on filtered out.
Result<Owned<rcCompactHeightfield>> Voxelise(BuildContext& context, const TriangleSoup& geometry,
                                             const std::vector<float>& coordinates, const Grid& grid,
                                             const NavMeshSettings& s) {
    using Out = Result<Owned<rcCompactHeightfield>>;
    Owned<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, grid.width, grid.depth, grid.min.data(), grid.max.data(), s.cellSize,
                                       s.cellHeight)) {
        return Out::Fail(Failure(context, "out of memory for the height field"));
    }
    const int vertexCount = static_cast<int>(geometry.vertices.size());
    const int triangleCount = static_cast<int>(geometry.TriangleCount());
    // Zero is Recast's unwalkable area. Marking changes only triangles whose normal points up
    // within the slope limit, so winding matters; the others are still rasterised and stand as
    // obstacles.
    std::vector<unsigned char> areas(geometry.TriangleCount(), 0);
    rcMarkWalkableTriangles(&context, s.maxSlope, coordinates.data(), vertexCount, geometry.indices.data(), triangleCount,
                            areas.data());
    if (!rcRasterizeTriangles(&context, coordinates.data(), vertexCount, geometry.indices.data(), areas.data(), triangleCount,
                              *solid, grid.walkableClimb)) {
        return Out::Fail(Failure(context, "could not rasterise the triangles"));
    }
    // This filter goes first: it makes low obstacles walkable when they can be climbed from the
    // floor beside them, and would otherwise undo what the next two rule out, ledges and gaps too
    // low to stand in.
    rcFilterLowHangingWalkableObstacles(&context, grid.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, grid.walkableHeight, grid.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, grid.walkableHeight, *solid);
    Owned<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&context, grid.walkableHeight, grid.walkableClimb, *solid, *compact)) {
        return Out::Fail(Failure(context, "could not compact the height field"));
    }
    // Shrinks the floor by the agent's radius, so that paths can treat the agent as a point.
    if (!rcErodeWalkableArea(&context, grid.walkableRadius, *compact)) return Out::Fail(Failure(context, "could not erode the walkable area"));
    return Out::Ok(std::move(compact));
}

struct Polygons {
    Owned<rcPolyMesh> mesh;
    Owned<rcPolyMeshDetail> detail;
};

// The walkable voxels as regions, their outlines, and convex polygons with their heights.
Result<Polygons> Polygonise(BuildContext& context, rcCompactHeightfield& compact, const NavMeshSettings& s) {
    using Out = Result<Polygons>;
    // Rounded, not cut off: 2 square units over cells of 0.04 is 50, and a float quotient just
    // under that must not become 49.
    const int minRegionCells = static_cast<int>(std::lround(s.minRegionArea / (s.cellSize * s.cellSize)));
    // The regions grow from the distance field, so it has to be built first. The border is 0
    // because a lone tile has no neighbours to match.
    if (!rcBuildDistanceField(&context, compact) || !rcBuildRegions(&context, compact, 0, minRegionCells, kMergeRegionCells)) {
        return Out::Fail(Failure(context, "could not divide the walkable area into regions"));
    }
    Owned<rcContourSet> contours(rcAllocContourSet());
    // Outline edges longer than 12 units are split, 60 cells at the default size. The 1.3 below is
    // how many cells a simplified outline may stray from the voxels.
    const int maxEdgeCells = static_cast<int>(12.0f / s.cellSize);
    if (!contours || !rcBuildContours(&context, compact, 1.3f, maxEdgeCells, *contours)) {
        return Out::Fail(Failure(context, "could not trace the regions' outlines"));
    }
    Polygons polygons{Owned<rcPolyMesh>(rcAllocPolyMesh()), Owned<rcPolyMeshDetail>(rcAllocPolyMeshDetail())};
    if (!polygons.mesh || !rcBuildPolyMesh(&context, *contours, kMaxVerticesPerPolygon, *polygons.mesh)) {
        return Out::Fail(Failure(context, "could not build the polygons"));
    }
    // Recast counts an empty mesh as success, but Detour cannot pack one; stopping here gives the
    // caller the real cause.
    if (polygons.mesh->npolys == 0) return Out::Fail("the geometry has no walkable ground for an agent of this size");
    // Heights are sampled every six cells, 1.2 units by default, and may be off by about one cell
    // height. This still reads the compact field, which must live until here.
    if (!polygons.detail ||
        !rcBuildPolyMeshDetail(&context, *polygons.mesh, compact, s.cellSize * 6, s.cellHeight, *polygons.detail)) {
        return Out::Fail(Failure(context, "could not sample the polygons' heights"));
    }
    return Out::Ok(std::move(polygons));
}

Result<TileData> MakeTile(const Polygons& polygons, const NavMeshSettings& s) {
    rcPolyMesh& mesh = *polygons.mesh;
    // Writes into the mesh although polygons is const: the constness covers the owning pointer,
    // not what it points to. The flags must be set before packing copies them.
    for (int i = 0; i < mesh.npolys; ++i) mesh.flags[i] = mesh.areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    // Zeroed, so what is not set below stays off, such as off-mesh links, and the tile sits at
    // position 0, 0.
    dtNavMeshCreateParams params{};
    params.verts = mesh.verts;
    params.vertCount = mesh.nverts;
    params.polys = mesh.polys;
    params.polyFlags = mesh.flags;
    params.polyAreas = mesh.areas;
    params.polyCount = mesh.npolys;
    params.nvp = mesh.nvp;
    params.detailMeshes = polygons.detail->meshes;
    params.detailVerts = polygons.detail->verts;
    params.detailVertsCount = polygons.detail->nverts;
    params.detailTris = polygons.detail->tris;
    params.detailTriCount = polygons.detail->ntris;
    rcVcopy(params.bmin, mesh.bmin);
    rcVcopy(params.bmax, mesh.bmax);
    // These three are in world units, unlike the cell counts in Grid.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    params.cs = mesh.cs;
    params.ch = mesh.ch;
    params.buildBvTree = true;
    unsigned char* bytes = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &bytes, &size)) return Result<TileData>::Fail("could not pack the polygons into a tile");
    // Detour copied what it needs into bytes, so the tile outlives the Recast meshes.
    TileData tile;
    tile.bytes.reset(bytes);
    tile.size = size;
    tile.polygonCount = mesh.npolys;
    return Result<TileData>::Ok(std::move(tile));
}

}  // namespace

Result<TileData> BuildTileData(const TriangleSoup& geometry, const NavMeshSettings& settings) {
    // Both checks run before the loop starts; when both fail, the settings' problem is the one
    // reported.
    for (const std::string& problem : {CheckSettings(settings), CheckGeometry(geometry)}) {
        if (!problem.empty()) return Result<TileData>::Fail(problem);
    }
    const std::vector<float> coordinates = Coordinates(geometry);
    const Result<Grid> grid = MakeGrid(coordinates, settings);
    if (!grid) return Result<TileData>::Fail(grid.error());
    BuildContext context;
    Result<Owned<rcCompactHeightfield>> compact = Voxelise(context, geometry, coordinates, grid.value(), settings);
    if (!compact) return Result<TileData>::Fail(compact.error());
    const Result<Polygons> polygons = Polygonise(context, *compact.value(), settings);
    if (!polygons) return Result<TileData>::Fail(polygons.error());
    return MakeTile(polygons.value(), settings);
}

}  // namespace platform
