#pragma once
// What a navigation mesh is built for: the size of the agents that walk it and how finely the
// level is sampled. Lengths are in the game's units (about a metre); the defaults fit a
// human-sized soldier.

namespace platform {

struct NavMeshSettings {
    float agentRadius = 0.5f;    // the mesh keeps this far from walls and edges
    float agentHeight = 2.0f;    // the clearance an agent needs under a ceiling
    float agentClimb = 0.4f;     // the highest step an agent walks up or down
    float maxSlope = 45.0f;      // degrees; steeper ground is not walkable
    float cellSize = 0.2f;       // the sampling grid across the ground
    float cellHeight = 0.1f;     // the sampling grid upward
    float minRegionArea = 2.0f;  // square units; smaller islands of floor are dropped
};

}  // namespace platform
