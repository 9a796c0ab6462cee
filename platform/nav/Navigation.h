#pragma once
// The scene's navigation service: its navigation mesh and the crowd of agents that walk it.
// The engine keeps one (Engine::GetNavigation()), clears it when a scene goes, builds the new
// scene's mesh from its static geometry, and moves the agents once a frame (Step), right after
// the updates. Agents take part in the order they awoke, so a run replays exactly.
//
// The crowd steers at a fixed rate below the frame's (SteeringInterval): between its steps an
// object walks on at the velocity the last step gave it. An agent that joins the crowd makes
// the crowd step in that very frame, so it has its path at once.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/TriangleSoup.h"
#include "platform/math/Vector.h"
#include "platform/nav/NavMesh.h"

namespace platform {

class Crowd;
class NavMeshAgent;
struct CrowdAgentShape;

class Navigation {
public:
    Navigation();
    ~Navigation();
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    // The mesh the agents walk; nullptr while the scene has none.
    const NavMesh* GetMesh() const { return m_mesh ? &*m_mesh : nullptr; }
    // Replaces the mesh; the agents are placed on the new one where their objects stand.
    void SetMesh(NavMesh mesh);
    // Builds the mesh from geometry and uses it; on failure keeps no mesh and says why.
    std::string BuildMesh(const TriangleSoup& geometry, const NavMeshSettings& settings = {});
    void ClearMesh();

    // Moves every running agent by deltaTime seconds of game time.
    void Step(float deltaTime);
    // The crowd's steering steps are this far apart in game time, or further when a frame is longer.
    // A soldier that takes a tenth of a second to answer a turn of its target still reacts faster
    // than a player would, and a wave's steering costs a sixth of what it would every frame.
    static constexpr float SteeringInterval() { return 1.0f / 10; }

    // Called by NavMeshAgent.
    void Add(NavMeshAgent& agent);
    void Remove(NavMeshAgent& agent);
    // The length of the agent's path in the crowd as its last step left it.
    float MeasureRemaining(const NavMeshAgent& agent) const;
    // The point of the mesh an agent may be sent to for target.
    std::optional<Vector3> DestinationFor(Vector3 target) const;
    // Changes whenever the mesh is replaced or dropped: points found on an older one are stale.
    unsigned MeshVersion() const { return m_meshVersion; }

private:
    void MakeCrowd(int capacity);
    void MeasureBeforeTheCrowdGoes();
    float AllowedSpeed(const NavMeshAgent& agent) const;
    CrowdAgentShape ShapeOf(const NavMeshAgent& agent) const;
    void EnsureCapacity();
    void Keep(NavMeshAgent& agent);
    void PassOn(NavMeshAgent& agent);
    void Place(NavMeshAgent& agent);
    void Leave(NavMeshAgent& agent);
    void Follow(NavMeshAgent& agent);
    void Show(NavMeshAgent& agent, float deltaTime);
    static void Turn(NavMeshAgent& agent, float degrees);

    std::optional<NavMesh> m_mesh;
    std::unique_ptr<Crowd> m_crowd;
    std::vector<NavMeshAgent*> m_agents;  // in the order they awoke
    unsigned m_meshVersion = 1;
    float m_unsteered = 0;     // game time since the crowd's last step
    bool m_steerNow = false;   // an agent joined the crowd this frame
    bool m_searching = false;  // an agent waits for its path
    struct AskedFor {
        Vector3 target;
        std::optional<Vector3> found;
        unsigned meshVersion = 0;
    };
    mutable std::optional<AskedFor> m_lastAsked;  // the last destination looked up
};

}  // namespace platform
