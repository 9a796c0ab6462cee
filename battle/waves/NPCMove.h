#pragma once
// A wave soldier's chase: it runs at the player over the navigation mesh, facing them, and
// looks at the player's body along a 25-unit sight line that walls and floors ("Road") block. The first time
// that line meets the player it stops for good, agent and chase both switched off, and fights
// from where it stands. It does nothing in a campaign mission, and a dead soldier stops.

#include <optional>

#include "platform/content/ComponentType.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace platform {
class NavMeshAgent;
}

class NPCMove : public platform::Component {
public:
    static constexpr float SIGHT_RANGE = 25.0f;
    static constexpr float MIN_SPEED = 3.0f;
    static constexpr float SPEED_SPREAD = 7.0f;  // a soldier runs 3 to 10 units a second

    static platform::ComponentType ContentType();

    void Awake() override;
    void Start() override;
    void Update() override;

    platform::Ref<platform::NavMeshAgent> _navMeshAgent;
    platform::Ref<platform::GameObject> _Player;
    bool m_bPlayerFind = false;
    std::optional<platform::RaycastHit> hit;  // the sight line's last hit

private:
    void SetDestination();
    void CheckSight();
    void TurnToPlayer();
    void StopChasing();
};
