/*
 * Builds navigation meshes straight from triangles, with no engine, and checks what they answer
 * about points and paths. Bad input goes to NavMesh::Build directly and must come back as an error
 * with a telling phrase; the other tests get their mesh through BuildOk. The levels are boxes with
 * known faces, so the expected figures follow from their sizes. Each test builds its own meshes
 * and shares nothing with the others.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/nav/NavMesh.h"
#include "tests/platform/NavTestGeometry.h"

using nav_test::Vector3;
using platform::NavMesh;
using platform::NavMeshSettings;
using platform::TriangleSoup;

namespace {

// Builds with the default settings. ASSERT_TRUE cannot be used in a function that returns a value,
// hence EXPECT_TRUE; its message is evaluated only on failure, so error() is not asked of a good
// result.
NavMesh BuildOk(const TriangleSoup& soup) {
    auto built = NavMesh::Build(soup);
    EXPECT_TRUE(built.ok()) << built.error();
    return std::move(built).value();
}

}  // namespace

TEST(NavMeshBuild, BadGeometryOrSettingsFailWithTheReason) {
    TriangleSoup floor;
    nav_test::AddFloor(floor, -5, -5, 5, 5);
    TriangleSoup brokenIndex = floor;
    // A box has 24 vertices and 36 indices, so 999 points past the end, and dropping one index
    // below leaves 35, which is not whole triangles.
    brokenIndex.indices[4] = 999;
    TriangleSoup ragged = floor;
    ragged.indices.pop_back();
    TriangleSoup notFinite = floor;
    notFinite.vertices[0].y = std::numeric_limits<float>::quiet_NaN();
    TriangleSoup wallOnly;
    nav_test::AddBox(wallOnly, {0, 0, 0}, {0.3f, 3, 10});  // its top is too narrow to stand on
    TriangleSoup tooLarge;
    nav_test::AddFloor(tooLarge, 0, 0, 1000, 10);
    NavMeshSettings noCells;
    noCells.cellSize = 0;
    NavMeshSettings steep;
    steep.maxSlope = 90;
    struct Case {
        const char* name;
        TriangleSoup soup;
        NavMeshSettings settings;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", {}, {}, "no triangles"},
        {"index out of range", brokenIndex, {}, "vertex that is not there"},
        {"index count", ragged, {}, "multiple of three"},
        {"not finite", notFinite, {}, "finite"},
        {"nothing to stand on", wallOnly, {}, "no walkable ground"},
        {"too large", tooLarge, {}, "too large"},
        {"cell size", floor, noCells, "cell size"},
        {"slope", floor, steep, "slope"},
    };
    for (const Case& c : cases) {
        const auto built = NavMesh::Build(c.soup, c.settings);
        // Has to stop here on a success, since the next line reads the error.
        ASSERT_FALSE(built.ok()) << c.name;
        EXPECT_NE(built.error().find(c.reason), std::string::npos) << c.name << ": " << built.error();
    }
    // The floor that the broken copies were made from does build, so each of them fails for its
    // one change.
    EXPECT_TRUE(NavMesh::Build(floor).ok());
}

TEST(NavMeshQuery, PointsOnAndOffTheMesh) {
    const NavMesh mesh = BuildOk(nav_test::FloorWithWall());
    struct Case {
        const char* name;
        Vector3 point;
        bool onMesh;
    };
    // The wall's top is only 0.5 deep, so the margin kept from its edges leaves no ground up
    // there.
    const Case cases[] = {
        {"open floor", {3, 0, -5}, true},
        {"a little above the floor", {3, 0.3f, 5}, true},
        {"beyond the floor's edge", {15, 0, 0}, false},
        {"inside the wall", {0, 0, 0}, false},
        {"on top of the wall", {0, nav_test::kWallHeight, 0}, false},
        {"high above the floor", {3, 5, -5}, false},
        {"closer to the edge than an agent's radius", {9.8f, 0, 0}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(mesh.IsOnMesh(c.point), c.onMesh) << c.name;

    const auto nearest = mesh.NearestPoint({9.8f, 0, 2});
    ASSERT_TRUE(nearest.has_value());
    // The mesh keeps the agent's radius from the floor's edge, and at most a cell or two more.
    EXPECT_LE(nearest->x, 9.5f);
    EXPECT_GE(nearest->x, 9.1f);
    // The floor's edge runs along z here, so the nearest point differs in x alone.
    EXPECT_NEAR(nearest->z, 2, 0.01f);
    // The search has a limit: a point 20 past the edge both ways gets no answer, not the far
    // corner.
    EXPECT_FALSE(mesh.NearestPoint({30, 0, 30}).has_value());
}

TEST(NavMeshQuery, PathsJoinRoomsThroughADoorButNotIntoAClosedRoom) {
    const NavMesh mesh = BuildOk(nav_test::ThreeRooms());
    // All three points are on the mesh, so a missing path below means that the rooms are not
    // joined, not that an end was off the mesh.
    for (const Vector3 point : {nav_test::kInRoomA, nav_test::kInRoomB, nav_test::kInRoomC}) EXPECT_TRUE(mesh.IsOnMesh(point));
    EXPECT_TRUE(mesh.HasPath(nav_test::kInRoomA, nav_test::kInRoomB));
    EXPECT_TRUE(mesh.HasPath(nav_test::kInRoomB, nav_test::kInRoomA));
    EXPECT_FALSE(mesh.HasPath(nav_test::kInRoomA, nav_test::kInRoomC));
    EXPECT_FALSE(mesh.HasPath(nav_test::kInRoomC, nav_test::kInRoomB));
    EXPECT_FALSE(mesh.HasPath(nav_test::kInRoomA, {50, 0, 50}));  // off the mesh

    // The walk from A to B passes through the door, between z 2.2 and 3.8 at the wall.
    const auto path = mesh.FindPath({1, 0, 5}, {11, 0, 5});
    ASSERT_GE(path.size(), 3u);
    // Looks at the inner points only, as the two ends lie outside the door's range. The check
    // above makes sure that there is at least one.
    for (size_t i = 1; i + 1 < path.size(); ++i) {
        EXPECT_GT(path[i].z, 2.2f);
        EXPECT_LT(path[i].z, 3.8f);
    }
    EXPECT_NEAR(path.back().x, 11, 0.01f);
}

TEST(NavMeshBuild, SameGeometrySameMesh) {
    const NavMesh first = BuildOk(nav_test::ThreeRooms());
    const NavMesh second = BuildOk(nav_test::ThreeRooms());
    EXPECT_EQ(first.PolygonCount(), second.PolygonCount());
    // Equal polygon counts could hide different shapes, so a path through the door is compared
    // too, point by point and without tolerance.
    const auto a = first.FindPath({1, 0, 1}, {11, 0, 5});
    const auto b = second.FindPath({1, 0, 1}, {11, 0, 5});
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]);
}
