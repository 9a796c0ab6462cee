#include "platform/nav/Crowd.h"

#include <DetourCommon.h>

#include <array>

#include "platform/nav/NavMeshDetail.h"

namespace platform {

namespace {

constexpr int kMaxCorners = 256;
constexpr unsigned char kSteering = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;

// Velocity sampling for avoidance: fine enough that a wave of soldiers spreads out, coarse
// enough for dozens of them a frame.
dtObstacleAvoidanceParams AvoidanceQuality() {
    dtObstacleAvoidanceParams params{};
    params.velBias = 0.5f;
    params.weightDesVel = 2.0f;
    params.weightCurVel = 0.75f;
    params.weightSide = 0.75f;
    params.weightToi = 2.5f;
    params.horizTime = 2.5f;
    params.gridSize = 33;
    params.adaptiveDivs = 7;
    params.adaptiveRings = 2;
    params.adaptiveDepth = 3;
    return params;
}

float Length(const float* from, const float* to) { return dtVdist(from, to); }

}  // namespace

Crowd::Crowd(const NavMesh& mesh, int capacity, float maxRadius)
    : m_mesh(mesh), m_crowd(dtAllocCrowd()), m_capacity(capacity) {
    m_ready = m_crowd && m_crowd->init(capacity, maxRadius, mesh.GetDetail().mesh.get());
    if (!m_ready) return;
    const dtObstacleAvoidanceParams quality = AvoidanceQuality();
    m_crowd->setObstacleAvoidanceParams(0, &quality);
}

dtCrowdAgentParams Crowd::ParamsFor(const CrowdAgentShape& shape) const {
    dtCrowdAgentParams params{};
    params.radius = shape.radius;
    params.height = shape.height;
    params.maxSpeed = shape.maxSpeed;
    params.maxAcceleration = shape.maxAcceleration;
    params.collisionQueryRange = shape.radius * 12;
    params.pathOptimizationRange = shape.radius * 30;
    params.separationWeight = 2.0f;
    params.updateFlags = kSteering;
    return params;
}

int Crowd::Add(Vector3 position, const CrowdAgentShape& shape) {
    const dtCrowdAgentParams params = ParamsFor(shape);
    return m_crowd->addAgent(Floats(position).data(), &params);
}

void Crowd::Remove(int slot) { m_crowd->removeAgent(slot); }

void Crowd::Reshape(int slot, const CrowdAgentShape& shape) {
    const dtCrowdAgentParams params = ParamsFor(shape);
    m_crowd->updateAgentParameters(slot, &params);
}

bool Crowd::IsOnMesh(int slot) const { return m_crowd->getAgent(slot)->state != DT_CROWDAGENT_STATE_INVALID; }

bool Crowd::RequestTarget(int slot, Vector3 point) {
    const NavMesh::Detail& detail = m_mesh.GetDetail();
    Vector3 onMesh;
    const dtPolyRef ref = detail.Nearest(point, detail.SearchBox(detail.settings.cellSize * 2), &onMesh);
    return ref != 0 && m_crowd->requestMoveTarget(slot, ref, Floats(onMesh).data());
}

void Crowd::ClearTarget(int slot) { m_crowd->resetMoveTarget(slot); }

bool Crowd::IsSearching(int slot) const {
    const unsigned char state = m_crowd->getAgent(slot)->targetState;
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

void Crowd::Update(float deltaTime) { m_crowd->update(deltaTime, nullptr); }

Vector3 Crowd::Position(int slot) const { return ToVector(m_crowd->getAgent(slot)->npos); }

Vector3 Crowd::Velocity(int slot) const { return ToVector(m_crowd->getAgent(slot)->vel); }

float Crowd::Remaining(int slot) const {
    const dtCrowdAgent& agent = *m_crowd->getAgent(slot);
    const dtPathCorridor& corridor = agent.corridor;
    if (agent.targetState != DT_CROWDAGENT_TARGET_VALID || corridor.getPathCount() == 0) return -1;
    std::array<float, kMaxCorners * 3> corners{};
    int count = 0;
    m_mesh.GetDetail().query->findStraightPath(agent.npos, corridor.getTarget(), corridor.getPath(), corridor.getPathCount(),
                                               corners.data(), nullptr, nullptr, &count, kMaxCorners);
    float remaining = 0;
    const float* from = agent.npos;
    for (int i = 0; i < count; ++i) {
        const float* corner = &corners[static_cast<size_t>(i) * 3];
        remaining += Length(from, corner);
        from = corner;
    }
    // A walk of more corners than fit goes on straight to the target.
    return remaining + Length(from, corridor.getTarget());
}

}  // namespace platform
