#include "battle/waves/NPCMove.h"

#include "battle/enemy/BattleMessages.h"
#include "platform/content/ComponentTypeOf.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerNames.h"
#include "platform/random/Random.h"
#include "state/DataManager.h"
#include "state/GameMode.h"

namespace {

constexpr const char* PLAYER_TAG = "Player";
constexpr float ANGULAR_SPEED_PER_SPEED = 20.0f;

// The sight line meets the player and the level; other soldiers and props do not block it.
platform::LayerMask SightMask() {
    static const platform::LayerMask mask = platform::Layers::GetMask({"Player", "Road"});
    return mask;
}

}  // namespace

platform::ComponentType NPCMove::ContentType() { return platform::ComponentTypeOf<NPCMove>("NPCMove").Done(); }

void NPCMove::Awake() {
    AnswerMessage(OnDead, [this] { StopChasing(); });
}

void NPCMove::Start() {
    if (DataManager::Instance().m_nGameMode == GameMode::STORY) {
        SetEnabled(false);
        return;
    }
    _Player = GetEngine().FindWithTag(PLAYER_TAG);
    _navMeshAgent = GetGameObject().GetComponent<platform::NavMeshAgent>();
    if (!_navMeshAgent) return;
    const float fSpeed = MIN_SPEED + GetEngine().GetRandom().Range(0.0f, SPEED_SPREAD);
    _navMeshAgent->SetSpeed(fSpeed);
    _navMeshAgent->SetAngularSpeed(ANGULAR_SPEED_PER_SPEED * fSpeed);
    _navMeshAgent->SetAcceleration(fSpeed);
    SetDestination();
}

void NPCMove::Update() {
    SetDestination();
    CheckSight();
}

void NPCMove::SetDestination() {
    if (!_Player) {
        _Player = GetEngine().FindWithTag(PLAYER_TAG);
        return;
    }
    if (_navMeshAgent) _navMeshAgent->SetDestination(_Player->GetTransform().GetPosition());
    TurnToPlayer();
}

// Upright: the soldier turns about its own vertical only, however high the player stands.
void NPCMove::TurnToPlayer() {
    if (!_Player) return;
    platform::Transform& self = GetTransform();
    platform::Vector3 target = _Player->GetTransform().GetPosition();
    target.y = self.GetPosition().y;
    self.LookAt(target);
}

void NPCMove::CheckSight() {
    const platform::Transform& self = GetTransform();
    const platform::Vector3 eyes = self.GetPosition() + platform::Vector3::Up() * EYE_HEIGHT;
    hit = GetEngine().GetPhysics().Raycast(eyes, self.Forward(), SIGHT_RANGE, SightMask());
    if (!hit || hit->object == nullptr || !hit->object->CompareTag(PLAYER_TAG)) return;
    TurnToPlayer();
    m_bPlayerFind = true;
    StopChasing();
}

void NPCMove::StopChasing() {
    if (auto* agent = GetGameObject().GetComponent<platform::NavMeshAgent>()) agent->SetEnabled(false);
    SetEnabled(false);
}
