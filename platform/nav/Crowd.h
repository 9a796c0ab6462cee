#pragma once
// DetourCrowd behind the navigation service: agents in slots, their move requests, one update
// a frame with local avoidance, and what each agent has left to walk. The navigation's own
// sources only.

#include <DetourCrowd.h>

#include <memory>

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
    void Reshape(int slot, const CrowdAgentShape& shape);
    // Whether the agent found the mesh where it was added; one that did not never moves.
    bool IsOnMesh(int slot) const;
    // Asks for a path to point, which must be on the mesh (false when it is not).
    bool RequestTarget(int slot, Vector3 point);
    void ClearTarget(int slot);
    bool IsSearching(int slot) const;

    void Update(float deltaTime);

    Vector3 Position(int slot) const;
    Vector3 Velocity(int slot) const;
    // The length of the agent's path to its target along its corners; negative without one.
    float Remaining(int slot) const;

private:
    struct Free {
        void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
    };

    dtCrowdAgentParams ParamsFor(const CrowdAgentShape& shape) const;

    const NavMesh& m_mesh;
    std::unique_ptr<dtCrowd, Free> m_crowd;
    int m_capacity;
    bool m_ready = false;
};

}  // namespace platform
