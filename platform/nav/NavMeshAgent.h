#pragma once
// A navigation agent: walks its object over the scene's navigation mesh toward a destination,
// keeping clear of the other agents, and turns it the way it goes. The scene's navigation
// service moves every agent once a frame, right after the updates; its crowd steers at a
// lower rate (Navigation::SteeringInterval), so a destination set in an Update is taken up at
// the crowd's next step, and an agent that just joined has its path at the end of its frame.
//
// An agent that is disabled, or whose object is inactive, leaves the crowd and forgets its
// path. Moving the object by hand puts the agent where the object now stands.

#include <limits>
#include <optional>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace platform {

class Navigation;

class NavMeshAgent : public Component {
public:
    static constexpr float kUnknownDistance = std::numeric_limits<float>::infinity();

    float GetSpeed() const { return m_speed; }  // the top speed, units a second
    void SetSpeed(float speed);
    float GetAcceleration() const { return m_acceleration; }  // units a second, each second
    void SetAcceleration(float acceleration);
    float GetAngularSpeed() const { return m_angularSpeed; }  // degrees a second
    void SetAngularSpeed(float degreesPerSecond);
    // The agent stops once its path has no more than this left.
    float GetStoppingDistance() const { return m_stoppingDistance; }
    void SetStoppingDistance(float distance);
    float GetRadius() const { return m_radius; }
    void SetRadius(float radius);
    float GetHeight() const { return m_height; }
    void SetHeight(float height);
    // Whether the agent turns its object toward where it walks.
    bool GetUpdateRotation() const { return m_updateRotation; }
    void SetUpdateRotation(bool on) { m_updateRotation = on; }

    // Sends the agent to the point of the mesh nearest to target. False, and nothing changed,
    // when the agent is not running or the mesh has no point near target.
    bool SetDestination(Vector3 target);
    // The point the agent was last sent to, on the mesh.
    std::optional<Vector3> GetDestination() const { return m_destination; }
    // Drops the destination; the agent slows to a halt.
    void ResetPath();

    // Stopped, the agent slows to a halt and keeps its path; resumed, it follows it again.
    bool IsStopped() const { return m_stopped; }
    void SetStopped(bool stopped) { m_stopped = stopped; }

    // The length of the path still ahead, along its corners; kUnknownDistance while the path
    // is being searched or when there is none. A path that cannot reach the destination ends
    // at the nearest point that can be reached.
    float GetRemainingDistance() const;
    bool IsPathPending() const { return m_pathPending; }
    bool HasPath() const { return m_destination.has_value() && (m_remainingToMeasure || m_remainingDistance != kUnknownDistance); }
    Vector3 GetVelocity() const { return m_velocity; }
    // Whether the agent stands on the mesh and takes part in the crowd.
    bool IsOnNavMesh() const { return m_onMesh; }

    void Awake() override;
    void OnDestroy() override;

private:
    friend class Navigation;

    float m_speed = 3.5f;
    float m_acceleration = 8.0f;
    float m_angularSpeed = 120.0f;
    float m_stoppingDistance = 0.0f;
    float m_radius = 0.5f;
    float m_height = 2.0f;
    bool m_updateRotation = true;
    bool m_stopped = false;

    std::optional<Vector3> m_destination;
    Vector3 m_askedFor;          // the target m_destination was found for
    unsigned m_askedOnMesh = 0;  // on the mesh of this version
    bool m_destinationChanged = false;  // for the navigation step to pass on to the crowd
    // Kept by the navigation step.
    Navigation* m_navigation = nullptr;
    int m_crowdIndex = -1;
    Vector3 m_placedAt;   // where the step last put the object
    Vector3 m_steeredAt;  // where the crowd's last step left the agent
    // Measuring the path costs a walk along its corners, and most frames nobody asks: the step
    // only notes that the crowd holds a path, and the first question measures it.
    mutable float m_remainingDistance = kUnknownDistance;
    mutable bool m_remainingToMeasure = false;
    Vector3 m_velocity;
    // Set once the object faces m_velocity, turned to m_facedRotation: until either changes,
    // turning would give the same rotation again.
    bool m_facing = false;
    Quaternion m_facedRotation;
    bool m_pathPending = false;
    bool m_onMesh = false;
};

}  // namespace platform
