#include "platform/nav/Navigation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/math/Quaternion.h"
#include "platform/nav/Crowd.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/Transform.h"

namespace platform {

namespace {

constexpr int kFirstCapacity = 32;
// How far a destination may lie from the mesh across the ground: a target standing by a wall
// is off the mesh by the agents' radius and a little more.
constexpr float kDestinationReach = 2.0f;
// An object found this far from where the last step put it was moved by hand.
constexpr float kMovedByHand = 0.001f;
// A step falls due this much before its interval is over, so that frames whose lengths add
// up to the interval in floats still step on the last of them.
constexpr float kStepSlack = 1e-4f;
// Slower than this an agent keeps its heading.
constexpr float kTurningSpeed = 0.05f;

// A path no shorter than the agent's braking distance times this, and this much more, leaves
// room to brake from top speed whatever the rounding of its measure.
constexpr float kBrakingMargin = 1.001f;
constexpr float kBrakingSlack = 0.001f;

}  // namespace

Navigation::Navigation() = default;

Navigation::~Navigation() = default;

// The top speed that still lets the agent brake to a halt at its stopping distance. A path
// that is surely longer than the braking needs (it is no shorter than the straight line to
// its end) is not measured.
float Navigation::AllowedSpeed(const NavMeshAgent& agent) const {
    if (agent.IsStopped()) return 0;
    if (!agent.GetDestination()) return agent.GetSpeed();
    const float speed = agent.GetSpeed();
    const float acceleration = agent.GetAcceleration();
    if (agent.m_remainingToMeasure && acceleration > 0) {
        const float braking = agent.GetStoppingDistance() + speed * speed / (2 * acceleration);
        if (m_crowd->RemainingAtLeast(agent.m_crowdIndex) >= braking * kBrakingMargin + kBrakingSlack) return speed;
    }
    const float remaining = agent.GetRemainingDistance();
    if (remaining == NavMeshAgent::kUnknownDistance) return speed;
    const float brakingRoom = std::max(0.0f, remaining - agent.GetStoppingDistance());
    return std::min(speed, std::sqrt(2 * acceleration * brakingRoom));
}

CrowdAgentShape Navigation::ShapeOf(const NavMeshAgent& agent) const {
    return {agent.GetRadius(), agent.GetHeight(), AllowedSpeed(agent), agent.GetAcceleration()};
}

// A path not yet measured is measured while the crowd that holds it is there.
void Navigation::MeasureBeforeTheCrowdGoes() {
    for (NavMeshAgent* agent : m_agents) agent->GetRemainingDistance();
}

float Navigation::MeasureRemaining(const NavMeshAgent& agent) const {
    const float remaining = m_crowd->Remaining(agent.m_crowdIndex);
    return remaining < 0 ? NavMeshAgent::kUnknownDistance : remaining;
}

void Navigation::SetMesh(NavMesh mesh) {
    if (m_crowd) MeasureBeforeTheCrowdGoes();
    m_crowd.reset();  // it points into the old mesh
    m_mesh = std::move(mesh);
    ++m_meshVersion;
    MakeCrowd(kFirstCapacity);
}

std::string Navigation::BuildMesh(const TriangleSoup& geometry, const NavMeshSettings& settings) {
    Result<NavMesh> built = NavMesh::Build(geometry, settings);
    if (!built) {
        ClearMesh();
        return built.error();
    }
    SetMesh(std::move(built).value());
    return {};
}

void Navigation::ClearMesh() {
    for (NavMeshAgent* agent : m_agents) Leave(*agent);
    m_crowd.reset();
    m_mesh.reset();
    ++m_meshVersion;
}

void Navigation::MakeCrowd(int capacity) {
    if (m_crowd) MeasureBeforeTheCrowdGoes();
    float widest = m_mesh->GetSettings().agentRadius;
    for (NavMeshAgent* agent : m_agents) {
        agent->m_crowdIndex = -1;  // the old crowd goes with its slots
        agent->m_onMesh = false;
        agent->m_destinationChanged = agent->m_destination.has_value();
        widest = std::max(widest, agent->GetRadius());
    }
    m_crowd = std::make_unique<Crowd>(*m_mesh, capacity, widest);
    m_unsteered = 0;
    if (!m_crowd->IsReady()) m_crowd.reset();
}

// A crowd has a fixed number of slots: a larger wave gets a crowd twice the size, each agent
// placed again where it stands.
void Navigation::EnsureCapacity() {
    const auto running = std::count_if(m_agents.begin(), m_agents.end(), [](const NavMeshAgent* agent) {
        return agent->IsActiveAndEnabled();
    });
    int capacity = m_crowd->Capacity();
    if (running <= capacity) return;
    while (capacity < running) capacity *= 2;
    MakeCrowd(capacity);
}

void Navigation::Step(float deltaTime) {
    if (!m_crowd || !(deltaTime > 0)) return;
    EnsureCapacity();
    if (!m_crowd) return;
    m_unsteered += deltaTime;
    for (NavMeshAgent* agent : m_agents) Keep(*agent);
    // While a path is searched the crowd steps every frame: its search queue advances a fixed
    // amount a step. Both flags are spent whichever of them calls the step.
    const bool joined = std::exchange(m_steerNow, false);
    const bool searching = std::exchange(m_searching, false);
    if (joined || searching || m_unsteered + kStepSlack >= SteeringInterval()) {
        for (NavMeshAgent* agent : m_agents) PassOn(*agent);
        m_crowd->Update(m_unsteered);
        m_unsteered = 0;
        for (NavMeshAgent* agent : m_agents) Follow(*agent);
    }
    for (NavMeshAgent* agent : m_agents) Show(*agent, deltaTime);
}

// Takes the agent out of the crowd or puts it in, as its object now is.
void Navigation::Keep(NavMeshAgent& agent) {
    if (!agent.IsActiveAndEnabled()) {
        if (agent.m_crowdIndex >= 0) Leave(agent);
        agent.m_destination.reset();
        return;
    }
    const Vector3 at = agent.GetTransform().GetPosition();
    if (agent.m_crowdIndex >= 0 && (at - agent.m_placedAt).Magnitude() > kMovedByHand) Leave(agent);
    if (agent.m_crowdIndex < 0) Place(agent);
}

// Hands the crowd what changed since its last step: the destination and the agent's shape.
void Navigation::PassOn(NavMeshAgent& agent) {
    if (!agent.m_onMesh) return;
    // The shape's speed comes from the path the last step left, before a new target changes it.
    const CrowdAgentShape shape = ShapeOf(agent);
    if (std::exchange(agent.m_destinationChanged, false)) {
        const bool requested = agent.m_destination && m_crowd->RequestTarget(agent.m_crowdIndex, *agent.m_destination);
        if (!requested) m_crowd->ClearTarget(agent.m_crowdIndex);
    }
    m_crowd->Reshape(agent.m_crowdIndex, shape);
}

void Navigation::Place(NavMeshAgent& agent) {
    const Vector3 at = agent.GetTransform().GetPosition();
    agent.m_crowdIndex = m_crowd->Add(at, ShapeOf(agent));
    agent.m_placedAt = at;
    agent.m_steeredAt = at;
    agent.m_onMesh = agent.m_crowdIndex >= 0 && m_crowd->IsOnMesh(agent.m_crowdIndex);
    agent.m_destinationChanged = agent.m_destination.has_value();
    m_steerNow = m_steerNow || agent.m_onMesh;
}

void Navigation::Leave(NavMeshAgent& agent) {
    if (agent.m_crowdIndex >= 0 && m_crowd) m_crowd->Remove(agent.m_crowdIndex);
    agent.m_crowdIndex = -1;
    agent.m_onMesh = false;
    agent.m_velocity = Vector3::Zero();
    agent.m_facing = false;
    agent.m_remainingDistance = NavMeshAgent::kUnknownDistance;
    agent.m_remainingToMeasure = false;
    agent.m_pathPending = false;
    agent.m_destinationChanged = agent.m_destination.has_value();
}

// Reads what the crowd's step made of the agent.
void Navigation::Follow(NavMeshAgent& agent) {
    if (!agent.m_onMesh) return;
    const int slot = agent.m_crowdIndex;
    agent.m_steeredAt = m_crowd->Position(slot);
    const Vector3 velocity = m_crowd->Velocity(slot);
    if (!(velocity == agent.m_velocity)) agent.m_facing = false;
    agent.m_velocity = velocity;
    agent.m_pathPending = agent.m_destination && m_crowd->IsSearching(slot);
    m_searching = m_searching || agent.m_pathPending;
    agent.m_remainingToMeasure = agent.m_destination && m_crowd->HasPath(slot);
    if (!agent.m_remainingToMeasure) agent.m_remainingDistance = NavMeshAgent::kUnknownDistance;
}

// Turns the object toward where it goes, at most degrees. Its velocity stays between the crowd's
// steps, so most frames find it facing that way already, as the agent notes, and skip the maths.
void Navigation::Turn(NavMeshAgent& agent, float degrees) {
    Transform& transform = agent.GetTransform();
    if (agent.m_facing && transform.GetRotation() == agent.m_facedRotation) return;
    const Vector3 heading{agent.m_velocity.x, 0, agent.m_velocity.z};
    if (heading.Magnitude() >= kTurningSpeed) {
        const Quaternion facing = Quaternion::LookRotation(heading);
        const Quaternion turned = Quaternion::RotateTowards(transform.GetRotation(), facing, degrees);
        transform.SetRotation(turned);
        agent.m_facing = turned == facing;
    } else {
        agent.m_facing = true;  // too slow to turn: it keeps its heading
    }
    agent.m_facedRotation = transform.GetRotation();
}

// Puts the object where the agent walked to since the crowd's last step and turns it.
void Navigation::Show(NavMeshAgent& agent, float deltaTime) {
    if (!agent.m_onMesh) return;
    Transform& transform = agent.GetTransform();
    transform.SetPosition(agent.m_steeredAt + agent.m_velocity * m_unsteered);
    agent.m_placedAt = transform.GetPosition();
    if (agent.GetUpdateRotation()) Turn(agent, agent.GetAngularSpeed() * deltaTime);
}

void Navigation::Add(NavMeshAgent& agent) {
    if (std::find(m_agents.begin(), m_agents.end(), &agent) == m_agents.end()) m_agents.push_back(&agent);
}

void Navigation::Remove(NavMeshAgent& agent) {
    Leave(agent);
    std::erase(m_agents, &agent);
}

std::optional<Vector3> Navigation::DestinationFor(Vector3 target) const {
    if (!m_mesh) return std::nullopt;
    // A wave chases one player: every agent asks for the same point in the same frame.
    if (m_lastAsked && m_lastAsked->target == target && m_lastAsked->meshVersion == m_meshVersion) return m_lastAsked->found;
    const std::optional<Vector3> found = m_mesh->NearestPoint(target, kDestinationReach);
    m_lastAsked = AskedFor{target, found, m_meshVersion};
    return found;
}

}  // namespace platform
