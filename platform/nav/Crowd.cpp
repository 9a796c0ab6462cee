#include "platform/nav/Crowd.h"

#include <DetourCommon.h>

#include <array>
#include <cstddef>

#include "platform/nav/NavMeshDetail.h"

namespace platform {

namespace {

constexpr int kMaxCorners = 256;
// A target this far or nearer from where the path ends is followed by stretching the path.
constexpr float kStretchReach = 1.5f;
// Stretched along the surface the path ends this near the target, or it is searched anew.
constexpr float kStretchTolerance = 0.01f;
// A stretched path is searched anew after this long, a little later for each slot of eight so
// that a wave sent at once does not search all in one frame.
constexpr double kReplanPeriod = 0.5;
constexpr int kReplanSpread = 8;
// The path is not shortened by a visibility ray every step: its corners are already pulled
// tight within the corridor, the corridor's topology is mended every half second, and a chase
// searches its path anew every so often anyway.
constexpr unsigned char kSteering = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                                    DT_CROWD_OPTIMIZE_TOPO;

// Velocity sampling for avoidance: the crowd samples adaptively (gridSize is for the grid way it
// does not use), 5 directions in one ring and the centre, refined once: 12 samples an agent a
// step. The refinement is what keeps a wave of soldiers from stacking into one point (a single
// pass, even over two rings, let three of forty stand in one spot); a second ring adds little.
dtObstacleAvoidanceParams AvoidanceQuality() {
    dtObstacleAvoidanceParams params{};
    params.velBias = 0.5f;
    params.weightDesVel = 2.0f;
    params.weightCurVel = 0.75f;
    params.weightSide = 0.75f;
    params.weightToi = 2.5f;
    params.horizTime = 2.5f;
    params.gridSize = 33;
    params.adaptiveDivs = 5;
    params.adaptiveRings = 1;
    params.adaptiveDepth = 2;
    return params;
}

// The length of a walk from start through count corners (three floats each).
float WalkLength(const float* start, const float* corners, int count) {
    float length = 0;
    const float* from = start;
    for (int i = 0; i < count; ++i) {
        const float* corner = corners + static_cast<ptrdiff_t>(i) * 3;
        length += dtVdist(from, corner);
        from = corner;
    }
    return length;
}

// The crowd's update found the agent's next few corners; when the last of them is the path's
// end they are the whole walk, and no search is needed to measure it.
bool CornersReachTheEnd(const dtCrowdAgent& agent) {
    return agent.ncorners > 0 && (agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
}

}  // namespace

Crowd::Crowd(const NavMesh& mesh, int capacity, float maxRadius)
    : m_mesh(mesh), m_crowd(dtAllocCrowd()), m_capacity(capacity), m_replanDue(static_cast<size_t>(capacity), 0) {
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
    // Neighbours and walls within three metres (under a second's walk at the default speed) are
    // avoided; each metre more costs every agent a wider search at every step.
    params.collisionQueryRange = shape.radius * 6;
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
    const dtCrowdAgentParams& now = m_crowd->getAgent(slot)->params;
    if (now.radius == shape.radius && now.height == shape.height && now.maxSpeed == shape.maxSpeed &&
        now.maxAcceleration == shape.maxAcceleration) {
        return;
    }
    const dtCrowdAgentParams params = ParamsFor(shape);
    m_crowd->updateAgentParameters(slot, &params);
}

bool Crowd::IsOnMesh(int slot) const { return m_crowd->getAgent(slot)->state != DT_CROWDAGENT_STATE_INVALID; }

bool Crowd::RequestTarget(int slot, Vector3 point) {
    // A wave sent after one player asks for one point, agent after agent.
    if (!m_lastTarget || m_lastTarget->asked != point) {
        const NavMesh::Detail& detail = m_mesh.GetDetail();
        Vector3 onMesh;
        const dtPolyRef ref = detail.Nearest(point, detail.SearchBox(detail.settings.cellSize * 2), &onMesh);
        m_lastTarget = TargetOnMesh{point, onMesh, ref};
    }
    const dtPolyRef ref = m_lastTarget->ref;
    if (ref == 0) return false;
    const std::array<float, 3> target = Floats(m_lastTarget->onMesh);
    if (CanStretchTo(slot, target.data()) && StretchTo(slot, target.data())) return true;
    return Search(slot, ref, target.data());
}

bool Crowd::CanStretchTo(int slot, const float* point) const {
    const dtCrowdAgent& agent = *m_crowd->getAgent(slot);
    const dtPathCorridor& corridor = agent.corridor;
    const bool complete = corridor.getPathCount() > 0 && corridor.getLastPoly() == agent.targetRef;
    return agent.targetState == DT_CROWDAGENT_TARGET_VALID && !agent.targetReplan && complete && m_time < m_replanDue[static_cast<size_t>(slot)] &&
           dtVdist(corridor.getTarget(), point) <= kStretchReach;
}

// Moves the path's end along the surface to point, as far as the surface lets it go.
bool Crowd::StretchTo(int slot, const float* point) {
    dtCrowdAgent& agent = *m_crowd->getEditableAgent(slot);
    const dtQueryFilter* filter = m_crowd->getFilter(agent.params.queryFilterType);
    if (!agent.corridor.moveTargetPosition(point, m_mesh.GetDetail().query.get(), filter)) return false;
    // The surface walk keeps the old end's height; only across the ground must it arrive.
    if (dtVdist2D(agent.corridor.getTarget(), point) > kStretchTolerance) return false;
    agent.targetRef = agent.corridor.getLastPoly();
    dtVcopy(agent.targetPos, agent.corridor.getTarget());
    return true;
}

bool Crowd::Search(int slot, dtPolyRef ref, const float* point) {
    m_replanDue[static_cast<size_t>(slot)] = m_time + kReplanPeriod * (1.0 + static_cast<double>(slot % kReplanSpread) / kReplanSpread);
    return m_crowd->requestMoveTarget(slot, ref, point);
}

void Crowd::ClearTarget(int slot) { m_crowd->resetMoveTarget(slot); }

bool Crowd::IsSearching(int slot) const {
    const unsigned char state = m_crowd->getAgent(slot)->targetState;
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

void Crowd::Update(float deltaTime) {
    m_crowd->update(deltaTime, nullptr);
    m_time += deltaTime;
}

Vector3 Crowd::Position(int slot) const { return ToVector(m_crowd->getAgent(slot)->npos); }

Vector3 Crowd::Velocity(int slot) const { return ToVector(m_crowd->getAgent(slot)->vel); }

bool Crowd::HasPath(int slot) const {
    const dtCrowdAgent& agent = *m_crowd->getAgent(slot);
    return agent.targetState == DT_CROWDAGENT_TARGET_VALID && agent.corridor.getPathCount() > 0;
}

float Crowd::RemainingAtLeast(int slot) const {
    const dtCrowdAgent& agent = *m_crowd->getAgent(slot);
    if (CornersReachTheEnd(agent)) return dtVdist(agent.npos, agent.cornerVerts + static_cast<ptrdiff_t>(agent.ncorners - 1) * 3);
    return dtVdist(agent.npos, agent.corridor.getTarget());
}

float Crowd::Remaining(int slot) const {
    const dtCrowdAgent& agent = *m_crowd->getAgent(slot);
    const dtPathCorridor& corridor = agent.corridor;
    if (!HasPath(slot)) return -1;
    if (CornersReachTheEnd(agent)) return WalkLength(agent.npos, agent.cornerVerts, agent.ncorners);
    std::array<float, kMaxCorners * 3> corners{};
    int count = 0;
    m_mesh.GetDetail().query->findStraightPath(agent.npos, corridor.getTarget(), corridor.getPath(), corridor.getPathCount(),
                                               corners.data(), nullptr, nullptr, &count, kMaxCorners);
    // A walk of more corners than fit goes on straight to the target.
    const float* last = count > 0 ? &corners[static_cast<size_t>(count - 1) * 3] : agent.npos;
    return WalkLength(agent.npos, corners.data(), count) + dtVdist(last, corridor.getTarget());
}

}  // namespace platform
