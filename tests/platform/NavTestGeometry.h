#pragma once
// Small levels for the navigation tests, made of axis-aligned boxes: floors, walls, rooms.

#include <array>

#include "platform/math/TriangleSoup.h"
#include "platform/math/Vector.h"

namespace nav_test {

using platform::TriangleSoup;
using platform::Vector3;

// Two triangles facing outward, whichever way round the corners were given.
inline void AddQuad(TriangleSoup& soup, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward) {
    const int first = static_cast<int>(soup.vertices.size());
    soup.vertices.insert(soup.vertices.end(), {a, b, c, d});
    const bool facesOut = Vector3::Dot(Vector3::Cross(b - a, c - a), outward) > 0;
    constexpr std::array<int, 6> kFront{0, 1, 2, 0, 2, 3};
    constexpr std::array<int, 6> kBack{0, 2, 1, 0, 3, 2};
    for (const int corner : facesOut ? kFront : kBack) soup.indices.push_back(first + corner);
}

inline void AddBox(TriangleSoup& soup, Vector3 min, Vector3 max) {
    const auto at = [&](bool x, bool y, bool z) { return Vector3{x ? max.x : min.x, y ? max.y : min.y, z ? max.z : min.z}; };
    AddQuad(soup, at(0, 1, 0), at(1, 1, 0), at(1, 1, 1), at(0, 1, 1), {0, 1, 0});
    AddQuad(soup, at(0, 0, 0), at(1, 0, 0), at(1, 0, 1), at(0, 0, 1), {0, -1, 0});
    AddQuad(soup, at(0, 0, 0), at(0, 1, 0), at(0, 1, 1), at(0, 0, 1), {-1, 0, 0});
    AddQuad(soup, at(1, 0, 0), at(1, 1, 0), at(1, 1, 1), at(1, 0, 1), {1, 0, 0});
    AddQuad(soup, at(0, 0, 0), at(1, 0, 0), at(1, 1, 0), at(0, 1, 0), {0, 0, -1});
    AddQuad(soup, at(0, 0, 1), at(1, 0, 1), at(1, 1, 1), at(0, 1, 1), {0, 0, 1});
}

inline constexpr float kWallHeight = 3;

// A floor whose top is at height 0, from (x0, z0) to (x1, z1).
inline void AddFloor(TriangleSoup& soup, float x0, float z0, float x1, float z1) { AddBox(soup, {x0, -0.2f, z0}, {x1, 0, z1}); }

inline void AddWall(TriangleSoup& soup, float x0, float z0, float x1, float z1) { AddBox(soup, {x0, 0, z0}, {x1, kWallHeight, z1}); }

// A 20 by 20 floor centred on the origin with a wall across it, 12 long, along z = 0.
inline TriangleSoup FloorWithWall() {
    TriangleSoup soup;
    AddFloor(soup, -10, -10, 10, 10);
    AddWall(soup, -6, -0.25f, 6, 0.25f);
    return soup;
}

// A room of inner size 6 by 6 from (x0, z0), with walls 0.4 thick; a door 1.6 wide in its east
// wall when eastDoor is set, and no west wall of its own when it shares its neighbour's.
inline void AddRoom(TriangleSoup& soup, float x0, float z0, bool eastDoor, bool westWall = true) {
    const float x1 = x0 + 6;
    const float z1 = z0 + 6;
    constexpr float t = 0.4f;
    AddFloor(soup, x0 - t, z0 - t, x1 + t, z1 + t);
    AddWall(soup, x0 - t, z0 - t, x1 + t, z0);  // south
    AddWall(soup, x0 - t, z1, x1 + t, z1 + t);  // north
    if (westWall) AddWall(soup, x0 - t, z0, x0, z1);
    if (!eastDoor) {
        AddWall(soup, x1, z0, x1 + t, z1);
        return;
    }
    AddWall(soup, x1, z0, x1 + t, z0 + 2.2f);
    AddWall(soup, x1, z0 + 3.8f, x1 + t, z1);
}

// Rooms A and B joined by A's door (A from x 0 to 6, B from 6.4 on), and a closed room C
// away from both.
inline TriangleSoup ThreeRooms() {
    TriangleSoup soup;
    AddRoom(soup, 0, 0, true);
    AddRoom(soup, 6.4f, 0, false, false);
    AddRoom(soup, 0, 20, false);
    return soup;
}

inline constexpr Vector3 kInRoomA{3, 0, 3};
inline constexpr Vector3 kInRoomB{9.4f, 0, 3};
inline constexpr Vector3 kInRoomC{3, 0, 23};

}  // namespace nav_test
