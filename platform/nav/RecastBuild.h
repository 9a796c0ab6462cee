#pragma once
// Voxelises a level's triangles with Recast and turns the walkable surface into the data of one
// Detour tile. The navigation's own sources only.

#include <memory>

#include "platform/Result.h"
#include "platform/math/TriangleSoup.h"
#include "platform/nav/NavMeshSettings.h"

namespace platform {

struct TileData {
    struct Free {
        void operator()(unsigned char* data) const;
    };
    std::unique_ptr<unsigned char, Free> bytes;
    int size = 0;
    int polygonCount = 0;
};

Result<TileData> BuildTileData(const TriangleSoup& geometry, const NavMeshSettings& settings);

}  // namespace platform
