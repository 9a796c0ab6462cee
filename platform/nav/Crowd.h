#pragma once
// DetourCrowd behind the navigation service: agents in slots, their move requests, an update
// with local avoidance at each of the navigation's steering steps, and what each agent has left
// to walk. The navigation's own sources only.

#include <DetourCrowd.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/nav/NavMesh.h"

namespace platform {

struct CrowdAgentShape {
    float radius = 0;
    float height = 0;
    float maxSpeed = 0;
    float maxAcceleration = 0;
};

class Crowd {
public:
    // Room for capacity agents no wider than maxRadius (wider ones only avoid less well).
    Crowd(const NavMesh& mesh, int capacity, float maxRadius);

    bool IsReady() const { return m_ready; }
    int Capacity() const { return m_capacity; }
    // The slot of a new agent at position, or -1 when every slot is taken.
    int Add(Vector3 position, const CrowdAgentShape& shape);
    void Remove(int slot);
    // Gives the agent a new shape; the same shape again costs nothing.
    void Reshape(int slot, const CrowdAgentShape& shape);
    // Whether the agent found the mesh where it was added; one that did not never moves.
    bool IsOnMesh(int slot) const;
    // Sends the agent to point, which must be on the mesh (false when it is not). A target that
    // moved a little from where the agent's complete path ends is followed by stretching that
    // path along the surface; a new path is searched when the target jumped or went out of
    // reach, when the path falls short of it, and every so often (ReplanDue), so that a chase
    // keeps a good path without searching every frame.
    bool RequestTarget(int slot, Vector3 point);
    void ClearTarget(int slot);
    bool IsSearching(int slot) const;

    void Update(float deltaTime);

    Vector3 Position(int slot) const;
    Vector3 Velocity(int slot) const;
    // Whether the agent has a path to its target.
    bool HasPath(int slot) const;
    // The length of the agent's path to its target along its corners; negative without one.
    float Remaining(int slot) const;
    // No more than Remaining: the straight line to where the path's walk ends.
    float RemainingAtLeast(int slot) const;

private:
    struct Free {
        void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
    };

    dtCrowdAgentParams ParamsFor(const CrowdAgentShape& shape) const;
    bool CanStretchTo(int slot, const float* point) const;
    bool StretchTo(int slot, const float* point);
    bool Search(int slot, dtPolyRef ref, const float* point);

    const NavMesh& m_mesh;
    std::unique_ptr<dtCrowd, Free> m_crowd;
    int m_capacity;
    bool m_ready = false;
    double m_time = 0;                 // crowd time, seconds of updates
    std::vector<double> m_replanDue;  // by slot: when a stretched path is searched anew
    struct TargetOnMesh {
        Vector3 asked;
        Vector3 onMesh;
        dtPolyRef ref = 0;
    };
    std::optional<TargetOnMesh> m_lastTarget;  // the last target requested, found on the mesh
};

}  // namespace platform
