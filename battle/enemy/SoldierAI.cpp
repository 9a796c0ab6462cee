#include "battle/enemy/SoldierAI.h"

#include "battle/enemy/BattleMessages.h"
#include "battle/enemy/SoldierSight.h"
#include "battle/enemy/SoldierWeapon.h"
#include "battle/waves/NPCMove.h"
#include "battle/weapons/AmmoPickup.h"
#include "platform/content/ComponentTypeOf.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace {

constexpr const char* PLAYER_TAG = "Player";

// The angle in degrees between the soldier's facing and the way to the target, both laid flat:
// a man on a catwalk above is still straight ahead.
float FlatAngle(const platform::Transform& soldier, platform::Vector3 target) {
    platform::Vector3 forward = soldier.Forward();
    platform::Vector3 toTarget = target - soldier.GetPosition();
    forward.y = toTarget.y = 0;
    return platform::Vector3::Angle(forward, toTarget);
}

}  // namespace

platform::ComponentType SoldierAI::ContentType() {
    return platform::ComponentTypeOf<SoldierAI>("SoldierAI").Property("fieldOfView", &SoldierAI::SetFieldOfView).Done();
}

void SoldierAI::Awake() {
    AnswerMessage(OnDead, [this] { Die(); });
    AnswerMessage(OnHurt, [this] { m_dHurtAt = GetEngine().GetTime().PreciseTimeSinceStart(); });
}

bool SoldierAI::IsHurt() const { return GetEngine().GetTime().PreciseTimeSinceStart() - m_dHurtAt < HURT_SECONDS; }

void SoldierAI::Start() {
    m_Weapon = GetGameObject().GetComponent<SoldierWeapon>();
    m_Chase = GetGameObject().GetComponent<NPCMove>();
}

void SoldierAI::Update() {
    m_bSeesPlayer = false;
    if (!m_Weapon || IsChased()) return;
    if (!m_Target) m_Target = GetEngine().FindWithTag(PLAYER_TAG);
    const platform::GameObject* target = m_Target.Get();
    if (target == nullptr || !target->IsActiveInHierarchy()) return;
    if (!CanSee(*target)) {
        // Hurt, it turns to where the shots come from, and its eyes find him if nothing stands between.
        if (IsHurt()) SoldierSight::TurnUpright(GetTransform(), target->GetTransform().GetPosition());
        return;
    }
    m_bSeesPlayer = true;
    Engage(*target);
}

bool SoldierAI::IsChased() const { return m_Chase && m_Chase->IsEnabled(); }

bool SoldierAI::CanSee(const platform::GameObject& target) const {
    const platform::Vector3 aim = SoldierSight::AimPointOf(target);
    const platform::Vector3 eyes = SoldierSight::EyesOf(GetTransform());
    if (platform::Vector3::Distance(eyes, aim) > m_Weapon->GetRange()) return false;
    if (FlatAngle(GetTransform(), aim) > m_fFieldOfView / 2) return false;
    const auto seen = GetEngine().GetPhysics().Raycast(eyes, aim - eyes, m_Weapon->GetRange(), SoldierSight::Mask());
    return seen && seen->object != nullptr && seen->object->CompareTag(PLAYER_TAG);
}

void SoldierAI::Engage(const platform::GameObject& target) {
    const platform::Vector3 aim = SoldierSight::AimPointOf(target);
    SoldierSight::TurnUpright(GetTransform(), aim);
    if (!m_Weapon->Aim(GetEngine().GetTime().DeltaTime())) return;
    if (const auto hit = m_Weapon->Fire(SoldierSight::EyesOf(GetTransform()), aim)) DeliverHit(*hit);
}

// The fallen body lies down: its body and head no longer stand in the line of fire, so the
// shots meant for the living behind it reach them. Its ammunition stays where it fell.
void SoldierAI::Die() {
    if (auto* agent = GetGameObject().GetComponent<platform::NavMeshAgent>()) agent->SetEnabled(false);
    for (platform::Collider* part : GetGameObject().GetComponentsInChildren<platform::Collider>(true)) part->SetEnabled(false);
    SetEnabled(false);
    AmmoPickup::Drop(GetEngine(), GetTransform().GetPosition());
}
