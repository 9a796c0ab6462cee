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

void EnemyHealth::Awake() {
    // The soldier's own death handling: once dead it no longer regenerates.
    AnswerMessage(OnDead, [this] { m_bDead = true; });
}

void EnemyHealth::Update() {
    if (m_bDead) return;
    const float fGrown = m_fCurrentHealth + m_fRegenerationPerSecond * GetEngine().GetTime().DeltaTime();
    m_fCurrentHealth = std::clamp(fGrown, 0.0f, m_fMaxHealth);
}

bool EnemyHealth::TakeDamage(float fAmount) {
    // A blow that is no number, or heals, is no blow: it would leave the soldier unkillable.
    if (!std::isfinite(fAmount) || fAmount < 0) return false;
    if (m_fCurrentHealth <= 0 || !m_bTakesDamage) return false;
    m_fCurrentHealth -= fAmount;
    if (m_fCurrentHealth > 0) return false;
    GetGameObject().SendMessage(OnDead);
    return true;
}

void EnemyHealth::BodyDamage(float fAmount) {
    if (!TakeDamage(fAmount)) return;
    DataManager& data = DataManager::Instance();
    CreditKill(data, KillKind::Body);
    const int nVoice = GetEngine().GetRandom().Range(0, KILL_VOICES);
    SoundManager::Instance(GetEngine()).PlayKillSound(data.GetAccount().GetCharSlot(), nVoice);
}

void EnemyHealth::HeadDamage(float fAmount, bool bExplosion) {
    if (!TakeDamage(fAmount)) return;
    DataManager& data = DataManager::Instance();
    if (!bExplosion) data.m_bHeadShot = true;
    CreditKill(data, KillKind::Head);
}
