/*
 * Runs a soldier toward the player until it first sees them. Start draws one speed and sets the
 * agent up from it; Update then renews the goal before testing the sight line. Sighting and death
 * both end in StopChasing, which nothing here undoes.
 */
#include "battle/waves/NPCMove.h"

#include "battle/enemy/BattleMessages.h"
#include "battle/enemy/SoldierSight.h"
#include "platform/content/ComponentTypeOf.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/random/Random.h"
#include "state/DataManager.h"
#include "state/GameMode.h"

namespace {

constexpr const char* PLAYER_TAG = "Player";
constexpr float ANGULAR_SPEED_PER_SPEED = 20.0f;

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
    // This one draw sets three values: at speed 3 the angular speed is 60 and the acceleration 3,
    // at speed 10 they are 200 and 10.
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
    // While no player is known each call only searches; the goal is first set on the call after
    // one is found.
    if (!_Player) {
        _Player = GetEngine().FindWithTag(PLAYER_TAG);
        return;
    }
    if (_navMeshAgent) _navMeshAgent->SetDestination(_Player->GetTransform().GetPosition());
    TurnToPlayer();
}

void NPCMove::TurnToPlayer() {
    if (_Player) SoldierSight::TurnUpright(GetTransform(), _Player->GetTransform().GetPosition());
}

void NPCMove::CheckSight() {
    if (!_Player) return;
    // Toward the body where it is, crouched or standing, not level at eye height over its head.
    const platform::Vector3 eyes = SoldierSight::EyesOf(GetTransform());
    const platform::Vector3 toBody = SoldierSight::AimPointOf(*_Player.Get()) - eyes;
    hit = GetEngine().GetPhysics().Raycast(eyes, toBody, SIGHT_RANGE, SoldierSight::Mask());
    if (!hit || hit->object == nullptr || !hit->object->CompareTag(PLAYER_TAG)) return;
    TurnToPlayer();
    m_bPlayerFind = true;
    StopChasing();
}

void NPCMove::StopChasing() {
    // Looks the agent up afresh because _navMeshAgent is empty until Start has filled it, while
    // OnDead is answered from Awake on.
    if (auto* agent = GetGameObject().GetComponent<platform::NavMeshAgent>()) agent->SetEnabled(false);
    SetEnabled(false);
}
