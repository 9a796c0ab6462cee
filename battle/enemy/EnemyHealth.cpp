#include "battle/enemy/EnemyHealth.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundManager.h"
#include "battle/enemy/BattleMessages.h"
#include "battle/enemy/KillCredit.h"
#include "platform/content/ComponentTypeOf.h"
#include "platform/engine/Engine.h"
#include "platform/random/Random.h"
#include "state/DataManager.h"

namespace {

constexpr int KILL_VOICES = 3;

}  // namespace

platform::ComponentType EnemyHealth::ContentType() {
    return platform::ComponentTypeOf<EnemyHealth>("EnemyHealth")
        .Property("health", &EnemyHealth::SetHealth)
        .Property("regenerationPerSecond", &EnemyHealth::SetRegenerationPerSecond)
        .Property("takesDamage", &EnemyHealth::SetTakesDamage)
        .Done();
}

void EnemyHealth::SetHealth(float fHealth) {
    m_fMaxHealth = fHealth;
    m_fCurrentHealth = fHealth;
}

void EnemyHealth::Start() { m_HPBar.Create(GetEngine(), GetGameObject()); }

void EnemyHealth::Update() {
    const float fDeltaTime = GetEngine().GetTime().DeltaTime();
    if (!m_bDead) m_fCurrentHealth = std::clamp(m_fCurrentHealth + m_fRegenerationPerSecond * fDeltaTime, 0.0f, m_fMaxHealth);
    m_HPBar.Update(GetEngine(), m_fMaxHealth > 0 ? m_fCurrentHealth / m_fMaxHealth : 0, fDeltaTime);
}

void EnemyHealth::OnDestroy() { m_HPBar.Destroy(GetEngine()); }

bool EnemyHealth::TakeDamage(float fAmount) {
    // A blow that is no number, or heals, is no blow: it would leave the soldier unkillable.
    if (!std::isfinite(fAmount) || fAmount < 0) return false;
    if (m_fCurrentHealth <= 0 || !m_bTakesDamage) return false;
    m_fCurrentHealth -= fAmount;
    m_HPBar.OnHit();
    if (m_fCurrentHealth > 0) {
        GetGameObject().SendMessage(OnHurt);
        return false;
    }
    Fall();
    return true;
}

void EnemyHealth::Fall() {
    // Dead from this blow, whoever asks next and whether or not its object is awake to hear
    // "OnDead": a soldier killed asleep must not wake up regenerating.
    m_bDead = true;
    m_HPBar.FadeOut(DEATH_POSE_SECONDS, FADE_SECONDS);
    GetEngine().Destroy(GetGameObject(), BODY_SECONDS);
    GetGameObject().SendMessage(OnDead);
}

void EnemyHealth::BodyDamage(float fAmount) {
    if (!TakeDamage(fAmount)) return;
    DataManager& data = DataManager::Instance();
    if (!CreditKill(data, KillKind::Body)) return;
    const int nVoice = GetEngine().GetRandom().Range(0, KILL_VOICES);
    SoundManager::Instance(GetEngine()).PlayKillSound(data.GetAccount().GetCharSlot(), nVoice);
}

void EnemyHealth::HeadDamage(float fAmount, bool bExplosion) {
    if (!TakeDamage(fAmount)) return;
    DataManager& data = DataManager::Instance();
    // The pop-up is for a bullet's head shot that counted, not a blast's.
    if (CreditKill(data, KillKind::Head) && !bExplosion) data.m_bHeadShot = true;
}
