#include "platform/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/nav/Navigation.h"

namespace platform {

namespace {

// Content and game code may hand in anything; an agent keeps to values it can walk with.
float AtLeast(float value, float least) { return std::isfinite(value) ? std::max(value, least) : least; }

constexpr float kThinnest = 0.01f;

}  // namespace

void NavMeshAgent::SetSpeed(float speed) { m_speed = AtLeast(speed, 0); }
void NavMeshAgent::SetAcceleration(float acceleration) { m_acceleration = AtLeast(acceleration, 0); }
void NavMeshAgent::SetAngularSpeed(float degreesPerSecond) { m_angularSpeed = AtLeast(degreesPerSecond, 0); }
void NavMeshAgent::SetStoppingDistance(float distance) { m_stoppingDistance = AtLeast(distance, 0); }
void NavMeshAgent::SetRadius(float radius) { m_radius = AtLeast(radius, kThinnest); }
void NavMeshAgent::SetHeight(float height) { m_height = AtLeast(height, kThinnest); }

void NavMeshAgent::Awake() {
    m_navigation = &GetEngine().GetNavigation();
    m_navigation->Add(*this);
}

void NavMeshAgent::OnDestroy() {
    if (m_navigation != nullptr) m_navigation->Remove(*this);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (m_navigation == nullptr || !IsActiveAndEnabled()) return false;
    // A chaser asks every frame, and its target often stands still: the point found for the
    // same target on the same mesh still holds.
    if (m_destination && m_askedFor == target && m_askedOnMesh == m_navigation->MeshVersion()) return true;
    const std::optional<Vector3> onMesh = m_navigation->DestinationFor(target);
    if (!onMesh) return false;
    if (m_destination != onMesh) m_destinationChanged = true;
    m_destination = onMesh;
    m_askedFor = target;
    m_askedOnMesh = m_navigation->MeshVersion();
    return true;
}

void NavMeshAgent::ResetPath() {
    m_destinationChanged = m_destination.has_value();
    m_destination.reset();
    m_remainingDistance = kUnknownDistance;
    m_remainingToMeasure = false;
}

float NavMeshAgent::GetRemainingDistance() const {
    if (m_remainingToMeasure) {
        m_remainingDistance = m_navigation->MeasureRemaining(*this);
        m_remainingToMeasure = false;
    }
    return m_remainingDistance;
}

}  // namespace platform
